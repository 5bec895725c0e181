/*
 * Runs the canvas view inside a ViewFixture and checks it in two ways: that its actions are
 * registered as the tables say, and that triggering them changes the scene, the selection and the
 * undo history as expected. init() builds a new fixture for each run, buildScene() fills it with
 * items of known ids, and select() and trigger() then drive it much as a user would. Results are
 * read from item transforms and parents, from the undo steps and from the commands that
 * CommandHandler announces. The two grouping tests replace the fixture with one that uses a
 * GroupStore, which must be created before that fixture and released after it.
 */
#include "helper_FakeSceneSerializer.h"
#include "helper_ViewFixture.h"

#include "actions/ActionGroup.h"
#include "actions/ActionHandler.h"
#include "actions/KeyFunctions.h"
#include "commands/MoveCommand.h"
#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "history/BaseCommand.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ToastHandler.h"
#include "tools/NormalizeSourceWidgetAction.h"
#include "tools/OrganizeMenu.h"
#include "widgets/ToolbarButton.h"
#include "view/GraphicsView.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Hands out ids from 1000 on, or fails every store with a database error.
class GroupStore : public FakeSceneSerializer
{
public:
    // Neither the item nor the second argument matters here, only the failing flag and the
    // counter. The flag is checked first, so a failed store uses up no id. The first successful
    // call returns 1000 and the next 1001.
    Result<qint64> storeItems(GraphicsItem*, qint64) override
    {
        // groupThatCannotBeStored() expects this code again as the single detail inside the error
        // that is reported to the user.
        if (failing)
            return Error(ErrorCodes::sqliteerr, {QStringLiteral("disk I/O error")});
        return nextId++;
    }

    // Read on each store, so it takes effect from the next call on.
    bool failing = false;
    // Starts well above the ids that buildScene() gives out by hand (1 to 30), so an id handed out
    // here can't collide with an item already in the scene.
    qint64 nextId = 1000;
};

} // namespace

// Every canvas action and control as the view registers it: texts, bindings, conditions, flags,
// category, groups, icon and checkable flag, against the tables the canvas is specified by.
class TestViewActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each row of a data-driven one,
    // so no row sees items, selection or undo steps left by another.
    void init() { f = std::make_unique<ViewFixture>(); }
    void cleanup()
    {
        // The fixture goes first because it may hold a plain pointer to the store. Members are
        // destroyed in reverse order of declaration, which would release the store first, so the
        // order has to be kept here by hand.
        f.reset();
        store.reset();
    }

    // Qt Test runs a slot ending in _data once to fill the table, then the slot with the same name
    // without that ending once per row. The row's columns are read with QFETCH, so names and types
    // there have to match addColumn exactly.
    void registeredActions_data();
    void registeredActions();
    void actionCountsAndOrder();
    void constructionRaisesNoAssertion();
    void gizmoCropHelpNamesModifiers();
    void normalizeSourceToggle();
    void organizeMenuRunsViewActions_data();
    void organizeMenuRunsViewActions();
    void normalizeSourceOtherValuesAreFirst_data();
    void normalizeSourceOtherValuesAreFirst();

    void itemActions_data();
    void itemActions();
    void sortingDirectionFlips();
    void packAllAndOptimize();
    void flipFinishesActiveCommand();
    void groupTakesRememberedLook();
    void groupThatCannotBeStored();

private:
    // A (1) 40 x 40, B (2) 20 x 20 turned by 30 degrees, C (3) 40 x 40; group G (10) of D (11,
    // 40 x 40) and E (12, 20 x 20); image I (30) 100 x 80. All top-level but D and E.
    void buildScene();
    // Looks the item up on each call instead of keeping pointers, so it works with whichever
    // fixture f holds at that moment, including one a test has put in place itself.
    GraphicsItem* item(qint64 id) const { return f->scene->itemById(id); }
    // Pending events are handled before returning, so reactions to the new selection that were
    // posted or queued have run by the time a test triggers an action.
    void select(const QList<qint64>& ids) const
    {
        f->select(ids);
        QCoreApplication::processEvents();
    }
    // The name must belong to an Action of the view, as the result is used without a check. Events
    // aren't processed afterwards: tests that need queued work to finish do that themselves, and
    // the others thereby check effects that must be there as soon as trigger() returns.
    void trigger(const char* name) const { f->action(QString::fromLatin1(name))->trigger(); }

    // Replaced in the middle of the test by the two grouping tests, so don't keep a pointer into
    // the fixture across such a replacement.
    std::unique_ptr<ViewFixture> f;
    // Outlives the view that uses it.
    std::unique_ptr<GroupStore> store;
};

// Each rectangle is centred on its own origin, so the translation in its transform is also its
// centre: A lies at (0, 0), B at (100, 0), C at (200, 0), D at (0, 100) and E at (60, 100). The
// items are added without leaving undo steps, which the tests rely on when they expect exactly 0
// or 1 steps after an action.
void TestViewActions::buildScene()
{
    f->show();
    f->view->setActivateSelectedImages(false);
    f->scene->addItem(new RectItem(1, QRectF(-20, -20, 40, 40)), false);
    auto* b = new RectItem(2, QRectF(-10, -10, 20, 20));
    // Qt applies the left factor first, so B turns about its own centre and is then moved to (100,
    // 0). With the factors swapped, the turn would also swing the centre around the scene origin,
    // to about (86.6, 50).
    b->setItemTransform(QTransform().rotate(30) * QTransform::fromTranslate(100, 0));
    f->scene->addItem(b, false);
    auto* c = new RectItem(3, QRectF(-20, -20, 40, 40));
    c->setItemTransform(QTransform::fromTranslate(200, 0));
    f->scene->addItem(c, false);
    auto* group = new GraphicsGroupItem;
    group->setId(10);
    auto* d = new RectItem(11, QRectF(-20, -20, 40, 40));
    d->setItemTransform(QTransform::fromTranslate(0, 100));
    auto* e = new RectItem(12, QRectF(-10, -10, 20, 20));
    e->setItemTransform(QTransform::fromTranslate(60, 100));
    // The children get their parent before the group enters the scene, so the one addItem() call
    // below brings in all three, and D and E are never top-level items.
    d->setParentItem(group);
    e->setParentItem(group);
    f->scene->addItem(group, false);
    f->addImage(30, QPointF(350, 100));
}

