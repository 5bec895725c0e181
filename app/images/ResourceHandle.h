#pragma once

#include "core/Error.h"
#include "reading/DecodeContext.h"

#include <QAtomicInt>
#include <QMetaType>
#include <QReadWriteLock>
#include <QRecursiveMutex>
#include <QVariant>

#include <memory>

class ResourceCache;
class ResourceProvider;
struct ResourceCacheGate;

// The loaded value of a resource: the data, or why loading failed.
struct ResourceValue
{
    QVariant data;
    Error error;
};

// A counted reference to one resource of a ResourceCache. While it exists its resource stays in
// the cache; once loaded it keeps the loaded value alive. Distinct copies may be used from
// different threads; one handle object is not safe for concurrent use.
class ResourceHandle
{
public:
    struct Id
    {
        qint64 resourceId = -1;
        qint32 subKey = 0;
        qint32 generation = -1;
        const ResourceProvider* owner = nullptr;
        bool operator==(const Id& other) const = default;
    };

    // What all handles of one resource share; made and, in its generation, deleted by the cache.
    struct SharedData
    {
        QAtomicInt handleCount { 0 };
        QAtomicInt loadCount { 0 };
        QRecursiveMutex mutex;
        ResourceValue value;
        QReadWriteLock lock { QReadWriteLock::Recursive };
        QVariant metadata;
    };

    ResourceHandle();
    ResourceHandle(Id id, ResourceCache* cache, SharedData* shared);
    ResourceHandle(const ResourceHandle& other);
    ResourceHandle& operator=(const ResourceHandle& other);
    ~ResourceHandle();

    bool isValid() const;
    // Loads the value unless it is held; the context is that of the load when one is made.
    const QVariant& data(const DecodeContext& context);
    // Takes the value only when another handle keeps it loaded, as data() would share it; false
    // when that would mean loading it, or waiting for a load under way.
    bool shareLoaded();
    Error error() const;
    bool isLoaded() const;
    void unload();
    void setError(const Error& error);
    Id id() const { return m_id; }
    qint64 resourceId() const { return m_id.resourceId; }
    ResourceCache* cache() const { return m_cache; }
    // The data this handle holds now; nothing is loaded.
    const QVariant& heldData() const { return m_value.data; }

    // Metadata of the resource under its lock; an empty handle reads an invalid QVariant.
    QVariant metadata() const;
    void setMetadata(const QVariant& metadata);

    // Free per-handle request options, set by the owner and read by the provider.
    QVariant options;

private:
    friend class ResourceCache;
    void reset();
    bool generationMatches() const;

    Id m_id;
    ResourceCache* m_cache = nullptr;
    SharedData* m_shared = nullptr;
    ResourceValue m_value;
    bool m_loaded = false;
    // A load reference was taken by this handle and must be given back exactly once.
    bool m_holdsLoadRef = false;
    // Generation and lock of the cache; outlives the cache so stale handles stay safe to use.
    std::shared_ptr<ResourceCacheGate> m_gate;
};

size_t qHash(const ResourceHandle::Id& id, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(ResourceHandle)
