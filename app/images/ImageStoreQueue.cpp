#include "images/ImageStoreQueue.h"

#include <utility>

ImageStoreQueue::ImageStoreQueue(int maxPending)
    : m_free(qMax(1, maxPending))
{
    // The threads mostly wait for the commit of a batch, and a batch holds the rows of the threads
    // waiting: one per picture allowed to wait lets every waiting picture join the next commit.
    // Each commit costs several syncs whatever it holds, so on a slow disk the batches grow until
    // the rows, not the syncs, take the time.
    m_threads.setMaxThreadCount(qMax(1, maxPending));
    m_threads.setExpiryTimeout(-1);
}

ImageStoreQueue::~ImageStoreQueue()
{
    waitForDone();
}

void ImageStoreQueue::store(ImageCache& cache, ImageData record, const ImageCache::CacheOptions& options,
                            Result<QImage> decoded, QImage smallestLevel, Done done)
{
    m_free.acquire();
    m_threads.start([this, cache = &cache, record = std::move(record), options, decoded = std::move(decoded),
                     smallestLevel = std::move(smallestLevel), done = std::move(done)]() mutable {
        Result<ResourceHandle> handle = cache->cacheDecodedImage(record, options, decoded, smallestLevel);
        // The pixels go before the hand-back, which may wait for the loader.
        decoded = Result<QImage>();
        smallestLevel = QImage();
        record = ImageData();
        m_free.release();
        done(std::move(handle));
    });
}

void ImageStoreQueue::waitForDone()
{
    m_threads.waitForDone();
}