// Each row gives the action, the ids selected before it, the number of undo steps it may leave,
// the class name of the first command executed, and the ids selected afterwards. The ids in
// selectionAfter must be in ascending order, because itemActions() sorts what it finds before
// comparing.
void TestViewActions::itemActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<qint64>>("selection");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<qint64>>("selectionAfter");

    using Ids = QList<qint64>;
    // An empty command name makes itemActions() skip the check of the class. Rows that expect 0
    // steps use it because there is no command to name, and the Ungroup row uses it while still
    // asking for one step.
    const QString none;
    // With an empty selection the alignment falls back to the top-level items, yet it must not
    // select them: the selection is still expected to be empty afterwards.
    QTest::newRow("Left with nothing selected aligns the top-level items") << "Left" << Ids{} << 1 << "AlignCommand" << Ids{};
    QTest::newRow("Left with one item does nothing") << "Left" << Ids{1} << 0 << none << Ids{1};
    QTest::newRow("Optimal with nothing selected") << "Optimal" << Ids{} << 1 << "AlignCommand" << Ids{};
    QTest::newRow("Stack") << "Stack" << Ids{1, 3} << 1 << "AlignCommand" << Ids{1, 3};
    // A single plain item has nothing to be matched with, so no step may appear. The next row
    // selects a single group instead, where D (40 x 40) and E (20 x 20) differ in area and can be
    // normalised against each other.
    QTest::newRow("Normalize Area with one item does nothing") << "Normalize Area" << Ids{1} << 0 << none << Ids{1};
    QTest::newRow("Normalize Area with one group normalises its children") << "Normalize Area" << Ids{10} << 1 << "TransformCommand" << Ids{10};
    QTest::newRow("Width of two items") << "Width" << Ids{1, 2} << 1 << "TransformCommand" << Ids{1, 2};
    // Item 1 was added first and image 30 last, so this row and the next take their item from
    // opposite ends of the order in which the scene was filled.
    QTest::newRow("Send To Front") << "Send To Front" << Ids{1} << 1 << "DepthChangeCommand" << Ids{1};
    QTest::newRow("Send To Back") << "Send To Back" << Ids{30} << 1 << "DepthChangeCommand" << Ids{30};
    QTest::newRow("Flip Image Horizontally") << "Flip Image Horizontally" << Ids{1} << 1 << "TransformCommand" << Ids{1};
    QTest::newRow("Flip Image Vertically with nothing selected") << "Flip Image Vertically" << Ids{} << 0 << none << Ids{};
    // B is the item with the 30 degree turn, so resetting it is a real change and leaves one step.
    // Item 1 has an identity transform, and the row for it below checks that a reset without
    // effect adds nothing to the history.
    QTest::newRow("Reset Transform") << "Reset Transform" << Ids{2} << 1 << "TransformCommand" << Ids{2};
    // Like every action on the selection, it is off without one.
    QTest::newRow("Reset Transform with nothing selected") << "Reset Transform" << Ids{} << 0 << none << Ids{};
    QTest::newRow("Reset Transform of an unturned item does nothing") << "Reset Transform" << Ids{1} << 0 << none << Ids{1};
    QTest::newRow("Reset Cropping of an item that is no image") << "Reset Cropping" << Ids{1} << 0 << none << Ids{1};
    QTest::newRow("Toggle Grayscale without images does nothing") << "Toggle Grayscale" << Ids{1, 2} << 0 << none << Ids{1, 2};
    // Item 1 is a rectangle and stays selected without being filtered. One image in the selection
    // is enough for a FilterCommand, whereas the row above has none and must leave no step.
    QTest::newRow("Toggle Grayscale of the images among the selection") << "Toggle Grayscale" << Ids{1, 30} << 1 << "FilterCommand" << Ids{1, 30};
    QTest::newRow("Toggle Bilinear Sampling") << "Toggle Bilinear Sampling" << Ids{30} << 1 << "FilterCommand" << Ids{30};
    // Locked items can't stay selected in the view, so the expected selection is empty although
    // the action itself succeeds with one step.
    QTest::newRow("Toggle Locked clears the selection") << "Toggle Locked" << Ids{1, 2} << 1 << "LockCommand" << Ids{};
    QTest::newRow("Delete with nothing selected") << "Delete" << Ids{} << 0 << none << Ids{};
    QTest::newRow("Delete") << "Delete" << Ids{1} << 1 << "DeleteCommand" << Ids{};
    // The group is gone afterwards, and its former children must not become selected in its place.
    QTest::newRow("Ungroup") << "Ungroup" << Ids{10} << 1 << none << Ids{};
}

// Triggers one action on a known selection, then compares the executed command, the selection and
// the number of undo steps with the row. The signal is connected only after the scene is built and
// the selection made, so nothing from the preparation is recorded.
void TestViewActions::itemActions()
{
    QFETCH(QString, action);
    QFETCH(QList<qint64>, selection);
    QFETCH(int, steps);
    QFETCH(QString, command);
    QFETCH(QList<qint64>, selectionAfter);

    buildScene();
    select(selection);
    QStringList executed;
    connect(f->history, &CommandHandler::commandsExecuted, this,
            [&executed](const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type) {
                // Keeps only the first command of the first executed batch, so an action that runs
                // further commands still compares equal to a single name. Batches announced for
                // another reason than execution are ignored.
                if (type == CommandHandler::Executed && executed.isEmpty() && !commands.isEmpty())
                    executed << QString::fromLatin1(commands.first()->metaObject()->className());
            });
    // anyAction() returns a plain QAction, so the lookup isn't limited to the Action class that
    // action() returns. A name that isn't registered fails on the next line, before it is used.
    QAction* registered = f->anyAction(action);
    QVERIFY(registered);
    registered->trigger();
    // Gives work that the action queued a chance to run, so that the selection and the undo steps
    // below are read in their final state.
    QCoreApplication::processEvents();

    // The listed actions are complete as soon as they are triggered. A command left active would
    // mean that an interaction is still waiting for input.
    QCOMPARE(f->view->activeCommand(), nullptr);
    if (!command.isEmpty())
        QCOMPARE(executed, QStringList{command});
    QList<qint64> after;
    for (GraphicsItem* selected : f->scene->selection())
        after << selected->getId();
    // The order in which the scene reports its selection isn't part of what is tested, so the ids
    // are put in ascending order like those in the table.
    std::sort(after.begin(), after.end());
    QCOMPARE(after, selectionAfter);
    QCOMPARE(f->undoSteps(), steps);
}

