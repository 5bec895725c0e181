#pragma once

#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/Result.h"
#include "platform/FileIdentity.h"
#include "reading/DecodeContext.h"

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class GraphicsItem;
class SceneStateData;
struct ImageData;

// The one way the rest of the program stores and reads a scene. Every operation may be called from
// any thread; failures come back as the Error of the Result.
class SceneSerializer
{
public:
    enum class AccessMode {
        None = 0,
        Read = 1,
        Write = 2,
    };
    Q_DECLARE_FLAGS(AccessModes, AccessMode)

    struct FileInfo
    {
        bool saved = false;
        bool isEmpty = false;
        int version = -1;
        QString applicationVersion;
        QString lastLoadPath;
    };

    // What a check of the pictures stored in a database found. Names are the pictures' file
    // names as their sources give them, for telling the user which ones.
    struct PictureCheck
    {
        // The embedded pictures looked at.
        int pictures = 0;
        // Those whose bytes differ from the checksum stored with them.
        QList<qint64> damaged;
        QStringList damagedNames;
        // Those stored without a checksum, whose bytes nothing can vouch for.
        QList<qint64> unrecorded;
        QStringList unrecordedNames;

        bool isWhole() const { return damaged.isEmpty() && unrecorded.isEmpty(); }
    };

    // A check of a database file's pictures beside the state of the file it was made on. The file
    // is valid only when the check can stand for the file's bytes: the file was last changed well
    // before the check began and was not changed while it ran. As long as the file is unchanged
    // (FileIdentity::isUnchanged), its bytes are those checked.
    struct CheckedPictures
    {
        FileIdentity file;
        PictureCheck pictures;
    };

    struct MigrateInfo
    {
        enum class Status {
            // Not newer in a way that matters.
            Current,
            NewerMinorVersion,
            // The file was left unchanged.
            NewerMajorVersion,
        };
        Status status = Status::Current;
        // The file was of an older format: its tables were changed to the current one.
        bool upgraded = false;
        int version = -1;
        QString applicationVersion;
    };

    enum class RecoverStepType {
        Progress = 0,
        ItemRestored = 1,
        ImageRestored = 2,
    };

    // The row of a picture that was shown before it was written, under an id reserved for it.
    struct ImageRow
    {
        const ImageData* data = nullptr;
        // The hex MD5 of the picture's bytes, made where the bytes were decoded.
        QString checksum;
        qint64 id = -1;
        Error error;
    };

    // A picture for storeImages: its hex MD5, made where its bytes were read (empty: made on
    // storing), and what storing it gave.
    struct NewImage
    {
        const ImageData* data = nullptr;
        QString checksum;
        qint64 id = -1;
        Error error;
    };

    virtual ~SceneSerializer() { }

