#pragma once

#include "scene/BigInteger.h"

#include <QMetaType>

class QDataStream;

// An exact fraction of unbounded size, the order key of an item among its siblings. Always in normal
// form (positive denominator, no common factor, zero is 0/1), so two values are equal exactly when
// their fields are equal.
//
// Nothing here throws. A failure (an infinite or NaN double, a division by zero) is reported as a
// soft assertion with its fixed text ("Error: BigRational::double", "Error: BigRational::overflow")
// and gives the value 0/1.
class BigRational
{
public:
    BigRational();
    BigRational(int value);
    // Exact: every finite double is a fraction with a power-of-two denominator.
    explicit BigRational(double value);
    // Brought into normal form; a zero denominator is reported as overflow and gives 0/1.
    BigRational(const BigInteger& numerator, const BigInteger& denominator);

    const BigInteger& numerator() const { return m_numerator; }
    const BigInteger& denominator() const { return m_denominator; }
    int sign() const { return m_numerator.sign(); }

    BigRational operator+(const BigRational& other) const;
    BigRational operator-(const BigRational& other) const;
    BigRational operator*(const BigRational& other) const;
    BigRational operator/(const BigRational& other) const;

    bool operator<(const BigRational& other) const;
    bool operator>(const BigRational& other) const { return other < *this; }
    bool operator<=(const BigRational& other) const { return !(other < *this); }
    bool operator>=(const BigRational& other) const { return !(*this < other); }
    bool operator==(const BigRational& other) const
    {
        return m_numerator == other.m_numerator && m_denominator == other.m_denominator;
    }
    bool operator!=(const BigRational& other) const { return !(*this == other); }

    // Brings the value into normal form in place; returns false (and leaves 0/1) for a zero
    // denominator.
    bool normalize();

    // Registers the meta-type under the name "BigRational" (also done when the library loads).
    static void registerMetaType();

private:
    // Takes a read number as it is: the reader has checked the normal form itself.
    friend QDataStream& operator>>(QDataStream& stream, BigRational& value);

    BigInteger m_numerator;
    BigInteger m_denominator;
};

// Stream form: numerator then denominator, each a signed 32-bit sign, a signed 64-bit limb count and
// the limbs, least significant first, in the stream's byte order.
QDataStream& operator<<(QDataStream& stream, const BigRational& value);
// Reads only a valid number in normal form. Anything else (a limb count out of range, a sign that
// does not fit its magnitude, untrimmed limbs, a zero or negative denominator, a reducible fraction)
// gives 0/1 and sets the stream's status to ReadCorruptData.
QDataStream& operator>>(QDataStream& stream, BigRational& value);

Q_DECLARE_METATYPE(BigRational)
