/*
 * Exercises a GraphicsItemTreeView together with a GraphicsScene, its command history and toasts,
 * using fakes only for the canvas and the storage of items. Tests fill the scene with add(), which
 * leaves no undo step, then build the panel with makePanel() and act on either side. A selection
 * made in the scene reaches the panel only once events are processed, so tests call
 * processEvents() before looking at the panel, whereas a click in the panel changes the scene at
 * once. Copies get their ids from PanelRows, which can also be told to refuse. The fixture object
 * lives for the whole run, so init() resets what it shares.
 */
#include "helper_FakeCanvasView.h"
#include "helper_FakeSceneSerializer.h"

#include "actions/Action.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "commands/DeleteCommand.h"
#include "commands/GroupingFunctions.h"
#include "core/ErrorCodes.h"
#include "history/CommandHandler.h"
#include "images/GraphicsItemModel.h"
#include "resources/ApplicationResources.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/Toast.h"
#include "scene/ToastHandler.h"
#include "tools/BlinkAnimator.h"
#include "tools/GraphicsItemTreeView.h"
#include "tools/GraphicsItemTreeViewDelegate.h"
#include "transfer/ItemStreamLoader.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPointer>
#include <QMimeData>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Stores every copy under a new id from 500 on, unless copies are refused.
class PanelRows : public FakeSceneSerializer
{
public:
    // Ids count up from 500, well apart from those add() gives out from 1. A refusal returns an
    // error and leaves nextId as it was.
    Result<qint64> storeItems(GraphicsItem*, qint64) override
    {
        if (refuseAll)
            return Error(ErrorCodes::sqliteerr, QList<QVariant> {QStringLiteral("disk full")});
        return nextId++;
    }
    bool refuseAll = false;
    qint64 nextId = 500;
};

// Counts the paints of a widget.
class PanelPaintCounter : public QObject
{
public:
    int paints = 0;
    // Returns false so that the watched widget still receives the event; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// One object serves all tests. The action handler lasts for the whole run, while window, scene,
// history, toasts and panel are made anew for each test or data row.
class tst_hierarchypanel : public QObject
{
    Q_OBJECT

    ActionHandler* actions = nullptr;
    // The state behind the condition of the "Edit" action group. Tests switch it off to make the
    // panel read-only, and init() switches it on again.
    ActionState* editAllowed = nullptr;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<CommandHandler> history;
    std::unique_ptr<GraphicsScene> scene;
    // Like panel, a raw pointer to an object that goes with window; cleanup() clears both pointers
    // after the window is gone.
    ToastHandler* toasts = nullptr;
    ItemStreamLoader loader;
    PanelRows rows;
    FakeCanvasView canvas;
    GraphicsItemTreeView* panel = nullptr;
    qint64 nextId = 1;

    // Gives the item a name and the next id, then puts it under parent or at the top level.
    // addItem() is skipped when the parent has already brought the item into the scene. Its false
    // argument keeps the addition out of the history, so tests can use canUndo() to ask about
    // their own commands alone.
    template <typename Item>
    Item* add(const QString& name, GraphicsItem* parent = nullptr)
    {
        auto* item = new Item();
        item->setName(name);
        item->setId(nextId++);
        if (parent)
            item->setParentItem(parent);
        if (!parent || parent->scene() != scene.get())
            scene->addItem(item, false);
        return item;
    }

