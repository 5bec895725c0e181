#pragma once

#include "files/CommandWriter.h"

// Adding items: their rows exist from the moment the items were stored; executing makes them live
// and current, undoing marks them deleted.
class AddCommandWriter : public CommandWriter
{
public:
    explicit AddCommandWriter(SceneSerializer& serializer)
        : serializer(serializer)
    {
    }

    Result<EmptyResultType> executed(ItemBaseCommand* command) override;
    Result<EmptyResultType> undone(ItemBaseCommand* command) override;

protected:
    SceneSerializer& serializer;
};
