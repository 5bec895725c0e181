#include "images/ImageCache.h"

#include "reading/DecodeBudget.h"
#include "core/ErrorCodes.h"
#include "reading/ImageParts.h"
#include "reading/JpegDecoder.h"
#include "core/TempResourceRegistry.h"
#include "images/ImageConvertOptions.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/InMemoryImageStore.h"
#include "images/NoImageStore.h"
#include "images/OnDiskImageStore.h"
#include "images/SceneSerializer.h"

#include <QDebug>
#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A reduced decode brought to a level's size as the full image gives it; only the pixels come
// from fewer of them.
QImage levelFromReduced(const QImage& reduced, const QSize& fullSize, int level)
{
    return reduced.scaled(fullSize.scaled(ImageCache::mipSize(fullSize, level), Qt::KeepAspectRatio),
                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

const QString cacheResourceName = QStringLiteral("imagecache");
// The single-precision 0.4, raised in double precision.
const double levelStep = double(0.4f);
const int metadataType = qRegisterMetaType<ImageCache::ImageMetadata>("ImageCache::ImageMetadata");

// The full pixels from which a PNG is read row by row into its smaller levels. Decodes are sure of
// only the half of the budget that kept levels leave them: a picture larger than that, decoded
// whole, would wait for room as long as the levels of the pictures in view stay kept.
qint64 rowReadFrom()
{
    const DecodeBudget& budget = DecodeBudget::shared();
    return std::min(ImageCache::rowReadBytes, budget.capacity() - budget.keptCapacity());
}

// The header size of a PNG record that is read row by row into its levels; invalid for any other.
QSize rowReadSize(const ImageData& data)
{
    const QSize header = ImageDecoding::reducedPngSize(data);
    if (!header.isValid() || qint64(header.width()) * header.height() * 4 < rowReadFrom())
        return QSize();
    return header;
}

// A level a view asks for that finds no room among the levels kept: the view keeps showing the
// coarser one it has.
Error noRoomForLevel(const QSize& size)
{
    return Error(ErrorCodes::imgnoroomerr, { size.width(), size.height() });
}

// Whether a decode was refused for want of room rather than failed; the load that asked for it
// hands the refusal on inside an error of its own.
bool refusedForRoom(const Error& error)
{
    return error.code() == ErrorCodes::imgnoroomerr
        || std::any_of(error.details().begin(), error.details().end(), refusedForRoom);
}

quint64 fnv1a(quint64 value, int bytes)
{
    quint64 hash = 14695981039346656037ULL;
    for (int i = 0; i < bytes; ++i) {
        hash ^= (value >> (8 * i)) & 0xffu;
        hash *= 1099511628211ULL;
    }
    return hash;
}

qint32 subKey(int level, ImageCache::ImageOptions options)
{
    return 256 * qint32(options.toInt()) + level;
}

} // namespace

size_t qHash(const ImageCache::MipId& id, size_t) noexcept
{
    return size_t(fnv1a(quint64(id.imageId), 8) ^ quint64(quint32(id.level)) ^ quint64(quint32(id.options)));
}

ImageCache::ImageCache(TempResourceRegistry& tempResources, SceneSerializer& serializer, QObject* parent)
    : QObject(parent)
    , m_tempResources(&tempResources)
    , m_serializer(&serializer)
    , m_resources(this)
{
    qRegisterMetaType<ResourceHandle>("ResourceHandle");
    qRegisterMetaType<ImageCache::CacheMode>("ImageCache::CacheMode");
    m_tempResources->registerTempResource(cacheResourceName, 0);
    recreateStore();
}

ImageCache::~ImageCache()
{
    m_cacheMode = NoCache;
    m_resources.clear();
    QWriteLocker locker(&m_lock);
    delete m_store;
    m_store = nullptr;
}

QVariant ImageCache::replacingFinerLevel()
{
    return QVariant(QStringLiteral("replaces a finer level"));
}

qint64 ImageCache::keptBoundForView(const QSize& devicePixels)
{
    // The levels of sixteen views' pixels, and never less than for a small screen's, so that a
    // small window does not have the store read again at once what it just made.
    constexpr qint64 viewsOfLevels = 16;
    const qint64 pixels =
        qMax(qint64(qMax(0, devicePixels.width())) * qMax(0, devicePixels.height()), qint64(1280) * 800);
    return viewsOfLevels * pixels * DecodeBudget::bytesPerPixel;
}

void ImageCache::setViewSize(const QSize& devicePixels)
{
    const qint64 bound = keptBoundForView(devicePixels);
    if (m_keptBound.fetchAndStoreRelaxed(bound) == bound)
        return;
    withStore([bound](ImageStore& store) { store.setKeptBound(bound); });
}

double ImageCache::levelScale(int level)
{
    return std::pow(levelStep, level);
}

QSize ImageCache::mipSize(QSize size, int level)
{
    if (level < 1)
        return size;
    const double f = levelScale(level);
    const int w1 = qRound(size.width() * f);
    const int h1 = qRound(size.height() * f);
    return QSize(qRound(w1 * 1.5), qRound(h1 * 1.5));
}

QImage ImageCache::scaledLevel(const QImage& image, QSize size, const DecodeContext& context)
{
    const QSize fitted = image.size().scaled(size, Qt::KeepAspectRatio);
    // Smooth scaling of a photo to one of its small levels costs a good part of the photo's
    // decode. An image of premultiplied or opaque byte channels many times the level's size is
    // first brought to a quarter of its size, each pixel the mean of sixteen, in one quick pass
    // over its memory, until it is less than sixteen times the level's size: still the mean of
    // every pixel, never a sample that a fine pattern could alias.
    QImage source = image;
    const QImage::Format format = source.format();
    const bool bytesPerChannel = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied
        || format == QImage::Format_RGBX8888 || format == QImage::Format_RGBA8888_Premultiplied;
    if (bytesPerChannel && !fitted.isEmpty()) {
        while (source.width() >= 16 * fitted.width() && source.height() >= 16 * fitted.height()) {
            if (context.cancelled())
                return QImage();
            source = ImageUtils::quarteredByMeans(source, context);
        }
    }
    // In parts: a full picture of hundreds of millions of pixels takes seconds, which a cancel
    // ends between bands.
    return ImageParts::smoothScaled(source, fitted, context);
}

int ImageCache::mipCountForSize(QSize size)
{
    int count = 0;
    for (int i = 0; i < maxMipLevels; ++i) {
        const QSize s = mipSize(size, i);
        if (s.width() < minMipSide || s.height() < minMipSide)
            break;
        ++count;
    }
    return count;
}

int ImageCache::mipCount(const ResourceHandle& handle) const
{
    const int count = qMax(1, metadata(handle).mipCount);
    return qMin(count, m_mipsEnabled.loadRelaxed() ? maxMipLevels : 1);
}

ImageCache::ImageMetadata ImageCache::metadata(const ResourceHandle& handle)
{
    const QVariant value = handle.metadata();
    if (value.metaType() == QMetaType::fromType<ImageMetadata>())
        return value.value<ImageMetadata>();
    return ImageMetadata();
}

void ImageCache::setMetadata(ResourceHandle& handle, const ImageMetadata& metadata)
{
    handle.setMetadata(QVariant::fromValue(metadata));
}

ImageCache::ImageMetadata ImageCache::makeMetadata(const ImageData& data, qint64 imageId)
{
    ImageMetadata meta;
    meta.size = data.size;
    meta.storedSize = data.storedSize;
    meta.source = data.source;
    meta.origin = data.origin;
    meta.format = data.format;
    meta.hasAlpha = data.hasAlpha;
    meta.linked = data.linked == 1;
    meta.dataSize = data.data.size();
    meta.imageId = imageId;
    meta.mipCount = mipCountForSize(data.size);
    meta.fromRecord = true;
    return meta;
}

void ImageCache::withStore(const std::function<void(ImageStore&)>& f) const
{
    QReadLocker locker(&m_lock);
    f(*m_store);
}

Result<ResourceHandle> ImageCache::cacheImage(ImageData& imageData, CacheOptions options, const DecodeContext& context)
{
    QImage smallest;
    const Result<QImage> decoded = decodeForCache(imageData, options, context, &smallest);
    return cacheDecodedImage(imageData, options, decoded, smallest);
}

Result<QImage> ImageCache::decodeForCache(ImageData& imageData, const CacheOptions& options, const DecodeContext& context,
                                          QImage* smallestLevel)
{
    ImageUtils::ImageConvertOptions convertOptions;
    convertOptions.rules = options.rules;
    convertOptions.confirmConvert = [this, &options](const ImageData& data, ImageUtils::ImageConvertRule* rule,
                                                     ImageUtils::ImageConvertRule::ImageConvertMetrics oldMetrics,
                                                     ImageUtils::ImageConvertRule::ImageConvertMetrics newMetrics) {
        if (options.deferQuestions) {
            options.questionDeferred = true;
            return false;
        }
        // Questions from several threads go one at a time, each with a fresh answer.
        QMutexLocker locker(&m_questionMutex);
        m_convertConfirmed.storeRelaxed(false);
        emit confirmImageConvertRequested(data, rule, oldMetrics, newMetrics);
        return m_convertConfirmed.fetchAndStoreOrdered(false);
    };
    // A new photo kept in the scene is first seen whole, at its smallest level, and libjpeg makes
    // that from a fraction of the pixels: its full image is decoded from the stored bytes when a
    // view first needs it, as a saved scene's is. The reduced decode still reads every
    // coefficient, so a file that fails there goes the full way, which reports it. A smaller
    // picture is decoded whole at little cost, and then kept whole.
    if (smallestLevel && imageData.size.isEmpty() && imageData.linked == 0
        && ImageDecoding::rulesLeaveJpegAlone(imageData, convertOptions)) {
        const QSize header = JpegDecoder::headerSize(imageData.data);
        const int count = mipCountForSize(header);
        if (count > 1 && qint64(header.width()) * header.height() * 4 >= OnDiskImageStore::writeBehindBytes) {
            // Either way up, as the orientation tag may turn the picture.
            const QSize smallest = mipSize(header, count - 1);
            // Fills in the record as the full decode would, and only when it decodes.
            const QImage reduced = ImageDecoding::decodeReducedJpeg(imageData, smallest.expandedTo(smallest.transposed()), context);
            if (!reduced.isNull()) {
                *smallestLevel = levelFromReduced(reduced, imageData.size, mipCountForSize(imageData.size) - 1);
                return QImage();
            }
        }
    }
    // A very large PNG is read row by row into its smallest level alone: its full pixels would only
    // be dropped by the store again, which keeps no level that large in memory.
    if (smallestLevel && imageData.size.isEmpty() && imageData.linked == 0) {
        const QSize png = rowReadSize(imageData);
        const int count = mipCountForSize(png);
        if (count > 1 && ImageDecoding::rulesLeavePngAlone(imageData, convertOptions)) {
            const QImage reduced =
                ImageDecoding::decodeReducedPng(imageData, png.scaled(mipSize(png, count - 1), Qt::KeepAspectRatio), context);
            if (!reduced.isNull()) {
                *smallestLevel = levelFromReduced(reduced, imageData.size, mipCountForSize(imageData.size) - 1);
                return QImage();
            }
            if (context.cancelled())
                return Error(Error::Cancelled, Error::Code());
        }
    }
    Result<QImage> decoded = ImageDecoding::decodeImage(*m_serializer, imageData, convertOptions, context);
    if (decoded.isOk() && !keepsLevels()) {
        // The pixels would only be dropped by the store; dropped here, on the decoding thread, they
        // leave their memory to this thread's next decode instead of being held until the image is
        // stored.
        if (imageData.size.isEmpty())
            imageData.size = decoded.value().size();
        decoded.value() = QImage();
    } else if (decoded.isOk() && context.cancelled()) {
        // Cancelled while the pixels were read: nothing more is made of them.
        return Error(Error::Cancelled, Error::Code());
    } else if (decoded.isOk() && smallestLevel && decoded.value().sizeInBytes() >= OnDiskImageStore::writeBehindBytes) {
        // The most zoomed-out view shows this level; made here from the pixels in hand, it never
        // needs the full image of a photo read back once that has gone to its file. A smaller
        // image is read back at little cost, and its level is made when it is first shown.
        const QImage& image = decoded.value();
        const int count = mipCountForSize(imageData.size.isEmpty() ? image.size() : imageData.size);
        if (count > 1 && !image.isNull())
            *smallestLevel = scaledLevel(image, mipSize(image.size(), count - 1), context);
    }
    return decoded;
}

bool ImageCache::keepsLevels() const
{
    QReadLocker locker(&m_lock);
    return !dynamic_cast<NoImageStore*>(m_store);
}

Result<ResourceHandle> ImageCache::cacheDecodedImage(ImageData& imageData, const CacheOptions& options,
                                                     const Result<QImage>& decoded, const QImage& smallestLevel)
{
    const bool decodedOk = decoded.isOk();
    if (!decodedOk && !options.keepUndecodable)
        return decoded.error();
    if (imageData.size.isEmpty() && decodedOk)
        imageData.size = decoded.value().size();

    const Result<qint64> stored = m_serializer->storeImage(imageData);
    if (stored.hasError())
        return stored.error();
    return decodedHandle(stored.value(), imageData, options, decoded, smallestLevel,
                         decodedOk && ImageDecoding::decodesDirectly(imageData));
}

void ImageCache::cacheDecodedImages(QList<DecodedImage>& images)
{
    QList<SceneSerializer::NewImage> rows;
    QList<qsizetype> rowOf;
    for (qsizetype i = 0; i < images.size(); ++i) {
        DecodedImage& image = images[i];
        const bool decodedOk = image.decoded->isOk();
        if (!decodedOk && !image.options->keepUndecodable) {
            image.handle = image.decoded->error();
            continue;
        }
        if (image.data->size.isEmpty() && decodedOk)
            image.data->size = image.decoded->value().size();
        rowOf.append(i);
        rows.append({ image.data, image.checksum, -1, Error() });
    }
    if (!rows.isEmpty())
        m_serializer->storeImages(rows);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        DecodedImage& image = images[rowOf.at(r)];
        if (rows.at(r).error.isSet()) {
            image.handle = rows.at(r).error;
            continue;
        }
        const bool decodedOk = image.decoded->isOk();
        image.handle = decodedHandle(rows.at(r).id, *image.data, *image.options, *image.decoded, image.smallestLevel,
                                     decodedOk && ImageDecoding::decodesDirectly(*image.data));
    }
}