    // Shows the window and waits until it is exposed, because the tests use row rectangles, focus,
    // mouse events and repaints. Most tests add their items first, so the panel starts on a filled
    // scene.
    void makePanel()
    {
        panel = new GraphicsItemTreeView(window.get(), &canvas, scene.get(), history.get(), &loader, &rows, toasts);
        panel->resize(300, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Looks the row up anew on each call. A plain QModelIndex may be stale after rows are added,
    // moved or removed, so tests ask again and do not keep one.
    QModelIndex rowOf(GraphicsItem* item) const { return panel->itemModel()->indexOfItem(item); }

    // A set, as the tests care which items are selected and not in what order the selection model
    // lists them.
    QSet<GraphicsItem*> panelSelection() const
    {
        QSet<GraphicsItem*> items;
        for (const QModelIndex& index : panel->selectionModel()->selectedIndexes())
            items.insert(GraphicsItemModel::itemAt(index));
        return items;
    }

    QSet<GraphicsItem*> sceneSelection() const
    {
        const QList<GraphicsItem*> selected = scene->selection();
        return QSet<GraphicsItem*>(selected.begin(), selected.end());
    }

    // Gives the panel focus, makes the row current and starts editing. Qt item views create
    // editors as children of the viewport, so the line edit is found there; the result is null
    // when no editor opened.
    QLineEdit* openEditor(GraphicsItem* item)
    {
        panel->setFocus();
        panel->setCurrentIndex(rowOf(item));
        panel->edit(rowOf(item));
        return panel->viewport()->findChild<QLineEdit*>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerApplicationResources();
        qRegisterMetaType<GraphicsItem*>();
        actions = new ActionHandler(qApp);
        // The panel's constructor is given no action handler, so the shared instance has to be in
        // place before the first panel is made.
        ActionHandler::setInstance(actions);
        editAllowed = actions->createActionState(QStringLiteral("Hierarchy test edit"), true);
        // Ties the "Edit" group to editAllowed: the condition holds while the state is true.
        actions->addGroupCondition(QStringLiteral("Edit"), ActionCondition(editAllowed, true));
    }

    void cleanupTestCase()
    {
        // The instance is cleared before the handler is deleted, so that nobody can fetch a
        // pointer to a deleted object.
        ActionHandler::setInstance(nullptr);
        delete actions;
    }

    void init()
    {
        editAllowed->setValue(true);
        window = std::make_unique<QWidget>();
        window->resize(300, 600);
        history = std::make_unique<CommandHandler>();
        // The scene takes the history, so the history has to be made first.
        scene = std::make_unique<GraphicsScene>(nullptr, history.get(), nullptr);
        toasts = new ToastHandler(window.get(), nullptr);
        // rows and canvas belong to the fixture and keep what the previous test left in them: a
        // refusal, used ids, recorded edits.
        rows.refuseAll = false;
        rows.nextId = 500;
        canvas.edited.clear();
        nextId = 1;
    }

    void cleanup()
    {
        // The window goes first and takes the panel with it, while the scene, history and toast
        // handler the panel was given still exist. The history goes before the scene because its
        // commands refer to scene items.
        window.reset();
        panel = nullptr;
        toasts = nullptr;
        history.reset();
        scene.reset();
        // Delivers only the pending deleteLater() calls, for all objects, so that nothing left
        // over from this test is destroyed in the middle of the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void canvasSelectionSyncsOnce_data()
    {
        QTest::addColumn<bool>("nested");
        QTest::newRow("top level") << false;
        QTest::newRow("inside nested groups") << true;
    }

    // Selects ten of twelve notes in the scene and expects one selection change in the panel, not
    // ten. The nested row repeats this with the notes hidden inside two collapsed groups.
    void canvasSelectionSyncsOnce()
    {
        QFETCH(bool, nested);
        GraphicsGroupItem* outer = add<GraphicsGroupItem>(QStringLiteral("outer"));
        GraphicsGroupItem* inner = add<GraphicsGroupItem>(QStringLiteral("inner"), outer);
        QList<GraphicsItem*> notes;
        for (int i = 0; i < 12; ++i)
            notes.append(add<GraphicsTextItem>(QStringLiteral("note %1").arg(i), nested ? inner : nullptr));
        makePanel();
        // Collapsed on purpose: in the nested case the sync has to expand both groups to show the
        // selected rows.
        panel->collapseAll();
        QCoreApplication::processEvents();

        QSignalSpy changes(panel->selectionModel(), &QItemSelectionModel::selectionChanged);
        // Ten items in one pass, the last not the last row.
        const QList<GraphicsItem*> chosen = notes.mid(1, 10);
        for (GraphicsItem* note : chosen)
            note->setSelected(true);
        // The sync is already pending, but the panel's selection model has not changed yet; that
        // happens when events are processed.
        QVERIFY(panel->isSyncing());
        QCOMPARE(changes.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 1);
        QVERIFY(!panel->isSyncing());
        QCOMPARE(panelSelection(), QSet<GraphicsItem*>(chosen.begin(), chosen.end()));
        // The item selected last becomes the current row, here note 10, although note 11 is the
        // last row.
        QCOMPARE(panel->currentIndex(), rowOf(chosen.last()));
        if (nested) {
            QVERIFY(panel->isExpanded(rowOf(inner)));
            QVERIFY(panel->isExpanded(rowOf(outer)));
        }
        // The panel's own selection change did not come back to the canvas.
        QCOMPARE(sceneSelection(), QSet<GraphicsItem*>(chosen.begin(), chosen.end()));
    }

    void rowSelectsOnlyItsItem()
    {
        GraphicsTextItem* a = add<GraphicsTextItem>(QStringLiteral("a"));
        GraphicsTextItem* b = add<GraphicsTextItem>(QStringLiteral("b"));
        GraphicsTextItem* c = add<GraphicsTextItem>(QStringLiteral("c"));
        makePanel();
        a->setSelected(true);
        b->setSelected(true);
        QCoreApplication::processEvents();
        QCOMPARE(panelSelection(), (QSet<GraphicsItem*> {a, b}));

        // A plain click on c has to replace the selection of a and b, in the scene at once.
        QTest::mouseClick(panel->viewport(), Qt::LeftButton, Qt::NoModifier, panel->visualRect(rowOf(c)).center());
        QCOMPARE(sceneSelection(), QSet<GraphicsItem*> {c});
        // Lets the sync back from the scene run; it must neither bring a and b back nor change the
        // scene's selection again.
        QCoreApplication::processEvents();
        QCOMPARE(panelSelection(), QSet<GraphicsItem*> {c});
        QCOMPARE(sceneSelection(), QSet<GraphicsItem*> {c});
    }

    void renameIsOneUndoableCommand()
    {
        GraphicsTextItem* note = add<GraphicsTextItem>(QStringLiteral("before"));
        makePanel();
        QLineEdit* editor = openEditor(note);
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("before"));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("after"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits, because Qt's item delegate commits after Return through a queued call, so the
        // name changes only once events run.
        QTRY_COMPARE(note->name(), QStringLiteral("after"));
        QVERIFY(history->canUndo());

        // Installed after the rename is done, so that the paints counted come from the undo.
        PanelPaintCounter counter;
        panel->viewport()->installEventFilter(&counter);
        history->undo();
        QCOMPARE(note->name(), QStringLiteral("before"));
        QVERIFY(!history->canUndo());
        // The text from the model and the repaint are checked apart: correct data alone would not
        // show that the view was told to draw it.
        QCOMPARE(rowOf(note).data().toString(), QStringLiteral("before"));
        QTRY_VERIFY(counter.paints > 0);
        panel->viewport()->removeEventFilter(&counter);

        // The same name again changes nothing and records nothing.
        editor = openEditor(note);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!panel->viewport()->findChild<QLineEdit*>());
        QVERIFY(!history->canUndo());
        // A new command would have discarded the undone rename, so a redo that is still there
        // proves that nothing was recorded.
        QVERIFY(history->canRedo());
    }

    void editorStopsAt200Characters()
    {
        GraphicsTextItem* note = add<GraphicsTextItem>(QStringLiteral("n"));
        makePanel();
        QLineEdit* editor = openEditor(note);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QString(250, QLatin1Char('x')));
        // Typing stops at the limit: of 250 characters the first 200 stay, and the commit below
        // stores exactly those.
        QCOMPARE(editor->text().size(), 200);
        // The editor leaves the row's kind icon uncovered; looked at while it is open, as the
        // commit deletes it.
        QVERIFY(editor->geometry().left() >= panel->visualRect(rowOf(note)).left() + 23);
        // The QPointer turns null when the editor is deleted, so the test can wait for that
        // without touching a dead pointer.
        const QPointer<QLineEdit> closing(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(note->name(), QString(200, QLatin1Char('x')));
        QTRY_VERIFY(!closing);
    }

    void dragIntoGroupIsOneUndoableOrderChange()
    {
        GraphicsGroupItem* group = add<GraphicsGroupItem>(QStringLiteral("group"));
        add<GraphicsTextItem>(QStringLiteral("member"), group);
        GraphicsTextItem* note = add<GraphicsTextItem>(QStringLiteral("loose"));
        makePanel();
        // Listens to the model's signals and fails the test when rows change without matching
        // notices, so the drop, undo and redo below are checked beyond their row counts.
        QAbstractItemModelTester tester(panel->itemModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        panel->expandAll();
        QCoreApplication::processEvents();

        // The rows a drag of the note carries, dropped onto the group's row as the panel receives it.
        std::unique_ptr<QMimeData> data(panel->itemModel()->mimeData({rowOf(note)}));
        // The middle of the row means a drop onto the group; near its edge it would count as a
        // drop between rows.
        const QPoint onGroup = panel->visualRect(rowOf(group)).center();
        QDragEnterEvent enter(onGroup, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel->viewport(), &enter);
        // The move has to come between enter and drop, because the item view works out there
        // whether the pointer is on a row or between two.
        QDragMoveEvent over(onGroup, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel->viewport(), &over);
        QDropEvent drop(onGroup, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel->viewport(), &drop);

        QCOMPARE(note->parentGraphicsItem(), group);
        QCOMPARE(panel->itemModel()->rowCount(rowOf(group)), 2);
        history->undo();
        QVERIFY(!history->canUndo());
        QCOMPARE(note->parentGraphicsItem(), nullptr);
        // The group and the loose note are both at the top level again, after a single undo.
        QCOMPARE(panel->itemModel()->rowCount(), 2);
        history->redo();
        QCOMPARE(note->parentGraphicsItem(), group);
    }

    // What the scene does through the commands reaches the panel's model as consistent notices.
    void commandsKeepTheModelConsistent()
    {
        GraphicsTextItem* a = add<GraphicsTextItem>(QStringLiteral("a"));
        GraphicsTextItem* b = add<GraphicsTextItem>(QStringLiteral("b"));
        GraphicsTextItem* c = add<GraphicsTextItem>(QStringLiteral("c"));
        makePanel();
        QAbstractItemModelTester tester(panel->itemModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        auto* added = new GraphicsTextItem();
        added->setId(nextId++);
        // With true the addition goes through the history, unlike in add(). It is the first of the
        // four steps undone below.
        scene->addItem(added, true);
        QCOMPARE(panel->itemModel()->rowCount(), 4);
        // Takes a and b from the top level and leaves c, the added note and the new group there.
        // The result carries the group's id, by which the scene then finds it.
        const Result<qint64> grouped =
            groupItems({a, b}, history.get(), scene.get(), &rows, QTransform(), Qt::red, GraphicsGroupItem::Open);
        QVERIFY(grouped.isOk());
        GraphicsItem* group = scene->itemById(grouped.value());
        QVERIFY(group);
        QCOMPARE(panel->itemModel()->rowCount(rowOf(group)), 2);
        ungroupItems({group}, history.get(), scene.get());
        QCOMPARE(panel->itemModel()->rowCount(), 4);
        history->execute(new DeleteCommand(scene.get(), c));
        QCOMPARE(panel->itemModel()->rowCount(), 3);
        // Four steps: add, group, ungroup and delete. Undoing and redoing all of them sends the
        // model each change in both directions.
        for (int i = 0; i < 4; ++i)
            history->undo();
        for (int i = 0; i < 4; ++i)
            history->redo();
        // Takes back the deletion and the ungrouping, so a and b sit in their group again and
        // clearScene() has nested rows to remove.
        for (int i = 0; i < 2; ++i)
            history->undo();
        QCoreApplication::processEvents();
        scene->clearScene();
        QCOMPARE(panel->itemModel()->rowCount(), 0);
    }

    void copyDragDuplicatesBetweenTheBounds()
    {
        GraphicsGroupItem* group = add<GraphicsGroupItem>(QStringLiteral("group"));
        GraphicsTextItem* first = add<GraphicsTextItem>(QStringLiteral("first"), group);
        GraphicsTextItem* second = add<GraphicsTextItem>(QStringLiteral("second"), group);
        GraphicsTextItem* x = add<GraphicsTextItem>(QStringLiteral("x"));
        GraphicsTextItem* y = add<GraphicsTextItem>(QStringLiteral("y"));
        makePanel();
        std::unique_ptr<QMimeData> data(panel->itemModel()->mimeData({rowOf(x), rowOf(y)}));
        // Row 1 under the group means before its second member, so the copies belong between first
        // and second.
        QVERIFY(panel->itemModel()->dropMimeData(data.get(), Qt::CopyAction, 1, 0, rowOf(group)));

        const QList<GraphicsItem*> members = scene->orderedChildren(group);
        QCOMPARE(members.size(), 4);
        QCOMPARE(members.first(), first);
        QCOMPARE(members.last(), second);
        QCOMPARE(members.at(1)->name(), QStringLiteral("x"));
        QCOMPARE(members.at(2)->name(), QStringLiteral("y"));
        // The list order follows from the order values, so these are checked too: both copies have
        // to lie strictly between the values of first and second.
        QVERIFY(members.at(1)->orderValue() > first->orderValue());
        QVERIFY(members.at(2)->orderValue() < second->orderValue());
        // The group, x and y: a copy drag leaves the originals where they were.
        QCOMPARE(scene->orderedChildren(nullptr).size(), 3);
        // Both copies are one step, so a single undo empties the history and leaves the group with
        // its two members.
        history->undo();
        QVERIFY(!history->canUndo());
        QCOMPARE(scene->orderedChildren(group).size(), 2);
    }

    // Duplicates two selected items at different levels. Each copy has to land directly behind its
    // original under the same parent, not together in one place.
    void duplicateActionCopiesBesideEachItem()
    {
        GraphicsGroupItem* group = add<GraphicsGroupItem>(QStringLiteral("group"));
        GraphicsTextItem* inside = add<GraphicsTextItem>(QStringLiteral("inside"), group);
        GraphicsTextItem* after = add<GraphicsTextItem>(QStringLiteral("after"), group);
        GraphicsTextItem* top = add<GraphicsTextItem>(QStringLiteral("top"));
        makePanel();
        inside->setSelected(true);
        top->setSelected(true);
        const QList<QAction*> found = actions->actions(QStringLiteral("Duplicate"), panel);
        QCOMPARE(found.size(), 1);
        auto* duplicate = static_cast<Action*>(found.first());
        QCOMPARE(duplicate->bindings().size(), 1);
        QCOMPARE(duplicate->bindings().first().keySequence(), QKeySequence(Qt::CTRL | Qt::Key_D));
        QCOMPARE(duplicate->bindings().first().context(), int(Qt::WidgetWithChildrenShortcut));
        // No events were processed since the items were selected, so the action has to work
        // although the panel's own selection may still lag behind the scene's.
        duplicate->trigger();

        const QList<GraphicsItem*> members = scene->orderedChildren(group);
        QCOMPARE(members.size(), 3);
        QCOMPARE(members.at(0), inside);
        QCOMPARE(members.at(1)->name(), QStringLiteral("inside"));
        QCOMPARE(members.at(2), after);
        // The order is group, top, copy: the copy of an item at the end of its level simply
        // becomes the new last one.
        const QList<GraphicsItem*> topLevel = scene->orderedChildren(nullptr);
        QCOMPARE(topLevel.size(), 3);
        QCOMPARE(topLevel.at(1), top);
        QCOMPARE(topLevel.at(2)->name(), QStringLiteral("top"));
        // The copies are now the scene's selection, and the panel follows after the next round of
        // events, with the copies selected in place of the originals.
        QVERIFY(panel->isSyncing());
        QCoreApplication::processEvents();
        QCOMPARE(panelSelection(), (QSet<GraphicsItem*> {members.at(1), topLevel.at(2)}));
    }

    void refusedCopyToasts()
    {
        GraphicsTextItem* a = add<GraphicsTextItem>(QStringLiteral("a"));
        GraphicsTextItem* b = add<GraphicsTextItem>(QStringLiteral("b"));
        makePanel();
        QCoreApplication::processEvents();
        // From here on storeItems() returns an error for each copy, which stands for a database
        // that cannot be written.
        rows.refuseAll = true;
        QSignalSpy errors(toasts, &ToastHandler::errorQueued);
        std::unique_ptr<QMimeData> data(panel->itemModel()->mimeData({rowOf(a), rowOf(b)}));
        // Row -1 with an invalid parent is a drop on the empty area, at the top level. The drop
        // counts as handled even though no copy could be stored.
        QVERIFY(panel->itemModel()->dropMimeData(data.get(), Qt::CopyAction, -1, 0, QModelIndex()));
        // Two refused copies give one error whose details hold an entry for each item, so the user
        // sees one toast and not two.
        QCOMPARE(errors.count(), 1);
        const Error error = errors.at(0).at(0).value<Error>();
        QCOMPARE(error.code(), ErrorCodes::dragcopyerr);
        QCOMPARE(error.details().size(), 2);
        QCOMPARE(error.details().first().code(), ErrorCodes::sqliteerr);
        // No copy was made, so there is no new selection to pass on and the scene still holds just
        // a and b.
        QVERIFY(!panel->isSyncing());
        QCOMPARE(scene->graphicsItems().size(), 2);
        QTRY_VERIFY(window->findChild<Toast*>());
        const ToastOptions options = window->findChild<Toast*>()->options();
        QVERIFY(options.closable);
        QCOMPARE(options.timeout, 5000);
    }

    void activatingARowOpensItsItem()
    {
        add<GraphicsTextItem>(QStringLiteral("a"));
        GraphicsTextItem* note = add<GraphicsTextItem>(QStringLiteral("b"));
        makePanel();
        const QPoint center = panel->visualRect(rowOf(note)).center();
        // The window system's order: press, release, press, double click, release.
        QTest::mouseClick(panel->viewport(), Qt::LeftButton, Qt::NoModifier, center);
        QTest::mousePress(panel->viewport(), Qt::LeftButton, Qt::NoModifier, center);
        QTest::mouseDClick(panel->viewport(), Qt::LeftButton, Qt::NoModifier, center);
        QTest::mouseRelease(panel->viewport(), Qt::LeftButton, Qt::NoModifier, center);
        // One entry only: the first click and the extra press do not open the item as well. The
        // unchanged name below goes with it, as activating is not renaming.
        QCOMPARE(canvas.edited, QList<GraphicsItem*> {note});
        QCOMPARE(note->name(), QStringLiteral("b"));
    }

    void statusIconsArePlaced_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<QRect>>("icons");
        QTest::addColumn<int>("textRight");
        // A row 30 pixels high whose right edge is x = 199.
        QTest::newRow("none") << 0 << QList<QRect> {} << 199;
        // The icon is 11 wide and ends at the row's right edge, so it spans 189 to 199. Of the 19
        // pixels of height left over, 9 go above it: 100 + 9 = 109. The text ends 5 pixels before
        // the icon, at 184.
        QTest::newRow("one, centred") << 1 << QList<QRect> {QRect(189, 109, 11, 11)} << 184;
        // Two icons with a gap of 2 take 24 of the 30 pixels, so 3 stay free above: one icon
        // starts at 103 and the other at 103 + 11 + 2 = 116.
        QTest::newRow("two in one column")
            << 2 << QList<QRect> {QRect(189, 103, 11, 11), QRect(189, 116, 11, 11)} << 184;
        // The first icon stands centred in a new column 15 pixels further left, at 174, and the
        // text gives way to 169. The other two fill the right column, the lower one listed before
        // the upper.
        QTest::newRow("three, the first alone")
            << 3 << QList<QRect> {QRect(174, 109, 11, 11), QRect(189, 116, 11, 11), QRect(189, 103, 11, 11)} << 169;
        // Here both columns run from top to bottom, the left one first, so the order within the
        // right column differs from the case of three icons. The text ends where it does for
        // three.
        QTest::newRow("four in two columns")
            << 4
            << QList<QRect> {QRect(174, 103, 11, 11), QRect(174, 116, 11, 11), QRect(189, 103, 11, 11),
                             QRect(189, 116, 11, 11)}
            << 169;
    }

    void statusIconsArePlaced()
    {
        QFETCH(int, count);
        QFETCH(QList<QRect>, icons);
        QFETCH(int, textRight);
        // The layout comes from a static function of rectangle and count, so the geometry can be
        // checked without a panel or an item.
        const GraphicsItemTreeViewDelegate::IconLayout layout =
            GraphicsItemTreeViewDelegate::iconLayout(QRect(0, 100, 200, 30), count);
        QCOMPARE(layout.icons, icons);
        QCOMPARE(layout.textRight, textRight);
    }

    // A locked note with a comment paints its two icons in the text colour at the row's right.
    void statusIconsArePainted()
    {
        GraphicsTextItem* note = add<GraphicsTextItem>(QStringLiteral("n"));
        note->setLocked(true);
        note->setComment(QStringLiteral("c"));
        makePanel();
        // Pure green on a black row tells icon pixels apart from the background. The row is
        // painted as selected, so this is the colour its icons should take.
        panel->setTextSelectedColor(QColor(0, 255, 0));
        QStyleOptionViewItem option;
        option.initFrom(panel);
        option.rect = QRect(0, 0, 200, 30);
        option.state |= QStyle::State_Selected;
        option.palette.setColor(QPalette::Highlight, Qt::black);
        QImage image(200, 30, QImage::Format_ARGB32);
        image.fill(Qt::black);
        {
            // The painter lives in its own block, so painting on the image has ended before its
            // pixels are read.
            QPainter painter(&image);
            panel->itemDelegate()->paint(&painter, option, rowOf(note));
        }
        QStyleOptionViewItem cell = option;
        // The delegate changes the cell's rectangle before laying out its contents, so the
        // expected places have to be worked out from the changed rectangle and not from
        // option.rect.
        panel->itemDelegate()->adjustCellRect(cell, rowOf(note));
        const GraphicsItemTreeViewDelegate::IconLayout layout = GraphicsItemTreeViewDelegate::iconLayout(cell.rect, 2);
        for (const QRect& icon : layout.icons) {
            int green = 0;
            for (int y = icon.top(); y <= icon.bottom(); ++y)
                for (int x = icon.left(); x <= icon.right(); ++x)
                    green += qGreen(image.pixel(x, y)) > 128 && qRed(image.pixel(x, y)) < 100;
            QVERIFY2(green > 10, qPrintable(QStringLiteral("icon at %1,%2").arg(icon.x()).arg(icon.y())));
        }
    }

    // Moves the animation by setting its time directly. No events are processed in between, so its
    // own clock does not advance it and exact times such as 300 can be compared.
    void blinkMovesButNeverRestarts()
    {
        GraphicsTextItem* a = add<GraphicsTextItem>(QStringLiteral("a"));
        GraphicsTextItem* b = add<GraphicsTextItem>(QStringLiteral("b"));
        a->setLocked(true);
        b->setLocked(true);
        makePanel();
        BlinkAnimator* animator = panel->blinkAnimator();
        panel->blinkItem(a);
        QCOMPARE(animator->state(), QAbstractAnimation::Running);
        animator->setCurrentTime(300);
        const double value = rowOf(a).data(GraphicsItemModel::BlinkRole).toDouble();
        QVERIFY(value > 0.4 && value < 0.6);

        // Blinking the same item again keeps the time at 300; starting over would put it back to
        // 0.
        panel->blinkItem(a);
        QCOMPARE(animator->currentTime(), 300);
        // The blink moves to b and carries on from 300. The row it leaves has to be set to 0, or
        // it would stay half lit.
        panel->blinkItem(b);
        QCOMPARE(animator->currentTime(), 300);
        QCOMPARE(animator->row(), rowOf(b));
        QCOMPARE(rowOf(a).data(GraphicsItemModel::BlinkRole).toDouble(), 0.0);
        // The blink is at its full value of 1 at 400 and back at 0 when it ends at 1000, where the
        // animation stops by itself.
        animator->setCurrentTime(400);
        QCOMPARE(rowOf(b).data(GraphicsItemModel::BlinkRole).toDouble(), 1.0);
        animator->setCurrentTime(1000);
        QCOMPARE(rowOf(b).data(GraphicsItemModel::BlinkRole).toDouble(), 0.0);
        QCOMPARE(animator->state(), QAbstractAnimation::Stopped);
    }

    // The blinking row goes while it blinks: the blink stops and writes nowhere.
    void blinkStopsWhenItsRowGoes_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::newRow("item deleted") << false;
        QTest::newRow("scene cleared") << true;
    }

    void blinkStopsWhenItsRowGoes()
    {
        QFETCH(bool, clear);
        GraphicsTextItem* a = add<GraphicsTextItem>(QStringLiteral("a"));
        GraphicsTextItem* b = add<GraphicsTextItem>(QStringLiteral("b"));
        makePanel();
        BlinkAnimator* animator = panel->blinkAnimator();
        panel->blinkItem(b);
        animator->setCurrentTime(100);
        // Both ways take the row from the model while the animator still points to it: deleting
        // the item directly, without a command, and clearing the whole scene.
        if (clear)
            scene->clearScene();
        else
            delete b;
        QCOMPARE(animator->state(), QAbstractAnimation::Stopped);
        QVERIFY(!animator->row().isValid());
        // Only in the first case does a still exist. It must not have taken over the blink of the
        // row below it.
        if (!clear)
            QCOMPARE(rowOf(a).data(GraphicsItemModel::BlinkRole).toDouble(), 0.0);
        // Runs the event loop for a moment, so that a late animation tick would show itself by
        // writing to the removed row.
        QTest::qWait(50);
    }

    void readOnlyWhileEditIsDisabled()
    {
        GraphicsTextItem* a = add<GraphicsTextItem>(QStringLiteral("a"));
        makePanel();
        QCOMPARE(panel->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(panel->dragDropMode(), QAbstractItemView::DragDrop);
        QCOMPARE(panel->defaultDropAction(), Qt::MoveAction);
        // The panel has to follow the state at once; no events are processed before its modes are
        // compared.
        editAllowed->setValue(false);
        QCOMPARE(panel->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(panel->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(panel->dragDropMode(), QAbstractItemView::NoDragDrop);
        QTest::mouseClick(panel->viewport(), Qt::LeftButton, Qt::NoModifier, panel->visualRect(rowOf(a)).center());
        QVERIFY(scene->selection().isEmpty());
        // Makes the row current from code, since a click no longer does, so that F2 has a row it
        // could edit and the lack of an editor means something.
        panel->setCurrentIndex(rowOf(a));
        QTest::keyClick(panel, Qt::Key_F2);
        QVERIFY(!panel->viewport()->findChild<QLineEdit*>());
        QVERIFY(!panel->dragEnabled());
        editAllowed->setValue(true);
        QCOMPARE(panel->selectionMode(), QAbstractItemView::ExtendedSelection);
        QTest::mouseClick(panel->viewport(), Qt::LeftButton, Qt::NoModifier, panel->visualRect(rowOf(a)).center());
        QCOMPARE(sceneSelection(), QSet<GraphicsItem*> {a});
    }

    // begin and end name the items between whose order values the paste should go, and an empty
    // parent means the top level. In the second row the member is ignored, because its group is
    // selected too; the paste goes after the group and before next.
    void pasteGoesAfterTheOutermostSelection_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("positioned");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::newRow("nothing selected") << QString() << false << QString() << QString() << QString();
        QTest::newRow("group, then its member") << QStringLiteral("group,member") << true << QString()
                                                << QStringLiteral("group") << QStringLiteral("next");
        QTest::newRow("last row of the group") << QStringLiteral("last") << true << QStringLiteral("group")
                                               << QStringLiteral("last") << QString();
    }

    void pasteGoesAfterTheOutermostSelection()
    {
        QFETCH(QString, selected);
        QFETCH(bool, positioned);
        QFETCH(QString, parent);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QHash<QString, GraphicsItem*> named;
        // The group has to be added first, since the members look it up in the hash as their
        // parent. The order of the calls is also the order of the rows.
        named.insert(QStringLiteral("group"), add<GraphicsGroupItem>(QStringLiteral("group")));
        named.insert(QStringLiteral("member"), add<GraphicsTextItem>(QStringLiteral("member"), named.value("group")));
        named.insert(QStringLiteral("last"), add<GraphicsTextItem>(QStringLiteral("last"), named.value("group")));
        named.insert(QStringLiteral("next"), add<GraphicsTextItem>(QStringLiteral("next")));
        makePanel();
        for (const QString& name : selected.split(QLatin1Char(','), Qt::SkipEmptyParts))
            named.value(name)->setSelected(true);
        QSignalSpy plain(panel, &GraphicsItemTreeView::pasteRequested);
        QSignalSpy at(panel, &GraphicsItemTreeView::positionedPasteRequested);
        // Pasting sends exactly one of two signals: the plain one when nothing is selected,
        // otherwise the one with a position.
        panel->paste();
        QCOMPARE(plain.count(), positioned ? 0 : 1);
        QCOMPARE(at.count(), positioned ? 1 : 0);
        if (!positioned)
            return;
        // The hash returns a null pointer for an empty name, which is what the signal carries for
        // the top level.
        QCOMPARE(at.at(0).at(0).value<GraphicsItem*>(), named.value(parent));
        QCOMPARE(at.at(0).at(1).value<BigRational>(), named.value(begin)->orderValue());
        // With no item after the selected one there is no upper bound, and the signal says so with
        // -1.
        QCOMPARE(at.at(0).at(2).value<BigRational>(),
                 end.isEmpty() ? BigRational(-1) : named.value(end)->orderValue());
    }

    // Typed into the list, a letter or digit searches its rows; with a modifier, or typed
    // elsewhere in the window, it is a key of the window's actions. A row's name editor keeps the
    // editing keys to itself.
    void keysTypedIntoTheList_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("actionRuns");
        // The current row starts at apple, so "apple" here means that the key did not search the
        // list.
        QTest::addColumn<QString>("currentRow");
        QTest::newRow("letter in the list") << "list" << int(Qt::Key_P) << 0 << false << "pear";
        QTest::newRow("digit in the list") << "list" << int(Qt::Key_2) << 0 << false << "2 figs";
        QTest::newRow("pad digit in the list") << "list" << int(Qt::Key_2) << int(Qt::KeypadModifier) << false
                                               << "2 figs";
        QTest::newRow("Ctrl and a letter in the list") << "list" << int(Qt::Key_P) << int(Qt::ControlModifier) << true
                                                       << "apple";
        QTest::newRow("Delete in the list") << "list" << int(Qt::Key_Delete) << 0 << true << "apple";
        QTest::newRow("letter beside the list") << "beside" << int(Qt::Key_P) << 0 << true << "apple";
        QTest::newRow("Delete in the name editor") << "editor" << int(Qt::Key_Delete) << 0 << false << "apple";
    }

    void keysTypedIntoTheList()
    {
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, actionRuns);
        QFETCH(QString, currentRow);
        GraphicsItem* apple = add<GraphicsTextItem>(QStringLiteral("apple"));
        add<GraphicsTextItem>(QStringLiteral("2 figs"));
        add<GraphicsTextItem>(QStringLiteral("pear"));
        auto* beside = new QLineEdit(window.get());
        // A read-only line edit has no use for a typed letter and leaves it to the window's
        // shortcuts; an editable one would take it as text.
        beside->setReadOnly(true);
        makePanel();
        // The keypad modifier is removed from the shortcut but stays on the key press, so the
        // pad's 2 is typed against an action bound to a plain 2.
        const QKeySequence keys(QKeyCombination(Qt::KeyboardModifiers(modifiers & ~Qt::KeypadModifier), Qt::Key(key)));
        // As the canvas has them: a single key (P parents), a key with Control, Delete.
        Action* canvasAction = actions->createAction(
            QStringLiteral("Hierarchy test canvas key"), TrString("Action", "Canvas key"), window.get(),
            ActionBinding(keys, Qt::NoButton, Qt::WindowShortcut, TriggerAction), ActionCondition(),
            Action::ActionFlags(Action::Customizable), TrString());
        QSignalSpy runs(canvasAction, &QAction::triggered);

        panel->setCurrentIndex(rowOf(apple));
        QWidget* receiver = panel;
        if (target == QLatin1String("editor")) {
            receiver = openEditor(apple);
            QVERIFY(receiver);
        } else if (target == QLatin1String("beside")) {
            receiver = beside;
        }
        receiver->setFocus();
        // Focus may arrive only after events run, and both the key and the window's shortcut
        // depend on it.
        QTRY_VERIFY(receiver->hasFocus());
        QTest::keyClick(receiver, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();

        // Both outcomes are checked for each row, so a key that ran the action and also moved the
        // current row would fail.
        QCOMPARE(runs.count(), actionRuns ? 1 : 0);
        QCOMPARE(panel->currentIndex().data().toString(), currentRow);
        // The action handler outlives this row, and the next one creates an action of the same
        // name, so this one is removed first.
        delete canvasAction;
    }
};

// QTEST_MAIN creates the application object before the first slot runs; initTestCase() uses it as
// the parent of the action handler.
QTEST_MAIN(tst_hierarchypanel)
#include "tst_hierarchypanel.moc"
