#pragma once

#include "widgets/PopupWidget.h"

class PlaybackToolbar;

// The popup of the frame strip. While it is open its toolbar does not fade on idle.
class FramesPopupWidget : public PopupWidget
{
    Q_OBJECT

public:
    explicit FramesPopupWidget(PlaybackToolbar* toolbar);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    PlaybackToolbar* owner = nullptr;
};
