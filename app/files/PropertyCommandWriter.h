#pragma once

#include "files/CommandWriter.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

// Rewrites a fixed list of columns of the command's items (not their descendants) from the items'
// current state. Undoing writes the same way: by then the items hold their restored values.
class PropertyCommandWriter : public CommandWriter
{
public:
    using ValueFunction = std::function<QList<QVariant>(GraphicsItem*, ItemBaseCommand*)>;

    PropertyCommandWriter(SceneSerializer& serializer, QList<QString> columns, ValueFunction values)
        : serializer(serializer)
        , columns(std::move(columns))
        , values(std::move(values))
    {
    }

    Result<EmptyResultType> executed(ItemBaseCommand* command) override;
    Result<EmptyResultType> undone(ItemBaseCommand* command) override { return executed(command); }

protected:
    SceneSerializer& serializer;
    QList<QString> columns;
    ValueFunction values;
};
