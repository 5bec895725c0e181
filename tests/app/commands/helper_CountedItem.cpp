/*
 * Starts both live counters at zero and compares two transforms by their six affine components,
 * leaving the projective ones, m13, m23 and m33, out.
 */
#include "helper_CountedItem.h"

#include <cmath>

int CountedItem::alive = 0;
int CountedGroup::alive = 0;

bool nearlyEqual(const QTransform& a, const QTransform& b)
{
    const double values[][2] = {{a.m11(), b.m11()}, {a.m12(), b.m12()}, {a.m21(), b.m21()},
                                {a.m22(), b.m22()}, {a.dx(), b.dx()},   {a.dy(), b.dy()}};
    for (const auto& pair : values)
        if (std::abs(pair[0] - pair[1]) > 1e-9)
            return false;
    return true;
}
