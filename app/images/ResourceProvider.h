#pragma once

#include "images/ResourceHandle.h"
#include "reading/DecodeContext.h"

// What a ResourceCache calls back on its owner: load a resource (as the context of the load that
// asked for it says), forget one whose last handle went, and learn that the cache was cleared.
class ResourceProvider
{
public:
    virtual ~ResourceProvider() = default;
    virtual ResourceValue doLoad(const ResourceHandle& handle, const DecodeContext& context) = 0;
    virtual void doDestroy(const ResourceHandle& handle) = 0;
    virtual void doClear() = 0;
};
