/*
 * Stores an unsigned number as 32-bit limbs, least significant first, and does schoolbook
 * arithmetic on them. Between operations the list is trimmed: it has at least one limb, and the
 * top limb is zero only for the number zero. Comparison, bitLength and divide read sizes and the
 * top limb on that assumption, so a new operation that can leave high zeros must end with trim.
 * gcd builds on the shifts, the comparison and divide.
 */
#include "scene/BigUnsigned.h"

#include "core/SoftAssert.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>

BigUnsigned::BigUnsigned()
    : m_limbs{0}
{
}

BigUnsigned::BigUnsigned(quint64 value)
{
    m_limbs.append(quint32(value));
    if (value >> 32)
        m_limbs.append(quint32(value >> 32));
}

BigUnsigned BigUnsigned::fromLimbs(const QList<quint32>& limbs)
{
    BigUnsigned result;
    if (!limbs.isEmpty())
        result.m_limbs = limbs;
    result.trim();
    return result;
}

// {5, 0, 0} becomes {5}, and {0, 0} becomes {0}; an empty list is also turned into zero.
void BigUnsigned::trim()
{
    qsizetype size = m_limbs.size();
    while (size > 1 && m_limbs.at(size - 1) == 0)
        --size;
    if (size == 0) {
        m_limbs = {0};
        return;
    }
    if (size != m_limbs.size())
        m_limbs.resize(size);
}

qint64 BigUnsigned::bitLength() const
{
    if (isZero())
        return 0;
    // The top limb is not zero here, so it adds 1 to 32 bits: {0, 1}, which is 2^32, gives 32 + 1
    // = 33.
    return qint64(m_limbs.size() - 1) * 32 + (32 - std::countl_zero(m_limbs.last()));
}

qint64 BigUnsigned::trailingZeroBits() const
{
    if (isZero())
        return 0;
    qint64 bits = 0;
    for (quint32 limb : m_limbs) {
        if (limb != 0)
            return bits + std::countr_zero(limb);
        bits += 32;
    }
    return bits;
}

bool BigUnsigned::operator<(const BigUnsigned& other) const
{
    if (m_limbs.size() != other.m_limbs.size())
        return m_limbs.size() < other.m_limbs.size();
    for (qsizetype i = m_limbs.size() - 1; i >= 0; --i) {
        if (m_limbs.at(i) != other.m_limbs.at(i))
            return m_limbs.at(i) < other.m_limbs.at(i);
    }
    return false;
}

BigUnsigned& BigUnsigned::operator+=(const BigUnsigned& other)
{
    const qsizetype size = std::max(m_limbs.size(), other.m_limbs.size());
    if (m_limbs.size() < size)
        m_limbs.resize(size, 0);
    // Taken after the resize, which may move the limbs. If other is this same object, both
    // pointers meet and each limb is read twice before it is written, so doubling works.
    quint32* limbs = m_limbs.data();
    const quint32* add = other.m_limbs.constData();
    const qsizetype addSize = other.m_limbs.size();
    quint64 carry = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const quint64 sum = quint64(limbs[i]) + (i < addSize ? add[i] : 0) + carry;
        limbs[i] = quint32(sum);
        carry = sum >> 32;
        if (carry == 0 && i >= addSize)
            break;
    }
    // Two limbs and a carry of 1 sum to less than 2^33, so the carry out is at most 1.
    if (carry)
        m_limbs.append(1);
    return *this;
}

BigUnsigned& BigUnsigned::operator-=(const BigUnsigned& other)
{
    if (*this < other) {
        SOFT_ASSERT(false, "Error: BigUnsigned::underflow");
        return *this;
    }
    quint32* limbs = m_limbs.data();
    const quint32* sub = other.m_limbs.constData();
    const qsizetype subSize = other.m_limbs.size();
    const qsizetype size = m_limbs.size();
    quint32 borrow = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (i >= subSize && borrow == 0)
            break;
        // A full limb plus the borrow is 2^32, which needs 64 bits. For {0, 1} - {1} the low limb
        // borrows and becomes 4294967295, the high one becomes 0 and trim removes it.
        const quint64 subtrahend = quint64(i < subSize ? sub[i] : 0) + borrow;
        borrow = quint64(limbs[i]) < subtrahend ? 1 : 0;
        limbs[i] = quint32((quint64(limbs[i]) + (quint64(borrow) << 32)) - subtrahend);
    }
    trim();
    return *this;
}

