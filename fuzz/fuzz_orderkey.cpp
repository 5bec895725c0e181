// Reads one order key from arbitrary bytes, as a key column of a hostile scene file arrives. A key
// that is read must be a valid number in normal form that writes back to the bytes it came from;
// a refused key must leave zero. Big-endian and little-endian streams are both tried.
#include "core/SoftAssert.h"
#include "scene/BigRational.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void readOne(const QByteArray& bytes, QDataStream::ByteOrder order)
{
    QDataStream in(bytes);
    in.setByteOrder(order);
    BigRational key(7);
    in >> key;
    const BigInteger& numerator = key.numerator();
    const BigInteger& denominator = key.denominator();
    check(denominator.sign() == 1);
    check((numerator.sign() == 0) == numerator.magnitude().isZero());
    if (in.status() != QDataStream::Ok) {
        check(key == BigRational());
        return;
    }
    check(BigUnsigned::gcd(numerator.magnitude(), denominator.magnitude()) == BigUnsigned(1));

    // What was read writes back to the same bytes.
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    out.setByteOrder(order);
    out << key;
    check(bytes.startsWith(written));

    // The arithmetic the scene does with a neighbour's key.
    const BigRational next = key + BigRational(1);
    check(key < next && next > key);
    const BigRational between = key + (next - key) / BigRational(2);
    check(key < between && between < next);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // No failure here may report an assertion: readers refuse quietly.
    static const bool hooked = [] {
        setAssertHook([](const QString&) { std::abort(); });
        return true;
    }();
    (void)hooked;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    readOne(bytes, QDataStream::BigEndian);
    readOne(bytes, QDataStream::LittleEndian);
    return 0;
}