// The names are given so that name order differs from id order: items 1, 2 and 3 become "c", "a"
// and "b". An ascending arrangement therefore places item 2, then 3, then 1, which can't be
// mistaken for the order in which they were added.
void TestViewActions::sortingDirectionFlips()
{
    buildScene();
    item(1)->setName(QStringLiteral("c"));
    item(2)->setName(QStringLiteral("a"));
    item(3)->setName(QStringLiteral("b"));
    // Reading order of the three items after an arrangement: by row, then from left to right.
    auto order = [this] {
        QList<GraphicsItem*> items{item(1), item(2), item(3)};
        // Centres are put into bands 10 units high, and items in the same band count as one row.
        // Centres at y = 1 and y = 4 both round to band 0 and are ordered by x, while y = 1 and y
        // = 40 give bands 0 and 4 and are ordered by y.
        std::sort(items.begin(), items.end(), [](GraphicsItem* a, GraphicsItem* b) {
            const QPointF pa = a->globalBoundingRect().center();
            const QPointF pb = b->globalBoundingRect().center();
            return qRound(pa.y() / 10) != qRound(pb.y() / 10) ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QString names;
        for (GraphicsItem* i : items)
            names += i->name();
        return names;
    };
    select({1, 2, 3});

    trigger("By Name");
    QCoreApplication::processEvents();
    QCOMPARE(order(), QStringLiteral("abc"));
    // The same action a second time in a row reverses the direction, so the names now read from
    // last to first.
    trigger("By Name");
    QCoreApplication::processEvents();
    QCOMPARE(order(), QStringLiteral("cba"));
    // A different sorting action takes the direction on.
    trigger("By Order");
    QCoreApplication::processEvents();
    // The direction is still descending when By Name follows By Order, so the result is "cba"
    // again. Had this counted as another repeat of By Name, the direction would have flipped back
    // to "abc".
    trigger("By Name");
    QCoreApplication::processEvents();
    QCOMPARE(order(), QStringLiteral("cba"));

    // A refresh of the overlays (here after a change of the selection) starts ascending again.
    select({1, 2, 3, 10});
    // The selection takes a detour over group 10 and ends on the same three items, so there are
    // real changes even though the final set equals the earlier one. select() handles pending
    // events both times, before By Name is triggered.
    select({1, 2, 3});
    trigger("By Name");
    QCOMPARE(order(), QStringLiteral("abc"));
}

// Packing and shrinking the scene rectangle are both expected to be finished when trigger()
// returns, so the history and the rectangle are compared before any events are processed. Fitting
// the view may take longer and is measured only after the event loop has run.
void TestViewActions::packAllAndOptimize()
{
    buildScene();
    const QRectF before = f->scene->sceneRect();
    trigger("Pack All And Optimize");
    QVERIFY(f->history->canUndo());
    // Starts as a null rectangle, and uniting that with another gives just the other one. The
    // origin is therefore not forced into the result, which ends up as the tight bounds of the
    // items.
    QRectF items;
    for (GraphicsItem* i : f->scene->graphicsItems())
        items |= i->globalBoundingRect();
    // Guards the comparison below: if the scene rectangle had fitted the items from the beginning,
    // the equality would prove nothing about the action.
    QVERIFY(f->scene->sceneRect() != before);
    QCOMPARE(f->scene->sceneRect(), items);
    // Two passes of the event loop, so that work which the first pass puts off until later can
    // still run before the view is measured.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The scene rectangle is shrunk to the items and the whole of it is in view, touching two
    // opposite sides of the viewport.
    const QRectF shown = f->view->mapRectFromSceneF(f->scene->sceneRect());
    const QRectF viewport(f->view->viewport()->rect());
    // The rectangle is drawn in by one pixel on each side to allow for rounding, and it lies
    // inside the viewport exactly when intersecting it changes nothing. In a viewport 800 wide,
    // edges at -0.6 and 800.6 pass as 0.4 and 799.6, whereas an edge at -1.5 becomes -0.5 and
    // fails.
    QVERIFY2(shown.adjusted(1, 1, -1, -1).intersected(viewport) == shown.adjusted(1, 1, -1, -1),
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    // Keeping the aspect ratio usually lets just one dimension fill the viewport. A 400 x 200
    // scene in an 800 x 600 viewport is scaled by 2 to 800 x 400, so the width matches and the
    // height doesn't; either match is accepted, within two pixels.
    QVERIFY(std::abs(shown.width() - viewport.width()) < 2 || std::abs(shown.height() - viewport.height()) < 2);
}

// Triggering an action during a drag must commit the drag as its own undo step and then run the
// action as a second one. The transforms after each undo show that the two were neither merged nor
// lost.
void TestViewActions::flipFinishesActiveCommand()
{
    buildScene();
    select({1});
    GraphicsItem* a = item(1);
    // The drag starts at (0, 0), so the update to (30, 0) below is also the distance moved. The
    // command is handed to the view, and this test doesn't delete it.
    auto* move = new MoveCommand(f->view, f->scene, {a}, QPointF(0, 0), nullptr, 0);
    f->view->setActiveCommand(move);
    move->updateInteraction(QPointF(30, 0));
    const QTransform moved = a->globalTransform();
    // Makes sure that the drag has really moved the item before the flip is triggered, as the
    // later comparisons depend on it.
    QCOMPARE(moved.dx(), 30.0);

    trigger("Flip Image Horizontally");
    QCOMPARE(f->view->activeCommand(), nullptr);
    QVERIFY(a->globalTransform() != moved);
    // The first undo takes back only the flip and leaves the item where the drag had put it. The
    // second returns it to the identity transform it got in buildScene().
    f->history->undo();
    QCOMPARE(a->globalTransform(), moved);
    f->history->undo();
    QCOMPARE(a->globalTransform(), QTransform());
    // With nothing left after two undos, the drag and the flip made exactly two steps.
    QVERIFY(!f->history->canUndo());
}

// A new group must take its colour and lock mode from the stored settings and its id from the
// store. It needs a store that hands out real ids, so the fixture made by init() is replaced.
void TestViewActions::groupTakesRememberedLook()
{
    // Assigning straight to f would construct the new fixture while the old one still exists,
    // since the right-hand side is evaluated first. Resetting beforehand keeps it to one fixture
    // at a time.
    f.reset();
    store = std::make_unique<GroupStore>();
    f = std::make_unique<ViewFixture>(std::function<void(ActionHandler*)>(), store.get(), true);
    buildScene();
    const QList<Setting*> color = settingsHandler->allSettings().value(QStringLiteral("Group/LastBackgroundColor"));
    const QList<Setting*> lockMode = settingsHandler->allSettings().value(QStringLiteral("Group/LastLockMode"));
    // An unknown key gives an empty list, on which first() must not be called, so both lists are
    // checked before their settings are changed.
    QVERIFY(!color.isEmpty() && !lockMode.isEmpty());
    // Both settings are written before the action is triggered, because they have to be in place
    // when the group is created.
    color.first()->setValue(QColor(10, 20, 30));
    lockMode.first()->setValue(int(GraphicsGroupItem::Open));
    select({1, 3});
    trigger("Group");
    // The cast gives null both when the item has no parent and when the parent isn't a group, so
    // the check below covers either case.
    auto* group = qobject_cast<GraphicsGroupItem*>(item(1)->parentGraphicsItem());
    QVERIFY(group);
    // 1000 is the first id of the store, which also shows that filling the scene has not used up
    // any: the rectangles, the first group and the image all came with ids of their own.
    QCOMPARE(group->getId(), qint64(1000));
    QCOMPARE(item(3)->parentGraphicsItem(), group);
    QCOMPARE(group->color(), QColor(10, 20, 30));
    QCOMPARE(group->lockMode(), GraphicsGroupItem::Open);
    // Creating the group and moving two items into it has to be a single step, so that one undo
    // takes back the whole action.
    QCOMPARE(f->undoSteps(), 1);
}

// When the store refuses the group, the user must be told once, and the items, their transforms
// and the undo history must be as they were before. A half-made group or an empty undo step would
// fail here.
void TestViewActions::groupThatCannotBeStored()
{
    f.reset();
    store = std::make_unique<GroupStore>();
    // Set before the fixture exists, so the store refuses from the beginning. The scene can still
    // be built, because its items bring their own ids and don't need the store.
    store->failing = true;
    f = std::make_unique<ViewFixture>(std::function<void(ActionHandler*)>(), store.get(), true);
    buildScene();
    // Created after the scene is built, so the count covers only errors queued from here on.
    QSignalSpy errors(f->toasts, &ToastHandler::errorQueued);
    select({1, 3});
    const QTransform before = item(1)->globalTransform();
    trigger("Group");
    QCOMPARE(errors.count(), 1);
    // The outer first() picks the earliest emission and the inner one its first argument, which
    // the spy keeps as a QVariant.
    const Error error = errors.first().first().value<Error>();
    // The error that is shown names the failed grouping, and the cause from the database is nested
    // inside it as a detail. Both levels are checked, so neither may replace the other.
    QCOMPARE(error.code(), ErrorCodes::addgrouperr);
    QCOMPARE(error.details().size(), 1);
    QCOMPARE(error.details().first().code(), ErrorCodes::sqliteerr);
    QCOMPARE(item(1)->parentGraphicsItem(), nullptr);
    QCOMPARE(item(3)->parentGraphicsItem(), nullptr);
    QCOMPARE(item(1)->globalTransform(), before);
    QVERIFY(!f->history->canUndo());
}

// One row per action that the view itself makes, 77 in all: 52 with type 1 and 25 with type 2. The
// first column is the key for the lookup, while the text is what is displayed, so the two may
// differ as in "Parent" and "Parent items". bindingCondition belongs to the key or mouse binding
// and condition to the action as a whole. The groups column leaves out "All" and the group named
// after the category, because registeredActions() skips those.
void TestViewActions::registeredActions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("help");
    QTest::addColumn<int>("type");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("context");
    QTest::addColumn<QStringList>("bindingCondition");
    QTest::addColumn<QStringList>("condition");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("checkable");

    // This Undo belongs to the view and is limited to the time while a cropping is edited. It has
    // no help text, and its empty description means that the text is expected in its place.
    QTest::newRow("Undo") << "Undo" << "Undo" << "" << ""
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_Z) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Editing Cropping=true"} << 3 << "Actions" << QStringList{} << "" << false;
    QTest::newRow("Pan (While Maximized)") << "Pan (While Maximized)" << "Pan (while maximized)" << ""
        << "Same as Pan, but only active while the Brimlow window is maximized and the 'Lock window while maximized' setting is set."
        << 2 << QKeySequence() << int(Qt::RightButton) << 3 << QStringList{"Using Gizmo Conflict=false"} << QStringList{"Navigating=true", "Window Maximized=true"} << 1 << "Controls" << QStringList{} << "" << false;
    // Uses the left button without a key, just like Select Items and Move Item. It comes before
    // them in the order of creation and additionally needs a locked canvas.
    QTest::newRow("Pan (While Locked)") << "Pan (While Locked)" << "Pan (while locked)" << ""
        << "Same as Pan, but only active while the canvas is locked."
        << 2 << QKeySequence() << int(Qt::LeftButton) << 3 << QStringList{} << QStringList{"Navigating=true", "Canvas Locked=true"} << 1 << "Controls" << QStringList{} << "" << false;
    // Shares Alt and the left button with Center Transform Gizmo. The two can't both match,
    // because one requires the gizmo conflict to be false and the other requires it to be true.
    QTest::newRow("Pan") << "Pan" << "Pan" << ""
        << "Move around inside the canvas area by holding down the shortcut buttons while moving the cursor."
        << 2 << QKeySequence(Qt::ALT) << int(Qt::LeftButton) << 3 << QStringList{"Using Gizmo Conflict=false"} << QStringList{"Navigating=true"} << 1 << "Controls" << QStringList{} << "" << false;
    QTest::newRow("Zoom") << "Zoom" << "Zoom" << ""
        << "Hold the shortcut buttons and drag the cursor left or right to zoom in and out inside the canvas."
        << 2 << QKeySequence(Qt::Key_Z) << int(Qt::LeftButton) << 3 << QStringList{} << QStringList{"Navigating=true"} << 1 << "Controls" << QStringList{} << "" << false;
    QTest::newRow("Show Color Code") << "Show Color Code" << "Show color code" << ""
        << "Press and hold down the shortcut buttons anywhere in the Brimlow window to pick the color. RGB, HSV and HEX values will be shown in the info window and can be copied. When picking colors from an image inside Brimlow the image's opacity will be ignored."
        << 2 << QKeySequence(Qt::Key_S) << int(Qt::LeftButton) << 3 << QStringList{} << QStringList{} << 1 << "Controls" << QStringList{} << "" << false;
    QTest::newRow("Show Image Coordinate") << "Show Image Coordinate" << "Show image coordinates" << ""
        << "Get info about the X and Y pixel coordinates in an image. 0, 0 is in the top left corner."
        << 2 << QKeySequence(Qt::Key_D) << int(Qt::LeftButton) << 3 << QStringList{} << QStringList{} << 1 << "Controls" << QStringList{} << "" << false;
    // Select Items, Move Item and Transform Gizmo all use the left button without a key, and their
    // binding conditions keep them apart. The gizmo control needs the gizmo conflict to be true
    // and the other two need it false; of those, selecting needs the selecting conflict to be true
    // and moving needs it false. Changing one of these conditions can make two controls match the
    // same click.
    QTest::newRow("Select Items") << "Select Items" << "Select items" << ""
        << "Deselect all items other than the item under the mouse cursor or the items inside a dragged out rectangle."
        << 2 << QKeySequence() << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=true", "Using Gizmo Conflict=false"} << QStringList{"Touch Navigating=false", "Empty Scene=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    // Shift and the left button are also used by Axis Snapped Move Item and Snapped Transform
    // Gizmo, separated by the same two conflict conditions as the versions without a key.
    QTest::newRow("Continuous Select") << "Continuous Select" << "Continuous select" << ""
        << "Add the item under the mouse cursor or all items inside a dragged out rectangle to the current selection."
        << 2 << QKeySequence(Qt::SHIFT) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=true", "Using Gizmo Conflict=false"} << QStringList{"Touch Navigating=false", "Empty Scene=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    // Has neither key nor button by default. It still counts as having one binding, just an empty
    // one, which is what registeredActions() asks of each action.
    QTest::newRow("Continuous Deselect") << "Continuous Deselect" << "Continuous deselect" << ""
        << "Remove the item under the mouse cursor or all items inside a dragged out rectangle from the current selection."
        << 2 << QKeySequence() << int(Qt::NoButton) << 3 << QStringList{} << QStringList{"Touch Navigating=false", "Empty Scene=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Move Item") << "Move Item" << "Move item" << ""
        << "Move the selected items by holding down the shortcut buttons while moving the cursor in the desired direction."
        << 2 << QKeySequence() << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Hovering Selected Item Conflict=true", "Using Gizmo Conflict=false", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Axis Snapped Move Item") << "Axis Snapped Move Item" << "Axis snapped move item" << ""
        << "Constrain images to move in straight lines."
        << 2 << QKeySequence(Qt::SHIFT) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Hovering Selected Item Conflict=true", "Using Gizmo Conflict=false", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Neighbour Snapped Move Item") << "Neighbour Snapped Move Item" << "Neighbor snapped move item" << ""
        << "Snap move images to the closest edges of other items."
        << 2 << QKeySequence(Qt::SHIFT | Qt::Key_Space) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Hovering Selected Item Conflict=true", "Using Gizmo Conflict=false", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Rotate") << "Rotate" << "Rotate" << ""
        << "Rotate the selected items around the selection center by holding down the shortcut buttons while moving the cursor in the desired direction."
        << 2 << QKeySequence(Qt::CTRL) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Hovering Selected Item Conflict=true", "Using Gizmo Conflict=false", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Snapped Rotate") << "Snapped Rotate" << "Snapped rotate" << ""
        << "Rotate the selected items to the nearest 45 degrees by holding down the shortcut buttons while moving the cursor in the desired direction."
        << 2 << QKeySequence(Qt::CTRL | Qt::SHIFT) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Hovering Selected Item Conflict=true", "Using Gizmo Conflict=false", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Scale") << "Scale" << "Scale" << ""
        << "Resize an image or note, non-destructively. Pull the image left or right while holding down the shortcut buttons."
        << 2 << QKeySequence(Qt::CTRL | Qt::ALT) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Hovering Selected Item Conflict=true", "Using Gizmo Conflict=false", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    // Shares Shift, Alt and the left button with Individual Transform Gizmo, again separated by
    // the gizmo conflict.
    QTest::newRow("Flip") << "Flip" << "Flip" << ""
        << "Flip images manually by holding the shortcut buttons and dragging the cursor in the direction you want to flip them."
        << 2 << QKeySequence(Qt::SHIFT | Qt::ALT) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Hovering Selected Item Conflict=true", "Using Gizmo Conflict=false", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    // The four gizmo controls here and Transform Gizmo Move further down are the rows with flags
    // 0, and they have no help text either. The other controls of type 2 have flags 1 and a help
    // text.
    QTest::newRow("Transform Gizmo") << "Transform Gizmo" << "Transform gizmo" << ""
        << ""
        << 2 << QKeySequence() << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Using Gizmo Conflict=true", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 0 << "Controls" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Snapped Transform Gizmo") << "Snapped Transform Gizmo" << "Snapped transform gizmo" << ""
        << ""
        << 2 << QKeySequence(Qt::SHIFT) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Using Gizmo Conflict=true", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 0 << "Controls" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Center Transform Gizmo") << "Center Transform Gizmo" << "Center transform gizmo" << ""
        << ""
        << 2 << QKeySequence(Qt::ALT) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Using Gizmo Conflict=true", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 0 << "Controls" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Individual Transform Gizmo") << "Individual Transform Gizmo" << "Individual transform gizmo" << ""
        << ""
        << 2 << QKeySequence(Qt::SHIFT | Qt::ALT) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Using Gizmo Conflict=true", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 0 << "Controls" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Change Opacity") << "Change Opacity" << "Change opacity" << ""
        << "Adjust the opacity of the selected image. Hold the shortcut buttons and drag the cursor left or right to decrease or increase opacity."
        << 2 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Hovering Selected Item Conflict=true", "Using Gizmo Conflict=false", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    // Unlike Move Item or Rotate, this doesn't require the cursor to be over a selected item, so
    // the rectangle can be started beside the image.
    QTest::newRow("Crop Selection") << "Crop Selection" << "Crop selection" << ""
        << "Hold the shortcut buttons and drag out a rectangle with the cursor to crop inside the selection. The cropping is non-destructive."
        << 2 << QKeySequence(Qt::Key_C) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Using Gizmo Conflict=false", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Pan Cropping") << "Pan Cropping" << "Pan cropping" << ""
        << "Move the image around inside the cropping area by holding down the shortcut buttons and then dragging the image around."
        << 2 << QKeySequence(Qt::Key_V) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Hovering Selected Item Conflict=true", "Using Gizmo Conflict=false", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Zoom Cropping") << "Zoom Cropping" << "Zoom cropping" << ""
        << "Zoom in and out inside the cropped area. Pull the image left or right while holding down the shortcut buttons."
        << 2 << QKeySequence(Qt::SHIFT | Qt::Key_V) << int(Qt::LeftButton) << 3 << QStringList{"Selecting Items Conflict=false", "Hovering Selected Item Conflict=true", "Using Gizmo Conflict=false", "Has Selection=true"} << QStringList{"Touch Navigating=false"} << 1 << "Controls" << QStringList{"Edit"} << "" << false;
    // Its conditions sit on the action and not on the binding, so bindingCondition is empty. It is
    // also outside the "Edit" group, unlike the other gizmo controls, and is active only while a
    // cropping is edited.
    QTest::newRow("Transform Gizmo Move") << "Transform Gizmo Move" << "Transform gizmo move" << ""
        << ""
        << 2 << QKeySequence() << int(Qt::LeftButton) << 3 << QStringList{} << QStringList{"Editing Cropping=true", "Hovering Selected Item Conflict=true"} << 0 << "Controls" << QStringList{} << "" << false;
    // The first of the triggered actions after the controls, at position 26 in the order that
    // actionCountsAndOrder() checks. The category is independent of the type: this and many later
    // rows are triggered once but are still listed under "Controls".
    QTest::newRow("Focus Image") << "Focus Image" << "Focus image" << ""
        << "Zoom in on selected images. Repeat to go back to previous view."
        << 1 << QKeySequence(Qt::Key_Space) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false", "Navigating=true", "Empty Scene=false"} << 3 << "Controls" << QStringList{"Scene Actions"} << "" << false;
    QTest::newRow("Focus Canvas") << "Focus Canvas" << "Focus canvas" << ""
        << "Adjust the view so the full canvas is visible."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_Space) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false", "Navigating=true", "Empty Scene=false"} << 3 << "Controls" << QStringList{"Scene Actions"} << "" << false;
    QTest::newRow("Focus Next Image") << "Focus Next Image" << "Focus next image" << ""
        << "Step to the next image in the order of the hierarchy."
        << 1 << QKeySequence(Qt::Key_Right) << int(Qt::NoButton) << 3 << QStringList{} << QStringList{"Touch Navigating=false", "Navigating=true", "Empty Scene=false"} << 3 << "Controls" << QStringList{"Scene Actions"} << "" << false;
    QTest::newRow("Focus Previous Image") << "Focus Previous Image" << "Focus previous image" << ""
        << "Step to the previous image in the order of the hierarchy."
        << 1 << QKeySequence(Qt::Key_Left) << int(Qt::NoButton) << 3 << QStringList{} << QStringList{"Touch Navigating=false", "Navigating=true", "Empty Scene=false"} << 3 << "Controls" << QStringList{"Scene Actions"} << "" << false;
    QTest::newRow("Reset Camera") << "Reset Camera" << "Reset camera" << ""
        << "The camera will be reset to the default position (0, 0) in the window."
        << 1 << QKeySequence() << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false", "Navigating=true"} << 3 << "Controls" << QStringList{"Scene Actions"} << "" << false;
    QTest::newRow("Reset Camera Zoom") << "Reset Camera Zoom" << "Reset camera zoom" << ""
        << "The view zoom will be reset to 100%."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_0) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false", "Navigating=true"} << 3 << "Controls" << QStringList{"Scene Actions"} << "" << false;
    // Applies to the whole canvas and keeps its state, so it is checkable; Slideshow is the only
    // other row that is. Toggle Grayscale below is a separate action for the selected images and
    // isn't checkable.
    QTest::newRow("Grayscale") << "Grayscale" << "Grayscale" << "Grayscale canvas"
        << "Turn everything on the canvas into grayscale."
        << 1 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false", "Navigating=true"} << 3 << "Controls" << QStringList{"Scene Actions"} << "" << true;
    QTest::newRow("Zoom in") << "Zoom in" << "Zoom in" << ""
        << "Zoom into the canvas by 10%."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_Plus) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false", "Navigating=true"} << 3 << "Controls" << QStringList{"Scene Actions"} << "" << false;
    QTest::newRow("Zoom out") << "Zoom out" << "Zoom out" << ""
        << "Zoom out from the canvas by 10%."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_Minus) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false", "Navigating=true"} << 3 << "Controls" << QStringList{"Scene Actions"} << "" << false;
    QTest::newRow("Note") << "Note" << "Note" << ""
        << "Create a note for writing text. Move, rotate and resize like images."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_N) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit"} << "" << false;
    QTest::newRow("Draw") << "Draw" << "Draw" << ""
        << "Draw simple lines with a pen tool."
        << 1 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit"} << "" << false;
    // The help text is compared before its placeholders are filled in, so %0 and %1 stand here as
    // written. gizmoCropHelpNamesModifiers() checks what is put in their place.
    QTest::newRow("Gizmo crop") << "Gizmo crop" << "Crop image" << ""
        << "Enable to use the gizmo to crop the selected image. Hold %0 to lock the current aspect ratio, or %0 + %1 to lock it to a square."
        << 1 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_C) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false", "Single Image Selected=true"} << 3 << "Actions" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    QTest::newRow("Group") << "Group" << "Group" << ""
        << "Group the selected items."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_G) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    QTest::newRow("Ungroup") << "Ungroup" << "Ungroup" << ""
        << "Ungroup the selected items."
        << 1 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    // Switched off for a single selected item, since parenting takes a first item and at least one
    // other.
    QTest::newRow("Parent") << "Parent" << "Parent items" << ""
        << "Parent the selected items to the first selected item."
        << 1 << QKeySequence(Qt::Key_P) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false", "Single Item Selected=false"} << 3 << "Actions" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    QTest::newRow("Optimize") << "Optimize" << "Optimize" << "Optimize canvas"
        << "Fit the canvas snugly around all the images on the board."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_O) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Scene Actions"} << "" << false;
    QTest::newRow("Clear Selection") << "Clear Selection" << "Clear selection" << "Clear selection"
        << "Deselect all selected images."
        << 1 << QKeySequence(Qt::Key_Escape) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    // Short texts such as "Optimal" or "Left" rely on the menu around them, so these actions carry
    // a fuller description that still makes sense elsewhere.
    QTest::newRow("Optimal") << "Optimal" << "Optimal" << "Arrange optimal"
        << "Brimlow will try to pack everything to fit the current window size."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_P) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("By Name") << "By Name" << "By name" << "Arrange by name"
        << "Arrange by name. Unnamed images will be ordered by file name."
        << 1 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("By Path") << "By Path" << "By path" << "Arrange by path"
        << "Arrange by file path."
        << 1 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("By Order") << "By Order" << "By order" << "Arrange by order"
        << "Arrange by hierarchy order."
        << 1 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("By Addition") << "By Addition" << "By addition" << "Arrange by addition"
        << "Arrange by order of time added to the scene."
        << 1 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("Arrange Randomly") << "Arrange Randomly" << "Randomly" << "Arrange randomly"
        << "Arrange selected items randomly."
        << 1 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("Pack All And Optimize") << "Pack All And Optimize" << "Pack all and optimize" << ""
        << "Arrange all images for optimal space and then runs Optimize on the canvas."
        << 1 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("Flip Image Horizontally") << "Flip Image Horizontally" << "Flip image horizontally" << ""
        << "Flip selection horizontally."
        << 1 << QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_H) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Controls" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    QTest::newRow("Flip Image Vertically") << "Flip Image Vertically" << "Flip image vertically" << ""
        << "Flip selection vertically."
        << 1 << QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_V) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Controls" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    QTest::newRow("Reset Cropping") << "Reset Cropping" << "Reset cropping" << ""
        << "Reset the cropping and restore the image to its original shape and size."
        << 1 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    QTest::newRow("Reset Transform") << "Reset Transform" << "Reset transform" << ""
        << "Reset the size and rotation of an image."
        << 1 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    QTest::newRow("Toggle Bilinear Sampling") << "Toggle Bilinear Sampling" << "Toggle bilinear sampling" << ""
        << "Switch pixel interpolation of selected images between nearest neighbor and bilinear filtering. Useful for displaying pixel art."
        << 1 << QKeySequence(Qt::ALT | Qt::Key_T) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    QTest::newRow("Toggle Grayscale") << "Toggle Grayscale" << "Toggle grayscale" << ""
        << "Make the selected images grayscale."
        << 1 << QKeySequence(Qt::ALT | Qt::Key_G) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    QTest::newRow("Toggle Locked") << "Toggle Locked" << "Toggle locked" << ""
        << "Lock or unlock the selected items. Locked items can't be selected for manipulation in the view but can be selected through the hierarchy."
        << 1 << QKeySequence(Qt::ALT | Qt::Key_L) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    QTest::newRow("Comment") << "Comment" << "Comment" << ""
        << "Read or edit a comment on the selected item."
        << 1 << QKeySequence(Qt::ALT | Qt::Key_C) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false", "Single Item Selected=true"} << 3 << "Actions" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    QTest::newRow("Send To Back") << "Send To Back" << "Send to back" << ""
        << "Place selection under everything else."
        << 1 << QKeySequence(Qt::Key_Down) << int(Qt::NoButton) << 3 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Controls" << QStringList{"Edit", "Selected Items Actions"} << ":/icons/send_to_back.svg" << false;
    QTest::newRow("Send To Front") << "Send To Front" << "Send to front" << ""
        << "Place selection on top of everything else."
        << 1 << QKeySequence(Qt::Key_Up) << int(Qt::NoButton) << 3 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Controls" << QStringList{"Edit", "Selected Items Actions"} << ":/icons/send_to_front.svg" << false;
    QTest::newRow("Delete") << "Delete" << "Delete" << ""
        << "Delete selected images from the scene."
        << 1 << QKeySequence(Qt::Key_Delete) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Controls" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    // The arrow keys are shared by several families and told apart by their modifiers alone: plain
    // for focus and depth, Ctrl for aligning, Ctrl and Alt for normalising, and Ctrl, Shift and
    // Alt with Up or Down for distributing. A new default on an arrow key has to avoid all of
    // these.
    QTest::newRow("Left") << "Left" << "Left" << "Align left"
        << "Push selected images to the left."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_Left) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << ":/icons/align_left.svg" << false;
    QTest::newRow("Right") << "Right" << "Right" << "Align right"
        << "Push selected images to the right."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_Right) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << ":/icons/align_right.svg" << false;
    QTest::newRow("Top") << "Top" << "Top" << "Align top"
        << "Push selected images to the top."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_Up) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << ":/icons/align_top.svg" << false;
    QTest::newRow("Bottom") << "Bottom" << "Bottom" << "Align bottom"
        << "Push selected images to the bottom."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_Down) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << ":/icons/align_bottom.svg" << false;
    QTest::newRow("Stack") << "Stack" << "Stack" << ""
        << "Stack selected images on top of each other in a pile in order of layering in the scene."
        << 1 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << ":/icons/stack.svg" << false;
    QTest::newRow("Distribute Horizontal") << "Distribute Horizontal" << "Distribute horizontal" << ""
        << "Place out selected objects in a horizontal row."
        << 1 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_Up) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("Distribute Vertical") << "Distribute Vertical" << "Distribute vertical" << ""
        << "Place out selected objects in a vertical row."
        << 1 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_Down) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("Height") << "Height" << "Height" << "Normalize height"
        << "Resize selection to all have the same height, based on the selected size source (average of all selected images or the first selected image)."
        << 1 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Left) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("Width") << "Width" << "Width" << "Normalize width"
        << "Resize selection to all have the same width, based on the selected size source (average of all selected images or the first selected image)."
        << 1 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Right) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("Size") << "Size" << "Size" << "Normalize size"
        << "Resize all selected items so their largest sides have the same size, based on the selected size source (average of all selected images or the first selected image)."
        << 1 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    // The one normalising action without default keys. Ctrl and Alt with the four arrows are taken
    // by Height, Width, Size and Normalize Scale.
    QTest::newRow("Normalize Area") << "Normalize Area" << "Area" << "Normalize area"
        << "Resize selection to all have the same area, based on the selected size source (average of all selected images or the first selected image)."
        << 1 << QKeySequence() << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("Normalize Scale") << "Normalize Scale" << "Scale" << "Normalize scale"
        << "Resize selection to all have the same scale, based on the average scale proportionate to the scene of the selected size source (average of all selected images or the first selected image)."
        << 1 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Edit", "Items Actions"} << "" << false;
    QTest::newRow("Edit item") << "Edit item" << "Edit" << "Edit item"
        << "Start editing a selected item, such as a note or drawing."
        << 1 << QKeySequence(Qt::Key_Return) << int(Qt::NoButton) << 3 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Controls" << QStringList{"Edit", "Selected Items Actions"} << "" << false;
    QTest::newRow("Select All") << "Select All" << "Select all" << ""
        << "Select everything in the scene."
        << 1 << QKeySequence(Qt::CTRL | Qt::Key_A) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Controls" << QStringList{"Items Actions"} << "" << false;
    QTest::newRow("Open Source") << "Open Source" << "Open source" << ""
        << "Open the original location of an image, either locally on the computer or in the web browser."
        << 1 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Actions" << QStringList{"Selected Items Actions"} << "" << false;
    // The last action that the view makes itself, and therefore the one expected directly before
    // the eight of the drawing toolbar.
    QTest::newRow("Slideshow") << "Slideshow" << "Slideshow" << "Slideshow selection"
        << "Focus on an image in the selection for 10s (by default, can be changed in settings) before automatically moving to the next in line."
        << 1 << QKeySequence(Qt::ALT | Qt::Key_S) << int(Qt::NoButton) << 1 << QStringList{} << QStringList{"Touch Navigating=false"} << 3 << "Controls" << QStringList{"Items Actions"} << "" << true;
}

