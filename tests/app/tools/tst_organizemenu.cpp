/*
 * Checks the popup menu for organising items: where its title, tabs, buttons and pages sit in the
 * grid, what it does when an action is not registered, and how it switches and remembers tabs. A
 * test first registers the actions, then creates the menu, which looks them up as it is built, and
 * opens it when visibility or clicks matter. Positions are turned into short strings such as
 * "Left@0,0", so that a whole page can be compared at once. Buttons are recognised by the action
 * they show and the active tab by its object name.
 */
#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "core/SettingsHandler.h"
#include "tools/OrganizeMenu.h"
#include "widgets/ToolbarButton.h"
#include "helper_ToolEnvironment.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// These names serve both to register the actions and as their object names. They cover the 16
// buttons of the five pages (2 + 3 + 4 + 2 + 5) and Stack, which has a cell of its own beside the
// tabs.
const QStringList organizeActionNames{
    QStringLiteral("Send To Back"),   QStringLiteral("Send To Front"),   QStringLiteral("Optimal"),
    QStringLiteral("By Name"),        QStringLiteral("By Addition"),     QStringLiteral("Left"),
    QStringLiteral("Top"),            QStringLiteral("Right"),           QStringLiteral("Bottom"),
    QStringLiteral("Distribute Horizontal"), QStringLiteral("Distribute Vertical"), QStringLiteral("Height"),
    QStringLiteral("Width"),          QStringLiteral("Size"),            QStringLiteral("Normalize Area"),
    QStringLiteral("Normalize Scale"), QStringLiteral("Stack")};

// Where the widget showing the action sits in the layout, as "row,column[,rowSpan,columnSpan]".
QString cellOf(QGridLayout* grid, QWidget* widget)
{
    // indexOf() gives -1 for a widget that is not in the layout; the empty result then matches no
    // expected cell.
    const int index = grid->indexOf(widget);
    if (index < 0)
        return QString();
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QString cell = QStringLiteral("%1,%2").arg(row).arg(column);
    // The spans are added only when one of them differs from 1: the title gives "0,1", the
    // separator across three columns "3,0,1,3".
    if (rowSpan != 1 || columnSpan != 1)
        cell += QStringLiteral(",%1,%2").arg(rowSpan).arg(columnSpan);
    return cell;
}

// The action of each button of a page, as "name@row,column".
QStringList pageCells(QWidget* page)
{
    // Null if the page has no grid layout. The loop condition tests for it, so such a page gives
    // an empty list instead of a crash.
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    QStringList cells;
    for (int i = 0; grid && i < grid->count(); ++i) {
        auto* button = qobject_cast<ToolbarButton*>(grid->itemAt(i)->widget());
        // Passes over layout items that are not toolbar buttons, and buttons without an action.
        if (button && button->currentAction())
            cells << button->currentAction()->objectName() + QLatin1Char('@') + cellOf(grid, button);
    }
    // Sorted because the order in which buttons were added is of no interest. Expected lists must
    // therefore be in order of name, as in "By Addition@0,2" before "Optimal@0,0".
    cells.sort();
    return cells;
}

} // namespace

class TestOrganizeMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void layout();
    void pages_data();
    void pages();
    void missingActions_data();
    void missingActions();
    void opensOnLastChosenTab();
    void buttonRunsAction();
    void activeTabRepaintsAtOnce();

private:
    // Registers the organise actions but the missing one.
    void registerActions(const QString& missing);
    // Call this after registerActions(), as the menu looks for its actions while it is
    // constructed.
    OrganizeMenu* makeMenu();
    void open(OrganizeMenu* menu);

    std::unique_ptr<ToolEnvironment> env;
    ActionHandler* handler = nullptr;
    // Handed to each action as its owner, so that a test's actions go away together.
    std::unique_ptr<QObject> owner;
    // Parent of the anchor and of the menus, which are destroyed with it.
    std::unique_ptr<QWidget> window;
    QWidget* anchor = nullptr;
    // Borrowed pointers by name, for finding the button of an action; cleared once the actions are
    // gone.
    QHash<QString, Action*> actions;
};

