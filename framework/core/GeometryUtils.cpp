#include "core/GeometryUtils.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

constexpr double nearZero = 1e-12;
constexpr double maximumAxisLength = 2147483.0;
// The single-precision 1e-6, as item transforms are finally painted in floats.
constexpr double minimumAxisLength = double(1e-6f);
// The largest determinant that QTransform takes for zero: it inverts only above it.
constexpr double smallestInvertedArea = 1e-12;

} // namespace

double vectorLength(const QPointF& v)
{
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
}

double normalize(QPointF& v)
{
    const double length = vectorLength(v);
    if (std::abs(length) > nearZero && std::abs(length - 1.0) > nearZero)
        v /= length;
    return length;
}

QPointF normalized(const QPointF& v)
{
    QPointF copy = v;
    normalize(copy);
    return copy;
}

QPointF rotated(const QPointF& v, double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
}

double angleBetween(const QPointF& u, const QPointF& w)
{
    return std::atan2(w.y(), w.x()) - std::atan2(u.y(), u.x());
}

QPointF snapDirection(const QPointF& v, double stepRadians)
{
    double angle = std::atan2(v.y(), v.x()) - std::atan2(-1.0, 0.0);
    if (stepRadians != 0.0)
        angle = std::floor(angle / stepRadians + 0.5) * stepRadians;
    QTransform rotation;
    rotation.rotateRadians(angle, Qt::ZAxis);
    return rotation.map(upVector());
}

QPointF multiplyComponents(const QPointF& u, const QPointF& w)
{
    return QPointF(u.x() * w.x(), u.y() * w.y());
}

QPointF divideComponents(const QPointF& u, const QPointF& w)
{
    return QPointF(u.x() / w.x(), u.y() / w.y());
}

QPointF copyPoint(const QPointF& p)
{
    return p;
}

LineEquation lineThrough(const QPointF& direction, const QPointF& point)
{
    const QPointF d = normalized(direction);
    return LineEquation{-d.y(), d.x(), d.y() * point.x() - d.x() * point.y()};
}

QPointF projectOntoLine(const LineEquation& line, const QPointF& point)
{
    const double a = line.a;
    const double b = line.b;
    const double c = line.c;
    const double norm = a * a + b * b;
    return QPointF((b * (b * point.x() - a * point.y()) - a * c) / norm,
                   (a * (a * point.y() - b * point.x()) - b * c) / norm);
}

QPointF intersectLines(const LineEquation& line1, const LineEquation& line2, bool* intersects)
{
    const double det = line1.a * line2.b - line1.b * line2.a;
    if (det == 0.0) {
        if (intersects)
            *intersects = false;
        return QPointF(0.0, 0.0);
    }
    if (intersects)
        *intersects = true;
    return QPointF((line2.c * line1.b - line1.c * line2.b) / det, (line1.c * line2.a - line2.c * line1.a) / det);
}

double distanceToSegment(const QPointF& point, const QPointF& start, const QPointF& end)
{
    const QPointF segment = end - start;
    const double lengthSquared = QPointF::dotProduct(segment, segment);
    if (lengthSquared == 0.0)
        return vectorLength(point - end);
    const double t = std::clamp(QPointF::dotProduct(point - start, segment) / lengthSquared, 0.0, 1.0);
    return vectorLength(point - (start + t * segment));
}

QTransform linearPart(const QTransform& t)
{
    return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0.0, 0.0);
}

QTransform rotationPart(const QTransform& t)
{
    const QPointF xAxis = normalized(QPointF(t.m11(), t.m12()));
    const QPointF yAxis = normalized(QPointF(t.m21(), t.m22()));
    return QTransform(xAxis.x(), xAxis.y(), yAxis.x(), yAxis.y(), 0.0, 0.0);
}

QTransform scalePart(const QTransform& t)
{
    return QTransform::fromScale(vectorLength(QPointF(t.m11(), t.m12())), vectorLength(QPointF(t.m21(), t.m22())));
}

QTransform withoutRotation(const QTransform& t)
{
    return rotationPart(t).inverted() * t;
}

