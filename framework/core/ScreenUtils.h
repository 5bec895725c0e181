#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

// Screen look-ups for window placement; GUI thread only.

// The cursor size of the screen in device-independent pixels; invalid without a screen.
QSize screenCursorSize(QScreen* screen);
// The screen on which a window with this rectangle belongs, starting from the screen it is on.
QScreen* screenForRect(const QRect& rect, QScreen* screen);
QScreen* screenForPoint(const QPoint& point, QScreen* screen);
