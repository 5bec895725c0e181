/*
 * Keeps a table from id to shared entry and hands out counted handles to those entries, asking the
 * provider for a value on the first load and telling it when the last current handle goes. An
 * entry has two counts: that of handles decides when it is deleted, that of loads when its value
 * is dropped. Handles call in with the gate held for reading, and the table or entry mutex is
 * taken after it.
 */
#include "images/ResourceCache.h"

#include "core/SoftAssert.h"
#include "images/ResourceCacheGate.h"
#include "images/ResourceProvider.h"

#include <QMutexLocker>
#include <QReadLocker>
#include <QWriteLocker>

ResourceCache::ResourceCache(ResourceProvider* provider)
    : gate(std::make_shared<ResourceCacheGate>())
    , provider(provider)
{
}

ResourceCache::~ResourceCache()
{
    SOFT_ASSERT(handleData.empty(), "ResourceCache should not be deleted before all cache handles have been deleted.");
    // Whatever handles remain turn stale, so none of them reaches this destroyed cache.
    QWriteLocker locker(&gate->lock);
    ++gate->generation;
    handleData.clear();
}

ResourceHandle ResourceCache::createHandle(ResourceHandle::Id& id, const Initializer& initializer, int initMode)
{
    QReadLocker locker(&gate->lock);
    ResourceHandle result;
    QMutexLocker tableLocker(&mutex);
    id.generation = gate->generation;
    id.owner = provider;
    const auto found = handleData.constFind(id);
    if (found != handleData.constEnd()) {
        ResourceHandle::SharedData* shared = found.value();
        // Built while the table mutex is held, so the handle count rises before another thread
        // could release the last handle and delete the entry.
        result = ResourceHandle(id, this, shared);
        tableLocker.unlock();
        // Returns only once a running initialiser of the entry has finished.
        shared->lock.lockForRead();
        shared->lock.unlock();
        return result;
    }
    auto* shared = new ResourceHandle::SharedData;
    handleData.insert(id, shared);
    result = ResourceHandle(id, this, shared);
    if (initMode == 0) {
        if (initializer)
            initializer(result);
        return result;
    }
    if (initializer) {
        // Taken before the table is unlocked; in the other order a second request could find the
        // entry and pass its read lock before the initialiser began.
        shared->lock.lockForWrite();
        tableLocker.unlock();
        initializer(result);
        shared->lock.unlock();
    }
    return result;
}

ResourceHandle::SharedData* ResourceCache::entry(const ResourceHandle& handle) const
{
    QMutexLocker locker(&mutex);
    return handleData.value(handle.m_id, nullptr);
}

ResourceValue ResourceCache::loadData(const ResourceHandle& handle, const DecodeContext& context)
{
    ResourceHandle::SharedData* shared = entry(handle);
    if (!shared)
        return ResourceValue();
    // Held through doLoad, so another thread asking meanwhile waits and then shares the value. A
    // failed load leaves count and value alone, and the next call tries again.
    QMutexLocker locker(&shared->mutex);
    if (shared->loadCount.loadRelaxed() != 0) {
        shared->loadCount.ref();
        return shared->value;
    }
    ResourceValue value = provider->doLoad(handle, context);
    if (!value.error.isSet()) {
        shared->loadCount.ref();
        shared->value = value;
    }
    return value;
}

std::optional<ResourceValue> ResourceCache::loadedData(const ResourceHandle& handle)
{
    ResourceHandle::SharedData* shared = entry(handle);
    if (!shared || !shared->mutex.tryLock())
        return std::nullopt;
    std::optional<ResourceValue> value;
    if (shared->loadCount.loadRelaxed() != 0) {
        shared->loadCount.ref();
        value = shared->value;
    }
    shared->mutex.unlock();
    return value;
}

void ResourceCache::releaseData(const ResourceHandle& handle)
{
    ResourceHandle::SharedData* shared = entry(handle);
    if (!shared)
        return;
    QMutexLocker locker(&shared->mutex);
    // The call returns the old count: with two loads the first release reads 2 and keeps the
    // value, the second reads 1 and drops it.
    if (shared->loadCount.fetchAndSubOrdered(1) == 1)
        shared->value = ResourceValue();
}

void ResourceCache::releaseHandle(const ResourceHandle& handle)
{
    QMutexLocker locker(&mutex);
    const auto found = handleData.find(handle.m_id);
    if (found == handleData.end())
        return;
    ResourceHandle::SharedData* shared = found.value();
    if (shared->handleCount.fetchAndSubOrdered(1) == 1) {
        provider->doDestroy(handle);
        handleData.erase(handleData.find(handle.m_id));
        delete shared;
    }
}

void ResourceCache::clear()
{
    // Waits for running loads to end, since data() holds the gate for reading throughout. A thread
    // inside such a load must not call this, as a read lock cannot be upgraded.
    QWriteLocker locker(&gate->lock);
    ++gate->generation;
    provider->doClear();
    QMutexLocker tableLocker(&mutex);
    // The entries are not deleted here; the last stale handle of each does that in
    // ResourceHandle::reset().
    handleData.clear();
}

qint32 ResourceCache::generation() const
{
    QReadLocker locker(&gate->lock);
    return gate->generation;
}

int ResourceCache::entryCount() const
{
    QMutexLocker locker(&mutex);
    return int(handleData.size());
}
