#pragma once

#include <QList>
#include <Qt>

// One key with its modifiers that must reach the program while another application has the focus.
struct GlobalKeyCombination
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;

    bool operator==(const GlobalKeyCombination& other) const
    {
        return key == other.key && modifiers == other.modifiers;
    }
};
