#pragma once

#include "core/Result.h"
#include "images/ImageData.h"
#include "images/ResourceCache.h"
#include "images/ResourceProvider.h"

#include <QMetaType>
#include <QSize>
#include <QString>

class SceneSerializer;

// The cache of animated images: each lives as its file bytes in the scene database and is served
// whole through a handle; a Movie decodes it frame by frame. Only GIFs of two or more frames.
class MovieCache : public ResourceProvider
{
public:
    struct MovieMetadata
    {
        QSize size;
        QString source;
        QString origin;
        QString format;
        bool linked = false;
        qint64 dataSize = 0;
    };

    explicit MovieCache(SceneSerializer& serializer);
    ~MovieCache() override;

    Result<ResourceHandle> cacheMovie(ImageData data);
    Result<ResourceHandle> cacheMovie(qint64 id);
    void clear();
    ResourceCache& resources() { return cache; }

    static MovieMetadata movieMetadata(const ResourceHandle& handle);
    static void setMovieMetadata(ResourceHandle& handle, const MovieMetadata& metadata);

    ResourceValue doLoad(const ResourceHandle& handle, const DecodeContext& context) override;
    void doDestroy(const ResourceHandle&) override { }
    void doClear() override { }

private:
    static MovieMetadata makeMetadata(const ImageData& data);

    SceneSerializer& serializer;
    ResourceCache cache;
};

Q_DECLARE_METATYPE(MovieCache::MovieMetadata)
