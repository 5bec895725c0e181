#pragma once

#include "core/Result.h"
#include "images/ImageCache.h"

#include <QImage>

class MovieCache;
class ResourceLoader;

// The one image cache, movie cache and resource loader of the process, published by their
// creator for the loaders that run on other threads; null until set.
namespace ImageResources {
void setImageCache(ImageCache* cache);
ImageCache* imageCache();
void setMovieCache(MovieCache* cache);
MovieCache* movieCache();
void setResourceLoader(ResourceLoader* loader);
ResourceLoader* resourceLoader();
} // namespace ImageResources

// Animated GIFs go to the movie cache; everything else, and GIFs it refuses, to the image cache.
Result<ResourceHandle> cacheImageData(ImageData& record, ImageCache::CacheOptions options,
                                      const DecodeContext& context);
// The image cache to which cacheImageData hands the record straight away; null for a GIF that the
// movie cache tries first, and when there is no image cache.
ImageCache* stillImageCache(const ImageData& record);
// Whether the data the handle holds now is empty; loads nothing.
bool isResourceEmpty(const ResourceHandle& handle);
// A still picture of the handle's resource: for a movie the frame its options ask for.
QImage imageFromHandle(const ResourceHandle& handle, const DecodeContext& context);
