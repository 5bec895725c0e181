/*
 * Shows the scene's items as a tree and keeps its selection equal to the scene's in both
 * directions. Scene and model signals queue syncFromScene, which rebuilds the tree's selection,
 * while the user's changes go through applySelectionToScene; the shared syncing flag keeps either
 * direction from setting off the other. Renames and moves asked for by the model become commands
 * on the history, and copies go through duplicateItems. Keyboard actions are registered with the
 * ActionHandler, and pasting is only requested by signal, with a target place worked out from the
 * selection.
 */
#include "tools/GraphicsItemTreeView.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "actions/KeyFunctions.h"
#include "commands/NameCommand.h"
#include "commands/OrderChangeCommand.h"
#include "core/ErrorCodes.h"
#include "core/TrString.h"
#include "history/CommandHandler.h"
#include "images/GraphicsItemModel.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ToastHandler.h"
#include "tools/BlinkAnimator.h"
#include "tools/CanvasView.h"
#include "tools/GraphicsItemTreeViewDelegate.h"
#include "tools/ItemDuplication.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QItemSelection>
#include <QKeySequence>

#include <algorithm>

GraphicsItemTreeView::GraphicsItemTreeView(QWidget* parent, CanvasView* view, GraphicsScene* scene,
                                           CommandHandler* commandHistory, ItemStreamLoader* sceneFileLoader,
                                           SceneSerializer* serializer, ToastHandler* toasts)
    : TreeView(parent, false)
    , view(view)
    , scene(scene)
    , commandHistory(commandHistory)
    , sceneFileLoader(sceneFileLoader)
    , serializer(serializer)
    , toasts(toasts)
{
    setObjectName(QStringLiteral("hierarchyView"));
    setHeaderHidden(true);
    look.columnSpacing = 5;

    model = new GraphicsItemModel(this, scene);
    setModel(model);

    connect(scene, &GraphicsScene::itemSelected, this, [this] { scheduleSync(); });
    connect(scene, &GraphicsScene::itemMoved, this, [this] { scheduleSync(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { scheduleSync(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { scheduleSync(); });
    // setModel creates the selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GraphicsItemTreeView::applySelectionToScene);
    connect(model, &GraphicsItemModel::nameChangeRequested, this, &GraphicsItemTreeView::renameItem);
    connect(model, &GraphicsItemModel::moveRequested, this, &GraphicsItemTreeView::moveItems);
    connect(model, &GraphicsItemModel::copyRequested, this, &GraphicsItemTreeView::copyItems);
    // The explicit this->view is the member; the constructor's parameter of the same name is not
    // captured by the lambda.
    connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (GraphicsItem* item = GraphicsItemModel::itemAt(index); item && this->view)
            this->view->editItem(item);
    });
    // Names, lock and comment icons follow undo and redo at once.
    if (commandHistory)
        connect(commandHistory, &CommandHandler::changed, this, [this] { viewport()->update(); });

    animator = new BlinkAnimator(this, model);
    delegate = new GraphicsItemTreeViewDelegate(this);
    applyLook();
    setItemDelegate(delegate);
    setMouseTracking(true);
    // A double click opens the item instead.
    setExpandsOnDoubleClick(false);

    syncFromScene();
    createActions();
}

GraphicsItemTreeView::~GraphicsItemTreeView()
{
    delete dummyAction;
}

void GraphicsItemTreeView::createActions()
{
    ActionHandler* handler = ActionHandler::instance();
    // Without a handler there is no group to follow, so the tree is made interactive for good and
    // gets no shortcuts.
    if (!handler) {
        setInteractive(true);
        return;
    }
    // The name serves both as the action's identifier and as its text to translate. The shortcut
    // works while the focus is in the tree or a child of it, such as a row's name editor.
    const auto panelAction = [&](const char* name, QKeySequence keys, auto triggered) {
        ActionBinding keyBinding(keys, Qt::WidgetWithChildrenShortcut, TriggerAction);
        Action* action = handler->createConnectedAction(QString::fromLatin1(name), TrString("Action", name), TrString(),
                                                        this, keyBinding, ActionCondition(), Action::ActionFlags(3),
                                                        TrString(), this, triggered);
        handler->addToGroup(action, QStringLiteral("Selected Items Actions"));
        handler->addToGroup(action, QStringLiteral("Edit"));
    };
    panelAction("Copy", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Q_EMIT copyRequested(); });
    panelAction("Duplicate", QKeySequence(Qt::CTRL | Qt::Key_D), [this] { duplicateSelection(); });
    panelAction("Paste", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { paste(); });

    // Letters and digits typed into the list search its rows, as in any list; the canvas's
    // single-key actions (P parents the selection) would otherwise take them. A row's name editor
    // keeps the rule of line edits.
    handler->addShortcutFilter(
        this, this,
        {[this](Qt::KeyboardModifiers modifiers, Qt::Key key) {
             const QWidget* focus = QApplication::focusWidget();
             if (focus != this)
                 return qobject_cast<const QLineEdit*>(focus) && isStandardEditingKey(modifiers, key)
                            ? ActionHandler::BlockActions
                            : ActionHandler::Pass;
             // Qt's codes for non-character keys start at Key_Escape, above all of Unicode, so the
             // comparison has to come before the cast: Key_P is 0x50 and passes, while Key_F1 is
             // ruled out.
             const bool searchKey = modifiers == Qt::NoModifier && key < Qt::Key_Escape &&
                                    QChar::isLetterOrNumber(char32_t(key));
             return searchKey ? ActionHandler::BlockActions : ActionHandler::Pass;
         },
         nullptr});

    // Never triggered: it follows the "Edit" group, and the panel follows it.
    dummyAction = handler->createAction(QStringLiteral("Hierarchy dummy"), TrString(), nullptr,
                                        ActionBinding(QKeySequence(), TriggerAction), ActionCondition(),
                                        Action::ActionFlags(), TrString());
    handler->addToGroup(dummyAction, QStringLiteral("Edit"));
    connect(dummyAction, &QAction::enabledChanged, this, [this](bool enabled) { setInteractive(enabled); });
    // enabledChanged reports changes only, so the starting state is taken over by hand.
    setInteractive(dummyAction->isEnabled());
}

void GraphicsItemTreeView::applyLook()
{
    delegate->setLook(look);
    viewport()->update();
}

QItemSelectionModel::SelectionFlags GraphicsItemTreeView::selectionCommand(const QModelIndex& index,
                                                                           const QEvent* event) const
{
    // While the canvas selection is on its way here, the user's change would race it.
    if (syncing)
        return QItemSelectionModel::NoUpdate;
    return TreeView::selectionCommand(index, event);
}

// Joins a burst of signals into one sync: the first sets the flag and queues the call, and the
// others return until it has run. The queued call also lets the scene and the model finish their
// change before rows are looked up. Meanwhile the flag holds back selection changes in the tree.
void GraphicsItemTreeView::scheduleSync()
{
    if (syncing)
        return;
    syncing = true;
    QMetaObject::invokeMethod(this, &GraphicsItemTreeView::syncFromScene, Qt::QueuedConnection);
}

void GraphicsItemTreeView::syncFromScene()
{
    // Already set when the call was queued, but the constructor calls this directly.
    syncing = true;
    const QList<GraphicsItem*> selected = scene->selection();
    // Rows are looked up once per parent, and neighbouring rows are selected as one range: a
    // selection of thousands of rows stays fast to build and to apply.
    QHash<GraphicsItem*, QList<int>> rowsByParent;
    // Caches each parent's item-to-row table. With 1000 selected children of one parent, the
    // children are listed once instead of 1000 times.
    QHash<GraphicsItem*, QHash<GraphicsItem*, int>> rowTables;
    QModelIndex firstIndex;
    QModelIndex lastIndex;
    for (GraphicsItem* item : selected) {
        GraphicsItem* parentItem = item->parentGraphicsItem();
        auto table = rowTables.find(parentItem);
        if (table == rowTables.end()) {
            QHash<GraphicsItem*, int> rows;
            const QList<GraphicsItem*> children = scene->orderedChildren(parentItem);
            rows.reserve(children.size());
            for (qsizetype i = 0; i < children.size(); ++i)
                rows.insert(children.at(i), int(i));
            table = rowTables.insert(parentItem, rows);
        }
        const int row = table->value(item, -1);
        // The scene does not list this item among its parent's children, so it has no row to
        // select.
        if (row < 0)
            continue;
        rowsByParent[parentItem].append(row);
    }
    QItemSelection selection;
    for (auto it = rowsByParent.begin(); it != rowsByParent.end(); ++it) {
        const QModelIndex parentIndex = model->indexOfItem(it.key());
        // A null parent is the top level, for which an invalid index is right; for a real parent
        // it means the model has no row for it.
        if (it.key() && !parentIndex.isValid())
            continue;
        QList<int>& rows = it.value();
        std::sort(rows.begin(), rows.end());
        qsizetype start = 0;
        // Runs one step past the end so that the last range is closed too. Sorted rows 2, 3, 4, 7
        // give the ranges 2 to 4 and 7 to 7.
        for (qsizetype i = 1; i <= rows.size(); ++i) {
            if (i < rows.size() && rows.at(i) == rows.at(i - 1) + 1)
                continue;
            selection.select(model->index(rows.at(start), 0, parentIndex), model->index(rows.at(i - 1), 0, parentIndex));
            start = i;
        }
    }
    // This emits selectionChanged, but applySelectionToScene returns at once because syncing is
    // still set.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!selected.isEmpty()) {
        firstIndex = model->indexOfItem(selected.first());
        lastIndex = model->indexOfItem(selected.last());
        if (firstIndex.isValid())
            scrollTo(firstIndex, EnsureVisible);
        if (lastIndex.isValid()) {
            expandAncestors({lastIndex});
            // The view has been scrolled to the first selected item, and making the last one
            // current would scroll it away again. NoUpdate keeps the ranges just selected; the
            // user's own auto-scroll setting is put back afterwards.
            const bool scrolls = hasAutoScroll();
            setAutoScroll(false);
            selectionModel()->setCurrentIndex(lastIndex, QItemSelectionModel::NoUpdate);
            setAutoScroll(scrolls);
        }
    }
    syncing = false;
}

