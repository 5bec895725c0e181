#pragma once

#include <QImage>

// A caller's composition of one GIF frame sequence: the canvas and what undoing a frame needs.
struct GifFrameState
{
    // The composed canvas at logical-screen size.
    QImage image;
    // The frame composed in image; -1 before the first.
    qint32 index = -1;
    // That frame's display time in milliseconds.
    qint32 delay = 100;
    bool grayscale = false;
    // The area under a frame that restores the previous content when it is disposed.
    QImage backup;
};
