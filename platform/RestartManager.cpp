/*
 * Hands out one process-wide manager: the installed one if there is any, otherwise a fallback
 * built on first use.
 */
#include "platform/RestartManager.h"

#include "platform/UnavailableRestartManager.h"

#include <QAtomicPointer>

namespace {

QAtomicPointer<RestartManager> installedManager;

} // namespace

RestartManager::~RestartManager() = default;

RestartManager* RestartManager::instance()
{
    // Acquire pairs with the release in setInstance, so another thread sees the installed manager
    // fully constructed.
    if (RestartManager* manager = installedManager.loadAcquire())
        return manager;
    static UnavailableRestartManager systemManager;
    return &systemManager;
}

void RestartManager::setInstance(RestartManager* manager)
{
    installedManager.storeRelease(manager);
}
