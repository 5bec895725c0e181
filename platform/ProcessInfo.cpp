#include "platform/ProcessInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace ProcessInfo {

bool isDebuggerAttached()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return false;
    char line[256];
    bool traced = false;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            traced = std::atol(line + 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return traced;
}

bool attachParentConsole()
{
    return isatty(STDOUT_FILENO) || isatty(STDERR_FILENO);
}

bool isProcessRunning(long long pid)
{
    if (pid <= 0 || pid != static_cast<long long>(static_cast<pid_t>(pid)))
        return false;
    // A process of another user exists too when the signal is only refused.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace ProcessInfo
