#pragma once

#include "scene/BigRational.h"

#include <QPointF>

class GraphicsItem;

// Where duplicateItems puts its copies.
struct DuplicateItemOptions
{
    // Each copy goes into the parent of its source item; else every copy goes under parent.
    bool keepParents = false;
    // The parent of the copies when keepParents is off; null is the top level.
    GraphicsItem* parent = nullptr;
    // The copies' order keys lie evenly between these two; orderTo -1 puts each copy right after
    // its source item.
    BigRational orderFrom = BigRational(-1);
    BigRational orderTo = BigRational(-1);
    // Added to the position of every top-level copy.
    QPointF offset { 20, 20 };
};
