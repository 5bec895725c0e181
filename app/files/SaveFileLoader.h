#pragma once

#include "core/Error.h"
#include "core/Result.h"
#include "core/ResumableMd5.h"
#include "transfer/ItemStreamLoader.h"
#include "images/ResourceHandle.h"
#include "images/SceneSerializer.h"
#include "images/ShownPicturesReadAhead.h"
#include "BrimlowVersion.h"

#include <QColor>
#include <QFlags>
#include <QHash>
#include <QSize>
#include <QList>
#include <QString>
#include <QSet>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>

Q_MOC_INCLUDE("images/ResourceHandle.h")

class BackgroundChecksum;
class FileLayer;
class LoadJob;
class QDataStream;
class QFile;
class QFileDevice;
class QIODevice;
class GraphicsImageItem;
class GraphicsItem;
class ImageLoaderRunner;
class ImageRowWriter;
class ImageStoreQueue;
struct LegacyRunnerShared;
class QThreadPool;
class ResourceHandle;
class SaveFile;
class SceneStateData;
class Setting;

// The loader that opens and saves scene files: a scene database, the same behind a stream
// header, or a file of the legacy stream format. Lives on the loader thread.
class SaveFileLoader : public ItemStreamLoader
{
    Q_OBJECT

public:
    enum LoadOption {
        Recover = 1,
        WaitForImages = 2,
        RestoreAutoSave = 4,
        BruteForce = 8,
        IgnoreHeaderErrors = 16,
        // Nobody looks at what the board shows: pictures whose bytes differ from what the board
        // recorded for them refuse the board.
        CheckPictures = 32,
    };
    Q_DECLARE_FLAGS(LoadOptions, LoadOption)

    enum SaveOption {
        // Write the legacy stream format instead of the scene database.
        LegacyFormat = 1,
        // Changes of the scene have not reached the working database yet: the file is written
        // without them, so the saved mark stays off.
        ChangesOutstanding = 2,
    };
    Q_DECLARE_FLAGS(SaveOptions, SaveOption)

    // One entry of the image section table.
    struct ImageSection
    {
        qint32 itemId = 0;
        qint64 start = 0;
        qint64 end = 0;
        bool operator==(const ImageSection&) const = default;
    };

    // What the header of a scene file of any kind says about it.
    struct SaveMetadata
    {
        QString version;
        QString applicationVersion;
        QString loadedChecksum;
        QString actualChecksum;
        qint16 itemCount = 0;
        qint16 imageCount = 0;
        QList<ImageSection> imageSections;
        Error error;
        qint64 fileSize = 0;
        qint64 tableOffset = 0;
        qint64 headerEnd = 0;
        // The running states of the stream file's checksum at about 512 even steps from its first
        // checked byte: a save that changes only the end of the file hashes only the end again.
        ResumableMd5::Points checksumPoints;
        bool isStreamFile = true;
        bool headerComplete = true;
        // The first byte the file's checksum covers (a scene database's is its first), and
        // whether the checksum was left to be hashed later (the actual checksum is empty then, and
        // so is the loaded one unless the header records it).
        qint64 checkedStart = -1;
        bool checksumDeferred = false;
        // Whether the header records a checksum, which the file's bytes may then differ from.
        bool checksumRecorded = false;
    };

    // When readMetadata hashes the file: at once, or left to the caller, who hashes from
    // checkedStart when checksumDeferred is set.
    enum ChecksumTiming {
        ChecksumNow,
        ChecksumLater,
    };

    // Where writeHeader put the fields that are patched afterwards.
    struct HeaderPositions
    {
        qint64 tableOffset = -1;
        qint64 checksum = -1;
        // First byte the checksum covers: the end of the checksum field.
        qint64 checkedStart = -1;
    };

    SaveFileLoader(QThreadPool* threadPool, SceneSerializer* serializer);
    ~SaveFileLoader() override;

    // "2.1.1" for 200101.
    static QString formatVersion(int versionNumber);
    // The version that the stream header of the database-backed form carries: "2.1" for 200101.
    static QString formatHeaderVersion(int versionNumber);

