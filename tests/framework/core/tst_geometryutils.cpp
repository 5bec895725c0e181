/*
 * Exercises free geometry functions on points, directions, lines and QTransform, mostly as tables
 * of inputs with worked results. The _data slots fill the rows and the slot of the same name runs
 * once for each. Coordinates follow Qt's screen convention, with y pointing down, so up is (0, -1)
 * and positive angles turn clockwise. The largest table covers sanitizedTransform, whose result
 * must be affine, keep its axes within length limits and be invertible; the test then proves this
 * by mapping a point there and back.
 */
#include "core/GeometryUtils.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// The tolerance is absolute and applies to x and y separately. A NaN coordinate makes the
// comparison false, so it counts as not near.
bool near(const QPointF& a, const QPointF& b, double tolerance = 1e-9)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

QString text(const QPointF& p)
{
    // Seventeen significant digits tell any two different doubles apart, so a failure message
    // shows even a last-bit difference.
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17);
}

} // namespace

class TestGeometryUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalize_data();
    void normalize();
    void rotationsAndAngles();
    void snapDirection_data();
    void snapDirection();
    void lines();
    void distanceToSegment_data();
    void distanceToSegment();
    void transformParts();
    void isMirrored_data();
    void isMirrored();
    void sanitizedTransform_data();
    void sanitizedTransform();
};

void TestGeometryUtils::normalize_data()
{
    QTest::addColumn<QPointF>("vector");
    QTest::addColumn<double>("length");
    QTest::addColumn<QPointF>("result");

    QTest::newRow("zero") << QPointF(0, 0) << 0.0 << QPointF(0, 0);
    // A vector this short is handed back undivided, while its true length is still returned;
    // dividing would blow rounding noise up into a direction.
    QTest::newRow("nearly zero") << QPointF(1e-13, 0) << 1e-13 << QPointF(1e-13, 0);
    QTest::newRow("unit") << QPointF(0.6, 0.8) << 1.0 << QPointF(0.6, 0.8);
    QTest::newRow("three four five") << QPointF(3, 4) << 5.0 << QPointF(0.6, 0.8);
    QTest::newRow("negative") << QPointF(0, -2) << 2.0 << QPointF(0, -1);
}

void TestGeometryUtils::normalize()
{
    QFETCH(QPointF, vector);
    QFETCH(double, length);
    QFETCH(QPointF, result);
    // normalize() changes its argument in place and returns the former length, so it works on a
    // copy and the fetched vector stays intact for normalized() and vectorLength().
    QPointF v = vector;
    // The leading :: is needed here: inside the class the plain name finds the test slot, which
    // hides the free function.
    QCOMPARE(::normalize(v), length);
    QVERIFY2(near(v, result), qPrintable(text(v)));
    QVERIFY(near(::normalized(vector), result));
    QCOMPARE(::vectorLength(vector), length);
}

void TestGeometryUtils::rotationsAndAngles()
{
    QVERIFY(near(::rotated(QPointF(1, 0), M_PI / 2), QPointF(0, 1)));
    QVERIFY(near(::rotated(QPointF(2, 3), M_PI), QPointF(-2, -3)));
    // The angle is the second direction's minus the first's, here π/2 - 0. In the unwrapped case
    // that follows, the directions lie at -π + 1e-9 and π - 1e-9, so the difference is 2π - 2e-9
    // and not the short way round.
    QCOMPARE(::angleBetween(QPointF(1, 0), QPointF(0, 1)), M_PI / 2);
    // Not wrapped into (-π, π].
    QVERIFY(std::abs(::angleBetween(QPointF(-1, -1e-9), QPointF(-1, 1e-9)) - (2 * M_PI - 2e-9)) < 1e-6);
    QCOMPARE(::multiplyComponents(QPointF(2, 3), QPointF(4, -5)), QPointF(8, -15));
    QCOMPARE(::divideComponents(QPointF(8, -15), QPointF(4, -5)), QPointF(2, 3));
    QCOMPARE(::copyPoint(QPointF(1.5, 2.5)), QPointF(1.5, 2.5));
    QCOMPARE(::upVector(), QPointF(0, -1));
}

