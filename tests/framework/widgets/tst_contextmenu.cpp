/*
 * Tests the context menu, its style and the helper that builds menus from names, using real
 * popups, clicks and measured geometry. Binding texts run through several cases: each action
 * yields one, the widest sets the width a menu reserves, and the style adds that width to its
 * items. The later cases open menus on screen and check which clicks trigger or close, and where
 * nested menus land. init starts a new kit for every run and stores its handler and window for the
 * tests.
 */
#include "helper_KitFixture.h"
#include "actions/MenuUtils.h"
#include "actions/ProxyAction.h"
#include "widgets/ContextMenu.h"
#include "widgets/YorlStyle.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <QtTest>

#include <memory>

class TestContextMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void bindingText_data();
    void bindingText();
    void reservedWidthAndParentEntry();
    void reservedWidthFollowsEdits_data();
    void reservedWidthFollowsEdits();
    void itemSizes();
    void noHideOnClick();
    void actionWithSubmenuIsTriggered();
    void builtFromNames();
    void cascadeOpensBesideEachParent_data();
    void cascadeOpensBesideEachParent();

private:
    Action* make(const QString& name, const QString& keys = QString()) { return kit.make(name, keys, QString()); }

    KitFixture kit;
    // Like owner, borrowed from the kit and set by init; the tests pass both on but don't delete
    // them.
    ActionHandler* handler = nullptr;
    QWidget* owner = nullptr;
};

void TestContextMenu::init()
{
    QVERIFY(kit.setUp());
    handler = kit.handler;
    owner = kit.window.get();
}

void TestContextMenu::cleanup()
{
    kit.tearDown();
}

void TestContextMenu::bindingText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("action with default binding") << "default" << "Ctrl+Z";
    QTest::newRow("action with only a later binding") << "later" << "";
    QTest::newRow("proxy") << "proxy" << "Ctrl+Z";
    QTest::newRow("plain action shortcut") << "plain" << "Ctrl+Shift+S";
    QTest::newRow("plain action without shortcut") << "none" << "";
}

void TestContextMenu::bindingText()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    // Owns the actions that do not come from the kit until the comparison is done; action merely
    // points at whichever one the row uses.
    std::unique_ptr<QAction> plain;
    QAction* action = nullptr;
    if (kind == QLatin1String("default")) {
        action = make(QStringLiteral("Undo"), QStringLiteral("Ctrl+Z"));
    } else if (kind == QLatin1String("later")) {
        Action* a = make(QStringLiteral("Redo"));
        a->addBinding(ActionBinding(QKeySequence(QStringLiteral("Ctrl+Y")), TriggerAction));
        action = a;
    } else if (kind == QLatin1String("proxy")) {
        // The proxy has no shortcut set on itself, so Ctrl+Z has to be found through the action it
        // wraps.
        plain = std::make_unique<ProxyAction>(nullptr, QList<QAction*>{make(QStringLiteral("Undo"), QStringLiteral("Ctrl+Z"))});
        action = plain.get();
    } else {
        plain = std::make_unique<QAction>(QStringLiteral("Save"));
        if (kind == QLatin1String("plain"))
            plain->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        action = plain.get();
    }
    QCOMPARE(ContextMenu::bindingText(action), expected);
}