void TestOrganizeMenu::init()
{
    env = std::make_unique<ToolEnvironment>(QStringLiteral("organize.ini"));
    QVERIFY(env->isValid());
    handler = env->actions;
    owner = std::make_unique<QObject>();
    window = std::make_unique<QWidget>();
    window->resize(1000, 800);
    // As the theme sizes them.
    window->setStyleSheet(QStringLiteral("#organizemenu ToolbarButton { min-width: 200px; max-width: 200px; "
                                         "min-height: 36px; max-height: 36px; }"));
    anchor = new QWidget(window.get());
    // Low in the 800 pixel high window, with its lower edge at 740, as a button of a toolbar at
    // the bottom would be.
    anchor->setGeometry(480, 700, 40, 40);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// The window goes first and takes the menus showing the actions with it. Then the actions' owner
// is reset, the table of now stale pointers is cleared, and the environment holding the handler
// goes last.
void TestOrganizeMenu::cleanup()
{
    window.reset();
    owner.reset();
    actions.clear();
    env.reset();
}

void TestOrganizeMenu::registerActions(const QString& missing)
{
    for (const QString& name : organizeActionNames) {
        // Each name but the missing one is registered, so an argument that matches none of them
        // gives the full set.
        if (name == missing)
            continue;
        Action* action = handler->createAction(name, TrString("Action", name.toUtf8().constData()), owner.get(),
                                               ActionBinding(TriggerAction), ActionCondition(), Action::ActionFlags(),
                                               TrString());
        // pageCells() reads the object name back to tell which action a button shows.
        action->setObjectName(name);
        actions.insert(name, action);
    }
}

OrganizeMenu* TestOrganizeMenu::makeMenu()
{
    // Not deleted by the tests; the window is its parent and destroys it in cleanup().
    return new OrganizeMenu(window.get());
}

void TestOrganizeMenu::open(OrganizeMenu* menu)
{
    // The same widget is given for both arguments, so the menu is placed by the anchor alone.
    menu->showFor(anchor, anchor, 0);
    // Popups may appear with a delay, so this keeps checking until the menu is visible or the time
    // runs out.
    QTRY_VERIFY(menu->isVisible());
}

// The grid has three columns. The title is in the middle of row 0, the five tabs fill row 1 and
// the first two cells of row 2, Stack takes the cell left over, and the separator and the pages
// span the full width below.
void TestOrganizeMenu::layout()
{
    registerActions(QString());
    OrganizeMenu* menu = makeMenu();
    QCOMPARE(menu->objectName(), QStringLiteral("organizemenu"));
    QGridLayout* grid = menu->gridLayout();
    QCOMPARE(grid->contentsMargins(), QMargins());

    QCOMPARE(cellOf(grid, menu->titleLabel()), QStringLiteral("0,1"));
    QCOMPARE(menu->titleLabel()->text(), QStringLiteral("Organize"));
    QVERIFY(menu->titleLabel()->alignment() & Qt::AlignHCenter);

    const QList<QWidget*> tabs = menu->tabButtonList();
    QCOMPARE(tabs.size(), 5);
    const QStringList tabCells{QStringLiteral("1,0"), QStringLiteral("1,1"), QStringLiteral("1,2"), QStringLiteral("2,0"),
                               QStringLiteral("2,1")};
    const QStringList titles{QStringLiteral("Send to..."), QStringLiteral("Arrange by..."), QStringLiteral("Align..."),
                             QStringLiteral("Distribute..."), QStringLiteral("Normalize...")};
    for (int i = 0; i < tabs.size(); ++i) {
        QCOMPARE(cellOf(grid, tabs[i]), tabCells[i]);
        auto* button = qobject_cast<ToolbarButton*>(tabs[i]);
        QVERIFY(button);
        QCOMPARE(button->currentAction()->text(), titles[i]);
        // Clicking a tab must not take the keyboard focus from the widget that has it.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        // Each tab is an action of the registry, named after its title.
        QCOMPARE(handler->actions(titles[i] + QStringLiteral("Tab")).size(), 1);
    }

    // Shares the row with the last two tabs but is no tab: it shows its action directly and has no
    // page.
    auto* stack = qobject_cast<ToolbarButton*>(grid->itemAtPosition(2, 2)->widget());
    QVERIFY(stack);
    QCOMPARE(stack->currentAction(), actions.value(QStringLiteral("Stack")));

    QWidget* separator = grid->itemAtPosition(3, 0)->widget();
    QCOMPARE(separator->objectName(), QStringLiteral("horizontalSeparator"));
    QCOMPARE(cellOf(grid, separator), QStringLiteral("3,0,1,3"));
    QCOMPARE(cellOf(grid, menu->pageStack()), QStringLiteral("4,0,1,3"));
    QCOMPARE(menu->pageStack()->count(), 5);
    // Needed before the check below: in a menu that is not open, the tab bar would count as not
    // visible in any case. It has to be hidden because the menu's own buttons replace it.
    open(menu);
    QVERIFY(!menu->pageStack()->tabBar()->isVisible());
}

void TestOrganizeMenu::pages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("Send to") << 0 << QStringList{"Send To Back@0,0", "Send To Front@0,1"};
    QTest::newRow("Arrange by") << 1 << QStringList{"By Addition@0,2", "By Name@0,1", "Optimal@0,0"};
    // Four actions fill the three columns of row 0 and leave one over, which goes to column 1 and
    // not to column 0.
    QTest::newRow("Align: the lone Bottom in the middle")
        << 2 << QStringList{"Bottom@1,1", "Left@0,0", "Right@0,2", "Top@0,1"};
    QTest::newRow("Distribute") << 3 << QStringList{"Distribute Horizontal@0,0", "Distribute Vertical@0,1"};
    // Five actions leave two for the last row. These start at column 0; only a single button is
    // centred.
    QTest::newRow("Normalize: two in the last row stay left")
        << 4 << QStringList{"Height@0,0", "Normalize Area@1,0", "Normalize Scale@1,1", "Size@0,2", "Width@0,1"};
}

