// Wheel, touchpad and touch gestures of the canvas. The pinch on a selection builds its command in
// the active-command slot of the drag controls.
#include "view/GraphicsView.h"

#include "view/CameraMath.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "commands/ScaleCommand.h"
#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"

#include <QCoreApplication>
#include <QGestureEvent>
#include <QPointingDevice>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace {

// Wheel zoom per unit of angle delta: a notch of 120 asks for a step of 0.24.
constexpr double wheelZoomPerUnit = 0.002;

} // namespace

// Turns a wheel event into either a zoom or a scroll of the canvas. Control forces zooming on
// every device; without it a touchpad with its gestures enabled scrolls, and other wheels follow
// the wheel function setting.
void GraphicsView::wheelEvent(QWheelEvent* event)
{
    // A running pinch owns zoom and scroll, so wheel events arriving meanwhile are dropped rather
    // than mixed into it.
    if (!m_navigating->value().toBool() || m_touchNavigating->value().toBool())
        return;
    const QPointingDevice* device = event->pointingDevice();
    const bool touchpadGestures = device && (int(device->type()) & int(QInputDevice::DeviceType::TouchPad))
                                  && m_trackpadGestures->boolValue();
    const int functionality = m_wheelFunctionality->intValue();
    if (!touchpadGestures && functionality == NoWheelFunction)
        return;
    const double sign = m_invertWheel->boolValue() ? -1.0 : 1.0;
    const bool zoom = (event->modifiers() & Qt::ControlModifier) || (!touchpadGestures && functionality != PanCanvas);
    if (zoom) {
        // The filter of the parent widget hands over events of other receivers: the position is
        // taken from the screen.
        m_zoomAnchor = mapToSceneF(viewport()->mapFromGlobal(event->globalPosition()));
        // A purely horizontal turn has no y part and leaves the zoom alone. With inversion on, a
        // notch of 120 gives 120 * 0.002 * -1 = -0.24.
        if (event->angleDelta().y() != 0)
            zoomBy(event->angleDelta().y() * wheelZoomPerUnit * sign);
        return;
    }
    // Pixel deltas are the finer measure, but many mice report none; the angle delta then stands
    // in, so one notch scrolls by 120 before the sign is applied.
    QPointF delta = event->pixelDelta();
    if (delta.isNull())
        delta = event->angleDelta();
    if (delta.isNull())
        return;
    scrollBy(delta * sign);
}

// Watches for a change of pointer device first, then routes gestures: a pinch goes to pinchStep, a
// swipe to swipeStep, and everything else to the base class.
bool GraphicsView::viewportEvent(QEvent* event)
{
    if (event->isPointerEvent()) {
        const QInputDevice* device = static_cast<QPointerEvent*>(event)->device();
        const int type = device ? int(device->type()) : 0;
        if (m_touchNavigating->value().toBool() && type != m_lastPointerDeviceType) {
            // Another device took over in the middle of a pinch.
            m_touchNavigating->setValue(false);
            commitActiveCommand();
        }
        // Stored after the comparison above, which needs the device type of the previous pointer
        // event.
        m_lastPointerDeviceType = type;
    }
    if (event->type() != QEvent::Gesture)
        return QGraphicsView::viewportEvent(event);

    auto* gestures = static_cast<QGestureEvent*>(event);
    auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture));
    // A gesture event without a pinch also clears the touch flag, since wheelEvent ignores the
    // wheel for as long as it is set.
    if (!pinch) {
        m_touchNavigating->setValue(false);
        auto* swipe = static_cast<QSwipeGesture*>(gestures->gesture(Qt::SwipeGesture));
        if (!swipe)
            return QGraphicsView::viewportEvent(event);
        swipeStep(swipe->state(), swipe->horizontalDirection());
        return true;
    }
    pinchStep(pinch->state(), pinch->totalScaleFactor(), pinch->scaleFactor(), pinch->centerPoint());
    return true;
}

// Resets the interaction when the swipe starts and acts once when it finishes: left asks for undo,
// right for redo. Updates, cancelled swipes and vertical ones change nothing.
void GraphicsView::swipeStep(Qt::GestureState state, int horizontalDirection)
{
    // Swipes are grabbed in tablet mode only; one that reaches the view otherwise is not its own.
    if (!isTabletMode())
        return;
    if (state == Qt::GestureStarted) {
        resetInteraction();
    } else if (state == Qt::GestureFinished) {
        if (horizontalDirection == QSwipeGesture::Left)
            Q_EMIT requestUndo();
        else if (horizontalDirection == QSwipeGesture::Right)
            Q_EMIT requestRedo();
    }
}

