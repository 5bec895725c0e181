// The metadata row of SceneSerializerSqlite (view state, paths, checksum, thumbnail, saved flag
// and writer version).

#include "storage/SceneSerializerSqlite.h"

#include "storage/SceneDatabase.h"
#include "storage/SceneStateData.h"
#include "storage/VariantCodec.h"
#include "BrimlowVersion.h"

#include <QReadLocker>
#include <QSqlQuery>
#include <QWriteLocker>

// Named, not anonymous: the library compiles its sources in batches, whose anonymous namespaces
// are shared.
namespace metadataRow {

const QString metadataTable = QStringLiteral("metadata");
const QString idColumn = QStringLiteral("id");
// Each read and write in these functions binds this one id, so the table is used as a single row
// whose columns are filled independently.
constexpr qint64 metadataRowId = 0;

// A default-constructed QSqlError has the type NoError, which is why the query callbacks below
// return QSqlError() to report success, even when they found no row.
bool failed(const QSqlError& error)
{
    return error.type() != QSqlError::NoError;
}

} // namespace metadataRow

namespace mr = metadataRow;

// Columns and values pair by position, so both lists need the same length and order. The id must
// not be listed: it is added here. An error from the connection, the statement or the commit comes
// back as the result.
Result<EmptyResultType> SceneSerializerSqlite::upsertMetadata(DBType type, const QStringList& columns,
                                                              const QList<QVariant>& values)
{
    HandlePtr handle = type == DBType::Disk ? getConnection(AccessMode::Write)
                                            : openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    // The id is the first value the statement expects, so it goes in front of the caller's values:
    // { "thumbnail" } with { bytes } binds 0, then bytes.
    QList<QVariant> bound = values;
    bound.prepend(mr::metadataRowId);
    const QSqlError error = runQuery(buildUpsertSql(mr::metadataTable, mr::idColumn, columns), bound, handle->connection);
    if (mr::failed(error))
        return sqliteErrorToResult(error, handle->connection.databaseName());
    return handle->commit();
}

// The rectangle and the transform are stored as text made by variantToString, the form
// getSceneState decodes, while the scroll positions are bound as plain numbers. A change of format
// or column name has to be made in both methods.
Result<EmptyResultType> SceneSerializerSqlite::storeSceneState(const SceneStateData& state)
{
    return upsertMetadata(DBType::Memory,
                          { QStringLiteral("scene_rect"), QStringLiteral("view_transform"),
                            QStringLiteral("horizontal_scroll"), QStringLiteral("vertical_scroll") },
                          { variantToString(QVariant(state.sceneRect)), variantToString(QVariant(state.viewTransform)),
                            state.horizontalScroll, state.verticalScroll });
}

// A missing metadata row is not an error: the callback returns before it touches the state, and
// the caller gets a default-constructed SceneStateData.
Result<SceneStateData> SceneSerializerSqlite::getSceneState()
{
    HandlePtr handle = getConnection(AccessMode::Read);
    if (handle->error.isSet())
        return handle->error;
    SceneStateData state;
    const QSqlError error = runQuery(
        QStringLiteral("SELECT * FROM metadata where id=?"),
        [this, &state](QSqlQuery& query) {
            if (!query.next())
                return QSqlError();
            const QVariant rect = variantFromString(query.value(QStringLiteral("scene_rect")).toString(),
                                                   QMetaType::fromType<QRectF>());
            state.sceneRect = rect.toRectF();
            const QVariant transform = variantFromString(query.value(QStringLiteral("view_transform")).toString(),
                                                        QMetaType::fromType<QTransform>());
            // Text that does not decode to a transform gives the identity, so the view falls back
            // to no scaling or shift.
            state.viewTransform = transform.canConvert<QTransform>() ? transform.value<QTransform>() : QTransform();
            state.horizontalScroll = query.value(QStringLiteral("horizontal_scroll")).toInt();
            state.verticalScroll = query.value(QStringLiteral("vertical_scroll")).toInt();
            // The counter stays 64-bit: a scene whose ids passed 2^31 must not be handed an id in use.
            state.nextItemId = nextItemId.load();
            return QSqlError();
        },
        QList<QVariant> { mr::metadataRowId }, handle->connection);
    // The helper returns a Result of another type, so only its error is passed on.
    if (mr::failed(error))
        return sqliteErrorToResult(error, handle->connection.databaseName()).error();
    return state;
}

// ---------------------------------------------------------------------------------------------
// Paths and checksum: written to the disk at once and answered from memory afterwards.

