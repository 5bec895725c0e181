/*
 * Implements exact fraction arithmetic on BigInteger pairs, together with a strict binary stream
 * form. The arithmetic operators build an unreduced numerator and denominator and hand them to the
 * two-integer constructor, whose normalize call reduces them. Reading from a stream goes the other
 * way: it refuses what is not already reduced and stores the fields directly. Field-by-field
 * equality and the sign test in operator< depend on that normal form.
 */
#include "scene/BigRational.h"

#include "core/SoftAssert.h"

#include <QDataStream>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

// A stream may not claim more limbs than this for one number; anything at or above it is damage.
constexpr qint64 maxStreamLimbs = 1000;

BigInteger shiftedLeft(const BigInteger& value, qint64 bits)
{
    BigUnsigned magnitude(value.magnitude());
    magnitude <<= bits;
    return BigInteger(value.sign(), magnitude);
}

// Zero is written as sign 0, count 1 and one limb 0, because a magnitude holds at least one limb.
void writeInteger(QDataStream& stream, const BigInteger& value)
{
    const QList<quint32>& limbs = value.magnitude().limbs();
    stream << qint32(value.sign()) << qint64(limbs.size());
    for (quint32 limb : limbs)
        stream << limb;
}

// Reads one signed number and accepts only the trimmed form with a matching sign.
bool readInteger(QDataStream& stream, BigInteger& value)
{
    qint32 sign = 0;
    qint64 count = 0;
    stream >> sign >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Refused counts read no limbs, so the stream stays right after the count.
    if (count < 1 || count >= maxStreamLimbs || sign < -1 || sign > 1)
        return false;
    QList<quint32> limbs(count, 0);
    for (quint32& limb : limbs)
        stream >> limb;
    if (stream.status() != QDataStream::Ok)
        return false;
    // A top limb of zero is allowed only for the number zero itself, whose count is 1.
    if (count > 1 && limbs.last() == 0)
        return false;
    const BigUnsigned magnitude = BigUnsigned::fromLimbs(limbs);
    if ((sign == 0) != magnitude.isZero())
        return false;
    value = BigInteger(sign, magnitude);
    return true;
}

void registerBigRational()
{
    BigRational::registerMetaType();
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerBigRational)

BigRational::BigRational()
    : m_numerator(0)
    , m_denominator(1)
{
}

BigRational::BigRational(int value)
    : m_numerator(value)
    , m_denominator(1)
{
}

BigRational::BigRational(double value)
    : m_numerator(0)
    , m_denominator(1)
{
    if (!std::isfinite(value)) {
        SOFT_ASSERT(false, "Error: BigRational::double");
        return;
    }
    // frexp gives value = fraction * 2^exponent, with the fraction's size in [0.5, 1) unless it is
    // zero. For 0.75 the exponent is 0 and the loop takes the bits 1 and 1, which leaves numerator
    // 3 and exponent -2, so the denominator becomes 4.
    int exponent = 0;
    double fraction = std::frexp(value, &exponent);
    // Each step moves one bit of the 53-bit significand from the fraction into the numerator.
    for (int i = 0; i < 53 && fraction != 0.0; ++i) {
        fraction *= 2.0;
        // trunc rounds toward zero, so a negative value yields digits 0 and -1 and the numerator
        // grows downward.
        const double digit = std::trunc(fraction);
        fraction -= digit;
        m_numerator = shiftedLeft(m_numerator, 1);
        m_numerator += BigInteger(int(digit));
        --exponent;
    }
    // What is left of the exponent is a whole power of two: 6.0 ends the loop with numerator 3 and
    // exponent 1, giving 6/1.
    if (exponent > 0)
        m_numerator = shiftedLeft(m_numerator, exponent);
    else if (exponent < 0)
        m_denominator = shiftedLeft(m_denominator, -qint64(exponent));
    normalize();
}

BigRational::BigRational(const BigInteger& numerator, const BigInteger& denominator)
    : m_numerator(numerator)
    , m_denominator(denominator)
{
    normalize();
}

