/*
 * Runs FcInit on a thread started with the object and joined at most once.
 */
#include "platform/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

FontConfigurationLoader::FontConfigurationLoader()
    : thread([] { FcInit(); })
{
}

FontConfigurationLoader::~FontConfigurationLoader()
{
    wait();
}

void FontConfigurationLoader::wait()
{
    if (thread.joinable())
        thread.join();
}
