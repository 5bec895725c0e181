#pragma once

#include <QColor>
#include <QSize>

// The colours and spacings of the kit's item delegate: invalid colours are unset, sizes in
// pixels. A table combo box keeps its own and hands them to its delegate whole.
struct ItemViewLook
{
    QColor buttonColor;
    QColor buttonHoverColor;
    QColor buttonHoverBackgroundColor;
    QColor hoverColor;
    QColor textHoverColor;
    QColor textSelectedColor;
    int buttonBorderRadius = 0;
    QSize buttonPadding{8, 4};
    int rowPadding = 20;
    int rowMinHeight = 30;
    int columnSpacing = 0;
    int iconPadding = 6;
};
