#pragma once

#include "images/ResourceHandle.h"

#include <QList>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <vector>

class GraphicsItem;
class ResourceLoadRequest;

// Starts the loads of the levels that the first paint of an opened board asks for while the board
// is still read and handed to the window: on a board of thousands of items those take as long as
// a picture's decode, and the paint asks only after the last item is in. Each load is kept until
// release, so that the item's own request, when it comes, finds the level loaded or joins its load.
// At most as many loads as the resource loader runs at once.
class ShownPicturesReadAhead
{
public:
    ShownPicturesReadAhead();
    ~ShownPicturesReadAhead();

    // Before a board is read: the part of the scene the window is expected to show, through
    // viewportTransform. Gives back what an earlier board kept.
    void begin(const QRectF& area, const QTransform& viewportTransform);
    // A top-level item the reading has just made, on the reading thread: a picture in the expected
    // area starts loading while there is room.
    void offer(GraphicsItem* item);
    // The board is read, and the window shows area through viewportTransform: the loads it does not
    // show go, and its topmost pictures start loading, as many as there is room for. The items are
    // still the reading thread's.
    void settle(const QList<GraphicsItem*>& items, const QRectF& area, const QTransform& viewportTransform);
    // Gives the kept loads back. On the thread that started them.
    void release();
    qsizetype size() const { return qsizetype(requests.size()); }

private:
    // The level the window's paint of the item asks for; an invalid handle for an item that is no
    // still picture in the area.
    static ResourceHandle shownLevel(GraphicsItem* item, const QRectF& area, const QTransform& viewportTransform);
    bool isLoading(const ResourceHandle& level) const;
    void load(const ResourceHandle& level);
    // How many loads may run: as many as the resource loader runs at once.
    static int cap();

    QRectF expectedArea;
    QTransform expectedTransform;
    std::vector<std::unique_ptr<ResourceLoadRequest>> requests;
};
