#pragma once

#include "view/TouchpadGestureTranslator.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QNativeGestureEvent;
class QWidget;
class QWindow;
class TouchpadWheelSink;

// Touchpad pinch for a window: the pinch gestures that a touchpad's system reports to the window
// (XInput 2.4 under X11, pointer gestures under Wayland) drive a touchpad content transform whose
// changes become wheel events with Ctrl, as touchpad zooming reaches the canvas. Two-finger
// scrolling arrives as wheel events with scroll phases already and is left alone.
class DirectManipulation : public QObject
{
    Q_OBJECT

public:
    explicit DirectManipulation(QWidget* widget);
    ~DirectManipulation() override;

    QWidget* widget() const { return m_widget; }
    const TouchpadGestureTranslator& translator() const { return *m_translator; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Follows the top-level window's native window, which is made late and may be made anew.
    void watchWindow();
    void updateViewportRect();
    bool nativeGesture(QNativeGestureEvent* event);

    QWidget* m_widget;
    QPointer<QWidget> m_topLevel;
    QPointer<QWindow> m_window;
    std::unique_ptr<TouchpadWheelSink> m_sink;
    std::unique_ptr<TouchpadGestureTranslator> m_translator;
    TouchpadGestureTranslator::Status m_status = TouchpadGestureTranslator::Status::Ready;
    // The content's scale since the gesture began.
    double m_scale = 1.0;
};
