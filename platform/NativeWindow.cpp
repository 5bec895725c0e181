#include "platform/NativeWindow.h"

#include "platform/X11InputShape.h"

#include <QScreen>
#include <QVariant>
#include <QWindow>

#include <cmath>

namespace NativeWindow {

namespace {

void setFlag(QWindow* window, Qt::WindowType flag, bool on)
{
    if (!window || window->flags().testFlag(flag) == on)
        return;
    // QWindow::setFlags hands the flags to the existing platform window; unlike
    // QWidget::setWindowFlags it neither re-creates nor hides the window.
    window->setFlag(flag, on);
}

// Marks a window whose input shape was emptied here.
const char* const clickThroughProperty = "_brimlow_clickThrough";

QPointF origin(const QScreen* screen)
{
    return screen ? QPointF(screen->geometry().topLeft()) : QPointF();
}

} // namespace

void setTopmost(QWindow* window, bool on)
{
    if (on)
        setFlag(window, Qt::WindowStaysOnBottomHint, false);
    setFlag(window, Qt::WindowStaysOnTopHint, on);
}

void setOnBottom(QWindow* window, bool on)
{
    if (on)
        setFlag(window, Qt::WindowStaysOnTopHint, false);
    setFlag(window, Qt::WindowStaysOnBottomHint, on);
}

void setClickThrough(QWindow* window, bool on)
{
    if (!window)
        return;
    // Under X11 only the pointer passes through an empty input shape; the window keeps its
    // keyboard focus and its activation, which are the user's ways out of the mode. Qt's flag
    // would cut those too.
    if (X11InputShape::setEmpty(window, on)) {
        window->setProperty(clickThroughProperty, on);
        return;
    }
    setFlag(window, Qt::WindowTransparentForInput, on);
}

bool isTopmost(const QWindow* window)
{
    return window && window->flags().testFlag(Qt::WindowStaysOnTopHint);
}

bool isOnBottom(const QWindow* window)
{
    return window && window->flags().testFlag(Qt::WindowStaysOnBottomHint);
}

bool isClickThrough(const QWindow* window)
{
    return window
           && (window->flags().testFlag(Qt::WindowTransparentForInput) || window->property(clickThroughProperty).toBool());
}

bool startSystemMove(QWindow* window)
{
    return window && window->startSystemMove();
}

double scaleFactor(const QScreen* screen)
{
    return screen ? screen->devicePixelRatio() : 1.0;
}

QPointF toNative(const QPointF& point, const QScreen* screen)
{
    const QPointF o = origin(screen);
    return o + (point - o) * scaleFactor(screen);
}

QPoint toNative(const QPoint& point, const QScreen* screen)
{
    return toNative(QPointF(point), screen).toPoint();
}

QPointF fromNative(const QPointF& point, const QScreen* screen)
{
    const QPointF o = origin(screen);
    return o + (point - o) / scaleFactor(screen);
}

QPoint fromNative(const QPoint& point, const QScreen* screen)
{
    return fromNative(QPointF(point), screen).toPoint();
}

QSize toNative(const QSize& size, const QScreen* screen)
{
    const double s = scaleFactor(screen);
    return QSize(int(std::lround(size.width() * s)), int(std::lround(size.height() * s)));
}

QSize fromNative(const QSize& size, const QScreen* screen)
{
    const double s = scaleFactor(screen);
    return QSize(int(std::lround(size.width() / s)), int(std::lround(size.height() / s)));
}

QRect toNative(const QRect& rect, const QScreen* screen)
{
    return QRect(toNative(rect.topLeft(), screen), toNative(rect.size(), screen));
}

QRect fromNative(const QRect& rect, const QScreen* screen)
{
    return QRect(fromNative(rect.topLeft(), screen), fromNative(rect.size(), screen));
}

} // namespace NativeWindow
