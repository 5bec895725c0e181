// The load of SceneSerializerSqlite: every item built from the rows of the autosave database when
// a scene is opened, the pictures' rows read ahead on other threads meanwhile.

#include "storage/SceneSerializerSqlite.h"

#include "core/ErrorCodes.h"
#include "core/GeometryUtils.h"
#include "storage/SceneDatabase.h"
#include "storage/SceneRows.h"
#include "storage/StatementGuard.h"
#include "storage/VariantCodec.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/MovieCache.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsTextItem.h"
#include "scene/ItemUtils.h"
#include "transfer/ItemStreamLoader.h"

#include <QColor>
#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QPainterPath>
#include <QSemaphore>
#include <QSet>
#include <QSizeF>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThreadPool>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace SceneRows;

namespace {

// One row of "items".
struct ItemData
{
    qint64 id = -1;
    QString name;
    QTransform transform;
    BigRational sort_order;
    double z = std::numeric_limits<double>::lowest();
    float opacity = 1.0f;
    qint64 parent = -1;
    bool locked = false;
    QString comment;
};

// The columns of a query's rows by name. The record compares the name of every column on each
// look-up, for each row of a board of thousands: each name is looked up once.
class Columns
{
public:
    // Which column a name that a join of two tables holds twice means: the first of the row or
    // the last.
    enum class Match { First, Last };

    explicit Columns(const QSqlQuery& query, Match match = Match::First)
        : m_query(query)
        , m_record(query.record())
        , m_match(match)
    {
    }

