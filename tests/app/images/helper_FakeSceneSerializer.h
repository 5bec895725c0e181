/*
 * Stands in for the scene database where a test needs a SceneSerializer but no storage. Two public
 * Result fields are the only state, and their getters hand them back as they are. The other calls
 * that return a Result go through unused(), whose single Error converts to whichever Result type
 * is asked for. Nothing passed in is kept or read, so no order of calls matters.
 */
#pragma once

#include "images/ImageData.h"
#include "images/SceneSerializer.h"

#include <QString>

// A scene database that knows only its last load and save paths; everything else fails.
class FakeSceneSerializer : public SceneSerializer
{
public:
    // Both start as a successful Result with an empty string, not as a failure. A test can assign
    // a path, or an Error to make the getter fail.
    Result<QString> lastLoadPath = QString();
    Result<QString> lastSavePath = QString();

    // The setters below fail without touching these fields, so a path changes only when the test
    // assigns it.
    Result<QString> getLastLoadPath() override { return lastLoadPath; }
    Result<QString> getLastSavePath() override { return lastSavePath; }

    Result<qint64> storeImage(const ImageData&) override { return unused(); }
    Result<EmptyResultType> updateImage(qint64, const ImageData&) override { return unused(); }
    Result<EmptyResultType> setImagesDeleted(qint64) override { return unused(); }
    Result<ImageData> getImage(qint64) override { return unused(); }
    Result<ImageData> getImageMetadata(qint64) override { return unused(); }
    Result<qint64> storeItems(GraphicsItem*, qint64) override { return unused(); }
    Result<EmptyResultType> updateItems(GraphicsItem*) override { return unused(); }
    Result<EmptyResultType> setItemsDeleted(GraphicsItem*) override { return unused(); }
    Result<EmptyResultType> setItemIdDeleted(qint64) override { return unused(); }
    Result<EmptyResultType> updateItemAttributes(GraphicsItem*, const QList<QString>&, const QList<QVariant>&) override
    {
        return unused();
    }
    // The callback is not called and no item is created, so the caller has nothing to take over.
    Result<QList<GraphicsItem*>> getAllItems(const std::function<void(GraphicsItem*)>& = {}) override { return unused(); }
    Result<EmptyResultType> storeSceneState(const SceneStateData&) override { return unused(); }
    Result<SceneStateData> getSceneState() override;
    Result<EmptyResultType> setLastSavePath(const QString&) override { return unused(); }
    Result<EmptyResultType> setLastLoadPath(const QString&) override { return unused(); }
    Result<EmptyResultType> setLastLoadChecksum(const QString&) override { return unused(); }
    Result<QString> getLastLoadChecksum() override { return unused(); }
    Result<EmptyResultType> storeThumbnail(const QByteArray&) override { return unused(); }
    // With no Result to carry an error, the void calls do nothing; lockAccess likewise takes no
    // lock, so an unmatched unlockAccess does no harm.
    void discard() override { }
    void close() override { }
    void setBackgroundFlush(bool) override { }
    Result<EmptyResultType> sync(bool) override { return unused(); }
    void lockAccess(AccessModes) override { }
    void unlockAccess() override { }
    // This fails too, so a caller that checks it stops before its first write.
    Result<EmptyResultType> transaction() override { return unused(); }
    Result<EmptyResultType> commit() override { return unused(); }
    void revert() override { }
    Result<EmptyResultType> setSaved(const QString&) override { return unused(); }
    Result<EmptyResultType> storeLoadRecord(const QString&, const QString&, const QString&) override { return unused(); }
    Result<EmptyResultType> markSavedWithVersion(bool) override { return unused(); }
    Result<EmptyResultType> integrityCheckFile(const QString&) override { return unused(); }
    Result<EmptyResultType> quickCheckFile(const QString&) override { return unused(); }
    // The progress callback is dropped unused, as are those of cleanupFile and recoverFromFile.
    Result<PictureCheck> checkPictures(const QString&, bool, const std::function<bool(int, int)>&) override { return unused(); }
    Result<EmptyResultType> rollBackAutoSave(const QString&) override { return unused(); }
    Result<MigrateInfo> migrate(const QString&) override { return unused(); }
    Result<FileInfo> getFileInfo(const QString&) override { return unused(); }
    Result<EmptyResultType> cleanupFile(const QString&, std::function<void(const QString&)>) override { return unused(); }
    Result<EmptyResultType> recoverFromFile(const QString&,
                                            std::function<bool(int, int, qint64, RecoverStepType, const QString&)>,
                                            const DecodeContext&) override
    {
        return unused();
    }
    // A plain QString cannot report failure, so the answer is an empty path.
    QString tempDbPath() override { return QString(); }

private:
    static Error unused();
};