Result<ResourceHandle> ImageCache::cachePendingImage(qint64 imageId, ImageData& imageData, const CacheOptions& options,
                                                     const Result<QImage>& decoded, const QImage& smallestLevel)
{
    if (decoded.hasError())
        return decoded.error();
    if (imageData.size.isEmpty())
        imageData.size = decoded.value().size();
    {
        // The bytes rather than the pixels: a cache that keeps no levels lets the decoder's memory
        // go to its next picture at once, instead of holding every picture of a load that decodes
        // faster than the disk takes the rows.
        QMutexLocker locker(&m_pendingMutex);
        m_pendingRecords.insert(imageId, imageData);
    }
    // Not droppable: the store may not count on a decode of the row while it is missing.
    return decodedHandle(imageId, imageData, options, decoded, smallestLevel, false);
}

void ImageCache::rowWritten(ResourceHandle handle, bool stored)
{
    const qint64 imageId = handle.resourceId();
    {
        QMutexLocker locker(&m_pendingMutex);
        m_pendingRecords.remove(imageId);
    }
    if (stored)
        return;
    ImageMetadata meta = metadata(handle);
    meta.fromRecord = false;
    setMetadata(handle, meta);
}

ResourceHandle ImageCache::decodedHandle(qint64 imageId, ImageData& imageData, const CacheOptions& options,
                                         const Result<QImage>& decoded, const QImage& smallestLevel, bool droppable)
{
    const bool decodedOk = decoded.isOk();
    bool storedFull = false;
    ResourceHandle::Id id;
    id.resourceId = imageId;
    ResourceHandle handle = m_resources.createHandle(
        id,
        [&](ResourceHandle& fresh) {
            const ImageMetadata meta = makeMetadata(imageData, imageId);
            if (decodedOk) {
                // Null when the decoding dropped the pixels of a cache that kept none; the level is
                // then made when it is first shown.
                const QImage& full = decoded.value();
                const QSize fullSize = full.isNull() ? imageData.size : full.size();
                const QSize smallestSize = mipSize(fullSize, meta.mipCount - 1);
                // Only a level made for this level's size.
                const bool keepSmallest = meta.mipCount > 1 && !smallestLevel.isNull()
                    && smallestLevel.size() == fullSize.scaled(smallestSize, Qt::KeepAspectRatio);
                if (!full.isNull() || keepSmallest) {
                    withStore([&](ImageStore& store) {
                        if (!full.isNull())
                            storeFullImage(store, imageId, full, meta.mipCount, droppable, !meta.linked);
                        if (keepSmallest)
                            store.storeMip(MipId { imageId, meta.mipCount - 1, 0 }, smallestLevel, meta.mipCount);
                    });
                }
                storedFull = true;
            }
            setMetadata(fresh, meta);
        },
        1);
    if (!storedFull && options.refreshExisting) {
        QReadLocker locker(&m_lock);
        setMetadata(handle, makeMetadata(imageData, imageId));
        m_store->destroyMips(imageId);
    }
    if (!decodedOk)
        handle.setError(decoded.error());
    return handle;
}

