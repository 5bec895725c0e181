#pragma once

#include <QColor>
#include <QPoint>

class QImage;

// The drop shadow of an image: its alpha channel moved by the offset, blurred by three passes of
// a box blur (close to a Gaussian of the radius), and filled with the colour. The result has the
// source's size and device pixel ratio, premultiplied.
QImage shadowImage(const QImage& source, QPoint offset, double blurRadius, const QColor& color);
