// The cubic fitter of freehand strokes: what the pen relies on for any run of screen points.

#include "platform/CurveFitter.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using FitterPoints = std::vector<double>;

// Serves both as the tolerance handed to the fitter and as the limit the tests measure against, in
// the units of the points.
constexpr double FitterError = 0.7;

// Points are stored flat, with point i at indexes 2i and 2i + 1. The number of points is therefore
// half the size of the vector, and that half is what fit takes.
void appendPoint(FitterPoints& points, double x, double y)
{
    points.push_back(x);
    points.push_back(y);
}

// Evaluates the Bernstein form of a cubic Bézier: s[0] and s[3] are the ends and s[1] and s[2] the
// handles. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
QPointF cubicPoint(const std::array<QPointF, 4>& s, double t)
{
    const double m = 1 - t;
    return s[0] * (m * m * m) + s[1] * (3 * m * m * t) + s[2] * (3 * m * t * t) + s[3] * (t * t * t);
}

// The distance from p to the segment, by dense sampling refined around the nearest sample.
double distanceToCubic(const std::array<QPointF, 4>& s, QPointF p)
{
    constexpr int Samples = 200;
    double best = std::numeric_limits<double>::max();
    int bestIndex = 0;
    for (int i = 0; i <= Samples; ++i) {
        const double d = QLineF(cubicPoint(s, double(i) / Samples), p).length();
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    // The nearest point is looked for between the two neighbours of the best sample, a stretch of
    // at most 0.01 in t. The limits keep t within 0 to 1 when the best sample is an end of the
    // curve.
    double low = std::max(0.0, double(bestIndex - 1) / Samples);
    double high = std::min(1.0, double(bestIndex + 1) / Samples);
    // A ternary search: each step drops the third of the range next to the worse probe. After 60
    // steps about 3e-11 of the stretch is left. It relies on the distance having a single low
    // point within the stretch.
    for (int i = 0; i < 60; ++i) {
        const double a = low + (high - low) / 3;
        const double b = high - (high - low) / 3;
        if (QLineF(cubicPoint(s, a), p).length() < QLineF(cubicPoint(s, b), p).length())
            high = b;
        else
            low = a;
    }
    // The best sample stays in the running, so refining can never give a worse answer than
    // sampling did.
    return std::min(best, QLineF(cubicPoint(s, (low + high) / 2), p).length());
}

// How far the segment gets from the line through the points first to last, by dense sampling.
double distanceFromPolyline(const std::array<QPointF, 4>& s, const FitterPoints& points, std::size_t first,
                            std::size_t last)
{
    // Takes the largest, over the samples, of the distance to the nearest piece of the line. This
    // measures from curve to points only; a point the curve misses would go unnoticed here. At
    // least one piece is needed, so first must be less than last.
    double farthest = 0;
    for (int i = 0; i <= 400; ++i) {
        const QPointF p = cubicPoint(s, i / 400.0);
        double nearest = std::numeric_limits<double>::max();
        for (std::size_t k = first; k < last; ++k) {
            const QPointF a(points[2 * k], points[2 * k + 1]);
            const QPointF ab = QPointF(points[2 * k + 2], points[2 * k + 3]) - a;
            // The position of the nearest spot along the piece, as a fraction of its length and
            // held to its ends. For a piece from (0, 0) to (10, 0) and p = (12, 3) it is 120 / 100
            // = 1.2, cut to 1, so the distance is taken to (10, 0).
            const double along = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
            nearest = std::min(nearest, QLineF(p, a + ab * along).length());
        }
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

} // namespace

class TestCurveFitter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fitsWithinError_data();
    void fitsWithinError();
    void collinearPointsGiveOneSegment_data();
    void collinearPointsGiveOneSegment();
    void degenerateInput_data();
    void degenerateInput();
};

void TestCurveFitter::fitsWithinError_data()
{
    QTest::addColumn<FitterPoints>("points");

    FitterPoints line;
    for (int i = 0; i < 50; ++i)
        appendPoint(line, 10 + i * 3.0, 20 + i * 1.5);
    QTest::newRow("a line") << line;

    FitterPoints arc;
    // 91 points two degrees apart. The sine is subtracted because y grows downwards on the screen,
    // which makes this the upper half.
    for (int i = 0; i <= 90; ++i)
        appendPoint(arc, 200 + 150 * std::cos(i * M_PI / 90), 200 - 150 * std::sin(i * M_PI / 90));
    QTest::newRow("a half circle") << arc;

    // Each leg turns 170 degrees against the one before it.
    FitterPoints zigzag;
    QPointF at(100, 100);
    double heading = 0;
    appendPoint(zigzag, at.x(), at.y());
    for (int leg = 0; leg < 20; ++leg) {
        for (int step = 1; step <= 5; ++step) {
            at += QPointF(std::cos(heading), std::sin(heading)) * 8;
            appendPoint(zigzag, at.x(), at.y());
        }
        // The turns alternate in sign, so the heading switches between 0 and 170 degrees. Each
        // pair of 40 pixel legs almost retraces itself and moves on by only about (0.6, 6.9).
        heading += (leg % 2 == 0 ? 1 : -1) * 170 * M_PI / 180;
    }
    QTest::newRow("a zigzag of 170 degree turns") << zigzag;

    FitterPoints loop;
    // The last index repeats the angle of the first, so the stroke ends where it began and its two
    // ends give no usable direction between them.
    for (int i = 0; i <= 120; ++i)
        appendPoint(loop, 300 + 80 * std::cos(i * 2 * M_PI / 120), 300 + 50 * std::sin(i * 2 * M_PI / 120));
    QTest::newRow("a closed loop") << loop;

    FitterPoints three;
    appendPoint(three, 0, 0);
    appendPoint(three, 40, 25);
    appendPoint(three, 10, 60);
    QTest::newRow("three points") << three;

    FitterPoints turnBack;
    appendPoint(turnBack, 0, 0);
    appendPoint(turnBack, 30, 0);
    appendPoint(turnBack, 0, 0);
    appendPoint(turnBack, 30, 0);
    QTest::newRow("straight back and forth") << turnBack;

    // A quick zigzag between x = 200 and x = 500 as the pen smooths it: each turn pulls the point
    // only a fifth of the way, so the points go back and forth over one short stretch.
    FitterPoints quickZigzag;
    QPointF smoothed(200, 200);
    appendPoint(quickZigzag, smoothed.x(), smoothed.y());
    for (int leg = 1; leg <= 12; ++leg) {
        // Starting from (200, 200), the first turn gives 0.2 × (500, 203) + 0.8 × (200, 200) =
        // (260, 200.6), and the second comes back to (248, 201.68).
        smoothed = 0.2 * QPointF(leg % 2 == 0 ? 200 : 500, 200 + 3 * leg) + 0.8 * smoothed;
        appendPoint(quickZigzag, smoothed.x(), smoothed.y());
    }
    QTest::newRow("a quick zigzag, smoothed") << quickZigzag;

    FitterPoints sparseSpiral;
    // The angle grows by 0.9 radians, some 52 degrees, per point while the radius goes from 10 to
    // 166, so neighbouring points lie ever farther apart.
    for (int i = 0; i < 40; ++i)
        appendPoint(sparseSpiral, 300 + (10 + 4.0 * i) * std::cos(i * 0.9), 200 + (10 + 4.0 * i) * std::sin(i * 0.9));
    QTest::newRow("a spiral of far points") << sparseSpiral;

    // A hand wandering over the screen, with the jitter of a mouse.
    FitterPoints noisy;
    // The fixed seed yields the same random sequence in each run, so a reported point or segment
    // can be looked up again.
    QRandomGenerator random(1234);
    QPointF pen(500, 400);
    double direction = 0;
    for (int i = 0; i < 10000; ++i) {
        direction += (random.generateDouble() - 0.5) * 0.4;
        pen += QPointF(std::cos(direction), std::sin(direction)) * 2;
        // Rounding to whole pixels comes after the jitter, as screen positions are whole numbers;
        // the steps are only 2 long, so the rounding is a large part of the noise.
        appendPoint(noisy, std::round(pen.x() + random.bounded(2.0) - 1), std::round(pen.y() + random.bounded(2.0) - 1));
    }
    QTest::newRow("10,000 noisy points") << noisy;
}

void TestCurveFitter::fitsWithinError()
{
    QFETCH(FitterPoints, points);
    const std::size_t count = points.size() / 2;

    const std::vector<CurveFitter::Knot> knots = CurveFitter::fit(points.data(), count, FitterError);
    QVERIFY(knots.size() >= 2);
    QCOMPARE(knots.front().point, QPointF(points[0], points[1]));
    QCOMPARE(knots.back().point, QPointF(points[2 * count - 2], points[2 * count - 1]));

    std::vector<std::array<QPointF, 4>> segments;
    std::vector<QRectF> reach;
    for (std::size_t k = 0; k + 1 < knots.size(); ++k) {
        // Neighbouring knots share a segment: the handle after the first and the handle before the
        // second are its inner control points. N knots thus make N - 1 segments.
        const std::array<QPointF, 4> s{knots[k].point, knots[k].handleAfter, knots[k + 1].handleBefore,
                                       knots[k + 1].point};
        // This must come before the boxes are built, since comparisons with NaN are false and a
        // broken control point could slip through the minimum and maximum unseen.
        for (const QPointF& p : s)
            QVERIFY2(std::isfinite(p.x()) && std::isfinite(p.y()), "a knot is not finite");
        // The curve lies inside the hull of its control points.
        double left = s[0].x(), right = s[0].x(), top = s[0].y(), bottom = s[0].y();
        for (const QPointF& p : s) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        segments.push_back(s);
        // The margin of 1 has to stay above FitterError. A point outside the grown box is then
        // farther than the tolerance from the segment, so the last loop may skip that segment
        // without changing the verdict.
        reach.push_back(QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-1, -1, 1, 1));
    }
    // Nor does any segment stray from the line through the points it stands for: its ends lie on
    // two of the points, in order.
    std::size_t from = 0;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        // Starting one past the previous end makes each segment cover at least one piece of the
        // line. Where the same position occurs several times, the first one after the start is
        // taken.
        std::size_t to = from + 1;
        while (to < count && QPointF(points[2 * to], points[2 * to + 1]) != segments[k][3])
            ++to;
        if (to == count)
            QFAIL(qPrintable(QStringLiteral("segment %1 does not end on a later point").arg(k)));
        const double farthest = distanceFromPolyline(segments[k], points, from, to);
        if (farthest > FitterError)
            QFAIL(qPrintable(QStringLiteral("segment %1 strays %2 from points %3 to %4").arg(k).arg(farthest).arg(from).arg(to)));
        from = to;
    }

    // The opposite direction to the check above: each input point must have the curve close by. If
    // no box contains the point, nearest keeps its huge starting value and the test fails.
    for (std::size_t i = 0; i < count; ++i) {
        const QPointF p(points[2 * i], points[2 * i + 1]);
        double nearest = std::numeric_limits<double>::max();
        for (std::size_t s = 0; s < segments.size(); ++s)
            if (reach[s].contains(p))
                nearest = std::min(nearest, distanceToCubic(segments[s], p));
        if (nearest > FitterError)
            QFAIL(qPrintable(QStringLiteral("point %1 (%2, %3) lies %4 from the curve")
                                 .arg(i)
                                 .arg(p.x())
                                 .arg(p.y())
                                 .arg(nearest)));
    }
}