    // Classifies the file behind the device (open for reading) by its header. A stream file's
    // device is left after the header.
    SaveMetadata readMetadata(QIODevice* device, ChecksumTiming checksum = ChecksumNow);
    // Hashes a stream file from metadata's checkedStart to its end into both checksums and the
    // points; the device's position stays.
    static void hashStream(QIODevice* device, SaveMetadata& metadata);
    // Writes a stream header; false when the table-offset field cannot be skipped or the stream
    // fails.
    static bool writeHeader(QDataStream& stream, const QString& version, const QString& applicationVersion,
                            qint16 itemCount, qint16 imageCount, const SceneStateData& state,
                            const QByteArray& extraData, HeaderPositions& positions);

    // Turns the complete scene database in the file (open for reading and writing) into the
    // database-backed form: its first bytes, as many as the header is long, move to the end and
    // the header with the extra data takes their place. Returns the checksum written into the
    // header. When the header with the extra data would be longer than the database, the moved
    // bytes would lie under the header itself: the extra data becomes "none" instead.
    Result<QString> moveDatabaseHeadBehindHeader(QFileDevice* file, const QByteArray& extraData) const;
    // The reverse, on a copy of a database-backed file: the headerEnd bytes at tableOffset go back
    // to the start and the file shrinks by as many bytes.
    static Result<EmptyResultType> restoreDatabaseHead(QFileDevice* file, qint64 tableOffset, qint64 headerEnd);
    // Whether readMetadata found the database-backed form with a head that can be put back.
    static bool canRestoreDatabaseHead(const SaveMetadata& metadata);

    // The head restorer of a database-backed file: puts the database's first bytes back on the
    // working copy.
    using HeadRestorer = std::function<Result<EmptyResultType>(SaveFile&)>;

