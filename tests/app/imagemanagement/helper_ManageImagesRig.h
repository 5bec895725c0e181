#pragma once

#include "helper_CacheFixture.h"

#include <QSize>
#include <QString>
#include <QThreadPool>
#include <memory>

class CommandHandler;
class GraphicsImageItem;
class GraphicsScene;
class GridHandler;
class ResourceLoader;

// A scene over real image and movie caches, for the image management tests: image items are made
// from pictures of the wanted sizes, cached as the image loader caches them.
class ManageImagesRig
{
public:
    struct Picture
    {
        QSize stored { 40, 30 };
        // Smaller than stored for a runtime downscale; invalid keeps the stored size.
        QSize display {};
        bool alpha = false;
        bool linked = false;
        // Empty: no source.
        QString source {};
        QString name = QStringLiteral("picture");
    };

    ManageImagesRig();
    ~ManageImagesRig();

    // A new stored image and one item showing it.
    GraphicsImageItem* addImage(const Picture& picture);
    // Another item showing the same stored image.
    GraphicsImageItem* addTwin(GraphicsImageItem* image, const QString& name = QStringLiteral("picture"));

    std::unique_ptr<CacheFixture> caches;
    QThreadPool pool;
    std::unique_ptr<ResourceLoader> resources;
    std::unique_ptr<GridHandler> grid;
    std::unique_ptr<CommandHandler> commands;
    std::unique_ptr<GraphicsScene> scene;

private:
    qint64 nextId = 100;
    int pictures = 0;
};