void TestCurveFitter::collinearPointsGiveOneSegment_data()
{
    QTest::addColumn<FitterPoints>("points");

    FitterPoints even;
    for (int i = 0; i < 40; ++i)
        appendPoint(even, i * 5.0, i * 5.0);
    QTest::newRow("evenly spaced") << even;

    FitterPoints uneven;
    // The gaps grow from 0.5 to 28.5 along a level line, so spacing alone must not make the fitter
    // split it.
    for (int i = 0; i < 30; ++i)
        appendPoint(uneven, 7 + i * i * 0.5, 3);
    QTest::newRow("spacing that grows") << uneven;

    FitterPoints two;
    appendPoint(two, 1, 2);
    appendPoint(two, 50, -20);
    QTest::newRow("two points") << two;
}

void TestCurveFitter::collinearPointsGiveOneSegment()
{
    QFETCH(FitterPoints, points);
    const std::vector<CurveFitter::Knot> knots = CurveFitter::fit(points.data(), points.size() / 2, FitterError);
    // Two knots mean one segment, the fewest that can join two different ends.
    QCOMPARE(knots.size(), std::size_t(2));
    QCOMPARE(knots.front().point, QPointF(points[0], points[1]));
    QCOMPARE(knots.back().point, QPointF(points[points.size() - 2], points.back()));
}

