#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

// Reads a file whole when it is a regular file, at a bounded cost. A path may name a device that
// never ends, a pipe that blocks whoever opens it or a system file that reports no size and yet
// yields data without end (as many under /proc do); the reader finds that out from the open file
// itself, without waiting, and refuses it.
class RegularFileReader
{
public:
    // The file's bytes, at most as many as it held when it was opened. An error ("filerr" with
    // the reason and the path) when the path names no regular file, when the file holds more
    // than `limit` bytes or when reading fails.
    static Result<QByteArray> read(const QString& path, qint64 limit);
    // Whether the path names a regular file that is what its size says: not a folder, pipe,
    // device or socket, nor a system file that reports no size and yet yields data. Opens only a
    // file that reports no size; one that cannot be opened counts, as its reading will say why.
    static bool isRegularFile(const QString& path);
    // The error of a path that names a folder, pipe, device or socket ("filerr" with the reason
    // and the absolute path), for callers that refuse such a path before opening it.
    static Error notRegularFile(const QString& path);
};
