/*
 * Swaps the two directions of the add writer, so that a deletion writes what an undone addition
 * does, and the reverse.
 */
#pragma once

#include "files/AddCommandWriter.h"

// Deleting items is adding them backwards.
class DeleteCommandWriter : public AddCommandWriter
{
public:
    using AddCommandWriter::AddCommandWriter;

    Result<EmptyResultType> executed(ItemBaseCommand* command) override { return AddCommandWriter::undone(command); }
    Result<EmptyResultType> undone(ItemBaseCommand* command) override { return AddCommandWriter::executed(command); }
};