// Runs one pinch in one of two ways: while navigating it zooms and pans the canvas, otherwise it
// scales the selection through a ScaleCommand. The start step records the state that the later
// updates build on.
void GraphicsView::pinchStep(Qt::GestureState state, double totalScaleFactor, double scaleFactor,
                             const QPointF& centre)
{
    switch (state) {
    case Qt::GestureStarted: {
        m_touchNavigating->setValue(true);
        resetInteraction();
        // Kept in floating point so that small finger movements add up; rounding happens when the
        // offset is applied.
        m_pinchStartScroll = QPointF(scrollOffset());
        m_pinchStartCentre = centre;
        m_zoomAnchor = mapToSceneF(viewport()->mapFromGlobal(centre));
        m_inDeadZone = true;
        const QList<GraphicsItem*> selection = m_scene ? m_scene->selection() : QList<GraphicsItem*>();
        if (!m_navigating->value().toBool() && !selection.isEmpty()) {
            m_pinchRect = itemsBoundingRect(selection);
            // The command starts at the rectangle's top left corner, and each update passes that
            // corner's new place as if a pointer had dragged it.
            ScaleCommand::Anchors anchors{m_pinchRect.center(), m_pinchRect.topLeft(), m_pinchRect.bottomRight(),
                                          true};
            setActiveCommand(createCommand<ScaleCommand>(m_commandHandler, this, selection, m_pinchRect.topLeft(),
                                                         m_gridHandler, anchors));
        }
        break;
    }
    case Qt::GestureUpdated:
        if (m_navigating->value().toBool()) {
            // Read before zooming, because the zoom may scroll the view itself. That shift is
            // added to the start scroll below; without it, setting the target offset would undo
            // it.
            const QPoint before = scrollOffset();
            // The setting is in thousandths: 50 gives 0.05, so a total scale between 0.95 and 1.05
            // does not zoom yet. Panning works inside the dead zone too.
            const double deadZone = m_pinchDeadzoneSize->intValue() / 1000.0;
            const bool withinDeadZone = std::abs(totalScaleFactor - 1) < deadZone;
            // Once the pinch has left the dead zone, passing back through a total scale of 1 does
            // not stop the zoom here; it starts the reset timer instead.
            if (m_inDeadZone)
                m_inDeadZone = withinDeadZone;
            if (!m_inDeadZone) {
                if (withinDeadZone)
                    m_pinchResetTimer->start();
                else
                    m_pinchResetTimer->stop();
                m_zoomAnchor = mapToSceneF(viewport()->mapFromGlobal(centre));
                zoomBy(scaleFactor - 1);
            }
            // The canvas follows the fingers while it zooms about their centre.
            m_pinchStartScroll += QPointF(scrollOffset() - before);
            // Fingers moving right reduce the offset: with a start scroll of (100, 50) and the
            // centre going from (300, 200) to (320, 200), the target is (80, 50).
            const QPointF target = m_pinchStartScroll - (centre - m_pinchStartCentre);
            if (std::isfinite(target.x()) && std::isfinite(target.y()))
                setScrollOffset(QPoint(nearestInt(target.x()), nearestInt(target.y())));
        } else if (auto* scale = dynamic_cast<ScaleCommand*>(m_activeCommand)) {
            // A factor of zero would collapse the rectangle and a negative one would mirror it;
            // since the rectangle carries over to later updates, such a step is skipped whole.
            if (!std::isfinite(scaleFactor) || scaleFactor <= 0)
                break;
            const QPointF c = m_pinchRect.center();
            // Scales about the centre by moving it to the origin and back. A rectangle from (0, 0)
            // to (100, 100) with factor 1.2 becomes (-10, -10) to (110, 110), and the next factor
            // applies to that result.
            QTransform about = QTransform::fromTranslate(-c.x(), -c.y());
            about *= QTransform::fromScale(scaleFactor, scaleFactor);
            about *= QTransform::fromTranslate(c.x(), c.y());
            m_pinchRect = about.mapRect(m_pinchRect);
            scale->updateInteraction(m_pinchRect.topLeft());
            updateOverlays();
        }
        break;
    case Qt::GestureFinished:
    case Qt::GestureCanceled:
        // A cancelled pinch ends like a finished one, through the same commit.
        commitActiveCommand();
        m_touchNavigating->setValue(false);
        break;
    default:
        break;
    }
}

// Offers a phased wheel event to its own receiver first and moves the canvas when that receiver
// leaves it unaccepted.
bool GraphicsView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && !m_inWheelFilter
        && static_cast<QWheelEvent*>(event)->phase() != Qt::NoScrollPhase) {
        // Touchpad scrolling over a widget that does not use it moves the canvas.
        m_inWheelFilter = true;
        // Sending the event again runs the filters again; the flag set above lets that second pass
        // through instead of recursing without end.
        const bool accepted = QCoreApplication::instance()->notify(watched, event) && event->isAccepted();
        if (!accepted)
            wheelEvent(static_cast<QWheelEvent*>(event));
        m_inWheelFilter = false;
        // The event has already been delivered by hand, so Qt must not deliver it a second time.
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
