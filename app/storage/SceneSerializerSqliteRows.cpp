// The row operations of SceneSerializerSqlite: item rows written into the working copy, image rows
// written straight into the autosave database, and the building of every item from the autosave
// database when a scene is opened.

#include "storage/SceneSerializerSqlite.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/GeometryUtils.h"
#include "core/SoftAssert.h"
#include "storage/SceneDatabase.h"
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
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QThreadPool>
#include <QSet>
#include <QPainterPath>
#include <QSizeF>
#include <QSqlField>
#include <QSqlRecord>
#include <QTime>
#include <QTransform>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <sqlite3.h>


namespace {

const QString idColumn = QStringLiteral("id");
const QString itemsTable = QStringLiteral("items");
const QString imagesTable = QStringLiteral("images");
const QString deletedColumn = QStringLiteral("deleted");

constexpr int embeddedSourceType = 1;
constexpr int linkedSourceType = 2;

bool rowFailed(const QSqlError& error)
{
    return error.type() != QSqlError::NoError;
}

Result<EmptyResultType> toResult(const QSqlError& error, const QSqlDatabase& db)
{
    return sqliteErrorToResult(error, db.databaseName());
}

// The columns and values of one row, in binding order; the id is bound first and is not listed.
struct RowValues
{
    QString table;
    QStringList columns;
    QList<QVariant> values;

