#pragma once

#include <QColor>

// Colours derived from the relative luminance of a colour.

// Relative luminance (0 to 1) of the colour's linearised sRGB channels.
double relativeLuminance(const QColor& color);
// A colour that stands out against the given one: light colours become darker, dark ones lighter.
QColor highlightColor(const QColor& color);
