/*
 * Stores, paints, hit-tests and streams freehand strokes made of lines and cubic curves. A stroke
 * in progress lives in m_current until commitStroke moves it into m_strokes; during an edit of the
 * last stroke m_current stands in for it, and paint skips the stored copy. The item's rect is the
 * union of the strokes' rects, and drawStroke, hitTest and strokeIndexAt use the same per-stroke
 * rect to skip strokes early, so it has to enclose what is drawn. A hit is then decided by
 * intersecting the path with two crossed segments laid over the pointer's movement. Strokes from a
 * stream go through setStrokes, which refuses or clamps what the painter cannot handle.
 */
#include "scene/GraphicsDrawItem.h"

#include "core/StreamUtils.h"
#include "scene/GraphicsScene.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QIODevice>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>
#include <QtGui/private/qbezier_p.h>

#include <algorithm>
#include <cmath>

namespace {

// Doubles as the marker that tells new records from older ones, so it must stay above the values a
// colour spec can take.
constexpr qint8 strokeVersion = 100;

// Qt's fuzzy rule: an exact 0 equals only an exact 0.
bool fuzzyEqual(double a, double b)
{
    // The tolerance is relative to the smaller magnitude: values near 1000 are equal when at most
    // about 1e-9 apart. The plain comparison comes first because it also accepts two equal
    // infinities, whose difference is NaN.
    return a == b || std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool fuzzyEqual(QPointF a, QPointF b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y());
}

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double squaredDistanceToSegment(QPointF q, QPointF a, QPointF b)
{
    // A segment without length is treated as a point; the projection below would divide by zero.
    if (fuzzyEqual(a, b))
        return dot(q - a, q - a);
    const QPointF v = b - a;
    // Position of the foot of the perpendicular, clamped so that points past an end measure to
    // that end. For the segment (0,0)-(10,0) and q = (13,4), t is 1.3, clamped to 1, and the
    // squared distance is 9 + 16 = 25.
    const double t = std::clamp(dot(q - a, v) / dot(v, v), 0.0, 1.0);
    const QPointF d = a + t * v - q;
    return dot(d, d);
}

bool withinRadius(QPointF q, QPointF a, QPointF b, double r)
{
    return r * r >= squaredDistanceToSegment(q, a, b);
}

bool segmentsCross(QPointF p1, QPointF p2, QPointF q1, QPointF q2)
{
    const QPointF r = p2 - p1;
    const QPointF s = q2 - q1;
    const double denominator = cross(r, s);
    // Parallel segments count as not crossing, even when they overlap. pathHit therefore also
    // tests a second segment at right angles to the movement.
    if (denominator == 0)
        return false;
    // t and u are the crossing's positions along p and q, and both must lie in [0, 1]. For
    // (0,0)-(10,0) against (5,-5)-(5,5) the denominator is 100 and both come out as 0.5.
    const double t = cross(q1 - p1, s) / denominator;
    const double u = cross(q1 - p1, r) / denominator;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

// Coefficients this close to zero against the others make Cardano's division meaningless: a
// straight cubic along the segment's line would otherwise yield roots far outside [0, 1] or none.
bool negligible(double value, double scale)
{
    return std::abs(value) <= scale * 1e-12;
}

// Real roots of c3 t³ + c2 t² + c1 t + c0.
QList<double> realRoots(double c3, double c2, double c1, double c0)
{
    const double scale = std::max({ std::abs(c3), std::abs(c2), std::abs(c1), std::abs(c0) });
    // With all coefficients zero every t is a root; the curve then runs along the line, and this
    // is reported as no root.
    if (scale == 0)
        return {};
    // Falls back to the quadratic and then the linear formula as leading terms vanish, since each
    // formula divides by its leading coefficient.
    if (negligible(c3, scale)) {
        if (negligible(c2, scale)) {
            if (negligible(c1, scale))
                return {};
            return { -c0 / c1 };
        }
        const double disc = c1 * c1 - 4 * c2 * c0;
        if (disc < 0)
            return {};
        const double root = std::sqrt(disc);
        return { (-c1 + root) / (2 * c2), (-c1 - root) / (2 * c2) };
    }
    const double a = c2 / c3;
    const double b = c1 / c3;
    const double c = c0 / c3;
    // Substituting t = x - a/3 removes the square term and leaves x³ + px + q = 0; shift turns x
    // back into t. For t³ - 6t² + 11t - 6, p is -1, q is 0 and shift is 2; the cosine branch at
    // the end then gives 3, 1 and 2.
    const double p = b - a * a / 3;
    const double q = 2 * a * a * a / 27 - a * b / 3 + c;
    const double shift = -a / 3;
    const double disc = q * q / 4 + p * p * p / 27;
    // A discriminant near zero means a repeated root, and rounding could put it on either side, so
    // it is handled apart. For t³ - 3t + 2, p = -3 and q = 2 give the single root -2 and the
    // double root 1.
    if (std::abs(disc) <= 1e-14 * std::max(1.0, q * q)) {
        if (p == 0)
            return { shift };
        return { 3 * q / p + shift, -3 * q / (2 * p) + shift };
    }
    if (disc > 0) {
        const double root = std::sqrt(disc);
        return { std::cbrt(-q / 2 + root) + std::cbrt(-q / 2 - root) + shift };
    }
    // The discriminant is negative here, which requires p < 0, so the square root is real and
    // there are three distinct roots.
    const double r = std::sqrt(-p / 3);
    // Rounding can push the ratio slightly past 1 or -1, where acos would return NaN.
    const double phi = std::acos(std::clamp(-q / (2 * r * r * r), -1.0, 1.0));
    QList<double> roots;
    for (int k = 0; k < 3; ++k)
        roots.append(2 * r * std::cos((phi + 2 * M_PI * k) / 3) + shift);
    return roots;
}

bool cubicCrossesSegment(QPointF p0, QPointF p1, QPointF p2, QPointF p3, QPointF s0, QPointF s1)
{
    if (fuzzyEqual(s0, s1))
        return false;
    // The curve in power form, At³ + Bt² + Ct + D, so that it can be put into a line equation and
    // evaluated by nested multiplication.
    const QPointF A = -p0 + 3 * p1 - 3 * p2 + p3;
    const QPointF B = 3 * p0 - 6 * p1 + 3 * p2;
    const QPointF C = 3 * p1 - 3 * p0;
    const QPointF D = p0;
    // The endless line through s0 and s1 as lx·x + ly·y + l0 = 0. Inserting the curve gives a
    // cubic in t whose roots are the places where the curve meets that line.
    const double lx = s1.y() - s0.y();
    const double ly = s0.x() - s1.x();
    const double l0 = s0.x() * (s0.y() - s1.y()) + s0.y() * (s1.x() - s0.x());
    const QList<double> roots = realRoots(lx * A.x() + ly * A.y(), lx * B.x() + ly * B.y(), lx * C.x() + ly * C.y(),
                                          lx * D.x() + ly * D.y() + l0);
    const bool vertical = s1.x() == s0.x();
    for (const double t : roots) {
        // Written as a negation so that a NaN root is skipped as well.
        if (!(t >= 0 && t <= 1))
            continue;
        const QPointF point = ((A * t + B) * t + C) * t + D;
        // The root only proves a meeting with the endless line; s tells whether it lies between s0
        // and s1. A vertical segment has no width to divide by, so its y values are used.
        const double s = vertical ? (point.y() - s0.y()) / (s1.y() - s0.y()) : (point.x() - s0.x()) / (s1.x() - s0.x());
        if (s >= 0 && s <= 1)
            return true;
    }
    return false;
}

QPointF rotated(QPointF d, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return { d.x() * c - d.y() * s, d.x() * s + d.y() * c };
}

// A cubic takes four consecutive elements: the point before it, two control points and the end
// point. The caller must make sure that first + 3 exists.
QBezier cubicAt(const QPainterPath& path, int first)
{
    return QBezier::fromPoints(path.elementAt(first), path.elementAt(first + 1), path.elementAt(first + 2),
                               path.elementAt(first + 3));
}

// The curve's length to within 0.1, or to within a millionth of its extent for curves larger than
// 100,000: the subdivision only ends once the chords are that close, and far out the coordinates'
// own rounding is larger than 0.1, so a fixed tolerance would subdivide without end.
// Qt dashes a stroke along its whole length, one pattern period after the other: near 1e17 a
// period no longer moves a coordinate and the loop never ends, and a path of many million periods
// takes minutes. A dotted stroke that reaches further from the origin than this many periods of
// its pattern is drawn solid; at that distance its dashes could not be told apart anyway.
constexpr double MaxDashPeriods = 1e6;

bool dashable(const GraphicsDrawItem::Stroke& stroke, const QTransform& world)
{
    // A pen of width 0 is cosmetic: Qt dashes it in device pixels.
    const bool cosmetic = !(stroke.width > 0);
    // The dash pattern of 3 on and 2 off is counted in pen widths, hence 5 widths a period. With
    // width 2 a period is 10, and the stroke turns solid once it reaches 10,000,000 from the
    // origin.
    const double period = 5 * (cosmetic ? 1.0 : stroke.width);
    const QRectF bounds = stroke.path.boundingRect();
    const QRectF dashed = cosmetic ? world.mapRect(bounds) : bounds;
    const double reach = std::max({ std::abs(dashed.left()), std::abs(dashed.right()), std::abs(dashed.top()),
                                    std::abs(dashed.bottom()) });
    // Written so that a NaN also fails.
    return reach / period < MaxDashPeriods;
}

double curveLength(const QBezier& curve)
{
    const QRectF extent = curve.bounds();
    return curve.length(std::max(0.1, std::max(extent.width(), extent.height()) * 1e-6));
}

} // namespace

bool GraphicsDrawItem::Stroke::isDot() const
{
    const int count = path.elementCount();
    return count <= 1 || (count == 2 && fuzzyEqual(QPointF(path.elementAt(0)), QPointF(path.elementAt(1))));
}

GraphicsDrawItem::GraphicsDrawItem()
{
    // paint clips to exposedRect, and Qt fills that in with the really exposed area only when this
    // flag is set.
    setFlag(ItemUsesExtendedStyleOption);
    // Mouse presses pass through to whatever lies below.
    setAcceptedMouseButtons(Qt::NoButton);
}

QString GraphicsDrawItem::typeName() const
{
    return QCoreApplication::translate("GraphicsDrawItem", "Drawing");
}

QString GraphicsDrawItem::displayName() const
{
    if (!name().isEmpty())
        return name();
    // Looked up in a different translation context from typeName, so the two texts can differ once
    // translated.
    return QCoreApplication::translate("Draw", "Drawing");
}

QString GraphicsDrawItem::iconPath() const
{
    return QStringLiteral(":/icons/edit.svg");
}

GraphicsItem::InteractionFlags GraphicsDrawItem::interactionFlags() const
{
    // A locked drawing can be neither picked nor selected, but one already selected keeps both
    // abilities.
    if (isLocked() && !isSelected())
        return {};
    return Pickable | Selectable;
}

int GraphicsDrawItem::parentFollowMode() const
{
    return 1;
}

QRectF GraphicsDrawItem::boundingRect() const
{
    return m_rect;
}

bool GraphicsDrawItem::usableStroke(Stroke& stroke)
{
    // The width is tested before the clamp below, which would otherwise turn an infinite width
    // into an acceptable one.
    if (!std::isfinite(stroke.width) || !isUsableCoordinate(stroke.start.x()) || !isUsableCoordinate(stroke.start.y()))
        return false;
    for (int i = 0; i < stroke.path.elementCount(); ++i) {
        const QPainterPath::Element element = stroke.path.elementAt(i);
        if (!isUsableCoordinate(element.x) || !isUsableCoordinate(element.y))
            return false;
    }
    // Qt's dasher never ends once a few widths overflow, and far wider pens cover any screen anyway.
    if (stroke.width != 0)
        stroke.width = std::clamp(stroke.width, MinStrokeWidth, MaxStrokeWidth);
    return true;
}

void GraphicsDrawItem::setStrokes(const QList<Stroke>& strokes)
{
    m_strokes.clear();
    m_strokes.reserve(strokes.size());
    qsizetype refused = 0;
    qsizetype clamped = 0;
    // Each stroke is copied because usableStroke may change its width; the saved width shows
    // afterwards whether it did.
    for (Stroke stroke : strokes) {
        const double width = stroke.width;
        if (!usableStroke(stroke)) {
            ++refused;
            continue;
        }
        clamped += stroke.width != width ? 1 : 0;
        m_strokes.append(stroke);
    }
    if (refused > 0 || clamped > 0)
        qWarning().noquote() << QStringLiteral("Drawing %0: %1 strokes that cannot be painted were left out, %2 widths were brought within %3 to %4.")
                                    .arg(getId())
                                    .arg(refused)
                                    .arg(clamped)
                                    .arg(MinStrokeWidth)
                                    .arg(MaxStrokeWidth);
    // The stroke under edit may no longer exist in the new list, so the edit is dropped. Colour,
    // width and style of m_current stay for the next stroke.
    if (m_editingLast) {
        m_editingLast = false;
        m_current.path = QPainterPath();
        m_current.valid = false;
    }
    updateBoundingRect();
    update();
}

void GraphicsDrawItem::commitStroke()
{
    // The list can have been emptied by removeStroke during the edit; the stroke is then appended,
    // as last() needs an element.
    if (m_editingLast && !m_strokes.isEmpty())
        m_strokes.last() = m_current;
    else
        m_strokes.append(m_current);
    m_editingLast = false;
    m_current.path = QPainterPath();
    // While valid is false the stroke has a null rect, so drawStroke skips it until a new one is
    // started.
    m_current.valid = false;
}

void GraphicsDrawItem::editLastStroke()
{
    // A second call during an edit would overwrite m_current with the stored stroke and lose the
    // changes made so far.
    if (m_editingLast || m_strokes.isEmpty())
        return;
    m_editingLast = true;
    // Works on a copy and leaves the stored stroke untouched, so cancelling just has to discard
    // m_current.
    m_current = m_strokes.last();
    update();
}

void GraphicsDrawItem::cancelStrokeEdit()
{
    if (!m_editingLast)
        return;
    m_editingLast = false;
    m_current.path = QPainterPath();
    m_current.valid = false;
    // The rect may have been enlarged through setBoundingRect during the edit and is brought back
    // to the stored strokes.
    updateBoundingRect();
    update();
}

void GraphicsDrawItem::removeStroke(int index)
{
    // Indexes out of range are ignored, which includes the -1 that strokeIndexAt returns for no
    // hit.
    if (index < 0 || index >= m_strokes.size())
        return;
    m_strokes.removeAt(index);
    updateBoundingRect();
    update();
}

void GraphicsDrawItem::setBoundingRect(const QRectF& rect)
{
    // Must come before m_rect changes: the scene needs the old rect to repaint the old area and
    // keep its item index correct.
    prepareGeometryChange();
    m_rect = rect;
}

void GraphicsDrawItem::updateBoundingRect()
{
    prepareGeometryChange();
    if (m_strokes.isEmpty())
        return;
    // A stroke that is not valid contributes a null rect, which the union ignores.
    QRectF rect = strokeBoundingRect(m_strokes.first());
    for (qsizetype i = 1; i < m_strokes.size(); ++i)
        rect |= strokeBoundingRect(m_strokes[i]);
    m_rect = rect;
}

QRectF GraphicsDrawItem::strokeBoundingRect(const Stroke& stroke)
{
    if (!stroke.valid)
        return {};
    const bool dot = stroke.isDot();
    // A dot's path may be empty, so its rect starts as a 1 by 1 square at the start point. With
    // width 4 at (10,10) it grows to 6..15 on both axes, which holds the disc of radius 2.
    const QRectF base = dot ? QRectF(stroke.start, QSizeF(1, 1)) : stroke.path.boundingRect();
    const double w = stroke.width;
    QRectF rect = base.adjusted(-w, -w, w, w);
    if (stroke.penStyle == Arrow && !dot)
        rect |= arrowHeadBounds(stroke);
    return rect;
}

QRectF GraphicsDrawItem::arrowHeadBounds(const Stroke& stroke)
{
    if (stroke.penStyle != Arrow || stroke.isDot())
        return {};
    // Just the barbs are measured, since the tip is the end of the path and already lies within
    // the stroke's rect.
    const auto [tip, barb1, barb2] = arrowHead(stroke.path, stroke.width);
    // arrowHead returns three equal points when it finds no direction, so this test means that
    // there is no head.
    if (fuzzyEqual(barb1, tip) && fuzzyEqual(barb2, tip))
        return {};
    const double w = stroke.width;
    const QPointF low(std::min(barb1.x(), barb2.x()), std::min(barb1.y(), barb2.y()));
    const QPointF high(std::max(barb1.x(), barb2.x()), std::max(barb1.y(), barb2.y()));
    return QRectF(low, high).adjusted(-w, -w, w, w);
}

std::array<QPointF, 3> GraphicsDrawItem::arrowHead(const QPainterPath& path, double width)
{
    const int count = path.elementCount();
    if (count == 0)
        return {};
    const QPainterPath::Element last = path.elementAt(count - 1);
    const QPointF tip = last;
    QPointF d;
    // On a curve the head follows the tangent about one pen width before the end, not the tangent
    // at the end itself. A path ending in a line uses the direction of that line.
    if (!last.isLineTo() && count > 3) {
        const QBezier curve = cubicAt(path, count - 4);
        const double length = curveLength(curve);
        // A curve of length 0 has no direction to give: no head rather than a division by zero.
        if (width > length && count > 6) {
            // The last curve is shorter than the pen is wide, so the rest of the way back is
            // measured on the curve before it. With width 5 and lengths 2 and 10, the tangent is
            // taken at 1 - 3/10 = 0.7.
            const QBezier before = cubicAt(path, count - 7);
            const double beforeLength = curveLength(before);
            if (beforeLength > 0)
                d = before.derivedAt(1 - (width - length) / beforeLength);
        } else if (length > 0) {
            d = curve.derivedAt(1 - width / length);
        }
    } else if (last.isLineTo() && count >= 2) {
        d = tip - QPointF(path.elementAt(count - 2));
    }
    const double length = std::hypot(d.x(), d.y());
    // Also catches NaN and infinite directions, which could not be normalised.
    if (!(length > 0) || !std::isfinite(length))
        return {};
    d /= length;
    const double reach = width * 2.5;
    // Turning by 2.4 radians, about 137.5 degrees, makes the barbs point backwards. For width 4
    // heading right, reach is 10 and the barbs lie at about (-7.4, 6.8) and (-7.4, -6.8) from the
    // tip.
    return { tip, tip + rotated(d, 2.4) * reach, tip + rotated(d, -2.4) * reach };
}

void GraphicsDrawItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    painter->save();
    if (auto* scene = qobject_cast<GraphicsScene*>(this->scene()); scene && scene->itemOpacityEnabled())
        painter->setOpacity(itemOpacity());
    QRectF clip = option ? option->exposedRect : m_rect;
    const QTransform inverse = painter->worldTransform().inverted();
    // The size of one device pixel in item units, 0.5 at a zoom of 2. The clip is widened by it so
    // that antialiased edges and hairlines are not cut off.
    const double px = QLineF(inverse.map(QPointF(0, 0)), inverse.map(QPointF(1, 0))).length();
    const double py = QLineF(inverse.map(QPointF(0, 0)), inverse.map(QPointF(0, 1))).length();
    clip.adjust(-px, -py, px, py);
    // Replaces any clip already set on the painter; restore() brings the former one back.
    painter->setClipRect(clip, Qt::ReplaceClip);
    painter->setRenderHint(QPainter::Antialiasing);
    // During an edit the last stored stroke is left out, because m_current is drawn in its place
    // and the old shape would show beneath it.
    const qsizetype shown = m_editingLast ? m_strokes.size() - 1 : m_strokes.size();
    for (qsizetype i = 0; i < shown; ++i)
        drawStroke(painter, m_strokes[i], clip);
    drawStroke(painter, m_current, clip);
    painter->restore();
}

