#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

class QImage;
class QPoint;

// Colour conversions and the colours derived from the relative luminance of a colour.

// CIE L*a*b* under the D65 white point.
struct LabColor
{
    double L = 0;
    double a = 0;
    double b = 0;
};

LabColor colorToLab(const QColor& color);
// Opaque; values outside the sRGB gamut keep channels below 0 or above 1 (extended range).
QColor labToColor(const LabColor& lab);

// Relative luminance (0 to 1) of the colour's linearised sRGB channels.
double relativeLuminance(const QColor& color);
// A colour that stands out against the given one: light colours become darker, dark ones lighter.
QColor highlightColor(const QColor& color);
// The opposite of highlightColor: light colours become lighter, dark ones darker.
QColor lowlightColor(const QColor& color);
// Black or white, whichever reads better on the colour, with the colour's alpha.
QColor contrastTextColor(const QColor& color);
// from · (1 − t) + to · t on the 8-bit channels, truncated; opaque.
QColor mixColors(const QColor& from, const QColor& to, double t);

// The opaque colour of the screen pixel at a global position; invalid when no screen holds the
// position or the screen gives no picture (some platforms cannot grab).
QColor screenColorAt(const QPoint& position);
// The top-left pixel of a grab as an opaque colour; invalid for an empty grab.
QColor grabbedPixelColor(const QImage& grab);

// Colours that differ in validity or in their RGBA values; QColor's own == also compares the
// colour model, so the same colour in HSV and RGB would count as a change.
bool colorsDiffer(const QColor& a, const QColor& b);

// A colour as a setting keeps it: "#AARRGGBB", and no colour (invalid) as empty text, which a
// settings file keeps as it is.
QString colorSettingText(const QColor& color);
// Back from a setting's value: text that is no colour reads as no colour (invalid).
QColor colorFromSetting(const QVariant& value);

// Note text sizes; exact halves round down.
int pointSizeToPixelSize(int points);
int pixelSizeToPointSize(int pixels);
