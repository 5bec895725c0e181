#pragma once

// Registers the application's resource bundles (":/style.qss", ":/fonts/", ":/translations/" and
// the others below resources/). They are also registered when the library is loaded; registering
// again is harmless.
void registerApplicationResources();
