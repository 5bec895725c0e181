#pragma once

class MainWindow;

// Registers the application's settings migrations with the global settings handler, before the
// window creates any of its settings.
void addSettingsMigrators(MainWindow* window);
