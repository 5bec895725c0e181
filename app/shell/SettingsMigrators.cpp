#include "shell/SettingsMigrators.h"

// No setting of this version has changed its key or its form yet.
void addSettingsMigrators(MainWindow* /*window*/) {}
