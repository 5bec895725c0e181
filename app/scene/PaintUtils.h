#pragma once

#include <QRectF>
#include <QString>
#include <QTextOption>

class QPainter;

// Painting of small designs at any size: the painter is scaled to fit the design, and text too small
// to read is replaced by a plain line of the same length (or left out).

// Scales the painter uniformly so that the design rect fits the target rect; returns the device
// pixels per design unit afterwards.
double fitScale(QPainter* painter, const QRectF& designRect, const QRectF& targetRect);
// Draws the text when scale > 0.7; otherwise, in line mode, a line as long as the text. Returns scale.
double drawTextOrLine(QPainter* painter, const QRectF& rect, const QString& text, const QTextOption& option,
                      double scale, bool lineMode);
void drawTextIfLegible(QPainter* painter, const QRectF& rect, const QString& text, const QTextOption& option,
                       double scale);
