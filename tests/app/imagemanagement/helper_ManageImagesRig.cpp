/*
 * Builds a scene whose image items show single-colour pictures that went through the image cache
 * as PNG bytes. The scene is made last because it borrows the command and grid handlers, and the
 * destructor follows an order of its own. A new item gets the handle that the cache returned,
 * while a twin takes over the handle of an existing item.
 */
#include "helper_ManageImagesRig.h"

#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

ManageImagesRig::ManageImagesRig()
{
    caches = std::make_unique<CacheFixture>();
    resources = std::make_unique<ResourceLoader>(&pool);
    ImageResources::setResourceLoader(resources.get());
    grid = std::make_unique<GridHandler>();
    commands = std::make_unique<CommandHandler>();
    scene = std::make_unique<GraphicsScene>(nullptr, commands.get(), grid.get());
}

ManageImagesRig::~ManageImagesRig()
{
    // The scene goes first because it was given plain pointers to the command and grid handlers.
    // The pool must finish and posted events be delivered while the loader still exists, and the
    // shared loader pointer is cleared before the loader is freed.
    scene.reset();
    commands.reset();
    pool.waitForDone();
    QCoreApplication::sendPostedEvents();
    ImageResources::setResourceLoader(nullptr);
    resources.reset();
    caches.reset();
}

GraphicsImageItem* ManageImagesRig::addImage(const Picture& picture)
{
    // Each picture its own bytes, so that the images table keeps them apart.
    QImage pixels(picture.stored, picture.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    pixels.fill(picture.alpha ? QColor(10, 20, 30, 128) : QColor(10, 20, 30));
    const int number = ++pictures;
    // Red and green carry the picture number in base 256: picture 300 gets red 44 and green 1.
    pixels.setPixel(0, 0, qRgba(number % 256, number / 256, 0, picture.alpha ? 128 : 255));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    pixels.save(&png, "PNG");
    ImageData data;
    data.source = picture.source;
    data.origin = picture.source;
    data.format = QStringLiteral("PNG");
    data.data = png.data();
    data.linked = picture.linked ? 1 : 0;
    if (picture.display.isValid())
        data.size = picture.display;
    const Result<ResourceHandle> handle = caches->images->cacheImage(data, {}, DecodeContext());
    if (handle.hasError())
        return nullptr;
    auto* image = new GraphicsImageItem(picture.name);
    image->setId(nextId++);
    image->setImage(handle.value());
    scene->addItem(image, false);
    return image;
}

GraphicsImageItem* ManageImagesRig::addTwin(GraphicsImageItem* image, const QString& name)
{
    auto* twin = new GraphicsImageItem(name);
    twin->setId(nextId++);
    twin->setImage(image->imageHandle());
    scene->addItem(twin, false);
    return twin;
}
