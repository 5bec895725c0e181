// Painting with the check for images that a camera move left unpainted, and resizing that keeps
// the canvas still (or scaled) while the window changes size.
#include "view/GraphicsView.h"

#include "core/FramePriority.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "view/LowZoomCache.h"

#include <QGraphicsEffect>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionGraphicsItem>
#include <private/qgraphicsitem_p.h>
#include <private/qgraphicsscene_p.h>

#include <cmath>
#include <vector>

namespace {

// The framework's bound under which an item's opacity draws nothing.
constexpr qreal NullOpacity = 0.001;

// The pieces of the part still open to view past which items no longer cover it. Each test and cut
// costs as many steps as it has pieces: a board of thousands of small pictures side by side would
// cost the square of their number, while the items under them are painted for little.
constexpr int OpenPiecesBound = 128;

// The framework's bounding rectangle for the parts of painting that test areas: a line of no width
// or height still meets what it crosses.
QRectF paintBounds(const QGraphicsItem* item)
{
    QRectF rect = item->boundingRect();
    if (rect.width() == 0)
        rect.adjust(-0.00001, 0, 0.00001, 0);
    if (rect.height() == 0)
        rect.adjust(0, -0.00001, 0, 0.00001);
    return rect;
}

// Whether the rectangle's edges lie on device pixel boundaries, so that a picture drawn into it
// covers each pixel wholly or not at all. The bound is far below what an 8-bit pixel can show.
bool onPixelEdges(const QRectF& rect)
{
    constexpr qreal bound = 1.0 / 4096;
    const auto whole = [](qreal value) { return std::abs(value - std::round(value)) < bound; };
    return whole(rect.left()) && whole(rect.top()) && whole(rect.right()) && whole(rect.bottom());
}

// The device pixels that a shape filling the rectangle covers wholly: its edge pixels may be
// blended, unless they lie on pixel boundaries.
QRect wholePixelsInside(const QRectF& onScreen)
{
    if (onPixelEdges(onScreen))
        return QRect(QPoint(qRound(onScreen.left()), qRound(onScreen.top())),
                     QPoint(qRound(onScreen.right()) - 1, qRound(onScreen.bottom()) - 1));
    return QRect(QPoint(int(std::ceil(onScreen.left())) + 1, int(std::ceil(onScreen.top())) + 1),
                 QPoint(int(std::floor(onScreen.right())) - 2, int(std::floor(onScreen.bottom())) - 2));
}

// Visits the scene's items from the top of the stack down until visit returns true. The
// framework's own query sorts every item again on each call, and compares two nested items by
// walking up their ancestors: on a pile of items that sort costs more than a frame, and on a deep
// tree it grows with the square of the depth. The framework keeps its top-level items and each
// item's children sorted between changes, as its own painting uses them; the walk below visits each
// item once.
template<typename Visit>
void walkStackFromTop(QGraphicsScene* scene, Visit&& visit)
{
    auto* sceneData = static_cast<QGraphicsScenePrivate*>(QObjectPrivate::get(scene));
    sceneData->ensureSortedTopLevelItems();
    // Entries still to visit, the next on top: an item to expand into its subtree, or an item whose
    // own place comes now (marked), between the children stacked behind it and those in front.
    struct Entry
    {
        QGraphicsItem* item;
        bool expand;
    };
    std::vector<Entry> entries;
    entries.reserve(sceneData->topLevelItems.size());
    for (QGraphicsItem* item : std::as_const(sceneData->topLevelItems))
        entries.push_back({ item, true });
    while (!entries.empty()) {
        const Entry entry = entries.back();
        entries.pop_back();
        if (!entry.expand) {
            if (visit(entry.item))
                return;
            continue;
        }
        QGraphicsItemPrivate* itemData = QGraphicsItemPrivate::get(entry.item);
        itemData->ensureSortedChildren();
        // Children come sorted from the bottom up, those stacked behind their parent first.
        bool placed = false;
        for (QGraphicsItem* child : std::as_const(itemData->children)) {
            if (!placed && !(child->flags() & QGraphicsItem::ItemStacksBehindParent)) {
                entries.push_back({ entry.item, false });
                placed = true;
            }
            entries.push_back({ child, true });
        }
        if (!placed)
            entries.push_back({ entry.item, false });
    }
}

} // namespace

