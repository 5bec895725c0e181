/*
 * Converts colours between sRGB and L*a*b*, derives other colours from relative luminance, reads
 * screen pixels and translates colours and text sizes for storage and display. Both Lab directions
 * share one white point and one pair of curve constants, so a change to either must be made for
 * the forward and the inverse path together. The luminance functions use the same sRGB
 * linearisation as colorToLab. An invalid QColor stands for "no colour" in the screen, comparison
 * and settings functions.
 */
#include "editors/ColorUtils.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QScreen>

#include <cmath>

namespace {
constexpr double whiteX = 95.047;
constexpr double whiteY = 100.0;
constexpr double whiteZ = 108.883;
constexpr double labEpsilon = 0.008856;
constexpr double labSlope = 7.787;
constexpr double labOffset = 16.0 / 116.0;

double linearized(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Negative input takes the straight branch, so pow never gets a negative base. labToColor relies
// on this for colours outside the sRGB gamut.
double companded(double linear)
{
    return linear > 0.0031308 ? 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055 : 12.92 * linear;
}

double labForward(double t)
{
    return t > labEpsilon ? std::cbrt(t) : labSlope * t + labOffset;
}

// The branch is chosen on the cube of f, which is the value labForward compared with the same
// limit.
double labInverse(double f)
{
    const double t = f * f * f;
    return t > labEpsilon ? t : (f - labOffset) / labSlope;
}
}

LabColor colorToLab(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // Channels are scaled to 0..100 because the white point is given on that scale. For white all
    // three ratios come out near 1, which gives L near 100 and a and b near 0.
    const double r = linearized(double(rgb.redF())) * 100;
    const double g = linearized(double(rgb.greenF())) * 100;
    const double b = linearized(double(rgb.blueF())) * 100;
    const double x = labForward((0.4124 * r + 0.3576 * g + 0.1805 * b) / whiteX);
    const double y = labForward((0.2126 * r + 0.7152 * g + 0.0722 * b) / whiteY);
    const double z = labForward((0.0193 * r + 0.1192 * g + 0.9505 * b) / whiteZ);
    return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

QColor labToColor(const LabColor& lab)
{
    const double fy = (lab.L + 16) / 116;
    const double fx = lab.a / 500 + fy;
    const double fz = fy - lab.b / 200;
    // Dividing by 100 brings the result to 0..1, the range companded works on.
    const double x = labInverse(fx) * whiteX / 100;
    const double y = labInverse(fy) * whiteY / 100;
    const double z = labInverse(fz) * whiteZ / 100;
    const double r = 3.2406 * x - 1.5372 * y - 0.4986 * z;
    const double g = -0.9689 * x + 1.8758 * y + 0.0415 * z;
    const double b = 0.0557 * x - 0.204 * y + 1.057 * z;
    // Extended RGB is the only model that keeps channels outside 0..1.
    QColor color = QColor::fromRgbF(0, 0, 0).toExtendedRgb();
    color.setRedF(float(companded(r)));
    color.setGreenF(float(companded(g)));
    color.setBlueF(float(companded(b)));
    return color;
}

double relativeLuminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linearized(rgb.redF()) + 0.7152 * linearized(rgb.greenF()) + 0.0722 * linearized(rgb.blueF());
}

QColor highlightColor(const QColor& color)
{
    const double luminance = relativeLuminance(color);
    // The factor runs from 150 for black down to 100 for white. A luminance of 0.5 gives 125, so
    // darker() divides the HSV value by 1.25.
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

QColor mixColors(const QColor& from, const QColor& to, double t)
{
    // The cast truncates: halfway between 0 and 255 is 127.5, which becomes 127.
    const auto mix = [t](int a, int b) { return int(a * (1 - t) + b * t); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

QColor grabbedPixelColor(const QImage& grab)
{
    if (grab.isNull() || grab.width() < 1 || grab.height() < 1)
        return QColor();
    QColor color = grab.pixelColor(0, 0);
    color.setAlpha(255);
    return color;
}

QColor screenColorAt(const QPoint& position)
{
    QScreen* screen = QGuiApplication::screenAt(position);
    if (!screen)
        return QColor();
    // grabWindow counts from the screen's own corner: global x 2000 on a screen starting at 1920
    // is 80.
    const QPoint relative = position - screen->geometry().topLeft();
    return grabbedPixelColor(screen->grabWindow(0, relative.x(), relative.y(), 1, 1).toImage());
}

bool colorsDiffer(const QColor& a, const QColor& b)
{
    if (a.isValid() != b.isValid())
        return true;
    if (!a.isValid())
        return false;
    return a.rgba64() != b.rgba64();
}

int pointSizeToPixelSize(int points)
{
    // 10 points are 13.33 pixels and become 13; 11 points are 14.67 and become 15.
    return int(points / 0.75 + 0.49999999999999);
}

int pixelSizeToPointSize(int pixels)
{
    // 6 pixels are exactly 4.5 points; the addend just below one half leaves 4.99…, which
    // truncates to 4.
    return int(pixels * 72.0 / 96.0 + 0.49999999999999);
}

QString colorSettingText(const QColor& color)
{
    return color.isValid() ? color.name(QColor::HexArgb) : QString();
}

QColor colorFromSetting(const QVariant& value)
{
    if (value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    return QColor::fromString(value.toString());
}