Result<ResourceHandle> ImageCache::cacheImage(qint64 imageId)
{
    if (imageId < 0)
        return Error(Error::Recoverable, ErrorCodes::cacheinvaliderr);
    Error error;
    ResourceHandle::Id id;
    id.resourceId = imageId;
    ResourceHandle handle = m_resources.createHandle(
        id,
        [&](ResourceHandle& fresh) {
            const Result<ImageData> read = m_serializer->getImageMetadata(imageId);
            ImageMetadata meta = makeMetadata(read.isOk() ? read.value() : ImageData(), imageId);
            if (read.hasError()) {
                error = read.error();
                meta.fromRecord = false;
            }
            setMetadata(fresh, meta);
        },
        1);
    if (error.isSet())
        return error;
    return handle;
}

ResourceHandle ImageCache::cacheImage(qint64 imageId, const ImageData& metadataRow)
{
    ResourceHandle::Id id;
    id.resourceId = imageId;
    return m_resources.createHandle(
        id, [&](ResourceHandle& fresh) { setMetadata(fresh, makeMetadata(metadataRow, imageId)); }, 1);
}

ResourceHandle ImageCache::getMipHandle(const ResourceHandle& handle, int level, ImageOptions options)
{
    const ImageMetadata meta = metadata(handle);
    const ResourceHandle source = (meta.level != 0 || meta.options) ? meta.sourceHandle : handle;
    if (level == 0 && !options)
        return source;
    ResourceHandle::Id id = handle.id();
    id.subKey = subKey(level, options);
    return m_resources.createHandle(
        id,
        [&](ResourceHandle& fresh) {
            ImageMetadata levelMeta = meta;
            levelMeta.opaque = false;
            levelMeta.sourceHandle = source;
            levelMeta.level = level;
            levelMeta.options = options;
            setMetadata(fresh, levelMeta);
        },
        0);
}

