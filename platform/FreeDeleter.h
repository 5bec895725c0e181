#pragma once

#include <cstdlib>

// Releases replies and buffers that C libraries (xcb above all) hand out with malloc.
struct FreeDeleter
{
    void operator()(void* p) const { std::free(p); }
};
