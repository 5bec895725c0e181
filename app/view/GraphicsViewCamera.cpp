// The camera of the canvas: mapping between viewport and scene, fractional scrolling, zoom about
// an anchor, fitting, focusing with a return to the previous view, and the visible-rectangle
// notifications that the scene rectangle, the overlays and the scene state follow.
#include "view/GraphicsView.h"

#include "actions/ActionState.h"
#include "commands/DepthChangeCommand.h"
#include "commands/RotateCommand.h"
#include "commands/ScaleCommand.h"
#include "core/GeometryUtils.h"
#include "core/SoftAssert.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"
#include "tools/SlideshowControls.h"
#include "widgets/OverlayLayoutProvider.h"
#include "view/CameraMath.h"

#include <QDebug>
#include <QScrollBar>
#include <cmath>

namespace {

// Qt's fuzzy comparison of the top-left corner and the size.
bool sameRect(const QRectF& a, const QRectF& b)
{
    // The comparison is relative, not absolute: 1000 and 1000.0000000001 count as equal, while a
    // coordinate of exactly 0 matches nothing but 0.
    return qFuzzyCompare(a.x(), b.x()) && qFuzzyCompare(a.y(), b.y()) && qFuzzyCompare(a.width(), b.width())
           && qFuzzyCompare(a.height(), b.height());
}

bool isFinitePoint(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool isFiniteRect(const QRectF& rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
           && std::isfinite(rect.height());
}

// The single-precision 0.1 of the zoom actions, widened.
constexpr double zoomStep = double(0.1f);

// Device coordinates stay well inside the int range of the scroll bars.
constexpr double deviceLimit = 1.0e9;

// Callers widen to qint64 before they add or subtract two scroll values, so the sum is exact here
// and is cut to the int range instead of wrapping around.
int clampedValue(qint64 value)
{
    return int(qBound<qint64>(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}

} // namespace

void GraphicsView::connectCamera()
{
    // This slot runs inside the emit, so code that changes the transform and then calls
    // notifyVisibleSceneRectChanged finds the scroll ranges already adapted on the next line.
    // scaleAboutAnchor, fitSceneRect and restoreCamera depend on that.
    connect(this, &GraphicsView::visibleSceneRectChangedInstant, this, &GraphicsView::updateViewSceneRect);
    connect(this, &GraphicsView::visibleSceneRectChanged, this, &GraphicsView::onVisibleSceneRectChanged);
    // The bars also report the changes that updateViewSceneRect causes by setting a new scene
    // rectangle; m_notifyInProgress keeps those from starting another round.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &GraphicsView::notifyVisibleSceneRectChanged);
        connect(bar, &QScrollBar::rangeChanged, this, &GraphicsView::notifyVisibleSceneRectChanged);
    }
    if (m_scene)
        connect(m_scene, &QGraphicsScene::sceneRectChanged, this, &GraphicsView::notifyVisibleSceneRectChanged);
    if (m_commandHandler)
        connect(m_commandHandler, &CommandHandler::commandsExecuted, this, &GraphicsView::onCommandsExecuted);

    connectControl(m_zoom, &GraphicsView::zoomControlBegin, &GraphicsView::zoomControlUpdate, nullptr);
    // Panning needs no begin step, because panControlUpdate works from the difference between the
    // last two pointer positions.
    for (const char* name : {"Pan", "Pan (While Locked)", "Pan (While Maximized)"})
        connectControl(m_namedActions.value(QString::fromLatin1(name)), nullptr, &GraphicsView::panControlUpdate,
                       nullptr);
}

QPoint GraphicsView::scrollOffset() const
{
    QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (!m_scene || !m_scene->isCleared())
        return offset;
    // Qt centres a scene rectangle that fits into the viewport; only the cleared scene is that small.
    const QRectF r = transform().mapRect(sceneRect());
    const QSize s = maximumViewportSize();
    // When the mapped scene is no wider than the viewport, the centring margin is taken off the
    // bar value. With a mapped scene from 0 to 100 and a width of 300, the margin is 150 - 50 =
    // 100, so the offset is the bar value less 100 and scene point 0 lands at viewport x 100.
    if (nearestUpInt(r.left()) >= nearestUpInt(r.right() - s.width()))
        offset.setX(truncInt(offset.x() - (s.width() * 0.5 - (r.left() + r.right()) * 0.5)));
    if (nearestUpInt(r.top()) >= nearestUpInt(r.bottom() - s.height()))
        offset.setY(truncInt(offset.y() - (s.height() * 0.5 - (r.top() + r.bottom()) * 0.5)));
    return offset;
}

// The offset is added before the inverse transform, as the bars count in transformed units. At
// scale 2 and offset 100, viewport x 50 gives (50 + 100) / 2 = 75, and mapFromSceneF takes 75 back
// to 50. Fractions survive in both directions, which the zoom anchor needs.
QPointF GraphicsView::mapToSceneF(const QPointF& point) const
{
    return transform().inverted().map(point + QPointF(scrollOffset()));
}

QPointF GraphicsView::mapFromSceneF(const QPointF& point) const
{
    return transform().map(point) - QPointF(scrollOffset());
}

// Under a turned camera the result is the bounding box of the mapped rectangle, so
// visibleSceneRect can then cover more than is on screen.
QRectF GraphicsView::mapRectToSceneF(const QRectF& rect) const
{
    return transform().inverted().mapRect(rect.translated(QPointF(scrollOffset())));
}

QRectF GraphicsView::mapRectFromSceneF(const QRectF& rect) const
{
    return transform().mapRect(rect).translated(-QPointF(scrollOffset()));
}

QRectF GraphicsView::visibleSceneRect() const
{
    return mapRectToSceneF(QRectF(viewport()->rect()));
}

ScrollState GraphicsView::scrollState() const
{
    ScrollState state;
    state.viewportOrigin = viewport()->mapToGlobal(QPoint(0, 0));
    const QPoint offset = scrollOffset();
    const QScrollBar* h = horizontalScrollBar();
    const QScrollBar* v = verticalScrollBar();
    // Position and range are both counted from the minimum of the bar. With a bar from -500 to
    // 1500 and an offset of 300, the state holds 800 out of 2000.
    state.offset = QPoint(clampedValue(qint64(offset.x()) - h->minimum()), clampedValue(qint64(offset.y()) - v->minimum()));
    state.range = QPoint(clampedValue(qint64(h->maximum()) - h->minimum()),
                         clampedValue(qint64(v->maximum()) - v->minimum()));
    if (m_scene) {
        // The scene has to reach more than 10 pixels into the viewport to count as visible; a thin
        // strip along an edge does not.
        const QRect sceneInView = mapRectFromSceneF(m_scene->sceneRect()).toRect().adjusted(10, 10, -10, -10);
        state.sceneVisible = viewport()->rect().intersects(sceneInView);
    }
    return state;
}

// The delta is in viewport pixels and moves the content with it, so the bars go the opposite way.
// Steps smaller than a pixel add up in m_scrollRemainder: three steps of 0.4 scroll by 0, 1 and 0
// pixels and leave 0.2 over.
void GraphicsView::scrollBy(const QPointF& delta)
{
    if (!m_scene || m_scene->isCleared() || !isFinitePoint(delta))
        return;
    // The remainder keeps only the fraction; the clamping of a huge step to the scroll range is not
    // carried over to later steps.
    const QPointF a = delta + m_scrollRemainder;
    const double ex = std::round(a.x());
    const double ey = std::round(a.y());
    m_scrollRemainder = QPointF(a.x() - ex, a.y() - ey);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setValue(clampedValue(qint64(h->value()) - nearestInt(ex)));
    v->setValue(clampedValue(qint64(v->value()) - nearestInt(ey)));
}

// An absolute position owes nothing to earlier fractional steps, so the remainder is dropped even
// when there is nothing to scroll. The bars limit the offset to their current range, so a caller
// that also changes the transform has to notify first.
void GraphicsView::setScrollOffset(const QPoint& offset)
{
    m_scrollRemainder = QPointF();
    if (!m_scene || m_scene->isCleared())
        return;
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
}

void GraphicsView::setViewTransform(const QTransform& transform, bool combine)
{
    QTransform wanted = transform;
    // The camera moves by its scroll bars and only ever scales and turns the scene. An offset or a
    // perspective in a transform set whole (a stored camera: only a damaged or hostile file holds
    // them) is dropped: a far offset would leave every later fit without the precision to find
    // the board.
    if (!combine && (wanted.dx() != 0 || wanted.dy() != 0 || !wanted.isAffine())) {
        qWarning().noquote() << QStringLiteral("The view's offset or perspective was dropped from the transform (%1, %2).")
                                    .arg(wanted.dx())
                                    .arg(wanted.dy());
        wanted = linearPart(wanted);
    }
    // This is the same product that QGraphicsView forms when it combines, so the check sees the
    // transform that would be installed. A refused one leaves the camera untouched.
    const QTransform result = combine ? wanted * this->transform() : wanted;
    if (!isUsableViewTransform(result))
        return;
    setTransform(wanted, combine);
    notifyVisibleSceneRectChanged();
}

// Keeps the scene point m_zoomAnchor at its place in the viewport while the scale changes. The
// caller sets the anchor beforehand; factors that are zero, negative or not finite change nothing.
void GraphicsView::scaleAboutAnchor(double sx, double sy)
{
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0 || sy <= 0)
        return;
    QTransform t = transform();
    t.scale(sx, sy);
    if (!isUsableViewTransform(t))
        return;
    const QPointF before = mapFromSceneF(m_zoomAnchor);
    setTransform(t);
    // The notification has to come between the new transform and the correcting scroll, because it
    // widens the scroll range that the correction may need. For an anchor at scene x 200, scale 1
    // and offset 0, a factor of 1.1 moves the anchor from 200 to 220 if the bars stay put, and
    // scrollBy(-20) brings it back.
    notifyVisibleSceneRectChanged();
    const QPointF after = mapFromSceneF(m_zoomAnchor);
    scrollBy(before - after);
}

void GraphicsView::zoomBy(double amount)
{
    if (!m_scene || m_scene->isCleared() || amount == 0 || !std::isfinite(amount))
        return;
    // Steps of equal size in and out cancel each other: 0.1 gives 1.1 and -0.1 gives 1 / 1.1,
    // about 0.909.
    const double factor = amount > 0 ? 1 + amount : 1 / (1 + std::abs(amount));
    scaleAboutAnchor(factor, factor);
}

QRect GraphicsView::freeViewportRect() const
{
    const QRect whole = viewport()->rect();
    if (!m_overlayLayout)
        return whole;
    const QRect free = m_overlayLayout->availableRect().intersected(whole);
    // When the overlays leave no room at all, the whole viewport is used, so that a fit still has
    // an area to aim at.
    return free.isEmpty() ? whole : free;
}

void GraphicsView::fitSceneRect(const QRectF& rect, int mode, const QRect& area)
{
    if (rect.isNull() || !isFiniteRect(rect))
        return;
    // The unit square as it appears on screen gives the current scale on each axis. Dividing by it
    // first makes the fit independent of the zoom in force: at scale 2 the square is 2 by 2 and
    // the normalizing factor is 0.5.
    const QRectF u = transform().mapRect(QRectF(0, 0, 1, 1));
    if (u.isEmpty())
        return;
    // Everything is checked on the transforms to come before the camera moves, so that a fit that
    // cannot complete leaves the camera where it was.
    const QRectF v(area.isEmpty() ? viewport()->rect() : area);
    if (v.isEmpty())
        return;
    QTransform unit = transform();
    unit.scale(1 / u.width(), 1 / u.height());
    const QRectF m = unit.mapRect(rect);
    if (m.isEmpty() || !isUsableViewTransform(unit))
        return;
    // For a normalized rectangle of 400 by 200 in an area of 800 by 600 the ratios are 2 and 3.
    // Keeping the aspect ratio takes 2 and shows everything; expanding takes 3 and fills the area;
    // another mode stretches each axis by its own ratio.
    double xr = v.width() / m.width();
    double yr = v.height() / m.height();
    if (mode == Qt::KeepAspectRatio)
        xr = yr = std::min(xr, yr);
    else if (mode == Qt::KeepAspectRatioByExpanding)
        xr = yr = std::max(xr, yr);
    QTransform fitted = unit;
    fitted.scale(xr, yr);
    if (!std::isfinite(xr) || !std::isfinite(yr) || xr <= 0 || yr <= 0 || !isUsableViewTransform(fitted))
        return;

    // The two scalings just checked are now applied for real. Their scrolling about the anchor is
    // provisional, since setScrollOffset below places the view outright, but their notifications
    // give the bars the range for the new scale.
    scaleAboutAnchor(1 / u.width(), 1 / u.height());
    m_scrollRemainder = QPointF();
    scaleAboutAnchor(xr, yr);
    const QPointF centre = transform().map(rect.center());
    // The offset puts the centre of the rectangle on the centre of the area. With a mapped centre
    // of 1000 and an area that starts at 100 and is 600 wide, it is 1000 - 100 - 300 = 600, and
    // the centre shows at viewport x 400.
    setScrollOffset(QPoint(truncInt(centre.x() - v.left() - v.width() / 2.0),
                           truncInt(centre.y() - v.top() - v.height() / 2.0)));
}

void GraphicsView::ensureVisible(const QRectF& rect)
{
    if (!isFiniteRect(rect))
        return;
    const QRectF m = transform().mapRect(rect);
    const QRectF vis = visibleSceneRect();
    const int w = viewport()->width();
    const int h = viewport()->height();
    QScrollBar* hbar = horizontalScrollBar();
    QScrollBar* vbar = verticalScrollBar();
    // Both positions are read before either bar moves, because a setValue sends the notification
    // that can set a new scene rectangle and shift the bars.
    const int hv = hbar->value();
    const int vv = vbar->value();
    if (vis.contains(rect) || rect.contains(vis))
        return;
    // A rectangle that begins left of the view, or is wider than it, is aligned by its left edge;
    // one that only runs out on the right is aligned by its right edge. With the bar at 100 and a
    // width of 800, a mapped right edge of 950 moves the bar to about 150. The vertical axis works
    // alike.
    if (nearestInt(m.left()) <= hv || rect.width() > vis.width())
        hbar->setValue(truncInt(m.left() - 0.5));
    else if (qint64(nearestInt(m.right())) >= qint64(hv) + w)
        hbar->setValue(truncInt(m.right() - w + 0.5));
    if (nearestInt(m.top()) <= vv || rect.height() > vis.height())
        vbar->setValue(truncInt(m.top() - 0.5));
    else if (qint64(nearestInt(m.bottom())) >= qint64(vv) + h)
        vbar->setValue(truncInt(m.bottom() - h + 0.5));
}

CameraState GraphicsView::currentCamera() const
{
    return {transform(), scrollOffset(), true};
}

void GraphicsView::restoreCamera(const CameraState& camera)
{
    setTransform(camera.transform);
    // The stored offset belongs to the stored transform. The range has to follow that transform
    // before the offset is set, or the bars would cut the offset to the range of the camera being
    // left.
    notifyVisibleSceneRectChanged();
    setScrollOffset(camera.scroll);
}

// Returns true when the rectangle was taken as the new focus and false when the request led back
// or was turned down. Focusing R from camera A stores A as the previous view; a second request for
// R from the unchanged focused camera restores A. After a pan in between, the panned camera
// becomes the previous view and R is fitted again.
bool GraphicsView::focusRect(const QRectF& rect, bool toggle)
{
    const CameraState current = currentCamera();
    bool goBack = false;
    if (m_focusedView.valid && m_focusedView == current) {
        // A second request from the focused camera returns; another rectangle keeps the first
        // view as the one to return to.
        goBack = sameRect(rect, m_lastFocusRect) || (toggle && m_focusMarker);
    } else {
        m_previousView = current;
    }

    if (goBack) {
        m_focusMarker = false;
        // With returning switched off, a repeated request leaves the camera on the focused
        // rectangle.
        if (!m_goBackAllowed || !m_previousView.valid)
            return false;
        restoreCamera(m_previousView);
        // A previous view serves for one return; it is filled again by the next focus that starts
        // from another camera.
        m_previousView = CameraState();
        return false;
    }

    m_focusMarker = true;
    m_lastFocusRect = rect;
    // What is focused stays clear of the toolbars over the canvas.
    fitSceneRect(rect, Qt::KeepAspectRatio, freeViewportRect());
    // The camera is read back after the fit, since rounding and the scroll range shape the real
    // position. A computed one might not compare equal at the next request.
    m_focusedView = currentCamera();
    return true;
}

void GraphicsView::focusItems(const QList<GraphicsItem*>& items, bool toggle)
{
    SOFT_ASSERT(!items.isEmpty(), QStringLiteral("Empty list of items passed to focusItems."));
    if (items.isEmpty())
        return;
    // The ids change only with a new focus, so a request that returns to the previous view keeps
    // the items last focused.
    if (focusRect(itemsBoundingRect(items), toggle)) {
        m_lastFocusedIds = itemIds(items);
        m_currentImageId = items.first()->getId();
    }
}

void GraphicsView::focusImageById(qint64 id)
{
    GraphicsItem* item = m_scene ? m_scene->itemById(id) : nullptr;
    if (!item)
        return;
    if (!m_canvasLocked->value().toBool() && m_activateSelectedImages && !item->isLocked() && m_commandHandler) {
        const QList<GraphicsItem*> covering = m_scene->itemsInRect(item->globalBoundingRect());
        // The depth command runs only when the query finds something besides the item and does not
        // list the item first.
        if (covering.size() > 1 && covering.first() != item)
            m_commandHandler->execute(createCommand<DepthChangeCommand>(m_commandHandler, m_scene,
                                                                        QList<GraphicsItem*>{item}, 0));
    }
    const QList<qint64> saved = m_lastFocusedIds;
    // This has to be known before focusItems, which overwrites m_focusedView and m_lastFocusedIds.
    // If the camera was still on the last focus, the earlier ids are put back; after a move the
    // current selection, if there is one, is remembered instead.
    const bool moved = !(m_focusedView.valid && m_focusedView == currentCamera());
    focusItems({item}, false);
    if (!moved) {
        m_lastFocusedIds = saved;
    } else {
        const QList<GraphicsItem*> selected = m_scene->selection();
        if (!selected.isEmpty())
            m_lastFocusedIds = itemIds(selected);
    }
    if (m_slideshowControls) {
        m_slideshowControls->resetTimer();
        m_slideshowControls->setCurrentIndex(int(m_slideshowIds.indexOf(id)), int(m_slideshowIds.size()));
    }
}

// Direction 0 steps forward and any other value backward, with wrap-around. For the ids 5, 7, 9,
// forward from 9 gives 5 and backward from 5 gives 9. An id that is not in the list starts at the
// first or the last entry.
void GraphicsView::focusAdjacentImage(int direction)
{
    QList<qint64> ids = m_slideshowIds;
    if (ids.isEmpty() && m_scene) {
        // Without a slideshow the steps run through the images of the scene in their sorted order;
        // other kinds of item are left out.
        QList<GraphicsItem*> items = m_scene->graphicsItems();
        sortByOrder(items, false);
        for (GraphicsItem* item : std::as_const(items))
            if (qobject_cast<GraphicsImageItem*>(item))
                ids.append(item->getId());
    }
    if (ids.isEmpty())
        return;
    if (ids.size() == 1) {
        m_currentImageId = ids.first();
    } else if (direction == 0) {
        const qsizetype i = ids.indexOf(m_currentImageId);
        m_currentImageId = (i >= 0 && i < ids.size() - 1) ? ids[i + 1] : ids.first();
    } else {
        const qsizetype i = ids.indexOf(m_currentImageId);
        m_currentImageId = i > 0 ? ids[i - 1] : ids.last();
    }
    // Stepping always shows an image: a step onto the image already focused (the only one) keeps
    // it in view instead of returning to the view from before.
    const bool goBackAllowed = m_goBackAllowed;
    m_goBackAllowed = false;
    focusImageById(m_currentImageId);
    m_goBackAllowed = goBackAllowed;
    // The deferred notification arrives after this line, so onVisibleSceneRectChanged finds the
    // view where the step left it and does not pause the slideshow.
    m_slideshowViewRect = visibleSceneRect();
}

// Announces a camera change twice: at once for what has to follow immediately, and once more from
// the event loop for slower followers. Several changes before the event loop runs again share one
// deferred signal.
void GraphicsView::notifyVisibleSceneRectChanged()
{
    if (m_notifyInProgress)
        return;
    m_notifyInProgress = true;
    Q_EMIT visibleSceneRectChangedInstant();
    if (!m_deferredNotifyPending) {
        m_deferredNotifyPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The flag is lowered before the signal, so that a receiver which moves the camera
                // gets a deferred signal of its own.
                m_deferredNotifyPending = false;
                Q_EMIT visibleSceneRectChanged();
            },
            Qt::QueuedConnection);
    }
    m_notifyInProgress = false;
}