// Checks one action of the view against its row. The lists from the row are local copies, so they
// can be sorted in place without touching the table.
void TestViewActions::registeredActions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, description);
    QFETCH(QString, help);
    QFETCH(int, type);
    QFETCH(QKeySequence, keys);
    QFETCH(int, buttons);
    QFETCH(int, context);
    QFETCH(QStringList, bindingCondition);
    QFETCH(QStringList, condition);
    QFETCH(int, flags);
    QFETCH(QString, category);
    QFETCH(QStringList, groups);
    QFETCH(QString, icon);
    QFETCH(bool, checkable);

    Action* action = f->action(name);
    QVERIFY2(action, qPrintable(name));
    // The handler must list the same object under this name, not merely an action with equal
    // properties.
    QVERIFY(f->handler->actions(name).contains(action));
    // Being a child of the view ties the action's lifetime to it, and it is also what lets
    // actionCountsAndOrder() find the action.
    QCOMPARE(action->parent(), f->view);

    QCOMPARE(action->translatableText(), TrString("Action", text));
    // An action without a description of its own falls back to its text. "Undo" therefore expects
    // "Undo" here, while "Left" expects "Align left".
    QCOMPARE(action->descriptionOrText().sourceText, description.isEmpty() ? text : description);
    QCOMPARE(action->helpText().sourceText, help);
    // The translation context is compared only when there is a help text, as the rows without one
    // make no statement about it.
    if (!help.isEmpty())
        QCOMPARE(action->helpText().context, QStringLiteral("Action"));

    // Checked before binding(0) is read. Actions without default keys have one binding as well,
    // with an empty key sequence and no button.
    QCOMPARE(action->bindingCount(), 1);
    const ActionBinding& binding = action->binding(0);
    QCOMPARE(binding.type(), type);
    QCOMPARE(binding.keySequence(), keys);
    QCOMPARE(int(binding.mouseButtons()), buttons);
    QCOMPARE(binding.context(), context);
    // Sorting makes the order in the table irrelevant: {"Touch Navigating=false",
    // "Navigating=true", "Empty Scene=false"} is compared as {"Empty Scene=false",
    // "Navigating=true", "Touch Navigating=false"}.
    bindingCondition.sort();
    QCOMPARE(conditionLeaves(binding.condition()), bindingCondition);
    condition.sort();
    QCOMPARE(conditionLeaves(action->condition()), condition);

    QCOMPARE(int(action->flags()), flags);
    QCOMPARE(action->category().sourceText, category);
    QCOMPARE(action->category().context, QStringLiteral("Action"));

    QStringList memberOf;
    // Membership in "All" and in the category's own group is left out of the comparison, so each
    // row has to list only what goes beyond them. For "Left" that leaves "Edit" and "Items
    // Actions".
    for (ActionGroup* group : action->groups())
        if (group->name() != QLatin1String("All") && group->name() != category)
            memberOf << group->name();
    memberOf.sort();
    groups.sort();
    QCOMPARE(memberOf, groups);

    QCOMPARE(action->iconPath(), icon);
    QCOMPARE(action->isCheckable(), checkable);
}

