#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// The longest gap between turns of the GUI event loop while the operation runs.
struct StallMeter
{
    StallMeter()
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this]() {
            longest = std::max(longest, clock.nsecsElapsed() / 1e6);
            clock.restart();
        });
    }
    void start()
    {
        longest = 0;
        clock.start();
        timer.start();
    }
    void stop() { timer.stop(); }

    QTimer timer;
    QElapsedTimer clock;
    double longest = 0;
};
