#pragma once

#include "core/Result.h"

#include <QList>
#include <functional>

class GraphicsItem;
class ItemBaseCommand;
class SceneSerializer;

// Writes what one kind of command did into the scene database, reading the items' current state.
// Every operation stops at the first failing write and returns its error.
class CommandWriter
{
public:
    virtual ~CommandWriter() = default;

    virtual Result<EmptyResultType> firstExecuted(ItemBaseCommand* command) { return executed(command); }
    virtual Result<EmptyResultType> executed(ItemBaseCommand* command) = 0;
    virtual Result<EmptyResultType> undone(ItemBaseCommand* command) = 0;

    using ItemOperation = std::function<Result<EmptyResultType>(GraphicsItem*)>;
    // Each item, then its descendants depth first, parents before children; stops at the first
    // error.
    static Result<EmptyResultType> walkItems(const QList<GraphicsItem*>& items, const ItemOperation& operation);
    // Every item of the list with all its descendants, in walking order.
    static QList<GraphicsItem*> itemsWithDescendants(const QList<GraphicsItem*>& items);

protected:
    // The transform of every item whose transform the command changed as a side effect.
    static Result<EmptyResultType> writeChangedItems(SceneSerializer& serializer, ItemBaseCommand* command);
};