// Counts the view's actions and checks fixed points in their order. A new action shifts these
// numbers and positions, so it needs an update here as well as a row in registeredActions_data().
void TestViewActions::actionCountsAndOrder()
{
    // Only direct children are wanted, in the order in which they were added to the view. The
    // chooser for the normalising source is not an Action and so isn't counted.
    const QList<Action*> actions = f->view->findChildren<Action*>(Qt::FindDirectChildrenOnly);
    int triggered = 0;
    int continuous = 0;
    // The conditional picks which of the two counters is incremented. Each action must have at
    // least one binding for this.
    for (Action* action : actions)
        (action->binding(0).type() == ContinuousAction ? continuous : triggered)++;
    // Matches the 52 rows of type 1 in the table. The 25 rows of type 2 and the eight from the
    // drawing toolbar make up the 33 below, 85 actions in total.
    QCOMPARE(triggered, 52);
    // With the eight of drawing mode, which the drawing toolbar makes.
    QCOMPARE(continuous, 33);

    // Creation order decides which of several matching controls wins: the view's own "Undo" first,
    // then the controls, then the triggered actions.
    QCOMPARE(actions.first()->name(), QStringLiteral("Undo"));
    // Positions 1 to 25 hold the 25 controls and position 26 the first triggered action, so the
    // first and the last control are checked together with what follows them.
    QCOMPARE(actions.at(1)->name(), QStringLiteral("Pan (While Maximized)"));
    QCOMPARE(actions.at(25)->name(), QStringLiteral("Transform Gizmo Move"));
    QCOMPARE(actions.at(26)->name(), QStringLiteral("Focus Image"));
    // The drawing toolbar's eight come after all of the view's own.
    QCOMPARE(actions.at(actions.size() - 9)->name(), QStringLiteral("Slideshow"));
    // The view's own 77 actions take positions 0 to 76. With 85 in all, size() - 9 is 76, which is
    // Slideshow, and size() - 8 is 77, the first one from the toolbar.
    QCOMPARE(actions.at(actions.size() - 8)->name(), QStringLiteral("Draw update"));
    QCOMPARE(actions.last()->name(), QStringLiteral("Erase hold update"));
}

