/*
 * Checks exact fractions built on magnitudes of arbitrary length: normal form, arithmetic,
 * ordering, failure reports and the stream format. A slot whose name ends in _data supplies the
 * rows for the slot it is named after. Free helpers build operands and reference results, so
 * expected values do not come from the operation under test. Soft assertions are gathered in a
 * list that is emptied before a test or data row runs, which lets a test demand one particular
 * message or none. Random operands come from fixed seeds, so a failing round can be repeated.
 */
#include "core/SoftAssert.h"
#include "scene/BigRational.h"

#include <QBuffer>
#include <QDataStream>
#include <QRandomGenerator>
#include <QTest>
#include <QVariant>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(BigUnsigned)

namespace {

// Splits the value into sign and magnitude. Zero goes in with sign 1, and normalForm() checks that
// a fraction built from it ends up with sign 0. The lowest qint64 must not be passed, because its
// negation overflows.
BigInteger integer(qint64 value)
{
    return BigInteger(value < 0 ? -1 : 1, BigUnsigned(quint64(value < 0 ? -value : value)));
}

// The arguments need not be in lowest terms, since the constructor reduces them: fraction(2, 4)
// equals fraction(1, 2).
BigRational fraction(qint64 numerator, qint64 denominator)
{
    return BigRational(integer(numerator), integer(denominator));
}

// Shifts a single bit into place; the exponent 50 gives the limbs {0, 2^18}, as 50 is 32 + 18.
BigUnsigned powerOfTwo(qint64 exponent)
{
    BigUnsigned value(1);
    value <<= exponent;
    return value;
}

QByteArray streamed(const BigRational& value, QDataStream::ByteOrder order = QDataStream::BigEndian)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Must come before the write, because the order applies to the sign, the limb counts and the
    // limbs alike.
    stream.setByteOrder(order);
    stream << value;
    return bytes;
}

// Takes at least one limb, lowest first. The result can be shorter than asked for, or zero, when
// the top words happen to be zero, so callers that divide by it must check.
BigUnsigned randomMagnitude(QRandomGenerator& random, int limbs)
{
    QList<quint32> words(limbs);
    for (quint32& word : words)
        word = random.generate();
    // Sparse high limbs make the quotient-estimate corrections actually happen.
    if (limbs > 1 && random.bounded(3) == 0)
        words[limbs - 1] = random.bounded(4) + 1;
    return BigUnsigned::fromLimbs(words);
}

// Plain Euclid, one remainder per step: the reference for the fast divisor.
BigUnsigned euclid(BigUnsigned a, BigUnsigned b)
{
    // If a is smaller than b, the first round has quotient 0 and remainder a, which merely swaps
    // the two. A zero b returns a at once, matching gcd(a, 0) = a.
    while (!b.isZero()) {
        BigUnsigned quotient;
        BigUnsigned remainder;
        a.divide(b, quotient, remainder);
        a = b;
        b = remainder;
    }
    return a;
}

// The largest pair of consecutive Fibonacci numbers that fit in the given number of limbs:
// the worst case of Euclid's algorithm.
std::pair<BigUnsigned, BigUnsigned> fibonacciPair(int limbs)
{
    BigUnsigned previous(1);
    BigUnsigned current(1);
    for (;;) {
        BigUnsigned next = previous + current;
        // Stops at the first sum that needs one limb too many, while the two numbers before it
        // still fit. For one limb that is 1836311903 and 2971215073, whose sum exceeds 2^32. The
        // smaller number comes first in the pair.
        if (next.limbCount() > limbs)
            return {previous, current};
        previous = current;
        current = next;
    }
}

// Writes the stream form by hand with both signs positive, without building a BigRational. That
// way a fraction that is not in lowest terms can be put into a stream, which streamed() could not
// do.
QByteArray streamedParts(const BigUnsigned& numerator, const BigUnsigned& denominator)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const BigUnsigned* part : {&numerator, &denominator}) {
        // The sign takes four bytes and the limb count eight; the limbs follow, lowest first.
        stream << qint32(1) << qint64(part->limbCount());
        for (quint32 limb : part->limbs())
            stream << limb;
    }
    return bytes;
}

} // namespace

class TestBigRational : public QObject
{
    Q_OBJECT

private:
    // Texts of the soft assertions raised since init(), oldest first.
    QStringList m_asserts;

private slots:
    void init()
    {
        m_asserts.clear();
        // The hook captures this, so cleanup() has to remove it before the test object goes away.
        setAssertHook([this](const QString& message) { m_asserts.append(message); });
    }
    void cleanup() { setAssertHook({}); }