    // The load entry, on the loader thread: classifies the file by its header, refuses what it
    // cannot open and hands the rest to the reader of its kind. Every path ends with finishLoad.
    // An autosave's restore takes the check of its pictures made before (checked) for its copy, as
    // long as the file is unchanged since; otherwise they are checked again.
    Q_INVOKABLE void load(const QString& path, LoadJob* job = nullptr, SaveFileLoader::LoadOptions options = {},
                          const SceneSerializer::CheckedPictures& checked = {});
    // Opens a scene database from a private copy of the file: the file itself is never written.
    void loadSqlite(const QString& path, SaveMetadata header, LoadJob* job, const HeadRestorer& headRestorer,
                    LoadOptions options, const SceneSerializer::CheckedPictures& checked = {});
    // The parts of loadSqlite, each ending the load when it fails or is cancelled (false then): the
    // copy of the file with its head put back; its checks, migration, tidying and the load's record;
    // the reading of the view state and the items and their hand-over. An autosave's restore
    // also has its pictures' bytes checked into restoredPictures, or, given knownPictures (a check
    // of the very bytes copied), only what that check found applied to the copy.
    bool makeCopy(SaveFile& copy, const HeadRestorer& headRestorer, LoadJob* job);
    bool prepareCopy(SaveFile& copy, const QString& path, const SaveMetadata& header, LoadJob* job,
                     LoadOptions options, bool& loadRecorded,
                     SceneSerializer::PictureCheck* restoredPictures = nullptr,
                     const SceneSerializer::PictureCheck* knownPictures = nullptr);
    // readStands, when given, is asked once the view state and the items are read and before any
    // of them goes out (or the read's failure is reported): when it answers false, all that was
    // read is dropped and nothing of it is handed over.
    enum class HandOver { Done, Ended, Dropped };
    HandOver handOverItems(LoadJob* job, const QSet<qint64>& partialIds, bool recover,
                           const std::function<bool()>& readStands = {});
    // Whether the open may read the items and pictures from the file itself while its copy is made.
    bool canReadInPlace(const SaveMetadata& header, LoadOptions options) const;
    // The end of every load.
    void finishLoad(LoadJob* job);
    // Whether the checks of a copy would leave the file at uri as it is, answered on a thread of
    // its own.
    std::future<Result<bool>> checkTidiness(const QString& uri);
    // The view state of a legacy stream, read where the header ended; emitted as loadedSceneState
    // when it is valid.
    SceneStateData readSceneState(QDataStream& stream, const SaveMetadata& metadata, LoadJob* job);
    // Renumbers the items' z values 1, 2, 3... in stacking order and gives every repeated id a new
    // one above the highest. The list's own order stays.
    static void normalizeLoadedItems(QList<GraphicsItem*> items);
    // The stream reader of the generations from "1.6" on: items first, their pictures decoded on
    // the pool afterwards. Without WaitForImages it returns while runners are out, and the last
    // one ends the load.
    void loadBrwBinary(SaveMetadata metadata, LoadOptions options, LoadJob* job);
    // The readers of the oldest generations, each ending its load itself.
    void loadVersion15(SaveMetadata metadata, LoadJob* job);
    void loadVersion14(SaveMetadata metadata, LoadJob* job);
    void loadVersion13(SaveMetadata metadata, LoadJob* job);
    void loadVersion12(SaveMetadata metadata, LoadJob* job);
    // The last resort for a damaged stream file: every PNG found anywhere in the file becomes an
    // image item "BruteForceLoaded"; nothing else of the scene is kept.
    void bruteForceLoad(SaveMetadata metadata, LoadJob* job);
    // On the loader thread: one runner's result.
    void handleRunnerFinished(ImageLoaderRunner* runner);
    // Stops the runners of the current legacy load; the load ends once the pool is done.
    void abortRunners();
    // On the loader thread: what the row writer reported about the pictures of the current legacy
    // load. A picture is shown before its row is written; a row that failed takes the picture
    // from every item showing it and ends the load with its error.
    void collectRowOutcomes();
    // The save entry, on the loader thread: copies the flushed working database beside the target,
    // cleans the copy, puts the header in front of it and replaces the target in one step. An
    // existing target is checked against expectedChecksum's file first (empty: not checked), and
    // the receivers of the overwrite questions may cancel the job. Every failure leaves the target
    // as it was.
    Q_INVOKABLE void save(const QString& path, const QString& expectedChecksum, const SceneStateData& state,
                          LoadJob* job = nullptr, SaveFileLoader::SaveOptions options = {});
    // The format of the save in progress; the receiver of aboutToOverwriteOldFormat may switch it
    // back to the scene database.
    void setConvertToNewFormat(bool convert) { m_convertToNewFormat = convert; }
    bool convertToNewFormat() const { return m_convertToNewFormat; }
    // Writes the scene as a legacy stream file into the device (open for reading and writing).
    // With the checksum the target had when this instance last loaded or wrote it, an intact
    // target written by this instance is updated in place around its image data; anything else
    // is rewritten whole. Returns the new checksum, empty when the save failed (the job holds the
    // error) or was cancelled.
    QString saveBrwBinary(QFileDevice* device, const QString& loadedChecksum, const SaveMetadata& metadata,
                          const SceneStateData& state, LoadJob* job);
    // Drops the sections of images that are gone from the file's image sections, so that the first
    // sections match the first of imageIds (both in id order) one to one; sections behind them move
    // down, and an image that others refer to hands its bytes to the first of them. The table
    // follows. False, with the file in an unknown state, when the file fails.
    static bool updateImageSectionsInPlace(QFileDevice* file, QList<ImageSection>& table,
                                           const QList<qint32>& imageIds);
    // The most item records and image sections that a legacy stream file can count.
    static constexpr int maxLegacyCount = 32767;

    // The file-system layer of the saves; tests make single steps fail through it. Not owned; null
    // restores the system's.
    void setFileLayer(FileLayer* layer);
    // Records the loaded file in the scene database: path, checksum and the saved mark.
    Result<EmptyResultType> storeLoadInfo(const QString& path, const QString& checksum, bool backgroundFlush);

