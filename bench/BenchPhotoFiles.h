#pragma once

#include <QByteArray>

#include <ctime>

// The processor time of the whole process (the image library decodes on threads of its own), in
// milliseconds: on a shared machine the wall time also measures the other users.
inline double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The same JPEG with a comment segment right after the start marker, so that every file's bytes
// are distinct and none is taken for a copy of another.
inline QByteArray jpegWithComment(const QByteArray& jpeg, const QByteArray& text)
{
    QByteArray segment("\xFF\xFE", 2);
    const int length = int(text.size()) + 2;
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(text);
    QByteArray bytes = jpeg.left(2);
    bytes.append(segment).append(jpeg.mid(2));
    return bytes;
}
