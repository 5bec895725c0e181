#include "platform/CurveFitter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

using Segment = std::array<QPointF, 4>;

// Newton steps on the parameters before a run is split instead.
constexpr int MaxRefinements = 6;
// Halvings of a stretch of curve that straddles a turn of the stroke before it counts as leaving
// the stroke: ten take a stretch across the screen down to about a pixel.
constexpr int MaxSubdivisions = 10;

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

// The unit vector of v, or the fallback when v has no direction.
QPointF unit(QPointF v, QPointF fallback)
{
    const double l = length(v);
    if (!(l > 0) || !std::isfinite(l))
        return fallback;
    return v / l;
}

QPointF bezierAt(const Segment& s, double t)
{
    const double m = 1 - t;
    return s[0] * (m * m * m) + s[1] * (3 * m * m * t) + s[2] * (3 * m * t * t) + s[3] * (t * t * t);
}

QPointF firstDerivative(const Segment& s, double t)
{
    const double m = 1 - t;
    return (s[1] - s[0]) * (3 * m * m) + (s[2] - s[1]) * (6 * m * t) + (s[3] - s[2]) * (3 * t * t);
}

QPointF secondDerivative(const Segment& s, double t)
{
    return (s[2] - s[1] * 2 + s[0]) * (6 * (1 - t)) + (s[3] - s[2] * 2 + s[1]) * (6 * t);
}

// The part of the segment between the parameters t0 < t1, by de Casteljau's construction.
Segment subSegment(const Segment& s, double t0, double t1)
{
    const auto splitAt = [](const Segment& c, double t, bool keepRight) {
        const QPointF a = c[0] + (c[1] - c[0]) * t;
        const QPointF b = c[1] + (c[2] - c[1]) * t;
        const QPointF d = c[2] + (c[3] - c[2]) * t;
        const QPointF ab = a + (b - a) * t;
        const QPointF bd = b + (d - b) * t;
        const QPointF middle = ab + (bd - ab) * t;
        return keepRight ? Segment{middle, bd, d, c[3]} : Segment{c[0], a, ab, middle};
    };
    const Segment right = t0 > 0 ? splitAt(s, t0, true) : s;
    return t1 < 1 ? splitAt(right, (t1 - t0) / (1 - t0), false) : right;
}

double distanceToLine(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double squared = dot(ab, ab);
    const double t = squared > 0 ? std::clamp(dot(p - a, ab) / squared, 0.0, 1.0) : 0.0;
    return length(p - (a + ab * t));
}

// How far a handle may reach along the tangent t from the end of a chord of the given length and
// unit direction, so that the handle lies within the error of the chord: a third of the chord at
// most, less the more the tangent turns away from it, and no further than the error backwards.
double handleReach(QPointF tangent, QPointF direction, double chord, double error)
{
    const double reach = chord / 3;
    if (dot(tangent, direction) < 0)
        return std::min(reach, error);
    const double across = std::abs(tangent.x() * direction.y() - tangent.y() * direction.x());
    return across > 0 ? std::min(reach, error / across) : reach;
}

class Fitter
{
public:
    Fitter(std::vector<QPointF> points, double error)
        : m_points(std::move(points))
        , m_error(error)
        , m_squaredError(error * error)
        , m_params(m_points.size())
    {
    }

    std::vector<Segment> run();

private:
    struct Run
    {
        std::size_t first;
        std::size_t last;
        QPointF startTangent;
        QPointF endTangent;
    };

    // Accepts the run as one segment, or returns false with the point to split at.
    bool fitRun(const Run& run, std::size_t* split);
    // Whether the whole segment, not only the curve points matched to the run's points, lies
    // within the error of the line through the points; otherwise the point to split at.
    bool followsPoints(const Run& run, const Segment& segment, std::size_t* split) const;
    bool pieceNearPoints(const Segment& piece, std::size_t from, std::size_t to, int depth) const;
    void chordLengthParameters(std::size_t first, std::size_t last);
    Segment leastSquares(const Run& run) const;
    double maxError(const Run& run, const Segment& segment, std::size_t* worst) const;
    void refineParameters(const Run& run, const Segment& segment);

    std::vector<QPointF> m_points;
    double m_error;
    double m_squaredError;
    std::vector<double> m_params;
    std::vector<Segment> m_segments;
};

