#pragma once

#include <QtGlobal>

// A frame of the window comes before the pictures loading behind it. The raster paint engine hands
// the pixels of each larger picture to a pool of threads and waits for them; while decodes keep
// every processor busy, each hand-over waits for a turn, hundreds of times in a frame of a large
// board. Decodes that can wait check in between rows and step aside while a frame paints.
class FramePriority
{
public:
    // The longest one decode steps aside for one frame, so that a frame that paints for long, or
    // waits for a decode itself, only slows the decodes and never stops them.
    static constexpr int longestStepAsideMs = 60;

    // Held on the window's thread while it paints a frame.
    class Frame
    {
    public:
        Frame();
        ~Frame();
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
    };

    // Returns at once unless a frame paints on another thread; else waits until it ends, once for
    // each frame and for at most longestStepAsideMs. steppedAsideFor is the decode's own record of
    // the last frame it stepped aside for, zero before the first.
    static void stepAside(quint64& steppedAsideFor);

    // How often a decode has stepped aside.
    static quint64 stepsAside();
};
