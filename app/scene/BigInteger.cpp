/*
 * Does signed arithmetic by handling the signs here and leaving the digits to BigUnsigned.
 * Subtraction goes through addition of the negated operand, and the binary operators +, - and /
 * copy the left side and apply the compound form. The results keep the rule that sign 0 and a zero
 * magnitude go together, which equality, operator< and isZero rely on.
 */
#include "scene/BigInteger.h"

#include <cstdlib>

BigInteger::BigInteger() = default;

// Widening to qint64 before negating keeps the smallest int from overflowing.
BigInteger::BigInteger(int value)
    : m_sign(value > 0 ? 1 : (value < 0 ? -1 : 0))
    , m_magnitude(value < 0 ? quint64(-qint64(value)) : quint64(value))
{
}

BigInteger::BigInteger(int sign, const BigUnsigned& magnitude)
    : m_sign(magnitude.isZero() ? 0 : (sign < 0 ? -1 : 1))
    , m_magnitude(magnitude)
{
}

bool BigInteger::operator<(const BigInteger& other) const
{
    if (m_sign != other.m_sign)
        return m_sign < other.m_sign;
    if (m_sign >= 0)
        return m_magnitude < other.m_magnitude;
    // For two negatives the larger magnitude is the smaller number: -5 < -3 because 3 < 5.
    return other.m_magnitude < m_magnitude;
}

BigInteger BigInteger::operator-() const
{
    BigInteger result(*this);
    result.m_sign = -m_sign;
    return result;
}

BigInteger& BigInteger::operator+=(const BigInteger& other)
{
    if (m_sign == 0) {
        *this = other;
        return *this;
    }
    if (other.m_sign == 0)
        return *this;
    if (m_sign == other.m_sign) {
        m_magnitude += other.m_magnitude;
        return *this;
    }
    if (m_magnitude == other.m_magnitude) {
        *this = BigInteger();
        return *this;
    }
    if (m_magnitude < other.m_magnitude) {
        // A magnitude cannot go below zero, so the smaller one is taken from the larger: 3 + (-5)
        // gives 5 - 3 = 2 with the sign of -5.
        BigUnsigned magnitude(other.m_magnitude);
        magnitude -= m_magnitude;
        m_magnitude = magnitude;
        m_sign = other.m_sign;
    } else {
        m_magnitude -= other.m_magnitude;
    }
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other)
{
    return *this += -other;
}

BigInteger& BigInteger::operator/=(const BigInteger& other)
{
    BigUnsigned quotient;
    BigUnsigned remainder;
    if (!m_magnitude.divide(other.m_magnitude, quotient, remainder))
        return *this;
    m_sign *= other.m_sign;
    m_magnitude = quotient;
    // Truncation can reach zero: -1 / 2 has quotient 0, and its sign must become 0.
    if (m_magnitude.isZero())
        m_sign = 0;
    return *this;
}

BigInteger BigInteger::operator+(const BigInteger& other) const
{
    BigInteger result(*this);
    result += other;
    return result;
}

BigInteger BigInteger::operator-(const BigInteger& other) const
{
    BigInteger result(*this);
    result -= other;
    return result;
}

BigInteger BigInteger::operator*(const BigInteger& other) const
{
    return BigInteger(m_sign * other.m_sign, m_magnitude * other.m_magnitude);
}

BigInteger BigInteger::operator/(const BigInteger& other) const
{
    BigInteger result(*this);
    result /= other;
    return result;
}