std::vector<Segment> Fitter::run()
{
    const std::size_t last = m_points.size() - 1;
    const QPointF start = unit(m_points[1] - m_points[0], QPointF(1, 0));
    const QPointF end = unit(m_points[last - 1] - m_points[last], QPointF(-1, 0));
    // A stack rather than recursion: a long jagged run may split many times over.
    std::vector<Run> pending{{0, last, start, end}};
    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();
        std::size_t split = 0;
        if (fitRun(run, &split))
            continue;
        const QPointF before = m_points[split - 1];
        const QPointF after = m_points[split + 1];
        // A turn straight back has no chord to follow; the tangent then runs along the way in.
        const QPointF centre = unit(before - after, unit(before - m_points[split], QPointF(1, 0)));
        // The left half is taken next, so the segments come out in order.
        pending.push_back({split, run.last, -centre, run.endTangent});
        pending.push_back({run.first, split, run.startTangent, centre});
    }
    return std::move(m_segments);
}

bool Fitter::fitRun(const Run& run, std::size_t* split)
{
    const QPointF p0 = m_points[run.first];
    const QPointF p3 = m_points[run.last];
    if (run.last - run.first == 1) {
        // Two points cannot be split further: the handles keep the tangents where they can, but
        // stay so close to the chord that the segment cannot swing away from it.
        const double chord = length(p3 - p0);
        const QPointF direction = (p3 - p0) / chord;
        const double before = handleReach(run.startTangent, direction, chord, m_error);
        const double after = handleReach(run.endTangent, -direction, chord, m_error);
        m_segments.push_back({p0, p0 + run.startTangent * before, p3 + run.endTangent * after, p3});
        return true;
    }
    chordLengthParameters(run.first, run.last);
    Segment segment = leastSquares(run);
    std::size_t worst = 0;
    double error = maxError(run, segment, &worst);
    // Close misses are worth better parameters; far ones are split at once.
    if (!(error < m_squaredError) && error < m_squaredError * 4) {
        for (int i = 0; i < MaxRefinements && !(error < m_squaredError); ++i) {
            refineParameters(run, segment);
            segment = leastSquares(run);
            error = maxError(run, segment, &worst);
        }
    }
    if (!(error < m_squaredError)) {
        *split = worst;
        return false;
    }
    // Matching every point is not enough: with long handles the curve can run far past the
    // stroke's ends and come back, meeting each point on the way.
    if (!followsPoints(run, segment, split))
        return false;
    m_segments.push_back(segment);
    return true;
}

bool Fitter::followsPoints(const Run& run, const Segment& segment, std::size_t* split) const
{
    // The parameters of consecutive points bound the stretches of the curve that lie between
    // them; from 0 to 1 they cover the whole segment, in whatever order Newton left them.
    for (std::size_t i = run.first; i < run.last; ++i) {
        const double low = std::min(m_params[i], m_params[i + 1]);
        const double high = std::max(m_params[i], m_params[i + 1]);
        if (!(high > low))
            continue;
        const std::size_t from = i > run.first ? i - 1 : i;
        const std::size_t to = std::min(run.last, i + 2);
        if (!pieceNearPoints(subSegment(segment, low, high), from, to, MaxSubdivisions)) {
            *split = i > run.first ? i : i + 1;
            return false;
        }
    }
    return true;
}

bool Fitter::pieceNearPoints(const Segment& piece, std::size_t from, std::size_t to, int depth) const
{
    // A curve lies within the hull of its control points, and the points near one line form a
    // convex region: control points all near one line of the stroke keep the piece near it.
    const auto near = [&](QPointF p) {
        for (std::size_t k = from; k < to; ++k)
            if (distanceToLine(p, m_points[k], m_points[k + 1]) <= m_error)
                return true;
        return false;
    };
    for (std::size_t k = from; k < to; ++k) {
        bool all = true;
        for (const QPointF& p : piece)
            all = all && distanceToLine(p, m_points[k], m_points[k + 1]) <= m_error;
        if (all)
            return true;
    }
    // The ends lie on the curve: one too far is a miss for certain, not a doubt to split away.
    if (depth == 0 || !near(piece[0]) || !near(piece[3]))
        return false;
    const Segment left = subSegment(piece, 0, 0.5);
    const Segment right = subSegment(piece, 0.5, 1);
    return pieceNearPoints(left, from, to, depth - 1) && pieceNearPoints(right, from, to, depth - 1);
}

void Fitter::chordLengthParameters(std::size_t first, std::size_t last)
{
    m_params[first] = 0;
    for (std::size_t i = first + 1; i <= last; ++i)
        m_params[i] = m_params[i - 1] + length(m_points[i] - m_points[i - 1]);
    const double total = m_params[last];
    if (!(total > 0) || !std::isfinite(total)) {
        // Cannot happen for distinct points; spread evenly rather than divide by nothing.
        for (std::size_t i = first; i <= last; ++i)
            m_params[i] = double(i - first) / double(last - first);
        return;
    }
    for (std::size_t i = first + 1; i < last; ++i)
        m_params[i] /= total;
    m_params[last] = 1;
}

