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

long long startTime(long long pid)
{
    if (pid <= 0)
        return -1;
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* stat = std::fopen(path.c_str(), "r");
    if (!stat)
        return -1;
    char buffer[1024];
    const size_t length = std::fread(buffer, 1, sizeof buffer - 1, stat);
    std::fclose(stat);
    buffer[length] = '\0';
    // The command name in parentheses may hold spaces and parentheses: the fields count from the
    // last closing one. The start time is the 22nd field, the 20th after the name.
    const char* field = std::strrchr(buffer, ')');
    if (!field)
        return -1;
    for (int skipped = 0; skipped < 20; ++skipped) {
        field = std::strchr(field + 1, ' ');
        if (!field)
            return -1;
    }
    char* end = nullptr;
    const long long ticks = std::strtoll(field + 1, &end, 10);
    return end != field + 1 ? ticks : -1;
}

std::string bootId()
{
    FILE* file = std::fopen("/proc/sys/kernel/random/boot_id", "r");
    if (!file)
        return std::string();
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read)
        return std::string();
    std::string id(line);
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return id;
}

} // namespace ProcessInfo