    // Read by the workflow after a load's finished.
    QString loadedPath() const { return m_loadedPath; }
    QString loadedChecksum() const { return m_loadedChecksum; }
    bool useCustomSaveFileHeader() const { return m_useCustomSaveFileHeader.load(); }
    bool skipCleanupOnSave() const { return m_skipCleanupOnSave.load(); }
    QString applicationVersion() const { return m_applicationVersion; }
    int databaseVersion() const { return m_databaseVersion; }
    QString streamVersion() const { return m_streamVersion; }

Q_SIGNALS:
    // The receivers of the question signals and of the scene state and clearing must be connected
    // with a blocking queued connection: the loader reads the job's canceled flag, or relies on
    // the scene being cleared, right after the signal returns.
    void checksumLoaded(const QString& loadedChecksum, const QString& actualChecksum, LoadJob* loadJob);
    void checksumLoadedBeforeSave(const QString& loadedChecksum, const QString& actualChecksum, LoadJob* loadJob);
    // Queued: the checksum the saved file has, for the next save's check.
    void checksumSaved(const QString& checksum, LoadJob* loadJob);
    void checksumMismatchDetected(LoadJob* loadJob, bool sqlite);
    void brokenItemMetadataDetected(LoadJob* loadJob, bool sqlite);
    void loadedSceneState(const SceneStateData& sceneState, LoadJob* loadJob);
    void loadWarning(const QString& warning);
    // Queued: the saved file is in place, but something about it the user should know (the
    // system did not confirm that it reached the disk).
    void saveWarning(const QString& warning, LoadJob* loadJob);
    void aboutToOverwriteSaveFromNewerVersion(const QString& applicationVersion, LoadJob* loadJob);
    void aboutToOverwriteOldFormat(LoadJob* loadJob);
    void aboutToOverwriteBrokenFile(LoadJob* loadJob);
    // An image decoded for an item of a legacy load, as soon as it is decoded (its row may be
    // written after it); queued. An invalid handle takes back a picture whose row failed.
    void itemImageLoaded(GraphicsImageItem* item, const ResourceHandle& image, LoadJob* loadJob);
    void sceneClearRequested(bool clearSceneSerializer = false);
    void partialItemGenerated(GraphicsItem* item, LoadJob* loadJob);

private:
    // Ends a load with the error added to the job.
    void failLoad(LoadJob* job, const Error& error);
    // The target check of a save; false when the save must stop (the job then holds the reason,
    // or was cancelled).
    bool checkSaveTarget(const QString& path, LoadJob* job, SaveMetadata& header);
    // The save's steps between the target check and the commit; false when the save must stop.
    bool writeSaveCopy(SaveFile& file, const QString& path, const QString& source, const SceneStateData& state,
                       const QString& expectedChecksum, const SaveMetadata& header, LoadJob* job, QString& checksum);
    // A failed save's one end: adds the error and ends the job; a save that had named its target
    // in the working database puts back what it named before (forgetSaveTarget).
    void failSave(LoadJob* job, const Error& error);
    void forgetSaveTarget();
    // Whether the file begins as a scene database does, whatever its header reading made of it.
    static bool startsLikeDatabase(QIODevice* device);
    // The start that the oldest generations share; false when the load has ended.
    bool beginOldLoad(const SaveMetadata& metadata, LoadJob* job, int progressMaximum, QDataStream& stream);
    // The raw-pixel records of "1.2" and "1.3".
    void loadRawPixelRecords(const SaveMetadata& metadata, LoadJob* job, bool withCropPolygon);
    // Stores a read item and hands it out; false (the item deleted, the load ended) on failure.
    bool storeOldItem(GraphicsItem* item, LoadJob* job);
    // The end of a legacy load whose runners went out.
    void completeRunners();
    // Writes the picture's row into the item and hands it on; false with the reason otherwise.
    bool applyRunnerImage(GraphicsImageItem* item, const ResourceHandle& image, Error& error);
    // Stops a legacy load at a failed hand-back.
    void failRunners(const Error& detail);
    // Ends the legacy load when every runner has reported and every row is written; otherwise
    // has the rows still waiting written now, when no runner is left to add to them.
    void completeRunnersWhenWritten();
    // Takes in what the row writer reported; returns the first failure.
    Error applyRowOutcomes();
    // Hashes the file now, as far as the job lets it: fills the metadata's checksums, or its error
    // when the file cannot be read.
    void hashNow(SaveMetadata& metadata, LoadJob* job);
    // Waits for the checksum hashed beside the load (stopping it when the load was cancelled, the
    // window closes or the load failed before it recorded itself). A checksum that differs from the one the header records
    // gets the mismatch question, which may cancel the load; otherwise it is recorded where the
    // load stored its info and handed out.
    void settleChecksum(LoadJob* job);

