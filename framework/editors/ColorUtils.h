#pragma once

#include <QColor>

// Colours derived from the relative luminance of a colour.

// Relative luminance (0 to 1) of the colour's linearised sRGB channels.
double relativeLuminance(const QColor& color);
// A colour that stands out against the given one: light colours become darker, dark ones lighter.
QColor highlightColor(const QColor& color);
// The opposite of highlightColor: light colours become lighter, dark ones darker.
QColor lowlightColor(const QColor& color);
// Black or white, whichever reads better on the colour, with the colour's alpha.
QColor contrastTextColor(const QColor& color);
