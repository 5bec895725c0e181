/*
 * Rounds the camera's floating-point values to int and tests view transforms before they are used.
 * Each public conversion picks its rounding first and then goes through clampedInt, the one place
 * where a double is cast to int.
 */
#include "view/CameraMath.h"

#include <QTransform>
#include <cmath>
#include <limits>

namespace {

int clampedInt(double value)
{
    // NaN compares false with both bounds below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(value))
        return 0;
    constexpr double low = double(std::numeric_limits<int>::min());
    constexpr double high = double(std::numeric_limits<int>::max());
    if (value <= low)
        return std::numeric_limits<int>::min();
    if (value >= high)
        return std::numeric_limits<int>::max();
    return int(value);
}

} // namespace

int nearestInt(double value)
{
    return clampedInt(std::round(value));
}

// Differs from nearestInt on negative halves: -2.5 becomes floor(-2.0), so -2, where nearestInt
// gives -3.
int nearestUpInt(double value)
{
    return clampedInt(std::floor(value + 0.5));
}

int truncInt(double value)
{
    return clampedInt(std::trunc(value));
}

bool isUsableViewTransform(const QTransform& transform)
{
    const double entries[] = {transform.m11(), transform.m12(), transform.m13(), transform.m21(), transform.m22(),
                              transform.m23(), transform.m31(), transform.m32(), transform.m33()};
    for (double entry : entries)
        if (!std::isfinite(entry))
            return false;
    // Products of finite entries can still overflow to infinity, and so can the inverse of a tiny
    // determinant.
    const double determinant = transform.determinant();
    if (!std::isfinite(determinant) || determinant == 0.0)
        return false;
    bool invertible = false;
    const QTransform inverse = transform.inverted(&invertible);
    if (!invertible)
        return false;
    const double inverseEntries[] = {inverse.m11(), inverse.m12(), inverse.m21(), inverse.m22(), inverse.m31(),
                                     inverse.m32()};
    for (double entry : inverseEntries)
        if (!std::isfinite(entry))
            return false;
    return true;
}
