#pragma once

#include "images/ResourceHandle.h"

#include <QHash>
#include <QRecursiveMutex>
#include <functional>
#include <memory>
#include <optional>

class ResourceProvider;

// The live resources of one provider. A resource lives exactly as long as its handles; the
// provider loads it on its first load and forgets it when its last handle goes. clear() turns
// every existing handle stale at once.
class ResourceCache
{
public:
    using Initializer = std::function<void(ResourceHandle&)>;

    explicit ResourceCache(ResourceProvider* provider);
    ~ResourceCache();

    // initMode 0 runs a new entry's initialiser under the table mutex, 1 after it under the
    // entry's write lock, so other requests for the id wait for it without blocking the table.
    ResourceHandle createHandle(ResourceHandle::Id& id, const Initializer& initializer, int initMode);
    ResourceValue loadData(const ResourceHandle& handle, const DecodeContext& context);
    // The value as loadData shares it when another handle keeps it loaded; nothing when none does
    // or a load of it is under way, which this never waits for.
    std::optional<ResourceValue> loadedData(const ResourceHandle& handle);
    void releaseData(const ResourceHandle& handle);
    void releaseHandle(const ResourceHandle& handle);
    void clear();
    qint32 generation() const;
    int entryCount() const;

private:
    friend class ResourceHandle;
    ResourceHandle::SharedData* entry(const ResourceHandle& handle) const;

    std::shared_ptr<ResourceCacheGate> gate;
    QHash<ResourceHandle::Id, ResourceHandle::SharedData*> handleData;
    mutable QRecursiveMutex mutex;
    ResourceProvider* provider;
};