BigUnsigned BigUnsigned::operator+(const BigUnsigned& other) const
{
    BigUnsigned result(*this);
    result += other;
    return result;
}

BigUnsigned BigUnsigned::operator-(const BigUnsigned& other) const
{
    BigUnsigned result(*this);
    result -= other;
    return result;
}

BigUnsigned BigUnsigned::operator*(const BigUnsigned& other) const
{
    if (isZero() || other.isZero())
        return BigUnsigned();
    const qsizetype sizeA = m_limbs.size();
    const qsizetype sizeB = other.m_limbs.size();
    BigUnsigned result;
    result.m_limbs.fill(0, sizeA + sizeB);
    quint32* out = result.m_limbs.data();
    const quint32* a = m_limbs.constData();
    const quint32* b = other.m_limbs.constData();
    for (qsizetype i = 0; i < sizeA; ++i) {
        const quint64 factor = a[i];
        if (factor == 0)
            continue;
        quint64 carry = 0;
        for (qsizetype j = 0; j < sizeB; ++j) {
            // Cannot overflow: (2^32 - 1)^2 plus two values of at most 2^32 - 1 is 2^64 - 1 at the
            // most.
            const quint64 product = factor * b[j] + out[i + j] + carry;
            out[i + j] = quint32(product);
            carry = product >> 32;
        }
        // Earlier rows ended at least one limb lower, so this limb is still zero and can be
        // assigned rather than added to.
        out[i + sizeB] = quint32(carry);
    }
    result.trim();
    return result;
}

bool BigUnsigned::divide(const BigUnsigned& divisor, BigUnsigned& quotient, BigUnsigned& remainder) const
{
    if (divisor.isZero()) {
        SOFT_ASSERT(false, "Error: BigUnsigned::overflow");
        remainder = *this;
        quotient = BigUnsigned();
        return false;
    }
    if (m_limbs.size() < divisor.m_limbs.size()) {
        remainder = *this;
        quotient = BigUnsigned();
        return true;
    }

    if (divisor.m_limbs.size() == 1) {
        // A single-limb divisor needs no estimate correction: plain 64-by-32 division per limb.
        const quint64 d = divisor.m_limbs.first();
        QList<quint32> q(m_limbs.size(), 0);
        quint64 rest = 0;
        for (qsizetype i = m_limbs.size() - 1; i >= 0; --i) {
            // rest is below d, so window / d fits in one limb. For {0, 1} / 3 the high limb leaves
            // rest 1, and the low one gives 4294967296 / 3 = 1431655765 with rest 1.
            const quint64 window = (rest << 32) | m_limbs.at(i);
            q[i] = quint32(window / d);
            rest = window % d;
        }
        quotient = fromLimbs(q);
        remainder = BigUnsigned(rest);
        return true;
    }

    // Long division on operands shifted so that the divisor's top limb has its high bit set, which
    // keeps each quotient-limb estimate at most two too large.
    const int shift = std::countl_zero(divisor.m_limbs.last());
    // Scaling both operands by 2^shift leaves the quotient alone and scales the remainder, which
    // is shifted back at the end.
    BigUnsigned v(divisor);
    v <<= shift;
    BigUnsigned u(*this);
    u <<= shift;
    const qsizetype n = v.m_limbs.size();
    // The first window needs a limb above the dividend's top one; when the shift did not add it, a
    // zero does.
    if (u.m_limbs.size() == m_limbs.size())
        u.m_limbs.append(0);
    const qsizetype m = u.m_limbs.size() - n; // number of quotient limbs
    QList<quint32> q(m, 0);
    quint32* un = u.m_limbs.data();
    const quint32* vn = v.m_limbs.constData();
    const quint64 top = vn[n - 1];
    const quint64 second = vn[n - 2];
    constexpr quint64 base = quint64(1) << 32;

    for (qsizetype j = m - 1; j >= 0; --j) {
        const quint64 window = (quint64(un[j + n]) << 32) | un[j + n - 1];
        quint64 estimate = window / top;
        quint64 rest = window % top;
        if (estimate >= base) {
            estimate = base - 1;
            rest = window - estimate * top;
        }
        // The divisor's second limb exposes an estimate that is too large. Once rest reaches 2^32
        // the test can no longer succeed, and stopping also keeps rest << 32 from overflowing.
        while (rest < base && estimate * second > ((rest << 32) | un[j + n - 2])) {
            --estimate;
            rest += top;
        }
        // Subtract estimate * divisor from the window.
        qint64 borrow = 0;
        quint64 carry = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const quint64 product = estimate * vn[i] + carry;
            carry = product >> 32;
            const qint64 diff = qint64(un[i + j]) - qint64(quint32(product)) + borrow;
            un[i + j] = quint32(diff);
            // The signed shift yields 0 or -1, which is why borrow is added above.
            borrow = diff >> 32;
        }
        const qint64 diff = qint64(un[j + n]) - qint64(carry) + borrow;
        un[j + n] = quint32(diff);
        if (diff < 0) {
            // The estimate was one too large: add the divisor back.
            --estimate;
            quint64 addCarry = 0;
            for (qsizetype i = 0; i < n; ++i) {
                const quint64 sum = quint64(un[i + j]) + vn[i] + addCarry;
                un[i + j] = quint32(sum);
                addCarry = sum >> 32;
            }
            // The carry out of this limb cancels the borrow of the subtraction, so the cast drops
            // it.
            un[j + n] = quint32(quint64(un[j + n]) + addCarry);
        }
        q[j] = quint32(estimate);
    }

    quotient = fromLimbs(q);
    u.m_limbs.resize(n);
    u.trim();
    u >>= shift;
    remainder = u;
    return true;
}

