/*
 * Works out the room for floating widgets from what the main window answers at the time of the
 * call. One availableRect takes the bars' heights off the content rectangle, with toolbarHeight
 * measuring the bottom one; the other cuts the full rectangle into columns. Without a window or
 * content widget both return a null rectangle.
 */
#include "shell/OverlayLayoutHandler.h"

#include "shell/OverlayLayoutWindow.h"
#include "widgets/OverlayPanel.h"

#include <QWidget>
#include <cstdlib>

OverlayLayoutHandler::OverlayLayoutHandler(QObject* mainWindow, OverlayLayoutWindow* layoutWindow)
    : OverlayLayoutProvider(mainWindow)
    , window(layoutWindow)
{
}

int OverlayLayoutHandler::toolbarHeight(QWidget* toolbar)
{
    if (!toolbar)
        return 0;
    const auto* panel = qobject_cast<OverlayPanel*>(toolbar);
    const int hint = panel ? panel->contentSizeHint().height() : toolbar->sizeHint().height();
    // The offset counts by its size whatever its sign, and a toolbar without the property adds 0.
    return hint + std::abs(toolbar->property("yOffset").toInt());
}

QRect OverlayLayoutHandler::availableRect()
{
    QWidget* content = window ? window->overlayContentWidget() : nullptr;
    if (!content)
        return QRect();
    int top = 0;
    int bottom = 0;
    if (window->titleBarFloats())
        top = window->headerHeight();
    // Only one bottom bar is subtracted: the main toolbar goes before the slideshow controls, and
    // those before the drawing toolbar.
    if (QWidget* toolbar = window->mainToolbar())
        bottom = toolbarHeight(toolbar);
    else if (window->slideshowRunning())
        bottom = toolbarHeight(window->slideshowControls());
    else if (window->editingDrawing())
        bottom = toolbarHeight(window->drawingToolbar());
    return content->rect().adjusted(0, top, 0, -bottom);
}

QRect OverlayLayoutHandler::availableRect(int index)
{
    QWidget* content = window ? window->overlayContentWidget() : nullptr;
    if (!content)
        return QRect();
    QRect r = content->rect();
    if (index == 2)
        r.moveTopLeft(content->pos());
    const int n = (window->editingDrawing() ? 1 : 0) + (window->mainToolbar() ? 1 : 0)
                  + (window->slideshowControls() && window->slideshowRunning() ? 1 : 0);
    r.setWidth(r.width() / std::max(n, 1));
    // The index is held to the last column: at a width of 900 with two toolbars each gets 450, and
    // index 2 moves right by 450, just like index 1. With no toolbar, n is 0 and the rectangle
    // keeps its full width.
    r.translate(r.width() * std::max(0, std::min(index, n - 1)), 0);
    return r;
}