std::optional<ImageData> ImageCache::pendingRecord(qint64 imageId) const
{
    QMutexLocker locker(&m_pendingMutex);
    const auto found = m_pendingRecords.constFind(imageId);
    if (found == m_pendingRecords.constEnd())
        return std::nullopt;
    ImageData record = found.value();
    // Bytes the record does not own (a scene file's mapping) may go with the row's write once the
    // lock is left: the caller gets a copy of its own.
    if (!record.data.isEmpty() && !record.data.data_ptr().d_ptr())
        record.data = QByteArray(record.data.constData(), record.data.size());
    return record;
}

ResourceValue ImageCache::doLoad(const ResourceHandle& handle, const DecodeContext& context)
{
    ImageMetadata meta = metadata(handle);
    const MipId mipId { meta.imageId, meta.level, qint32(meta.options.toInt()) };
    QImage image;
    bool found = false;
    withStore([&](ImageStore& store) { found = store.loadMip(mipId, image); });
    // Every level handed out holds room among the levels kept while any copy of it lives, within
    // half the decode budget; one that does not fit is not made for a view, which shows the coarser
    // level it has meanwhile. A picture's smallest level is always made: there is none coarser.
    DecodeBudget& budget = DecodeBudget::shared();
    const bool refusable = context.viewLoad && meta.level < qMax(1, meta.mipCount) - 1 && handle.options != replacingFinerLevel();
    if (found && !budget.keepPicture(image) && refusable)
        return ResourceValue { QImage(), noRoomForLevel(image.size()) };
    if (found) {
        ResourceHandle target = handle;
        noteOpacity(target, meta, image);
        withStore([](ImageStore& store) { store.trimToKeptBound(); });
        return ResourceValue { image, Error() };
    }
    const QSize expected = mipSize(meta.storedSize.isValid() && !meta.storedSize.isEmpty() ? meta.storedSize : meta.size,
                                   meta.level);
    if (refusable && !budget.wouldKeep(qint64(expected.width()) * expected.height() * DecodeBudget::bytesPerPixel))
        return ResourceValue { QImage(), noRoomForLevel(expected) };
    const bool fullImage = meta.level == 0 && !meta.options;
    std::optional<ImageData> pending = fullImage ? pendingRecord(meta.imageId) : std::nullopt;

    Error error;
    ResourceHandle target = handle;
    bool droppable = false;
    // A linked file may be gone by the time the image is needed again.
    bool remakeable = true;
    if (pending) {
        remakeable = pending->linked == 0;
        // A linked file is looked for beside the board, whose paths the database holds.
        if (context.noDatabase && pending->data.isNull())
            return ResourceValue { QImage(), Error(Error::Cancelled, Error::Code()) };
        // Shown before its row is written: decoded from the bytes that go into the row.
        const Result<QImage> decoded =
            ImageDecoding::decodeImage(*m_serializer, *pending, ImageUtils::ImageConvertOptions(), context);
        if (decoded.hasError())
            return ResourceValue { QImage(), decoded.error() };
        image = decoded.value();
    } else if (fullImage) {
        if (context.noDatabase)
            return ResourceValue { QImage(), Error(Error::Cancelled, Error::Code()) };
        Result<ImageData> read = m_serializer->getImage(meta.imageId);
        if (read.hasError())
            return ResourceValue { QImage(), read.error() };
        ImageData record = read.value();
        const QString oldSource = record.source;
        Result<QImage> decoded =
            ImageDecoding::decodeImage(*m_serializer, record, ImageUtils::ImageConvertOptions(), context);
        if (decoded.hasError())
            return ResourceValue { QImage(), decoded.error() };
        image = decoded.value();
        droppable = ImageDecoding::decodesDirectly(record);
        remakeable = record.linked == 0;
        bool changed = false;
        if (record.source != oldSource) {
            const Result<EmptyResultType> updated = m_serializer->updateImage(meta.imageId, record);
            if (updated.hasError())
                return ResourceValue { QImage(), updated.error() };
            meta.source = record.source;
            changed = true;
        }
        if (meta.storedSize != record.storedSize || meta.dataSize != record.data.size()
            || meta.hasAlpha != record.hasAlpha) {
            meta.storedSize = record.storedSize;
            meta.dataSize = record.data.size();
            meta.hasAlpha = record.hasAlpha;
            changed = true;
        }
        if (changed)
            setMetadata(target, meta);
    } else {
        bool plainFound = false;
        if (meta.options) {
            withStore([&](ImageStore& store) { plainFound = store.loadMip(MipId { meta.imageId, meta.level, 0 }, image); });
        }
        if (!plainFound && meta.level > 0 && loadReducedLevel(meta, target, image, error, context)) {
            if (error.isSet())
                return ResourceValue { image, error };
        } else if (!plainFound) {
            ResourceHandle source = meta.sourceHandle;
            {
                // The full image a smaller level is made from is no level a view waits for.
                DecodeContext full = context.inner();
                full.viewLoad = false;
                image = source.data(full).value<QImage>();
            }
            error = source.error();
            // The whole decode found no room beside the levels kept: refused as a level that does
            // not fit them is, so that the view keeps the coarser level it shows and asks again.
            if (refusable && refusedForRoom(error))
                return ResourceValue { QImage(), noRoomForLevel(expected) };
            if (meta.level > 0 && error.isSet())
                return ResourceValue { image, error };
            if (meta.level > 0 && !image.isNull()) {
                const ImageMetadata sourceMeta = metadata(source);
                if (sourceMeta.source != meta.source || sourceMeta.storedSize != meta.storedSize
                    || sourceMeta.dataSize != meta.dataSize || sourceMeta.hasAlpha != meta.hasAlpha) {
                    meta.source = sourceMeta.source;
                    meta.storedSize = sourceMeta.storedSize;
                    meta.dataSize = sourceMeta.dataSize;
                    meta.hasAlpha = sourceMeta.hasAlpha;
                    setMetadata(target, meta);
                }
                image = scaledLevel(image, mipSize(image.size(), meta.level), context);
                if (image.isNull() && context.cancelled())
                    return ResourceValue { QImage(), Error(Error::Cancelled, Error::Code()) };
            }
        }
    }
    if (!error.isSet()) {
        if (meta.options.testFlag(Grayscale) && !image.isNull()) {
            if (image.depth() != 32)
                image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                      : QImage::Format_RGB32);
            ImageUtils::toGrayscale(image, image);
        }
        // Room taken for the pixels made, which others may have taken since the check above.
        if (!budget.keepPicture(image) && refusable)
            return ResourceValue { QImage(), noRoomForLevel(image.size()) };
        noteOpacity(target, meta, image);
        withStore([&](ImageStore& store) {
            if (fullImage)
                storeFullImage(store, meta.imageId, image, meta.mipCount, droppable, remakeable);
            else
                store.storeRemakeableMip(mipId, image, meta.mipCount);
            store.trimToKeptBound();
        });
    }
    return ResourceValue { image, error };
}

