/*
 * Sets up and takes down the process-wide state that tests of the image caches rely on, and draws
 * their test pictures. The constructor goes from settings to server to caches and then publishes
 * the caches through ImageResources; the destructor withdraws them first and goes back the other
 * way.
 */
#include "helper_CacheFixture.h"

#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/MovieCache.h"
#include "transfer/LocalServer.h"

#include <QBuffer>

CacheFixture::CacheFixture()
{
    SettingsHandler::setSettingsFilePath(folder.filePath(QStringLiteral("test.ini")));
    settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
    settingsHandler = settings.get();
    Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
        .setValue(folder.filePath(QStringLiteral("tmp")));
    server = std::make_unique<LocalServer>(serverPool);
    images = std::make_unique<ImageCache>(*server, serializer);
    movies = std::make_unique<MovieCache>(serializer);
    ImageResources::setImageCache(images.get());
    ImageResources::setMovieCache(movies.get());
}

CacheFixture::~CacheFixture()
{
    // The global pointers are cleared while both caches still exist, so ImageResources never holds
    // a destroyed one.
    ImageResources::setImageCache(nullptr);
    ImageResources::setMovieCache(nullptr);
    movies.reset();
    images.reset();
    server.reset();
    settingsHandler = nullptr;
    settings.reset();
}

namespace Fixtures {

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // At width 3 the reds are 0, 127 and 255. The qMax keeps a side of one pixel from dividing by
    // zero.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / qMax(1, width - 1), y * 255 / qMax(1, height - 1), 90));
    return image;
}

QByteArray gradientPng(int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    gradient(width, height).save(&buffer, "PNG");
    return bytes;
}

} // namespace Fixtures
