#pragma once

#include <string>

// Facts about the running process that differ between operating systems.
namespace ProcessInfo {

// True while a debugger (any tracer) is attached to this process.
bool isDebuggerAttached();

// Makes console output of a program started from a terminal visible. A Linux process inherits its
// parent's standard streams already, so this only reports whether they lead anywhere.
bool attachParentConsole();

// True while a process with the id exists, whoever owns it.
bool isProcessRunning(long long pid);

// When the process started, in the system's clock ticks since the machine booted; -1 when no such
// process runs or it cannot be read. A process id is given out again once its process ended: with
// the boot, the start time tells the process from a later one of the same id.
long long startTime(long long pid);

// The name of this boot of the machine, which changes at every start of the system; empty when
// the system does not tell it.
std::string bootId();

} // namespace ProcessInfo
