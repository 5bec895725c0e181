#pragma once

#include "images/ImageStore.h"

#include <QAtomicInteger>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QReadWriteLock>
#include <QRecursiveMutex>
#include <QString>
#include <QWaitCondition>

#include <limits>
#include <memory>

class QObject;
class QStorageInfo;
class QTemporaryDir;
class QThreadPool;

// Writes each level as a file into a temporary folder of the instance, LZ4-compressed when that
// is smaller, and keeps in memory only the smallest level of each image and the levels it failed
// to write. The folder and its files go with the store.
//
// Large levels (a decoded photo) are written behind the caller by writer threads: the record
// keeps the pixels until its file exists, and afterwards while the most recently written large
// levels fit a memory budget, so that the first display of a new image scales from memory
// instead of reading the file back. The pixels waiting to be written are bounded too: storeMip
// waits for the writer when they would pass their budget.
//
// A droppable level gets no file: it is kept among those large levels while they fit the budget
// and then forgotten, so that the cache makes it again. So is a remakeable level that gets no file
// (too large for one, or its write failed); any other such level stays in memory.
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
        // The write behind the caller that files this record (0: written by storeMip itself).
        quint64 ticket = 0;
        // The writer has the file still to write; the pixels are kept until it exists.
        bool writing = false;
        // Kept in memory only; the record goes when the budget drops its pixels.
        bool droppable = false;
        // Made again by the cache when forgotten: becomes droppable if its file cannot be written.
        bool remakeable = false;
    };

    // Levels of at least this many bytes are written behind the caller.
    static constexpr qint64 writeBehindBytes = qint64(4) << 20;
    // A file's sizes are 32-bit: a larger level has no file.
    static constexpr qint64 fileBytesLimit = std::numeric_limits<qint32>::max() / 2;

    // errorSink receives errorEncountered(Error) when no folder can be made.
    OnDiskImageStore(const QString& folderTemplate, bool compress, QObject* errorSink);
    ~OnDiskImageStore() override;

    void storeMip(ImageCache::MipId id, QImage image, int mipCount) override;
    void storeDroppableMip(ImageCache::MipId id, QImage image, int mipCount) override;
    void storeRemakeableMip(ImageCache::MipId id, QImage image, int mipCount) override;
    bool loadMip(const ImageCache::MipId& id, QImage& image) override;
    void destroyMips(qint64 imageId) override;

    void ensureFolder();
    QString folderPath() const;
    // Sum of the sizes of the files in the folder.
    qint64 diskUsage() const;
    static bool loadMipFromPath(const QString& path, QImage& image);
    // Waits until every level handed to the writer is in its file (or kept in memory after a
    // failed write).
    void waitForWrites();
    // Budgets of the pixels waiting for the writer and of the large levels kept in memory that
    // are written or droppable.
    void setMemoryBudgets(qint64 pendingBytes, qint64 residentBytes);
    void setKeptBound(qint64 bytes) override;
    void trimToKeptBound() override;
    // Whether the pixels of a large level would save enough as an LZ4 block, judged from samples.
    static bool worthCompressing(const QImage& image);

protected:
    // The free bytes of the folder's storage.
    virtual qint64 bytesAvailable(const QStorageInfo& storage) const;

private:
    void storeLevel(ImageCache::MipId id, QImage image, int mipCount, bool remakeable);
    // suffix, when given, is appended to the level's file name (a write behind the caller writes
    // under a name of its own and renames the file into place).
    bool storeInFile(const ImageCache::MipId& id, const QImage& image, ImageData& record,
                     const QString& suffix = QString());
    bool writeFile(const QString& path, const QImage& image, ImageData& record);
    // Writer thread: the file of one large level.
    void writeBehind(ImageCache::MipId id, QImage image, quint64 ticket);
    // Under lock for writing: drops the pixels of written large levels beyond the budget or while
    // the kept levels pass their bound, and the records of droppable ones.
    void trimResident();

    bool compress;
    QObject* errorSink;
    QString folderTemplate;
    mutable QRecursiveMutex folderMutex;
    bool recreateFailed = false;
    std::unique_ptr<QTemporaryDir> folder;
    QReadWriteLock lock { QReadWriteLock::Recursive };
    QHash<qint64, QHash<ImageCache::MipId, ImageData>> records;
    // Under lock: written large levels and droppable levels whose pixels are still kept, oldest
    // first.
    struct Resident
    {
        ImageCache::MipId id;
        quint64 ticket = 0;
        qint64 bytes = 0;
    };
    QList<Resident> resident;
    qint64 residentBytes = 0;
    qint64 residentBudget = qint64(128) << 20;
    QAtomicInteger<qint64> keptBound { std::numeric_limits<qint64>::max() };
    QMutex pendingMutex;
    QWaitCondition pendingChanged;
    qint64 pendingBytes = 0;
    qint64 pendingBudget = qint64(256) << 20;
    quint64 nextTicket = 1;
    // A few threads: each write goes to a name of its own and only the last storeMip's file is
    // renamed into place, so writes of one id may overlap.
    std::unique_ptr<QThreadPool> writer;
};