// Receives only the difference from the previous selection and passes it on inside one
// changeSelection call, told beforehand how many indexes are involved. Items are deselected before
// others are selected. The flag keeps the scene's own selection signals from queueing a sync back
// to the tree.
void GraphicsItemTreeView::applySelectionToScene(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (syncing)
        return;
    syncing = true;
    const QModelIndexList off = deselected.indexes();
    const QModelIndexList on = selected.indexes();
    scene->changeSelection(off.size() + on.size(), [&] {
        for (const QModelIndex& index : off)
            if (GraphicsItem* item = GraphicsItemModel::itemAt(index))
                item->setSelected(false);
        for (const QModelIndex& index : on)
            if (GraphicsItem* item = GraphicsItemModel::itemAt(index))
                item->setSelected(true);
    });
    syncing = false;
}

// Without a command history nothing is renamed, as the change is made only through the command.
// The message signal is connected before execute so that messages from the first run get through
// as well.
void GraphicsItemTreeView::renameItem(GraphicsItem* item, const QString& name)
{
    if (!commandHistory)
        return;
    auto* command = new NameCommand(item, name);
    connect(command, &BaseCommand::commandMessage, commandHistory, &CommandHandler::commandMessage);
    commandHistory->execute(command);
}

// The items go under the given parent, with begin and end handed to the command as the bounds for
// their order. The sync afterwards restores the selection on the rows at their new places.
void GraphicsItemTreeView::moveItems(const QList<GraphicsItem*>& items, GraphicsItem* parent,
                                     const BigRational& begin, const BigRational& end)
{
    if (!commandHistory || items.isEmpty())
        return;
    auto* command = new OrderChangeCommand(scene, items, parent, begin, end);
    connect(command, &BaseCommand::commandMessage, commandHistory, &CommandHandler::commandMessage);
    commandHistory->execute(command);
    scheduleSync();
}

