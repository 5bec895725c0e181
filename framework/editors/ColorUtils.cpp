#include "editors/ColorUtils.h"

#include <cmath>

namespace {
double linearized(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
}

double relativeLuminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linearized(rgb.redF()) + 0.7152 * linearized(rgb.greenF()) + 0.0722 * linearized(rgb.blueF());
}

QColor highlightColor(const QColor& color)
{
    const double luminance = relativeLuminance(color);
    const int factor = int((1 - luminance) * 50 + 100);
    return luminance > 0.15 ? color.darker(factor) : color.lighter(factor);
}

QColor lowlightColor(const QColor& color)
{
    const double luminance = relativeLuminance(color);
    const int factor = int((1 - luminance) * 50 + 100);
    return luminance <= 0.15 ? color.darker(factor) : color.lighter(factor);
}

QColor contrastTextColor(const QColor& color)
{
    const int alpha = color.alpha();
    return relativeLuminance(color) > 0.25 ? QColor(0, 0, 0, alpha) : QColor(255, 255, 255, alpha);
}
