#include "shell/MainToolbar.h"

#include "widgets/OverlayLayoutProvider.h"

MainToolbar::MainToolbar(QWidget* parent, OverlayLayoutProvider* layoutProvider)
    : Toolbar(parent, nullptr)
    , layoutProvider(layoutProvider)
{
}

QRect MainToolbar::availableRect()
{
    return layoutProvider ? layoutProvider->availableRect(1) : Toolbar::availableRect();
}

#include "moc_MainToolbar.cpp"
