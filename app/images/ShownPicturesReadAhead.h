#pragma once

#include <QList>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <vector>

class GraphicsItem;
class ResourceLoadRequest;

// Starts the loads of the levels that the first paint of an opened board asks for, as soon as the
// board is read: handing thousands of items to the window takes as long as a picture's decode, and
// the paint asks only after the last of them. Each load is kept until release, so that the item's
// own request, when it comes, finds the level loaded or joins its load.
class ShownPicturesReadAhead
{
public:
    ShownPicturesReadAhead();
    ~ShownPicturesReadAhead();

    // items: a read board that no other thread touches yet; area: the part of the scene the window
    // shows, through viewportTransform. Starts at most as many loads as the resource loader's pool
    // runs at once, for the topmost pictures in the area.
    void start(const QList<GraphicsItem*>& items, const QRectF& area, const QTransform& viewportTransform);
    // Gives the kept loads back. On the thread that started them.
    void release();
    qsizetype size() const { return qsizetype(requests.size()); }

private:
    std::vector<std::unique_ptr<ResourceLoadRequest>> requests;
};