    virtual Result<qint64> storeImage(const ImageData& data) = 0;
    // Stores each image as storeImage does (embedded bytes that a row holds already take that row),
    // in one transaction where the database allows: one set of syncs for all of them. Each image
    // gets its own id or error.
    virtual void storeImages(QList<NewImage>& images)
    {
        for (NewImage& image : images) {
            const Result<qint64> stored = storeImage(*image.data);
            if (stored.isOk())
                image.id = stored.value();
            else
                image.error = stored.error();
        }
    }
    // An id that no row holds and none will be given, for a picture shown before its row is
    // written by storeImageRows; -1 where rows cannot be written that way.
    virtual qint64 reserveImageId() { return -1; }
    // Writes the rows under their reserved ids in one transaction, without looking for a row of
    // the same bytes. A row that fails gets its own error and the others are still written.
    virtual void storeImageRows(QList<ImageRow>& rows)
    {
        for (ImageRow& row : rows)
            row.error = Error(Error::Failure, ErrorCodes::saveerr);
    }
    virtual Result<EmptyResultType> updateImage(qint64 imageId, const ImageData& data) = 0;
    virtual Result<EmptyResultType> setImagesDeleted(qint64 imageId) = 0;
    virtual Result<ImageData> getImage(qint64 imageId) = 0;
    virtual Result<ImageData> getImageMetadata(qint64 imageId) = 0;
    virtual Result<qint64> storeItems(GraphicsItem* item, qint64 itemId) = 0;
    virtual Result<EmptyResultType> updateItems(GraphicsItem* item) = 0;
    virtual Result<EmptyResultType> setItemsDeleted(GraphicsItem* item) = 0;
    // The deleted mark on every row of the id, for an item that may no longer exist.
    virtual Result<EmptyResultType> setItemIdDeleted(qint64 itemId) = 0;
    virtual Result<EmptyResultType> updateItemAttributes(GraphicsItem* item, const QList<QString>& columns,
                                                         const QList<QVariant>& values)
        = 0;
    // madeTopItem, when given, sees each item stored without a parent as soon as it is made, whole
    // but before the others are: the reader may start work for it. It must not keep the item, which
    // the read deletes when it fails.
    virtual Result<QList<GraphicsItem*>> getAllItems(const std::function<void(GraphicsItem*)>& madeTopItem = {}) = 0;
    virtual Result<EmptyResultType> storeSceneState(const SceneStateData& state) = 0;
    virtual Result<SceneStateData> getSceneState() = 0;
    virtual Result<EmptyResultType> setLastSavePath(const QString& path) = 0;
    virtual Result<QString> getLastSavePath() = 0;
    virtual Result<EmptyResultType> setLastLoadPath(const QString& path) = 0;
    virtual Result<QString> getLastLoadPath() = 0;
    virtual Result<EmptyResultType> setLastLoadChecksum(const QString& checksum) = 0;
    virtual Result<QString> getLastLoadChecksum() = 0;
    virtual Result<EmptyResultType> storeThumbnail(const QByteArray& imageBytes) = 0;
    virtual void discard() = 0;
    virtual void close() = 0;
    virtual void setBackgroundFlush(bool on) = 0;
    virtual Result<EmptyResultType> sync(bool force) = 0;
    virtual void lockAccess(AccessModes accessMode) = 0;
    virtual void unlockAccess() = 0;
    virtual Result<EmptyResultType> transaction() = 0;
    virtual Result<EmptyResultType> commit() = 0;
    virtual void revert() = 0;
    virtual Result<EmptyResultType> setSaved(const QString& path) = 0;
    // Writes into the scene database in the file (a copy being opened, not yet the working copy)
    // what a load records in the working copy: the path and checksum it was loaded from, saved by
    // this version.
    virtual Result<EmptyResultType> storeLoadRecord(const QString& path, const QString& loadedPath,
                                                    const QString& checksum) = 0;
    virtual Result<EmptyResultType> markSavedWithVersion(bool saved) = 0;
    virtual Result<EmptyResultType> integrityCheckFile(const QString& path) = 0;
    // The structure of every page of the file (SQLite's quick check), read as getFileInfo reads:
    // an error of the general kind when the pages do not hold together.
    virtual Result<EmptyResultType> quickCheckFile(const QString& path) = 0;
    // Hashes the bytes of every embedded picture in the database file and compares them with the
    // checksum stored with it: bytes that a crash of the system left torn inside a picture leave
    // the pages whole, and SQLite's checks content. With clearDamaged, the bytes of a damaged
    // picture are emptied in the file, so that it shows as a missing picture, never as a whole
    // one. The progress, when given, hears of each picture looked at (done of total) and stops the
    // check, with an error of the cancelled kind, when it answers false.
    virtual Result<PictureCheck> checkPictures(const QString& path, bool clearDamaged,
                                               const std::function<bool(int, int)>& progress) = 0;
    // checkPictures without clearing, with the state of the file around it, so that a later step
    // on the same bytes need not hash them again (CheckedPictures).
    Result<CheckedPictures> checkPicturesOfFile(const QString& path, const std::function<bool(int, int)>& progress);
    // What checkPictures(path, true) gives, for a file whose bytes are those a check found this in
    // and that was since migrated without an upgrade and tidied (which drop pictures, never change
    // one): the damaged pictures' bytes are emptied, and the check comes back narrowed to the
    // pictures the file still holds, no picture hashed again.
    virtual Result<PictureCheck> applyPictureCheck(const QString& path, const PictureCheck& checked)
    {
        Q_UNUSED(checked);
        return checkPictures(path, true, {});
    }
    // An autosave that an instance left in the middle of a flush holds part of it; its journal
    // beside it, in the program's own folder, holds the pages before. Rolls the flush back, as
    // the instance would have, so that the file holds its last whole flush. Nothing happens
    // without a journal.
    virtual Result<EmptyResultType> rollBackAutoSave(const QString& path) = 0;
    virtual Result<MigrateInfo> migrate(const QString& path) = 0;
    // What the file's metadata says. The file is read without its side files and unlocked: a
    // journal or write-ahead log beside it is neither applied nor created.
    virtual Result<FileInfo> getFileInfo(const QString& path) = 0;
    virtual Result<EmptyResultType> cleanupFile(const QString& path, std::function<void(const QString&)> progress) = 0;
    virtual Result<EmptyResultType>
    recoverFromFile(const QString& path,
                    std::function<bool(int, int, qint64, RecoverStepType, const QString&)> progress,
                    const DecodeContext& context)
        = 0;
    virtual QString tempDbPath() = 0;
    // Whether the database at this URI (one the program itself wrote, read-only) holds what its
    // opening would leave as it is: the current schema, and no row that the tidying of a loaded
    // file would remove or renumber. Its items can then be shown as read from it.
    virtual Result<bool> isTidy(const QString& uri)
    {
        Q_UNUSED(uri);
        return false;
    }
    // The first part of that: whether the database at this URI has the current schema, which its
    // items can be read in.
    virtual Result<bool> hasCurrentSchema(const QString& uri)
    {
        Q_UNUSED(uri);
        return false;
    }
    // Every read of the scene goes to the database at this URI instead of the autosave database
    // until it is set empty again; writes to the disk database are refused meanwhile. Only within an
    // exclusive section: the connections are closed. The counters of new ids that reading all items
    // set stay when it is set empty. False when reads cannot be turned elsewhere.
    virtual bool setReadSource(const QString& uri)
    {
        Q_UNUSED(uri);
        return false;
    }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SceneSerializer::AccessModes)
