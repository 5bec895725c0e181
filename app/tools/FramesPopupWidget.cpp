/*
 * Switches the toolbar's fade mode on show and on hide. Hiding sets OnIdle whatever the mode was
 * before the popup opened.
 */
#include "tools/FramesPopupWidget.h"

#include "tools/PlaybackToolbar.h"

FramesPopupWidget::FramesPopupWidget(PlaybackToolbar* toolbar)
    : PopupWidget(toolbar->parentWidget(), toolbar)
    , owner(toolbar)
{
}

void FramesPopupWidget::showEvent(QShowEvent* event)
{
    owner->setFadeMode(Toolbar::None);
    PopupWidget::showEvent(event);
}

void FramesPopupWidget::hideEvent(QHideEvent* event)
{
    owner->setFadeMode(Toolbar::OnIdle);
    PopupWidget::hideEvent(event);
}

#include "moc_FramesPopupWidget.cpp"