QList<QGraphicsItem*> GraphicsView::itemsFromTop(QGraphicsScene* scene)
{
    QList<QGraphicsItem*> stack;
    walkStackFromTop(scene, [&stack](QGraphicsItem* item) {
        stack.append(item);
        return false;
    });
    return stack;
}

QGraphicsItem* GraphicsView::topmostItemAtPixel(const QPoint& viewportPoint,
                                               const std::function<bool(QGraphicsItem*)>& accept) const
{
    m_pixelQueryVisits = 0;
    if (!m_scene)
        return nullptr;
    // An item whose bounds miss the pixel's bounds cannot hold it in its shape. The margin keeps an
    // item whose edge the pixel touches for the exact test.
    const QPainterPath pixel = pixelInScene(viewportPoint);
    const QRectF pixelBounds = pixel.controlPointRect();
    const qreal margin = std::max(pixelBounds.width(), pixelBounds.height()) / 2;
    const QRectF nearPixel = pixelBounds.adjusted(-margin, -margin, margin, margin);
    QGraphicsItem* found = nullptr;
    walkStackFromTop(m_scene, [&](QGraphicsItem* item) {
        ++m_pixelQueryVisits;
        if (!item->isVisible() || !item->sceneTransform().mapRect(paintBounds(item)).intersects(nearPixel))
            return false;
        // As in the framework's query, an item that its own or its ancestors' opacity makes
        // invisible is not under the pointer.
        if (QGraphicsItemPrivate::get(item)->isFullyTransparent())
            return false;
        if (!shapeHoldsPixel(item, pixel) || !accept(item))
            return false;
        found = item;
        return true;
    });
    return found;
}

GraphicsView::ImageCover GraphicsView::coverImage(GraphicsImageItem* image, const QTransform& toDevice,
                                                  QRegion& open) const
{
    if (image->graphicsEffect())
        return ImageCover::Open;
    if (open.isEmpty())
        return ImageCover::Hidden;
    const bool straight = toDevice.type() <= QTransform::TxScale;
    const QRectF bounds = toDevice.mapRect(image->boundingRect());
    // The margin holds the seams of antialiased edges and the half of a cosmetic outline that lies
    // outside the bounds. Edges on pixel boundaries have no seams.
    const int outline = image->outlineWidth();
    const int margin = (straight && onPixelEdges(bounds) ? 0 : 2) + (outline + 1) / 2;
    const QRect extent = bounds.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    if (!open.intersects(extent))
        return ImageCover::Hidden;
    if (!straight)
        return ImageCover::Open;
    ImageCover cover = ImageCover::Open;
    // An item under a pile often shows only a strip along an edge: its picture is drawn there
    // alone, with a margin that keeps the antialiased edge of that clip off the strip.
    const QRect shown = open.intersected(extent).boundingRect();
    if (!shown.adjusted(-2, -2, 2, 2).contains(extent)) {
        image->setVisiblePart(toDevice.inverted().mapRect(QRectF(shown.adjusted(-2, -2, 2, 2))));
        cover = ImageCover::Part;
    }
    if (image->effectiveOpacity() < 1.0 || image->isClipped())
        return cover;
    const QRectF opaque = image->opaqueRect();
    if (opaque.isEmpty())
        return cover;
    const QRect inner = wholePixelsInside(toDevice.mapRect(opaque));
    if (inner.isValid() && open.rectCount() < OpenPiecesBound)
        open -= inner;
    return cover;
}