    // The value of a column, or an invalid QVariant when the row has no such column or holds NULL.
    QVariant value(const QString& column) const
    {
        auto index = m_indexes.constFind(column);
        if (index == m_indexes.cend())
            index = m_indexes.insert(column, indexOf(column));
        if (*index < 0)
            return QVariant();
        const QVariant value = m_query.value(*index);
        if (value.isNull() || !value.isValid())
            return QVariant();
        return value;
    }

private:
    int indexOf(const QString& column) const
    {
        if (m_match == Match::First)
            return m_record.indexOf(column);
        for (int i = m_record.count() - 1; i >= 0; --i) {
            if (m_record.fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    const QSqlQuery& m_query;
    const QSqlRecord m_record;
    const Match m_match;
    mutable QHash<QString, int> m_indexes;
};

qint64 toId(const QVariant& value, qint64 fallback)
{
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    return ok ? id : 0;
}

template <typename T>
T decoded(const QVariant& value, const T& fallback)
{
    if (!value.isValid())
        return fallback;
    const QVariant decodedValue = variantFromString(value.toString(), QMetaType::fromType<T>());
    return decodedValue.isValid() ? decodedValue.value<T>() : fallback;
}

// The columns of "items" in a row that joins them.
ItemData readItemData(const Columns& columns)
{
    ItemData row;
    row.id = toId(columns.value(idColumn), -1);
    row.name = columns.value(QStringLiteral("name")).toString();
    row.transform = decoded(columns.value(QStringLiteral("transform")), QTransform());
    row.sort_order = decoded(columns.value(QStringLiteral("sort_order")), BigRational());
    // A number that is no number (text such as "nan" in a damaged file) or an infinite one counts
    // as missing; the item's setters hold the others within their range.
    const QVariant z = columns.value(QStringLiteral("z"));
    if (z.isValid() && std::isfinite(z.toDouble()))
        row.z = z.toDouble();
    const QVariant opacity = columns.value(QStringLiteral("opacity"));
    if (opacity.isValid() && !std::isnan(opacity.toFloat()))
        row.opacity = opacity.toFloat();
    row.parent = toId(columns.value(QStringLiteral("parent")), -1);
    row.locked = columns.value(QStringLiteral("locked")).toBool();
    row.comment = columns.value(QStringLiteral("comment")).toString();
    return row;
}

// Destroys the items made by a load unless the load succeeds and hands them on.
class ItemsUnderConstruction
{
public:
    ~ItemsUnderConstruction()
    {
        if (!released)
            qDeleteAll(items);
    }
    // Keeps the newest item of an id; an id met twice (a damaged file) loses the older one.
    void insert(qint64 id, GraphicsItem* item)
    {
        GraphicsItem* older = items.value(id);
        items.insert(id, item);
        delete older;
    }

    QHash<qint64, GraphicsItem*> items;
    bool released = false;
};

// The stored columns of "items" applied to an item made from a kind row.
void applyItemData(GraphicsItem* item, const ItemData& data)
{
    item->setId(data.id);
    item->setName(data.name);
    // The item's setter holds the transform within what the program places and paints.
    if (sanitizedTransform(data.transform) != data.transform)
        qWarning().noquote() << QStringLiteral("Item %0: its place, scale or rotation was brought within the range items are placed in.").arg(data.id);
    item->setItemTransform(data.transform);
    item->setOrderValue(data.sort_order);
    item->setZValue(data.z);
    item->setItemOpacity(data.opacity);
    item->setLocked(data.locked);
    item->setComment(data.comment);
}

// One row of a kind query, which carries the columns of its row of "items" too; a reader makes the
// item of the row, or sets the error and makes none.
struct KindRow
{
    const Columns& columns;
    const ItemData& base;
    // The rows of the stored pictures without their data, read ahead by id; a picture not among
    // them is read on its own.
    const QHash<qint64, ImageData>& imageRows;

    QVariant value(const QString& column) const { return columns.value(column); }
    QString text(const QString& column) const { return value(column).toString(); }
    void applyBase(GraphicsItem* item) const { applyItemData(item, base); }
};

using KindReader = std::function<GraphicsItem*(const KindRow&, Error&)>;

// A number column read as the kind readers read them: NULL as 0, and a number that is no number
// (text such as "nan" in a damaged file) as 0 too.
double numberOf(const KindRow& row, const QString& column)
{
    const double value = row.value(column).toDouble();
    return std::isnan(value) ? 0.0 : value;
}

GraphicsItem* readImage(const KindRow& row, Error& error)
{
    const qint64 imageId = row.value(QStringLiteral("image")).toLongLong();
    const int playbackState = row.value(QStringLiteral("playback_state")).toInt();
    Result<ResourceHandle> resource = Error(ErrorCodes::cacheinvaliderr);
    if (playbackState != 0) {
        if (MovieCache* movies = ImageResources::movieCache())
            resource = movies->cacheMovie(imageId);
    } else if (ImageCache* images = ImageResources::imageCache()) {
        const auto read = row.imageRows.constFind(imageId);
        resource = read != row.imageRows.cend() ? images->cacheImage(imageId, *read) : images->cacheImage(imageId);
    }
    if (resource.hasError()) {
        error = resource.error();
        return nullptr;
    }

    auto* image = new GraphicsImageItem(QString());
    image->setImage(resource.value());
    row.applyBase(image);
    const QString imageTransform = row.text(QStringLiteral("image_transform"));
    // "invalid" keeps what the image gave the item (recovery stores items before their crop is known).
    if (imageTransform != QLatin1String("invalid")) {
        const QTransform transform = decoded(row.value(QStringLiteral("image_transform")), QTransform());
        if (sanitizedTransform(transform) != transform)
            qWarning().noquote() << QStringLiteral("Image %0: its picture's place or scale was brought within the range items are placed in.").arg(image->getId());
        image->setImageTransform(transform);
        // A crop outlined where painting cannot follow decodes as none: the whole picture shows.
        const QVariant bounds = row.value(QStringLiteral("image_bounds"));
        const QVariant crop = bounds.isValid()
            ? variantFromString(bounds.toString(), QMetaType::fromType<QPainterPath>())
            : QVariant();
        if (bounds.isValid() && !crop.isValid())
            qWarning().noquote() << QStringLiteral("Image %0: a crop that cannot be drawn was left out.").arg(image->getId());
        image->setCropPath(crop.isValid() ? crop.value<QPainterPath>() : QPainterPath());
    }
    image->setImageFlags(row.value(QStringLiteral("flags")).toInt());
    image->setPlaybackState(GraphicsImageItem::PlaybackState(playbackState));
    image->setCurrentFrame(row.value(QStringLiteral("playback_frame")).toInt());
    image->setPlaybackSpeed(float(numberOf(row, QStringLiteral("playback_speed"))));
    return image;
}

GraphicsItem* readNote(const KindRow& row, Error&)
{
    auto* note = new GraphicsTextItem();
    row.applyBase(note);
    note->setHtml(row.text(QStringLiteral("text")));
    const QColor textColor(row.text(QStringLiteral("text_color")));
    if (textColor.isValid())
        note->setTextColor(textColor);
    note->setBackgroundColor(QColor(row.text(QStringLiteral("background_color"))));
    note->setNoteStyle(GraphicsTextItem::NoteStyle(row.value(QStringLiteral("style")).toInt()), false);
    note->setFixedSize(decoded(row.value(QStringLiteral("fixed_size")), QSizeF(-1, -1)));
    return note;
}

GraphicsItem* readDrawing(const KindRow& row, Error&)
{
    auto* drawing = new GraphicsDrawItem();
    row.applyBase(drawing);
    drawing->setStrokes(decoded(row.value(QStringLiteral("strokes")), QList<GraphicsDrawItem::Stroke>()));
    return drawing;
}

GraphicsItem* readGroup(const KindRow& row, Error&)
{
    auto* group = new GraphicsGroupItem();
    row.applyBase(group);
    group->setColor(QColor(row.text(QStringLiteral("background_color"))));
    const QVariant lockMode = row.value(QStringLiteral("lock_mode"));
    // A mode this program does not know (a damaged file) leaves the group closed.
    if (lockMode.isValid() && lockMode.toInt() == GraphicsGroupItem::Open)
        group->setLockMode(GraphicsGroupItem::Open);
    return group;
}

// Attaches children to parents and lists every item once, each before its descendants. A damaged
// or hostile file may name parents in a loop or nest items a hundred thousand levels deep: the
// parents are resolved on the ids alone, in time linear in the rows, and the nesting is capped at
// the item stream's depth, so that nothing later (the framework's scene included) walks a deeper
// tree than pasted items can make.
QList<GraphicsItem*> setParentsAndSort(const QList<ItemData>& rows, QHash<qint64, GraphicsItem*> items)
{
    constexpr int maxDepth = ItemStreamLoader::MaxNestingDepth;
    // The parent of each item by its rows; an id's last row counts, as it does for its base data.
    QHash<qint64, qint64> parentOf;
    for (const ItemData& row : rows) {
        if (!items.contains(row.id))
            continue;
        if (row.parent != row.id && items.contains(row.parent))
            parentOf.insert(row.id, row.parent);
        else
            parentOf.remove(row.id);
    }

    QHash<qint64, int> depthOf;
    int flattened = 0;
    for (const ItemData& row : rows) {
        if (!items.contains(row.id))
            continue;
        // Up from the row to an item whose depth is known or a top-level item, then down again.
        QList<qint64> path;
        QSet<qint64> onPath;
        qint64 id = row.id;
        while (!depthOf.contains(id)) {
            const auto parent = parentOf.constFind(id);
            if (parent == parentOf.constEnd()) {
                depthOf.insert(id, 0);
                break;
            }
            if (onPath.contains(id)) {
                // A loop: the item met again stays top-level, which opens it.
                parentOf.remove(id);
                depthOf.insert(id, 0);
                path.removeOne(id);
                break;
            }
            onPath.insert(id);
            path.append(id);
            id = *parent;
        }
        for (auto it = path.crbegin(); it != path.crend(); ++it) {
            const qint64 parent = parentOf.value(*it);
            const int parentDepth = depthOf.value(parent);
            if (parentDepth < maxDepth) {
                depthOf.insert(*it, parentDepth + 1);
                continue;
            }
            // Too deep: the item joins its parent's parent, at the deepest level, in the same place
            // on the board.
            GraphicsItem* item = items.value(*it);
            item->setItemTransform(item->transform() * items.value(parent)->transform());
            parentOf.insert(*it, parentOf.value(parent));
            depthOf.insert(*it, maxDepth);
            ++flattened;
        }
    }
    if (flattened > 0)
        qWarning().noquote() << QStringLiteral("%0 items were nested deeper than %1 levels; they were loaded at level %1.")
                                    .arg(flattened)
                                    .arg(maxDepth);

    // Parents first, so that no attachment walks a subtree; siblings in the order of the rows.
    std::vector<QList<GraphicsItem*>> levels(maxDepth + 1);
    for (const ItemData& row : rows) {
        const auto depth = depthOf.constFind(row.id);
        if (depth != depthOf.constEnd() && *depth > 0) {
            levels[*depth].append(items.value(row.id));
            // An id of two rows is attached once.
            depthOf.erase(depth);
        }
    }
    for (const QList<GraphicsItem*>& level : levels) {
        for (GraphicsItem* item : level) {
            GraphicsItem* parent = items.value(parentOf.value(item->getId()));
            // No loop can form (the ids were resolved above), so the ancestor test of
            // GraphicsItem::setParentItem, linear in the depth, is left out.
            static_cast<QGraphicsItem*>(item)->setParentItem(parent);
        }
    }

    QList<GraphicsItem*> result;
    result.reserve(items.size());
    // Depth first, parents before children, children in the scene's child order (z, then the
    // order of attachment, which is the query order); without recursion, however deep the tree.
    auto appendTree = [&result](GraphicsItem* top) {
        QList<GraphicsItem*> pending { top };
        while (!pending.isEmpty()) {
            GraphicsItem* item = pending.takeLast();
            result.append(item);
            const QList<GraphicsItem*> children = item->childGraphicsItems(false);
            for (auto child = children.crbegin(); child != children.crend(); ++child)
                pending.append(*child);
        }
    };
    for (const ItemData& row : rows) {
        GraphicsItem* item = items.take(row.id);
        if (item && !item->parentGraphicsItem())
            appendTree(item);
    }
    for (GraphicsItem* item : std::as_const(items)) {
        if (!item->parentGraphicsItem())
            appendTree(item);
    }
    return result;
}

} // namespace

QHash<qint64, ImageData> SceneSerializerSqlite::readImageRowsAhead(const std::function<void()>& meanwhile)
{
    // Each picture's row begins on a page between the pages its bytes and its neighbours' fill, so
    // that even its small columns are read from pages spread over the whole file: some 40
    // microseconds a picture, most of the reading of a board of photos.
    // Ranges of ids are read on several threads at once, each over a connection of its own.
    QHash<qint64, ImageData> rows;
    qint64 first = 0;
    qint64 last = -1;
    qint64 count = 0;
    {
        HandlePtr disk = getConnection(AccessMode::Read);
        if (disk->error.isSet()) {
            meanwhile();
            return rows;
        }
        const QSqlError error = runQuery(
            QStringLiteral("SELECT min(id), max(id), count(*) FROM images"),
            [&](QSqlQuery& query) {
                if (query.next() && !query.value(0).isNull()) {
                    first = query.value(0).toLongLong();
                    last = query.value(1).toLongLong();
                    count = query.value(2).toLongLong();
                }
                return QSqlError();
            },
            disk->connection);
        if (rowFailed(error))
            count = 0;
    }
    // Fewer pictures than this a range are read sooner on the one thread than handed to others,
    // which open connections of their own first.
    constexpr qint64 rowsPerRange = 256;
    // Ids spread wider than a board's ever are (a damaged or hostile file) are read one by one.
    constexpr qint64 widestSpan = qint64(1) << 40;
    QThreadPool* pool = QThreadPool::globalInstance();
    const qint64 ranges = std::min<qint64>(count / rowsPerRange, pool->maxThreadCount());
    if (ranges < 2 || last < first || last - first >= widestSpan) {
        meanwhile();
        return rows;
    }
    const qint64 span = last - first + 1;
    QMutex merged;
    // A cancel or the time bound of the load stops the reading threads too.
    const std::function<bool()> stop = StatementGuard::stopQuestion();
    const auto readRange = [this, first, span, ranges, &rows, &merged, &stop](qint64 range) {
        const StatementGuard guard(stop);
        const qint64 from = first + span * range / ranges;
        const qint64 to = first + span * (range + 1) / ranges - 1;
        QHash<qint64, ImageData> read;
        HandlePtr disk = getConnection(AccessMode::Read);
        if (disk->error.isSet())
            return;
        const QSqlError error = runQuery(
            QStringLiteral("SELECT id, origin, source, format, source_type, width, height FROM images "
                           "WHERE id BETWEEN ? AND ?"),
            [&read](QSqlQuery& query) {
                while (query.next()) {
                    ImageData image;
                    image.origin = query.value(1).toString();
                    image.source = query.value(2).toString();
                    image.format = query.value(3).toString();
                    image.linked = query.value(4).toInt() == linkedSourceType ? 1 : 0;
                    image.size = QSize(query.value(5).toInt(), query.value(6).toInt());
                    read.insert(query.value(0).toLongLong(), image);
                }
                return QSqlError();
            },
            { from, to }, disk->connection);
        // A range that failed is read again picture by picture, with its errors reported then.
        if (rowFailed(error))
            return;
        const QMutexLocker locker(&merged);
        rows.insert(read);
    };
    QSemaphore done;
    for (qint64 range = 0; range < ranges; ++range) {
        pool->start([&readRange, &done, range] {
            readRange(range);
            done.release();
        });
    }
    // Whatever this thread does meanwhile, it holds no connection while it waits: the readers
    // never wait for one of its locks.
    meanwhile();
    done.acquire(int(ranges));
    return rows;
}

Result<QList<GraphicsItem*>> SceneSerializerSqlite::getAllItems(const std::function<void(GraphicsItem*)>& madeTopItem)
{
    // Each kind's query carries the columns of "items" too, so that an item is whole as its row is
    // read: a picture in view starts loading then, not after a pass over every row of "items".
    QHash<qint64, ItemData> itemRows;
    const auto readKind = [&itemRows, &madeTopItem](const QString& table, const KindReader& reader,
                                                    const QHash<qint64, ImageData>& imageRows,
                                                    ItemsUnderConstruction& made, QSqlDatabase& db) -> Error {
        Error readerError;
        const QSqlError error = runQuery(
            // A column of a damaged file's kind table that "items" has too reads as the kind's for
            // the kind's reader, and as the one of "items" for the base data.
            QStringLiteral("SELECT %0.*, items.* FROM %0 INNER JOIN items on items.id = %0.id").arg(table),
            [&](QSqlQuery& query) {
                const Columns columns(query);
                const Columns itemColumns(query, Columns::Match::Last);
                while (query.next()) {
                    const ItemData base = readItemData(itemColumns);
                    GraphicsItem* item = reader(KindRow { columns, base, imageRows }, readerError);
                    if (!item)
                        break;
                    made.insert(item->getId(), item);
                    itemRows.insert(base.id, base);
                    if (madeTopItem && base.parent < 0)
                        madeTopItem(item);
                }
                return QSqlError();
            },
            db);
        if (rowFailed(error))
            return toResult(error, db).error();
        return readerError;
    };

    // While the pictures' rows are read ahead, which the pictures wait for, this thread reads the
    // order of the rows and the other kinds. The first failure is reported as a read in the order
    // rows, pictures, notes, drawings, groups would meet it.
    struct OtherKind
    {
        const char* table;
        KindReader reader;
    };
    const OtherKind otherKinds[] = {
        { "items_notes", readNote },
        { "items_drawings", readDrawing },
        { "items_groups", readGroup },
    };
    QList<qint64> rowOrder;
    Error orderError;
    Error otherKindError;
    ItemsUnderConstruction others;
    const QHash<qint64, ImageData> imageRows = readImageRowsAhead([&] {
        HandlePtr disk = getConnection(AccessMode::Read);
        if (disk->error.isSet()) {
            orderError = disk->error;
            return;
        }
        const QSqlError error = runQuery(
            QStringLiteral("SELECT id FROM items ORDER BY items.parent, items.id"),
            [&rowOrder](QSqlQuery& query) {
                while (query.next())
                    rowOrder.append(toId(query.value(0), -1));
                return QSqlError();
            },
            disk->connection);
        if (rowFailed(error)) {
            orderError = toResult(error, disk->connection).error();
            return;
        }
        for (const OtherKind& kind : otherKinds) {
            otherKindError = readKind(QLatin1String(kind.table), kind.reader, {}, others, disk->connection);
            if (otherKindError.isSet())
                return;
        }
    });
    if (orderError.isSet())
        return orderError;
    HandlePtr disk = getConnection(AccessMode::Read);
    if (disk->error.isSet())
        return disk->error;
    QSqlDatabase& db = disk->connection;

    ItemsUnderConstruction made;
    if (const Error error = readKind(QStringLiteral("items_images"), readImage, imageRows, made, db); error.isSet())
        return error;
    if (otherKindError.isSet())
        return otherKindError;
    // An id of rows of two kinds (a damaged file) keeps the item of the kind read last, as if the
    // kinds had been read one after another.
    for (auto other = others.items.cbegin(); other != others.items.cend(); ++other)
        made.insert(other.key(), other.value());
    others.released = true;

    // The maxima as 64-bit values: ids past 2^31 must not wrap onto rows that exist.
    qint64 maxItemId = -1;
    qint64 maxImageId = -1;
    const QSqlError error = runQuery(
        QStringLiteral("SELECT * FROM (SELECT max(CAST(id AS INTEGER)) FROM items), "
                       "(SELECT max(CAST(id AS INTEGER)) FROM images)"),
        [&maxItemId, &maxImageId](QSqlQuery& query) {
            if (query.next()) {
                maxItemId = query.value(0).isNull() ? 0 : query.value(0).toLongLong();
                maxImageId = query.value(1).isNull() ? 0 : query.value(1).toLongLong();
            }
            return QSqlError();
        },
        db);
    if (rowFailed(error))
        return toResult(error, db).error();
    nextItemId.store(counterAfter(maxItemId));
    nextImageId.store(counterAfter(maxImageId));

    QList<ItemData> rows;
    rows.reserve(rowOrder.size());
    for (const qint64 id : std::as_const(rowOrder)) {
        if (const auto row = itemRows.constFind(id); row != itemRows.cend())
            rows.append(*row);
    }
    made.released = true;
    const QList<GraphicsItem*> sorted = setParentsAndSort(rows, made.items);
    holdPlacements(sorted);
    return sorted;
}