void TestContextMenu::reservedWidthAndParentEntry()
{
    ContextMenu parent(owner);
    auto* menu = new ContextMenu(&parent);
    parent.addMenu(menu);
    // An empty menu reserves nothing at all, not even the fixed 30 that comes on top of a
    // binding's width.
    QCOMPARE(menu->reservedBindingWidth(), 0);
    Action* undo = make(QStringLiteral("Undo"), QStringLiteral("Ctrl+Z"));
    Action* paste = make(QStringLiteral("Paste"), QStringLiteral("Ctrl+Shift+V"));
    menu->addAction(undo);
    menu->addAction(paste);
    // Both texts are measured because which is wider, and by how much, depends on the font.
    const int widest = std::max(menu->fontMetrics().horizontalAdvance(QStringLiteral("Ctrl+Z")),
                                menu->fontMetrics().horizontalAdvance(QStringLiteral("Ctrl+Shift+V")));
    // If the widest binding takes 90 pixels, 120 are reserved.
    QCOMPARE(menu->reservedBindingWidth(), widest + 30);
    QVERIFY(menu->menuAction()->isVisible());

    // A menu whose actions are all invisible hides its entry in the parent.
    undo->setVisible(false);
    paste->setVisible(false);
    QVERIFY(!menu->menuAction()->isVisible());
    paste->setVisible(true);
    QVERIFY(menu->menuAction()->isVisible());
    // The hidden Undo is still in the menu here. Removing the last visible action must hide the
    // entry just as hiding it does.
    menu->removeAction(paste);
    QVERIFY(!menu->menuAction()->isVisible());
}

void TestContextMenu::reservedWidthFollowsEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("widest");
    QTest::newRow("wider binding added last") << QStringLiteral("none") << QStringLiteral("Ctrl+Shift+V");
    QTest::newRow("widest removed") << QStringLiteral("remove") << QStringLiteral("Ctrl+Z");
    QTest::newRow("font grown between adds") << QStringLiteral("font") << QStringLiteral("Ctrl+Shift+V");
}

void TestContextMenu::reservedWidthFollowsEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, widest);
    ContextMenu menu(owner);
    // The wider binding goes in first, so adding the narrower one later must not lower the
    // reserved width.
    Action* paste = make(QStringLiteral("Paste"), QStringLiteral("Ctrl+Shift+V"));
    menu.addAction(paste);
    if (edit == QLatin1String("font")) {
        QFont font = menu.font();
        // Paste was added under the smaller font. A width stored at that time would now be too
        // small, so the expected value is measured in the font the menu has at the end.
        font.setPixelSize(40);
        menu.setFont(font);
    }
    menu.addAction(make(QStringLiteral("Undo"), QStringLiteral("Ctrl+Z")));
    // With the widest binding gone, the reserve must shrink to the next one, Ctrl+Z. Keeping only
    // a running maximum would fail here.
    if (edit == QLatin1String("remove"))
        menu.removeAction(paste);
    QCOMPARE(menu.reservedBindingWidth(), menu.fontMetrics().horizontalAdvance(widest) + 30);
}

void TestContextMenu::itemSizes()
{
    // Declared before the menu so that it outlives it: setStyle does not take ownership, and
    // locals are destroyed in reverse order.
    YorlStyle style;
    ContextMenu menu(owner);
    menu.setStyle(&style);
    QAction plain(QStringLiteral("Same text"));
    QAction checkable(QStringLiteral("Same text"));
    checkable.setCheckable(true);
    menu.addAction(&plain);
    QAction* separator = menu.addSeparator();
    menu.addAction(&checkable);
    // Polishing and resizing have to come first, as the geometry read below depends on the final
    // font and layout.
    menu.ensurePolished();
    menu.adjustSize();
    QCOMPARE(menu.actionGeometry(separator).height(), 13);
    const int plainHeight = menu.actionGeometry(&plain).height();
    // A row is as tall as the font plus 6 pixels above and below, so a font height of 15 gives 27.
    QCOMPARE(plainHeight, menu.fontMetrics().height() + 2 * 6);

    QStyleOptionMenuItem option;
    // The option is filled by hand to ask the style directly, with the same contents of 50 by 10
    // both times. Only the check type differs, so the difference in width is the room for the
    // check mark.
    option.initFrom(&menu);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.fontMetrics = menu.fontMetrics();
    option.checkType = QStyleOptionMenuItem::NotCheckable;
    const QSize uncheckable = style.sizeFromContents(QStyle::CT_MenuItem, &option, QSize(50, 10), &menu);
    option.checkType = QStyleOptionMenuItem::NonExclusive;
    const QSize withCheck = style.sizeFromContents(QStyle::CT_MenuItem, &option, QSize(50, 10), &menu);
    QCOMPARE(withCheck.width() - uncheckable.width(), 10);
    // The contents are widened by the reserved binding width and 15 on each side. With nothing
    // reserved that is 50 + 0 + 30 = 80, and 90 for a checkable item.
    QCOMPARE(uncheckable.width(), 50 + menu.reservedBindingWidth() + 2 * 15);
}

