/*
 * Supplies an empty shadow default, so delegates without shadows need no override.
 */
#include "widgets/WidgetFaderDelegate.h"

void WidgetFaderDelegate::setShadow(double, QPointF, QColor) {}

#include "moc_WidgetFaderDelegate.cpp"
