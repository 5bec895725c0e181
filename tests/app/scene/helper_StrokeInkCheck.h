#pragma once

#include <QString>
#include <QTransform>

class GraphicsDrawItem;

// Whether a drawing keeps its ink within its bounds: the rect the canvas repaints around it when it
// moves or changes, and the rect an export of it is cut to.
class StrokeInkCheck
{
public:
    // Names the first place where the drawing's strokes, the stored ones and the one being drawn,
    // reach past its bounds when painted with toDevice from item units to device pixels; empty
    // when none does. The drawing is painted without a clip, so nothing hides an escape.
    static QString escape(GraphicsDrawItem& item, const QTransform& toDevice);
};
