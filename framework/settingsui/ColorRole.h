#pragma once

#include "core/TrString.h"

#include <QColor>

// A colour role of the theme: its name (the source text is the key of its settings) and a colour.
struct ColorRole
{
    TrString name;
    QColor color;
};