// Unlike duplicateSelection, puts every copy under the one given parent and between the given
// order keys. The offset is left at its default, so top-level copies are still shifted by 20, 20.
void GraphicsItemTreeView::copyItems(const QList<GraphicsItem*>& items, GraphicsItem* parent,
                                     const BigRational& begin, const BigRational& end)
{
    if (!sceneFileLoader || !view || !serializer || items.isEmpty())
        return;
    DuplicateItemOptions options;
    options.keepParents = false;
    options.parent = parent;
    options.orderFrom = begin;
    options.orderTo = end;
    reportCopy(duplicateItems(*sceneFileLoader, *scene, *view, *serializer, items, options));
}

void GraphicsItemTreeView::duplicateSelection()
{
    const QList<GraphicsItem*> items = scene->selection();
    if (!sceneFileLoader || !view || !serializer || items.isEmpty())
        return;
    DuplicateItemOptions options;
    // orderTo stays at -1, so each copy lands right after its source item, under the same parent.
    options.keepParents = true;
    reportCopy(duplicateItems(*sceneFileLoader, *scene, *view, *serializer, items, options));
}

// An empty list means success and brings the selection up to date. Otherwise all errors are
// wrapped in a single one, so that the user gets one toast however many items failed.
void GraphicsItemTreeView::reportCopy(const QList<Error>& errors)
{
    if (errors.isEmpty()) {
        scheduleSync();
        return;
    }
    if (!toasts)
        return;
    ToastOptions options;
    options.closable = true;
    options.timeout = 5000;
    toasts->queueError(Error(ErrorCodes::dragcopyerr, errors), options);
}

