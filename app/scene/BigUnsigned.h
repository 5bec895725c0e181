#pragma once

#include <QList>
#include <QtGlobal>

// An unsigned integer of unbounded size: 32-bit limbs, least significant first. Always trimmed: at
// least one limb, the top limb non-zero unless the value is zero, and zero is exactly one limb 0.
//
// Failures (a larger subtrahend, a zero divisor) are reported as soft assertions with the fixed texts
// "Error: BigUnsigned::underflow" and "Error: BigUnsigned::overflow"; the program goes on with the
// defined fallback documented at each operation, so a damaged key never ends the process.
class BigUnsigned
{
public:
    BigUnsigned();
    BigUnsigned(quint64 value);

    // Builds a value from limbs, least significant first; trailing zero limbs are trimmed away.
    static BigUnsigned fromLimbs(const QList<quint32>& limbs);

    const QList<quint32>& limbs() const { return m_limbs; }
    int limbCount() const { return int(m_limbs.size()); }
    bool isZero() const { return m_limbs.size() == 1 && m_limbs.first() == 0; }
    // Number of significant bits; 0 for zero.
    qint64 bitLength() const;
    // Number of trailing zero bits; 0 for zero.
    qint64 trailingZeroBits() const;

    bool operator==(const BigUnsigned& other) const { return m_limbs == other.m_limbs; }
    bool operator!=(const BigUnsigned& other) const { return m_limbs != other.m_limbs; }
    bool operator<(const BigUnsigned& other) const;
    bool operator>(const BigUnsigned& other) const { return other < *this; }
    bool operator<=(const BigUnsigned& other) const { return !(other < *this); }
    bool operator>=(const BigUnsigned& other) const { return !(*this < other); }

    BigUnsigned& operator+=(const BigUnsigned& other);
    // A larger subtrahend is reported as underflow and leaves the value unchanged.
    BigUnsigned& operator-=(const BigUnsigned& other);
    BigUnsigned operator+(const BigUnsigned& other) const;
    BigUnsigned operator-(const BigUnsigned& other) const;
    BigUnsigned operator*(const BigUnsigned& other) const;

    // Quotient and remainder of *this / divisor. A zero divisor is reported as overflow and gives
    // quotient 0 and *this as remainder; the return value is false then.
    bool divide(const BigUnsigned& divisor, BigUnsigned& quotient, BigUnsigned& remainder) const;

    BigUnsigned& operator<<=(qint64 bits);
    BigUnsigned& operator>>=(qint64 bits);

    // Greatest common divisor; gcd(x, 0) is x. Lehmer's method: about 31 bits of the Euclidean
    // sequence per pass over the limbs, so that the normal-form check of a key read from a file
    // stays cheap up to the longest key a stream may hold (consecutive Fibonacci numbers of 999
    // limbs are Euclid's worst case: one bit per step).
    static BigUnsigned gcd(const BigUnsigned& x, const BigUnsigned& y);

private:
    void trim();

    QList<quint32> m_limbs;
};