// Covers destruction as well as construction: the collected assertions are compared once with the
// view alive and again after it has been deleted.
void TestViewActions::constructionRaisesNoAssertion()
{
    QCOMPARE(f->asserts, QStringList());
    delete f->view;
    // Cleared so that the fixture doesn't use or delete the view a second time when cleanup()
    // resets it.
    f->view = nullptr;
    QCOMPARE(f->asserts, QStringList());
}

// The modifiers are passed to the help text as arguments, so it can follow the key names in use.
// %0 must be Shift and %1 Alt; swapped, the text would describe the wrong keys.
void TestViewActions::gizmoCropHelpNamesModifiers()
{
    const TrString help = f->action(QStringLiteral("Gizmo crop"))->helpText();
    QCOMPARE(help.args, (QList<QVariant>{keyDisplayName(Qt::SHIFT), keyDisplayName(Qt::ALT)}));
    // Filled in, the sentence reads "Hold Shift to lock the current aspect ratio, or Shift + Alt
    // to lock it to a square", so %0 is expected to be replaced in both places.
    QVERIFY(help.translate().contains(QStringLiteral("Hold Shift to lock")));
    QVERIFY(help.translate().contains(QStringLiteral("Shift + Alt to lock")));
}

// This entry is a widget action and not an Action, so it has no row in the table and is looked up
// through the handler, which returns plain QAction pointers. Exactly one may be registered under
// the name.
void TestViewActions::normalizeSourceToggle()
{
    const QList<QAction*> registered = f->handler->actions(QStringLiteral("Normalize Source Toggle"));
    QCOMPARE(registered.size(), 1);
    auto* chooser = qobject_cast<NormalizeSourceWidgetAction*>(registered.first());
    QVERIFY(chooser);
    QVERIFY(!qobject_cast<Action*>(registered.first()));
    QCOMPARE(chooser->parent(), f->view);
}