void ImageCache::noteOpacity(ResourceHandle& target, ImageMetadata& meta, const QImage& image)
{
    // Read here, on the thread that loads the level, rather than by the view on the GUI thread,
    // where a full level of a large picture took half a second.
    const bool opaque = !image.isNull() && ImageUtils::isFullyOpaque(image);
    if (meta.opaque == opaque)
        return;
    meta.opaque = opaque;
    setMetadata(target, meta);
}

void ImageCache::storeFullImage(ImageStore& store, qint64 imageId, const QImage& image, int mipCount, bool droppable,
                                bool remakeable)
{
    // A photo that libjpeg alone decodes is decoded again sooner than its full image would be
    // written and read back: it stays in memory while there is room and is otherwise made again.
    if (droppable)
        store.storeDroppableMip(MipId { imageId, 0, 0 }, image, mipCount);
    else if (remakeable)
        store.storeRemakeableMip(MipId { imageId, 0, 0 }, image, mipCount);
    else
        store.storeMip(MipId { imageId, 0, 0 }, image, mipCount);
}

bool ImageCache::loadReducedLevel(ImageMetadata& meta, ResourceHandle& target, QImage& image, Error& error,
                                  const DecodeContext& context)
{
    // Only a JPEG name (or none), or a PNG too large to be decoded whole, is worth reading the
    // bytes for.
    const bool jpeg = JpegDecoder::takesFormat(meta.format);
    const QSize shown = meta.storedSize.isValid() ? meta.storedSize : meta.size;
    if (!jpeg
        && (meta.format.compare(QLatin1String("PNG"), Qt::CaseInsensitive) != 0
            || qint64(shown.width()) * shown.height() * 4 < rowReadFrom()))
        return false;
    // A new photo's level may be asked for before its row is written: its bytes are at hand.
    std::optional<ImageData> pending = pendingRecord(meta.imageId);
    ImageData record;
    if (pending) {
        record = std::move(*pending);
    } else {
        // The level is then made from the full image, if that is at hand.
        if (context.noDatabase)
            return false;
        const Result<ImageData> read = m_serializer->getImage(meta.imageId);
        if (read.hasError())
            return false;
        record = read.value();
    }
    const QString oldSource = record.source;
    if (!record.size.isValid() || record.size.isEmpty())
        return false;
    if (record.data.isNull() && (context.noDatabase || ImageDecoding::loadLinkedData(*m_serializer, record).hasError()))
        return false;
    const QSize levelSize = mipSize(record.size, meta.level);
    if (!jpeg && !rowReadSize(record).isValid())
        return false;
    const QImage reduced = jpeg
        ? ImageDecoding::decodeReducedJpeg(record, levelSize, context)
        : ImageDecoding::decodeReducedPng(record, record.size.scaled(levelSize, Qt::KeepAspectRatio), context);
    if (reduced.isNull() && context.cancelled()) {
        error = Error(Error::Cancelled, Error::Code());
        return true;
    }
    if (reduced.isNull())
        return false;
    if (record.source != oldSource) {
        const Result<EmptyResultType> updated = m_serializer->updateImage(meta.imageId, record);
        if (updated.hasError()) {
            image = QImage();
            error = updated.error();
            return true;
        }
    }
    // What a load of the full image would have told the image and this level.
    auto refresh = [&](ImageMetadata& m) {
        if (m.source == record.source && m.storedSize == record.storedSize && m.dataSize == record.data.size()
            && m.hasAlpha == record.hasAlpha)
            return false;
        m.source = record.source;
        m.storedSize = record.storedSize;
        m.dataSize = record.data.size();
        m.hasAlpha = record.hasAlpha;
        return true;
    };
    ResourceHandle source = meta.sourceHandle;
    ImageMetadata sourceMeta = metadata(source);
    if (source.isValid() && refresh(sourceMeta))
        setMetadata(source, sourceMeta);
    if (refresh(meta))
        setMetadata(target, meta);
    image = levelFromReduced(reduced, record.size, meta.level);
    return true;
}

