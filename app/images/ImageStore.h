#pragma once

#include "images/ImageCache.h"

#include <QImage>

#include <utility>

// Where the image cache keeps the mip levels it produced: files an image under a MipId, gives it
// back, and forgets all levels of an image at once. Used from many threads at once.
class ImageStore
{
public:
    virtual ~ImageStore() = default;
    // mipCount is the image's number of levels; a store may treat the smallest level apart.
    virtual void storeMip(ImageCache::MipId id, QImage image, int mipCount) = 0;
    // A level the cache makes again from the image's bytes sooner than a file of it could be read
    // back: a store may keep it in memory only and forget it when memory runs short, and a later
    // load then finds nothing.
    virtual void storeDroppableMip(ImageCache::MipId id, QImage image, int mipCount)
    {
        storeMip(id, std::move(image), mipCount);
    }
    // A level the cache can make again, though only by decoding the picture: a store keeps it as
    // any other where it can, but one it could hold only in memory beyond its budgets (a level too
    // large for its files, or whose file failed) it treats as droppable.
    virtual void storeRemakeableMip(ImageCache::MipId id, QImage image, int mipCount)
    {
        storeMip(id, std::move(image), mipCount);
    }
    // True with image set when something is filed under id (a filed null image leaves it as is).
    virtual bool loadMip(const ImageCache::MipId& id, QImage& image) = 0;
    virtual void destroyMips(qint64 imageId) = 0;
    // The levels a store keeps in memory only to spare a read or a decode go, oldest first, while
    // what all kept levels hold (DecodeBudget::kept) passes this many bytes, the room the levels a
    // view shows take; a level the store has no other place for stays. Applied as levels are
    // stored and at each trimToKeptBound.
    virtual void setKeptBound(qint64 bytes) { Q_UNUSED(bytes); }
    virtual void trimToKeptBound() { }

    // The cache's warnings: the function's full signature as a debug line, then the text.
    static void warn(const char* function, const QString& text);
};