// Angles count clockwise from up and are rounded to the nearest multiple of the step; the result
// has length 1 whatever the input's length. For example, (1, -1.1) lies about 42.3 degrees from
// up, and a step of 45 degrees takes it to 45, which is (√0.5, -√0.5).
void TestGeometryUtils::snapDirection_data()
{
    QTest::addColumn<QPointF>("vector");
    QTest::addColumn<double>("step");
    QTest::addColumn<QPointF>("expected");

    const double diagonal = std::sqrt(0.5);
    QTest::newRow("right stays right") << QPointF(1, 0) << M_PI / 4 << QPointF(1, 0);
    QTest::newRow("to 45 degrees clockwise from up") << QPointF(1, -1.1) << M_PI / 4 << QPointF(diagonal, -diagonal);
    QTest::newRow("up") << QPointF(0.1, -5) << M_PI / 2 << QPointF(0, -1);
    // A zero step cannot be divided by, so the vector is only normalized: (3, 4) becomes (0.6,
    // 0.8).
    QTest::newRow("step zero keeps direction") << QPointF(3, 4) << 0.0 << QPointF(0.6, 0.8);
    // With a step of 0.25π, 0.12π is 0.48 steps and rounds to 0, while 0.13π in the next row is
    // 0.52 steps and rounds to 1.
    QTest::newRow("below half rounds down") << QPointF(std::sin(0.12 * M_PI), -std::cos(0.12 * M_PI)) << M_PI / 4
                                            << QPointF(0, -1);
    QTest::newRow("above half rounds up") << QPointF(std::sin(0.13 * M_PI), -std::cos(0.13 * M_PI)) << M_PI / 4
                                          << QPointF(diagonal, -diagonal);
    QTest::newRow("left of up, counter-clockwise") << QPointF(-1, -1.1) << M_PI / 4 << QPointF(-diagonal, -diagonal);
}

void TestGeometryUtils::snapDirection()
{
    QFETCH(QPointF, vector);
    QFETCH(double, step);
    QFETCH(QPointF, expected);
    const QPointF result = ::snapDirection(vector, step);
    QVERIFY2(near(result, expected, 1e-9), qPrintable(text(result)));
}

void TestGeometryUtils::lines()
{
    // The first argument is a direction and the second a point on the line. The coefficients
    // satisfy ax + by + c = 0 with (a, b) of length 1: the direction's length 2 drops out, and the
    // point (0, 3) gives 1 * 3 - 3 = 0.
    const LineEquation horizontal = ::lineThrough(QPointF(2, 0), QPointF(0, 3));
    QCOMPARE(horizontal.a, 0.0);
    QCOMPARE(horizontal.b, 1.0);
    QCOMPARE(horizontal.c, -3.0);
    QVERIFY(near(::projectOntoLine(horizontal, QPointF(5, 10)), QPointF(5, 3)));

    const LineEquation diagonal = ::lineThrough(QPointF(1, 1), QPointF(0, 0));
    QVERIFY(near(::projectOntoLine(diagonal, QPointF(2, 0)), QPointF(1, 1)));

    bool intersects = false;
    QVERIFY(near(::intersectLines(horizontal, diagonal, &intersects), QPointF(3, 3)));
    QVERIFY(intersects);

    const LineEquation parallel = ::lineThrough(QPointF(-4, 0), QPointF(7, 8));
    // Set to true beforehand, so that the check for false proves the call wrote the flag. The
    // lines y = 3 and y = 8 never meet, and the returned point is then (0, 0).
    intersects = true;
    QCOMPARE(::intersectLines(horizontal, parallel, &intersects), QPointF(0, 0));
    QVERIFY(!intersects);
}

void TestGeometryUtils::distanceToSegment_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<double>("distance");

    QTest::newRow("beside the middle") << QPointF(5, 3) << QPointF(0, 0) << QPointF(10, 0) << 3.0;
    // Here the nearest point is the end (10, 0), an offset of (3, 4) and so 5; the distance to the
    // endless line would be 4.
    QTest::newRow("beyond the end") << QPointF(13, 4) << QPointF(0, 0) << QPointF(10, 0) << 5.0;
    QTest::newRow("before the start") << QPointF(-3, -4) << QPointF(0, 0) << QPointF(10, 0) << 5.0;
    // Start and end coincide, so there is no direction to project on; the distance to that one
    // point is left, (3, 4) long.
    QTest::newRow("degenerate segment") << QPointF(4, 5) << QPointF(1, 1) << QPointF(1, 1) << 5.0;
    QTest::newRow("on the segment") << QPointF(2, 2) << QPointF(0, 0) << QPointF(4, 4) << 0.0;
}