QTransform withTranslation(const QTransform& t, const QPointF& p)
{
    return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), p.x(), p.y());
}

bool isMirrored(const QTransform& t)
{
    return t.m11() * t.m22() - t.m21() * t.m12() < 0.0;
}

QPointF upVector()
{
    return QPointF(0.0, -1.0);
}

QPointF upDirection(const QTransform& t)
{
    return normalized(rotationPart(t).map(upVector()));
}

QTransform sanitizedTransform(const QTransform& t)
{
    const double entries[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    for (const double entry : entries) {
        if (!std::isfinite(entry))
            return QTransform();
    }
    double m11 = t.m11();
    double m12 = t.m12();
    double m21 = t.m21();
    double m22 = t.m22();
    // hypot, so that finite but huge entries do not give an infinite length (and a zero factor);
    // only entries near the largest double still overflow it, and halving them changes no direction.
    double lx = std::hypot(m11, m12);
    double ly = std::hypot(m21, m22);
    if (!std::isfinite(lx) || !std::isfinite(ly)) {
        m11 /= 2;
        m12 /= 2;
        m21 /= 2;
        m22 /= 2;
        lx = std::hypot(m11, m12);
        ly = std::hypot(m21, m22);
    }
    const double longest = std::max(lx, ly);
    const double shortest = std::min(lx, ly);
    if (shortest == 0.0) {
        m11 = 1.0;
        m12 = 0.0;
        m21 = 0.0;
        m22 = 1.0;
    } else if (longest / shortest > maximumAxisLength / minimumAxisLength) {
        // No common factor brings both axes within the limits (the ratio may even be infinite for
        // a subnormal axis): each axis keeps its direction and is held within them on its own.
        const double nx = std::clamp(lx, minimumAxisLength, maximumAxisLength);
        const double ny = std::clamp(ly, minimumAxisLength, maximumAxisLength);
        m11 = m11 / lx * nx;
        m12 = m12 / lx * nx;
        m21 = m21 / ly * ny;
        m22 = m22 / ly * ny;
    } else if (longest > maximumAxisLength) {
        const double factor = maximumAxisLength / longest;
        m11 *= factor;
        m12 *= factor;
        m21 *= factor;
        m22 *= factor;
    } else if (shortest < minimumAxisLength) {
        // Divided first: for a subnormal axis the factor itself would not fit a double.
        m11 = m11 / shortest * minimumAxisLength;
        m12 = m12 / shortest * minimumAxisLength;
        m21 = m21 / shortest * minimumAxisLength;
        m22 = m22 / shortest * minimumAxisLength;
    }
    // Axes along one line, or so nearly so that the area they span is what Qt takes for no area,
    // leave nothing to invert: the area grows to twice the least that Qt inverts while the longer
    // axis stays within its limit, else the axes are replaced as a collapsed one is.
    bool invertible = false;
    static_cast<void>(QTransform(m11, m12, m21, m22, 0.0, 0.0).inverted(&invertible));
    if (!invertible) {
        const double area = std::abs(m11 * m22 - m12 * m21);
        const double lift = std::sqrt(2 * smallestInvertedArea / area);
        if (std::isfinite(lift) && std::max(std::hypot(m11, m12), std::hypot(m21, m22)) * lift <= maximumAxisLength) {
            m11 *= lift;
            m12 *= lift;
            m21 *= lift;
            m22 *= lift;
        } else {
            m11 = 1.0;
            m12 = 0.0;
            m21 = 0.0;
            m22 = 1.0;
        }
    }
    return QTransform(m11, m12, 0.0, m21, m22, 0.0, std::clamp(t.dx(), -MaximumCoordinate, MaximumCoordinate),
                      std::clamp(t.dy(), -MaximumCoordinate, MaximumCoordinate), 1.0);
}

int nearestPixel(double v)
{
    if (!std::isfinite(v))
        return 0;
    v = std::clamp(v, -1.0e9, 1.0e9);
    return int(v >= 0 ? v + 0.5 : v - 0.5);
}

QPoint nearestPixel(const QPointF& p)
{
    return QPoint(nearestPixel(p.x()), nearestPixel(p.y()));
}
