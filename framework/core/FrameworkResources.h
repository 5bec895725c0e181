#pragma once

// Registers the framework's resource bundle (":/yf/": style-sheet template, icons, cursors). It is
// also registered when the library is loaded; registering again is harmless. Returns 1.
int registerFrameworkResources();