// Clicks three entries of one open menu. The order matters: the first two must leave it open, and
// the one that closes it comes last.
void TestContextMenu::noHideOnClick()
{
    ContextMenu menu(owner);
    Action* keep = make(QStringLiteral("Keep"));
    // A dynamic property on the action is what keeps the menu open; the action still has to
    // trigger.
    keep->setProperty("noHideOnClick", true);
    Action* close = make(QStringLiteral("Close"));
    Action* disabled = make(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    menu.addAction(keep);
    menu.addAction(disabled);
    menu.addAction(close);
    QSignalSpy kept(keep, &QAction::triggered);
    QSignalSpy closed(close, &QAction::triggered);
    QSignalSpy disabledTriggered(disabled, &QAction::triggered);
    menu.popup(owner->mapToGlobal(QPoint(10, 10)));
    // Clicks need a menu that is really on screen, and the item positions used below are those of
    // the shown menu.
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(keep).center());
    QCOMPARE(kept.size(), 1);
    QVERIFY(menu.isVisible());
    // A click on a disabled entry must neither trigger it nor count as a choice that closes the
    // menu.
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(disabled).center());
    QCOMPARE(disabledTriggered.size(), 0);
    QVERIFY(menu.isVisible());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(close).center());
    QCOMPARE(closed.size(), 1);
    QTRY_VERIFY(!menu.isVisible());
}

// QMenu by itself only opens the submenu when such an entry is clicked and sends no triggered
// signal. Here the click must trigger the action as well, and the submenu must stay attached to
// it.
void TestContextMenu::actionWithSubmenuIsTriggered()
{
    ContextMenu menu(owner);
    Action* arrange = make(QStringLiteral("Arrange"));
    auto* submenu = new ContextMenu(&menu);
    submenu->addAction(make(QStringLiteral("Pack")));
    arrange->setMenu(submenu);
    menu.addAction(arrange);
    QSignalSpy triggered(arrange, &QAction::triggered);
    menu.popup(owner->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(arrange).center());
    QCOMPARE(triggered.size(), 1);
    QCOMPARE(arrange->menu(), submenu);
}

void TestContextMenu::builtFromNames()
{
    // The menu finds the actions that lie below its parent widget.
    for (Action* action : {make(QStringLiteral("Undo"), QStringLiteral("Ctrl+Z")), make(QStringLiteral("Pack")),
                           make(QStringLiteral("Align left"))})
        action->setParent(owner);
    MenuUtils::registerMenuTitle(QStringLiteral("Arrange"), TrString("Menu", "Arrange"));
    // Expected messages have to be announced before the call that prints them, and QtTest fails
    // the test if one doesn't arrive. The second shows that an unknown name is reported and
    // skipped while the rest of the menu is still built.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("createContextMenu.*: $"));
    QTest::ignoreMessage(QtCriticalMsg, "Action with name 'Missing' has not been registered.");
    std::unique_ptr<ContextMenu> menu(MenuUtils::createContextMenu<ContextMenu, ContextMenu>(
        QStringLiteral("Canvas"), owner, *handler,
        {QStringLiteral("Undo"), MenuUtils::separatorItem, QStringLiteral("Missing"), QStringLiteral("Arrange/Pack"),
         QStringLiteral("Arrange/-"), QStringLiteral("Arrange/Align left")}));
    const QList<QAction*> top = menu->actions();
    // Six names make three top entries: Undo, the separator and Arrange. Missing is dropped, and
    // the three names that start with Arrange/ share a single submenu holding Pack, a separator
    // and Align left.
    QCOMPARE(top.size(), 3);
    QCOMPARE(qobject_cast<Action*>(top.at(0))->name(), QStringLiteral("Undo"));
    QVERIFY(top.at(1)->isSeparator());
    QCOMPARE(top.at(2)->text(), QStringLiteral("Arrange"));
    auto* arrange = qobject_cast<ContextMenu*>(top.at(2)->menu());
    QVERIFY(arrange);
    QCOMPARE(arrange->actions().size(), 3);
    QVERIFY(arrange->actions().at(1)->isSeparator());
    QCOMPARE(ContextMenu::bindingText(top.at(0)), QStringLiteral("Ctrl+Z"));
    // 30 is the fixed share, so a larger value shows that the width of Ctrl+Z was counted while
    // the menu was built.
    QVERIFY(menu->reservedBindingWidth() > 30);
}

