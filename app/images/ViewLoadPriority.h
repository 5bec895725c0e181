#pragma once

#include <QtGlobal>

// A picture that a view waits for comes before the pictures an import reads ahead of its loader.
// The first picture of an import shows only once its level for the view is decoded, on the worker
// pool, while the import's readers decode the next files on every core and its loader commits
// their rows: on a busy machine that level waits for a share of the processors and for the
// database behind all of them. The readers and the loader give way between their files while a
// view's urgent level is being made, each for a bounded time, so that a view that keeps asking
// slows an import and never stops it.
class ViewLoadPriority
{
public:
    // The longest one give-way lasts.
    static constexpr int longestGiveWayMs = 250;

    // Held on a worker while it makes a level a view waits for.
    class Load
    {
    public:
        Load();
        ~Load();
        Load(const Load&) = delete;
        Load& operator=(const Load&) = delete;
    };

    // Returns at once unless a view's level is being made; else waits until none is, or for at
    // most longestMs.
    static void giveWay(int longestMs = longestGiveWayMs);

    // How many view levels are being made now.
    static int running();
    // How often work has given way.
    static quint64 waysGiven();
};
