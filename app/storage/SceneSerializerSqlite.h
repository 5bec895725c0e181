#pragma once

#include "images/SceneSerializer.h"
#include "storage/NestingReadWriteLock.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <memory>

class QSqlQuery;
class TempResourceRegistry;
class DbFlushScheduler;

// The scene database on SQLite: an in-memory working copy that takes every write at once, merged
// by a flush into the running instance's autosave database on disk, which every read reads.
class SceneSerializerSqlite : public QObject, public SceneSerializer
{
    Q_OBJECT

public:
    enum class DBType {
        Memory = 0,
        Disk = 1,
    };

    // The locks of one kind of database.
    struct DbLockGroup
    {
        // Read-locked (try) by every handle of a thread outside an exclusive section; write-locked by
        // lockAccess with AccessMode::Read.
        QReadWriteLock accessLock { QReadWriteLock::Recursive };
        // Read-locked (try) by every write handle outside an exclusive section; write-locked by
        // lockAccess with AccessMode::Write.
        QReadWriteLock writeAccessLock { QReadWriteLock::Recursive };
        // Readers share the database, a writer has it alone; one thread may nest handles of both
        // modes.
        NestingReadWriteLock databaseLock;
        QRecursiveMutex connectionMutex;
    };

    struct ConnectionEntry
    {
        int useCount = 0;
        QSqlDatabase connection;
        // The buffer lock read-locked while the connection is in use (memory connections only): held
        // once from the first handle to the last, so that a nested handle never waits behind a
        // flush that waits for its outer handle.
        QReadWriteLock* bufferLock = nullptr;
        // Statements prepared once on this connection: the item writers run the same few texts for
        // every item of a command. Emptied before the connection goes.
        QHash<QString, std::shared_ptr<QSqlQuery>> statements;
    };
    // Entries are held by pointer so that a handle's entry stays put while other threads add theirs.
    using ConnectionMap = QHash<QString, std::shared_ptr<ConnectionEntry>>;

    // One thread's use of a database with the locks it holds; releases them when destroyed and
    // rolls back an outermost write transaction that was not committed.
    class DBConnectionHandle
    {
    public:
        DBConnectionHandle() = default;
        explicit DBConnectionHandle(const Error& error);
        ~DBConnectionHandle();
        DBConnectionHandle(const DBConnectionHandle&) = delete;
        DBConnectionHandle& operator=(const DBConnectionHandle&) = delete;

        Result<EmptyResultType> commit();

        bool isWrite() const { return mode == AccessModes(AccessMode::Write); }

        QSqlDatabase connection;
        Error error;
        // The buffer lock that the connection holds while any of its handles lives (memory only).
        QReadWriteLock* bufferLock = nullptr;
        DbLockGroup* group = nullptr;
        bool accessHeld = false;
        bool outermost = false;
        AccessModes mode = AccessMode::None;
        std::shared_ptr<ConnectionEntry> entry;
        SceneSerializerSqlite* serializer = nullptr;
        bool finished = false;
    };
    using HandlePtr = std::unique_ptr<DBConnectionHandle>;

    explicit SceneSerializerSqlite(TempResourceRegistry& server, QObject* parent = nullptr);
    ~SceneSerializerSqlite() override;

    // Connections and locks.
    HandlePtr getConnection(AccessModes mode);
    HandlePtr openConnection(DBType type, AccessModes mode, ConnectionMap* map, bool forceMigrate);
    void deleteTempDb();
    QString tempDbPath() override;
    Result<bool> isTidy(const QString& uri) override;
    Result<bool> hasCurrentSchema(const QString& uri) override;
    bool setReadSource(const QString& uri) override;

    void lockAccess(AccessModes accessMode) override;
    void unlockAccess() override;
    Result<EmptyResultType> transaction() override;
    Result<EmptyResultType> commit() override;
    void revert() override;

    // Working copy and flush.
    Result<EmptyResultType> sync(bool force) override;
    void setBackgroundFlush(bool on) override;
    void close() override;
    void discard() override;
    void requestFlush();
    DbFlushScheduler* flushScheduler() const { return m_flushScheduler.get(); }
    // Which of the two working copies the writers use now (0 or 1).
    int currentMemoryConnections();

    // Scene files.
    Result<EmptyResultType> integrityCheckFile(const QString& path) override;
    Result<EmptyResultType> quickCheckFile(const QString& path) override;
    Result<PictureCheck> checkPictures(const QString& path, bool clearDamaged,
                                       const std::function<bool(int, int)>& progress) override;
    Result<PictureCheck> applyPictureCheck(const QString& path, const PictureCheck& checked) override;
    Result<EmptyResultType> rollBackAutoSave(const QString& path) override;
    Result<MigrateInfo> migrate(const QString& path) override;
    Result<FileInfo> getFileInfo(const QString& path) override;

