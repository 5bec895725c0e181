#pragma once

#include "core/Result.h"
#include "scene/GraphicsGroupItem.h"

#include <QList>

class CommandHandler;
class GraphicsItem;
class GraphicsScene;
class QColor;
class QTransform;
class SceneSerializer;

// Grouping and ungrouping, each one undo step built of the add and order-change commands.

// Groups the items (in selection order; at least one). When the first item is the only group among
// several items, the others join it above its topmost child. Otherwise a new group, stored in the
// scene database first, takes the first item's place in the tree, looks straight in the view and
// is selected. Returns the new group's id (InvalidId after joining), or "addgrouperr" with the
// store's error as its detail, in which case nothing changed.
Result<qint64> groupItems(QList<GraphicsItem*> items, CommandHandler* history, GraphicsScene* scene,
                          SceneSerializer* serializer, const QTransform& viewTransform, const QColor& color,
                          GraphicsGroupItem::LockMode lockMode);

// Moves the items one level up, right above the group they leave; a selected top-level group is
// dissolved into its children. Groups left empty leave the scene in the same step.
void ungroupItems(QList<GraphicsItem*> items, CommandHandler* history, GraphicsScene* scene);

// The groups among the items, in list order; with topLevelOnly only those without a parent.
QList<GraphicsItem*> groupsInItems(const QList<GraphicsItem*>& items, bool topLevelOnly);
