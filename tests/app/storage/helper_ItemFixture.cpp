/*
 * Builds graphics items of several kinds with fixed property values, stores them through a scene
 * serializer, loads them back on another thread and turns an item into a map, so that an original
 * and its copy can be compared as plain values. The calls fit together as makeItem, storeWithId,
 * loadItems and then describe on both sides. makeItem sets what belongs to the kind and leaves the
 * shared properties to fillBase. Cache and image store calls go through runOnThread, which blocks
 * the caller, so locals captured by reference stay alive while the other thread uses them.
 */
#include "helper_ItemFixture.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageData.h"
#include "scene/BigRational.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsTextItem.h"
#include "storage/VariantCodec.h"

#include <QBuffer>
#include <QImage>
#include <QThread>

std::unique_ptr<Loaded> loadItems(SceneSerializerSqlite& serializer,
                                  const std::function<void(GraphicsItem*)>& madeTopItem)
{
    auto loaded = std::make_unique<Loaded>();
    QThread* target = QThread::currentThread();
    // The items are created on the worker thread and belong to it. An object can only be pushed to
    // another thread from the one it lives in, so the move happens inside the lambda, before that
    // thread ends.
    runOnThread([&]() {
        Result<QList<GraphicsItem*>> result = serializer.getAllItems(madeTopItem);
        loaded->error = result.error();
        for (GraphicsItem* item : result.value())
            item->moveToThread(target);
        loaded->items = result.value();
    });
    return loaded;
}

// With variant 2 the name ends in 2, the offset is (12.5, -20), the order value is 2.625 and z is
// 1.5. Scale, opacity and lock are the same for every variant. The fractions used here are exact
// in binary, so a round trip can be compared without a tolerance.
void fillBase(GraphicsItem* item, int variant)
{
    item->setName(QStringLiteral("Näme %0").arg(variant));
    item->setItemTransform(QTransform::fromTranslate(10.5 + variant, -20).scale(2, -0.5));
    item->setOrderValue(BigRational(0.625 + variant));
    item->setZValue(3.5 - variant);
    item->setItemOpacity(0.25f);
    item->setLocked(true);
    item->setComment(QStringLiteral("<b>comment</b> %0").arg(variant));
}

// The caller owns the returned item. Its id is not set here; storeWithId does that once the row
// exists. For "image" an image cache must be published first, since the handle comes from it.
GraphicsItem* makeItem(const QString& kind, int variant)
{
    GraphicsItem* item = nullptr;
    if (kind == QLatin1String("image")) {
        // Image 0 of the published cache, which the test has stored.
        auto* image = new GraphicsImageItem(QStringLiteral("made"));
        ResourceHandle handle;
        runOnThread([&handle]() { handle = ImageResources::imageCache()->cacheImage(0).value(); });
        image->setImage(handle);
        image->setImageTransform(QTransform::fromScale(0.5, 0.25).translate(-3, 4));
        QPainterPath crop;
        crop.addRect(-1.5, -2, 30, 20.25);
        image->setCropPath(crop);
        image->setImageFlags(GraphicsImageItem::Grayscale);
        image->setPlaybackSpeed(2.5f);
        item = image;
    } else if (kind == QLatin1String("note")) {
        auto* note = new GraphicsTextItem();
        note->setHtml(QStringLiteral("<p>Hello <i>world</i> %0</p>").arg(variant));
        note->setBackgroundColor(QColor(10, 20, 30, 40));
        note->setNoteStyle(GraphicsTextItem::Compact, false);
        note->setFixedSize(QSizeF(220.5, 90));
        item = note;
    } else if (kind == QLatin1String("drawing")) {
        auto* drawing = new GraphicsDrawItem();
        GraphicsDrawItem::Stroke stroke;
        stroke.color = QColor(200, 0, 0, 128);
        stroke.width = 3.25;
        stroke.path.moveTo(1, 2);
        stroke.path.cubicTo(5, 6, -7, 8, 40, 50);
        stroke.start = QPointF(1, 2);
        stroke.penStyle = GraphicsDrawItem::Arrow;
        stroke.valid = true;
        // Two equal strokes make the stored text a list with more than one entry.
        drawing->setStrokes({ stroke, stroke });
        item = drawing;
    } else if (kind == QLatin1String("group")) {
        auto* group = new GraphicsGroupItem();
        group->setColor(QColor(1, 2, 3));
        group->setLockMode(GraphicsGroupItem::Open);
        item = group;
    } else {
        item = new PlainItem();
    }
    fillBase(item, variant);
    return item;
}