    // The scene file while a load has it open.
    QFile* m_file = nullptr;
    // The checksum of the file being loaded, while it is hashed beside the load; whether the load
    // stored its info and waits for the checksum to complete it.
    std::unique_ptr<BackgroundChecksum> m_pendingChecksum;
    bool m_recordPendingChecksum = false;
    // Whether the load has recorded itself in the scene database while the hash runs: then even
    // a failure later on waits for the hash, so that the record ends whole.
    bool m_loadRecordedWhileHashing = false;
    // What the header of the file being hashed records, which the hash must match.
    bool m_pendingChecksumRecorded = false;
    // While the open reads the scene from the file itself, before its copy takes the reads over.
    bool m_readingInPlace = false;
    QString m_pendingRecordedChecksum;
    // The legacy load whose image runners are out.
    LoadJob* m_currentJob = nullptr;
    const QString m_applicationVersion = QString::fromLatin1(brimlowReleaseVersion);
    const int m_databaseVersion = 200101;
    // What the legacy writer and the item stream write.
    const QString m_streamVersion = QStringLiteral("1.10");
    QThreadPool* m_threadPool = nullptr;
    SceneSerializer* m_serializer = nullptr;
    // The pictures the window shows, loading while an open hands its items over; kept a while
    // after, for the items' own requests. The count tells a later open's hold from this one's.
    ShownPicturesReadAhead m_shownReadAhead;
    quint64 m_shownReadAheads = 0;
    QString m_loadedPath;
    QString m_loadedChecksum;
    // The format of the save in progress: the scene database, else the legacy stream. Written on
    // the GUI thread while the loader waits on aboutToOverwriteOldFormat.
    std::atomic<bool> m_convertToNewFormat { true };
    FileLayer* m_fileLayer = nullptr;
    // Written on the GUI thread when the settings change, read on the loader thread.
    // The last save folder and load path the working database held before the running save named
    // its target there; unset once the save is committed.
    std::optional<std::pair<QString, QString>> m_pathsBeforeSave;
    std::atomic<bool> m_useCustomSaveFileHeader { true };
    std::atomic<bool> m_skipCleanupOnSave { false };
    std::unique_ptr<Setting> m_useCustomSaveFileHeaderSetting;
    std::unique_ptr<Setting> m_skipCleanupOnSaveSetting;
    // What the legacy writer put into the image sections of the files it wrote, by the checksum
    // each file got: an in-place update trusts only sections whose picture it knows.
    struct WrittenSection
    {
        qint64 imageId = -1;
        qint64 dataSize = 0;
        QSize storedSize;
        QString source;
        bool linked = false;
        // Written as -1: the picture comes from its source.
        bool fromSource = false;
        bool operator==(const WrittenSection&) const = default;
    };
    QHash<QString, QHash<qint32, WrittenSection>> m_writtenSections;
    static WrittenSection writtenSectionOf(GraphicsImageItem* item, bool fromSource);

    // The image runners of the current legacy load.
    QFile* m_mappedFile = nullptr;
    uchar* m_mappedData = nullptr;
    std::unique_ptr<LegacyRunnerShared> m_runnerShared;
    // Stores the runners' pictures in shared commits; made on the first legacy load.
    std::unique_ptr<ImageStoreQueue> m_imageStore;
    // Writes the rows of the pictures shown before they were stored; made on the first legacy load.
    std::unique_ptr<ImageRowWriter> m_rowWriter;
    // The ids of the pictures shown whose rows are not written yet, with the items showing them;
    // the ids whose rows are written; those whose rows failed, with the error.
    QHash<qint64, QList<GraphicsImageItem*>> m_unwrittenImages;
    QSet<qint64> m_writtenImages;
    QHash<qint64, Error> m_failedImages;
    int m_runnerCount = 0;
    int m_finishedRunners = 0;
    bool m_abortingRunners = false;
    // Set while the loader goes with its thread: the items it handed out may be gone.
    bool m_closing = false;
    QHash<ImageLoaderRunner*, GraphicsImageItem*> m_runners;
    QHash<qint64, ResourceHandle> m_decodedImages;
    QHash<qint64, QList<GraphicsImageItem*>> m_waitingItems;
    // The load's image items in section order, with whether each section was a reference, for
    // the record of what the file holds once every picture arrived.
    QList<GraphicsImageItem*> m_runnerItems;
    QHash<GraphicsImageItem*, bool> m_referenceItems;
    QMetaObject::Connection m_cancelConnection;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SaveFileLoader::LoadOptions)
Q_DECLARE_METATYPE(SaveFileLoader::LoadOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(SaveFileLoader::SaveOptions)
Q_DECLARE_METATYPE(SaveFileLoader::SaveOptions)
