#pragma once

#include <QRandomGenerator>

// The random moments at which the crash tests kill a saving process. The seed is printed, and
// BRIMLOW_TEST_SEED set to it replays the same moments.
class KillMoment
{
public:
    KillMoment();

    // A delay in milliseconds below the given bound (at least 1).
    int delayBelow(qint64 boundMs);

private:
    QRandomGenerator random;
};
