// The image rows of SceneSerializerSqlite: pictures stored straight into the autosave database,
// the threads that store at once sharing one commit, and their rows and bytes read back.

#include "storage/SceneSerializerSqlite.h"

#include "core/FileUtils.h"
#include "core/SoftAssert.h"
#include "images/ImageData.h"
#include "storage/SceneDatabase.h"
#include "storage/SceneRows.h"

#include <QMutexLocker>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include <sqlite3.h>

using namespace SceneRows;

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