void GraphicsDrawItem::drawStroke(QPainter* painter, const Stroke& stroke, const QRectF& clip) const
{
    if (!clip.intersects(strokeBoundingRect(stroke)))
        return;
    if (stroke.isDot()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(stroke.color);
        // A path without extent is painted as a filled disc as wide as the pen.
        painter->drawEllipse(stroke.start, stroke.width * 0.5, stroke.width * 0.5);
        return;
    }
    QPen pen(stroke.color, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (stroke.penStyle == Dotted && dashable(stroke, painter->worldTransform()))
        pen.setDashPattern({ 3, 2 });
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // An arrow that ends where it began gets no head. Element 0 exists here, since paths with
    // fewer than two elements were handled as dots.
    if (stroke.penStyle == Arrow && !fuzzyEqual(QPointF(stroke.path.elementAt(0)), stroke.path.currentPosition())) {
        const auto [tip, barb1, barb2] = arrowHead(stroke.path, stroke.width);
        if (!(fuzzyEqual(barb1, tip) && fuzzyEqual(barb2, tip))) {
            // The first barb continues from the path's end, which is the tip; the second needs a
            // move back to it. Line and head are stroked as one path, so a translucent colour does
            // not darken where they overlap.
            QPainterPath withHead = stroke.path;
            withHead.lineTo(barb1);
            withHead.moveTo(tip);
            withHead.lineTo(barb2);
            painter->drawPath(withHead);
            return;
        }
    }
    painter->drawPath(stroke.path);
}

bool GraphicsDrawItem::hitTest(const QPointF& localPoint) const
{
    // A selected drawing accepts every point, including the empty space between its strokes.
    if (isSelected())
        return true;
    for (const Stroke& stroke : m_strokes) {
        if (!strokeBoundingRect(stroke).contains(localPoint))
            continue;
        const double radius = stroke.width * 0.5;
        // A dot is drawn at its start whatever its path holds.
        if (stroke.isDot() ? withinRadius(stroke.start, localPoint, localPoint, radius)
                           : pathHit(stroke.path, localPoint, localPoint, radius))
            return true;
    }
    return false;
}

int GraphicsDrawItem::strokeIndexAt(QPointF a, QPointF b) const
{
    // Searched in list order, so where strokes overlap the earliest wins, although later ones are
    // painted over it.
    for (qsizetype i = 0; i < m_strokes.size(); ++i) {
        const Stroke& stroke = m_strokes[i];
        const double radius = stroke.width * 0.5;
        if (stroke.isDot()) {
            if (withinRadius(stroke.start, a, b, radius))
                return int(i);
        } else if (segmentMayCrossRect(a, b, strokeBoundingRect(stroke)) && pathHit(stroke.path, a, b, radius)) {
            return int(i);
        }
    }
    return -1;
}

bool GraphicsDrawItem::pathHit(const QPainterPath& path, QPointF a, QPointF b, double radius)
{
    // A single point has no direction, and normalising a zero vector would divide by zero, so a
    // fixed one is used.
    QPointF d = fuzzyEqual(a, b) ? QPointF(0, 1) : b - a;
    d /= std::hypot(d.x(), d.y());
    const QPointF n(-d.y(), d.x());
    // Two segments replace the widened pointer: one along the movement, longer by radius at both
    // ends, and one across it at b. For a = b = (10,10) and radius 2 they form a plus sign,
    // (10,8)-(10,12) and (12,10)-(8,10).
    const QPointF s1a = a - d * radius;
    const QPointF s1b = b + d * radius;
    const QPointF s2a = b - n * radius;
    const QPointF s2b = b + n * radius;

    QPointF previous;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPointF e = element;
        if (element.isMoveTo()) {
            if (withinRadius(e, a, b, radius))
                return true;
            previous = e;
        } else if (element.isLineTo()) {
            const QPointF from = i == 0 ? e : previous;
            if (segmentsCross(from, e, s1a, s1b) || segmentsCross(from, e, s2a, s2b))
                return true;
            previous = e;
        } else if (element.isCurveTo()) {
            // A curve lacking its last two elements ends the walk; the point reached before it is
            // still tested below.
            if (i + 2 >= count)
                break;
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            if (cubicCrossesSegment(previous, e, c2, end, s1a, s1b)
                || cubicCrossesSegment(previous, e, c2, end, s2a, s2b))
                return true;
            previous = end;
            // The second control point and the end point are separate elements and were used here,
            // so the loop must step over them.
            i += 2;
        }
    }
    // The crossed segments can miss a path that ends close by, so its last point is also tested by
    // distance.
    return withinRadius(previous, a, b, radius);
}

