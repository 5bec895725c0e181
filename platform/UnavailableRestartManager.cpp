/*
 * Answers the calls of a restart session without doing any work: the steps report ENOSYS, while
 * ending a session returns 0, as there is nothing to close.
 */
#include "platform/UnavailableRestartManager.h"

#include "platform/PlatformHelpers.h"

#include <cerrno>

int UnavailableRestartManager::startSession(int* handle)
{
    if (handle)
        *handle = -1;
    return ENOSYS;
}

int UnavailableRestartManager::registerFiles(int, const QStringList&)
{
    return ENOSYS;
}

int UnavailableRestartManager::processList(int, int, QList<Process>* processes, int* needed, unsigned* rebootReasons)
{
    // The optional outputs are emptied although the call fails, so a caller that reads them finds
    // no processes and no leftovers.
    if (processes)
        processes->clear();
    if (needed)
        *needed = 0;
    if (rebootReasons)
        *rebootReasons = 0;
    return ENOSYS;
}

int UnavailableRestartManager::shutdown(int, bool, const std::function<void(int)>&)
{
    return ENOSYS;
}

int UnavailableRestartManager::restart(int)
{
    return ENOSYS;
}

int UnavailableRestartManager::endSession(int)
{
    return 0;
}

QString UnavailableRestartManager::errorText(int code) const
{
    return PlatformHelpers::windowsErrorText(code);
}
