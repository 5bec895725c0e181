#pragma once

#include "view/TouchpadEventSink.h"

#include <QElapsedTimer>
#include <QPointer>
#include <functional>

class QPointingDevice;
class QWidget;

// Sends touchpad gesture events into a widget's top-level window as wheel events with scroll phases
// from the touchpad device "DirectManipulation", at the cursor, so that the window hands them to
// the widget under it as it does the system's own. A zoom carries Ctrl.
class TouchpadWheelSink : public TouchpadEventSink
{
public:
    // reset puts the content back to the identity transform.
    TouchpadWheelSink(QWidget* widget, std::function<bool(int, int)> reset);

    void sendTouchpadEvent(TouchpadEventKind kind, double dx, double dy) override;
    bool resetContent(int viewportWidth, int viewportHeight) override;

    // The device the events carry, made on first use.
    static const QPointingDevice* device();

private:
    QPointer<QWidget> m_widget;
    std::function<bool(int, int)> m_reset;
    QElapsedTimer m_clock;
};