namespace metadataRow {

// The cache and the lock come in by reference, so one function serves each cached column. The
// caller must pass the cache that belongs to the named column, and the lock that readMetadataText
// takes.
Result<EmptyResultType> storeCached(SceneSerializerSqlite& serializer, QReadWriteLock& lock, QString& cache,
                                    const QString& column, const QString& value)
{
    SceneSerializerSqlite::HandlePtr handle = serializer.getConnection(SceneSerializer::AccessMode::Write);
    if (handle->error.isSet())
        return handle->error;
    const QSqlError error = runQuery(buildUpsertSql(metadataTable, idColumn, { column }),
                                     QList<QVariant> { metadataRowId, value }, handle->connection);
    if (failed(error))
        return sqliteErrorToResult(error, handle->connection.databaseName());
    {
        // Getters on other threads may be copying this string, so the assignment needs the lock
        // exclusively.
        QWriteLocker locker(&lock);
        cache = value;
    }
    return handle->commit();
}

} // namespace metadataRow

// An empty cache means "not known", so a column last set to an empty text is asked from the
// database on each call.
Result<QString> SceneSerializerSqlite::readMetadataText(const QString& column, QString& cache)
{
    {
        // The lock is released before a connection is requested. storeCached takes it while
        // holding a write connection, so waiting for a connection under this lock could deadlock
        // the two.
        QReadLocker locker(&m_cacheLock);
        if (!cache.isEmpty())
            return cache;
    }
    HandlePtr handle = getConnection(AccessMode::Read);
    if (handle->error.isSet())
        return handle->error;
    QString value;
    // A column name cannot be bound as a parameter, so it is put into the statement's text. The
    // callers pass fixed literals, and it must stay that way.
    const QSqlError error = runQuery(
        QStringLiteral("SELECT %0 FROM metadata where id=?").arg(column),
        [&value](QSqlQuery& query) {
            // No row and a NULL column both end as an empty string with a successful result.
            if (query.next())
                value = query.value(0).toString();
            return QSqlError();
        },
        QList<QVariant> { mr::metadataRowId }, handle->connection);
    if (mr::failed(error))
        return sqliteErrorToResult(error, handle->connection.databaseName()).error();
    return value;
}

// This setter and getLastSavePath must name the same column and the same cache, as must the two
// pairs below.
Result<EmptyResultType> SceneSerializerSqlite::setLastSavePath(const QString& path)
{
    return mr::storeCached(*this, m_cacheLock, m_lastSavePathCache, QStringLiteral("last_save_path"), path);
}

Result<QString> SceneSerializerSqlite::getLastSavePath()
{
    return readMetadataText(QStringLiteral("last_save_path"), m_lastSavePathCache);
}

Result<EmptyResultType> SceneSerializerSqlite::setLastLoadPath(const QString& path)
{
    return mr::storeCached(*this, m_cacheLock, m_lastLoadPathCache, QStringLiteral("last_load_path"), path);
}

Result<QString> SceneSerializerSqlite::getLastLoadPath()
{
    return readMetadataText(QStringLiteral("last_load_path"), m_lastLoadPathCache);
}

Result<EmptyResultType> SceneSerializerSqlite::setLastLoadChecksum(const QString& checksum)
{
    return mr::storeCached(*this, m_cacheLock, m_lastLoadChecksumCache, QStringLiteral("last_load_checksum"), checksum);
}

Result<QString> SceneSerializerSqlite::getLastLoadChecksum()
{
    return readMetadataText(QStringLiteral("last_load_checksum"), m_lastLoadChecksumCache);
}

Result<EmptyResultType> SceneSerializerSqlite::storeThumbnail(const QByteArray& imageBytes)
{
    // No bytes store no thumbnail (NULL), not an empty picture.
    const QVariant value = imageBytes.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(imageBytes);
    // This goes to the disk directly because the flush sorts out NULL values: a NULL in the
    // working copy would not clear a thumbnail already stored.
    return upsertMetadata(DBType::Disk, { QStringLiteral("thumbnail") }, { value });
}

Result<EmptyResultType> SceneSerializerSqlite::markSavedWithVersion(bool saved)
{
    // The GUI thread writes after every saved command: there the working copy takes it, and the
    // flush carries it to the disk.
    const DBType type = QThread::currentThread() == thread() ? DBType::Memory : DBType::Disk;
    // One statement writes both columns, so the version is also updated when saved is false.
    return upsertMetadata(type, { QStringLiteral("application_version"), QStringLiteral("saved") },
                          { QString::fromLatin1(brimlowVersion), saved });
}
