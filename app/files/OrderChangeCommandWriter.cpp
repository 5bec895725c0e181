/*
 * Saves a reparenting in two steps: the emptied groups first, then the moved items' columns
 * through the base class. An error in the first step skips the second.
 */
#include "files/OrderChangeCommandWriter.h"

#include "commands/OrderChangeCommand.h"
#include "images/SceneSerializer.h"

namespace {

QList<GraphicsItem*> emptiedGroups(ItemBaseCommand* command)
{
    auto* orderChange = qobject_cast<OrderChangeCommand*>(command);
    return orderChange ? orderChange->affectedItems() : QList<GraphicsItem*>();
}

} // namespace

Result<EmptyResultType> OrderChangeCommandWriter::executed(ItemBaseCommand* command)
{
    const Result<EmptyResultType> result = walkItems(
        emptiedGroups(command), [this](GraphicsItem* item) { return serializer.setItemsDeleted(item); });
    if (result.hasError())
        return result;
    return PropertyCommandWriter::executed(command);
}

Result<EmptyResultType> OrderChangeCommandWriter::undone(ItemBaseCommand* command)
{
    const Result<EmptyResultType> result
        = walkItems(emptiedGroups(command), [this](GraphicsItem* item) { return serializer.updateItems(item); });
    if (result.hasError())
        return result;
    // The base class's undone calls the virtual executed, which would land in the override above
    // and delete the groups just written back, so the base's executed is named directly.
    return PropertyCommandWriter::executed(command);
}
