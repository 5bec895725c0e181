#include "images/OnDiskImageStore.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "platform/UserAccess.h"
#include "reading/DecodeBudget.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QReadLocker>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWriteLocker>

#include <lz4.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int mipStreamVersion = QDataStream::Qt_5_15;
static_assert(mipStreamVersion == 19);

QString fileErrorText(const QFileDevice& file)
{
    return fileError(file).toUntranslatedString();
}

QByteArray metadataBlock(const OnDiskImageStore::ImageData& record)
{
    QByteArray block;
    QDataStream stream(&block, QIODevice::WriteOnly);
    stream.setVersion(mipStreamVersion);
    stream << qint32(record.size.width()) << qint32(record.size.height()) << record.format
           << quint8(record.compressed ? 1 : 0) << record.uncompressedSize << record.storedByteCount;
    return block;
}

QString md5Text(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

bool writeMetadata(QDataStream& stream, const OnDiskImageStore::ImageData& record)
{
    const QByteArray block = metadataBlock(record);
    stream.startTransaction();
    stream << block << md5Text(block);
    return stream.commitTransaction();
}

// Bytes per line of a QImage of this width and format, or -1 for a format without pixels.
qint64 bytesPerLine(qint64 width, int format)
{
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return -1;
    const int depth = QImage::toPixelFormat(QImage::Format(format)).bitsPerPixel();
    if (depth <= 0)
        return -1;
    return ((width * depth + 31) >> 5) << 2;
}

// Below this size a level is compressed whole to see whether LZ4 pays; above it, samples decide.
constexpr qint64 sampledBytes = qint64(1) << 20;
constexpr int sampleCount = 8;
constexpr int sampleBytes = 64 << 10;
// The share of the raw size that the samples' blocks may reach for the level to be compressed: a
// photo saves a few percent, which costs more to compress and decompress than it saves on disk.
constexpr double worthwhileRatio = 0.85;

} // namespace

OnDiskImageStore::OnDiskImageStore(const QString& folderTemplate, bool compress, QObject* errorSink)
    : compress(compress)
    , errorSink(errorSink)
    , folderTemplate(folderTemplate)
    , writer(std::make_unique<QThreadPool>())
{
    // Several files in flight keep the disk busier than one writer that waits for each.
    writer->setMaxThreadCount(4);
    writer->setObjectName(QStringLiteral("Brimlow Cache Writer"));
    ensureFolder();
}

OnDiskImageStore::~OnDiskImageStore()
{
    // The levels still queued are forgotten with the store; the one being written finishes
    // before its folder goes.
    writer->clear();
    writer->waitForDone();
}

void OnDiskImageStore::waitForWrites()
{
    writer->waitForDone();
}

void OnDiskImageStore::setMemoryBudgets(qint64 pending, qint64 residentLimit)
{
    {
        QMutexLocker locker(&pendingMutex);
        pendingBudget = pending;
    }
    QWriteLocker locker(&lock);
    residentBudget = residentLimit;
    trimResident();
}

void OnDiskImageStore::setKeptBound(qint64 bytes)
{
    keptBound.storeRelaxed(bytes);
    trimToKeptBound();
}

void OnDiskImageStore::trimToKeptBound()
{
    if (DecodeBudget::shared().kept() <= keptBound.loadRelaxed())
        return;
    QWriteLocker locker(&lock);
    trimResident();
}

bool OnDiskImageStore::worthCompressing(const QImage& image)
{
    const qint64 total = image.sizeInBytes();
    if (total < sampledBytes)
        return true;
    const char* pixels = reinterpret_cast<const char*>(image.constBits());
    QByteArray packed(LZ4_compressBound(sampleBytes), Qt::Uninitialized);
    qint64 raw = 0;
    qint64 compressed = 0;
    const qint64 stride = (total - sampleBytes) / (sampleCount - 1);
    for (int i = 0; i < sampleCount; ++i) {
        const int n = LZ4_compress_default(pixels + i * stride, packed.data(), sampleBytes, int(packed.size()));
        raw += sampleBytes;
        compressed += n > 0 ? n : sampleBytes;
    }
    return double(compressed) <= worthwhileRatio * double(raw);
}