bool GraphicsView::coverGroup(GraphicsGroupItem* group, const QTransform& toDevice, qreal opacity, QRegion& open,
                              QRegion& clip) const
{
    // The margin holds the antialiased edge and the outlines drawn on the bounds.
    const int margin = 3 + (group->outlineWidth() + 1) / 2;
    const QRect extent = toDevice.mapRect(group->boundingRect()).toAlignedRect().adjusted(-margin, -margin, margin, margin);
    if (!open.intersects(extent))
        return false;
    if (toDevice.type() > QTransform::TxScale)
        return true;
    // Where items above cover the group it is painted over: a group under many others, each a
    // little smaller, is filled only where it shows.
    if (!QRegion(extent).subtracted(open).isEmpty())
        clip = open.intersected(extent);
    if (opacity < 1.0)
        return true;
    const QRectF opaque = group->opaqueRect(toDevice);
    if (!opaque.isEmpty()) {
        const QRect inner = wholePixelsInside(toDevice.mapRect(opaque));
        if (inner.isValid() && open.rectCount() < OpenPiecesBound)
            open -= inner;
    }
    return true;
}

QList<GraphicsImageItem*> GraphicsView::coverHiddenImages(const QRegion& exposed)
{
    QList<GraphicsImageItem*> covered;
    if (!m_scene || exposed.isEmpty())
        return covered;
    const QTransform view = viewportTransform();
    const QList<QGraphicsItem*> items = itemsFromTop(m_scene);
    // What is still open to view, walking down from the topmost item.
    QRegion open = exposed;
    for (QGraphicsItem* item : items) {
        auto* image = qobject_cast<GraphicsImageItem*>(item->toGraphicsObject());
        if (!image || !item->isVisible())
            continue;
        switch (coverImage(image, item->deviceTransform(view), open)) {
        case ImageCover::Hidden:
            image->setCovered(true);
            covered.append(image);
            break;
        case ImageCover::Part:
            covered.append(image);
            break;
        case ImageCover::Open:
            break;
        }
    }
    return covered;
}

void GraphicsView::paintEvent(QPaintEvent* event)
{
    Q_EMIT aboutToPaint();
    const FramePriority::Frame frame;
    paintItems(event);
}

