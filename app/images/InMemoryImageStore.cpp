/*
 * Levels are grouped by image id, so dropping an image is one removal; loads share the lock, while
 * stores and removals hold it alone.
 */
#include "images/InMemoryImageStore.h"

#include <QDebug>
#include <QReadLocker>
#include <QWriteLocker>

void ImageStore::warn(const char* function, const QString& text)
{
    qDebug().noquote().nospace() << function << ": ";
    qWarning().noquote() << text;
}

void InMemoryImageStore::storeMip(ImageCache::MipId id, QImage image, int)
{
    QWriteLocker locker(&lock);
    table[id.imageId][id] = image;
}

bool InMemoryImageStore::loadMip(const ImageCache::MipId& id, QImage& image)
{
    QReadLocker locker(&lock);
    // constFind adds no entry for an unknown id, as operator[] would; under a read lock the table
    // must not change.
    const auto images = table.constFind(id.imageId);
    if (images == table.constEnd())
        return false;
    const auto found = images->constFind(id);
    if (found == images->constEnd())
        return false;
    image = found.value();
    return true;
}

void InMemoryImageStore::destroyMips(qint64 imageId)
{
    QWriteLocker locker(&lock);
    table.remove(imageId);
}