void OnDiskImageStore::ensureFolder()
{
    QMutexLocker locker(&folderMutex);
    if (folder && folder->isValid() && QFileInfo::exists(folder->path()))
        return;
    // The temporary root itself may have been removed along with the folder. When it cannot be
    // made, its own reason is the one to tell: the folder inside it would only be missing.
    QString reason;
    const bool rootMade = UserAccess::makeFolderPath(QFileInfo(folderTemplate).absolutePath(), &reason);
    auto made = std::make_unique<QTemporaryDir>(folderTemplate);
    folder = std::move(made);
    if (!folder->isValid() && errorSink) {
        const QString detail = rootMade ? folder->errorString() : reason;
        const Error error(ErrorCodes::cacheerr, QList<Error> { Error(ErrorCodes::tmpdirerr, { detail }) });
        QMetaObject::invokeMethod(errorSink, "errorEncountered", Qt::DirectConnection, Q_ARG(Error, error));
    }
}

QString OnDiskImageStore::folderPath() const
{
    QMutexLocker locker(&folderMutex);
    return folder ? folder->path() : QString();
}

qint64 OnDiskImageStore::diskUsage() const
{
    QMutexLocker locker(&folderMutex);
    if (!folder || !folder->isValid())
        return 0;
    qint64 total = 0;
    QDirIterator it(folder->path(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

qint64 OnDiskImageStore::bytesAvailable(const QStorageInfo& storage) const
{
    return storage.bytesAvailable();
}

bool OnDiskImageStore::writeFile(const QString& path, const QImage& image, ImageData& record)
{
    if (image.sizeInBytes() > fileBytesLimit)
        return false;
    record.uncompressedSize = qint32(image.sizeInBytes());
    record.format = qint32(image.format());
    const int bound = LZ4_compressBound(record.uncompressedSize);
    if (compress && bound > 0 && worthCompressing(image)) {
        QByteArray packed(bound, Qt::Uninitialized);
        const int n = LZ4_compress_default(reinterpret_cast<const char*>(image.constBits()), packed.data(),
                                           record.uncompressedSize, bound);
        if (n > 0 && n < record.uncompressedSize) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) {
                warn(Q_FUNC_INFO, QStringLiteral("Failed to open file: ") + fileErrorText(file));
            } else {
                record.compressed = true;
                record.storedByteCount = n;
                QDataStream stream(&file);
                stream.setVersion(mipStreamVersion);
                const bool ok = writeMetadata(stream, record) && file.write(packed.constData(), n) == n && file.flush();
                if (ok)
                    return true;
                warn(Q_FUNC_INFO, QStringLiteral("Failed to write compressed data to file: ") + fileErrorText(file));
                file.remove();
            }
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        warn(Q_FUNC_INFO, QStringLiteral("Failed to open file: ") + fileErrorText(file));
        return false;
    }
    record.compressed = false;
    record.storedByteCount = record.uncompressedSize;
    QDataStream stream(&file);
    stream.setVersion(mipStreamVersion);
    const bool ok = writeMetadata(stream, record)
        && file.write(reinterpret_cast<const char*>(image.constBits()), record.uncompressedSize)
            == record.uncompressedSize
        && file.flush();
    if (ok)
        return true;
    warn(Q_FUNC_INFO, QStringLiteral("Failed to write uncompressed data to file: ") + fileErrorText(file));
    file.remove();
    return false;
}

void OnDiskImageStore::storeMip(ImageCache::MipId id, QImage image, int mipCount)
{
    storeLevel(id, std::move(image), mipCount, false);
}

void OnDiskImageStore::storeRemakeableMip(ImageCache::MipId id, QImage image, int mipCount)
{
    storeLevel(id, std::move(image), mipCount, true);
}

void OnDiskImageStore::storeLevel(ImageCache::MipId id, QImage image, int mipCount, bool remakeable)
{
    ImageData record;
    if (!image.isNull()) {
        if (id.level == mipCount - 1) {
            // The smallest level stays in memory, so the most zoomed-out view reads no file.
            record.image = image;
        } else if (image.sizeInBytes() > fileBytesLimit) {
            // A picture of a few hundred million pixels would otherwise hold its level in memory
            // for as long as it lives, whether shown at that size or not.
            if (remakeable) {
                storeDroppableMip(id, std::move(image), mipCount);
                return;
            }
            record.image = image;
        } else if (image.sizeInBytes() >= writeBehindBytes) {
            const qint64 bytes = image.sizeInBytes();
            {
                QMutexLocker pending(&pendingMutex);
                while (pendingBytes > 0 && pendingBytes + bytes > pendingBudget)
                    pendingChanged.wait(&pendingMutex);
                pendingBytes += bytes;
            }
            record.image = image;
            record.size = image.size();
            record.writing = true;
            record.remakeable = remakeable;
            QWriteLocker locker(&lock);
            record.ticket = nextTicket++;
            records[id.imageId][id] = record;
            writer->start([this, id, image, ticket = record.ticket] { writeBehind(id, image, ticket); });
            return;
        } else if (!storeInFile(id, image, record)) {
            if (remakeable) {
                storeDroppableMip(id, std::move(image), mipCount);
                return;
            }
            record.image = image;
        }
    }
    QWriteLocker locker(&lock);
    records[id.imageId][id] = record;
}

void OnDiskImageStore::storeDroppableMip(ImageCache::MipId id, QImage image, int mipCount)
{
    // The smallest level stays for good, and a null level is nothing to drop.
    if (image.isNull() || id.level == mipCount - 1) {
        storeMip(id, image, mipCount);
        return;
    }
    ImageData record;
    record.size = image.size();
    record.format = qint32(image.format());
    record.image = image;
    record.droppable = true;
    const qint64 bytes = image.sizeInBytes();
    QWriteLocker locker(&lock);
    record.ticket = nextTicket++;
    records[id.imageId][id] = record;
    resident.append(Resident { id, record.ticket, bytes });
    residentBytes += bytes;
    trimResident();
}

void OnDiskImageStore::writeBehind(ImageCache::MipId id, QImage image, quint64 ticket)
{
    const qint64 bytes = image.sizeInBytes();
    ImageData written;
    const bool ok = storeInFile(id, image, written, QStringLiteral(".%1").arg(ticket));
    {
        QWriteLocker locker(&lock);
        ImageData* record = nullptr;
        const auto images = records.find(id.imageId);
        if (images != records.end()) {
            const auto found = images->find(id);
            if (found != images->end())
                record = &found.value();
        }
        bool placed = false;
        if (record && record->ticket == ticket) {
            record->writing = false;
            // The file takes the level's name only now, under the lock: a later store of the same
            // level, or a forgotten one, never finds this write's file under that name.
            const QString path = written.path.left(written.path.lastIndexOf(QLatin1Char('.')));
            if (ok && ::rename(QFile::encodeName(written.path).constData(), QFile::encodeName(path).constData()) == 0) {
                placed = true;
                record->path = path;
                record->compressed = written.compressed;
                record->uncompressedSize = written.uncompressedSize;
                record->storedByteCount = written.storedByteCount;
                record->format = written.format;
                resident.append(Resident { id, ticket, bytes });
                residentBytes += bytes;
                trimResident();
            }
            // After a failed write the level stays in memory, as a level storeMip could not write,
            // and within the budget when the cache can make it again.
            if (!placed && record->remakeable) {
                record->droppable = true;
                resident.append(Resident { id, ticket, bytes });
                residentBytes += bytes;
                trimResident();
            }
        }
        if (ok && !placed) {
            QFile file(written.path);
            if (!file.remove())
                warn(Q_FUNC_INFO, QStringLiteral("Failed to remove file: ") + fileErrorText(file));
        }
    }
    QMutexLocker pending(&pendingMutex);
    pendingBytes -= bytes;
    pendingChanged.wakeAll();
}

void OnDiskImageStore::trimResident()
{
    // Dropping the store's copy gives back no room while a view still shows the level, so the
    // bound may take every copy: the store reads or decodes them again.
    const DecodeBudget& budget = DecodeBudget::shared();
    while (!resident.isEmpty() && (residentBytes > residentBudget || budget.kept() > keptBound.loadRelaxed())) {
        const Resident oldest = resident.takeFirst();
        residentBytes -= oldest.bytes;
        const auto images = records.find(oldest.id.imageId);
        if (images == records.end())
            continue;
        const auto found = images->find(oldest.id);
        if (found == images->end() || found->ticket != oldest.ticket)
            continue;
        if (found->droppable) {
            images->erase(found);
            if (images->isEmpty())
                records.erase(images);
        } else if (!found->writing && !found->path.isEmpty()) {
            found->image = QImage();
        }
    }
}

bool OnDiskImageStore::storeInFile(const ImageCache::MipId& id, const QImage& image, ImageData& record,
                                   const QString& suffix)
{
    // A folder is usable only when it exists; an empty path would place files elsewhere.
    const auto usable = [](const QString& base, QStorageInfo& storage) {
        if (base.isEmpty() || !QFileInfo(base).isDir())
            return false;
        storage = QStorageInfo(base);
        return storage.isValid();
    };
    QString base = folderPath();
    QStorageInfo storage;
    bool ok = usable(base, storage);
    if (!ok) {
        warn(Q_FUNC_INFO, QStringLiteral("Failed to query temporary cache directories storage info."));
        ok = usable(base, storage);
    }
    if (!ok) {
        QMutexLocker folderLocker(&folderMutex);
        if (recreateFailed)
            return false;
        warn(Q_FUNC_INFO, QStringLiteral("Trying to recreate cache..."));
        ensureFolder();
        base = folderPath();
        if (!usable(base, storage)) {
            recreateFailed = true;
            warn(Q_FUNC_INFO, QStringLiteral("Recreating cache failed: ") + (folder ? folder->errorString() : QString()));
            return false;
        }
    }
    record.path = QStringLiteral("%1/%2-%3-%4").arg(base).arg(id.imageId).arg(id.level).arg(id.options) + suffix;
    record.size = image.size();
    if (bytesAvailable(storage) < image.sizeInBytes() + 128) {
        warn(Q_FUNC_INFO, QStringLiteral("There is not enough space on the disk for the temporary data to be store."));
        return false;
    }
    return writeFile(record.path, image, record);
}

bool OnDiskImageStore::loadMip(const ImageCache::MipId& id, QImage& image)
{
    QReadLocker locker(&lock);
    const auto images = records.constFind(id.imageId);
    if (images == records.constEnd())
        return false;
    const auto found = images->constFind(id);
    if (found == images->constEnd())
        return false;
    const ImageData& record = found.value();
    if (!record.image.isNull()) {
        image = record.image;
        return true;
    }
    if (record.uncompressedSize != 0)
        return loadMipFromPath(record.path, image);
    return true;
}

bool OnDiskImageStore::loadMipFromPath(const QString& path, QImage& image)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(Q_FUNC_INFO, QStringLiteral("Failed to open file: ") + fileErrorText(file));
        return false;
    }
    QDataStream stream(&file);
    stream.setVersion(mipStreamVersion);
    QByteArray block;
    QString checksum;
    stream.startTransaction();
    stream >> block >> checksum;
    if (!stream.commitTransaction() || md5Text(block) != checksum) {
        warn(Q_FUNC_INFO, QStringLiteral("File has corrupted metadata: ") + fileErrorText(file));
        return false;
    }
    qint32 width = 0, height = 0, format = 0, uncompressedSize = 0, storedByteCount = 0;
    quint8 compressed = 0;
    QDataStream meta(block);
    meta.setVersion(mipStreamVersion);
    meta >> width >> height >> format >> compressed >> uncompressedSize >> storedByteCount;
    // The file's own description must account for every byte the image will read, so a cut or
    // altered file is produced again instead of being read out of bounds.
    // Only the pixel formats the cache's levels come in: each colour is in the pixel itself, so
    // none needs a colour table the file does not carry.
    static constexpr QImage::Format readableFormats[] = {
        QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_RGB888,
        QImage::Format_RGBX8888, QImage::Format_RGBA8888, QImage::Format_RGBA8888_Premultiplied,
        QImage::Format_Grayscale8,
    };
    const bool readable = std::find(std::begin(readableFormats), std::end(readableFormats), QImage::Format(format))
        != std::end(readableFormats);
    const qint64 lineBytes = readable ? bytesPerLine(width, format) : -1;
    const qint64 remaining = file.size() - file.pos();
    const bool described = meta.status() == QDataStream::Ok && readable && width > 0 && height > 0 && lineBytes > 0
        && lineBytes <= std::numeric_limits<qint32>::max() / height
        && lineBytes * height == qint64(uncompressedSize) && storedByteCount > 0 && storedByteCount == remaining
        && (compressed ? true : storedByteCount == uncompressedSize)
        && (!compressed || qint64(uncompressedSize) <= qint64(storedByteCount) * 255 + 16);
    if (!described) {
        warn(Q_FUNC_INFO, QStringLiteral("File has corrupted metadata: ") + path);
        return false;
    }
    // The pixels go straight into the image's own buffer: one copy of a large level, not two.
    QImage result(width, height, QImage::Format(format));
    if (result.isNull() || result.bytesPerLine() != lineBytes || result.sizeInBytes() != uncompressedSize) {
        warn(Q_FUNC_INFO, QStringLiteral("Loaded image is null: ") + path);
        return false;
    }
    char* pixels = reinterpret_cast<char*>(result.bits());
    if (compressed) {
        const QByteArray stored = file.read(storedByteCount);
        file.close();
        if (stored.size() != storedByteCount) {
            warn(Q_FUNC_INFO, QStringLiteral("Failed to read image data: ") + path);
            return false;
        }
        const int n = LZ4_decompress_safe(stored.constData(), pixels, storedByteCount, uncompressedSize);
        if (n < 0) {
            warn(Q_FUNC_INFO, QStringLiteral("Failed to decompress image: %0, overflow bytes = %1").arg(path).arg(n));
            return false;
        }
        if (n != uncompressedSize) {
            warn(Q_FUNC_INFO, QStringLiteral("The decompressed size is different from the original image size: ") + path);
            return false;
        }
    } else {
        const qint64 read = file.read(pixels, storedByteCount);
        file.close();
        if (read != storedByteCount) {
            warn(Q_FUNC_INFO, QStringLiteral("Failed to read image data: ") + path);
            return false;
        }
    }
    image = result;
    return true;
}

void OnDiskImageStore::destroyMips(qint64 imageId)
{
    QWriteLocker locker(&lock);
    const auto images = records.constFind(imageId);
    if (images == records.constEnd())
        return;
    for (const ImageData& record : images.value()) {
        // A level still being written is removed by the writer when it finds its record gone; a
        // written level may still keep its pixels as well.
        const bool inFile = !record.path.isEmpty() && !record.writing && (record.image.isNull() || record.ticket != 0);
        if (!inFile)
            continue;
        QFile file(record.path);
        if (!file.remove())
            warn(Q_FUNC_INFO, QStringLiteral("Failed to remove file: ") + fileErrorText(file));
    }
    records.remove(imageId);
}