void GraphicsView::updateViewSceneRect()
{
    if (!m_scene)
        return;
    const bool cleared = m_scene->isCleared();
    QRectF rect;
    if (cleared) {
        // The null rectangle set for a cleared scene makes QGraphicsView fall back to the scene's
        // own rectangle. The flag asks for the half-view shift once there is content.
        m_recentreOnUncleared = true;
    } else {
        const QRectF around = mapRectToSceneF(QRectF(0, 0, width(), height()));
        // One view size of margin on each side lets the edges of the scene be scrolled across the
        // whole view. A scene from 0 to 1000 seen through 400 units gets the range from -400 to
        // 1400.
        rect = m_scene->sceneRect().adjusted(-around.width(), -around.height(), around.width(), around.height());
        // Far out the grown rectangle would leave the int range of the scroll bars.
        const QRectF device = transform().mapRect(rect);
        const QRectF limit(-deviceLimit, -deviceLimit, 2 * deviceLimit, 2 * deviceLimit);
        if (!limit.contains(device))
            rect = transform().inverted().mapRect(device.intersected(limit));
    }
    setSceneRect(rect);
    if (m_recentreOnUncleared && !cleared) {
        // The shift comes after setSceneRect, because the range of the cleared scene would hold it
        // back, and the flag is lowered so that it happens once for each change from cleared to
        // filled.
        m_recentreOnUncleared = false;
        scrollBy(QPointF(width() * 0.5, height() * 0.5));
    }
    updateOverlays();
    m_paintCheckPending = true;
}

