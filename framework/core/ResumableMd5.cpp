#include "core/ResumableMd5.h"

#include <QIODevice>

#include <nettle/md5.h>

#include <algorithm>
#include <cstring>

namespace {

// Large blocks: fed in small steps, the hash of a big file falls well behind what the disk
// delivers.
constexpr qint64 readBlockSize = 4 * 1024 * 1024;

md5_ctx* context(unsigned char* bytes)
{
    return reinterpret_cast<md5_ctx*>(bytes);
}

// Feeds the device to its end, stopping at each multiple of interval after start to keep a point.
QString hashFrom(QIODevice* device, ResumableMd5 hash, qint64 start, qint64 interval, ResumableMd5::Points* points)
{
    QByteArray block(readBlockSize, Qt::Uninitialized);
    qint64 position = start;
    qint64 nextPoint = interval > 0 ? start + interval : -1;
    // A file is read only as far as the size it reports: a system file may report none and yield
    // data without end. One that yields more is not at its end afterwards, and fails the hash.
    const qint64 end = device->isSequential() ? -1 : device->size();
    while (true) {
        qint64 want = readBlockSize;
        if (points && nextPoint > 0)
            want = std::min(want, nextPoint - position);
        if (end >= 0)
            want = std::min(want, end - position);
        if (want <= 0)
            break;
        const qint64 length = device->read(block.data(), want);
        if (length < 0)
            return QString();
        if (length == 0)
            break;
        hash.addData(QByteArrayView(block.constData(), length));
        position += length;
        if (points && position == nextPoint) {
            points->append({ position, hash });
            nextPoint += interval;
        }
    }
    if (!device->atEnd())
        return QString();
    return hash.hexResult();
}

} // namespace

static_assert(sizeof(md5_ctx) <= 128, "The MD5 context does not fit its storage.");

ResumableMd5::ResumableMd5()
{
    std::memset(m_context, 0, sizeof m_context);
    md5_init(context(m_context));
}

void ResumableMd5::addData(QByteArrayView bytes)
{
    md5_update(context(m_context), size_t(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.data()));
}

QString ResumableMd5::hexResult() const
{
    // The digest resets the context it finishes: a copy is finished instead.
    ResumableMd5 copy = *this;
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(context(copy.m_context), MD5_DIGEST_SIZE, digest);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), MD5_DIGEST_SIZE).toHex());
}

QString ResumableMd5::hashDevice(QIODevice* device, qint64 interval, Points* points)
{
    if (!device)
        return QString();
    const qint64 start = device->pos();
    if (points) {
        points->clear();
        points->append({ start, ResumableMd5() });
    }
    const QString digest = hashFrom(device, ResumableMd5(), start, interval, points);
    if (digest.isEmpty() && points)
        points->clear();
    return digest;
}

QString ResumableMd5::resumeHash(QIODevice* device, const Points& points, qint64 offset)
{
    if (!device)
        return QString();
    const auto after = std::upper_bound(points.cbegin(), points.cend(), offset,
                                        [](qint64 value, const auto& point) { return value < point.first; });
    if (after == points.cbegin())
        return QString();
    const auto& [pointOffset, state] = *(after - 1);
    if (!device->seek(pointOffset))
        return QString();
    return hashFrom(device, state, pointOffset, 0, nullptr);
}
