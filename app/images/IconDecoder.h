#pragma once

#include "reading/DecodeContext.h"

#include <QByteArray>
#include <QSize>

// Picks the entry of a Windows icon or cursor file that the picture is shown from: the largest,
// and of those the deepest, judged by the entries' own headers rather than the directory, which
// often says 0 or less. The image library took the first of the largest, an 8-bit entry before the
// 32-bit one with its soft shadow, and misread bitmaps of the fifth version.
class IconDecoder
{
public:
    struct Entry
    {
        // The entry's bytes: a PNG file, or a bitmap without file header (BmpDecoder::decodeIconEntry).
        QByteArray bytes;
        bool png = false;
        QSize size;
        int depth = 0;
    };

    // Whether the bytes are an icon or cursor file with at least one entry that can be read.
    static bool takes(const QByteArray& bytes);
    // The entry to show; empty bytes when there is none, or when the decode's cancel stopped the
    // look through the directory. Only the entry shown is copied.
    static Entry bestEntry(const QByteArray& bytes, const DecodeContext& context);
};