void GraphicsView::onVisibleSceneRectChanged()
{
    // A view other than the one left by the last slideshow step means that something else moved
    // the camera, so the slideshow gives way.
    if (m_slideshowControls && !sameRect(visibleSceneRect(), m_slideshowViewRect))
        m_slideshowControls->pause();
    m_storedScrollState = scrollState();
}

void GraphicsView::onClearedChanged(bool cleared)
{
    m_clearedScene->setValue(cleared);
    resetInteraction();
    // Remembered cameras, rectangles and ids describe the content from before, so they are dropped
    // whichever way the cleared state changed.
    m_previousView = CameraState();
    m_focusedView = CameraState();
    m_lastFocusRect = QRectF();
    m_focusMarker = false;
    m_lastFocusedIds.clear();
    m_slideshowIds.clear();
    m_currentImageId = GraphicsItem::InvalidId;
    if (m_slideshowControls)
        m_slideshowControls->stop();
    if (m_slideshow)
        m_slideshow->setChecked(false);
    // The view's scene rectangle depends on the cleared state.
    notifyVisibleSceneRectChanged();
}

void GraphicsView::onCommandsExecuted(const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type)
{
    for (BaseCommand* command : commands) {
        // focusImageById raises an image just before it focuses it; a depth change must therefore
        // not wipe the focus memory.
        if (qobject_cast<DepthChangeCommand*>(command))
            continue;
        // With the rectangle and the marker gone, the next focus request fits anew instead of
        // returning, as the items may have moved or changed size.
        m_lastFocusedIds.clear();
        m_lastFocusRect = QRectF();
        m_focusMarker = false;
        // A rotation or scale still running keeps its overlays until it ends.
        const bool gestureRunning = type == CommandHandler::Executed && m_activeCommand
                                    && (dynamic_cast<RotateCommand*>(m_activeCommand)
                                        || dynamic_cast<ScaleCommand*>(m_activeCommand));
        if (!gestureRunning)
            updateOverlays();
    }
    update();
}

