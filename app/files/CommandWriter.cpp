/*
 * Provides the tree walk and the transform update that command writers share. walkItems drives the
 * traversal with a stack of its own, and itemsWithDescendants uses it to flatten a selection.
 */
#include "files/CommandWriter.h"

#include "commands/ItemBaseCommand.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsItem.h"
#include "storage/VariantCodec.h"

#include <QTransform>

Result<EmptyResultType> CommandWriter::walkItems(const QList<GraphicsItem*>& items, const ItemOperation& operation)
{
    // Pre-order without recursion, however deep the tree.
    QList<GraphicsItem*> pending(items.crbegin(), items.crend());
    // The last entry is taken next, hence the reversed appends. For roots 1 and 2, where 1 has
    // children 3 and 4, the visits run 1, 3, 4, 2. An item listed beside its own ancestor is
    // visited twice.
    while (!pending.isEmpty()) {
        GraphicsItem* item = pending.takeLast();
        const Result<EmptyResultType> result = operation(item);
        if (result.hasError())
            return result;
        const QList<GraphicsItem*> children = item->childGraphicsItems(false);
        pending.append(QList<GraphicsItem*>(children.crbegin(), children.crend()));
    }
    return EmptyResultType();
}

QList<GraphicsItem*> CommandWriter::itemsWithDescendants(const QList<GraphicsItem*>& items)
{
    QList<GraphicsItem*> all;
    // This operation cannot fail, so the result needs no check.
    walkItems(items, [&all](GraphicsItem* item) {
        all.append(item);
        return Result<EmptyResultType>(EmptyResultType());
    });
    return all;
}

Result<EmptyResultType> CommandWriter::writeChangedItems(SceneSerializer& serializer, ItemBaseCommand* command)
{
    const QList<QString> columns { QStringLiteral("transform") };
    for (GraphicsItem* item : command->changedItems()) {
        const Result<EmptyResultType> result
            = serializer.updateItemAttributes(item, columns, { variantToString(QVariant(item->transform())) });
        if (result.hasError())
            return result;
    }
    return EmptyResultType();
}
