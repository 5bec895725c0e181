#pragma once

#include "widgets/OverlayLayoutProvider.h"

class OverlayLayoutWindow;
class QWidget;

// Where widgets floating over the canvas may go: the content rectangle less the floating title
// bar at the top and the bottom toolbar, and for the bottom toolbars an equal column each. It
// caches nothing; the main window emits availableRectChanged when an input changes.
class OverlayLayoutHandler : public OverlayLayoutProvider
{
public:
    OverlayLayoutHandler(QObject* mainWindow, OverlayLayoutWindow* window);

    QRect availableRect() override;
    // Index 0 the drawing toolbar, 1 the main toolbar, 2 the slideshow controls (whose rectangle
    // is in the coordinates of the content widget's parent).
    QRect availableRect(int index) override;

    // The height a bottom toolbar takes: its content's size hint and its distance from the edge.
    static int toolbarHeight(QWidget* toolbar);

private:
    OverlayLayoutWindow* window = nullptr;
};
