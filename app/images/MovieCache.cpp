/*
 * Keeps animated GIFs in the image store and hands out cache handles that describe them without
 * carrying their bytes. One cacheMovie checks new data and stores it, the other makes a handle for
 * an id already stored; both key the handle by that id and attach MovieMetadata to it. The bytes
 * are read in doLoad, which also corrects the metadata when the loaded data disagrees with it.
 */
#include "images/MovieCache.h"

#include "core/ErrorCodes.h"
#include "images/GifDecoder.h"
#include "images/ImageCache.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/SceneSerializer.h"

#include <QBuffer>

namespace {
const int movieMetadataType = qRegisterMetaType<MovieCache::MovieMetadata>("MovieCache::MovieMetadata");
}

MovieCache::MovieCache(SceneSerializer& serializer)
    : serializer(serializer)
    , cache(this)
{
}

MovieCache::~MovieCache()
{
    // Emptied while the serializer reference and the rest of the object still exist; members are
    // destroyed only after this body.
    cache.clear();
}

MovieCache::MovieMetadata MovieCache::makeMetadata(const ImageData& data)
{
    MovieMetadata meta;
    meta.size = data.size;
    meta.source = data.source;
    meta.origin = data.origin;
    meta.format = data.format;
    meta.linked = data.linked == 1;
    // Zero for a record that came without its bytes; doLoad puts in the real size later.
    meta.dataSize = data.data.size();
    return meta;
}

MovieCache::MovieMetadata MovieCache::movieMetadata(const ResourceHandle& handle)
{
    const QVariant value = handle.metadata();
    // A handle without metadata, or with another type of it, yields default metadata instead of an
    // error.
    if (value.canConvert<MovieMetadata>())
        return value.value<MovieMetadata>();
    return MovieMetadata();
}

void MovieCache::setMovieMetadata(ResourceHandle& handle, const MovieMetadata& metadata)
{
    handle.setMetadata(QVariant::fromValue(metadata));
}

Result<ResourceHandle> MovieCache::cacheMovie(ImageData data)
{
    if (data.data.isNull()) {
        const Result<EmptyResultType> loaded = ImageDecoding::loadLinkedData(serializer, data);
        if (loaded.hasError())
            return loaded.error();
    }
    QBuffer buffer(&data.data);
    if (!buffer.open(QIODevice::ReadOnly) || !GifDecoder::isGif(&buffer))
        return Error(ErrorCodes::cachenotamovie);
    GifDecoder decoder(&buffer);
    if (decoder.frameCount() < 2)
        return Error(ErrorCodes::cachetoofewframes);
    // Set before storing, so that the stored record and the handle's metadata both carry the
    // decoder's screen size, whatever the caller passed.
    data.size = decoder.screenSize();
    buffer.close();
    const Result<qint64> stored = serializer.storeImage(data);
    if (stored.hasError())
        return stored.error();
    ResourceHandle::Id id;
    id.resourceId = stored.value();
    return cache.createHandle(
        id, [&](ResourceHandle& fresh) { setMovieMetadata(fresh, makeMetadata(data)); }, 0);
}

Result<ResourceHandle> MovieCache::cacheMovie(qint64 id)
{
    if (id < 0)
        return Error(Error::Recoverable, ErrorCodes::cacheinvaliderr2);
    Error error;
    ResourceHandle::Id key;
    key.resourceId = id;
    ResourceHandle handle = cache.createHandle(
        key,
        [&](ResourceHandle& fresh) {
            const Result<ImageData> read = serializer.getImageMetadata(id);
            // The callback returns nothing, so a failed read leaves through the captured error,
            // which is checked once createHandle is back.
            if (read.hasError())
                error = read.error();
            setMovieMetadata(fresh, read.isOk() ? makeMetadata(read.value()) : MovieMetadata());
        },
        1);
    if (error.isSet())
        return error;
    return handle;
}

void MovieCache::clear()
{
    cache.clear();
}

ResourceValue MovieCache::doLoad(const ResourceHandle& handle, const DecodeContext& context)
{
    // A movie's bytes are only in the database: none is read where the window waits for it.
    if (context.noDatabase)
        return ResourceValue { QVariant(), Error(Error::Cancelled, Error::Code()) };
    Result<ImageData> read = serializer.getImage(handle.resourceId());
    if (read.hasError())
        return ResourceValue { QVariant(), read.error() };
    ImageData record = read.value();
    MovieMetadata meta = movieMetadata(handle);
    bool changed = false;
    if (record.data.isNull()) {
        const QString oldSource = record.source;
        const Result<EmptyResultType> loaded = ImageDecoding::loadLinkedData(serializer, record);
        if (loaded.hasError())
            return ResourceValue { QVariant(), loaded.error() };
        // A source changed by loading is written back first: if that update fails, the load fails
        // too and the handle's metadata stays as it was.
        if (record.source != oldSource) {
            const Result<EmptyResultType> updated = serializer.updateImage(handle.resourceId(), record);
            if (updated.hasError())
                return ResourceValue { QVariant(), updated.error() };
            meta.source = record.source;
            changed = true;
        }
    }
    // With metadata made from a record without bytes, dataSize is 0; loading 5000 bytes then makes
    // it 5000.
    if (record.data.size() != meta.dataSize) {
        meta.dataSize = record.data.size();
        changed = true;
    }
    if (changed) {
        // The handle is const here and setMovieMetadata takes a mutable reference, hence the copy.
        ResourceHandle target = handle;
        setMovieMetadata(target, meta);
    }
    return ResourceValue { record.data, Error() };
}
