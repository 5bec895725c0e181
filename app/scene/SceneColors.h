#pragma once

#include <QColor>

// The canvas colours that items read when they paint; the canvas pushes all of them together
// whenever one of its colour properties changes.
struct SceneColors
{
    QColor backgroundColor;
    QColor canvasColor;
    QColor gridColor;
    QColor itemBorderColor;
    QColor itemBackgroundColor;
    QColor itemSelectionColor;
    QColor itemPlaceholderColor;
    QColor itemPlaceholderTextColor;

    bool operator==(const SceneColors& other) const = default;
};
