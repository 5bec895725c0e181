/*
 * Holds image levels in nested hash tables behind one lock, lasting no longer than the object.
 */
#pragma once

#include "images/ImageStore.h"

#include <QHash>
#include <QReadWriteLock>

// Keeps every level in memory.
class InMemoryImageStore : public ImageStore
{
public:
    void storeMip(ImageCache::MipId id, QImage image, int mipCount) override;
    bool loadMip(const ImageCache::MipId& id, QImage& image) override;
    void destroyMips(qint64 imageId) override;

private:
    QReadWriteLock lock { QReadWriteLock::Recursive };
    // Outer key: image id; inner key: the whole level id.
    QHash<qint64, QHash<ImageCache::MipId, QImage>> table;
};
