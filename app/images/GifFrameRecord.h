#pragma once

#include <QList>
#include <QtGlobal>

// Where one image of a GIF file lies and how it is drawn; found once when the file is indexed.
struct GifFrameRecord
{
    // File position of the first data sub-block's size byte; -1 when the image has no data.
    qint64 dataOffset = -1;
    qint32 dataSize = 0;
    // 0 and 1 leave the frame, 2 restores the background, 3 the previous content.
    qint32 disposal = 0;
    qint32 transparentIndex = -1;
    qint32 delay = 100;
    qint32 width = 0;
    qint32 height = 0;
    qint32 left = 0;
    qint32 top = 0;
    // Last column and row inside the logical screen.
    qint32 right = 0;
    qint32 bottom = 0;
    bool hasLocalTable = false;
    // 0xAARRGGBB colours, one entry more than the table's size (transparent white).
    QList<quint32> localTable;
    qint32 localTableSize = 0;
    qint32 interlaced = 0;
    qint32 lzwMinimumCodeSize = 0;
};
