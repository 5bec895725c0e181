/*
 * Passes writes through in pieces, asking the check before each. A refusal is remembered in
 * m_stopped, while a failed write only takes over the target's error text.
 */
#include "export/ProgressDevice.h"

#include <algorithm>

ProgressDevice::ProgressDevice(QIODevice& target, Check check)
    : m_target(target)
    , m_check(std::move(check))
{
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool ProgressDevice::isSequential() const
{
    return m_target.isSequential();
}

bool ProgressDevice::seek(qint64 position)
{
    // The target's position decides where bytes land, the base class's is what pos() reports; both
    // must move together.
    return m_target.seek(position) && QIODevice::seek(position);
}

qint64 ProgressDevice::size() const
{
    return m_target.size();
}

qint64 ProgressDevice::readData(char*, qint64)
{
    return -1;
}

qint64 ProgressDevice::writeData(const char* data, qint64 size)
{
    // Some writers hand over megabytes at once: the check comes between pieces of them.
    constexpr qint64 piece = qint64(1) << 20;
    for (qint64 done = 0; done < size;) {
        if (m_stopped || (m_check && !m_check(m_written))) {
            m_stopped = true;
            setErrorString(QStringLiteral("Stopped."));
            return -1;
        }
        // A write of 2.5 MiB goes out as 1, 1 and 0.5 MiB, with three checks.
        const qint64 length = std::min(piece, size - done);
        if (m_target.write(data + done, length) != length) {
            setErrorString(m_target.errorString());
            return -1;
        }
        done += length;
        m_written += length;
    }
    return size;
}
