#pragma once

#include <QtGlobal>

#include <functional>

// What the one who starts a decode decides for it, handed down every call the decode makes rather
// than left on its thread: when it stops, how much room the copy its convert rules make holds,
// how deep in drawings carried by drawings it is, whether a view asked for it, and whether it
// steps aside while the window paints. Made where those are decided (a job, a level load, a
// note's picture, an animation's frame) and passed by reference; the default stops never, holds
// no copy room and is asked by nobody in particular.
class DecodeContext
{
public:
    DecodeContext() = default;
    explicit DecodeContext(std::function<bool()> cancelled);

    // A decode inside this one (a load inside a job, a picture a drawing or a bitmap carries):
    // stopped when this one is, its other fields as this one's until changed. This one must
    // outlive it.
    DecodeContext inner() const;
    // As inner(), stopped also when its own check says so.
    DecodeContext inner(std::function<bool()> cancelled) const;

    // Whether the decode is to stop now; asked between rows, bands and tiles, and by a decode
    // waiting for room in the budget. A decode that steps aside does so here first.
    bool cancelled() const;

    // The pixels of the copy that the convert rules may scale the picture to, whose room the
    // decode holds beside its own from its start (0: none).
    qint64 ruleCopyPixels = 0;
    // How many drawings carry the one being decoded.
    int drawingNesting = 0;
    // A view asked for the level being loaded and shows the coarser one it has meanwhile: a level
    // that does not fit the room kept for shown levels is refused rather than made.
    bool viewLoad = false;
    // The load must not ask the scene database (the window's thread, which would wait for the
    // disk): what is not at hand ends cancelled.
    bool noDatabase = false;
    // Between rows the decode steps aside for a frame the window paints (FramePriority).
    bool stepsAside = false;

private:
    std::function<bool()> m_cancelled;
    const DecodeContext* m_outer = nullptr;
    // The last frame this decode stepped aside for, so that it does so once a frame.
    mutable quint64 m_steppedAsideFor = 0;
};
