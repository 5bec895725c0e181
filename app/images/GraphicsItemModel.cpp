/*
 * Serves a view from the scene's child lists, with the item's pointer carried inside each index,
 * and turns the scene's signals into Qt's begin and end calls. Those signals come in pairs: the
 * first must arrive while the scene still has its old structure and opens a change, the second
 * closes it. The flags clearing, inserting and removing, and moveState, remember between the two
 * whether something was opened, so that a skipped begin gets no end. Drags carry item ids and the
 * model's token; a drop resolves the ids and emits the items with the two order keys they should
 * go between.
 */
#include "images/GraphicsItemModel.h"

#include "core/SoftAssert.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QUuid>

namespace {

// Marks the rows a model hands to a drag with that model's own token. The rows carry item ids, and
// ids name items only in the scene they came from: rows dragged out of another window or another
// instance would name unrelated items here.
const QString sourceFormat = QStringLiteral("application/x-brimlow-hierarchy-source");

} // namespace

GraphicsItemModel::GraphicsItemModel(QObject* parent, GraphicsScene* scene)
    : QAbstractItemModel(parent)
    , scene(scene)
    , sourceToken(QUuid::createUuid().toByteArray())
{
    // The handlers that begin a change read rows from the scene, so they have to run inside the
    // emit, before the scene changes. A queued connection would make them announce rows that are
    // already different.
    connect(scene, &GraphicsScene::aboutToClear, this, &GraphicsItemModel::sceneAboutToClear);
    connect(scene, &GraphicsScene::clearedChanged, this, &GraphicsItemModel::sceneClearedChanged);
    connect(scene, &GraphicsScene::itemAboutToBeAdded, this, &GraphicsItemModel::itemAboutToBeAdded);
    connect(scene, &GraphicsScene::itemAdded, this, &GraphicsItemModel::itemAdded);
    connect(scene, &GraphicsScene::itemAboutToBeRemoved, this, &GraphicsItemModel::itemAboutToBeRemoved);
    connect(scene, &GraphicsScene::itemRemoved, this, &GraphicsItemModel::itemRemoved);
    connect(scene, &GraphicsScene::itemAboutToMove, this, &GraphicsItemModel::itemAboutToMove);
    connect(scene, &GraphicsScene::itemMoved, this, &GraphicsItemModel::itemMoved);
}

GraphicsItemModel::~GraphicsItemModel() = default;

GraphicsItem* GraphicsItemModel::itemAt(const QModelIndex& index)
{
    // Works because index() and indexOfItem() both store the item in the index. The pointer is not
    // checked, so an index must not be used after its item is deleted.
    return index.isValid() ? static_cast<GraphicsItem*>(index.internalPointer()) : nullptr;
}

QModelIndex GraphicsItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0)
        return QModelIndex();
    // An invalid parent becomes a null item here, for which the scene lists the top-level items.
    const QList<GraphicsItem*> children = scene->orderedChildren(itemAt(parent));
    if (row >= children.size())
        return QModelIndex();
    return createIndex(row, column, children.at(row));
}

QModelIndex GraphicsItemModel::parent(const QModelIndex& index) const
{
    GraphicsItem* item = itemAt(index);
    if (!item)
        return QModelIndex();
    return indexOfItem(item->parentGraphicsItem());
}

int GraphicsItemModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only column 0 has children; without this, an index of another column
    // would show the same child rows again.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(scene->orderedChildren(itemAt(parent)).size());
}

int GraphicsItemModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QModelIndex GraphicsItemModel::indexOfItem(GraphicsItem* item) const
{
    if (!item)
        return QModelIndex();
    // The row is not stored anywhere but searched for among the siblings, so it follows the
    // scene's current order, and the cost grows with the number of siblings.
    const qsizetype row = scene->orderedChildren(item->parentGraphicsItem()).indexOf(item);
    if (row < 0)
        return QModelIndex();
    return createIndex(int(row), 0, item);
}

QVariant GraphicsItemModel::data(const QModelIndex& index, int role) const
{
    GraphicsItem* item = itemAt(index);
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item->displayName();
    case Qt::ToolTipRole:
        return item->infoHtml();
    case IconPathRole:
        return item->iconPath();
    case IdRole:
        return item->getId();
    case LockedRole:
        return item->isLocked();
    case HasCommentRole:
        return !item->comment().isEmpty();
    case LinkedRole:
        // An item that is not an image gives an empty variant rather than false, so a caller can
        // tell "not linked" from "does not apply".
        if (const auto* image = qobject_cast<GraphicsImageItem*>(item))
            return image->isLinked();
        return QVariant();
    case DownscaledRole:
        if (const auto* image = qobject_cast<GraphicsImageItem*>(item))
            return image->isDownscaled();
        return QVariant();
    case BlinkRole:
        return blinkValues.value(item, 0.0);
    default:
        return QVariant();
    }
}