    // Rows, scene state, clean-up and recovery.
    Result<qint64> storeImage(const ImageData& data) override;
    void storeImages(QList<NewImage>& images) override;
    qint64 reserveImageId() override;
    void storeImageRows(QList<ImageRow>& rows) override;
    Result<EmptyResultType> updateImage(qint64 imageId, const ImageData& data) override;
    Result<EmptyResultType> setImagesDeleted(qint64 imageId) override;
    Result<ImageData> getImage(qint64 imageId) override;
    Result<ImageData> getImageMetadata(qint64 imageId) override;
    Result<qint64> storeItems(GraphicsItem* item, qint64 itemId) override;
    Result<EmptyResultType> updateItems(GraphicsItem* item) override;
    Result<EmptyResultType> setItemsDeleted(GraphicsItem* item) override;
    Result<EmptyResultType> setItemIdDeleted(qint64 itemId) override;
    Result<EmptyResultType> updateItemAttributes(GraphicsItem* item, const QList<QString>& columns,
                                                 const QList<QVariant>& values) override;
    Result<QList<GraphicsItem*>> getAllItems(const std::function<void(GraphicsItem*)>& madeTopItem = {}) override;
    Result<EmptyResultType> storeSceneState(const SceneStateData& state) override;
    Result<SceneStateData> getSceneState() override;
    Result<EmptyResultType> setLastSavePath(const QString& path) override;
    Result<QString> getLastSavePath() override;
    Result<EmptyResultType> setLastLoadPath(const QString& path) override;
    Result<QString> getLastLoadPath() override;
    Result<EmptyResultType> setLastLoadChecksum(const QString& checksum) override;
    Result<QString> getLastLoadChecksum() override;
    Result<EmptyResultType> storeThumbnail(const QByteArray& imageBytes) override;
    Result<EmptyResultType> setSaved(const QString& path) override;
    Result<EmptyResultType> storeLoadRecord(const QString& path, const QString& loadedPath,
                                            const QString& checksum) override;
    Result<EmptyResultType> markSavedWithVersion(bool saved) override;
    Result<EmptyResultType> cleanupFile(const QString& path, std::function<void(const QString&)> progress) override;
    Result<EmptyResultType>
    recoverFromFile(const QString& path,
                    std::function<bool(int, int, qint64, RecoverStepType, const QString&)> progress,
                    const DecodeContext& context) override;

    static QString memoryDatabaseUri(int index);
    int formatVersion() const { return m_formatVersion; }

    // The id counters: 0 after construction and close, the largest stored id plus 1 after loading.
    std::atomic<qint64> nextItemId { 0 };
    std::atomic<qint64> nextImageId { 0 };

Q_SIGNALS:
    void syncFinished();
    void syncFailed(Error error);

private:
    friend class DbFlushScheduler;

    // The rows of the stored pictures without their data, by id, read on other threads while this
    // one runs meanwhile; empty for a board of few pictures or when the reading fails.
    QHash<qint64, ImageData> readImageRowsAhead(const std::function<void()>& meanwhile);
    // With rows false, only the schema's version is compared.
    Result<bool> isTidy(const QString& uri, bool rows);

    Result<EmptyResultType> flushMemoryDatabase(DBConnectionHandle& diskHandle, bool retry);
    Result<EmptyResultType> mergeMemoryDatabase(DBConnectionHandle& diskHandle, const QString& uri);
    Result<EmptyResultType> mergeTable(const QSqlDatabase& db, const QString& table, const QStringList& columns);
    // Releases what an opening handle took before it failed (refused: before the database lock).
    HandlePtr openFailed(DbLockGroup& group, bool held, bool write, const Error& error);
    HandlePtr refused(DbLockGroup& group, bool held, bool write, const Error& error);
    void dropConnections(ConnectionMap& map);
    // Closes the connection of a thread that has ended, unless a handle still uses it or it is the
    // last to a working copy, whose contents live only as long as a connection to it.
    void dropEndedThreadConnection(DBType type, const QString& name);
    // Upsert of metadata row 0 through a handle of the given database kind, finished by the handle.
    Result<EmptyResultType> upsertMetadata(DBType type, const QStringList& columns, const QList<QVariant>& values);
    Result<QString> readMetadataText(const QString& column, QString& cache);
    // Whether this thread holds a handle of either database, or the exclusive section: then its
    // image rows are written by itself, since a batch written by another thread would wait for it.
    bool threadHoldsDatabase();
    struct ImageStoreRequest;
    // Writes the rows of the batch in one transaction; a batch that fails is written again one
    // row at a time, so that each request gets its own outcome.
    void storeImageBatch(const QList<ImageStoreRequest*>& batch);
    // Writes the requests with those other threads are storing at the same time, in one commit.
    void storeImageRequests(const QList<ImageStoreRequest*>& requests);

    TempResourceRegistry& m_server;
    QString m_autosavePath;
    // While an open reads the scene from the user's file in place of the autosave database.
    QString m_readSource;
    DbLockGroup m_diskLocks;
    DbLockGroup m_memoryLocks;
    ConnectionMap m_diskConnections;
    ConnectionMap m_memoryConnections[2];
    int m_currentMemoryConnections = 0;

    QRecursiveMutex m_syncMutex;
    QReadWriteLock m_bufferLocks[2];
    int m_currentBufferLock = 0;
    std::atomic<bool> m_flushFailed { false };
    std::atomic<bool> m_backgroundFlush { false };

    HandlePtr m_externalTransaction;

    QReadWriteLock m_cacheLock;
    QString m_lastSavePathCache;
    QString m_lastLoadPathCache;
    QString m_lastLoadChecksumCache;

    // Held by the thread in an exclusive section, from its first lockAccess to its last unlockAccess:
    // sections of two threads never overlap, whatever their modes.
    QMutex m_sectionMutex;
    std::atomic<Qt::HANDLE> m_lockerThread { nullptr };
    AccessModes m_lockerModes = AccessMode::None;
    int m_lockerCount = 0;

    // Image rows waiting for the thread that writes the next batch (group commit): the threads
    // that store images together share one commit instead of each waiting for its own.
    QMutex m_imageBatchMutex;
    QWaitCondition m_imageBatchWritten;
    QList<ImageStoreRequest*> m_imageBatchQueue;
    bool m_imageBatchWriter = false;

    bool m_warnOnMainThreadDiskUsage = true;
    int m_formatVersion = 200101;

    std::unique_ptr<DbFlushScheduler> m_flushScheduler;
};