bool BigRational::normalize()
{
    // The sign moves to the numerator, which lets operator< compare cross products without looking
    // at the denominators' signs.
    if (m_denominator.sign() < 0) {
        m_numerator = -m_numerator;
        m_denominator = -m_denominator;
    }
    if (m_denominator.sign() == 0) {
        SOFT_ASSERT(false, "Error: BigRational::overflow");
        m_numerator = BigInteger(0);
        m_denominator = BigInteger(1);
        return false;
    }
    if (m_numerator.isZero()) {
        m_denominator = BigInteger(1);
        return true;
    }
    const BigUnsigned divisor = BigUnsigned::gcd(m_numerator.magnitude(), m_denominator.magnitude());
    if (divisor == BigUnsigned(1))
        return true;
    // The divisor divides both fields, so these divisions leave no remainder: 6/8 has divisor 2
    // and becomes 3/4.
    const BigInteger factor(1, divisor);
    m_numerator /= factor;
    m_denominator /= factor;
    return true;
}

BigRational BigRational::operator+(const BigRational& other) const
{
    // With equal denominators the cross products are saved; 1/4 + 1/4 gives 2/4, which the
    // constructor reduces to 1/2.
    if (m_denominator == other.m_denominator)
        return BigRational(m_numerator + other.m_numerator, m_denominator);
    return BigRational(m_numerator * other.m_denominator + other.m_numerator * m_denominator,
                       m_denominator * other.m_denominator);
}

BigRational BigRational::operator-(const BigRational& other) const
{
    if (m_denominator == other.m_denominator)
        return BigRational(m_numerator - other.m_numerator, m_denominator);
    return BigRational(m_numerator * other.m_denominator - other.m_numerator * m_denominator,
                       m_denominator * other.m_denominator);
}

BigRational BigRational::operator*(const BigRational& other) const
{
    return BigRational(m_numerator * other.m_numerator, m_denominator * other.m_denominator);
}

BigRational BigRational::operator/(const BigRational& other) const
{
    // A negative divisor makes the new denominator negative and normalize moves the sign: 1/2
    // divided by -3/4 is 4/-6, then -2/3. A zero divisor makes it zero, which ends in normalize's
    // overflow branch.
    return BigRational(m_numerator * other.m_denominator, m_denominator * other.m_numerator);
}

bool BigRational::operator<(const BigRational& other) const
{
    // Denominators are positive, so each cross product has the sign of its numerator.
    const int signA = m_numerator.sign();
    const int signB = other.m_numerator.sign();
    if (signA != signB)
        return signA < signB;
    if (signA == 0)
        return false;
    BigUnsigned a;
    BigUnsigned b;
    if (m_denominator == other.m_denominator) {
        a = m_numerator.magnitude();
        b = other.m_numerator.magnitude();
    } else {
        a = m_numerator.magnitude() * other.m_denominator.magnitude();
        b = other.m_numerator.magnitude() * m_denominator.magnitude();
    }
    // For negatives the order flips: -1/2 against -1/3 compares 3 with 2, so -1/2 is less.
    return signA > 0 ? a < b : b < a;
}

void BigRational::registerMetaType()
{
    qRegisterMetaType<BigRational>("BigRational");
}

QDataStream& operator<<(QDataStream& stream, const BigRational& value)
{
    writeInteger(stream, value.numerator());
    writeInteger(stream, value.denominator());
    return stream;
}

QDataStream& operator>>(QDataStream& stream, BigRational& value)
{
    // Every refusal below returns early, so the result is set to 0/1 first.
    value = BigRational();
    BigInteger numerator;
    BigInteger denominator;
    if (!readInteger(stream, numerator) || !readInteger(stream, denominator) || denominator.sign() != 1) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    // Only the normal form is accepted: keys compare field by field, so a reducible fraction
    // would break equality with the same number written elsewhere.
    if (!numerator.isZero()
        && BigUnsigned::gcd(numerator.magnitude(), denominator.magnitude()) != BigUnsigned(1)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    // The gcd test leaves zero out, so a form such as 0/5 is caught here.
    if (numerator.isZero() && denominator != BigInteger(1)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    // Already in normal form: the divisor is not computed a second time.
    value.m_numerator = numerator;
    value.m_denominator = denominator;
    return stream;
}
