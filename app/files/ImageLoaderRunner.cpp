#include "files/ImageLoaderRunner.h"

#include "core/ErrorCodes.h"
#include "images/ImageData.h"
#include "images/ImageHeightConvertRule.h"
#include "images/ImageResources.h"
#include "images/ImageRowWriter.h"
#include "images/ImageStoreQueue.h"
#include "images/ImageWidthConvertRule.h"
#include "images/SceneSerializer.h"

#include <QSemaphore>
#include <QtEndian>
#include <memory>
#include <utility>

#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr qsizetype maxKeptSectionBuffer = qsizetype(64) << 20;

} // namespace

ImageLoaderRunner::ImageLoaderRunner(const SaveFileLoader::ImageSection& section, const QSize& displaySize,
                                     const QString& source, Shared* shared)
    : section(section)
    , displaySize(displaySize)
    , source(source)
    , m_shared(shared)
{
    setAutoDelete(false);
}

void ImageLoaderRunner::run()
{
    // A section is used only when it lies within the mapped file: a table that got past the
    // header checks (forced loads) may point anywhere.
    QByteArray bytes;
    const bool sound = section.itemId >= 0 && section.start >= 0 && section.end >= section.start
        && section.end <= m_shared->size;
    if (sound) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(m_shared->data + section.start),
                                        qsizetype(section.end - section.start));
        if (bytes.size() == 4) {
            isReference = true;
            reference = qFromBigEndian<qint32>(bytes.constData());
        }
    }

    // A section once begun is decoded whole on this worker of the pool.
    const DecodeContext context;
    ImageCache::CacheOptions options;
    if (displaySize.isValid())
        options.rules = { std::make_shared<ImageUtils::ImageWidthConvertRule>(displaySize.width(),
                                                                              ImageUtils::ImageConvertRule::Downscale),
                          std::make_shared<ImageUtils::ImageHeightConvertRule>(displaySize.height(),
                                                                               ImageUtils::ImageConvertRule::Downscale) };

    if (!sound) {
        error = Error(ErrorCodes::imgsectdataerr, QList<QVariant> { m_shared->fileName });
    } else if (!isReference || reference == -1) {
        ImageData record;
        record.source = source;
        record.origin = source;
        record.format = QStringLiteral("PNG");
        if (!isReference) {
            record.data = bytes;
            record.linked = 0;
        } else {
            record.linked = 1;
        }
        ImageCache* cache = m_shared->store || m_shared->rows ? stillImageCache(record) : nullptr;
        if (cache && m_shared->rows && showBeforeStoring(cache, record, options, context)) {
            bytes.clear();
            handBack();
            return;
        }
        if (cache && m_shared->store) {
            // Decoded here, stored by the queue: this pool thread goes on to the next section
            // while the rows of several pictures are committed together.
            QImage smallest;
            Result<QImage> decoded = cache->decodeForCache(record, options, context, &smallest);
            m_shared->store->store(*cache, std::move(record), options, std::move(decoded), std::move(smallest),
                                   [this](Result<ResourceHandle> cached) {
                                       if (cached.isOk())
                                           image = cached.value();
                                       else
                                           error = cached.error();
                                       handBack();
                                   });
            return;
        }
        Result<ResourceHandle> cached = cacheImageData(record, options, context);
        if (cached.isOk())
            image = cached.value();
        else
            error = cached.error();
    }
    bytes.clear();
    handBack();
}

void ImageLoaderRunner::populateSection() const
{
#ifdef MADV_POPULATE_READ
    // The row writer copies the whole section into the database: one call maps its pages
    // instead of a fault every few of them. Where it fails, the reads fault them in as before.
    static const qint64 page = qint64(::sysconf(_SC_PAGESIZE));
    const qint64 from = section.start / page * page;
    if (section.end > from)
        ::madvise(const_cast<uchar*>(m_shared->data) + from, size_t(section.end - from), MADV_POPULATE_READ);
#endif
}

