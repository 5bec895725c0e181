#pragma once

#include <QPointF>

#include <cstddef>
#include <vector>

// Fits a run of 2-D points with a smooth chain of cubic Bézier segments: least-squares cubics whose
// point parameters are refined by Newton steps, split until every point lies within the error
// threshold of the curve and every segment within the threshold of the line through the points it
// stands for, down to single steps from one point to the next. There is no corner detection: the
// tangent is continuous at every join.
class CurveFitter
{
public:
    // One join of the chain: the segment before it ends with handleBefore and point, the segment
    // after it starts with point and handleAfter.
    struct Knot
    {
        QPointF handleBefore;
        QPointF point;
        QPointF handleAfter;
    };

    // points holds pointCount points as x and y alternating. The first knot lies on the first
    // point and the last knot on the last; consecutive knots k and k + 1 make the segment (point k,
    // handleAfter k, handleBefore k + 1, point k + 1). Points that repeat the one before them are
    // passed over, so a single knot comes back when all points are one. Non-finite coordinates and
    // a non-positive threshold give no knots.
    static std::vector<Knot> fit(const double* points, std::size_t pointCount, double errorThreshold);
};
