#include "files/ImageLoaderRunner.h"

#include "core/ErrorCodes.h"
#include "images/ImageData.h"
#include "images/ImageHeightConvertRule.h"
#include "images/ImageResources.h"
#include "images/ImageStoreQueue.h"
#include "images/ImageWidthConvertRule.h"

#include <QSemaphore>
#include <QtEndian>
#include <memory>
#include <utility>

ImageLoaderRunner::ImageLoaderRunner(const SaveFileLoader::ImageSection& section, const QSize& displaySize,
                                     const QString& source, const Shared* shared)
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
        ImageCache* cache = m_shared->store ? stillImageCache(record) : nullptr;
        if (cache) {
            // Decoded here, stored by the queue: this pool thread goes on to the next section
            // while the rows of several pictures are committed together.
            QImage smallest;
            Result<QImage> decoded = cache->decodeForCache(record, options, &smallest);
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
        Result<ResourceHandle> cached = cacheImageData(record, options);
        if (cached.isOk())
            image = cached.value();
        else
            error = cached.error();
    }
    bytes.clear();
    handBack();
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