void GraphicsItemTreeView::blinkItem(GraphicsItem* item)
{
    const QModelIndex index = model->indexOfItem(item);
    if (!index.isValid())
        return;
    // The row has to be set before the start. An item without a row is left alone, with no
    // blinking and no scrolling.
    animator->setRow(index);
    animator->start();
    scrollTo(index, EnsureVisible);
}

void GraphicsItemTreeView::paste()
{
    const QList<GraphicsItem*> selection = scene->selection();
    if (selection.isEmpty()) {
        Q_EMIT pasteRequested();
        return;
    }
    GraphicsItem* item = selection.last();
    // Climbs to the topmost item of an unbroken chain of selected parents, so that the paste lands
    // beside a selected group and not inside it. If B is last and its parent A is selected too, A
    // is used; an unselected parent ends the climb even if its own parent is selected.
    while (GraphicsItem* parentItem = item->parentGraphicsItem()) {
        if (!parentItem->isSelected())
            break;
        item = parentItem;
    }
    GraphicsItem* parentItem = item->parentGraphicsItem();
    const QList<GraphicsItem*> siblings = scene->orderedChildren(parentItem);
    const qsizetype at = siblings.indexOf(item);
    const BigRational begin = item->orderValue();
    // The paste goes between the item and its next sibling: with siblings ordered 1, 2, 3, the
    // second gives 2 and 3. The last sibling has no upper neighbour and gives 3 and -1.
    const BigRational end = at >= 0 && at + 1 < siblings.size() ? siblings.at(at + 1)->orderValue() : BigRational(-1);
    Q_EMIT positionedPasteRequested(parentItem, begin, end);
}

#include "moc_GraphicsItemTreeView.cpp"
