#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

class QScreen;
class QWindow;

// The window-system side of the window frames: stacking modes as Qt window flags set on the
// existing QWindow (no window is re-created), click-through as the window's input shape under
// X11 (else the flag), the system move, and conversion between logical and device pixels about a
// screen's origin.
namespace NativeWindow {

// Keeps the window above (or stops keeping it above) the other windows.
void setTopmost(QWindow* window, bool on);
// Keeps the window below the other windows; false only drops the request.
void setOnBottom(QWindow* window, bool on);
// Lets pointer input pass through the window to what lies beneath; the keyboard still reaches
// it. Under X11 a native window must exist already.
void setClickThrough(QWindow* window, bool on);
bool isTopmost(const QWindow* window);
bool isOnBottom(const QWindow* window);
bool isClickThrough(const QWindow* window);

// Hands a move of the window under the pressed button to the window system; false where the
// window system offers none, and the caller moves the window itself.
bool startSystemMove(QWindow* window);

// The screen's scale factor; 1 without a screen.
double scaleFactor(const QScreen* screen);
// Device pixels: screen origin + (p - origin) x scale; logical pixels the other way round.
QPointF toNative(const QPointF& point, const QScreen* screen);
QPoint toNative(const QPoint& point, const QScreen* screen);
QPointF fromNative(const QPointF& point, const QScreen* screen);
QPoint fromNative(const QPoint& point, const QScreen* screen);
QSize toNative(const QSize& size, const QScreen* screen);
QSize fromNative(const QSize& size, const QScreen* screen);
QRect toNative(const QRect& rect, const QScreen* screen);
QRect fromNative(const QRect& rect, const QScreen* screen);

} // namespace NativeWindow
