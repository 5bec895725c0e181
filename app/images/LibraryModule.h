#pragma once

#include <QString>

// A module of the program's own through which it speaks to libraries it loads only when a picture
// first needs them (the image library, the libraries of single formats): loading them with the
// program would cost every start their mapping and relocation, and most starts never need them.
// The module's file lies beside the program where it is installed, else in the build's library
// folder, which sits beside the folder of the program and the tests.
class LibraryModule
{
public:
    // The interface the module's entry point gives for this version of it, kept for the life of
    // the process; null, with a warning naming what failed, when no module file of that name gives
    // one (missing, unloadable, or built for another version of the program).
    static void* load(const QString& fileName, const char* entryPoint, int interfaceVersion);
};