void TestGeometryUtils::distanceToSegment()
{
    QFETCH(QPointF, point);
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(double, distance);
    // An absolute bound, because one row expects 0 and QCOMPARE's relative comparison would reject
    // a tiny rounding remainder there.
    QVERIFY(std::abs(::distanceToSegment(point, start, end) - distance) < 1e-12);
}

void TestGeometryUtils::transformParts()
{
    // QTransform puts each new step in front, so a point is scaled first, then rotated, then
    // moved. The x axis becomes (2 cos 30°, 2 sin 30°), about (1.732, 1), whose length gives back
    // the scale 2; the y axis likewise gives 3.
    QTransform t;
    t.translate(10, 20);
    t.rotate(30);
    t.scale(2, 3);

    const QTransform linear = ::linearPart(t);
    QCOMPARE(linear.dx(), 0.0);
    QCOMPARE(linear.m11(), t.m11());
    QCOMPARE(linear.m22(), t.m22());

    const QTransform scale = ::scalePart(t);
    QVERIFY(std::abs(scale.m11() - 2) < 1e-12 && std::abs(scale.m22() - 3) < 1e-12);
    QCOMPARE(scale.m12(), 0.0);

    const QTransform rotation = ::rotationPart(t);
    QTransform expectedRotation;
    expectedRotation.rotate(30);
    QVERIFY(qFuzzyCompare(rotation, expectedRotation));
    QCOMPARE(rotation.dx(), 0.0);

    QTransform uniform;
    uniform.translate(10, 20);
    uniform.rotate(30);
    uniform.scale(2, 2);
    const QTransform unrotated = ::withoutRotation(uniform);
    QVERIFY(std::abs(unrotated.m11() - 2) < 1e-12 && std::abs(unrotated.m22() - 2) < 1e-12);
    QVERIFY(std::abs(unrotated.m12()) < 1e-12 && std::abs(unrotated.m21()) < 1e-12);
    QCOMPARE(unrotated.dx(), 10.0);
    QCOMPARE(unrotated.dy(), 20.0);

    // The translation is replaced, not added to: (10, 20) becomes (-1, -2) and the linear entries
    // stay.
    const QTransform moved = ::withTranslation(t, QPointF(-1, -2));
    QCOMPARE(moved.dx(), -1.0);
    QCOMPARE(moved.dy(), -2.0);
    QCOMPARE(moved.m12(), t.m12());

    // A quarter turn clockwise takes up, (0, -1), to the right, (1, 0). The scaled case next to it
    // yields (0, -7) before it is brought to length 1.
    QTransform quarter;
    quarter.rotate(90);
    QVERIFY(near(::upDirection(quarter), QPointF(1, 0)));
    QVERIFY(near(::upDirection(QTransform::fromScale(5, 7)), QPointF(0, -1)));
}

void TestGeometryUtils::isMirrored_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<bool>("mirrored");

    // A half turn negates both axes just as two flips do, and neither counts as mirrored: the
    // determinant stays positive, as in -2 * -3 = 6. A single flip makes it negative.
    QTransform half;
    half.rotate(180);
    QTest::newRow("identity") << QTransform() << false;
    QTest::newRow("horizontal flip") << QTransform::fromScale(-1, 1) << true;
    QTest::newRow("vertical flip") << QTransform::fromScale(1, -1) << true;
    QTest::newRow("rotation by 180 degrees") << half << false;
    QTest::newRow("both flipped") << QTransform::fromScale(-2, -3) << false;
}

void TestGeometryUtils::isMirrored()
{
    QFETCH(QTransform, transform);
    QFETCH(bool, mirrored);
    QCOMPARE(::isMirrored(transform), mirrored);
}