bool GraphicsDrawItem::segmentMayCrossRect(QPointF a, QPointF b, const QRectF& rect)
{
    const double left = rect.left();
    const double right = rect.right();
    const double top = rect.top();
    const double bottom = rect.bottom();
    // Both ends beyond the same side rule out a touch. Once this is passed, the endless line can
    // be tested in place of the segment.
    if ((a.x() < left && b.x() < left) || (a.y() < top && b.y() < top) || (a.x() > right && b.x() > right)
        || (a.y() > bottom && b.y() > bottom))
        return false;
    // A vertical segment gets slope 0 to avoid a division by zero; the tests below then work
    // directly with a.y and a.x.
    const double g = b.x() == a.x() ? 0.0 : (b.y() - a.y()) / (b.x() - a.x());
    // Heights at which the line passes the left and right edges. For a rect of 0..10 and the
    // segment (-5,0)-(5,10), the slope is 1 and yLeft is 5, so it may touch.
    const double yLeft = a.y() + g * (left - a.x());
    const double yRight = a.y() + g * (right - a.x());
    if ((yLeft > top && yLeft < bottom) || (yRight > top && yRight < bottom))
        return true;
    const double topOffset = g == 0 ? 0.0 : (top - a.y()) / g;
    const double bottomOffset = g == 0 ? 0.0 : (bottom - a.y()) / g;
    const double xTop = a.x() + topOffset;
    const double xBottom = a.x() + bottomOffset;
    return (xTop > left && xTop < right) || (xBottom > left && xBottom < right);
}

