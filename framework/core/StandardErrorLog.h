#pragma once

#include <cstdio>

// Some libraries report on the C stream stderr themselves, past Qt's message handler (libpng's
// errors from Qt's PNG reader, the default handlers of the image library). While installed, every
// line written to that stream becomes a warning of the program's log; the log prints its own
// console lines to the real standard error, which console() names.
class StandardErrorLog
{
public:
    // Whether the stream is routed into the log (false when the C library refused the stream).
    static bool install();
    // Gives the C stream stderr back; a last line without its line break is logged first.
    static void uninstall();
    static bool isInstalled();
    // Standard error as the process got it, installed or not.
    static FILE* console();
};
