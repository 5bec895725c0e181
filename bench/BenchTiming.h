#pragma once

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

// The mean time of one step over the rounds, in microseconds; the step gets the round's index.
inline double microsecondsPer(int rounds, const std::function<void(int)>& step)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        step(i);
    return double(timer.nsecsElapsed()) / 1000.0 / rounds;
}

// A wait that ran out would print figures of something that never happened: the bench stops.
inline void mustHappen(bool happened, const char* what)
{
    if (happened)
        return;
    std::fprintf(stderr, "%s did not happen in time\n", what);
    std::exit(1);
}
