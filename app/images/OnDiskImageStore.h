#pragma once

#include "images/ImageStore.h"

#include <QHash>
#include <QReadWriteLock>
#include <QRecursiveMutex>
#include <QString>

#include <memory>

class QObject;
class QStorageInfo;
class QTemporaryDir;

// Writes each level as a file into a temporary folder of the instance, LZ4-compressed when that
// is smaller, and keeps in memory only the smallest level of each image and the levels it failed
// to write. The folder and its files go with the store.
class OnDiskImageStore : public ImageStore
{
public:
    // One filed level.
    struct ImageData
    {
        QString path;
        QSize size;
        bool compressed = false;
        qint32 uncompressedSize = 0;
        qint32 storedByteCount = 0;
        qint32 format = QImage::Format_ARGB32_Premultiplied;
        QImage image;
    };

    // errorSink receives errorEncountered(Error) when no folder can be made.
    OnDiskImageStore(const QString& folderTemplate, bool compress, QObject* errorSink);
    ~OnDiskImageStore() override;

    void storeMip(ImageCache::MipId id, QImage image, int mipCount) override;
    bool loadMip(const ImageCache::MipId& id, QImage& image) override;
    void destroyMips(qint64 imageId) override;

    void ensureFolder();
    QString folderPath() const;
    // Sum of the sizes of the files in the folder.
    qint64 diskUsage() const;
    static bool loadMipFromPath(const QString& path, QImage& image);

protected:
    // The free bytes of the folder's storage.
    virtual qint64 bytesAvailable(const QStorageInfo& storage) const;

private:
    bool storeInFile(const ImageCache::MipId& id, const QImage& image, ImageData& record);
    bool writeFile(const QString& path, const QImage& image, ImageData& record);

    bool compress;
    QObject* errorSink;
    QString folderTemplate;
    mutable QRecursiveMutex folderMutex;
    bool recreateFailed = false;
    std::unique_ptr<QTemporaryDir> folder;
    QReadWriteLock lock { QReadWriteLock::Recursive };
    QHash<qint64, QHash<ImageCache::MipId, ImageData>> records;
};
