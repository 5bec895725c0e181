#pragma once

#include "core/LineEquation.h"

#include <QPoint>
#include <QPointF>
#include <QTransform>

// Plane geometry on points, vectors and affine transforms, in screen coordinates (y downwards).
// The axes of a transform are its rows (m11, m12) and (m21, m22). All functions are reentrant.

// Rounds halves away from zero (-2.5 becomes -3 as 2.5 becomes 3). Non-finite values give 0, and
// far-off ones are held within the int range, where they still lie far outside any screen.
int nearestPixel(double v);
QPoint nearestPixel(const QPointF& p);

double vectorLength(const QPointF& v);
// Scales v to unit length and returns its former length; a vector of length (nearly) 0 or 1 is
// left as it is.
double normalize(QPointF& v);
QPointF normalized(const QPointF& v);
QPointF rotated(const QPointF& v, double radians);
// The angle from u to w in radians, not wrapped (between -2π and 2π).
double angleBetween(const QPointF& u, const QPointF& w);
// The unit vector whose angle from the up vector is v's, rounded to a multiple of the step
// (no rounding for a step of 0).
QPointF snapDirection(const QPointF& v, double stepRadians);
QPointF multiplyComponents(const QPointF& u, const QPointF& w);
QPointF divideComponents(const QPointF& u, const QPointF& w);
QPointF copyPoint(const QPointF& p);

LineEquation lineThrough(const QPointF& direction, const QPointF& point);
QPointF projectOntoLine(const LineEquation& line, const QPointF& point);
// The crossing point; *intersects is false (and the point (0, 0)) for parallel lines.
QPointF intersectLines(const LineEquation& line1, const LineEquation& line2, bool* intersects);
double distanceToSegment(const QPointF& point, const QPointF& start, const QPointF& end);

QTransform linearPart(const QTransform& t);
QTransform rotationPart(const QTransform& t);
QTransform scalePart(const QTransform& t);
QTransform withoutRotation(const QTransform& t);
QTransform withTranslation(const QTransform& t, const QPointF& p);
bool isMirrored(const QTransform& t);
QPointF upVector();
QPointF upDirection(const QTransform& t);
// The farthest from the origin, on either axis, that anything is placed or drawn. The view sets no
// limit to its zoom, so moving alone reaches no fixed bound; this one keeps products of coordinates
// finite, so that the bounds of the whole board stay finite and "fit" still finds a zoom whose
// transform can be inverted.
constexpr double MaximumCoordinate = 1e128;

// An affine transform that can be drawn and that QTransform inverts: non-finite entries give the
// identity, axes are kept within lengths that single-precision painting handles, axes along one
// line (or nearly) span at least the area QTransform inverts or become the identity's, and the
// translation is kept within MaximumCoordinate.
QTransform sanitizedTransform(const QTransform& t);
