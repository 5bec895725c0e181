#include "images/NewItemFunctions.h"

#include "core/ErrorCodes.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageResources.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsItem.h"

#include <QPainter>
#include <QSet>
#include <QtMath>

QImage imageItemToImage(GraphicsImageItem* item, Error* error)
{
    if (!item)
        return QImage();
    const QRectF bounds = item->boundingRect();
    const int width = qCeil(bounds.width());
    const int height = qCeil(bounds.height());
    if (width <= 0 || height <= 0)
        return QImage();
    ResourceHandle handle = item->imageHandle();
    handle.data();
    const QImage picture = imageFromHandle(handle);
    // A picture that cannot be had gives no image, never an empty one standing in for it.
    if (picture.isNull()) {
        if (error)
            *error = handle.error();
        return QImage();
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Too large to allocate: no picture rather than a crash.
    if (image.isNull()) {
        if (error)
            *error = Error(ErrorCodes::imgtoolargeerr, QList<QVariant> { width, height });
        return QImage();
    }
    image.fill(Qt::transparent);

    // The crop path is centred on the item's origin.
    QPainter painter(&image);
    painter.translate(width * 0.5, height * 0.5);
    item->drawImageInto(&painter, picture, item->size(), QRectF(), false);
    painter.end();
    return image;
}

QList<GraphicsItem*> storeNewItems(const QList<GraphicsItem*>& items,
                                   const std::function<bool(GraphicsItem*, int)>& prepare,
                                   SceneSerializer& serializer, QList<Error>& errors)
{
    QList<GraphicsItem*> stored;
    QList<GraphicsItem*> dropped;
    QSet<GraphicsItem*> droppedSet;
    const auto hasDroppedAncestor = [&droppedSet](GraphicsItem* item) {
        for (GraphicsItem* parent = item->parentGraphicsItem(); parent; parent = parent->parentGraphicsItem()) {
            if (droppedSet.contains(parent))
                return true;
        }
        return false;
    };
    const auto drop = [&](GraphicsItem* item) {
        dropped.append(item);
        droppedSet.insert(item);
    };

    for (int i = 0; i < items.size(); ++i) {
        GraphicsItem* item = items.at(i);
        if (droppedSet.contains(item) || hasDroppedAncestor(item))
            continue;
        if (!prepare(item, i)) {
            drop(item);
            continue;
        }
        const Result<qint64> id = serializer.storeItems(item, -1);
        if (id.isOk()) {
            item->setId(id.value());
            stored.append(item);
        } else {
            errors.append(id.error());
            drop(item);
        }
    }

    // A dropped item takes its descendants with it; they must not be deleted twice.
    QList<GraphicsItem*> outermost;
    for (GraphicsItem* item : std::as_const(dropped)) {
        if (!hasDroppedAncestor(item))
            outermost.append(item);
    }
    if (!outermost.isEmpty()) {
        QSet<GraphicsItem*> gone;
        for (GraphicsItem* item : std::as_const(outermost)) {
            for (GraphicsItem* child : item->childGraphicsItems(true))
                gone.insert(child);
        }
        stored.removeIf([&gone](GraphicsItem* item) { return gone.contains(item); });
        qDeleteAll(outermost);
    }
    return stored;
}
