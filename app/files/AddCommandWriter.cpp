/*
 * Records an add command through the serializer, updating its items on execute and marking them
 * deleted on undo. Both directions walk the items first and call writeChangedItems() only if that
 * walk succeeded; otherwise the walk's error is returned.
 */
#include "files/AddCommandWriter.h"

#include "commands/ItemBaseCommand.h"
#include "images/SceneSerializer.h"

Result<EmptyResultType> AddCommandWriter::executed(ItemBaseCommand* command)
{
    const Result<EmptyResultType> result
        = walkItems(command->items(), [this](GraphicsItem* item) { return serializer.updateItems(item); });
    if (result.hasError())
        return result;
    return writeChangedItems(serializer, command);
}

Result<EmptyResultType> AddCommandWriter::undone(ItemBaseCommand* command)
{
    const Result<EmptyResultType> result
        = walkItems(command->items(), [this](GraphicsItem* item) { return serializer.setItemsDeleted(item); });
    if (result.hasError())
        return result;
    return writeChangedItems(serializer, command);
}
