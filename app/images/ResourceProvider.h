#pragma once

#include "images/ResourceHandle.h"

// What a ResourceCache calls back on its owner: load a resource, forget one whose last handle
// went, and learn that the cache was cleared.
class ResourceProvider
{
public:
    virtual ~ResourceProvider() = default;
    virtual ResourceValue doLoad(const ResourceHandle& handle) = 0;
    virtual void doDestroy(const ResourceHandle& handle) = 0;
    virtual void doClear() = 0;
};
