#include "shell/MainToolbar.h"

#include "widgets/OverlayLayoutProvider.h"

#include <QResizeEvent>

MainToolbar::MainToolbar(QWidget* parent, OverlayLayoutProvider* layoutProvider)
    : Toolbar(parent, nullptr)
    , layoutProvider(layoutProvider)
{
}

QRect MainToolbar::availableRect()
{
    return layoutProvider ? layoutProvider->availableRect(1) : Toolbar::availableRect();
}

void MainToolbar::resizeEvent(QResizeEvent* event)
{
    Toolbar::resizeEvent(event);
    // The toolbar is styled and filled after the window's overlays first took their places.
    if (layoutProvider && event->size().height() != event->oldSize().height())
        Q_EMIT layoutProvider->availableRectChanged();
}

#include "moc_MainToolbar.cpp"
