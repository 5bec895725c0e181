#pragma once

#include <QColor>
#include <QPoint>

class QImage;

// The drop shadow of an image: its alpha channel moved by the offset, blurred by three passes of
// a box blur (close to a Gaussian of the radius), and filled with the colour. The result is the
// source's size grown by the padding on every side, with the source's device pixel ratio,
// premultiplied; the source's top-left lies at (padding, padding) in it.
QImage shadowImage(const QImage& source, QPoint offset, double blurRadius, const QColor& color, int padding = 0);
