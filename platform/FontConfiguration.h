#pragma once

#include <thread>

// Reads the system's font configuration (its files and the font caches, a few milliseconds) on a
// thread of its own, so that it runs beside the application object's set-up instead of at the
// first font asked for. wait() returns once it is read; the first font must be asked for after.
class FontConfigurationLoader
{
public:
    FontConfigurationLoader();
    ~FontConfigurationLoader();
    FontConfigurationLoader(const FontConfigurationLoader&) = delete;
    FontConfigurationLoader& operator=(const FontConfigurationLoader&) = delete;

    void wait();

private:
    std::thread thread;
};
