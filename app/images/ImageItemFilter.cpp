/*
 * Narrows mixed items to images by runtime type, optionally by parent.
 */
#include "images/ImageItemFilter.h"

#include "images/GraphicsImageItem.h"

QList<GraphicsImageItem*> filterImageItems(const QList<GraphicsItem*>& items, int flags)
{
    QList<GraphicsImageItem*> images;
    for (GraphicsItem* item : items) {
        auto* image = qobject_cast<GraphicsImageItem*>(item);
        // Other kinds of item, cast to null, are skipped before parentItem() is called.
        if (image && (!(flags & TopLevelImagesOnly) || !image->parentItem()))
            images.append(image);
    }
    return images;
}
