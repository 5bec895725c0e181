/*
 * Holds two booleans in file-local variables, reached only through these getters and setters.
 */
#include "core/ProcessFlags.h"

namespace {
bool devMode = false;
bool tabletMode = false;
}

bool isDevMode()
{
    return devMode;
}

bool isTabletMode()
{
    return tabletMode;
}

void setDevMode(bool on)
{
    devMode = on;
}

void setTabletMode(bool on)
{
    tabletMode = on;
}
