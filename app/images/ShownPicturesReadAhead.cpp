#include "images/ShownPicturesReadAhead.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageResources.h"
#include "images/ResourceLoadRequest.h"
#include "images/ResourceLoader.h"

#include <algorithm>

ShownPicturesReadAhead::ShownPicturesReadAhead() = default;

ShownPicturesReadAhead::~ShownPicturesReadAhead()
{
    release();
}

void ShownPicturesReadAhead::start(const QList<GraphicsItem*>& items, const QRectF& area,
                                   const QTransform& viewportTransform)
{
    ResourceLoader* loader = ImageResources::resourceLoader();
    if (!loader || loader->isBlocked() || area.isEmpty())
        return;
    struct Shown
    {
        GraphicsImageItem* item;
        double z;
    };
    std::vector<Shown> shown;
    for (GraphicsItem* item : items) {
        auto* image = qobject_cast<GraphicsImageItem*>(item);
        if (!image || image->isPlaybackActive() || !image->canRenderImage()
            || !image->globalBoundingRect().intersects(area))
            continue;
        const GraphicsItem* top = image;
        while (top->parentGraphicsItem())
            top = top->parentGraphicsItem();
        shown.push_back({ image, top->zValue() });
    }
    // The pictures on top are those a paint shows first; the others may be covered.
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.z > b.z; });
    shown.resize(std::min(shown.size(), size_t(qMax(1, loader->concurrentLoads()))));
    for (const Shown& each : shown) {
        const int level = each.item->mipLevelFor(each.item->globalTransform() * viewportTransform);
        auto request = std::make_unique<ResourceLoadRequest>(each.item->handleForLevel(level));
        if (!request->handle().isValid())
            continue;
        loader->requestResource(request.get(), true);
        requests.push_back(std::move(request));
    }
}

void ShownPicturesReadAhead::release()
{
    requests.clear();
}