void TestGeometryUtils::sanitizedTransform_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<QTransform>("expected");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The limit is the float 1e-6 widened to double, which differs from the double 1e-6 by about
    // 2.5e-9 of its value. That exceeds the relative tolerance of 1e-9 in the check, so writing
    // 1e-6 here would fail the rows.
    const double minimum = double(1e-6f);
    QTest::newRow("ordinary unchanged") << QTransform(2, 1, -1, 2, 5, 6) << QTransform(2, 1, -1, 2, 5, 6);
    // One entry that is not finite discards the whole transform, translation included, for the
    // identity.
    QTest::newRow("NaN entry") << QTransform(1, 0, 0, 1, nan, 0) << QTransform();
    QTest::newRow("infinite projection") << QTransform(1, 0, inf, 0, 1, 0, 0, 0, 1) << QTransform();
    QTest::newRow("huge scale") << QTransform::fromScale(1e9, 1e9) << QTransform::fromScale(2147483, 2147483);
    // One factor serves both axes: 2147483 / 4e9 brings the longer to the limit and takes 2e9 to
    // 1073741.5, so the 2:1 aspect survives.
    QTest::newRow("huge axis keeps aspect") << QTransform::fromScale(4e9, 2e9) << QTransform::fromScale(2147483, 1073741.5);
    QTest::newRow("huge finite entries") << QTransform::fromScale(1e300, 1e300) << QTransform::fromScale(2147483, 2147483);
    QTest::newRow("tiny scale") << QTransform::fromScale(1e-9, 1e-9) << QTransform::fromScale(minimum, minimum);
    // Lifting goes by the shorter axis: the factor of about 100 that takes 1e-8 to the minimum
    // takes 4e-8 to four times the minimum.
    QTest::newRow("tiny axis keeps aspect") << QTransform::fromScale(1e-8, 4e-8) << QTransform::fromScale(minimum, 4 * minimum);
    // An axis of length zero has no direction to scale up, so the linear part becomes the
    // identity, while the translation (7, 8) is kept.
    QTest::newRow("collapsed axis") << QTransform(0, 0, 3, 4, 7, 8) << QTransform(1, 0, 0, 1, 7, 8);
    // Subnormal axes: the factor that lifts them to the minimum is beyond the largest double.
    const double denormal = std::numeric_limits<double>::denorm_min();
    QTest::newRow("subnormal scale") << QTransform::fromScale(1e-320, 1e-320) << QTransform::fromScale(minimum, minimum);
    QTest::newRow("smallest subnormal") << QTransform::fromScale(denormal, denormal) << QTransform::fromScale(minimum, minimum);
    QTest::newRow("subnormal keeps aspect") << QTransform::fromScale(8 * denormal, 2 * denormal)
                                            << QTransform::fromScale(4 * minimum, minimum);
    // At the shortest axes a turned transform spans less than QTransform inverts: it grows to twice that.
    QTest::newRow("subnormal rotation") << QTransform(0, 1e-320, -1e-320, 0, 3, 4)
                                        << QTransform(0, std::sqrt(2e-12), -std::sqrt(2e-12), 0, 3, 4);
    // Axes too unequal for one factor: each is held within the limits on its own.
    QTest::newRow("subnormal beside unit axis") << QTransform::fromScale(1e-320, 1) << QTransform::fromScale(minimum, 1);
    // The lengths differ by a factor of 1e18, but the limits are only about 2e12 apart, so no
    // common factor fits both.
    QTest::newRow("huge beside tiny") << QTransform::fromScale(1e9, 1e-9) << QTransform::fromScale(2147483, minimum);
    QTest::newRow("tiny beside huge") << QTransform::fromScale(1e-300, 1e300) << QTransform::fromScale(minimum, 2147483);
    // Only the short axis is stretched, along its own direction (0.6, 0.8); the other already has
    // length 1 and stays.
    QTest::newRow("unequal rotated axes") << QTransform(0.6e-300, 0.8e-300, -0.8, 0.6, 0, 0)
                                          << QTransform(0.6 * minimum, 0.8 * minimum, -0.8, 0.6, 0, 0);
    const double largest = std::numeric_limits<double>::max();
    // The axis length, √2 times the largest double, is itself beyond a double, yet the direction
    // must survive: each entry ends at 2147483 / √2.
    QTest::newRow("largest entries") << QTransform(largest, largest, -largest, largest, 0, 0)
                                     << QTransform(2147483 / M_SQRT2, 2147483 / M_SQRT2, -2147483 / M_SQRT2, 2147483 / M_SQRT2, 0, 0);
    // Each translation coordinate is clamped to ±1e128 with its sign kept, and the linear part is
    // untouched. The next row sits exactly on that limit and passes unchanged.
    QTest::newRow("far translation held") << QTransform(2, 0, 0, 2, 1e300, -largest) << QTransform(2, 0, 0, 2, 1e128, -1e128);
    QTest::newRow("farthest translation kept") << QTransform(1, 0, 0, 1, -1e128, 1e127) << QTransform(1, 0, 0, 1, -1e128, 1e127);
    // Axes along one line span nothing; nearly along one line, less than QTransform inverts.
    QTest::newRow("parallel axes") << QTransform(1, 0, 1, 0, 5, 6) << QTransform(1, 0, 0, 1, 5, 6);
    QTest::newRow("parallel axes of two lengths") << QTransform(1, 1, 2, 2, 0, 0) << QTransform();
    QTest::newRow("opposite axes") << QTransform(0, 3, 0, -1, 0, 0) << QTransform();
    QTest::newRow("nearly parallel axes") << QTransform(1, 0, 1, 1e-12, 0, 0)
                                          << QTransform(M_SQRT2, 0, M_SQRT2, M_SQRT2 * 1e-12, 0, 0);
    // The determinant is 1e-6 * 5e-13 = 5e-19. Growing both axes 2000 times multiplies it by 4e6,
    // to 2e-12, the same target as in the row before.
    QTest::newRow("nearly parallel short axes") << QTransform(1e-6, 0, 1e-6, 5e-13, 0, 0)
                                                << QTransform(2e-3, 0, 2e-3, 1e-9, 0, 0);
    // The determinant is 2e-13, so reaching 2e-12 would take a factor of √10 and axes of about
    // 6.3e6, past the upper limit. With no room to grow, the linear part becomes the identity.
    QTest::newRow("nearly parallel long axes") << QTransform(2e6, 0, 2e6, 1e-19, 7, 8) << QTransform(1, 0, 0, 1, 7, 8);
    // The third column is dropped and not divided out: the last entry 2 leaves the translation at
    // (3, 4), not (1.5, 2).
    QTest::newRow("projective loses projection") << QTransform(1, 0, 0.5, 0, 1, 0.25, 3, 4, 2) << QTransform(1, 0, 0, 1, 3, 4);
}