bool GraphicsView::paintStack(QPaintEvent* event)
{
    const OptimizationFlags flags = optimizationFlags();
    if (!m_scene || cacheMode() != CacheNone || !(flags & DontSavePainterState) || (flags & IndirectPainting)
        || m_scene->minimumRenderSize() > 0 || dragMode() == RubberBandDrag)
        return false;
    auto* sceneData = static_cast<QGraphicsScenePrivate*>(QObjectPrivate::get(m_scene));
    // Items are polished before they are painted, and painting ends the scene's "everything changed"
    // state, as the framework's own painting does; without the latter the scene would drop every
    // later change of an area.
    if (!sceneData->unpolishedItems.isEmpty()) {
        static const bool canPolish = QGraphicsScene::staticMetaObject.indexOfMethod("_q_polishItems()") >= 0;
        if (!canPolish)
            return false;
        QMetaObject::invokeMethod(m_scene, "_q_polishItems", Qt::DirectConnection);
    }
    m_paintedFromTiles = paintFromTiles(event);
    if (m_paintedFromTiles)
        return true;

    const QRegion& exposed = event->region();
    const bool transformed = isTransformed();
    const QTransform view = transformed ? viewportTransform() : QTransform();
    const int adjust = (flags & DontAdjustForAntialiasing) ? 1 : 2;
    QWidget* target = viewport();

    struct Paint
    {
        QGraphicsItem* item;
        QTransform toDevice;
        qreal opacity;
        // Where set, the item is painted within it only.
        QRegion clip;
    };
    std::vector<Paint> paints;
    // The framework's effective opacity walks up through every ancestor; for a deep tree that is
    // the square of its depth. Each ancestor's is reached here once.
    QHash<const QGraphicsItem*, qreal> opacities;
    const auto effectiveOpacity = [&opacities](QGraphicsItem* item) {
        if (!item->parentItem())
            return item->opacity();
        // Up to an item whose opacity is known or where the chain of opacities ends, then down.
        std::vector<QGraphicsItem*> path;
        qreal above = 1.0;
        for (QGraphicsItem* at = item;;) {
            if (const auto known = opacities.constFind(at); known != opacities.cend()) {
                above = *known;
                break;
            }
            path.push_back(at);
            QGraphicsItem* parent = at->parentItem();
            if (!parent || (at->flags() & QGraphicsItem::ItemIgnoresParentOpacity)
                || (parent->flags() & QGraphicsItem::ItemDoesntPropagateOpacityToChildren))
                break;
            at = parent;
        }
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            above *= (*it)->opacity();
            opacities.insert(*it, above);
        }
        return above;
    };
    QList<GraphicsImageItem*> parts;
    const auto liftParts = [&parts]() {
        for (GraphicsImageItem* image : std::as_const(parts))
            image->setVisiblePart(QRectF());
    };
    // One walk down the stack: the framework's painting asks its area index for the exposed items
    // and sorts them, which on a pile of items costs far more than this whole walk.
    const QList<QGraphicsItem*> items = itemsFromTop(m_scene);
    QRegion open = exposed;
    for (QGraphicsItem* item : items) {
        if (!item->isVisible())
            continue;
        QGraphicsItemPrivate* itemData = QGraphicsItemPrivate::get(item);
        if (item->graphicsEffect() || item->isClipped() || item->cacheMode() != QGraphicsItem::NoCache
            || item->isWidget() || itemData->itemIsUntransformable()) {
            liftParts();
            return false;
        }
        if (item->flags() & QGraphicsItem::ItemHasNoContents)
            continue;
        const QTransform toDevice = transformed ? item->sceneTransform() * view : item->sceneTransform();
        // Where the item was painted is what the framework repaints when the item moves or leaves.
        const QRect onScreen =
            toDevice.mapRect(paintBounds(item)).toAlignedRect().adjusted(-adjust, -adjust, adjust, adjust);
        // Most frames find the item where the last one painted it: a look-up spares the write.
        const auto painted = std::as_const(itemData->paintedViewBoundingRects).constFind(target);
        if (painted == itemData->paintedViewBoundingRects.cend() || *painted != onScreen)
            itemData->paintedViewBoundingRects.insert(target, onScreen);
        if (!exposed.intersects(onScreen))
            continue;
        const qreal opacity = effectiveOpacity(item);
        if (opacity < NullOpacity)
            continue;
        if (auto* image = qobject_cast<GraphicsImageItem*>(item->toGraphicsObject())) {
            switch (coverImage(image, toDevice, open)) {
            case ImageCover::Hidden:
                image->paintedHidden();
                continue;
            case ImageCover::Part:
                parts.append(image);
                break;
            case ImageCover::Open:
                break;
            }
        }
        QRegion clip;
        if (auto* group = qobject_cast<GraphicsGroupItem*>(item->toGraphicsObject())) {
            if (!coverGroup(group, toDevice, opacity, open, clip))
                continue;
        }
        paints.push_back({ item, toDevice, opacity, clip });
    }

    QPainter painter(target);
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(renderHints(), true);
    if (transformed)
        painter.setWorldTransform(view);
    const QTransform viewTransform = painter.worldTransform();
    const QRectF exposedSceneRect = mapToScene(exposed.boundingRect()).boundingRect();
    drawBackground(&painter, exposedSceneRect);

    sceneData->updateAll = false;
    // As the framework does, the items restore what they change of the painter themselves; each is
    // painted with its own transform and opacity and an option filled the framework's way.
    QStyleOptionGraphicsItem option;
    QGraphicsItem* grabber = m_scene->mouseGrabberItem();
    for (auto it = paints.rbegin(); it != paints.rend(); ++it) {
        QGraphicsItem* item = it->item;
        const QRectF bounds = item->boundingRect();
        option.state = GraphicsScene::itemStyleState(item, sceneData->hoverItems.contains(item), grabber);
        option.rect = bounds.toRect();
        option.exposedRect = bounds;
        option.styleObject = nullptr;
        if (item->flags() & QGraphicsItem::ItemUsesExtendedStyleOption) {
            option.exposedRect = QRectF();
            const QTransform toItem = it->toDevice.inverted();
            for (const QRect& rect : exposed) {
                option.exposedRect |= toItem.mapRect(QRectF(rect));
                if (option.exposedRect.contains(bounds))
                    break;
            }
            option.exposedRect &= bounds;
        }
        if (!it->clip.isEmpty()) {
            painter.setWorldTransform(QTransform());
            painter.setClipRegion(it->clip);
        }
        painter.setWorldTransform(it->toDevice);
        painter.setOpacity(it->opacity);
        item->paint(&painter, &option, target);
        if (!it->clip.isEmpty())
            painter.setClipping(false);
    }
    painter.setOpacity(1.0);
    painter.setWorldTransform(viewTransform);
    drawForeground(&painter, exposedSceneRect);
    painter.end();
    liftParts();
    return true;
}

