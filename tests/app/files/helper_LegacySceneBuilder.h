#pragma once

#include "helper_ItemFixture.h"
#include "helper_StorageTest.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsTextItem.h"
#include "storage/SceneStateData.h"

#include <QColor>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>

// A "1.9" scene file as an older version wrote it: the images of the pictures (id and PNG) at
// the given positions, then one note of id 9, each record with its end offset.
QByteArray legacyVersion19File(const QList<std::pair<qint32, QByteArray>>& pictures);

// Runs the function and returns how many pictures legacy saves encoded meanwhile, counted through
// the writer's debug line.
int countLegacyEncodings(const std::function<void()>& run);

// The scene that the legacy save and load tests build: the real scene database (of the test's own
// serializer class), pictures cached in memory, and top-level items owned here.
template <typename Serializer> struct LegacySceneBuilder
{
    StorageFixture f;
    Serializer* serializer { useSerializer(f) };
    PublishedCaches caches { f };
    ResourceLoader resources { &f.pool };
    QList<std::shared_ptr<GraphicsItem>> top;

    LegacySceneBuilder()
    {
        ImageResources::setResourceLoader(&resources);
        // Pictures stay in memory once cached, as on a board that shows them.
        caches.images.setCacheMode(ImageCache::InMemory);
    }
    ~LegacySceneBuilder()
    {
        top.clear();
        ImageResources::setResourceLoader(nullptr);
    }

    static Serializer* useSerializer(StorageFixture& fixture)
    {
        fixture.serializer.reset();
        auto* created = new Serializer(*fixture.server);
        fixture.serializer.reset(created);
        return created;
    }

    QString path(const QString& name) const { return f.dir.filePath(name); }

    ResourceHandle cache(ImageData data)
    {
        Result<ResourceHandle> result;
        runOnThread([&]() { result = cacheImageData(data, {}, DecodeContext()); });
        return result.isOk() ? result.value() : ResourceHandle();
    }
    ResourceHandle png(int width, int height, QColor color)
    {
        ImageData data = embeddedImage(pngOf(width, height, color), QStringLiteral("p%0.png").arg(color.name()));
        data.size = QSize(width, height);
        return cache(data);
    }
    ResourceHandle linked(const QString& name, QColor color)
    {
        const QString file = path(name);
        putBytes(file, pngOf(5, 5, color));
        ImageData data = linkedImage(file);
        data.format = QStringLiteral("PNG");
        data.size = QSize(5, 5);
        data.data = fileBytes(file);
        return cache(data);
    }

    void adopt(GraphicsItem* item, qint64 id, GraphicsItem* parent)
    {
        item->setId(id);
        item->setZValue(double(id));
        if (parent)
            item->setParentItem(parent);
        else
            top << std::shared_ptr<GraphicsItem>(item);
    }
    GraphicsTextItem* note(qint64 id, GraphicsItem* parent = nullptr)
    {
        auto* item = new GraphicsTextItem();
        item->setPlainText(QStringLiteral("note %0").arg(id));
        item->setTextColor(QColor(10, 20, 30));
        item->setBackgroundColor(QColor(40, 50, 60, 70));
        adopt(item, id, parent);
        return item;
    }
    void remove(qint64 id)
    {
        top.erase(std::remove_if(top.begin(), top.end(), [id](const auto& item) { return item->getId() == id; }),
                  top.end());
    }

    // The scene state of these top-level items, with a view state of its own.
    static SceneStateData stateOf(const QList<GraphicsItem*>& items)
    {
        SceneStateData state;
        qint64 largest = -1;
        for (GraphicsItem* item : items) {
            state.topLevelItems << item;
            largest = std::max(largest, item->getId());
        }
        state.nextItemId = largest + 1;
        state.sceneRect = QRectF(-10, -20, 400, 300);
        state.viewTransform = QTransform::fromScale(2, 2);
        state.horizontalScroll = 5;
        state.verticalScroll = -7;
        return state;
    }
    SceneStateData state() const
    {
        QList<GraphicsItem*> items;
        for (const auto& item : top)
            items << item.get();
        return stateOf(items);
    }
};