void TestOrganizeMenu::pages()
{
    QFETCH(int, page);
    QFETCH(QStringList, cells);

    registerActions(QString());
    OrganizeMenu* menu = makeMenu();
    // The menu is not opened here, so the pages must be laid out as soon as it is constructed.
    QCOMPARE(pageCells(menu->pageStack()->widget(page)), cells);
}

void TestOrganizeMenu::missingActions_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("cells");

    // Page -1 marks an action that is on no page; missingActions() then looks at cell 2,2 of the
    // main grid instead.
    QTest::newRow("Stack: its cell stays empty") << "Stack" << -1 << QStringList();
    // Right stays in column 2 and Bottom in the middle of its row: the cell 0,1 is left empty
    // instead of the buttons moving up.
    QTest::newRow("Top: a gap on the Align page")
        << "Top" << 2 << QStringList{"Bottom@1,1", "Left@0,0", "Right@0,2"};
    // Normalize Area is now alone in the last row but stays at 1,0. Whether a row is centred
    // depends on the full set of actions, not on those that were found.
    QTest::newRow("Normalize Scale: the last row keeps its place")
        << "Normalize Scale" << 4 << QStringList{"Height@0,0", "Normalize Area@1,0", "Size@0,2", "Width@0,1"};
}

void TestOrganizeMenu::missingActions()
{
    QFETCH(QString, missing);
    QFETCH(int, page);
    QFETCH(QStringList, cells);

    registerActions(missing);
    // The registry reports the name, the menu says which of its actions it lacks after a line
    // naming where.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("OrganizeMenu.*: $")));
    // The messages have to be announced before the menu is built, because they come during
    // construction. QtTest also fails the test if an announced message does not arrive, so this
    // checks that they are written.
    QTest::ignoreMessage(QtCriticalMsg,
                         qPrintable(QStringLiteral("Action with name '%1' has not been registered.").arg(missing)));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Missing organize action '%1'").arg(missing)));
    OrganizeMenu* menu = makeMenu();
    QGridLayout* grid = menu->gridLayout();
    // Stack leaves nothing at all in its cell, not even an empty button.
    if (page < 0)
        QVERIFY(!grid->itemAtPosition(2, 2));
    else
        QCOMPARE(pageCells(menu->pageStack()->widget(page)), cells);

    // Everything else is there.
    QCOMPARE(menu->tabButtonList().size(), 5);
    QCOMPARE(menu->pageStack()->count(), 5);
    // Rows 3 and 4 keep their contents, so the gap must not pull up what lies below it.
    QCOMPARE(grid->itemAtPosition(3, 0)->widget()->objectName(), QStringLiteral("horizontalSeparator"));
    QCOMPARE(grid->itemAtPosition(4, 0)->widget(), menu->pageStack());
    open(menu);
    // Goes through the tabs in turn: tab i must still open page i, also on the page that lacks a
    // button.
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(menu->tabButtonList()[i], Qt::LeftButton);
        QCOMPARE(menu->pageStack()->currentIndex(), i);
        QVERIFY(menu->pageStack()->widget(i)->isVisible());
    }
}

