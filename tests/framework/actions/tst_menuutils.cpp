/*
 * Builds menus from lists of action names and compares the resulting QAction trees with the
 * actions registered in a real ActionHandler. The actions come from make(), have no key and differ
 * only in name and parent, because the parent decides which one a lookup prefers. The window is
 * never shown, as the menus are inspected and not opened. A failed lookup logs a debug line and a
 * critical line, so the tests announce both beforehand.
 */
#include "helper_HandlerFixture.h"

#include "actions/MenuUtils.h"

#include <QMenu>
#include <QRegularExpression>

namespace {
// Stands in for the kit's popup menu, which lives in a library above this one.
class FakePopupMenu : public QWidget
{
public:
    // createPopupMenu() constructs the menu type it is given, and popupMenu() reads the target
    // back to see what was passed.
    FakePopupMenu(QWidget* parent, QObject* target)
        : QWidget(parent)
        , target(target)
    {
    }
    QObject* target;
};
}

class TestMenuUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void menuTitles();
    void lookupFailuresAreLogged();
    void lookupPrefersNearestAction();
    void contextMenuStructure();
    void actionWithSubmenu();
    void popupMenu();

private:
    // The name also serves as the source text. The parent matters for lookups with a context, and
    // it may be a plain QObject.
    Action* make(const QString& name, QObject* parent)
    {
        return handler->createAction(name, TrString("T", name), parent, keyBinding(QKeySequence()),
                                     ActionCondition(), {}, TrString());
    }
    ActionHandler* handler = nullptr;
    QWidget* window = nullptr;
};

void TestMenuUtils::init()
{
    handler = new ActionHandler(qApp);
    window = new QWidget;
}

void TestMenuUtils::cleanup()
{
    delete window;
    window = nullptr;
    delete handler;
    handler = nullptr;
}

// A menu without a registered title falls back to its own name with an empty translation context.
// Registering the same menu again replaces the earlier title.
void TestMenuUtils::menuTitles()
{
    QCOMPARE(MenuUtils::menuTitle("Never"), TrString(QString(), QString("Never")));
    MenuUtils::registerMenuTitle("Arrange", TrString("Menu", "Arrange"));
    MenuUtils::registerMenuTitle("Arrange", TrString("Menu", "Arrange items"));
    QCOMPARE(MenuUtils::menuTitle("Arrange"), TrString("Menu", "Arrange items"));
}

void TestMenuUtils::lookupFailuresAreLogged()
{
    // The debug line names the calling function and ends right after a colon and a space, hence
    // the anchored pattern.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("getActionByName.*: $"));
    QTest::ignoreMessage(QtCriticalMsg, "Action with name 'Missing' has not been registered.");
    QCOMPARE(MenuUtils::getActionByName(*handler, "Missing"), nullptr);

    QAction plain;
    // The name is found this time, but a plain QAction is not an Action, so the lookup still gives
    // null, with a different message.
    handler->registerAction("Plain", &plain);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("getActionByName.*: $"));
    QTest::ignoreMessage(QtCriticalMsg,
                         "Action with name 'Plain' is an unknown action type, toolbars only support known types.");
    QCOMPARE(MenuUtils::getActionByName(*handler, "Plain"), nullptr);
}

void TestMenuUtils::lookupPrefersNearestAction()
{
    auto* inner = new QWidget(window);
    QObject deeper(inner);
    // Created first, so a lookup that simply took the oldest match would return this one.
    Action* far = make("Copy", &deeper);
    Action* near = make("Copy", inner);
    QCOMPARE(MenuUtils::getActionByName(*handler, "Copy", window), near);
    // Seen from the deeper object, the action of inner lies outside the context, which leaves only
    // this one.
    QCOMPARE(MenuUtils::getActionByName(*handler, "Copy", &deeper), far);
}

