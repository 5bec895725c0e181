#pragma once

#include "core/Result.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ResourceHandle.h"

#include <QImage>
#include <QSemaphore>
#include <QThreadPool>
#include <functional>

// Stores pictures that other threads decoded into the image cache from threads of its own, so
// that a decoding thread goes on to its next picture instead of waiting for the scene database.
// The storing threads commit together: the rows of every picture waiting at that moment share one
// transaction (and one set of syncs), while each picture keeps its own outcome.
class ImageStoreQueue
{
public:
    using Done = std::function<void(Result<ResourceHandle>)>;

    // At most maxPending pictures wait at once; beyond that store() waits for a free place, so that
    // decoding faster than the database takes the rows cannot pile up decoded pixels.
    explicit ImageStoreQueue(int maxPending = 32);
    ~ImageStoreQueue();
    ImageStoreQueue(const ImageStoreQueue&) = delete;
    ImageStoreQueue& operator=(const ImageStoreQueue&) = delete;

    // Caches the decoded record in cache on a storing thread and hands the outcome to done there.
    // The record's bytes must stay valid until done has run.
    void store(ImageCache& cache, ImageData record, const ImageCache::CacheOptions& options, Result<QImage> decoded,
               QImage smallestLevel, Done done);
    // Returns when every picture handed in so far is stored and its done has returned.
    void waitForDone();

private:
    QThreadPool m_threads;
    QSemaphore m_free;
};