// The page is the index of the tab to open first, or -1 for a button that can be reached without
// opening one. The action is given by its registered name, so the button for aligning to the
// bottom is found as "Bottom".
void TestViewActions::organizeMenuRunsViewActions_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<qint64>>("selection");
    QTest::addColumn<QString>("command");

    using Ids = QList<qint64>;
    QTest::newRow("Send To Back") << 0 << "Send To Back" << Ids{30} << "DepthChangeCommand";
    QTest::newRow("Align Bottom") << 2 << "Bottom" << Ids{1, 30} << "AlignCommand";
    QTest::newRow("Stack beside the tabs") << -1 << "Stack" << Ids{1, 3} << "AlignCommand";
}

// Clicks real buttons of the menu to show that they run the view's own actions, with the same
// command and the same single undo step as a direct trigger.
void TestViewActions::organizeMenuRunsViewActions()
{
    QFETCH(int, page);
    QFETCH(QString, action);
    QFETCH(QList<qint64>, selection);
    QFETCH(QString, command);

    buildScene();
    // As the theme sizes them.
    f->window->setStyleSheet(QStringLiteral("#organizemenu ToolbarButton { min-width: 200px; max-width: 200px; "
                                            "min-height: 36px; max-height: 36px; }"));
    auto* menu = new OrganizeMenu(f->window);
    QWidget* anchor = f->view;
    menu->showFor(anchor, anchor, 0);
    // Showing the menu may need the event loop, so this keeps trying for a while before it fails.
    // Clicks sent earlier could miss the buttons.
    QTRY_VERIFY(menu->isVisible());
    // A page of -1 skips the click and leaves the menu on whatever tab it opens with.
    if (page >= 0)
        QTest::mouseClick(menu->tabButtonList().at(page), Qt::LeftButton);
    ToolbarButton* button = nullptr;
    // The button is recognised by the action object it holds, compared by pointer, so it has to be
    // the very action that the view registered. Its label plays no part.
    for (auto* candidate : menu->findChildren<ToolbarButton*>())
        if (candidate->currentAction() == f->anyAction(action))
            button = candidate;
    QVERIFY(button);
    // Shows that the right tab is open: a button on a hidden page would be found by the search
    // above but couldn't be clicked by a user.
    QVERIFY(button->isVisible());

    select(selection);
    QStringList executed;
    // Connected after the selection is made, so only the click is recorded. Unlike in
    // itemActions(), each executed batch is noted, and a second one would make the comparison
    // fail.
    connect(f->history, &CommandHandler::commandsExecuted, this,
            [&executed](const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type) {
                if (type == CommandHandler::Executed && !commands.isEmpty())
                    executed << QString::fromLatin1(commands.first()->metaObject()->className());
            });
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(executed, QStringList{command});
    QCOMPARE(f->undoSteps(), 1);
}

