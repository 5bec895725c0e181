#pragma once

#include "helper_ImageFixtures.h"
#include "helper_ImageTableSerializer.h"

#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>
#include <memory>

class ImageCache;
class LocalServer;
class MovieCache;
class SettingsHandler;

// An image cache and a movie cache over an in-memory images table, with the local server of a
// private temporary root, published as the process-wide caches for the life of the fixture.
class CacheFixture
{
public:
    CacheFixture();
    ~CacheFixture();

    QTemporaryDir folder;
    ImageLibraryFixture library;
    QThreadPool serverPool;
    std::unique_ptr<SettingsHandler> settings;
    std::unique_ptr<LocalServer> server;
    ImageTableSerializer serializer;
    std::unique_ptr<ImageCache> images;
    std::unique_ptr<MovieCache> movies;
};

namespace Fixtures {
// PNG bytes of an opaque image with a gradient, so scaled levels differ from the full image.
QByteArray gradientPng(int width, int height);
QImage gradient(int width, int height);
} // namespace Fixtures
