#pragma once

#include "files/PropertyCommandWriter.h"

// Reparenting: the moved items' parent, order key and transform, and the groups the move empties,
// which leave the scene with it and come back on undo.
class OrderChangeCommandWriter : public PropertyCommandWriter
{
public:
    using PropertyCommandWriter::PropertyCommandWriter;

    Result<EmptyResultType> executed(ItemBaseCommand* command) override;
    Result<EmptyResultType> undone(ItemBaseCommand* command) override;
};
