/*
 * Publishes the process-wide caches and loader through atomic pointers, and routes pictures
 * between the movie cache and the image cache. A record goes in by its format; a handle is later
 * told apart by the cache it points to, since movie handles hold encoded GIF bytes and others a
 * decoded QImage.
 */
#include "images/ImageResources.h"

#include "core/ErrorCodes.h"
#include "images/GifDecoder.h"
#include "images/GifFrameState.h"
#include "images/ImageUtils.h"
#include "images/MovieCache.h"

#include <QAtomicPointer>
#include <QBuffer>

namespace {
// Release stores pair with acquire loads, so a thread that sees a pointer also sees the object
// built behind it. Nothing here deletes what they point to.
QAtomicPointer<ImageCache> theImageCache;
QAtomicPointer<MovieCache> theMovieCache;
QAtomicPointer<ResourceLoader> theResourceLoader;

bool isMovieHandle(const ResourceHandle& handle)
{
    // With no movie cache set, or a handle without a cache, the handle counts as a still.
    MovieCache* movies = theMovieCache.loadAcquire();
    return movies && handle.cache() && handle.cache() == &movies->resources();
}
} // namespace

namespace ImageResources {
void setImageCache(ImageCache* cache)
{
    theImageCache.storeRelease(cache);
}
ImageCache* imageCache()
{
    return theImageCache.loadAcquire();
}
void setMovieCache(MovieCache* cache)
{
    theMovieCache.storeRelease(cache);
}
MovieCache* movieCache()
{
    return theMovieCache.loadAcquire();
}
void setResourceLoader(ResourceLoader* loader)
{
    theResourceLoader.storeRelease(loader);
}
ResourceLoader* resourceLoader()
{
    return theResourceLoader.loadAcquire();
}
} // namespace ImageResources

namespace {
bool isGif(const ImageData& record)
{
    return ImageUtils::formatsEqual(record.format, QStringLiteral("GIF"));
}
} // namespace

ImageCache* stillImageCache(const ImageData& record)
{
    // Must make the same choice as cacheImageData; a GIF gives null here even if cacheMovie would
    // then refuse it.
    return ImageResources::movieCache() && isGif(record) ? nullptr : ImageResources::imageCache();
}

Result<ResourceHandle> cacheImageData(ImageData& record, ImageCache::CacheOptions options,
                                      const DecodeContext& context)
{
    MovieCache* movies = ImageResources::movieCache();
    if (movies && isGif(record)) {
        Result<ResourceHandle> movie = movies->cacheMovie(record);
        if (movie.isOk())
            return movie;
        // A GIF that is no playable movie becomes a still image.
    }
    ImageCache* images = ImageResources::imageCache();
    if (!images)
        return Error(ErrorCodes::cacheinvaliderr);
    return images->cacheImage(record, options, context);
}

bool isResourceEmpty(const ResourceHandle& handle)
{
    if (isMovieHandle(handle))
        return handle.heldData().toByteArray().isNull();
    return handle.heldData().value<QImage>().isNull();
}

QImage imageFromHandle(const ResourceHandle& handle, const DecodeContext& context)
{
    if (!isMovieHandle(handle))
        return handle.heldData().value<QImage>();
    QByteArray bytes = handle.heldData().toByteArray();
    QBuffer buffer(&bytes);
    // Data that is not held, or is no GIF, gives a null image.
    if (!buffer.open(QIODevice::ReadOnly) || !GifDecoder::isGif(&buffer))
        return QImage();
    // The signature check reads from the buffer, so the decoder needs it rewound.
    buffer.seek(0);
    GifDecoder decoder(&buffer);
    GifFrameState state;
    int frame = 0;
    bool grayscale = false;
    // The options pair frame number with grayscale: (3, true) gives frame 3 in gray; without a
    // pair, frame 0 in colour.
    if (handle.options.canConvert<QPair<int, bool>>()) {
        const auto pair = handle.options.value<QPair<int, bool>>();
        frame = pair.first;
        grayscale = pair.second;
    }
    decoder.setGrayscale(state, grayscale, context);
    decoder.seek(state, frame, context);
    return state.image;
}
