#pragma once

#include "core/Error.h"
#include "core/Result.h"
#include "helper_SceneMutation.h"
#include "helper_StorageTest.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/MovieCache.h"
#include "scene/GraphicsItem.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QVariantMap>
#include <functional>
#include <memory>

struct ImageData;

// Items of every kind with every stored property set, and what a test needs to compare them with
// their copies loaded back from a scene database.

// An item of no kind: it has only its items row.
class PlainItem : public GraphicsItem
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }
};

// An image cache that tells how many image items listen to it.
class CountingImageCache : public ImageCache
{
public:
    using ImageCache::ImageCache;
    int listeningItems() const { return receivers(SIGNAL(maxMipCountChanged(int))); }
};

// The process's image and movie caches over the fixture's serializer, while the object lives.
// Declared before any item, so that the items go first.
struct PublishedCaches
{
    explicit PublishedCaches(StorageFixture& f)
        : images(*f.server, *f.serializer)
        , movies(*f.serializer)
    {
        ImageResources::setImageCache(&images);
        ImageResources::setMovieCache(&movies);
    }
    ~PublishedCaches()
    {
        ImageResources::setImageCache(nullptr);
        ImageResources::setMovieCache(nullptr);
    }
    CountingImageCache images;
    MovieCache movies;
};

// The items a load returned, moved to the test's thread and deleted with the holder.
struct Loaded
{
    ~Loaded() { deleteLoadedItems(items); }
    QList<GraphicsItem*> items;
    Error error;
    QList<qint64> ids() const
    {
        QList<qint64> result;
        for (const GraphicsItem* item : items)
            result.append(item->getId());
        return result;
    }
    GraphicsItem* byId(qint64 id) const
    {
        for (GraphicsItem* item : items) {
            if (item->getId() == id)
                return item;
        }
        return nullptr;
    }
};

// Loads as the scene loader does, on a thread of its own; madeTopItem sees what the read hands it.
std::unique_ptr<Loaded> loadItems(SceneSerializerSqlite& serializer,
                                  const std::function<void(GraphicsItem*)>& madeTopItem = {});
// Sets every base property to values that differ with the variant.
void fillBase(GraphicsItem* item, int variant);
// An item of the kind ("image", "note", "drawing", "group", else one of no kind); an image shows
// image 0 of the published cache.
GraphicsItem* makeItem(const QString& kind, int variant);
// Every stored property of an item, for comparing an item with its loaded copy.
QVariantMap describe(const GraphicsItem* item);
Result<qint64> storeWithId(SceneSerializerSqlite& serializer, GraphicsItem* item, qint64 id = -1);
ImageData embeddedImage(const QByteArray& bytes, const QString& origin);
ImageData linkedImage(const QString& source);
Result<qint64> storeImageOffThread(SceneSerializerSqlite& serializer, const ImageData& image);
QByteArray pngOf(int width, int height, QColor color);
