#pragma once

#include "scene/BigUnsigned.h"

// A signed integer of unbounded size: a sign (-1, 0 or +1) and a magnitude; the sign is 0 exactly
// when the magnitude is zero.
class BigInteger
{
public:
    BigInteger();
    BigInteger(int value);
    // A sign that does not match the magnitude is corrected: zero magnitude gives sign 0, and any
    // other sign of a non-zero magnitude is taken as -1 (negative) or +1 (positive).
    BigInteger(int sign, const BigUnsigned& magnitude);

    int sign() const { return m_sign; }
    const BigUnsigned& magnitude() const { return m_magnitude; }
    bool isZero() const { return m_sign == 0; }

    bool operator==(const BigInteger& other) const
    {
        return m_sign == other.m_sign && m_magnitude == other.m_magnitude;
    }
    bool operator!=(const BigInteger& other) const { return !(*this == other); }
    bool operator<(const BigInteger& other) const;

    BigInteger operator-() const;
    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    // Truncating division. A zero divisor is reported as overflow and leaves the value unchanged.
    BigInteger& operator/=(const BigInteger& other);
    BigInteger operator+(const BigInteger& other) const;
    BigInteger operator-(const BigInteger& other) const;
    BigInteger operator*(const BigInteger& other) const;
    BigInteger operator/(const BigInteger& other) const;

private:
    int m_sign = 0;
    BigUnsigned m_magnitude;
};
