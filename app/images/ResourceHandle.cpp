/*
 * Lets a handle take and give back its two counts on a shared entry, one for existing and one for
 * having loaded the value. Loading and releasing first take the gate for reading and compare
 * generations. A match proves that the cache still exists, because its destructor raises the
 * generation under the write lock, so the call goes through the cache; otherwise the handle works
 * on the shared entry directly.
 */
#include "images/ResourceHandle.h"

#include "core/ErrorCodes.h"
#include "core/SoftAssert.h"
#include "images/ResourceCache.h"
#include "images/ResourceCacheGate.h"

#include <QMutexLocker>
#include <QReadLocker>
#include <QWriteLocker>

namespace {
const int registered = qRegisterMetaType<ResourceHandle>("ResourceHandle");
}

size_t qHash(const ResourceHandle::Id& id, size_t) noexcept
{
    // FNV-1a over the low four bytes of the resource id; the owner takes no part.
    quint64 hash = 14695981039346656037ULL;
    // Ids that differ only above the low 32 bits share a hash, as do subKey 1 with generation 2
    // and subKey 2 with generation 1 (both xor to 3); operator== then tells them apart.
    const quint32 low = quint32(id.resourceId);
    for (int i = 0; i < 4; ++i) {
        hash ^= (low >> (8 * i)) & 0xffu;
        hash *= 1099511628211ULL;
    }
    return size_t(hash ^ quint64(quint32(id.subKey)) ^ quint64(quint32(id.generation)));
}

ResourceHandle::ResourceHandle() = default;

ResourceHandle::ResourceHandle(Id id, ResourceCache* cache, SharedData* shared)
    : m_id(id)
    , m_cache(cache)
    , m_shared(shared)
    , m_gate(cache ? cache->gate : nullptr)
{
    SOFT_ASSERT(id.resourceId > -1, "The resource id should not be invalid here!");
    if (m_shared)
        m_shared->handleCount.ref();
}

ResourceHandle::ResourceHandle(const ResourceHandle& other)
{
    *this = other;
}

ResourceHandle& ResourceHandle::operator=(const ResourceHandle& other)
{
    if (this == &other)
        return *this;
    // Keep the other's state alive across our reset, in case it is the last reference we hold.
    const ResourceHandle* source = &other;
    reset();
    m_id = source->m_id;
    // Only the error is copied: a copy starts unloaded and takes its own load reference through
    // data() or shareLoaded().
    m_value = ResourceValue { QVariant(), source->m_value.error };
    m_loaded = false;
    m_holdsLoadRef = false;
    m_cache = source->m_cache;
    SOFT_ASSERT(!m_cache || m_id.resourceId > -1, "The resource id should not be invalid here!");
    m_gate = source->m_gate;
    m_shared = source->m_shared;
    options = source->options;
    if (m_shared)
        m_shared->handleCount.ref();
    return *this;
}

ResourceHandle::~ResourceHandle()
{
    reset();
}

bool ResourceHandle::generationMatches() const
{
    // The caller must have checked m_gate and must hold its lock.
    return m_id.generation == m_gate->generation;
}

bool ResourceHandle::isValid() const
{
    if (!m_cache || !m_gate)
        return false;
    QReadLocker locker(&m_gate->lock);
    return m_id.resourceId >= 0 && generationMatches();
}

const QVariant& ResourceHandle::data(const DecodeContext& context)
{
    if (m_loaded || !m_cache || !m_gate)
        return m_value.data;
    QReadLocker locker(&m_gate->lock);
    if (generationMatches()) {
        m_value = m_cache->loadData(*this, context);
        // A failed load leaves the handle unloaded, so the next data() call tries again.
        m_loaded = !m_value.error.isSet();
        m_holdsLoadRef = m_loaded;
    } else if (m_shared) {
        // A stale handle serves what its resource still holds and takes no load reference.
        QMutexLocker sharedLocker(&m_shared->mutex);
        m_value = m_shared->value;
        m_loaded = !m_value.error.isSet();
        m_holdsLoadRef = false;
    }
    return m_value.data;
}

bool ResourceHandle::shareLoaded()
{
    if (m_loaded)
        return true;
    if (!m_cache || !m_gate)
        return false;
    QReadLocker locker(&m_gate->lock);
    if (!generationMatches())
        return false;
    std::optional<ResourceValue> value = m_cache->loadedData(*this);
    if (!value)
        return false;
    m_value = std::move(*value);
    m_loaded = true;
    m_holdsLoadRef = true;
    return true;
}

Error ResourceHandle::error() const
{
    if (m_cache && m_gate) {
        QReadLocker locker(&m_gate->lock);
        if (m_id.generation >= 0 && !generationMatches())
            return Error(Error::Recoverable, ErrorCodes::invalidreserr);
    }
    return m_value.error;
}

bool ResourceHandle::isLoaded() const
{
    // False for a stale handle, even while data() still returns its value.
    return m_loaded && isValid();
}

void ResourceHandle::unload()
{
    if (m_loaded && m_holdsLoadRef && m_gate) {
        QReadLocker locker(&m_gate->lock);
        if (generationMatches()) {
            m_cache->releaseData(*this);
        } else if (m_shared) {
            // The table no longer lists this entry, so the count is given back on it directly, as
            // releaseData would.
            QMutexLocker sharedLocker(&m_shared->mutex);
            if (m_shared->loadCount.fetchAndSubOrdered(1) == 1)
                m_shared->value = ResourceValue();
        }
    }
    m_value.data = QVariant();
    m_loaded = false;
    m_holdsLoadRef = false;
}

void ResourceHandle::reset()
{
    // Comes first, since giving back the load needs the id, the cache and an entry that the handle
    // count still keeps alive.
    unload();
    if (m_cache && m_shared && m_gate) {
        QReadLocker locker(&m_gate->lock);
        if (generationMatches()) {
            m_cache->releaseHandle(*this);
        } else if (m_shared->handleCount.fetchAndSubOrdered(1) == 1) {
            // After clear() or the cache's destructor no table owns the entry, so its last handle
            // deletes it.
            delete m_shared;
        }
    }
    m_id = Id();
    m_cache = nullptr;
    m_shared = nullptr;
    // Only after the locker has gone, since this may destroy the lock itself.
    m_gate.reset();
}

void ResourceHandle::setError(const Error& error)
{
    m_value.error = error;
}

QVariant ResourceHandle::metadata() const
{
    if (!m_shared)
        return QVariant();
    QReadLocker locker(&m_shared->lock);
    return m_shared->metadata;
}

void ResourceHandle::setMetadata(const QVariant& metadata)
{
    if (!m_shared)
        return;
    // The lock is recursive, so an initialiser that createHandle runs under this write lock can
    // call this on its own thread.
    QWriteLocker locker(&m_shared->lock);
    m_shared->metadata = metadata;
}