void TestGeometryUtils::sanitizedTransform()
{
    QFETCH(QTransform, transform);
    QFETCH(QTransform, expected);
    const QTransform result = ::sanitizedTransform(transform);
    QVERIFY(result.isAffine());
    const double values[] = {result.m11(), result.m12(), result.m21(), result.m22(), result.dx(), result.dy()};
    const double wanted[] = {expected.m11(), expected.m12(), expected.m21(), expected.m22(), expected.dx(), expected.dy()};
    for (int i = 0; i < 6; ++i) {
        // The tolerance scales with the expected value, since the entries range from about 1e-12
        // to 1e128; an expected zero has no scale and gets a tiny absolute bound.
        const double tolerance = wanted[i] == 0.0 ? 1e-20 : 1e-9 * std::abs(wanted[i]);
        QVERIFY2(std::abs(values[i] - wanted[i]) <= tolerance,
                 qPrintable(QStringLiteral("entry %1: %2 instead of %3").arg(i).arg(values[i], 0, 'g', 17).arg(wanted[i], 0, 'g', 17)));
    }
    QVERIFY(result.determinant() != 0.0);
    // What the items and the view map back through.
    bool invertible = false;
    const QTransform inverse = result.inverted(&invertible);
    QVERIFY(invertible);
    const double inverted[] = {inverse.m11(), inverse.m12(), inverse.m21(), inverse.m22(), inverse.dx(), inverse.dy()};
    // A determinant other than zero does not suffice: dividing by a very small one could still
    // overflow the inverse's entries.
    for (const double entry : inverted)
        QVERIFY2(std::isfinite(entry), qPrintable(QString::number(entry)));
    // Mapped there and back, a point of the item comes home (through the axes alone: a far
    // translation swallows the point).
    const QPointF corner(1, 1);
    // The image of (1, 1) without the translation is simply the sum of the two axes.
    const QPointF there(result.m11() + result.m21(), result.m12() + result.m22());
    const QPointF home(inverse.m11() * there.x() + inverse.m21() * there.y(),
                       inverse.m12() * there.x() + inverse.m22() * there.y());
    QVERIFY2(std::abs(home.x() - corner.x()) < 1e-3 && std::abs(home.y() - corner.y()) < 1e-3,
             qPrintable(QStringLiteral("%1, %2").arg(home.x()).arg(home.y())));
}

QTEST_GUILESS_MAIN(TestGeometryUtils)
#include "tst_geometryutils.moc"