BigUnsigned& BigUnsigned::operator<<=(qint64 bits)
{
    if (bits <= 0 || isZero())
        return *this;
    const qsizetype limbShift = qsizetype(bits / 32);
    const int bitShift = int(bits % 32);
    // Shifting a 32-bit limb by 32 is undefined, so whole-limb shifts skip this part. {1} shifted
    // by 33 becomes {2} here and {0, 2} below.
    if (bitShift != 0) {
        quint32 carry = 0;
        for (quint32& limb : m_limbs) {
            const quint32 next = limb >> (32 - bitShift);
            limb = (limb << bitShift) | carry;
            carry = next;
        }
        if (carry)
            m_limbs.append(carry);
    }
    if (limbShift > 0)
        m_limbs.insert(0, limbShift, 0);
    return *this;
}

BigUnsigned& BigUnsigned::operator>>=(qint64 bits)
{
    if (bits <= 0 || isZero())
        return *this;
    const qint64 limbShift = bits / 32;
    if (limbShift >= m_limbs.size()) {
        m_limbs = {0};
        return *this;
    }
    const int bitShift = int(bits % 32);
    if (limbShift > 0)
        m_limbs.remove(0, qsizetype(limbShift));
    if (bitShift != 0) {
        const qsizetype size = m_limbs.size();
        quint32* limbs = m_limbs.data();
        for (qsizetype i = 0; i < size; ++i) {
            // The loop runs upward, so limbs[i + 1] still has its old value.
            const quint32 high = i + 1 < size ? limbs[i + 1] << (32 - bitShift) : 0;
            limbs[i] = (limbs[i] >> bitShift) | high;
        }
    }
    trim();
    return *this;
}

namespace {

// The 62 bits of a number starting at bit position shift (the bits above them are zero).
qint64 bitsFrom(const quint32* limbs, qsizetype size, qint64 shift)
{
    const qsizetype first = qsizetype(shift / 32);
    unsigned __int128 window = 0;
    // Three limbs are enough: up to 31 skipped bits and 62 wanted ones make 93. When the number
    // ends below first, the loop does not run and the result is 0.
    for (qsizetype i = std::min(size, first + 3) - 1; i >= first; --i)
        window = (window << 32) | limbs[i];
    return qint64(window >> (shift % 32));
}

} // namespace