bool GraphicsItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    GraphicsItem* item = itemAt(index);
    if (!item)
        return false;
    if (role == Qt::EditRole) {
        const QString name = value.toString();
        // An edit that ends with the same name asks for nothing, which keeps an empty rename from
        // being requested.
        if (name == item->displayName())
            return false;
        // The item still has its old name when this returns, unless a receiver has changed it
        // meanwhile; true means only that the request was sent.
        Q_EMIT nameChangeRequested(item, name);
        return true;
    }
    if (role == BlinkRole) {
        // Written many times a second by the row blink, which repaints the row itself.
        blinkValues.insert(item, value.toDouble());
        return true;
    }
    return false;
}

QMap<int, QVariant> GraphicsItemModel::itemData(const QModelIndex& index) const
{
    // Qt's mimeData() writes this map into the drag for each row. The inherited version gathers
    // only roles below Qt::UserRole (256), so IdRole (262) would be missing and dropMimeData()
    // could not find the items.
    QMap<int, QVariant> map;
    if (GraphicsItem* item = itemAt(index))
        map.insert(IdRole, item->getId());
    return map;
}

QMimeData* GraphicsItemModel::mimeData(const QModelIndexList& indexes) const
{
    QMimeData* data = QAbstractItemModel::mimeData(indexes);
    if (data)
        data->setData(sourceFormat, sourceToken);
    return data;
}

bool GraphicsItemModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                        const QModelIndex& parent) const
{
    // The token is compared before Qt's own check of format and action, so rows of another model
    // are refused while the drag still hovers.
    return data && data->data(sourceFormat) == sourceToken &&
           QAbstractItemModel::canDropMimeData(data, action, row, column, parent);
}

bool GraphicsItemModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                     const QModelIndex& parent)
{
    if (!data || (action != Qt::CopyAction && action != Qt::MoveAction))
        return false;
    const QStringList types = mimeTypes();
    if (types.isEmpty() || !data->hasFormat(types.first()))
        return false;
    if (data->data(sourceFormat) != sourceToken)
        return false;

    const int count = rowCount(parent);
    // Views pass row -1 for a drop onto an item itself; that, like a row past the end, appends to
    // the parent's children.
    const int insertRow = row < 0 || row > count ? count : row;

    QByteArray encoded = data->data(types.first());
    QDataStream stream(&encoded, QIODevice::ReadOnly);
    QList<int> rows;
    QList<QMap<int, QVariant>> maps;
    while (!stream.atEnd()) {
        int encodedRow = 0;
        int encodedColumn = 0;
        QMap<int, QVariant> map;
        // Reads the layout Qt's mimeData() writes: row, column, then the role map, repeated for
        // each index. Damaged data ends the drop before anything is requested.
        stream >> encodedRow >> encodedColumn >> map;
        if (stream.status() != QDataStream::Ok)
            return false;
        rows.append(encodedRow);
        maps.append(map);
    }

    GraphicsItem* target = itemAt(parent);
    QList<GraphicsItem*> items;
    for (qsizetype i = 0; i < maps.size(); ++i) {
        GraphicsItem* item = scene->itemById(maps.at(i).value(IdRole).toLongLong());
        // An id the scene does not know is passed over, and the remaining items are still dropped.
        if (!item)
            continue;
        // The drop would leave the item where it is.
        if (action == Qt::MoveAction && item->parentGraphicsItem() == target &&
            (insertRow == rows.at(i) || insertRow == rows.at(i) + 1))
            return false;
        items.append(item);
    }

    const int keyColumn = column < 0 ? 0 : column;
    // One whole key step for each dragged row, used as the width of the gap when no row follows
    // the drop position.
    const BigRational n(int(rows.size()));
    BigRational begin(0);
    BigRational end = n;
    // The items are to go between the keys of the rows on either side. With two rows dragged onto
    // a parent whose keys are 1, 2 and 3, a drop at row 1 gives 1 to 2, a drop at the end gives 3
    // to 5, and a drop into an empty parent gives 0 to 2.
    if (insertRow > 0) {
        const QModelIndex before = index(insertRow - 1, keyColumn, parent);
        if (before.isValid())
            begin = itemAt(before)->orderValue();
    }
    if (insertRow < count) {
        const QModelIndex after = index(insertRow, keyColumn, parent);
        if (after.isValid())
            end = itemAt(after)->orderValue();
    } else {
        end = begin + n;
    }

    if (action == Qt::MoveAction)
        Q_EMIT moveRequested(items, target, begin, end);
    else
        Q_EMIT copyRequested(items, target, begin, end);
    return true;
}