void TestContextMenu::cascadeOpensBesideEachParent_data()
{
    QTest::addColumn<bool>("atRightEdge");
    QTest::newRow("room on the right") << false;
    // The second level turns left; the third, narrow enough for the room on the right of the
    // second, would land on the first there.
    QTest::newRow("at the screen's right edge") << true;
}

void TestContextMenu::cascadeOpensBesideEachParent()
{
    QFETCH(bool, atRightEdge);
    ContextMenu top(owner);
    // Both submenus are children of the window and not of the menu they open from, so only the
    // addMenu calls link the three levels.
    auto* middle = new ContextMenu(owner);
    auto* inner = new ContextMenu(owner);
    top.addAction(QStringLiteral("First"));
    QAction* toMiddle = top.addMenu(middle);
    toMiddle->setText(QStringLiteral("Middle"));
    // Tall enough that a third level over it would cover it.
    for (int i = 0; i < 8; ++i)
        top.addAction(QStringLiteral("Entry %1").arg(i));
    middle->addAction(QStringLiteral("An entry long enough to make this menu a wide one"));
    QAction* toInner = middle->addMenu(inner);
    toInner->setText(QStringLiteral("Inner"));
    inner->addAction(QStringLiteral("A"));
    inner->addAction(QStringLiteral("B"));

    const QRect screen = owner->screen()->availableGeometry();
    // At the right edge the first menu ends about 5 pixels before the screen does. With a right
    // edge of 1919 and a width of 200 it starts at 1714 and ends at 1913, which leaves no room for
    // the wide second menu.
    const int x = atRightEdge ? screen.right() - top.sizeHint().width() - 5 : screen.left() + 5;
    top.popup(QPoint(x, screen.top() + 50));
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    // Makes the entry active in place of a hovering mouse. The submenu opens with some delay, so
    // the test waits for each level before going on to the next.
    top.setActiveAction(toMiddle);
    QTRY_VERIFY(middle->isVisible());
    middle->setActiveAction(toInner);
    QTRY_VERIFY(inner->isVisible());

    // Read only once all three are open, so the rectangles describe the same moment.
    const QRect first = top.geometry();
    const QRect second = middle->geometry();
    const QRect third = inner->geometry();
    const auto describe = [&] {
        return qPrintable(QStringLiteral("first %1-%2, second %3-%4, third %5-%6")
                              .arg(first.left()).arg(first.right()).arg(second.left()).arg(second.right())
                              .arg(third.left()).arg(third.right()));
    };
    // The main point of the test: the third level must not cover the first, even where it would
    // fit on the right of the second.
    QVERIFY2(!third.intersects(first), describe());
    QVERIFY2(screen.contains(third), describe());
    // Each level right beside the one it opened from, on the side the cascade took.
    if (atRightEdge) {
        // Neighbours may overlap by a couple of pixels. This alone would also accept a third menu
        // far off to the left, so the next check limits the gap to the second menu to 2 pixels.
        QVERIFY2(second.right() <= first.left() + 2 && third.right() <= second.left() + 2, describe());
        QVERIFY2(second.left() - third.right() <= 2, describe());
    } else {
        QVERIFY2(second.left() >= first.right() - 2 && third.left() >= second.right() - 2, describe());
    }
    // Closed before the locals go away, so that no popup is left open for the next run.
    top.close();
}

QTEST_MAIN(TestContextMenu)
#include "tst_contextmenu.moc"
