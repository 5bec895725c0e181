// Painting with the check for images that a camera move left unpainted, and resizing that keeps
// the canvas still (or scaled) while the window changes size.
#include "view/GraphicsView.h"

#include "images/GraphicsImageItem.h"
#include "scene/GraphicsScene.h"

#include <QGraphicsEffect>
#include <QPaintEvent>
#include <QResizeEvent>

#include <cmath>

QList<GraphicsImageItem*> GraphicsView::coverHiddenImages(const QRegion& exposed)
{
    QList<GraphicsImageItem*> covered;
    if (!m_scene || exposed.isEmpty())
        return covered;
    const QTransform view = viewportTransform();
    // All items in stacking order: asking the scene's index for the items in the exposed area walks
    // every leaf of its tree that a pile of items crosses, which costs far more than the walk below.
    const QList<QGraphicsItem*> items = m_scene->items(Qt::DescendingOrder);
    // What is still open to view, walking down from the topmost item.
    QRegion open = exposed;
    for (QGraphicsItem* item : items) {
        auto* image = qobject_cast<GraphicsImageItem*>(item->toGraphicsObject());
        if (!image || !item->isVisible() || item->graphicsEffect())
            continue;
        if (open.isEmpty()) {
            image->setCovered(true);
            covered.append(image);
            continue;
        }
        const QTransform toDevice = item->deviceTransform(view);
        // The margin holds the seams of antialiased edges and the half of a cosmetic outline that
        // lies outside the bounds.
        const int outline = image->outlineWidth();
        const int margin = 2 + (outline + 1) / 2;
        const QRect extent =
            toDevice.mapRect(item->boundingRect()).toAlignedRect().adjusted(-margin, -margin, margin, margin);
        if (!open.intersects(extent)) {
            image->setCovered(true);
            covered.append(image);
            continue;
        }
        if (toDevice.type() > QTransform::TxScale)
            continue;
        // An item under a pile often shows only a strip along an edge: its picture is drawn there
        // alone, with a margin that keeps the antialiased edge of that clip off the strip.
        const QRect shown = open.intersected(extent).boundingRect();
        if (!shown.adjusted(-2, -2, 2, 2).contains(extent)) {
            image->setVisiblePart(toDevice.inverted().mapRect(QRectF(shown.adjusted(-2, -2, 2, 2))));
            covered.append(image);
        }
        if (item->effectiveOpacity() < 1.0 || item->isClipped())
            continue;
        const QRectF opaque = image->opaqueRect();
        if (opaque.isEmpty())
            continue;
        // Only whole device pixels well inside the picture count: its edge pixels may be blended.
        const QRectF onScreen = toDevice.mapRect(opaque);
        const QRect inner(QPoint(int(std::ceil(onScreen.left())) + 1, int(std::ceil(onScreen.top())) + 1),
                          QPoint(int(std::floor(onScreen.right())) - 2, int(std::floor(onScreen.bottom())) - 2));
        if (inner.isValid())
            open -= inner;
    }
    return covered;
}

void GraphicsView::paintEvent(QPaintEvent* event)
{
    const QList<GraphicsImageItem*> covered = coverHiddenImages(event->region());
    paintItems(event);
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
        QGraphicsView::paintEvent(event);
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
    QGraphicsView::paintEvent(event);
    // A paint after a scroll may cover only the newly exposed strip: an image elsewhere on the
    // screen keeps what it showed and is not counted as gone.
    const QRect area = viewport()->rect();
    const QRegion& exposed = event->region();
    const bool wholeViewport = QRegion(area).subtracted(exposed).isEmpty();
    for (GraphicsImageItem* image : std::as_const(images)) {
        if (image->painted())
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
