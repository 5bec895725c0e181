#pragma once

#include "widgets/Toolbar.h"

class OverlayLayoutProvider;

// The touch toolbar at the bottom of the canvas in tablet mode. It keeps to its own column of the
// canvas, beside the other bottom overlays.
class MainToolbar : public Toolbar
{
    Q_OBJECT

public:
    MainToolbar(QWidget* parent, OverlayLayoutProvider* layoutProvider);

    QRect availableRect() override;

private:
    OverlayLayoutProvider* layoutProvider = nullptr;
};
