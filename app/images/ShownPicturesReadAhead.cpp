/*
 * Picks the pictures that a view will show and holds one load request for the level each is
 * painted at. The begin call sets the expected view, offer fills the free room while items arrive,
 * and settle swaps that guess for the real view. The list of requests is the shared state: a
 * request in it keeps its place after its load has finished, until settle or release drops it.
 */
#include "images/ShownPicturesReadAhead.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageResources.h"
#include "images/ResourceLoadRequest.h"
#include "images/ResourceLoader.h"

#include <QSet>

#include <algorithm>

ShownPicturesReadAhead::ShownPicturesReadAhead() = default;

ShownPicturesReadAhead::~ShownPicturesReadAhead()
{
    release();
}

void ShownPicturesReadAhead::begin(const QRectF& area, const QTransform& viewportTransform)
{
    release();
    expectedArea = area;
    expectedTransform = viewportTransform;
}

ResourceHandle ShownPicturesReadAhead::shownLevel(GraphicsItem* item, const QRectF& area,
                                                  const QTransform& viewportTransform)
{
    auto* image = qobject_cast<GraphicsImageItem*>(item);
    if (!image || area.isEmpty() || image->isPlaybackActive() || !image->canRenderImage()
        || !image->globalBoundingRect().intersects(area))
        return ResourceHandle();
    return image->handleForLevel(image->mipLevelFor(image->globalTransform() * viewportTransform));
}

// Zero without a loader or while it is blocked, so that offer starts nothing and settle drops
// every request; otherwise at least 1.
int ShownPicturesReadAhead::cap()
{
    ResourceLoader* loader = ImageResources::resourceLoader();
    if (!loader || loader->isBlocked())
        return 0;
    return qMax(1, loader->concurrentLoads());
}

bool ShownPicturesReadAhead::isLoading(const ResourceHandle& level) const
{
    return std::any_of(requests.cbegin(), requests.cend(),
                       [&level](const auto& request) { return request->handle().id() == level.id(); });
}

// Invalid handles and levels already requested are passed over, so callers need not check for
// them.
void ShownPicturesReadAhead::load(const ResourceHandle& level)
{
    ResourceLoader* loader = ImageResources::resourceLoader();
    if (!loader || !level.isValid() || isLoading(level))
        return;
    auto request = std::make_unique<ResourceLoadRequest>(level);
    loader->requestResource(request.get(), true);
    requests.push_back(std::move(request));
}

void ShownPicturesReadAhead::offer(GraphicsItem* item)
{
    if (qsizetype(requests.size()) < cap())
        load(shownLevel(item, expectedArea, expectedTransform));
}

void ShownPicturesReadAhead::settle(const QList<GraphicsItem*>& items, const QRectF& area,
                                    const QTransform& viewportTransform)
{
    struct Shown
    {
        ResourceHandle level;
        double z;
    };
    const int most = cap();
    std::vector<Shown> shown;
    if (most > 0) {
        for (GraphicsItem* item : items) {
            ResourceHandle level = shownLevel(item, area, viewportTransform);
            if (!level.isValid())
                continue;
            // The order is taken from the outermost parent, as a child's own z only ranks it among
            // its siblings.
            const GraphicsItem* top = item;
            while (top->parentGraphicsItem())
                top = top->parentGraphicsItem();
            shown.push_back({ std::move(level), top->zValue() });
        }
    }
    // The pictures on top are those a paint shows first; the others may be covered.
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.z > b.z; });
    // With room for 2 and pictures at z 1, 5 and 3, those at 5 and 3 stay.
    shown.resize(std::min(shown.size(), size_t(most)));
    QSet<ResourceHandle::Id> wanted;
    for (const Shown& each : shown)
        wanted.insert(each.level.id());
    // Those started for where the window was expected to look and not shown after all.
    std::erase_if(requests, [&wanted](const auto& request) { return !wanted.contains(request->handle().id()); });
    // Requests that survived the erase are skipped here, so a load under way is not begun again.
    for (const Shown& each : shown)
        load(each.level);
    // An empty area makes shownLevel refuse every item, so a later offer does nothing until the
    // next begin.
    expectedArea = QRectF();
}

void ShownPicturesReadAhead::release()
{
    requests.clear();
    expectedArea = QRectF();
}