// The parent goes in as its id, with -1 for none, because a loaded copy has other pointers than
// the original. Order value, crop path and strokes go in as codec text, so they are compared in
// their text form. At most one kind branch adds keys, so an item that came back as another kind
// differs in its keys too.
QVariantMap describe(const GraphicsItem* item)
{
    const GraphicsItem* parent = item->parentGraphicsItem();
    QVariantMap map {
        { "id", item->getId() },
        { "name", item->name() },
        { "transform", item->transform() },
        { "order", variantToString(QVariant::fromValue(item->orderValue())) },
        { "z", item->zValue() },
        { "opacity", item->itemOpacity() },
        { "parent", parent ? parent->getId() : -1 },
        { "locked", item->isLocked() },
        { "comment", item->comment() },
    };
    if (auto* image = qobject_cast<const GraphicsImageItem*>(item)) {
        map["image"] = image->imageHandle().resourceId();
        map["imageTransform"] = image->imageTransform();
        map["crop"] = variantToString(QVariant::fromValue(image->cropPath()));
        map["flags"] = image->imageFlags();
        map["playbackState"] = int(image->playbackState());
        map["frame"] = image->currentFrame();
        map["speed"] = image->playbackSpeed();
        map["size"] = image->size();
    } else if (auto* note = qobject_cast<const GraphicsTextItem*>(item)) {
        map["html"] = note->toHtml();
        map["background"] = note->backgroundColor();
        map["style"] = int(note->noteStyle());
        map["fixedSize"] = note->fixedSize();
        map["textColor"] = note->textColor();
    } else if (auto* drawing = qobject_cast<const GraphicsDrawItem*>(item)) {
        map["strokes"] = variantToString(QVariant::fromValue(drawing->strokes()));
    } else if (auto* group = qobject_cast<const GraphicsGroupItem*>(item)) {
        map["color"] = group->color();
        map["lockMode"] = int(group->lockMode());
    }
    return map;
}

// The item takes the id that storeItems returned, not the one passed in. On failure it keeps the
// id it had.
Result<qint64> storeWithId(SceneSerializerSqlite& serializer, GraphicsItem* item, qint64 id)
{
    const Result<qint64> stored = serializer.storeItems(item, id);
    if (stored.isOk())
        item->setId(stored.value());
    return stored;
}
// The size is fixed at 4 by 3 whatever the bytes hold; pngOf(4, 3, color) gives bytes that agree
// with it.
ImageData embeddedImage(const QByteArray& bytes, const QString& origin)
{
    ImageData image;
    image.origin = origin;
    image.source = origin;
    image.format = QStringLiteral("PNG");
    image.data = bytes;
    image.size = QSize(4, 3);
    return image;
}

ImageData linkedImage(const QString& source)
{
    ImageData image;
    image.origin = source;
    image.source = source;
    image.format = QStringLiteral("JPG");
    image.size = QSize(640, 480);
    image.linked = 1;
    return image;
}

Result<qint64> storeImageOffThread(SceneSerializerSqlite& serializer, const ImageData& image)
{
    Result<qint64> result;
    runOnThread([&]() { result = serializer.storeImage(image); });
    return result;
}
// The format has no alpha channel, so the colour's alpha is lost. A width or height of 0 gives a
// null image, which cannot be saved, and so an empty array.
QByteArray pngOf(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
