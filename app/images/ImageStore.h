#pragma once

#include "images/ImageCache.h"

#include <QImage>

// Where the image cache keeps the mip levels it produced: files an image under a MipId, gives it
// back, and forgets all levels of an image at once. Used from many threads at once.
class ImageStore
{
public:
    virtual ~ImageStore() = default;
    // mipCount is the image's number of levels; a store may treat the smallest level apart.
    virtual void storeMip(ImageCache::MipId id, QImage image, int mipCount) = 0;
    // True with image set when something is filed under id (a filed null image leaves it as is).
    virtual bool loadMip(const ImageCache::MipId& id, QImage& image) = 0;
    virtual void destroyMips(qint64 imageId) = 0;

    // The cache's warnings: the function's full signature as a debug line, then the text.
    static void warn(const char* function, const QString& text);
};
