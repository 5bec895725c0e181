#pragma once

#include "widgets/Toolbar.h"

class OverlayLayoutProvider;

// The touch toolbar at the bottom of the canvas in tablet mode. It keeps to its own column of the
// canvas, beside the other bottom overlays, and tells them when its height, which bounds their
// free area, changes.
class MainToolbar : public Toolbar
{
    Q_OBJECT

public:
    MainToolbar(QWidget* parent, OverlayLayoutProvider* layoutProvider);

    QRect availableRect() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    OverlayLayoutProvider* layoutProvider = nullptr;
};