QDataStream& operator<<(QDataStream& stream, const GraphicsDrawItem::Stroke& stroke)
{
    // The reader takes the fields in this order. valid is not stored, as reading sets it.
    stream << strokeVersion << stroke.color << stroke.width << stroke.path << stroke.start << stroke.penStyle;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, GraphicsDrawItem::Stroke& stroke)
{
    qint8 version = 0;
    stream >> version;
    if (version < strokeVersion) {
        // An older record: the byte was the colour spec.
        if (QIODevice* device = stream.device(); device && stream.status() == QDataStream::Ok)
            device->seek(device->pos() - 1);
    }
    // Bounded readers: strokes also come from the clipboard and from damaged files.
    readCheckedColor(stream, stroke.color);
    stream >> stroke.width;
    readBoundedPainterPath(stream, stroke.path);
    stream >> stroke.start;
    // Older records hold no pen style, so the stroke keeps the one it had, Solid for a fresh
    // stroke.
    if (version >= strokeVersion)
        stream >> stroke.penStyle;
    stroke.valid = true;
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const QList<GraphicsDrawItem::Stroke>& strokes)
{
    stream << quint32(strokes.size());
    for (const GraphicsDrawItem::Stroke& stroke : strokes)
        stream << stroke;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, QList<GraphicsDrawItem::Stroke>& strokes)
{
    strokes.clear();
    quint32 count = 0;
    stream >> count;
    // Nothing is reserved from the stored count: damaged bytes may claim billions of strokes.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        GraphicsDrawItem::Stroke stroke;
        stream >> stroke;
        // A record cut off halfway must not enter the list.
        if (stream.status() != QDataStream::Ok)
            break;
        strokes.append(stroke);
    }
    // All or nothing: with a count of 3 and data ending inside the second stroke, the first is
    // discarded too.
    if (stream.status() != QDataStream::Ok)
        strokes.clear();
    return stream;
}

#include "moc_GraphicsDrawItem.cpp"
