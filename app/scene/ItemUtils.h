#pragma once

#include <QList>
#include <QRectF>
#include <functional>

class GraphicsItem;

// Sorts, walks, nesting clean-up and bounds over lists of scene items, shared by the scene, the
// commands, the canvas, copy and paste, export and the hierarchy panel.

// Stacking comparator: an ancestor goes before its descendants; otherwise the two items' branches
// below their lowest common ancestor (or their top-level ancestors) compare by z.
bool compareZValue(const GraphicsItem* a, const GraphicsItem* b);
// The same walk, comparing order keys of the two branches.
bool compareStackingOrder(bool descending, const GraphicsItem* a, const GraphicsItem* b);
bool compareOrderValue(bool descending, const GraphicsItem* a, const GraphicsItem* b);
// Larger bounding-rect area first.
bool compareArea(const GraphicsItem* a, const GraphicsItem* b);

void sortByZValue(QList<GraphicsItem*>& items);
void sortByOrder(QList<GraphicsItem*>& items, bool descending);
void sortByDepth(QList<GraphicsItem*>& items, bool descending);
void sortById(QList<GraphicsItem*>& items, bool descending);

// Bounds of the items in the frame of the largest one, its scale and position taken out and its
// rotation kept: the extent of the items in pixels of the largest one at full resolution.
QRectF unscaledItemsBoundingRect(QList<GraphicsItem*> items);
// Every item of the list, each followed by its descendants (depth first, parents first).
void forEachItemRecursive(const QList<GraphicsItem*>& items, const std::function<void(GraphicsItem*)>& visitor);
// Replaces the list by its items plus all their descendants, each once, in no particular order.
void graphicsItemsIncludeChildren(QList<GraphicsItem*>& items);
// Removes every item that has an ancestor in the same list; the others keep their order.
void removeNestedItems(QList<GraphicsItem*>& items);
QRectF itemsBoundingRect(const QList<GraphicsItem*>& items);
QList<qint64> itemIds(const QList<GraphicsItem*>& items);
// Items read from a file or another process: each transform is held on its own as it is set, yet
// a child's place on the board is its transform after all its parents', and nested offsets and
// scales may carry it beyond what the program places and paints. Brings such items back within
// sanitizedTransform's range, keeping what it can, and logs how many there were. The list holds
// every item after its parent.
void holdPlacements(const QList<GraphicsItem*>& parentsFirst);
