#pragma once

#include <QElapsedTimer>

#include <functional>

// Mean microseconds of one call of step over the rounds (step gets the round's index).
inline double microsecondsPer(int rounds, const std::function<void(int)>& step)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        step(i);
    return double(timer.nsecsElapsed()) / 1000.0 / rounds;
}
