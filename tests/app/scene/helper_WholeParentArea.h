#pragma once

#include "widgets/OverlayLayoutProvider.h"

#include <QWidget>

// Leaves the whole parent to the overlays, as a main window without title bar or toolbars does.
class WholeParentArea : public OverlayLayoutProvider
{
public:
    explicit WholeParentArea(QWidget* parent)
        : OverlayLayoutProvider(parent)
        , widget(parent)
    {
    }
    QRect availableRect() override { return widget->rect(); }
    QRect availableRect(int) override { return widget->rect(); }

private:
    QWidget* widget;
};
