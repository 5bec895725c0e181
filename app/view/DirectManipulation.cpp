/*
 * Turns native touchpad pinches into a running scale for a gesture translator, whose output goes
 * to a wheel sink. The filter on the top-level window keeps the viewport size and the watched
 * native window current; the filter on that native window picks out the gestures. m_status holds
 * the status last agreed with the translator and is passed along as the old one.
 */
#include "view/DirectManipulation.h"

#include "view/TouchpadWheelSink.h"

#include <QEvent>
#include <QInputDevice>
#include <QNativeGestureEvent>
#include <QWidget>
#include <QWindow>
#include <cmath>

using Status = TouchpadGestureTranslator::Status;

DirectManipulation::DirectManipulation(QWidget* widget)
    : QObject(widget)
    , m_widget(widget)
    , m_topLevel(widget ? widget->window() : nullptr)
{
    // The translator gets the raw pointer, so the sink must exist first and outlive it; the member
    // order destroys the translator before the sink.
    m_sink = std::make_unique<TouchpadWheelSink>(widget, [this](int, int) {
        m_scale = 1.0;
        return true;
    });
    m_translator = std::make_unique<TouchpadGestureTranslator>(m_sink.get());
    if (!m_topLevel)
        return;
    m_topLevel->installEventFilter(this);
    updateViewportRect();
    watchWindow();
}

DirectManipulation::~DirectManipulation()
{
    if (m_window)
        m_window->removeEventFilter(this);
    if (m_topLevel)
        m_topLevel->removeEventFilter(this);
}

void DirectManipulation::watchWindow()
{
    // Null until the widget has a native window; Show and WinIdChange bring the call back here.
    QWindow* window = m_topLevel ? m_topLevel->windowHandle() : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

void DirectManipulation::updateViewportRect()
{
    // Converts to device pixels: a width of 800 at ratio 1.5 becomes 1200.
    const double ratio = m_widget->devicePixelRatioF();
    const QSize size = m_topLevel->size();
    m_translator->setViewportSize(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)));
}

bool DirectManipulation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_topLevel) {
        switch (event->type()) {
        case QEvent::Resize:
            updateViewportRect();
            break;
        case QEvent::WinIdChange:
        case QEvent::Show:
            watchWindow();
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == m_window && event->type() == QEvent::NativeGesture)
        return nativeGesture(static_cast<QNativeGestureEvent*>(event));
    return false;
}

bool DirectManipulation::nativeGesture(QNativeGestureEvent* event)
{
    const QInputDevice* device = event->device();
    if (!device || device->type() != QInputDevice::DeviceType::TouchPad)
        return false;
    switch (event->gestureType()) {
    case Qt::BeginNativeGesture:
        if (m_status != Status::Running) {
            m_translator->statusChanged(Status::Running, m_status);
            m_status = Status::Running;
        }
        return true;
    case Qt::ZoomNativeGesture: {
        const double change = event->value();
        // A zoom without a begin before it starts the gesture itself.
        if (m_status != Status::Running) {
            m_translator->statusChanged(Status::Running, m_status);
            m_status = Status::Running;
        }
        // A change that would turn the content inside out or off the scale is no pinch.
        if (!std::isfinite(change) || change <= -1 || !std::isfinite(m_scale * (1 + change)))
            return true;
        // Each value is a relative change: two of 0.1 take the scale from 1 to 1.21.
        m_scale *= 1 + change;
        m_translator->contentUpdated(float(m_scale), 0, 0);
        return true;
    }
    case Qt::EndNativeGesture:
        // If the translator refuses Ready, the status stays as it is and the next end event asks
        // again.
        if (m_status != Status::Ready && m_translator->statusChanged(Status::Ready, m_status))
            m_status = Status::Ready;
        return true;
    default:
        return false;
    }
}

#include "moc_DirectManipulation.cpp"