bool ImageLoaderRunner::readSection(QByteArray& buffer) const
{
    if (m_shared->handle < 0)
        return false;
    const qint64 length = section.end - section.start;
    if (buffer.size() < length)
        buffer.resize(length);
    qint64 done = 0;
    while (done < length) {
        const ssize_t count = ::pread(m_shared->handle, buffer.data() + done, size_t(length - done),
                                      off_t(section.start + done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += count;
    }
    return true;
}

bool ImageLoaderRunner::showBeforeStoring(ImageCache* cache, ImageData& record, ImageCache::CacheOptions options,
                                          const DecodeContext& context)
{
    const qint64 imageId = m_shared->serializer ? m_shared->serializer->reserveImageId() : -1;
    if (imageId < 0)
        return false;
    // Decoded from a copy in a buffer this thread reuses: a first touch of each page of the mapping
    // costs the decoder more than reading the section, while the row writer, which waits for the
    // disk anyway, hashes and stores the mapped bytes.
    static thread_local QByteArray sectionBuffer;
    const QByteArray mapped = record.data;
    const bool copied = record.linked == 0 && readSection(sectionBuffer);
    if (copied)
        record.data = QByteArray::fromRawData(sectionBuffer.constData(), mapped.size());
    QImage smallest;
    Result<QImage> decoded = cache->decodeForCache(record, options, context, &smallest);
    // A rule that converted the picture left bytes of its own, which are stored instead.
    if (copied && record.data.constData() == sectionBuffer.constData())
        record.data = mapped;
    // A buffer kept for a rare huge picture would hold its memory as long as the pool thread.
    if (sectionBuffer.size() > maxKeptSectionBuffer)
        sectionBuffer = QByteArray();
    if (record.data.constData() == mapped.constData())
        populateSection();
    const Result<ResourceHandle> cached = cache->cachePendingImage(imageId, record, options, decoded, smallest);
    if (cached.hasError()) {
        error = cached.error();
        return true;
    }
    image = cached.value();
    // Pixels a store keeps count against the writer's bound while the row waits (a cache without
    // levels keeps none), so that decoding far ahead of the disk cannot pile them up.
    const qint64 held = decoded.isOk() ? decoded.value().sizeInBytes() + smallest.sizeInBytes() : 0;
    decoded = Result<QImage>();
    smallest = QImage();
    Shared* shared = m_shared;
    {
        QMutexLocker locker(&shared->rowMutex);
        ++shared->rowsQueued;
    }
    // The hand-back below may be the last this runner does: the report of the row owns a handle
    // of its own, so that the picture's entry outlives the write.
    shared->rows->write(std::move(record), imageId, held, [shared, cache, handle = image, imageId](const Error& failed) {
        cache->rowWritten(handle, !failed.isSet());
        bool first = false;
        {
            QMutexLocker locker(&shared->rowMutex);
            first = shared->rowOutcomes.isEmpty();
            shared->rowOutcomes.append({ imageId, failed });
            ++shared->rowsSettled;
        }
        // A loader that waits for its images collects the reports itself.
        if (first && !shared->done) {
            SaveFileLoader* loader = shared->loader;
            QMetaObject::invokeMethod(loader, [loader]() { loader->collectRowOutcomes(); }, Qt::QueuedConnection);
        }
    });
    return true;
}

void ImageLoaderRunner::handBack()
{
    if (m_shared->done) {
        m_shared->done->release();
        return;
    }
    SaveFileLoader* loader = m_shared->loader;
    // A hand-back that never arrives, because the loader went with its thread's queue (the window
    // closed), still releases its runner.
    struct PendingHandBack
    {
        ImageLoaderRunner* runner = nullptr;
        ~PendingHandBack() { delete runner; }
    };
    auto pending = std::make_shared<PendingHandBack>();
    pending->runner = this;
    QMetaObject::invokeMethod(
        loader, [loader, pending]() { loader->handleRunnerFinished(std::exchange(pending->runner, nullptr)); },
        Qt::QueuedConnection);
}
