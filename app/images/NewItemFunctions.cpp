#include "images/NewItemFunctions.h"

#include "core/ErrorCodes.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageResources.h"
#include "images/SceneSerializer.h"
#include "reading/DecodeBudget.h"
#include "scene/GraphicsItem.h"

#include <QPainter>
#include <QTransform>
#include <QSet>
#include <QtMath>

namespace {

// What the canvas is drawn in at a time: a picture of gigabytes takes a few hundred steps, each a
// few milliseconds, with the cancel asked between them.
constexpr qint64 drawBandPixels = qint64(1) << 22;

// Whether the item draws the picture pixel for pixel onto a canvas of its own size: shown whole,
// at the picture's size and moved by exactly half of it, as a picture is placed when it is set.
bool drawsPictureUnchanged(GraphicsImageItem* item, const QImage& picture, int width, int height)
{
    return picture.size() == QSize(width, height) && item->size() == picture.size() && !item->isCropped()
        && item->imageTransform() == QTransform::fromTranslate(-width * 0.5, -height * 0.5);
}

} // namespace

QImage imageItemToImage(GraphicsImageItem* item, const DecodeContext& context, Error* error, bool unchangedAsIs)
{
    if (!item)
        return QImage();
    const QRectF bounds = item->boundingRect();
    const int width = qCeil(bounds.width());
    const int height = qCeil(bounds.height());
    if (width <= 0 || height <= 0)
        return QImage();
    QImage picture;
    {
        ResourceHandle handle = item->imageHandle();
        handle.data(context);
        picture = imageFromHandle(handle, context);
        // A picture that cannot be had gives no image, never an empty one standing in for it.
        if (picture.isNull()) {
            if (error)
                *error = handle.error();
            return QImage();
        }
    }
    if (unchangedAsIs && drawsPictureUnchanged(item, picture, width, height))
        return picture;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Too large to allocate: no picture rather than a crash.
    if (image.isNull()) {
        if (error)
            *error = Error(ErrorCodes::imgtoolargeerr, QList<QVariant> { width, height });
        return QImage();
    }
    image.fill(Qt::transparent);

    // The crop path is centred on the item's origin. Each band is clipped out of the whole
    // drawing, so that its pixels are those the whole would have.
    const int bandRows = int(qBound<qint64>(1, drawBandPixels / width, qint64(height)));
    QPainter painter(&image);
    for (int top = 0; top < height; top += bandRows) {
        if (context.cancelled()) {
            if (error)
                *error = Error(Error::Cancelled, Error::Code());
            return QImage();
        }
        painter.resetTransform();
        painter.translate(width * 0.5, height * 0.5);
        const QRectF band(-width * 0.5, top - height * 0.5, width, qMin(bandRows, height - top));
        item->drawImageInto(&painter, picture, item->size(), QRectF(), false, band);
    }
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
