#pragma once

// Process-wide flags from the command line, false unless forced; set once at start by the
// application, read anywhere below it.
bool isDevMode();
bool isTabletMode();
void setDevMode(bool on);
void setTabletMode(bool on);
