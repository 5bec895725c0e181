#pragma once

#include <QList>

class GraphicsImageItem;
class GraphicsItem;

// Bits of filterImageItems' flags.
enum FilterImageItemsFlag : int {
    TopLevelImagesOnly = 1,
};

// The image items among the items, in their order; with TopLevelImagesOnly only those without a
// parent item.
QList<GraphicsImageItem*> filterImageItems(const QList<GraphicsItem*>& items, int flags = 0);
