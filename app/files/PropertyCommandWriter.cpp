#include "files/PropertyCommandWriter.h"

#include "commands/ItemBaseCommand.h"
#include "images/SceneSerializer.h"

Result<EmptyResultType> PropertyCommandWriter::executed(ItemBaseCommand* command)
{
    for (GraphicsItem* item : command->items()) {
        const QList<QVariant> itemValues = values(item, command);
        // An item of another kind than the columns belong to has none of them.
        if (itemValues.isEmpty())
            continue;
        const Result<EmptyResultType> result = serializer.updateItemAttributes(item, columns, itemValues);
        if (result.hasError())
            return result;
    }
    return writeChangedItems(serializer, command);
}