    void add(const QString& column, const QVariant& value)
    {
        columns.append(column);
        values.append(value);
    }
};

RowValues itemRow(GraphicsItem* item)
{
    const GraphicsItem* parent = item->parentGraphicsItem();
    RowValues row { itemsTable, {}, {} };
    row.add(QStringLiteral("name"), item->name());
    row.add(QStringLiteral("transform"), variantToString(QVariant(item->transform())));
    row.add(QStringLiteral("sort_order"), variantToString(QVariant::fromValue(item->orderValue())));
    row.add(QStringLiteral("z"), item->zValue());
    row.add(QStringLiteral("opacity"), item->itemOpacity());
    row.add(QStringLiteral("parent"), parent ? parent->getId() : GraphicsItem::InvalidId);
    row.add(QStringLiteral("locked"), item->isLocked());
    row.add(QStringLiteral("comment"), item->comment());
    return row;
}

// The kind table of an item; a null string for an item of no kind.
QString kindTable(const GraphicsItem* item)
{
    if (qobject_cast<const GraphicsImageItem*>(item))
        return QStringLiteral("items_images");
    if (qobject_cast<const GraphicsTextItem*>(item))
        return QStringLiteral("items_notes");
    if (qobject_cast<const GraphicsDrawItem*>(item))
        return QStringLiteral("items_drawings");
    if (qobject_cast<const GraphicsGroupItem*>(item))
        return QStringLiteral("items_groups");
    return QString();
}

// The kind row of an item. The text colour of a note is written only by a full rewrite, and only
// as NULL, so that the flush keeps whatever the disk row holds.
RowValues kindRow(GraphicsItem* item, bool fullRewrite)
{
    RowValues row { kindTable(item), {}, {} };
    if (auto* image = qobject_cast<GraphicsImageItem*>(item)) {
        row.add(QStringLiteral("image"), image->imageHandle().resourceId());
        row.add(QStringLiteral("image_transform"), variantToString(QVariant(image->imageTransform())));
        row.add(QStringLiteral("image_bounds"), variantToString(QVariant::fromValue(image->cropPath())));
        row.add(QStringLiteral("flags"), qint32(image->imageFlags()));
        row.add(QStringLiteral("playback_state"), qint32(image->playbackState()));
        row.add(QStringLiteral("playback_frame"), qint32(image->currentFrame()));
        row.add(QStringLiteral("playback_speed"), image->playbackSpeed());
    } else if (auto* note = qobject_cast<GraphicsTextItem*>(item)) {
        row.add(QStringLiteral("text"), note->toHtml());
        if (fullRewrite)
            row.add(QStringLiteral("text_color"), QVariant());
        row.add(QStringLiteral("background_color"), variantToString(QVariant(note->backgroundColor())));
        row.add(QStringLiteral("style"), qint32(note->noteStyle()));
        row.add(QStringLiteral("fixed_size"), variantToString(QVariant(note->fixedSize())));
    } else if (auto* drawing = qobject_cast<GraphicsDrawItem*>(item)) {
        row.add(QStringLiteral("strokes"), variantToString(QVariant::fromValue(drawing->strokes())));
    } else if (auto* group = qobject_cast<GraphicsGroupItem*>(item)) {
        row.add(QStringLiteral("background_color"), variantToString(QVariant(group->color())));
        row.add(QStringLiteral("lock_mode"), qint32(group->lockMode()));
    }
    return row;
}

QSqlError insertRow(const RowValues& row, qint64 id, const QSqlDatabase& db)
{
    QStringList columns = row.columns;
    columns.prepend(idColumn);
    QList<QVariant> values = row.values;
    values.prepend(id);
    return runQuery(buildInsertSql(row.table, columns), values, db);
}

QSqlError upsertRow(const RowValues& row, qint64 id, const QSqlDatabase& db)
{
    QList<QVariant> values = row.values;
    values.prepend(id);
    return runQuery(buildUpsertSql(row.table, idColumn, row.columns), values, db);
}

// The upsert of one row through the statement that the handle's connection keeps prepared.
QSqlError upsertPrepared(const RowValues& row, qint64 id, SceneSerializerSqlite::DBConnectionHandle& handle)
{
    const QString statement = buildUpsertSql(row.table, idColumn, row.columns);
    QList<QVariant> values = row.values;
    values.prepend(id);
    std::shared_ptr<QSqlQuery>& query = handle.entry->statements[statement];
    if (!query) {
        auto prepared = std::make_shared<QSqlQuery>(handle.connection);
        prepared->setForwardOnly(true);
        if (!prepared->prepare(statement)) {
            const QSqlError error = prepared->lastError();
            handle.entry->statements.remove(statement);
            qWarning() << "SceneSerializer(" << handle.connection.connectionName() << "): Failed querying"
                       << substituteValues(statement, values) << ": " << error.text();
            return error;
        }
        query = std::move(prepared);
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        query->bindValue(int(i), values[i], QSql::In);
    const bool ok = query->exec();
    const QSqlError error = query->lastError();
    // Reset at once: a finished statement keeps nothing of the transaction alive.
    query->finish();
    if (!ok)
        qWarning() << "SceneSerializer(" << handle.connection.connectionName() << "): Failed querying"
                   << substituteValues(statement, values) << ": " << error.text();
    return error;
}

// Whether a value would reach the database as NULL (and so be sorted out by the flush).
bool isVariantNull(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return value.toTime().isNull();
    case QMetaType::QDateTime:
        return value.toDateTime().isNull();
    case QMetaType::QUuid:
        return value.toUuid().isNull();
    default:
        return false;
    }
}

// The counter that follows the largest stored id; ids below 0 (a damaged file) count as none.
qint64 counterAfter(qint64 maxId)
{
    if (maxId < 0)
        return 1;
    return maxId < std::numeric_limits<qint64>::max() ? maxId + 1 : maxId;
}

// Raises the id counter past an id that is in use; never lowers it.
void raiseCounter(std::atomic<qint64>& counter, qint64 id)
{
    if (id == std::numeric_limits<qint64>::max())
        return;
    qint64 current = counter.load();
    while (id >= current && !counter.compare_exchange_weak(current, id + 1)) {
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Item rows

Result<qint64> SceneSerializerSqlite::storeItems(GraphicsItem* item, qint64 itemId)
{
    HandlePtr handle = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    const QSqlDatabase& db = handle->connection;

    qint64 id = itemId;
    if (id < 0)
        id = nextItemId.fetch_add(1);
    else
        raiseCounter(nextItemId, id);

    QSqlError error = insertRow(itemRow(item), id, db);
    const RowValues kind = kindRow(item, false);
    if (!rowFailed(error) && !kind.table.isNull())
        error = insertRow(kind, id, db);
    if (rowFailed(error))
        return toResult(error, db).error();
    const Result<EmptyResultType> committed = handle->commit();
    if (committed.hasError())
        return committed.error();
    return id;
}

Result<EmptyResultType> SceneSerializerSqlite::updateItems(GraphicsItem* item)
{
    HandlePtr handle = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    const QSqlDatabase& db = handle->connection;
    const qint64 id = item->getId();

    for (RowValues row : { itemRow(item), kindRow(item, true) }) {
        if (row.table.isNull())
            continue;
        row.add(deletedColumn, 0);
        const QSqlError error = upsertPrepared(row, id, *handle);
        if (rowFailed(error))
            return toResult(error, db);
    }
    return handle->commit();
}

Result<EmptyResultType> SceneSerializerSqlite::setItemsDeleted(GraphicsItem* item)
{
    HandlePtr handle = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    const QSqlDatabase& db = handle->connection;

    for (const QString& table : { itemsTable, kindTable(item) }) {
        if (table.isNull())
            continue;
        RowValues row { table, {}, {} };
        row.add(deletedColumn, 1);
        const QSqlError error = upsertPrepared(row, item->getId(), *handle);
        if (rowFailed(error))
            return toResult(error, db);
    }
    return handle->commit();
}

Result<EmptyResultType> SceneSerializerSqlite::setItemIdDeleted(qint64 itemId)
{
    HandlePtr handle = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    const QSqlDatabase& db = handle->connection;

    // Without the item its kind is unknown: every item table gets the mark, and a table without a
    // row of the id has nothing for the flush to delete.
    const SceneSchema& schema = sceneSchema();
    for (auto table = schema.cbegin(); table != schema.cend(); ++table) {
        if (table.key() != itemsTable && !table.key().startsWith(QStringLiteral("items_")))
            continue;
        RowValues row { table.key(), {}, {} };
        row.add(deletedColumn, 1);
        const QSqlError error = upsertPrepared(row, itemId, *handle);
        if (rowFailed(error))
            return toResult(error, db);
    }
    return handle->commit();
}

Result<EmptyResultType> SceneSerializerSqlite::updateItemAttributes(GraphicsItem* item, const QList<QString>& columns,
                                                                    const QList<QVariant>& values)
{
    HandlePtr handle = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    const QSqlDatabase& db = handle->connection;

    QList<QString> attributeNames = columns;
    QList<QVariant> attributeValues = values;
    for (const QString& table : { itemsTable, kindTable(item) }) {
        if (table.isNull())
            continue;
        RowValues row { table, {}, {} };
        const QMap<QString, QString> schemaColumns = sceneSchema().value(table);
        for (auto column = schemaColumns.cbegin(); column != schemaColumns.cend(); ++column) {
            // The key is never written this way, and the pending-state column is the flush's own.
            if (column.key() == idColumn || isMemoryOnlyColumn(column.key()))
                continue;
            const qsizetype index = attributeNames.indexOf(column.key());
            if (index < 0)
                continue;
            QVariant var = index < attributeValues.size() ? attributeValues[index] : QVariant();
            if (var.metaType() == QMetaType::fromType<QString>() && var.toString().isEmpty())
                var = QString(QLatin1String(""));
            SOFT_ASSERT(!isVariantNull(var),
                        QStringLiteral("Trying to store NULL value to '%0', this will not work since the flush "
                                       "sorts out NULL values.")
                            .arg(column.key()));
            row.add(column.key(), var);
            attributeNames.removeAt(index);
            if (index < attributeValues.size())
                attributeValues.removeAt(index);
        }
        if (row.columns.isEmpty())
            continue;
        const QSqlError error = upsertPrepared(row, item->getId(), *handle);
        if (rowFailed(error))
            return toResult(error, db);
    }
    const Result<EmptyResultType> committed = handle->commit();
    if (committed.hasError())
        return committed;
    SOFT_ASSERT(attributeNames.isEmpty(),
                QStringLiteral("Not all given attribute names was found in the database! Missing attributes: '%0'")
                    .arg(attributeNames.join(QStringLiteral("', '"))));
    return EmptyResultType();
}

// ---------------------------------------------------------------------------------------------
// Image rows

struct SceneSerializerSqlite::ImageStoreRequest
{
    const ImageData* data = nullptr;
    QString checksum;
    qint64 id = -1;
    // Set for the row of a picture shown before it was written: inserted under this id.
    qint64 reservedId = -1;
    Error error;
    bool written = false;
};

namespace {

RowValues newImageRow(const ImageData& imageData, const QString& checksum)
{
    const bool linked = imageData.linked != 0;
    RowValues row { imagesTable, {}, {} };
    row.add(QStringLiteral("origin"), imageData.origin);
    row.add(QStringLiteral("source"), imageData.source);
    row.add(QStringLiteral("format"), imageData.format);
    row.add(QStringLiteral("checksum"), checksum);
    row.add(QStringLiteral("source_type"), linked ? linkedSourceType : embeddedSourceType);
    if (!linked)
        row.add(QStringLiteral("data"), imageData.data);
    row.add(QStringLiteral("width"), imageData.size.width());
    row.add(QStringLiteral("height"), imageData.size.height());
    return row;
}

// The row of one image in the disk database's open write transaction: an embedded image with the
// checksum of one already stored (a linked one with its source) takes that row.
QSqlError writeImageRow(const ImageData& imageData, const QString& checksum, const QSqlDatabase& db, qint64& id,
                        std::atomic<qint64>& nextImageId, qint64 reservedId)
{
    const bool linked = imageData.linked != 0;
    id = -1;
    if (reservedId >= 0) {
        // The picture is shown under this id already: a row of the same bytes cannot stand in.
        id = reservedId;
        return insertRow(newImageRow(imageData, checksum), id, db);
    }
    auto takeId = [&id](QSqlQuery& query) {
        if (query.next())
            id = query.value(0).toLongLong();
        return QSqlError();
    };
    QSqlError error;
    if (linked) {
        error = runQuery(QStringLiteral("SELECT id FROM images where source=? AND source_type=?"), takeId,
                         { imageData.source, linkedSourceType }, db);
    } else {
        error = runQuery(QStringLiteral("SELECT id FROM images where checksum=? AND source_type=?"), takeId,
                         { checksum, embeddedSourceType }, db);
    }
    if (rowFailed(error))
        return error;

    if (id > -1) {
        RowValues row { imagesTable, {}, {} };
        row.add(QStringLiteral("origin"), imageData.origin);
        row.add(QStringLiteral("source"), imageData.source);
        row.add(QStringLiteral("checksum"), checksum);
        error = upsertRow(row, id, db);
        if (!rowFailed(error))
            raiseCounter(nextImageId, id);
        return error;
    }
    id = nextImageId.fetch_add(1);
    return insertRow(newImageRow(imageData, checksum), id, db);
}

} // namespace

Result<qint64> SceneSerializerSqlite::storeImage(const ImageData& imageData)
{
    SOFT_ASSERT(imageData.size.isValid(), "When storing a image in the db a size must be set.");
    const bool linked = imageData.linked != 0;
    ImageStoreRequest request;
    request.data = &imageData;
    if (!linked) {
        SOFT_ASSERT(!imageData.data.isNull(), "Trying to store an image with empty data in the db");
        // Hashed before any lock, so that threads storing images together hash at the same time.
        request.checksum = md5Hex(imageData.data);
    }
    storeImageRequests({ &request });
    if (request.error.isSet())
        return request.error;
    return request.id;
}

void SceneSerializerSqlite::storeImages(QList<NewImage>& images)
{
    std::vector<ImageStoreRequest> requests(size_t(images.size()));
    QList<ImageStoreRequest*> batch;
    batch.reserve(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const NewImage& image = images.at(i);
        SOFT_ASSERT(image.data->size.isValid(), "When storing a image in the db a size must be set.");
        ImageStoreRequest& request = requests[size_t(i)];
        request.data = image.data;
        if (image.data->linked == 0)
            request.checksum = image.checksum.isEmpty() ? md5Hex(image.data->data) : image.checksum;
        batch.append(&request);
    }
    if (!batch.isEmpty())
        storeImageRequests(batch);
    for (qsizetype i = 0; i < images.size(); ++i) {
        const ImageStoreRequest& request = requests[size_t(i)];
        images[i].id = request.error.isSet() ? -1 : request.id;
        images[i].error = request.error;
    }
}

void SceneSerializerSqlite::storeImageRequests(const QList<ImageStoreRequest*>& requests)
{
    if (threadHoldsDatabase()) {
        storeImageBatch(requests);
        return;
    }
    const auto allWritten = [&requests] {
        return std::all_of(requests.cbegin(), requests.cend(),
                           [](const ImageStoreRequest* request) { return request->written; });
    };
    // Appended together, the requests go into the same batch.
    QMutexLocker locker(&m_imageBatchMutex);
    m_imageBatchQueue.append(requests);
    while (!allWritten()) {
        if (m_imageBatchWriter) {
            m_imageBatchWritten.wait(&m_imageBatchMutex);
            continue;
        }
        // No batch is being written: this thread writes every row waiting, its own among them.
        m_imageBatchWriter = true;
        const QList<ImageStoreRequest*> batch = std::exchange(m_imageBatchQueue, {});
        locker.unlock();
        storeImageBatch(batch);
        locker.relock();
        for (ImageStoreRequest* written : batch)
            written->written = true;
        m_imageBatchWriter = false;
        m_imageBatchWritten.wakeAll();
    }
}

qint64 SceneSerializerSqlite::reserveImageId()
{
    return nextImageId.fetch_add(1);
}

void SceneSerializerSqlite::storeImageRows(QList<ImageRow>& rows)
{
    std::vector<ImageStoreRequest> requests(size_t(rows.size()));
    QList<ImageStoreRequest*> batch;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ImageStoreRequest& request = requests[size_t(i)];
        const ImageRow& row = rows.at(i);
        request.data = row.data;
        request.reservedId = row.id;
        request.checksum = row.checksum;
        if (request.checksum.isEmpty() && row.data->linked == 0)
            request.checksum = md5Hex(row.data->data);
        batch.append(&request);
    }
    if (!batch.isEmpty())
        storeImageBatch(batch);
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].error = requests[size_t(i)].error;
}

void SceneSerializerSqlite::storeImageBatch(const QList<ImageStoreRequest*>& batch)
{
    const auto failAll = [&batch](const Error& error) {
        for (ImageStoreRequest* request : batch)
            request->error = error;
    };
    const auto oneByOne = [this, &batch]() {
        for (ImageStoreRequest* request : batch)
            storeImageBatch({ request });
    };
    HandlePtr disk = getConnection(AccessMode::Write);
    if (disk->error.isSet()) {
        failAll(disk->error);
        return;
    }
    const QSqlDatabase& db = disk->connection;
    for (ImageStoreRequest* request : batch) {
        const QSqlError error
            = writeImageRow(*request->data, request->checksum, db, request->id, nextImageId, request->reservedId);
        if (!rowFailed(error))
            continue;
        if (batch.size() == 1) {
            failAll(toResult(error, db).error());
            return;
        }
        disk.reset();
        oneByOne();
        return;
    }
    const Result<EmptyResultType> committed = disk->commit();
    if (committed.hasError()) {
        if (batch.size() == 1) {
            failAll(committed.error());
            return;
        }
        disk.reset();
        oneByOne();
        return;
    }

    // Withdraws a deletion mark of these ids, while the disk handle keeps any flush from coming
    // between the rows and the marks.
    HandlePtr memory = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (memory->error.isSet()) {
        failAll(memory->error);
        return;
    }
    for (const ImageStoreRequest* request : batch) {
        // A reserved id was never marked but by its own picture's going, which must stand.
        if (request->reservedId >= 0)
            continue;
        const QSqlError error = runQuery(QStringLiteral("DELETE FROM images WHERE id=?"), { request->id },
                                         memory->connection);
        if (rowFailed(error)) {
            failAll(toResult(error, memory->connection).error());
            return;
        }
    }
    const Result<EmptyResultType> marked = memory->commit();
    if (marked.hasError())
        failAll(marked.error());
}

Result<EmptyResultType> SceneSerializerSqlite::updateImage(qint64 imageId, const ImageData& data)
{
    HandlePtr disk = getConnection(AccessMode::Write);
    if (disk->error.isSet())
        return disk->error;
    const QSqlError error
        = runQuery(QStringLiteral("UPDATE images SET origin=?, source=?, width=?, height=? WHERE id=?"),
                   { data.origin, data.source, data.size.width(), data.size.height(), imageId }, disk->connection);
    if (rowFailed(error))
        return toResult(error, disk->connection);
    return disk->commit();
}

Result<EmptyResultType> SceneSerializerSqlite::setImagesDeleted(qint64 imageId)
{
    HandlePtr memory = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (memory->error.isSet())
        return memory->error;
    RowValues row { imagesTable, {}, {} };
    row.add(deletedColumn, 1);
    const QSqlError error = upsertRow(row, imageId, memory->connection);
    if (rowFailed(error))
        return toResult(error, memory->connection);
    return memory->commit();
}

namespace {

Result<ImageData> readImageRow(SceneSerializerSqlite::DBConnectionHandle& disk, const QString& statement,
                               qint64 imageId, const std::function<void(const QSqlQuery&)>& onRow = {})
{
    ImageData image;
    const QSqlError error = runQuery(
        statement,
        [&image, &onRow](QSqlQuery& query) {
            if (!query.next())
                return QSqlError();
            if (onRow)
                onRow(query);
            const QSqlRecord record = query.record();
            image.origin = query.value(QStringLiteral("origin")).toString();
            image.source = query.value(QStringLiteral("source")).toString();
            image.format = query.value(QStringLiteral("format")).toString();
            if (record.indexOf(QStringLiteral("data")) >= 0) {
                const QVariant data = query.value(QStringLiteral("data"));
                image.data = data.toByteArray();
                // Null bytes send a decode to the linked file; a stored picture of no bytes (one
                // emptied as damaged) is no link, and must not take a file found elsewhere.
                if (!data.isNull() && image.data.isNull())
                    image.data = QByteArray("", 0);
            }
            image.size = QSize(query.value(QStringLiteral("width")).toInt(), query.value(QStringLiteral("height")).toInt());
            image.linked = query.value(QStringLiteral("source_type")).toInt() == linkedSourceType ? 1 : 0;
            return QSqlError();
        },
        { imageId }, disk.connection);
    if (rowFailed(error))
        return toResult(error, disk.connection).error();
    return image;
}

// A picture's bytes read from its row's blob straight into the array that keeps them. Through a
// query they were copied twice more, into the statement's value and then into Qt's: for a board
// of photos that was an eighth of the processor time of showing them. False when the blob cannot be
// read so (the row went, or its value is no blob); the caller then reads it through a query.
bool readImageBlob(const QSqlDatabase& db, qint64 rowId, qint64 expectedSize, QByteArray& bytes)
{
    sqlite3* handle = rawSqliteHandle(db);
    sqlite3_blob* blob = nullptr;
    if (!handle || sqlite3_blob_open(handle, "main", "images", "data", rowId, 0, &blob) != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return false;
    }
    const int size = sqlite3_blob_bytes(blob);
    bool ok = size == expectedSize;
    if (ok) {
        bytes = size > 0 ? QByteArray(size, Qt::Uninitialized) : QByteArray("", 0);
        ok = size == 0 || sqlite3_blob_read(blob, bytes.data(), size, 0) == SQLITE_OK;
    }
    sqlite3_blob_close(blob);
    if (!ok)
        bytes = QByteArray();
    return ok;
}

} // namespace

Result<ImageData> SceneSerializerSqlite::getImage(qint64 imageId)
{
    HandlePtr disk = getConnection(AccessMode::Read);
    if (disk->error.isSet())
        return disk->error;
    qint64 rowId = -1;
    qint64 blobSize = -1;
    const Result<ImageData> row = readImageRow(
        *disk,
        QStringLiteral("SELECT origin, source, format, source_type, width, height, rowid AS blob_row, "
                       "typeof(data) AS data_type, length(data) AS data_size FROM images where id=?"),
        imageId, [&rowId, &blobSize](const QSqlQuery& query) {
            if (query.value(QStringLiteral("data_type")).toString() != QLatin1String("blob"))
                return;
            rowId = query.value(QStringLiteral("blob_row")).toLongLong();
            blobSize = query.value(QStringLiteral("data_size")).toLongLong();
        });
    ImageData image = row.isOk() ? row.value() : ImageData();
    if (!row.isOk() || rowId < 0 || blobSize > std::numeric_limits<int>::max()
        || !readImageBlob(disk->connection, rowId, blobSize, image.data))
        return readImageRow(*disk, QStringLiteral("SELECT * FROM images where id=?"), imageId);
    return image;
}

Result<ImageData> SceneSerializerSqlite::getImageMetadata(qint64 imageId)
{
    HandlePtr disk = getConnection(AccessMode::Read);
    if (disk->error.isSet())
        return disk->error;
    return readImageRow(
        *disk, QStringLiteral("SELECT origin, source, format, source_type, width, height FROM images where id=?"),
        imageId);
}

// ---------------------------------------------------------------------------------------------
// Loading items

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
