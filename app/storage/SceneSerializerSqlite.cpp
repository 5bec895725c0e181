/*
 * Keeps a scene in two in-memory working copies and an autosave file on disk. Writes go to the
 * current copy; a flush makes the other copy current and merges the retired one into the file.
 * Work on either side goes through a handle from openConnection(), which takes the locks, reuses
 * the calling thread's connection and, for the outermost writer, holds a transaction that is
 * rolled back unless commit() is called. lockAccess() shuts other threads out while connections
 * are closed or replaced. The functions on scene files further down open short-lived connections
 * of their own and leave this state alone.
 */
#include "storage/SceneSerializerSqlite.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/SoftAssert.h"
#include "core/TempResourceRegistry.h"
#include "storage/DbFlushScheduler.h"
#include "storage/LongPathVfs.h"
#include "storage/SceneDatabase.h"
#include "storage/SceneFileConnection.h"
#include "storage/SceneStateData.h"
#include "storage/StatementGuard.h"
#include "storage/VariantCodec.h"

#include "images/ImageData.h"
#include "images/ImageUtils.h"
#include "BrimlowVersion.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlRecord>
#include <QUuid>

namespace {

const QString autosaveName = QStringLiteral("AutoSave.brw");
// The bound of the file operations that read or write a row or two whatever the file's size.
constexpr std::chrono::seconds shortFileBound { 10 };

// Part of each connection's name, so that a thread finds its own connection again and gets no
// other thread's.
QString threadIdText()
{
    return QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

bool isError(const QSqlError& error)
{
    return error.type() != QSqlError::NoError;
}

} // namespace

// A refused handle carries only the error. It has no group, which tells the destructor that there
// are no locks to give back.
SceneSerializerSqlite::DBConnectionHandle::DBConnectionHandle(const Error& error)
    : error(error)
{
}

// Gives back what openConnection() took. The rollback comes first, while the locks still keep
// others out, and it is the outermost write handle that does it: a nested handle that goes without
// commit() leaves the outer transaction as it is.
SceneSerializerSqlite::DBConnectionHandle::~DBConnectionHandle()
{
    if (!group)
        return;
    const bool write = isWrite();
    if (outermost && write && !finished)
        connection.rollback();
    // The copy of the connection goes before any lock: once they are free, another thread may close
    // the connection, and it must find no copy left in use.
    connection = QSqlDatabase();
    if (entry) {
        if (--entry->useCount == 0 && entry->bufferLock) {
            entry->bufferLock->unlock();
            entry->bufferLock = nullptr;
        }
        entry.reset();
    }
    // A handle made inside this thread's exclusive section took no access locks, so it must not
    // release the section's own.
    if (!accessHeld) {
        group->accessLock.unlock();
        if (write)
            group->writeAccessLock.unlock();
    }
    if (write)
        group->databaseLock.unlockWrite();
    else
        group->databaseLock.unlockRead();
}

// The outermost write handle commits for all handles nested in it; for the others this only sets
// finished. When the commit fails, finished stays false and the destructor rolls back. A handle
// with an error commits nothing and reports no failure here, so callers check error as soon as
// they get the handle.
Result<EmptyResultType> SceneSerializerSqlite::DBConnectionHandle::commit()
{
    if (group && !error.isSet()) {
        if (isWrite() && outermost) {
            if (const QSqlError failure = commitTransaction(connection); isError(failure))
                return sqliteErrorToResult(failure, connection.databaseName());
            // Set for working copies alone: rows committed there still have to reach the disk,
            // while a commit to the autosave file needs no flush.
            if (bufferLock)
                serializer->m_flushScheduler->scheduleFlush(false);
        }
        finished = true;
    }
    return EmptyResultType();
}

SceneSerializerSqlite::SceneSerializerSqlite(TempResourceRegistry& server, QObject* parent)
    : QObject(parent)
    , m_server(server)
{
    registerSceneValueTypes();
    // Before the first connection: SQLite shares the working copies' cache only between
    // connections of one file layer, so that none may be opened through another.
    LongPathVfs::install();

    m_server.registerTempResource(autosaveName, 1);
    m_server.registerTempResource(QStringLiteral("AutoSave.brw-journal"), 0);
    m_server.registerTempResource(QStringLiteral("AutoSave.brw.tmpbrw"), 0);
    m_server.registerTempResource(QStringLiteral("AutoSave\\.[0-9]+\\.brw"), 0);

    m_flushScheduler = std::make_unique<DbFlushScheduler>(*this);
    m_formatVersion = sceneFormatVersion;
}

SceneSerializerSqlite::~SceneSerializerSqlite()
{
    // A leftover external transaction holds read locks of this thread; rolling it back first keeps
    // the exclusive section below from waiting on itself.
    m_externalTransaction.reset();
    // A flush queued on the flush thread would otherwise run while this object is half gone, or
    // after the autosave file was deleted below and create it again.
    m_flushScheduler->stop();

    // close() takes the section again as a nested one, so no other thread can open a connection
    // between the closing and the deletion of the file.
    lockAccess(AccessMode::Read | AccessMode::Write);
    close();
    deleteTempDb();
    if (m_flushFailed) {
        m_flushFailed = false;
        Q_EMIT syncFinished();
    }
    unlockAccess();
    m_flushScheduler.reset();
}

// Index 1 gives file:memdb1?mode=memory&cache=shared. Connections with the same name share one
// database, which SQLite drops with its last connection. The code relies on this both ways: one
// connection has to stay open to keep the rows, and closing them all empties the copy.
QString SceneSerializerSqlite::memoryDatabaseUri(int index)
{
    return QStringLiteral("file:memdb%0?mode=memory&cache=shared").arg(index);
}

// ---------------------------------------------------------------------------------------------
// Connections

QString SceneSerializerSqlite::tempDbPath()
{
    QMutexLocker locker(&m_diskLocks.connectionMutex);
    if (m_autosavePath.isEmpty()) {
        const QString base = m_server.getTempFolder(autosaveName);
        const QString prefix = base.left(base.size() - autosaveName.size());
        QString path = base;
        // With AutoSave.brw and 0-AutoSave.brw taken, the result is 1-AutoSave.brw. After 100
        // rounds the path is 99-AutoSave.brw, which may exist as well and is dealt with below.
        for (int i = 0; i < 100 && QFile::exists(path); ++i)
            path = prefix + QString::number(i) + QLatin1Char('-') + autosaveName;
        // An old autosave must never become the new scene's database.
        if (QFile::exists(path)) {
            // The journal has to go with its database: SQLite could otherwise roll the old pages
            // back into the new file of the same name. If the old file can't be removed, a random
            // name avoids it.
            if (QFile::remove(path))
                QFile::remove(path + QStringLiteral("-journal"));
            else
                path = prefix + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('-') + autosaveName;
        }
        m_autosavePath = path;
    }
    return m_autosavePath;
}

void SceneSerializerSqlite::deleteTempDb()
{
    QMutexLocker locker(&m_diskLocks.connectionMutex);
    QFile file(m_autosavePath);
    if (!m_autosavePath.isEmpty() && file.exists() && !file.remove()) {
        qDebug() << Q_FUNC_INFO;
        qWarning().noquote() << QStringLiteral("Failed to discard autosave '%0': %1").arg(m_autosavePath, file.errorString());
    }
    // Cleared even when the removal failed, so that the next tempDbPath() looks for a free name
    // again.
    m_autosavePath.clear();
}

// For failures after the database lock was taken: releases that lock, then leaves the access locks
// to refused(). A failure to get the database lock itself goes straight to refused().
SceneSerializerSqlite::HandlePtr SceneSerializerSqlite::openFailed(DbLockGroup& group, bool held, bool write,
                                                                   const Error& error)
{
    if (write)
        group.databaseLock.unlockWrite();
    else
        group.databaseLock.unlockRead();
    return refused(group, held, write, error);
}

SceneSerializerSqlite::HandlePtr SceneSerializerSqlite::refused(DbLockGroup& group, bool held, bool write,
                                                                const Error& error)
{
    if (!held) {
        group.accessLock.unlock();
        if (write)
            group.writeAccessLock.unlock();
    }
    return std::make_unique<DBConnectionHandle>(error);
}

// Takes the access locks, then the database lock, then connectionMutex, and finds or opens the
// calling thread's connection. A map is passed by the flush alone, to name the working copy to
// open; otherwise the type and the current index choose. Each way out before the handle is built
// has to give back what was taken so far, in openFailed() or refused().
SceneSerializerSqlite::HandlePtr SceneSerializerSqlite::openConnection(DBType type, AccessModes mode,
                                                                       ConnectionMap* map, bool forceMigrate)
{
    const bool held = m_lockerThread.load() == QThread::currentThreadId();
    DbLockGroup& group = type == DBType::Disk ? m_diskLocks : m_memoryLocks;
    // Write has to be the only flag: Read and Write together count as reading here and begin no
    // transaction.
    const bool write = mode == AccessModes(AccessMode::Write);

    if (!held) {
        // Tried, not waited for: while another thread has an exclusive section, callers get the
        // locked error at once. The section's own thread skips this, as it holds the locks
        // already.
        if (!group.accessLock.tryLockForRead())
            return std::make_unique<DBConnectionHandle>(Error(Error::Inaccessible, ErrorCodes::dblocked));
        if (write && !group.writeAccessLock.tryLockForRead()) {
            group.accessLock.unlock();
            return std::make_unique<DBConnectionHandle>(Error(Error::Inaccessible, ErrorCodes::dblocked));
        }
    }
    if (write) {
        // Refused only when this thread reads and another reader already waits to write: waiting
        // here would have the two wait for each other for ever.
        if (!group.databaseLock.lockForWrite())
            return refused(group, held, write, Error(Error::Inaccessible, ErrorCodes::dblocked));
    } else {
        group.databaseLock.lockForRead();
    }

    QMutexLocker locker(&group.connectionMutex);

    const QString threadId = threadIdText();
    auto memoryName = [&threadId](int index) { return QStringLiteral("MemSerializer%0 %1").arg(index).arg(threadId); };
    int memoryIndex = m_currentMemoryConnections;
    ConnectionMap* connections = map;
    if (!connections && type == DBType::Disk) {
        connections = &m_diskConnections;
    } else if (!connections) {
        // A thread inside a handle stays on its connection, and so inside its transaction, even when a
        // flush has made the other copy current meanwhile; the flush waits for it.
        const int retired = 1 - m_currentMemoryConnections;
        // If this thread has a handle open on copy 0 and a flush makes copy 1 current, its next
        // handle still goes to copy 0.
        const std::shared_ptr<ConnectionEntry> inUse = m_memoryConnections[retired].value(memoryName(retired));
        if (inUse && inUse->useCount > 0)
            memoryIndex = retired;
        connections = &m_memoryConnections[memoryIndex];
    } else if (type == DBType::Memory) {
        memoryIndex = connections == &m_memoryConnections[0] ? 0 : 1;
    }
    const QString name
        = type == DBType::Disk ? QStringLiteral("Serializer %0").arg(threadId) : memoryName(memoryIndex);

    // The user's file being opened is read as it is and never written.
    if (type == DBType::Disk && !map && !m_readSource.isEmpty() && write) {
        locker.unlock();
        return openFailed(group, held, write, Error(Error::Inaccessible, ErrorCodes::dblocked));
    }
    std::shared_ptr<ConnectionEntry> entry = connections->value(name);
    if (!entry) {
        // The first connection to a working copy creates the schema; later ones find it through
        // the shared cache. The disk branches below set their own value.
        bool first = connections->isEmpty();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // The working copies share their cache through their URI; the autosave file is not put in
        // shared-cache mode, so that its readers and writers wait for each other instead of failing.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        Result<EmptyResultType> opened;
        if (type == DBType::Disk && !map && !m_readSource.isEmpty()) {
            // The source is opened read-only, so it must not go through migrateDb().
            first = false;
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
            db.setDatabaseName(m_readSource);
            opened = sqliteErrorToResult(StatementGuard::openUntrusted(db), db.databaseName());
        } else if (type == DBType::Disk) {
            // A file that has no name yet, or is gone, needs its schema created. tempDbPath()
            // locks connectionMutex, which is held here already, so that mutex has to be
            // recursive.
            first = forceMigrate || m_autosavePath.isEmpty() || !QFile::exists(m_autosavePath);
            if (first)
                tempDbPath();
            db.setDatabaseName(m_autosavePath);
            if (const QSqlError openError = StatementGuard::openUntrusted(db); isError(openError)) {
                opened = sqliteErrorToResult(openError, db.databaseName());
            } else {
                // The autosave file is what remains after a crash. EXTRA also syncs the folder
                // once the journal is deleted, so that a power cut can't bring the journal back
                // and undo a finished commit.
                QSqlError error = runQuery(QStringLiteral("PRAGMA journal_mode = DELETE"), db);
                if (!isError(error))
                    error = runQuery(QStringLiteral("PRAGMA synchronous = EXTRA"), db);
                opened = sqliteErrorToResult(error, db.databaseName());
            }
        } else {
            db.setDatabaseName(memoryDatabaseUri(memoryIndex));
            if (!db.open())
                opened = sqliteErrorToResult(db.lastError(), db.databaseName());
        }
        if (opened.isOk() && first)
            opened = sqliteErrorToResult(migrateDb(db, type), db.databaseName());
        if (opened.hasError()) {
            // Qt wants no copy of the connection left when its name is removed, so the local one
            // is emptied first.
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            locker.unlock();
            return openFailed(group, held, write, opened.error());
        }
        entry = std::make_shared<ConnectionEntry>();
        entry->connection = db;
        connections->insert(name, entry);
        // Pool threads come and go over a long session; each would leave a connection behind.
        if (QThread* thread = QThread::currentThread(); thread != this->thread()) {
            // The direct connection runs this in the ending thread, which is the one that opened
            // the connection and may use it.
            connect(
                thread, &QThread::finished, this, [this, type, name]() { dropEndedThreadConnection(type, name); },
                Qt::DirectConnection);
        }
    }

    // A thread's first handle on a working copy takes the buffer lock, for reading even if it
    // writes: the lock only has to hold off a flush, which takes it for writing. Nested handles
    // share this one hold, and the last to go releases it.
    if (++entry->useCount == 1 && type == DBType::Memory) {
        // The flush that re-creates a retired copy holds that copy's buffer lock itself.
        entry->bufferLock = &m_bufferLocks[map ? m_currentBufferLock : memoryIndex];
        entry->bufferLock->lockForRead();
    }
    auto handle = std::make_unique<DBConnectionHandle>();
    handle->bufferLock = entry->bufferLock;
    handle->connection = entry->connection;
    handle->group = &group;
    handle->accessHeld = held;
    handle->outermost = entry->useCount == 1;
    handle->mode = mode;
    handle->entry = entry;
    handle->serializer = this;
    // A nested write handle joins the transaction that is open on the thread's connection, as
    // SQLite does not nest BEGIN.
    if (handle->outermost && write) {
        if (const QSqlError failure = beginTransaction(handle->connection); isError(failure)) {
            // The group is set by now, so the destructor still frees the locks; finished keeps it
            // from rolling back a transaction that never began.
            handle->error = sqliteErrorToResult(failure, handle->connection.databaseName()).error();
            handle->finished = true;
        }
    }
    return handle;
}

// True inside this thread's exclusive section or while it has a handle on the disk or on either
// working copy. The retired copy counts too, since a thread may still be on it after a flush has
// changed the current one.
bool SceneSerializerSqlite::threadHoldsDatabase()
{
    if (m_lockerThread.load() == QThread::currentThreadId())
        return true;
    const QString threadId = threadIdText();
    const auto inUse = [](const std::shared_ptr<ConnectionEntry>& entry) { return entry && entry->useCount > 0; };
    {
        QMutexLocker locker(&m_diskLocks.connectionMutex);
        if (inUse(m_diskConnections.value(QStringLiteral("Serializer %0").arg(threadId))))
            return true;
    }
    QMutexLocker locker(&m_memoryLocks.connectionMutex);
    for (int index = 0; index < 2; ++index) {
        if (inUse(m_memoryConnections[index].value(QStringLiteral("MemSerializer%0 %1").arg(index).arg(threadId))))
            return true;
    }
    return false;
}

SceneSerializerSqlite::HandlePtr SceneSerializerSqlite::getConnection(AccessModes mode)
{
    // Local names make the logged rule read as the data model names it.
    const bool warnOnMainThreadDiskUsage = m_warnOnMainThreadDiskUsage;
    SOFT_ASSERT(!warnOnMainThreadDiskUsage || QThread::currentThread() != this->thread(),
                "A query to the disk database was run from the main thread, this might make the ui slow.");
    return openConnection(DBType::Disk, mode, nullptr, false);
}

// ---------------------------------------------------------------------------------------------
// Exclusive sections and the external transaction

void SceneSerializerSqlite::lockAccess(AccessModes accessMode)
{
    // A nested section keeps the modes of the outer one: locking other modes here would leave locks
    // that no unlockAccess releases.
    const bool nested = m_lockerThread.load() == QThread::currentThreadId() && m_lockerCount > 0;
    // Another thread's section ends before this one begins: two sections of disjoint modes would
    // otherwise share the count below and leave one of them locked for good.
    if (!nested)
        m_sectionMutex.lock();
    const AccessModes lockModes = nested ? m_lockerModes : accessMode;
    // Write handles take both access locks for reading, read handles accessLock alone. A section
    // of mode Write therefore lets other threads go on reading, while mode Read stops their
    // writers too. Each wait lasts until the handles already open are gone. Nested sections lock
    // again, so the locks have to be recursive.
    if (lockModes.testFlag(AccessMode::Write)) {
        m_diskLocks.writeAccessLock.lockForWrite();
        m_memoryLocks.writeAccessLock.lockForWrite();
    }
    if (lockModes.testFlag(AccessMode::Read)) {
        m_diskLocks.accessLock.lockForWrite();
        m_memoryLocks.accessLock.lockForWrite();
    }
    const AccessModes lockerModes = m_lockerModes;
    SOFT_ASSERT(lockerModes == AccessModes{ AccessMode::None } || lockerModes == accessMode,
                "The databases can't be recursively locked with a different access modes.");
    // Set only once the locks are held: from here on openConnection() lets this thread past the
    // access locks without taking them.
    if (m_lockerCount == 0) {
        m_lockerModes = accessMode;
        m_lockerThread.store(QThread::currentThreadId());
    }
    ++m_lockerCount;
}

void SceneSerializerSqlite::unlockAccess()
{
    const Qt::HANDLE lockerThread = m_lockerThread.load();
    if (lockerThread != QThread::currentThreadId()) {
        SOFT_ASSERT(lockerThread == QThread::currentThreadId(),
                    "The thread requesting an unlock of the databases was not the same as the one that locked them. "
                    "This is not supported.");
        // The locks belong to the other thread; releasing them here would break its section.
        return;
    }
    // Each level gives back the locks it took, so the modes are read before the last level resets
    // them. The thread is cleared while the locks are still held, and the section mutex goes last,
    // so that the next section finds everything free.
    const AccessModes modes = m_lockerModes;
    const bool last = --m_lockerCount == 0;
    if (last) {
        m_lockerThread.store(nullptr);
        m_lockerModes = AccessMode::None;
    }
    if (modes.testFlag(AccessMode::Write)) {
        m_diskLocks.writeAccessLock.unlock();
        m_memoryLocks.writeAccessLock.unlock();
    }
    if (modes.testFlag(AccessMode::Read)) {
        m_diskLocks.accessLock.unlock();
        m_memoryLocks.accessLock.unlock();
    }
    if (last)
        m_sectionMutex.unlock();
}

// Keeps a write handle on the working copy open across calls, so that the caller's further handles
// nest in its transaction. The connection belongs to this thread, and so commit() or revert() has
// to come from it too.
Result<EmptyResultType> SceneSerializerSqlite::transaction()
{
    const bool externalTransaction = bool(m_externalTransaction);
    if (externalTransaction) {
        SOFT_ASSERT(!externalTransaction, "Only one external transaction can be active at the same time.");
        // The open transaction goes on; the caller's writes join it.
        return EmptyResultType();
    }
    HandlePtr handle = openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return handle->error;
    m_externalTransaction = std::move(handle);
    return EmptyResultType();
}

Result<EmptyResultType> SceneSerializerSqlite::commit()
{
    const bool externalTransaction = bool(m_externalTransaction);
    if (!externalTransaction) {
        SOFT_ASSERT(externalTransaction, "Trying to commit transaction that was not started.");
        return EmptyResultType();
    }
    const Result<EmptyResultType> result = m_externalTransaction->commit();
    // Dropped even when the commit failed; the handle then rolls back, and a new transaction can
    // be started.
    m_externalTransaction.reset();
    return result;
}

void SceneSerializerSqlite::revert()
{
    const bool externalTransaction = bool(m_externalTransaction);
    if (!externalTransaction) {
        SOFT_ASSERT(externalTransaction, "Trying to revert transaction that was not started.");
        return;
    }
    // The handle was not committed, so its destructor rolls the transaction back.
    m_externalTransaction.reset();
}

// ---------------------------------------------------------------------------------------------
// Working copy and flush

void SceneSerializerSqlite::requestFlush()
{
    m_flushScheduler->scheduleFlush(true);
}

int SceneSerializerSqlite::currentMemoryConnections()
{
    QMutexLocker locker(&m_memoryLocks.connectionMutex);
    return m_currentMemoryConnections;
}

// Waits for a running sync() to end, since that holds the same mutex throughout.
void SceneSerializerSqlite::setBackgroundFlush(bool on)
{
    QMutexLocker locker(&m_syncMutex);
    m_backgroundFlush = on;
}

// Without force and with the background flush on, this only schedules the work, and success means
// no more than that. Otherwise it flushes in the calling thread, with one disk write handle for
// the one or two merges below.
Result<EmptyResultType> SceneSerializerSqlite::sync(bool force)
{
    QMutexLocker locker(&m_syncMutex);
    if (!force) {
        if (m_backgroundFlush) {
            m_flushScheduler->scheduleFlush(false);
            return EmptyResultType();
        }
        m_flushScheduler->pending = false;
    }

    HandlePtr disk = getConnection(AccessMode::Write);
    if (disk->error.isSet())
        return disk->error;

    QElapsedTimer timer;
    timer.start();
    const bool retry = m_flushFailed;
    // After a failed flush the retired copy still holds its rows. Say copy 0 failed and copy 1 is
    // current: this merges copy 0 again without swapping, and the second call then makes copy 0
    // current and merges copy 1. Swapping first would send copy 1 to the disk before the older
    // rows of copy 0, which could then overwrite newer ones.
    Result<EmptyResultType> result = flushMemoryDatabase(*disk, retry);
    if (result.isOk() && !m_flushFailed && retry)
        result = flushMemoryDatabase(*disk, false);

    qDebug().noquote().nospace() << "Memory data flush " << (result.hasError() ? "failed," : "succeeded,")
                                 << " took: " << timer.elapsed() << "ms";
    return result;
}

// Swaps the copies unless it retries, waits for the retired one to fall idle, merges it and
// creates it anew. On failure the retired copy keeps its connections and so its rows, and
// m_flushFailed makes the next sync() try it again.
Result<EmptyResultType> SceneSerializerSqlite::flushMemoryDatabase(DBConnectionHandle& diskHandle, bool retry)
{
    m_flushFailed = false;
    int retired = 0;
    {
        QMutexLocker locker(&m_memoryLocks.connectionMutex);
        if (!retry) {
            m_currentMemoryConnections = 1 - m_currentMemoryConnections;
            m_currentBufferLock = 1 - m_currentBufferLock;
        }
        retired = 1 - m_currentMemoryConnections;
    }
    const QString uri = memoryDatabaseUri(retired);

    QReadWriteLock& bufferLock = m_bufferLocks[retired];
    // Waits until the last handle on the retired copy has gone. Handles opened meanwhile by other
    // threads go to the copy made current above.
    bufferLock.lockForWrite();

    bool exists = false;
    {
        QMutexLocker locker(&m_memoryLocks.connectionMutex);
        exists = !m_memoryConnections[retired].isEmpty();
    }
    // A copy without connections holds no rows, and attaching it would only create an empty
    // database without tables.
    if (!exists) {
        bufferLock.unlock();
        return EmptyResultType();
    }

    const Result<EmptyResultType> result = mergeMemoryDatabase(diskHandle, uri);
    if (result.hasError()) {
        m_flushFailed = true;
    } else {
        {
            QMutexLocker locker(&m_memoryLocks.connectionMutex);
            // Closing every connection is what empties the copy. This works because the merge has
            // detached it from the disk connection, which would otherwise keep it alive.
            dropConnections(m_memoryConnections[retired]);
        }
        // Creates the retired copy again, empty and with its schema; the next writer would too.
        openConnection(DBType::Memory, AccessMode::Read, &m_memoryConnections[retired], false);
    }
    bufferLock.unlock();
    return result;
}

namespace {

Result<EmptyResultType> detachMemoryDatabase(const QSqlDatabase& db)
{
    return sqliteErrorToResult(runQuery(QStringLiteral("DETACH %0").arg(QStringLiteral("memdb")), db),
                               db.databaseName());
}

} // namespace

// Ends the handle's transaction, attaches the working copy, merges all tables in one new
// transaction, commits that through the handle and detaches. The file thus gets either the whole
// copy or nothing of it. In the second merge of a sync() no transaction is open at first; the
// result of that first commit is ignored.
Result<EmptyResultType> SceneSerializerSqlite::mergeMemoryDatabase(DBConnectionHandle& diskHandle, const QString& uri)
{
    QSqlDatabase db = diskHandle.connection;
    // Attaching is not possible inside a transaction.
    db.commit();

    const QSqlError attachError
        = runQuery(QStringLiteral("ATTACH DATABASE '%0' as %1").arg(uri, QStringLiteral("memdb")), db);
    if (isError(attachError))
        return sqliteErrorToResult(attachError, db.databaseName());

    // The rollback has to come before the detaching, which SQLite refuses inside a transaction.
    // The new transaction leaves the handle as the caller got it.
    auto undo = [&db, &diskHandle](const Result<EmptyResultType>& failure) {
        db.rollback();
        detachMemoryDatabase(db);
        db.transaction();
        // After an earlier merge of this sync the handle counts as committed; the transaction begun
        // here must still be rolled back by it, or the thread's connection stays inside it for good.
        diskHandle.finished = false;
        return failure;
    };

    if (const QSqlError failure = beginTransaction(db); isError(failure))
        return undo(sqliteErrorToResult(failure, db.databaseName()));

    const SceneSchema& schema = sceneSchema();
    for (auto table = schema.cbegin(); table != schema.cend(); ++table) {
        QStringList copy;
        for (auto column = table.value().cbegin(); column != table.value().cend(); ++column) {
            // The id is left out because mergeTable() passes it separately as the key; columns
            // that exist only in the working copy have no place in the file.
            if (column.key() != QLatin1String("id") && !isMemoryOnlyColumn(column.key()))
                copy.append(column.key());
        }
        const Result<EmptyResultType> merged = mergeTable(db, table.key(), copy);
        if (merged.hasError())
            return undo(merged);
    }

    // Goes through the handle and not through db, so that finished is set and the destructor does
    // not roll back.
    const Result<EmptyResultType> committed = diskHandle.commit();
    if (committed.hasError())
        return undo(committed);

    return detachMemoryDatabase(db);
}

// Both statements get the same flag column and value, so that they agree on which rows are
// deleted. They run in the caller's transaction, which takes back the first if the second fails.
Result<EmptyResultType> SceneSerializerSqlite::mergeTable(const QSqlDatabase& db, const QString& table,
                                                          const QStringList& columns)
{
    const QString id = QStringLiteral("id");
    const QString schemaName = QStringLiteral("memdb");
    const QString flag = QStringLiteral("deleted");
    const QString flagged = QStringLiteral("1");
    QSqlError error = runQuery(buildDeleteFlaggedSql(table, id, schemaName, flag, flagged), db);
    if (isError(error))
        return sqliteErrorToResult(error, db.databaseName());
    error = runQuery(buildMergeSql(table, id, columns, schemaName, flag, flagged), db);
    if (isError(error))
        return sqliteErrorToResult(error, db.databaseName());
    return EmptyResultType();
}

namespace {

// The statements go first, as they use the connection, and the name is read before the connection
// is emptied. Only then can Qt remove the name without a copy still in use.
void closeEntry(SceneSerializerSqlite::ConnectionEntry& entry)
{
    entry.statements.clear();
    const QString name = entry.connection.connectionName();
    entry.connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

} // namespace

// The caller holds the connectionMutex of the map's group and has made sure that no handle uses
// these connections: the flush by the buffer lock, close() by its exclusive section.
void SceneSerializerSqlite::dropConnections(ConnectionMap& map)
{
    for (auto it = map.begin(); it != map.end(); ++it)
        closeEntry(*it.value());
    map.clear();
}

void SceneSerializerSqlite::dropEndedThreadConnection(DBType type, const QString& name)
{
    DbLockGroup& group = type == DBType::Disk ? m_diskLocks : m_memoryLocks;
    QMutexLocker locker(&group.connectionMutex);
    ConnectionMap* maps[] = { &m_diskConnections, &m_memoryConnections[0], &m_memoryConnections[1] };
    for (ConnectionMap* map : maps) {
        const std::shared_ptr<ConnectionEntry> entry = map->value(name);
        // The last connection of a working copy stays although its thread ends: closing it would
        // drop the in-memory database with the rows not yet flushed. The next flush or close()
        // removes it.
        if (!entry || entry->useCount > 0 || (type == DBType::Memory && map->size() < 2))
            continue;
        map->remove(name);
        closeEntry(*entry);
    }
}

// Drops the connections of all threads, and with them whatever the working copies had not flushed,
// so a caller that needs those rows runs sync() first. The autosave file and its path stay, and
// the next disk handle opens it again.
void SceneSerializerSqlite::close()
{
    lockAccess(AccessMode::Read | AccessMode::Write);
    {
        QMutexLocker diskLocker(&m_diskLocks.connectionMutex);
        dropConnections(m_diskConnections);
    }
    {
        QMutexLocker memoryLocker(&m_memoryLocks.connectionMutex);
        dropConnections(m_memoryConnections[0]);
        dropConnections(m_memoryConnections[1]);
    }
    nextItemId = 0;
    nextImageId = 0;
    {
        QWriteLocker cacheLocker(&m_cacheLock);
        m_lastSavePathCache.clear();
        m_lastLoadPathCache.clear();
        m_lastLoadChecksumCache.clear();
    }
    unlockAccess();
}

// Makes disk handles read the database behind the URI, or the autosave file again when it is
// empty. The source is looked up when a connection is opened, so the old connections have to be
// closed first.
bool SceneSerializerSqlite::setReadSource(const QString& uri)
{
    lockAccess(AccessMode::Read | AccessMode::Write);
    // Read before close(), which sets both counters to 0.
    const qint64 itemIds = nextItemId.load();
    const qint64 imageIds = nextImageId.load();
    close();
    {
        QMutexLocker locker(&m_diskLocks.connectionMutex);
        m_readSource = uri;
    }
    // The items read from the source are those of the database that takes its place.
    if (uri.isEmpty()) {
        nextItemId = itemIds;
        nextImageId = imageIds;
    }
    unlockAccess();
    return true;
}

// Closes the connections before deleting the autosave file. A failed flush has nothing left to
// retry, so its flag is cleared and syncFinished sent; a directly connected slot runs while the
// section is still held.
void SceneSerializerSqlite::discard()
{
    lockAccess(AccessMode::Read | AccessMode::Write);
    close();
    deleteTempDb();
    if (m_flushFailed) {
        m_flushFailed = false;
        Q_EMIT syncFinished();
    }
    unlockAccess();
}

// ---------------------------------------------------------------------------------------------
// Scene files

namespace {

// The first line of one of SQLite's check pragmas over the file through the connection: "ok", or
// what it found.
Result<EmptyResultType> checkPages(SceneFileConnection& connection, const QString& pragma, const QString& path)
{
    QSqlDatabase& db = connection.db();
    if (!connection.isOpen())
        return sqliteErrorToResult(connection.openError(), db.databaseName());
    Result<EmptyResultType> result;
    const QSqlError error = runQuery(
        pragma,
        [&result, &path](QSqlQuery& query) {
            // One row is enough to tell: a sound file gives the single row ok, a damaged one its
            // findings, of which the first is reported. No row at all counts as passed.
            if (query.next()) {
                const QString text = query.value(0).toString();
                if (text != QLatin1String("ok"))
                    result = Error(ErrorCodes::sqliterawerr, QList<QVariant> { text, path });
            }
            return QSqlError();
        },
        db);
    if (isError(error))
        return sqliteErrorToResult(error, db.databaseName());
    return result;
}

} // namespace

// The full check, which also compares the indexes with their tables. The guard stands before the
// connection so that its bound, which grows with the file's size, covers the opening as well.
Result<EmptyResultType> SceneSerializerSqlite::integrityCheckFile(const QString& path)
{
    const StatementGuard bound(StatementGuard::boundForFile(QFileInfo(path).size()));
    SceneFileConnection connection(SceneFileConnection::Kind::Validator, path);
    return checkPages(connection, QStringLiteral("PRAGMA integrity_check"), path);
}

// Leaves out the comparison of indexes with their tables, which makes it faster than
// integrityCheckFile(). A file that another program is writing gives a locked error instead of a
// result.
Result<EmptyResultType> SceneSerializerSqlite::quickCheckFile(const QString& path)
{
    const StatementGuard bound(StatementGuard::boundForFile(QFileInfo(path).size()));
    SceneFileConnection connection(SceneFileConnection::Kind::Reader, path, SceneFileConnection::Missing::Refuse);
    return checkPages(connection, QStringLiteral("PRAGMA quick_check"), path);
}

namespace {

// The name a user knows a stored picture by: its file's, or its number without one.
QString pictureName(const QString& source, const QString& origin, qint64 id)
{
    // The source goes before the origin. When neither yields a name, picture 7 is called #7.
    for (const QString& text : { source, origin }) {
        const QString name = ImageUtils::nameFromSource(text);
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("#%1").arg(id);
}

// Whether the images table has what a check of its pictures compares.
bool hasPictureColumns(const QSqlDatabase& db)
{
    // Without an images table the record is empty, so the first column is already missing and the
    // answer is false.
    const QSqlRecord columns = db.record(QStringLiteral("images"));
    for (const char* column : { "id", "origin", "source", "checksum", "source_type", "data" }) {
        if (columns.indexOf(QLatin1String(column)) < 0)
            return false;
    }
    return true;
}

// Empties the bytes of the pictures, so that they show as missing pictures, in one transaction.
QSqlError clearPictureBytes(QSqlDatabase& db, const QList<qint64>& ids)
{
    if (ids.isEmpty())
        return QSqlError();
    QSqlError error = beginTransaction(db);
    // Stops at the first error. The recorded checksum is left as it is, so a later check will as a
    // rule list an emptied picture as damaged again.
    for (qsizetype i = 0; i < ids.size() && !isError(error); ++i)
        error = runQuery(QStringLiteral("UPDATE images SET data=X'' WHERE id=?"), { ids.at(i) }, db);
    if (!isError(error))
        error = runQuery(QStringLiteral("COMMIT"), db);
    // Also reached when BEGIN or COMMIT failed. The result of the rollback is ignored, so that the
    // caller gets the first error.
    if (isError(error))
        runQuery(QStringLiteral("ROLLBACK"), db, true);
    return error;
}

} // namespace

// Lists the ids of the embedded pictures first, then loads them one at a time and compares the MD5
// of the bytes with the recorded checksum. The file is opened for writing only if clearDamaged is
// set.
Result<SceneSerializer::PictureCheck> SceneSerializerSqlite::checkPictures(const QString& path, bool clearDamaged,
                                                                           const std::function<bool(int, int)>& progress)
{
    const StatementGuard bound(StatementGuard::boundForFile(QFileInfo(path).size()));
    SceneFileConnection connection(clearDamaged ? SceneFileConnection::Kind::Editor : SceneFileConnection::Kind::Reader,
                                   path, SceneFileConnection::Missing::Refuse);
    QSqlDatabase& db = connection.db();
    if (!connection.isOpen())
        return sqliteErrorToResult(connection.openError(), db.databaseName()).error();

    // A database of a schema before these columns holds nothing to compare: it is taken as before.
    PictureCheck check;
    if (!hasPictureColumns(db))
        return check;

    // Row by row, forward only: a cached result would hold every picture's bytes at once.
    QList<qint64> ids;
    QSqlError error = runQuery(
        QStringLiteral("SELECT id FROM images WHERE source_type=1"),
        [&ids](QSqlQuery& query) {
            while (query.next())
                ids.append(query.value(0).toLongLong());
            return QSqlError();
        },
        db);
    if (isError(error))
        return sqliteErrorToResult(error, db.databaseName()).error();

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT origin, source, checksum, data FROM images WHERE id=?")))
        return sqliteErrorToResult(query.lastError(), db.databaseName()).error();
    for (qsizetype index = 0; index < ids.size(); ++index) {
        // Called before each picture with 0 up to the count less one. Cancelling leaves the file
        // unchanged, since the clearing comes after the loop.
        if (progress && !progress(int(index), int(ids.size())))
            return Error(Error::Cancelled, Error::Code());
        const qint64 id = ids.at(index);
        query.bindValue(0, id);
        if (!query.exec())
            return sqliteErrorToResult(query.lastError(), db.databaseName()).error();
        if (!query.next())
            continue;
        const QString recorded = query.value(2).toString();
        const QByteArray data = query.value(3).toByteArray();
        const QString name = pictureName(query.value(1).toString(), query.value(0).toString(), id);
        // The values needed are copied out above; this lets go of the row before the next id is
        // bound.
        query.finish();
        ++check.pictures;
        // A picture without a checksum can't be judged and is listed apart from the damaged ones.
        // One match, one mismatch and one without a checksum give pictures 3, damaged 1 and
        // unrecorded 1. Case is ignored because hex digits may be stored in either.
        if (recorded.isEmpty()) {
            check.unrecorded.append(id);
            check.unrecordedNames.append(name);
        } else if (recorded.compare(md5Hex(data), Qt::CaseInsensitive) != 0) {
            check.damaged.append(id);
            check.damagedNames.append(name);
        }
    }

    if (clearDamaged) {
        error = clearPictureBytes(db, check.damaged);
        if (isError(error))
            return sqliteErrorToResult(error, db.databaseName()).error();
    }
    return check;
}

// Carries the findings of an earlier check over to the database at path without hashing again.
// Pictures are matched by id alone, so path has to hold the same pictures under the same ids as
// the checked file did.
Result<SceneSerializer::PictureCheck> SceneSerializerSqlite::applyPictureCheck(const QString& path,
                                                                               const PictureCheck& checked)
{
    const StatementGuard bound(StatementGuard::boundForFile(QFileInfo(path).size()));
    SceneFileConnection connection(SceneFileConnection::Kind::Editor, path, SceneFileConnection::Missing::Refuse);
    QSqlDatabase& db = connection.db();
    if (!connection.isOpen())
        return sqliteErrorToResult(connection.openError(), db.databaseName()).error();

    PictureCheck check;
    if (!hasPictureColumns(db))
        return check;
    QSqlError error = runQuery(
        QStringLiteral("SELECT count(*) FROM images WHERE source_type=1"),
        [&check](QSqlQuery& query) {
            if (query.next())
                check.pictures = query.value(0).toInt();
            return QSqlError();
        },
        db);
    if (isError(error))
        return sqliteErrorToResult(error, db.databaseName()).error();

    // The tidying may have dropped some of the pictures the check found.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT 1 FROM images WHERE id=? AND source_type=1")))
        return sqliteErrorToResult(query.lastError(), db.databaseName()).error();
    // Copies the ids that are still embedded pictures, with their names, and keeps the two lists
    // in step. False means a lookup failed; the caller then stops at once, so that
    // query.lastError() is still that failure.
    const auto keepHeld = [&query](const QList<qint64>& ids, const QStringList& names, QList<qint64>& keptIds,
                                   QStringList& keptNames) {
        for (qsizetype i = 0; i < ids.size(); ++i) {
            query.bindValue(0, ids.at(i));
            if (!query.exec())
                return false;
            const bool held = query.next();
            query.finish();
            if (held) {
                keptIds.append(ids.at(i));
                keptNames.append(names.value(i));
            }
        }
        return true;
    };
    if (!keepHeld(checked.damaged, checked.damagedNames, check.damaged, check.damagedNames)
        || !keepHeld(checked.unrecorded, checked.unrecordedNames, check.unrecorded, check.unrecordedNames))
        return sqliteErrorToResult(query.lastError(), db.databaseName()).error();
    query.finish();

    error = clearPictureBytes(db, check.damaged);
    if (isError(error))
        return sqliteErrorToResult(error, db.databaseName()).error();
    return check;
}

Result<EmptyResultType> SceneSerializerSqlite::rollBackAutoSave(const QString& path)
{
    const QFileInfo journal(path + QStringLiteral("-journal"));
    // Without a journal, or with an empty one, there is nothing to roll back, and the database is
    // not even opened.
    if (!journal.isFile() || journal.size() == 0)
        return EmptyResultType();
    const StatementGuard bound(StatementGuard::boundForFile(journal.size()));
    // The first read of a connection that may write rolls a hot journal back, syncing the file
    // before the journal goes; opening reads the schema.
    SceneFileConnection connection(SceneFileConnection::Kind::Editor, path, SceneFileConnection::Missing::Refuse);
    QSqlDatabase& db = connection.db();
    if (!connection.isOpen())
        return sqliteErrorToResult(connection.openError(), db.databaseName());
    return sqliteErrorToResult(runQuery(QStringLiteral("SELECT count(*) FROM sqlite_master"), db), db.databaseName());
}

// Brings the file at path to the current schema and reports what version it had. A missing or
// empty file has no version to read and just gets the schema.
Result<SceneSerializer::MigrateInfo> SceneSerializerSqlite::migrate(const QString& path)
{
    const StatementGuard bound(StatementGuard::boundForFile(QFileInfo(path).size()));
    MigrateInfo info;
    SceneFileConnection connection(SceneFileConnection::Kind::Editor, path);
    QSqlDatabase& db = connection.db();

    if (!connection.isOpen())
        return sqliteErrorToResult(connection.openError(), db.databaseName()).error();

    if (QFileInfo(path).size() != 0) {
        QSqlError error = runQuery(
            QStringLiteral("PRAGMA user_version"),
            [&info](QSqlQuery& query) {
                if (query.next())
                    info.version = query.value(0).toInt();
                return QSqlError();
            },
            db);
        if (isError(error))
            return sqliteErrorToResult(error, db.databaseName()).error();
        error = runQuery(
            QStringLiteral("SELECT application_version FROM metadata"),
            [&info](QSqlQuery& query) {
                if (query.next())
                    info.applicationVersion = query.value(0).toString();
                return QSqlError();
            },
            db);
        if (isError(error))
            return sqliteErrorToResult(error, db.databaseName()).error();

        const int current = m_formatVersion;
        info.upgraded = info.version < current;
        if (info.version > current) {
            // The version's digits hold major and minor parts. If current were 100200, then 200100
            // is a newer major version (2 against 1) and returns before anything is changed;
            // 100300 is a newer minor one (1003 against 1002) and 100205 counts as current, and
            // both go on to migrateDb().
            if (info.version / 100000 > current / 100000) {
                info.status = MigrateInfo::Status::NewerMajorVersion;
                return info;
            }
            info.status = info.version / 100 > current / 100 ? MigrateInfo::Status::NewerMinorVersion
                                                           : MigrateInfo::Status::Current;
        }
    }

    const QSqlError migrated = migrateDb(db, DBType::Disk);
    if (isError(migrated))
        return sqliteErrorToResult(migrated, db.databaseName()).error();
    return info;
}

Result<EmptyResultType> SceneSerializerSqlite::setSaved(const QString& path)
{
    // One row is written: nothing in a file may make that take long.
    const StatementGuard bound(shortFileBound);
    SceneFileConnection connection(SceneFileConnection::Kind::Editor, path);
    QSqlDatabase& db = connection.db();
    if (!connection.isOpen())
        return sqliteErrorToResult(connection.openError(), db.databaseName());
    // The metadata are kept in the row with id 0. The id is bound first, then saved as 1.
    const QSqlError error = runQuery(
        buildUpsertSql(QStringLiteral("metadata"), QStringLiteral("id"), { QStringLiteral("saved") }),
        QList<QVariant> { 0, 1 }, db);
    return sqliteErrorToResult(error, db.databaseName());
}

Result<EmptyResultType> SceneSerializerSqlite::storeLoadRecord(const QString& path, const QString& loadedPath,
                                                               const QString& checksum)
{
    const StatementGuard bound(shortFileBound);
    SceneFileConnection connection(SceneFileConnection::Kind::Editor, path, SceneFileConnection::Missing::Refuse);
    QSqlDatabase& db = connection.db();
    if (!connection.isOpen())
        return sqliteErrorToResult(connection.openError(), db.databaseName());
    // The values follow the order of the columns, after the id 0. All four are written by one
    // statement, so the path and its checksum can't get out of step.
    const QSqlError error = runQuery(
        buildUpsertSql(QStringLiteral("metadata"), QStringLiteral("id"),
                       { QStringLiteral("last_load_path"), QStringLiteral("last_load_checksum"),
                         QStringLiteral("application_version"), QStringLiteral("saved") }),
        QList<QVariant> { 0, loadedPath, checksum, QString::fromLatin1(brimlowVersion), 1 }, db);
    return sqliteErrorToResult(error, db.databaseName());
}

// Reads the version, whether there are items, and the metadata, without changing the file or
// leaving anything beside it. A missing file is an error, as is one that another program is
// writing.
Result<SceneSerializer::FileInfo> SceneSerializerSqlite::getFileInfo(const QString& path)
{
    // A few rows are read, possibly on the thread that paints.
    const StatementGuard bound(shortFileBound);
    FileInfo info;
    SceneFileConnection connection(SceneFileConnection::Kind::Reader, path, SceneFileConnection::Missing::Refuse);
    QSqlDatabase& db = connection.db();

    if (!connection.isOpen())
        return sqliteErrorToResult(connection.openError(), db.databaseName()).error();

    QSqlError error = runQuery(
        QStringLiteral("PRAGMA user_version"),
        [&info](QSqlQuery& query) {
            if (query.next())
                info.version = query.value(0).toInt();
            return QSqlError();
        },
        db, true);
    if (isError(error))
        return sqliteErrorToResult(error, db.databaseName()).error();
    if (info.version <= -1)
        return Error(ErrorCodes::vererror, QList<QVariant> { QString::number(info.version), path });
    // A file without a byte is a database nothing was ever written to, as the scene files count
    // it too: an empty scene, not a damaged one.
    if (QFileInfo(path).size() == 0) {
        info.isEmpty = true;
        return info;
    }

    error = runQuery(
        QStringLiteral("SELECT id FROM items LIMIT 1"),
        [&info](QSqlQuery& query) {
            // One row answers the question, so a large scene costs no more than a small one. A
            // file without an items table gives an error, not an empty scene.
            info.isEmpty = !query.next();
            return QSqlError();
        },
        db, true);
    if (isError(error))
        return sqliteErrorToResult(error, db.databaseName()).error();

    // For an empty scene the metadata are not read, and those fields keep their initial values.
    if (!info.isEmpty) {
        error = runQuery(
            QStringLiteral("SELECT application_version, saved, last_load_path FROM metadata"),
            [&info](QSqlQuery& query) {
                if (query.next()) {
                    info.applicationVersion = query.value(0).toString();
                    info.saved = query.value(1).toBool();
                    info.lastLoadPath = query.value(2).toString();
                }
                return QSqlError();
            },
            db, true);
        if (isError(error))
            return sqliteErrorToResult(error, db.databaseName()).error();
    }
    return info;
}

#include "moc_SceneSerializerSqlite.cpp"
