#pragma once

// Facts about the running process that differ between operating systems.
namespace ProcessInfo {

// True while a debugger (any tracer) is attached to this process.
bool isDebuggerAttached();

// Makes console output of a program started from a terminal visible. A Linux process inherits its
// parent's standard streams already, so this only reports whether they lead anywhere.
bool attachParentConsole();

// True while a process with the id exists, whoever owns it.
bool isProcessRunning(long long pid);

} // namespace ProcessInfo