void GraphicsView::zoomIn()
{
    // The anchor is shared with the zoom drag, so each step sets it afresh to the middle of the
    // view.
    m_zoomAnchor = mapToSceneF(QPointF(rect().center()));
    zoomBy(zoomStep);
}

void GraphicsView::zoomOut()
{
    m_zoomAnchor = mapToSceneF(QPointF(rect().center()));
    zoomBy(-zoomStep);
}

void GraphicsView::resetCamera()
{
    if (!m_navigating->value().toBool())
        return;
    setTransform(QTransform());
    notifyVisibleSceneRectChanged();
    const QScrollBar* h = horizontalScrollBar();
    const QScrollBar* v = verticalScrollBar();
    // The middle of the range: for a bar from -400 to 1000 it is 1400 / 2 - 400 = 300. The
    // notification above has already fitted the range to the identity transform.
    setScrollOffset(QPoint(clampedValue((qint64(h->maximum()) - h->minimum()) / 2 + h->minimum()),
                           clampedValue((qint64(v->maximum()) - v->minimum()) / 2 + v->minimum())));
}

void GraphicsView::resetCameraZoom()
{
    if (!m_navigating->value().toBool())
        return;
    // A quarter turn leaves no horizontal scale to undo; the factor is then not finite and refused.
    const double m11 = transform().m11();
    // A horizontal scale of 0.5 gives the factor 2 and ends at 1. The zoom is about whichever
    // anchor was set last.
    scaleAboutAnchor(1 / m11, 1 / m11);
}

