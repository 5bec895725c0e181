#pragma once

#include "core/Error.h"
#include "tools/DuplicateItemOptions.h"

#include <QList>

class CanvasView;
class GraphicsItem;
class GraphicsScene;
class ItemStreamLoader;
class SceneSerializer;

// Copies the items (each with its descendants) through the item stream, stores the copies as new
// rows and adds them to the scene as one undoable step, selected. Image copies share their
// source's picture. Returns one error for each copy the scene database refused; that copy is
// left out and the others are still added. GUI thread only.
QList<Error> duplicateItems(ItemStreamLoader& loader, GraphicsScene& scene, CanvasView& view,
                            SceneSerializer& serializer, const QList<GraphicsItem*>& items,
                            DuplicateItemOptions options);
