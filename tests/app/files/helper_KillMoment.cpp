/*
 * Seeds one generator from the environment or at random and draws each delay from it; a bound of 0
 * counts as 1, giving 0.
 */
#include "helper_KillMoment.h"

#include <QtDebug>

#include <algorithm>

KillMoment::KillMoment()
{
    bool ok = false;
    const quint32 given = qEnvironmentVariable("BRIMLOW_TEST_SEED").toUInt(&ok);
    const quint32 seed = ok ? given : QRandomGenerator::global()->generate();
    qInfo("kill moments from seed %u (BRIMLOW_TEST_SEED=%u replays them)", seed, seed);
    random.seed(seed);
}

int KillMoment::delayBelow(qint64 boundMs)
{
    return int(random.bounded(quint32(std::max<qint64>(boundMs, 1))));
}
