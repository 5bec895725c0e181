/*
 * Hands touchpad events to Qt's window system interface as wheel events, placed at the cursor in
 * the widget's top-level window. The kind decides the scroll phase and whether Ctrl is added,
 * while the movement, scaled by the window's device pixel ratio, serves as both pixel and angle
 * delta. A reset of the content is passed on to the function given at construction.
 */
#include "view/TouchpadWheelSink.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <qpa/qwindowsysteminterface.h>

// Qt registers its pointing devices through a private call only.
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtGui/private/qinputdevice_p.h>

namespace {

int nearest(double value)
{
    return int(std::lround(value));
}

// The end of inertia closes the scroll with the same phase as the end of a pan; the zoom kinds
// carry no phase.
Qt::ScrollPhase phaseOf(TouchpadEventKind kind)
{
    switch (kind) {
    case TouchpadEventKind::PanBegin:
        return Qt::ScrollBegin;
    case TouchpadEventKind::PanUpdate:
        return Qt::ScrollUpdate;
    case TouchpadEventKind::PanEnd:
    case TouchpadEventKind::MomentumEnd:
        return Qt::ScrollEnd;
    case TouchpadEventKind::MomentumStart:
    case TouchpadEventKind::MomentumUpdate:
        return Qt::ScrollMomentum;
    default:
        return Qt::NoScrollPhase;
    }
}

} // namespace

TouchpadWheelSink::TouchpadWheelSink(QWidget* widget, std::function<bool(int, int)> reset)
    : m_widget(widget)
    , m_reset(std::move(reset))
{
    m_clock.start();
}

const QPointingDevice* TouchpadWheelSink::device()
{
    // One device for the process: wheel events still queued in the window system keep pointing at
    // it after a touchpad object is gone.
    static QPointer<QPointingDevice> shared;
    // The application object owns the device and deletes it; the QPointer then reads null, and a
    // later call makes a new one.
    if (!shared) {
        shared = new QPointingDevice(QStringLiteral("DirectManipulation"), 1000, QInputDevice::DeviceType::TouchPad,
                                     QPointingDevice::PointerType::Finger, QInputDevice::Capability::PixelScroll, 1,
                                     0, QString(), QPointingDeviceUniqueId(), QCoreApplication::instance());
        QInputDevicePrivate::registerDevice(shared);
    }
    return shared;
}

void TouchpadWheelSink::sendTouchpadEvent(TouchpadEventKind kind, double dx, double dy)
{
    // Null when the widget is gone or its top-level window has no native window yet; the event is
    // then dropped.
    QWindow* window = m_widget ? m_widget->window()->windowHandle() : nullptr;
    if (!window)
        return;
    const QPointF global = QCursor::pos(window->screen());
    const QPointF local = window->mapFromGlobal(global);
    // Asks the system for the keys held now, as Qt's own record follows only the events it has
    // already handled.
    Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    if (kind == TouchpadEventKind::ZoomUpdate)
        modifiers |= Qt::ControlModifier;
    const double ratio = window->devicePixelRatio();
    // At a ratio of 1.5 a dx of 3 gives 4.5, which rounds away from zero to 5.
    const QPoint delta(nearest(ratio * dx), nearest(ratio * dy));
    QWindowSystemInterface::handleWheelEvent(window, ulong(m_clock.elapsed()), device(),
                                             QHighDpi::toNativeLocalPosition(local, window),
                                             QHighDpi::toNativeGlobalPosition(global, window), delta, delta,
                                             modifiers, phaseOf(kind), Qt::MouseEventNotSynthesized, false);
}

bool TouchpadWheelSink::resetContent(int viewportWidth, int viewportHeight)
{
    // Without a reset function the reset counts as done.
    return !m_reset || m_reset(viewportWidth, viewportHeight);
}