    // Expected parts are the exact binary value of the double in lowest terms, with the sign kept
    // apart from the magnitudes.
    void fromDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("sign");
        QTest::addColumn<BigUnsigned>("numerator");
        QTest::addColumn<BigUnsigned>("denominator");

        QTest::newRow("0.5") << 0.5 << 1 << BigUnsigned(1) << BigUnsigned(2);
        QTest::newRow("-3") << -3.0 << -1 << BigUnsigned(3) << BigUnsigned(1);
        // One tenth has no finite binary form. The double holds 3602879701896397 / 2^55, and the
        // key must keep that value instead of rounding to 1/10.
        QTest::newRow("0.1") << 0.1 << 1 << BigUnsigned(3602879701896397ull) << powerOfTwo(55);
        QTest::newRow("zero") << 0.0 << 0 << BigUnsigned(0) << BigUnsigned(1);
        // Both zeros must give the same key, 0/1 with sign 0, or equal positions would compare as
        // different.
        QTest::newRow("negative zero") << -0.0 << 0 << BigUnsigned(0) << BigUnsigned(1);
        // The two ends of the double range: 2^-1074 needs a denominator of 1075 bits, and the
        // largest value, (2^53 - 1) * 2^971, a numerator of 1024 bits.
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << 1 << BigUnsigned(1)
                                            << powerOfTwo(1074);
        QTest::newRow("2^100") << std::ldexp(1.0, 100) << 1 << powerOfTwo(100) << BigUnsigned(1);
        QTest::newRow("largest double") << std::numeric_limits<double>::max() << 1
                                        << BigUnsigned((quint64(1) << 53) - 1) * powerOfTwo(971) << BigUnsigned(1);
        QTest::newRow("-1.75") << -1.75 << -1 << BigUnsigned(7) << BigUnsigned(4);
    }
    void fromDouble()
    {
        QFETCH(double, value);
        QFETCH(int, sign);
        QFETCH(BigUnsigned, numerator);
        QFETCH(BigUnsigned, denominator);
        const BigRational key(value);
        QCOMPARE(key.numerator().sign(), sign);
        QVERIFY(key.numerator().magnitude() == numerator);
        QCOMPARE(key.denominator().sign(), 1);
        QVERIFY(key.denominator().magnitude() == denominator);
        QVERIFY(m_asserts.isEmpty());
    }

    // These values have no fraction, so the key falls back to zero and the failure is reported
    // once.
    void fromNonFiniteDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("inf") << std::numeric_limits<double>::infinity();
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    }
    void fromNonFiniteDouble()
    {
        QFETCH(double, value);
        const BigRational key(value);
        QVERIFY(key == BigRational());
        QCOMPARE(m_asserts.size(), 1);
        QVERIFY(m_asserts.first().endsWith("Error: BigRational::double"));
    }

    // Expected values are written in lowest terms, so a result that was not reduced fails even if
    // its value is right.
    void arithmetic_data()
    {
        QTest::addColumn<BigRational>("a");
        QTest::addColumn<BigRational>("b");
        QTest::addColumn<char>("op");
        QTest::addColumn<BigRational>("expected");

        QTest::newRow("1/3 + 1/6") << fraction(1, 3) << fraction(1, 6) << '+' << fraction(1, 2);
        // Plain cross multiplication gives 8/16 here, so the sum has to be reduced as well as
        // added.
        QTest::newRow("1/4 + 1/4") << fraction(1, 4) << fraction(1, 4) << '+' << fraction(1, 2);
        QTest::newRow("1/2 - 1/2") << fraction(1, 2) << fraction(1, 2) << '-' << BigRational();
        QTest::newRow("-1/2 + 1/3") << fraction(-1, 2) << fraction(1, 3) << '+' << fraction(-1, 6);
        QTest::newRow("1/3 - 1/2") << fraction(1, 3) << fraction(1, 2) << '-' << fraction(-1, 6);
        QTest::newRow("2/3 * 3/4") << fraction(2, 3) << fraction(3, 4) << '*' << fraction(1, 2);
        QTest::newRow("-2/3 * -3/2") << fraction(-2, 3) << fraction(-3, 2) << '*' << BigRational(1);
        QTest::newRow("1/2 / 1/4") << fraction(1, 2) << fraction(1, 4) << '/' << BigRational(2);
        QTest::newRow("1/2 / -3") << fraction(1, 2) << BigRational(-3) << '/' << fraction(-1, 6);
        QTest::newRow("0 / 5") << BigRational() << BigRational(5) << '/' << BigRational();
        // Carries and borrows across limbs.
        QTest::newRow("(2^32-1) + 1") << fraction(0xffffffffll, 1) << BigRational(1) << '+'
                                      << fraction(0x100000000ll, 1);
        // 2^64 has the limbs {0, 0, 1}: the borrow runs through two zero limbs, and the top limb
        // must then be dropped, leaving {0xffffffff, 0xffffffff}.
        QTest::newRow("2^64 - 1") << BigRational(std::ldexp(1.0, 64)) << fraction(1, 1) << '-'
                                         << BigRational(BigInteger(1, BigUnsigned(~quint64(0))), BigInteger(1));
        QTest::newRow("2^-60 * 2^60") << BigRational(std::ldexp(1.0, -60)) << BigRational(std::ldexp(1.0, 60))
                                      << '*' << BigRational(1);
        // 3 * 2^90 over 9 * 2^40 cancels both the 3 and 2^40, leaving 2^50 / 3.
        QTest::newRow("big reduce") << BigRational(std::ldexp(3.0, 90)) << BigRational(std::ldexp(9.0, 40))
                                    << '/' << BigRational(BigInteger(1, powerOfTwo(50)), integer(3));
    }
    void arithmetic()
    {
        QFETCH(BigRational, a);
        QFETCH(BigRational, b);
        QFETCH(char, op);
        QFETCH(BigRational, expected);
        BigRational result;
        switch (op) {
        case '+': result = a + b; break;
        case '-': result = a - b; break;
        case '*': result = a * b; break;
        case '/': result = a / b; break;
        }
        // Normal form makes equality field by field.
        QCOMPARE(result.numerator().sign(), expected.numerator().sign());
        // Comparing the limb lists also catches leading zero limbs.
        QCOMPARE(result.numerator().magnitude().limbs(), expected.numerator().magnitude().limbs());
        QCOMPARE(result.denominator().magnitude().limbs(), expected.denominator().magnitude().limbs());
        QCOMPARE(result.denominator().sign(), 1);
        // Equality comes last, on parts already found identical, so a faulty operator== cannot
        // hide a wrong result.
        QVERIFY(result == expected);
        QVERIFY(m_asserts.isEmpty());
    }

    void normalForm()
    {
        // A negative denominator hands its sign to the numerator, and the common factor 2 goes:
        // 6/-4 becomes -3/2.
        const BigRational a(integer(6), integer(-4));
        QVERIFY(a == fraction(-3, 2));
        QCOMPARE(a.denominator().sign(), 1);
        // Zero has one form, 0/1 with sign 0, whatever denominator it was built with.
        const BigRational zero(integer(0), integer(-7));
        QVERIFY(zero == BigRational());
        QCOMPARE(zero.numerator().sign(), 0);
        QCOMPARE(zero.denominator().magnitude().limbs(), QList<quint32>{1});
        // 6720/880 has the common divisor 80, made of an odd factor 5 and the power 16, and
        // reduces to 84/11.
        const BigRational odd(integer(3 * 5 * 7 * 64), integer(5 * 11 * 16));
        QVERIFY(odd == fraction(3 * 7 * 4, 11));
    }

    // Dividing by zero yields zero and one message, so the caller still holds a valid number.
    void divisionByZero()
    {
        const BigRational result = fraction(1, 2) / BigRational();
        QVERIFY(result == BigRational());
        QCOMPARE(m_asserts.size(), 1);
        QVERIFY(m_asserts.first().endsWith("Error: BigRational::overflow"));
    }

    void magnitudeFailures()
    {
        // A magnitude has no sign, so 5 - 6 cannot be represented: the left operand stays 5 and
        // the failure is reported.
        BigUnsigned small(5);
        small -= BigUnsigned(6);
        QVERIFY(small == BigUnsigned(5));
        QCOMPARE(m_asserts.size(), 1);
        QVERIFY(m_asserts.last().endsWith("Error: BigUnsigned::underflow"));

        // Both outputs start at 9 to show that a failing divide() still writes them: the quotient
        // becomes 0 and the remainder the dividend.
        BigUnsigned quotient(9);
        BigUnsigned remainder(9);
        QVERIFY(!BigUnsigned(7).divide(BigUnsigned(), quotient, remainder));
        QVERIFY(quotient.isZero());
        QVERIFY(remainder == BigUnsigned(7));
        QCOMPARE(m_asserts.size(), 2);
        QVERIFY(m_asserts.last().endsWith("Error: BigUnsigned::overflow"));

        // At this level a division by zero leaves the value as it was, unlike BigRational, which
        // turns to zero.
        BigInteger value(7);
        value /= BigInteger(0);
        QVERIFY(value == BigInteger(7));
    }

    void magnitudeDivisionIsExact()
    {
        // Reassembling quotient and remainder must give the dividend back, across many shapes.
        QRandomGenerator random(20261213);
        for (int round = 0; round < 2000; ++round) {
            // The upper limit of bounded() is exclusive: dividends have up to 11 limbs and
            // divisors up to 7. Some dividends are therefore shorter than their divisor, which
            // must give quotient 0.
            const BigUnsigned dividend = randomMagnitude(random, int(random.bounded(1, 12)));
            BigUnsigned divisor = randomMagnitude(random, int(random.bounded(1, 8)));
            // A one-limb random magnitude can be zero, which divide() would refuse.
            if (divisor.isZero())
                divisor = BigUnsigned(1);
            BigUnsigned quotient;
            BigUnsigned remainder;
            QVERIFY(dividend.divide(divisor, quotient, remainder));
            // The two checks belong together: reassembly alone would also accept a quotient that
            // is too small with a remainder that is too large.
            QVERIFY2(remainder < divisor, qPrintable(QString::number(round)));
            QVERIFY2(quotient * divisor + remainder == dividend, qPrintable(QString::number(round)));
            // Results must be trimmed: a zero top limb is allowed only when it is the sole limb,
            // which is how zero is stored.
            QVERIFY(quotient.limbCount() == 1 || quotient.limbs().last() != 0);
            QVERIFY(remainder.limbCount() == 1 || remainder.limbs().last() != 0);
        }
        // The classic hard case: a quotient limb estimate two too large.
        const BigUnsigned dividend = BigUnsigned::fromLimbs({0, 0, 0x80000000u, 0x7fffffffu});
        const BigUnsigned divisor = BigUnsigned::fromLimbs({1, 0, 0x80000000u});
        BigUnsigned quotient;
        BigUnsigned remainder;
        // The exact quotient is 0xfffffffe and the remainder {2, 0xffffffff, 0x7fffffff}, just
        // below the divisor.
        dividend.divide(divisor, quotient, remainder);
        QVERIFY(quotient * divisor + remainder == dividend);
        QVERIFY(remainder < divisor);
    }

    void shifts()
    {
        // Bits 0 and 31 move to 33 and 64, giving {0, 2, 1}. Shifting right by one puts them at 32
        // and 63, so the top limb empties and must be dropped.
        BigUnsigned value(0x80000001u);
        value <<= 33;
        QCOMPARE(value.limbs(), (QList<quint32>{0, 2, 1}));
        value >>= 1;
        QCOMPARE(value.limbs(), (QList<quint32>{0, 0x80000001u}));
        value >>= 64;
        QVERIFY(value.isZero());
        QCOMPARE(value.limbs(), QList<quint32>{0});
        BigUnsigned zero;
        // Shifting zero must not grow it: it stays a single zero limb.
        zero <<= 100;
        QCOMPARE(zero.limbs(), QList<quint32>{0});
        // fromLimbs() trims zero limbs from the top, and an empty list means zero.
        QVERIFY(BigUnsigned::fromLimbs({5, 0, 0}) == BigUnsigned(5));
        QCOMPARE(BigUnsigned::fromLimbs({}).limbs(), QList<quint32>{0});
    }

    void compare_data()
    {
        QTest::addColumn<BigRational>("a");
        QTest::addColumn<BigRational>("b");
        QTest::addColumn<int>("order"); // -1: a < b, 0: equal, 1: a > b

        QTest::newRow("-1/2 vs -1/3") << fraction(-1, 2) << fraction(-1, 3) << -1;
        QTest::newRow("1/3 vs 1/2") << fraction(1, 3) << fraction(1, 2) << -1;
        QTest::newRow("-1 vs 0") << BigRational(-1) << BigRational() << -1;
        QTest::newRow("0 vs 1/1000000") << BigRational() << fraction(1, 1000000) << -1;
        QTest::newRow("-5 vs 1/7") << BigRational(-5) << fraction(1, 7) << -1;
        QTest::newRow("1/4+1/4 vs 1/2") << fraction(1, 4) + fraction(1, 4) << fraction(1, 2) << 0;
        QTest::newRow("0 vs 0") << BigRational() << BigRational(0.0) << 0;
        // The two values are neighbouring doubles, one unit in the last place apart, so an
        // approximate comparison could take them for equal.
        QTest::newRow("nearby doubles") << BigRational(0.1) << BigRational(std::nextafter(0.1, 1.0)) << -1;
        QTest::newRow("same denominator") << fraction(3, 8) << fraction(5, 8) << -1;
        // Added as doubles, the tiny part would be rounded away. The exact sum keeps it, so the
        // two sides must differ.
        QTest::newRow("huge vs huge+tiny") << BigRational(std::ldexp(1.0, 200))
                                           << BigRational(std::ldexp(1.0, 200)) + BigRational(std::ldexp(1.0, -200))
                                           << -1;
    }
    // Asks for both operand orders of < and >, so the operators must agree with each other as well
    // as with the expected order.
    void compare()
    {
        QFETCH(BigRational, a);
        QFETCH(BigRational, b);
        QFETCH(int, order);
        QCOMPARE(a < b, order < 0);
        QCOMPARE(b > a, order < 0);
        QCOMPARE(a > b, order > 0);
        QCOMPARE(b < a, order > 0);
        QCOMPARE(a == b, order == 0);
        QCOMPARE(a != b, order != 0);
    }

    // Without an upper neighbour the upper column is a placeholder that the test does not read.
    void keysBetweenNeighbours_data()
    {
        QTest::addColumn<BigRational>("lower");
        QTest::addColumn<BigRational>("upper");
        QTest::addColumn<bool>("hasUpper");
        QTest::addColumn<QList<BigRational>>("expected");

        QTest::newRow("three between 1 and 2")
            << BigRational(1) << BigRational(2) << true
            << QList<BigRational>{fraction(5, 4), fraction(3, 2), fraction(7, 4)};
        QTest::newRow("three after 4") << BigRational(4) << BigRational() << false
                                       << QList<BigRational>{BigRational(5), BigRational(6), BigRational(7)};
        // The gap of 2/3 is cut into three steps of 2/9, so the keys are -1/9 and 1/9 and zero is
        // stepped over.
        QTest::newRow("two between -1/3 and 1/3")
            << fraction(-1, 3) << fraction(1, 3) << true
            << QList<BigRational>{fraction(-1, 9), fraction(1, 9)};
    }
    void keysBetweenNeighbours()
    {
        QFETCH(BigRational, lower);
        QFETCH(BigRational, upper);
        QFETCH(bool, hasUpper);
        QFETCH(QList<BigRational>, expected);
        const int n = int(expected.size());
        // With no upper neighbour the bound lies n + 1 above the lower one, which makes the step
        // exactly 1: three keys after 4 use the bound 8 and become 5, 6 and 7. Between 1 and 2 the
        // step is 1/4.
        const BigRational bound = hasUpper ? upper : lower + BigRational(n + 1);
        const BigRational step = (bound - lower) / BigRational(n + 1);
        for (int i = 1; i <= n; ++i) {
            const BigRational key = lower + BigRational(i) * step;
            QVERIFY2(key == expected.at(i - 1), qPrintable(QString::number(i)));
            // Strictly inside on both sides, as a key equal to a neighbour would leave their order
            // undecided.
            QVERIFY(lower < key);
            QVERIFY(key < bound);
        }
    }

    void repeatedInsertionStaysOrdered()
    {
        // Each new key goes between the fixed lower neighbour and the key inserted just before it.
        const BigRational lower(1);
        // The list runs downwards: the key at index i is 1 + 2^-i, starting with 2 at index 0.
        QList<BigRational> keys{BigRational(2)};
        keys.reserve(10001);
        for (int i = 0; i < 10000; ++i)
            keys.append(lower + (keys.last() - lower) / BigRational(2));
        // With the lower neighbour at the end, the loop below also proves that the deepest key has
        // not collapsed onto it.
        keys.append(lower);
        for (qsizetype i = 1; i < keys.size(); ++i)
            QVERIFY2(keys.at(i) < keys.at(i - 1), qPrintable(QString::number(i)));
        // The last key before the lower neighbour is (2^10000 + 1) / 2^10000. Halving adds one bit
        // to the denominator, and after 10000 insertions it takes 313 limbs.
        QVERIFY(keys.at(keys.size() - 2).denominator().magnitude() == powerOfTwo(10000));

        // The deepest key still travels through its stream form.
        const BigRational deepest = keys.at(keys.size() - 2);
        QByteArray bytes = streamed(deepest);
        QDataStream in(bytes);
        BigRational read;
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(read == deepest);
        QVERIFY(m_asserts.isEmpty());
    }

    // A number is written as its numerator followed by its denominator: a four-byte sign, an
    // eight-byte limb count, then four-byte limbs with the lowest first.
    void streamBytes_data()
    {
        QTest::addColumn<BigRational>("value");
        QTest::addColumn<int>("order");
        QTest::addColumn<QByteArray>("hex");

        QTest::newRow("1/2") << fraction(1, 2) << int(QDataStream::BigEndian)
                             << QByteArray("00000001" "0000000000000001" "00000001"
                                           "00000001" "0000000000000001" "00000002");
        // Zero is written with sign 0 and still carries one limb; a count of 0 is not a valid
        // form.
        QTest::newRow("0") << BigRational() << int(QDataStream::BigEndian)
                           << QByteArray("00000000" "0000000000000001" "00000000"
                                         "00000001" "0000000000000001" "00000001");
        // 2^32 needs two limbs, 0 and then 1, and the sign -1 is written as ffffffff.
        QTest::newRow("-2^32/3") << BigRational(BigInteger(-1, BigUnsigned(quint64(1) << 32)), BigInteger(3))
                                 << int(QDataStream::BigEndian)
                                 << QByteArray("ffffffff" "0000000000000002" "00000000" "00000001"
                                               "00000001" "0000000000000001" "00000003");
        // Byte order turns around the bytes inside a field, while the fields keep their sequence.
        QTest::newRow("1/2 little endian") << fraction(1, 2) << int(QDataStream::LittleEndian)
                                           << QByteArray("01000000" "0100000000000000" "01000000"
                                                         "01000000" "0100000000000000" "02000000");
    }
    void streamBytes()
    {
        QFETCH(BigRational, value);
        QFETCH(int, order);
        QFETCH(QByteArray, hex);
        const QByteArray bytes = streamed(value, QDataStream::ByteOrder(order));
        QCOMPARE(bytes.toHex(), hex);

        QDataStream in(bytes);
        in.setByteOrder(QDataStream::ByteOrder(order));
        // Starting from 7 makes a read that changes nothing fail the comparison.
        BigRational read(7);
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        // Nothing may be left over, or whatever follows the number in a stream would be read from
        // the wrong place.
        QVERIFY(in.atEnd());
        QVERIFY(read == value);
    }

    void variantForm()
    {
        // Reading a variant finds the type by this name, so changing the name would make stored
        // variants unreadable.
        QCOMPARE(QMetaType::fromName("BigRational"), QMetaType::fromType<BigRational>());
        const BigRational key = fraction(-7, 3);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // Writer and reader must set the same version, because the layout of a variant's
            // header depends on it.
            out.setVersion(19);
            out << QVariant::fromValue(key);
        }
        // The registered name travels in the stream and is followed by the number's own form.
        QVERIFY(bytes.contains("BigRational"));
        // streamed() keeps the default stream version, so this also requires the number's own
        // bytes to be the same in both versions.
        QVERIFY(bytes.endsWith(streamed(key)));
        QDataStream in(bytes);
        in.setVersion(19);
        QVariant read;
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(read.metaType(), QMetaType::fromType<BigRational>());
        QVERIFY(read.value<BigRational>() == key);

        // Inside a variant the keys still compare.
        QCOMPARE(QVariant::compare(QVariant::fromValue(fraction(1, 3)), QVariant::fromValue(fraction(1, 2))),
                 QPartialOrdering::Less);
        QVERIFY(QVariant::fromValue(fraction(1, 2)) == QVariant::fromValue(fraction(2, 4)));
        // A variant without a value converts to the default number, zero.
        QVERIFY(QVariant().value<BigRational>() == BigRational());
    }

    void greatestCommonDivisor_data()
    {
        QTest::addColumn<BigUnsigned>("a");
        QTest::addColumn<BigUnsigned>("b");
        QTest::addColumn<BigUnsigned>("expected");

        QTest::newRow("small") << BigUnsigned(84) << BigUnsigned(36) << BigUnsigned(12);
        QTest::newRow("zero right") << BigUnsigned(7) << BigUnsigned() << BigUnsigned(7);
        QTest::newRow("zero left") << BigUnsigned() << BigUnsigned(7) << BigUnsigned(7);
        // Neighbouring Fibonacci numbers share no factor, yet the plain algorithm needs the
        // largest number of steps to find that out.
        const auto [f1, f2] = fibonacciPair(999);
        QTest::newRow("fibonacci 999 limbs") << f2 << f1 << BigUnsigned(1);
        QTest::newRow("equal") << f2 << f2 << f2;

        // All the random rows below draw from this one generator, so adding or moving a draw
        // changes the operands of the rows after it.
        QRandomGenerator random(1103);
        const auto [g1, g2] = fibonacciPair(200);
        const BigUnsigned factor = randomMagnitude(random, 3);
        // As g1 and g2 are coprime, the common divisor is the factor itself.
        QTest::newRow("fibonacci times a factor") << g1 * factor << g2 * factor << factor;
        const BigUnsigned twos = powerOfTwo(77);
        // The extra 3 leaves the expected divisor at 2^77 because g1 is not a multiple of 3.
        // Another limb count for the pair could change that.
        QTest::newRow("fibonacci times a power of two") << g1 * twos << g2 * (twos * BigUnsigned(3)) << twos;
        // The leading bits of the smaller operand are all zero: only a full division helps.
        const BigUnsigned small = randomMagnitude(random, 2);
        const BigUnsigned large = randomMagnitude(random, 300) * small;
        // small divides both operands, but the random cofactor may also share a 2 or a 3 with the
        // 6, so the expected value is left to euclid().
        QTest::newRow("huge quotient") << large << small * BigUnsigned(6) << euclid(large, small * BigUnsigned(6));
        // The lengths vary independently: a has 1 to 40 limbs and b up to 45 before the common
        // factor of 1 to 4 limbs is multiplied in, so either one can be the longer.
        for (int row = 0; row < 40; ++row) {
            const BigUnsigned common = randomMagnitude(random, 1 + row % 4);
            const BigUnsigned a = randomMagnitude(random, 1 + row) * common;
            const BigUnsigned b = randomMagnitude(random, 1 + (row * 7) % 45) * common;
            QTest::addRow("random %d", row) << a << b << euclid(a, b);
        }
    }
    void greatestCommonDivisor()
    {
        QFETCH(BigUnsigned, a);
        QFETCH(BigUnsigned, b);
        QFETCH(BigUnsigned, expected);
        // The result must not depend on the order of the operands, and comparing limbs also
        // requires it to be trimmed.
        QCOMPARE(BigUnsigned::gcd(a, b).limbs(), expected.limbs());
        QCOMPARE(BigUnsigned::gcd(b, a).limbs(), expected.limbs());
        QVERIFY(m_asserts.isEmpty());
    }

    void longestKeysRead()
    {
        // Consecutive Fibonacci numbers are coprime: the largest key a stream may hold is read;
        // the same numbers with a common factor are not in normal form and are refused.
        const auto [f1, f2] = fibonacciPair(999);
        {
            QDataStream in(streamedParts(f1, f2));
            BigRational read;
            in >> read;
            QCOMPARE(int(in.status()), int(QDataStream::Ok));
            QCOMPARE(read.numerator().magnitude().limbs(), f1.limbs());
            QCOMPARE(read.denominator().magnitude().limbs(), f2.limbs());
        }
        // With the factor's three limbs the parts stay at 993 limbs or fewer, below the limit of
        // 999, so the refusal comes from the common factor and not from the length.
        const auto [g1, g2] = fibonacciPair(990);
        const BigUnsigned factor = BigUnsigned::fromLimbs({0x9e3779b9u, 0x7f4a7c15u, 3});
        QDataStream in(streamedParts(g1 * factor, g2 * factor));
        BigRational read(5);
        in >> read;
        QCOMPARE(int(in.status()), int(QDataStream::ReadCorruptData));
        QVERIFY(read == BigRational());
    }

    // Rows hold big-endian bytes in the layout of streamBytes_data(), with one rule broken per
    // row.
    void corruptStream_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("position"); // where reading stops; -1: not checked

        const int corrupt = int(QDataStream::ReadCorruptData);
        // 0x3e8 is 1000, one limb over the limit. Position 12 is just past the sign and the count,
        // so the count must be refused before a limb is read.
        QTest::newRow("numerator count 1000")
            << QByteArray("00000001" "00000000000003e8" "00000001" "00000001" "0000000000000001" "00000002")
            << corrupt << qint64(12);
        // The numerator takes 16 bytes and the denominator's sign and count 12 more, so reading
        // stops at 28.
        QTest::newRow("denominator count 1000")
            << QByteArray("00000001" "0000000000000001" "00000001" "00000001" "00000000000003e8" "00000002")
            << corrupt << qint64(28);
        QTest::newRow("negative count")
            << QByteArray("00000001" "ffffffffffffffff" "00000001" "00000001" "0000000000000001" "00000002")
            << corrupt << qint64(12);
        // A count this large must be refused before it is used to reserve memory or to loop.
        QTest::newRow("huge count")
            << QByteArray("00000001" "7fffffffffffffff" "00000001") << corrupt << qint64(12);
        QTest::newRow("count 0")
            << QByteArray("00000000" "0000000000000000" "00000001" "0000000000000001" "00000001")
            << corrupt << qint64(12);
        QTest::newRow("sign 2")
            << QByteArray("00000002" "0000000000000001" "00000001" "00000001" "0000000000000001" "00000002")
            << corrupt << qint64(-1);
        QTest::newRow("sign 0 with non-zero limb")
            << QByteArray("00000000" "0000000000000001" "00000005" "00000001" "0000000000000001" "00000002")
            << corrupt << qint64(-1);
        QTest::newRow("sign 1 with zero magnitude")
            << QByteArray("00000001" "0000000000000001" "00000000" "00000001" "0000000000000001" "00000001")
            << corrupt << qint64(-1);
        // The value 1 fits in one limb, so a second, zero limb would give the same number two
        // stream forms.
        QTest::newRow("untrimmed limbs")
            << QByteArray("00000001" "0000000000000002" "00000001" "00000000"
                          "00000001" "0000000000000001" "00000002")
            << corrupt << qint64(-1);
        QTest::newRow("zero denominator")
            << QByteArray("00000001" "0000000000000001" "00000001" "00000000" "0000000000000001" "00000000")
            << corrupt << qint64(-1);
        QTest::newRow("negative denominator")
            << QByteArray("00000001" "0000000000000001" "00000001" "ffffffff" "0000000000000001" "00000002")
            << corrupt << qint64(-1);
        // The reader refuses an unreduced fraction instead of reducing it, so equal numbers have
        // equal bytes.
        QTest::newRow("reducible 2/4")
            << QByteArray("00000001" "0000000000000001" "00000002" "00000001" "0000000000000001" "00000004")
            << corrupt << qint64(-1);
        QTest::newRow("zero over 2")
            << QByteArray("00000000" "0000000000000001" "00000000" "00000001" "0000000000000001" "00000002")
            << corrupt << qint64(-1);
        // Two limbs are announced and one is present. Running out of data must be told apart from
        // data that breaks a rule.
        QTest::newRow("truncated") << QByteArray("00000001" "0000000000000002" "00000001")
                                   << int(QDataStream::ReadPastEnd) << qint64(-1);
        QTest::newRow("empty") << QByteArray() << int(QDataStream::ReadPastEnd) << qint64(-1);
    }
    void corruptStream()
    {
        QFETCH(QByteArray, hex);
        QFETCH(int, status);
        QFETCH(qint64, position);
        const QByteArray bytes = QByteArray::fromHex(hex);
        // The buffer's position shows how far reading got.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        // A start value other than zero proves that a rejected read overwrites its target.
        BigRational read(5);
        in >> read;
        QCOMPARE(int(in.status()), status);
        // Never an invalid number: a rejected read leaves zero.
        QVERIFY(read == BigRational());
        QCOMPARE(read.denominator().magnitude().limbs(), QList<quint32>{1});
        if (position >= 0)
            QCOMPARE(buffer.pos(), position);
        // Bad input is reported through the stream status and must not raise a soft assertion.
        QVERIFY(m_asserts.isEmpty());
    }
};

// Numbers and streams need no window system, so the tests run with a plain core application.
QTEST_GUILESS_MAIN(TestBigRational)
#include "tst_bigrational.moc"
