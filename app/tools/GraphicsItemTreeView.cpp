#include "tools/GraphicsItemTreeView.h"

#include "history/CommandHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"

#include <QPointer>
#include <QStandardItemModel>

namespace {

// The program's own item models keep their data at 262 and above.
constexpr int treeItemRole = 262;

} // namespace

GraphicsItemTreeView::GraphicsItemTreeView(QWidget* parent, GraphicsView* view, GraphicsScene* scene,
                                           CommandHandler* commandHistory, ItemStreamLoader* sceneFileLoader,
                                           SceneSerializer* serializer, ToastHandler* toasts)
    : TreeView(parent, false)
    , view(view)
    , scene(scene)
    , commandHistory(commandHistory)
    , sceneFileLoader(sceneFileLoader)
    , serializer(serializer)
    , toasts(toasts)
    , model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("hierarchyView"));
    setHeaderHidden(true);
    setModel(model);
    setExpandsOnDoubleClick(false);
    const auto changed = [this] { scheduleRebuild(); };
    connect(scene, &GraphicsScene::itemAdded, this, changed);
    connect(scene, &GraphicsScene::itemRemoved, this, changed);
    connect(scene, &GraphicsScene::itemMoved, this, changed);
    connect(scene, &GraphicsScene::clearedChanged, this, changed);
    // Names follow undo and redo.
    if (commandHistory)
        connect(commandHistory, &CommandHandler::changed, this, changed);
    rebuild();
}

GraphicsItemTreeView::~GraphicsItemTreeView() = default;

GraphicsItem* GraphicsItemTreeView::itemAt(const QModelIndex& index)
{
    return static_cast<GraphicsItem*>(index.data(treeItemRole).value<QObject*>());
}

void GraphicsItemTreeView::scheduleRebuild()
{
    if (rebuildPending)
        return;
    rebuildPending = true;
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void GraphicsItemTreeView::rebuild()
{
    rebuildPending = false;
    model->clear();
    addRows(model->invisibleRootItem(), nullptr);
    expandAll();
}

void GraphicsItemTreeView::addRows(QStandardItem* parentRow, GraphicsItem* parentItem)
{
    for (GraphicsItem* item : scene->orderedChildren(parentItem)) {
        auto* row = new QStandardItem(item->displayName());
        row->setEditable(false);
        row->setData(QVariant::fromValue<QObject*>(item), treeItemRole);
        parentRow->appendRow(row);
        addRows(row, item);
    }
}

void GraphicsItemTreeView::paste()
{
    const QList<GraphicsItem*> selection = scene->selection();
    if (selection.isEmpty()) {
        Q_EMIT pasteRequested();
        return;
    }
    GraphicsItem* item = selection.last();
    while (GraphicsItem* parentItem = item->parentGraphicsItem()) {
        if (!parentItem->isSelected())
            break;
        item = parentItem;
    }
    GraphicsItem* parentItem = item->parentGraphicsItem();
    const QList<GraphicsItem*> siblings = scene->orderedChildren(parentItem);
    const qsizetype at = siblings.indexOf(item);
    const BigRational begin = item->orderValue();
    const BigRational end = at >= 0 && at + 1 < siblings.size() ? siblings.at(at + 1)->orderValue() : BigRational(-1);
    Q_EMIT positionedPasteRequested(parentItem, begin, end);
}