// fromFirst says whether the images take the height of the first one. The value 5 checks that a
// number outside the two choices is treated like First, not like Average or as an error.
void TestViewActions::normalizeSourceOtherValuesAreFirst_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("fromFirst");

    QTest::newRow("Average") << 0 << false;
    QTest::newRow("First") << 1 << true;
    QTest::newRow("another number counts as First, as the chooser shows it") << 5 << true;
}

void TestViewActions::normalizeSourceOtherValuesAreFirst()
{
    QFETCH(int, value);
    QFETCH(bool, fromFirst);

    buildScene();
    // The key leads to a list of settings, and the loop ends with the last of them. With an
    // unknown key the pointer stays null and the check after the loop fails.
    Setting* source = nullptr;
    for (Setting* setting : settingsHandler->allSettings().value(QStringLiteral("General Settings/NormalizeSizeSource")))
        source = setting;
    QVERIFY(source);
    source->setValue(value);
    // The first of two images keeps its height when the size comes from it.
    f->addImage(31, QPointF(600, 100))->setItemTransform(QTransform::fromScale(2, 2) * QTransform::fromTranslate(600, 100));
    // Image 30 is the first of the selection and image 31, scaled by 2, the second, so their
    // heights differ and the two sources can't give the same result.
    select({30, 31});
    // Measured before the action, since image 30 may itself be resized when the average is used.
    const qreal firstHeight = item(30)->globalBoundingRect().height();
    trigger("Height");
    QCoreApplication::processEvents();
    // Both images are compared with the first one's earlier height. If they start at 80 and 160,
    // taking the first as the source leaves both at 80, so both comparisons are true. An average
    // lies between the two, so neither image may end at 80 and both are false.
    QCOMPARE(qFuzzyCompare(item(30)->globalBoundingRect().height(), firstHeight), fromFirst);
    QCOMPARE(qFuzzyCompare(item(31)->globalBoundingRect().height(), firstHeight), fromFirst);
}

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestViewActions)
#include "tst_viewactions.moc"
