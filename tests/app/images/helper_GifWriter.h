#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QSize>

// Writes small GIF files for the decoder tests: by default every pixel as its own LZW code, with
// clear codes often enough that the code size never grows; or really compressed; or any code
// stream, valid or not, each code as wide as a decoder reads it.
struct GifTestFrame
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Colour indexes, row by row in display order.
    QList<quint8> pixels;
    int disposal = 0;
    // Hundredths of a second; -1 writes no graphic control extension.
    int delay = 10;
    int transparent = -1;
    bool interlaced = false;
    QList<QRgb> localTable;
    int minimumCodeSize = 8;
    // Compressed as an encoder would, the code size growing to 12 bits; when the table is full,
    // either a clear code starts it again or the codes go on without new entries.
    bool compressed = false;
    bool clearWhenFull = true;
    // When not empty, written instead of the pixels.
    QList<int> codes;
};

QByteArray makeGif(QSize screen, const QList<QRgb>& globalTable, int background, const QList<GifTestFrame>& frames);
// A frame of one colour index.
GifTestFrame solidFrame(int left, int top, int width, int height, quint8 index, int disposal = 0, int delay = 10);