Segment Fitter::leastSquares(const Run& run) const
{
    const QPointF p0 = m_points[run.first];
    const QPointF p3 = m_points[run.last];
    const QPointF t1 = run.startTangent;
    const QPointF t2 = run.endTangent;
    double c00 = 0;
    double c01 = 0;
    double c11 = 0;
    double x0 = 0;
    double x1 = 0;
    for (std::size_t i = run.first; i <= run.last; ++i) {
        const double u = m_params[i];
        const double m = 1 - u;
        const double b0 = m * m * m;
        const double b1 = 3 * m * m * u;
        const double b2 = 3 * m * u * u;
        const double b3 = u * u * u;
        const QPointF a1 = t1 * b1;
        const QPointF a2 = t2 * b2;
        c00 += dot(a1, a1);
        c01 += dot(a1, a2);
        c11 += dot(a2, a2);
        const QPointF rest = m_points[i] - (p0 * (b0 + b1) + p3 * (b2 + b3));
        x0 += dot(a1, rest);
        x1 += dot(a2, rest);
    }
    const double determinant = c00 * c11 - c01 * c01;
    double alpha1 = 0;
    double alpha2 = 0;
    if (determinant != 0) {
        alpha1 = (x0 * c11 - x1 * c01) / determinant;
        alpha2 = (c00 * x1 - c01 * x0) / determinant;
    }
    const double chord = length(p3 - p0);
    const double epsilon = 1e-6 * chord;
    // Handles that point backwards, vanish or overflow make a poor curve: the usual third of the
    // chord is safer, and the error check splits the run if it does not fit either.
    if (!(alpha1 >= epsilon) || !(alpha2 >= epsilon) || !std::isfinite(alpha1) || !std::isfinite(alpha2)) {
        alpha1 = chord / 3;
        alpha2 = chord / 3;
    }
    return {p0, p0 + t1 * alpha1, p3 + t2 * alpha2, p3};
}

double Fitter::maxError(const Run& run, const Segment& segment, std::size_t* worst) const
{
    double most = 0;
    *worst = (run.first + run.last) / 2;
    for (std::size_t i = run.first + 1; i < run.last; ++i) {
        const QPointF d = bezierAt(segment, m_params[i]) - m_points[i];
        const double squared = dot(d, d);
        // Also a NaN counts as a miss, so that it is split away.
        if (!(squared <= most)) {
            most = std::isfinite(squared) ? squared : std::numeric_limits<double>::max();
            *worst = i;
        }
    }
    return most;
}

void Fitter::refineParameters(const Run& run, const Segment& segment)
{
    for (std::size_t i = run.first + 1; i < run.last; ++i) {
        const double u = m_params[i];
        const QPointF d = bezierAt(segment, u) - m_points[i];
        const QPointF d1 = firstDerivative(segment, u);
        const QPointF d2 = secondDerivative(segment, u);
        const double numerator = dot(d, d1);
        const double denominator = dot(d1, d1) + dot(d, d2);
        if (denominator == 0 || !std::isfinite(denominator))
            continue;
        const double next = u - numerator / denominator;
        if (std::isfinite(next))
            m_params[i] = std::clamp(next, 0.0, 1.0);
    }
}

} // namespace

std::vector<CurveFitter::Knot> CurveFitter::fit(const double* points, std::size_t pointCount, double errorThreshold)
{
    if (!points || pointCount == 0 || !(errorThreshold > 0) || !std::isfinite(errorThreshold))
        return {};
    std::vector<QPointF> distinct;
    distinct.reserve(pointCount);
    for (std::size_t i = 0; i < pointCount; ++i) {
        const QPointF p(points[2 * i], points[2 * i + 1]);
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return {};
        if (distinct.empty() || distinct.back() != p)
            distinct.push_back(p);
    }
    if (distinct.size() == 1)
        return {Knot{distinct.front(), distinct.front(), distinct.front()}};

    const std::vector<Segment> segments = Fitter(std::move(distinct), errorThreshold).run();
    std::vector<Knot> knots;
    knots.reserve(segments.size() + 1);
    knots.push_back({segments.front()[0], segments.front()[0], segments.front()[1]});
    for (std::size_t i = 0; i + 1 < segments.size(); ++i)
        knots.push_back({segments[i][2], segments[i][3], segments[i + 1][1]});
    knots.push_back({segments.back()[2], segments.back()[3], segments.back()[3]});
    return knots;
}