// Euclid's algorithm in Lehmer's form: while a has more than two limbs, several steps are worked
// out on the leading 62 bits and applied to the full numbers at once; the rest is done in 64 bits.
// Common factors of two are taken out first and put back at the end. For 18 and 12 the odd parts
// are 9 and 3, their gcd is 3, and one common two gives 6.
BigUnsigned BigUnsigned::gcd(const BigUnsigned& x, const BigUnsigned& y)
{
    BigUnsigned a(x);
    BigUnsigned b(y);
    if (a < b)
        std::swap(a, b);
    if (b.isZero())
        return a;

    // The common power of two first: the usual keys (power-of-two denominators from repeated
    // halving) are then done at once.
    const qint64 zerosA = a.trailingZeroBits();
    const qint64 zerosB = b.trailingZeroBits();
    a >>= zerosA;
    b >>= zerosB;
    const qint64 commonZeros = std::min(zerosA, zerosB);
    // Removing the twos can reverse the order: 16 and 6 become 1 and 3.
    if (a < b)
        std::swap(a, b);
    if (b == BigUnsigned(1)) {
        a = b;
        a <<= commonZeros;
        return a;
    }

    while (a.m_limbs.size() > 2 && !b.isZero()) {
        const qsizetype sizeA = a.m_limbs.size();
        const qsizetype sizeB = b.m_limbs.size();
        // Both numbers are cut at the same bit position, so u / v approximates a / b. a has at
        // least 65 bits here, which keeps shift positive.
        const qint64 shift = a.bitLength() - 62;
        qint64 u = bitsFrom(a.m_limbs.constData(), sizeA, shift);
        qint64 v = bitsFrom(b.m_limbs.constData(), sizeB, shift);

        // Euclid on the leading bits with cofactors, as long as the quotients are sure to be those
        // of the full numbers (Jebelean's condition); the cofactors stay below 2^31.
        qint64 cA = 1, cB = 0, cC = 0, cD = 1;
        int steps = 0;
        for (;; ++steps) {
            if (v - cC == 0)
                break;
            const qint64 q = (u + (cA - 1)) / (v - cC);
            const __int128 s = __int128(cB) + __int128(q) * cD;
            const __int128 t = __int128(u) - __int128(q) * v;
            // A step counts only while the remainder t is not below the new cofactor s. A quotient
            // that was too large makes t negative and stops here as well, with the cofactors still
            // those of the last accepted step.
            if (s > t)
                break;
            u = v;
            v = qint64(t);
            const qint64 nextD = cA + q * cC;
            cA = cD;
            cB = cC;
            cC = qint64(s);
            cD = nextD;
        }

        if (steps == 0) {
            // A quotient too large for the leading bits: one full division step.
            BigUnsigned quotient;
            BigUnsigned remainder;
            a.divide(b, quotient, remainder);
            // The remainder is below the divisor, so a > b holds without a swap.
            a = std::move(b);
            b = std::move(remainder);
            continue;
        }

        // (a, b) = (A·a − B·b, D·b − C·a), with the signs swapped after an odd number of steps.
        // Both results are later remainders of the sequence, so they fit in b's limbs.
        if (steps & 1) {
            qint64 t = -cA;
            cA = -cB;
            cB = t;
            t = -cC;
            cC = -cD;
            cD = t;
        }
        quint32* la = a.m_limbs.data();
        quint32* lb = b.m_limbs.data();
        __int128 carryA = 0;
        __int128 carryB = 0;
        for (qsizetype i = 0; i < sizeA; ++i) {
            // Both old limbs are read before either is overwritten, since each result needs both.
            const __int128 digitA = la[i];
            const __int128 digitB = i < sizeB ? lb[i] : 0;
            carryA += cA * digitA - cB * digitB;
            carryB += cD * digitB - cC * digitA;
            la[i] = quint32(carryA);
            if (i < sizeB)
                lb[i] = quint32(carryB);
            // The carries can be negative; the signed shift hands them on with their sign.
            carryA >>= 32;
            carryB >>= 32;
        }
        a.trim();
        b.trim();
        if (a < b)
            std::swap(a, b);
    }

    // If b is zero, a already is the result and may have more than two limbs. Otherwise a has at
    // most two, and so has b, which is not larger.
    if (!b.isZero()) {
        const auto value = [](const BigUnsigned& n) {
            return n.m_limbs.size() > 1 ? (quint64(n.m_limbs.at(1)) << 32) | n.m_limbs.at(0) : quint64(n.m_limbs.at(0));
        };
        a = BigUnsigned(std::gcd(value(a), value(b)));
    }
    a <<= commonZeros;
    return a;
}
