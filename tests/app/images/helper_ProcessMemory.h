#pragma once

#include <QByteArray>
#include <QFile>

// What the system tells of this process's memory, for tests that bound a peak.
namespace ProcessMemory {

// A field of /proc/self/status in bytes (VmRSS: held now; VmHWM: the most held since the peak
// was last reset); -1 when the system does not tell it.
inline qint64 statusBytes(const QByteArray& field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field + ':')))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

inline bool resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

} // namespace ProcessMemory