// A slash in an entry opens a submenu and a lone "-" makes a separator at its level. The nine
// entries give four at the top: Copy, a separator, the Edit submenu and Dup. The two unknown names
// are logged and leave no gap or placeholder.
void TestMenuUtils::contextMenuStructure()
{
    MenuUtils::registerMenuTitle("Edit", TrString("Menu", "Editing"));
    Action* copy = make("Copy", window);
    Action* paste = make("Paste", window);
    Action* deep = make("Deep", window);
    Action* dupA = make("Dup", window);
    // The second "Dup" has another parent but still lies under the window, so both match.
    Action* dupB = make("Dup", new QWidget(window));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("createContextMenu.*: $"));
    QTest::ignoreMessage(QtCriticalMsg, "Action with name 'Nowhere' has not been registered.");
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("createContextMenu.*: $"));
    QTest::ignoreMessage(QtCriticalMsg, "Action with name '--' has not been registered.");
    // The window becomes the menu's parent, so cleanup() destroys the menu with it.
    QMenu* menu = MenuUtils::createContextMenu<QMenu, QMenu>(
        "Canvas", window, *handler,
        {"Copy", "-", "Edit/Paste", "Edit/-", "Edit/-", "Edit/Sub/Deep", "Dup", "Nowhere", "--"});
    // "--" is an action name, not a separator, and none is registered under it.
    QCOMPARE(menu->parentWidget(), window);

    const QList<QAction*> top = menu->actions();
    QCOMPARE(top.size(), 4);
    QCOMPARE(top[0], copy);
    QVERIFY(top[1]->isSeparator());
    QVERIFY(top[2]->menu());
    QCOMPARE(top[2]->text(), QString("Editing"));
    // Two actions answer to one name, so the menu shows a single proxy that stands for both.
    auto* proxy = qobject_cast<ProxyAction*>(top[3]);
    QVERIFY(proxy);
    QCOMPARE(proxy->sourceActions().size(), 2);
    QVERIFY(proxy->sourceActions().contains(dupA));
    QVERIFY(proxy->sourceActions().contains(dupB));

    const QList<QAction*> edit = top[2]->menu()->actions();
    // Paste, two separators and Sub: neighbouring separators are not merged.
    QCOMPARE(edit.size(), 4);
    QCOMPARE(edit[0], paste);
    QVERIFY(edit[1]->isSeparator());
    QVERIFY(edit[2]->isSeparator());
    // No title is registered for "Sub", so its path part is shown, while "Edit" above shows its
    // registered title.
    QCOMPARE(edit[3]->text(), QString("Sub"));
    QCOMPARE(edit[3]->menu()->actions(), QList<QAction*>{deep});

    // Each action records, under the menu's id, the full path by which it was listed.
    QCOMPARE(copy->metadata().value("Canvas"), QString("Copy"));
    QCOMPARE(paste->metadata().value("Canvas"), QString("Edit/Paste"));
    QCOMPARE(deep->metadata().value("Canvas"), QString("Edit/Sub/Deep"));
}

// "Mode" is both an action and the first part of a path. The submenu hangs on the action itself,
// so the top level keeps one entry instead of two.
void TestMenuUtils::actionWithSubmenu()
{
    Action* mode = make("Mode", window);
    Action* item = make("Item", window);
    QMenu* menu = MenuUtils::createContextMenu<QMenu, QMenu>("M", window, *handler, {"Mode", "Mode/Item"});
    QCOMPARE(menu->actions(), QList<QAction*>{mode});
    QVERIFY(mode->menu());
    QCOMPARE(mode->menu()->actions(), QList<QAction*>{item});
}

void TestMenuUtils::popupMenu()
{
    Action* copy = make("Copy", window);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("getActionByName.*: $"));
    QTest::ignoreMessage(QtCriticalMsg, "Action with name 'Missing' has not been registered.");
    // Returns the menu together with an action that opens it. The unknown name is logged and
    // skipped, and the menu is built from the rest.
    auto [menu, opener] = MenuUtils::createPopupMenu<FakePopupMenu>(window, *handler, TrString("Menu", "Tools"),
                                                                    {"Copy", "Missing"});
    QCOMPARE(menu->parentWidget(), window);
    QCOMPARE(menu->target, nullptr);
    QCOMPARE(menu->actions(), QList<QAction*>{copy});
    QVERIFY(opener);
    // The opener takes its name from the source text of the title and is registered under it.
    QCOMPARE(opener->name(), QString("Tools"));
    QCOMPARE(opener->translatableText(), TrString("Menu", "Tools"));
    QCOMPARE(opener->binding(0).type(), int(TriggerAction));
    QCOMPARE(handler->actions("Tools"), QList<QAction*>{opener});

    // An empty title yields the menu alone, with a null opener.
    auto [untitled, none] = MenuUtils::createPopupMenu<FakePopupMenu>(window, *handler, TrString(), {"Copy"});
    QVERIFY(untitled);
    QCOMPARE(none, nullptr);
}

QTEST_MAIN(TestMenuUtils)
#include "tst_menuutils.moc"
