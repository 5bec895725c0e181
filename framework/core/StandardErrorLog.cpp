#include "core/StandardErrorLog.h"

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QString>

#include <mutex>

namespace {

struct RoutedStream
{
    std::mutex mutex;
    FILE* original = nullptr;
    FILE* routed = nullptr;
    // Text of the line being written; libraries write a line in several calls.
    QByteArray pending;
};

RoutedStream& routedStream()
{
    static RoutedStream stream;
    return stream;
}

// Set while this thread hands lines to the log: whatever the log (or Qt's own fallback) writes to
// the stream meanwhile goes to the console, not back into the log.
thread_local bool forwarding = false;

void logLines(const QList<QByteArray>& lines)
{
    forwarding = true;
    for (const QByteArray& line : lines) {
        const QByteArray text = line.trimmed();
        if (!text.isEmpty())
            qWarning().noquote() << QString::fromLocal8Bit(text);
    }
    forwarding = false;
}

ssize_t writeRouted(void*, const char* data, size_t size)
{
    RoutedStream& stream = routedStream();
    if (forwarding) {
        std::fwrite(data, 1, size, stream.original);
        std::fflush(stream.original);
        return ssize_t(size);
    }
    QList<QByteArray> lines;
    {
        std::lock_guard lock(stream.mutex);
        stream.pending.append(data, qsizetype(size));
        for (qsizetype end = stream.pending.indexOf('\n'); end >= 0; end = stream.pending.indexOf('\n')) {
            lines.append(stream.pending.left(end));
            stream.pending.remove(0, end + 1);
        }
    }
    logLines(lines);
    return ssize_t(size);
}

} // namespace

bool StandardErrorLog::install()
{
    RoutedStream& stream = routedStream();
    if (stream.routed)
        return true;
    cookie_io_functions_t functions{};
    functions.write = writeRouted;
    FILE* routed = fopencookie(nullptr, "w", functions);
    if (!routed)
        return false;
    // Unbuffered: each write reaches the log at once, as it would have reached the console.
    std::setvbuf(routed, nullptr, _IONBF, 0);
    std::fflush(stderr);
    stream.original = stderr;
    stream.routed = routed;
    stderr = routed;
    return true;
}

void StandardErrorLog::uninstall()
{
    RoutedStream& stream = routedStream();
    if (!stream.routed)
        return;
    stderr = stream.original;
    QByteArray rest;
    {
        std::lock_guard lock(stream.mutex);
        rest.swap(stream.pending);
    }
    logLines({rest});
    std::fclose(stream.routed);
    stream.routed = nullptr;
}

bool StandardErrorLog::isInstalled()
{
    return routedStream().routed != nullptr;
}

FILE* StandardErrorLog::console()
{
    RoutedStream& stream = routedStream();
    return stream.routed ? stream.original : stderr;
}