void GraphicsView::paintWithFramework(QPaintEvent* event)
{
    m_paintedFromTiles = false;
    if (paintStack(event))
        return;
    const QList<GraphicsImageItem*> covered = coverHiddenImages(event->region());
    QGraphicsView::paintEvent(event);
    for (GraphicsImageItem* image : covered) {
        image->setCovered(false);
        image->setVisiblePart(QRectF());
    }
}

void GraphicsView::checkUnpaintedImages()
{
    m_paintCheckPending = true;
    viewport()->update();
}

void GraphicsView::paintItems(QPaintEvent* event)
{
    if (!m_paintCheckPending || !m_scene) {
        paintWithFramework(event);
        return;
    }
    m_paintCheckPending = false;
    QList<GraphicsImageItem*> images;
    const QList<GraphicsItem*> items = m_scene->graphicsItems();
    for (GraphicsItem* item : items) {
        if (auto* image = qobject_cast<GraphicsImageItem*>(item)) {
            image->setPainted(false);
            images.append(image);
        }
    }
    paintWithFramework(event);
    // A paint after a scroll may cover only the newly exposed strip: an image elsewhere on the
    // screen keeps what it showed and is not counted as gone.
    const QRect area = viewport()->rect();
    const QRegion& exposed = event->region();
    const bool wholeViewport = QRegion(area).subtracted(exposed).isEmpty();
    // A frame drawn from tiles paints no item: those on the tiles in view were painted into them.
    QRectF onTiles;
    if (const int level = m_paintedFromTiles ? tileLevel() : -1; level >= 0) {
        const QRect range = LowZoomCache::tileRange(level, visibleSceneRect());
        onTiles = LowZoomCache::sceneRectOf(level, range.topLeft()) | LowZoomCache::sceneRectOf(level, range.bottomRight());
    }
    for (GraphicsImageItem* image : std::as_const(images)) {
        if (image->painted())
            continue;
        if (onTiles.isValid() && image->globalBoundingRect().intersects(onTiles))
            continue;
        if (!wholeViewport) {
            const QRect onScreen = mapRectFromSceneF(image->globalBoundingRect()).toAlignedRect();
            if (onScreen.intersects(area) && !exposed.intersects(onScreen))
                continue;
        }
        image->notPainted();
    }
}

void GraphicsView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (ImageCache* images = ImageResources::imageCache())
        images->setViewSize((QSizeF(viewport()->size()) * devicePixelRatioF()).toSize());
    notifyVisibleSceneRectChanged();
    if (m_scene && !m_scene->isEmpty() && m_adjustOnResize && event->oldSize().isValid()) {
        const QSize change = event->oldSize() - event->size();
        if (m_scaleOnResize) {
            const QRectF visible = visibleSceneRect();
            const bool hasLast = m_lastVisibleSceneRect.isValid();
            const QRectF target =
                hasLast ? m_lastVisibleSceneRect
                        : mapRectToSceneF(QRectF(QPointF(0, 0), QSizeF(viewport()->size() + change)));
            const int mode = (hasLast || visible.width() > target.width()) ? Qt::KeepAspectRatio
                                                                           : Qt::KeepAspectRatioByExpanding;
            fitSceneRect(target, mode);
        } else {
            keepCanvasStill();
        }
    }
    m_storedScrollState = scrollState();
}

void GraphicsView::keepCanvasStill()
{
    const ScrollState now = scrollState();
    const ScrollState& before = m_storedScrollState;
    const QPoint correction = (before.viewportOrigin - now.viewportOrigin) + (now.offset - before.offset)
                              + (before.range - now.range);
    const QRect moved = mapRectFromSceneF(m_scene->sceneRect()).toRect().translated(correction);
    if (!before.sceneVisible || viewport()->rect().intersects(moved.adjusted(10, 10, -10, -10)))
        scrollBy(QPointF(correction));
}
