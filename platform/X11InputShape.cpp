/*
 * Sets or resets a window's input region through the X Shape extension on Qt's own display.
 */
#include "platform/X11InputShape.h"

#include <QGuiApplication>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace X11InputShape {

bool setEmpty(QWindow* window, bool on)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display || !window || !window->handle())
        return false;
    const auto id = static_cast<::Window>(window->winId());
    // A set of zero rectangles makes the region empty; a mask of None removes it, which brings the
    // default area back.
    if (on)
        XShapeCombineRectangles(display, id, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    else
        XShapeCombineMask(display, id, ShapeInput, 0, 0, None, ShapeSet);
    XFlush(display);
    return true;
}

} // namespace X11InputShape