void TestOrganizeMenu::opensOnLastChosenTab()
{
    registerActions(QString());
    OrganizeMenu* menu = makeMenu();
    const QList<QWidget*> tabs = menu->tabButtonList();
    // Reads the object names afresh at each call. The tab buttons stay the same; only their names
    // change to mark the active one.
    auto names = [&tabs] {
        QStringList list;
        for (QWidget* tab : tabs)
            list << tab->objectName();
        return list;
    };
    const QString tab = QStringLiteral("tabButton");
    const QString active = QStringLiteral("activeTabButton");

    open(menu);
    // A new menu starts on the first page, with exactly one tab marked active.
    QCOMPARE(menu->pageStack()->currentIndex(), 0);
    QCOMPARE(names(), (QStringList{active, tab, tab, tab, tab}));
    QCOMPARE(menu->activeTab(), tabs[0]);

    QTest::mouseClick(tabs[3], Qt::LeftButton);
    QCOMPARE(menu->pageStack()->currentIndex(), 3);
    QCOMPARE(names(), (QStringList{tab, tab, tab, active, tab}));
    QVERIFY(menu->pageStack()->widget(3)->isVisible());

    // Clicking the active tab changes nothing.
    QSignalSpy changes(menu->pageStack(), &QTabWidget::currentChanged);
    QTest::mouseClick(tabs[3], Qt::LeftButton);
    // The spy was created after the first click, so it would count only a change caused by
    // clicking the same tab again.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(names(), (QStringList{tab, tab, tab, active, tab}));

    // The same menu object is hidden and shown again, so the choice has to survive in it; a newly
    // created menu is not looked at here.
    menu->hide();
    QVERIFY(!menu->isVisible());
    open(menu);
    QCOMPARE(menu->pageStack()->currentIndex(), 3);
    QCOMPARE(menu->activeTab(), tabs[3]);
    QCOMPARE(names(), (QStringList{tab, tab, tab, active, tab}));
}

void TestOrganizeMenu::buttonRunsAction()
{
    registerActions(QString());
    OrganizeMenu* menu = makeMenu();
    open(menu);
    // Bottom is on the Align page, so that page must be opened first for its button to be visible
    // and clickable.
    QTest::mouseClick(menu->tabButtonList()[2], Qt::LeftButton);
    QWidget* page = menu->pageStack()->widget(2);
    ToolbarButton* bottom = nullptr;
    // Finds the button by the action it shows, which does not depend on its place in the grid.
    for (auto* button : page->findChildren<ToolbarButton*>())
        if (button->currentAction() == actions.value(QStringLiteral("Bottom")))
            bottom = button;
    QVERIFY(bottom);
    QVERIFY(bottom->isVisible());
    QSignalSpy triggered(actions.value(QStringLiteral("Bottom")), &QAction::triggered);
    QTest::mouseClick(bottom, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);

    // Stack lies outside the pages, so it can be clicked while the Align page is open, without
    // choosing a tab.
    QSignalSpy stacked(actions.value(QStringLiteral("Stack")), &QAction::triggered);
    QTest::mouseClick(menu->gridLayout()->itemAtPosition(2, 2)->widget(), Qt::LeftButton);
    QCOMPARE(stacked.count(), 1);
}

void TestOrganizeMenu::activeTabRepaintsAtOnce()
{
    registerActions(QString());
    // Appended to the existing rules so that the fixed button size stays, and set before the menu
    // is made. The two selectors differ only in the object name, so the colour painted shows which
    // name the style last took into account.
    window->setStyleSheet(window->styleSheet()
                          + QStringLiteral(" #organizemenu ToolbarButton#tabButton { background-color: #ff0000; }"
                                           " #organizemenu ToolbarButton#activeTabButton { background-color: #0000ff; }"));
    OrganizeMenu* menu = makeMenu();
    open(menu);
    const QList<QWidget*> tabs = menu->tabButtonList();
    // Which of the two colours a tab button paints beside its text (the popup may still be fading in).
    auto painted = [&tabs](int i) {
        // grab() renders the button on the spot. With the buttons 36 pixels high, the point read
        // is (8, 18), near the left edge and clear of the text.
        const QColor c = tabs[i]->grab().toImage().pixelColor(8, tabs[i]->height() / 2);
        // One channel must lead by more than 50, so a colour weakened by fading is still
        // recognised: #800000 counts as "tab". If neither leads, the colour's own name is returned
        // and shows up in the failure message.
        return c.blue() > c.red() + 50 ? QStringLiteral("active") : c.red() > c.blue() + 50 ? QStringLiteral("tab")
                                                                                            : c.name();
    };
    QCOMPARE(painted(0), QStringLiteral("active"));
    QCOMPARE(painted(1), QStringLiteral("tab"));
    QTest::mouseClick(tabs[2], Qt::LeftButton);
    // Checked right after the click, with no event processing of the test's own in between. Both
    // the tab left and the tab entered must have had their style renewed, since a changed object
    // name alone need not make the style sheet apply again.
    QCOMPARE(painted(0), QStringLiteral("tab"));
    QCOMPARE(painted(2), QStringLiteral("active"));
}

// Supplies main() for this test program; the moc output follows because the test class is declared
// in this source file.
QTEST_MAIN(TestOrganizeMenu)
#include "tst_organizemenu.moc"