void TestCurveFitter::degenerateInput_data()
{
    QTest::addColumn<FitterPoints>("points");
    QTest::addColumn<double>("error");
    QTest::addColumn<int>("knots");

    QTest::newRow("one point") << FitterPoints{3, 4} << FitterError << 1;
    QTest::newRow("one point, repeated") << FitterPoints{3, 4, 3, 4, 3, 4} << FitterError << 1;
    // With the repeats dropped, (0, 0), (10, 0) and (20, 0) remain; they lie on one line, so two
    // knots are enough.
    QTest::newRow("repeats between points") << FitterPoints{0, 0, 0, 0, 10, 0, 10, 0, 20, 0} << FitterError << 2;
    QTest::newRow("no points") << FitterPoints{} << FitterError << 0;
    // One bad coordinate anywhere empties the whole result; the good points around it are not
    // fitted on their own.
    QTest::newRow("not a number") << FitterPoints{0, 0, std::nan(""), 1, 5, 5} << FitterError << 0;
    QTest::newRow("infinite") << FitterPoints{0, 0, HUGE_VAL, 1} << FitterError << 0;
    // The points themselves are fine here: an error of zero alone is expected to give no knots.
    QTest::newRow("no error allowed") << FitterPoints{0, 0, 1, 1} << 0.0 << 0;
}

void TestCurveFitter::degenerateInput()
{
    QFETCH(FitterPoints, points);
    QFETCH(double, error);
    QFETCH(int, knots);
    const std::vector<CurveFitter::Knot> fitted = CurveFitter::fit(points.data(), points.size() / 2, error);
    QCOMPARE(int(fitted.size()), knots);
    // The guard keeps points[0] from being read when the input is empty.
    if (knots > 0)
        QCOMPARE(fitted.front().point, QPointF(points[0], points[1]));
}

QTEST_MAIN(TestCurveFitter)
#include "tst_CurveFitter.moc"
