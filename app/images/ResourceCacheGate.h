#pragma once

#include <QReadWriteLock>
#include <QtGlobal>

// The generation of a ResourceCache and the lock that guards it, shared with every handle the
// cache made, so a handle that outlives its cache still answers as stale.
struct ResourceCacheGate
{
    QReadWriteLock lock { QReadWriteLock::Recursive };
    qint32 generation = 1;
};
