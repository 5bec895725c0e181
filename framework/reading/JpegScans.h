#pragma once

#include <QByteArray>

// The scans of JPEG bytes, counted from their markers as decoders walk them, without decoding: a
// progressive file makes its decoder walk over all the picture's coefficients once a scan, so the
// count tells what a decode would cost before any decoder starts.
class JpegScans
{
public:
    // The scans before the end of the picture, counted up to one past limit at most; 0 for bytes
    // that are no JPEG.
    static int count(const QByteArray& data, int limit);
};