Qt::DropActions GraphicsItemModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::ItemFlags GraphicsItemModel::flags(const QModelIndex& index) const
{
    // The empty area of the view stands for the top level, so it must accept drops as well.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled |
           Qt::ItemIsEnabled;
}

bool GraphicsItemModel::parentIndex(GraphicsItem* parent, QModelIndex& index) const
{
    index = indexOfItem(parent);
    // A null parent leaves the index invalid and is still a success, as it means the top level;
    // callers must therefore test the result and not the index.
    return !parent || index.isValid();
}

void GraphicsItemModel::sceneAboutToClear()
{
    if (clearing)
        return;
    if (scene->isCleared()) {
        // The scene reports no change of its cleared state for a scene that is cleared already,
        // so the reset must not wait for one: it would stay open for good.
        beginResetModel();
        blinkValues.clear();
        endResetModel();
        return;
    }
    // From here until sceneClearedChanged() the reset stays open, and the item handlers begin
    // nothing of their own, since row changes must not be nested in a reset.
    clearing = true;
    beginResetModel();
}

void GraphicsItemModel::sceneClearedChanged(bool isCleared)
{
    if (!isCleared || !clearing)
        return;
    clearing = false;
    // The keys are plain pointers: a later item created at the same address would otherwise take
    // over an old blink value.
    blinkValues.clear();
    endResetModel();
}

void GraphicsItemModel::itemAboutToBeAdded(int newIndex, GraphicsItem* parent)
{
    // The rows of an item the model does not show (a member of a group that is entering the scene
    // ahead of it) are announced with that item.
    QModelIndex parentRows;
    if (clearing || !parentIndex(parent, parentRows))
        return;
    beginInsertRows(parentRows, newIndex, newIndex);
    inserting = true;
}

void GraphicsItemModel::itemAdded(GraphicsItem*)
{
    if (!inserting)
        return;
    inserting = false;
    endInsertRows();
}

void GraphicsItemModel::itemAboutToBeRemoved(GraphicsItem* item)
{
    // The row has to be looked up now, while the scene still lists the item.
    const QModelIndex index = indexOfItem(item);
    if (clearing || removing || !index.isValid())
        return;
    // A member whose group has already left with its rows has no row of its own to remove.
    QModelIndex parentRows;
    if (!parentIndex(item->parentGraphicsItem(), parentRows))
        return;
    beginRemoveRows(parentRows, index.row(), index.row());
    removing = true;
}

void GraphicsItemModel::itemRemoved(GraphicsItem* item)
{
    if (!removing)
        return;
    removing = false;
    endRemoveRows();
    // The pointer serves only as a key here and is not dereferenced.
    blinkValues.remove(item);
}

void GraphicsItemModel::itemAboutToMove(GraphicsItem* item, int newIndex, GraphicsItem* newParent)
{
    if (clearing)
        return;
    const QModelIndex index = indexOfItem(item);
    QModelIndex newParentIndex;
    if (index.isValid() && parentIndex(newParent, newParentIndex)) {
        // A new key within the item's own gap leaves its row where it is, which Qt refuses as a move.
        if (newParentIndex == index.parent() && (newIndex == index.row() || newIndex == index.row() + 1))
            return;
        // Qt counts the destination row before the item is taken out: moving row 0 to just after
        // row 2 passes 3. It refuses a move into the item's own descendants; moveState then stays
        // 0 and itemMoved() closes nothing.
        if (beginMoveRows(index.parent(), index.row(), index.row(), newParentIndex, newIndex)) {
            moveState = 1;
        } else {
            softAssert(Q_FUNC_INFO, "beginMoveRows(index.parent(), index.row(), index.row(), newParentIndex, newIndex)",
                       QStringLiteral("Failed to move item."));
        }
        return;
    }
    // The item or its new parent has no row in the model, so the change cannot be told as a move
    // between rows; the view reads everything anew instead.
    beginResetModel();
    moveState = 2;
}

void GraphicsItemModel::itemMoved(GraphicsItem*, int, GraphicsItem*)
{
    if (moveState == 1) {
        endMoveRows();
    } else if (moveState == 2) {
        endResetModel();
        blinkValues.clear();
    }
    // Cleared after every move, including those that opened nothing, so that the next one starts
    // from 0.
    moveState = 0;
}

#include "moc_GraphicsItemModel.cpp"