void GraphicsView::focusImage()
{
    if (!m_scene)
        return;
    QList<GraphicsItem*> candidates = m_scene->selectedOrAllItems();
    const QList<GraphicsItem*> last = m_scene->itemsByIds(m_lastFocusedIds);
    // On a locked canvas the items focused last stay the target, whatever is selected. Candidates
    // equal to the last focused items allow the toggle back to the previous view.
    if (!m_lastFocusedIds.isEmpty() && m_canvasLocked->value().toBool())
        candidates = last;
    focusItems(candidates, candidates == last);
}

void GraphicsView::focusCanvas()
{
    if (!m_scene || m_scene->isEmpty())
        return;
    focusRect(m_scene->sceneRect(), false);
}

void GraphicsView::focusNextImage()
{
    if (m_slideshowControls && m_slideshowControls->isActive())
        m_slideshowControls->next();
    else
        focusAdjacentImage(0);
}

void GraphicsView::focusPreviousImage()
{
    if (m_slideshowControls && m_slideshowControls->isActive())
        m_slideshowControls->previous();
    else
        focusAdjacentImage(1);
}

void GraphicsView::zoomControlBegin(const Action::ContinuousUpdateData& data, Action*)
{
    // The anchor is the point under the press and stays fixed for the drag, since
    // zoomControlUpdate does not touch it.
    m_zoomAnchor = mapToSceneF(mapFromGlobal(data.pos));
}

void GraphicsView::zoomControlUpdate(const Action::ContinuousUpdateData& data)
{
    // The horizontal distance since the last update sets the amount: 100 pixels to the right
    // double the scale and 100 to the left halve it.
    zoomBy((mapFromGlobal(data.pos).x() - mapFromGlobal(data.lastPos).x()) / 100);
}

void GraphicsView::panControlUpdate(const Action::ContinuousUpdateData& data)
{
    // While the view is not interactive, QGraphicsView passes no mouse input to the scene, so the
    // items do not take the scrolling for pointer movement.
    setInteractive(false);
    scrollBy(mapFromGlobal(data.pos) - mapFromGlobal(data.lastPos));
    setInteractive(true);
}
