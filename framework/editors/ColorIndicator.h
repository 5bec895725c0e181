#pragma once

#include <QColor>

class QPainter;
class QPointF;
class QWidget;

// The ring that marks the chosen value on the colour strips and the saturation square: a faint
// dark ring with a white one inside, filled with the given colour or hollow for an invalid one.
// It may overhang the widget's rounded corners, so the clip goes back to the whole widget first.
void drawColorIndicator(QPainter& painter, const QWidget* widget, const QPointF& center, int radius,
                        const QColor& fill);
// The light cell colour of the transparency checkerboard.
QColor checkerboardColor();