void ImageCache::doDestroy(const ResourceHandle& handle)
{
    QReadLocker locker(&m_lock);
    const ImageMetadata meta = metadata(handle);
    if (meta.level != 0 || meta.options)
        return;
    m_store->destroyMips(meta.imageId);
    // An entry whose record was never read must not take its row with it.
    if (!meta.fromRecord)
        return;
    const Result<EmptyResultType> deleted = m_serializer->setImagesDeleted(meta.imageId);
    if (deleted.hasError())
        ImageStore::warn(Q_FUNC_INFO,
                         QStringLiteral("Failed to remove image from the database: ")
                             + deleted.error().toUntranslatedString());
}

void ImageCache::doClear()
{
    recreateStore();
}

void ImageCache::recreateStore()
{
    QWriteLocker locker(&m_lock);
    ImageStore* previous = m_store;
    switch (m_cacheMode) {
    case OnDisk:
        m_store = new OnDiskImageStore(m_tempResources->getTempFolder(cacheResourceName), m_compressOnDisk, this);
        break;
    case InMemory:
        m_store = new InMemoryImageStore;
        break;
    default:
        m_store = new NoImageStore;
        break;
    }
    m_store->setKeptBound(m_keptBound.loadRelaxed());
    delete previous;
}

void ImageCache::setCacheMode(CacheMode mode)
{
    if (mode == m_cacheMode)
        return;
    m_cacheMode = mode;
    recreateStore();
    emit cacheModeChanged(mode);
}

void ImageCache::setMipsEnabled(bool enabled)
{
    if (enabled == m_mipsEnabled.loadRelaxed())
        return;
    m_mipsEnabled.storeRelaxed(enabled);
    emit maxMipCountChanged(enabled ? maxMipLevels : 1);
}

void ImageCache::setCompressOnDisk(bool compress)
{
    if (compress == m_compressOnDisk)
        return;
    m_compressOnDisk = compress;
    recreateStore();
}

void ImageCache::clear()
{
    m_resources.clear();
}

qint64 ImageCache::diskUsage() const
{
    QReadLocker locker(&m_lock);
    if (auto* onDisk = dynamic_cast<OnDiskImageStore*>(m_store))
        return onDisk->diskUsage();
    return 0;
}

void ImageCache::acceptImageConvert()
{
    m_convertConfirmed.storeRelease(true);
}

#include "moc_ImageCache.cpp"
