#include "images/MappedPixels.h"

#include <QtGui/qrgb.h>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr std::uintptr_t hugePageSize = std::uintptr_t(2) << 20;

// A larger mapping whose pages a helper thread faulted in ahead of the pictures carved from it.
struct PixelArena
{
    void* start = nullptr;
    size_t length = 0;
    // The pictures carved from it, and the supply while it may carve more: the last to go returns
    // the mapping to the system.
    std::atomic<int> users { 1 };
    // The bytes carved from it once no more are.
    size_t carved = 0;
};

struct PixelMapping
{
    void* start = nullptr;
    size_t length = 0;
    // The arena the pixels were carved from; null for a mapping of their own.
    PixelArena* arena = nullptr;
};

void releaseArena(PixelArena* arena)
{
    if (arena->users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        ::munmap(arena->start, arena->length);
        delete arena;
    }
}

// The supply carves no more from the arena: its pages past the last picture go back to the system
// now, the rest with the pictures.
void retireArena(PixelArena* arena)
{
    if (arena->carved < arena->length)
        ::madvise(static_cast<char*>(arena->start) + arena->carved, arena->length - arena->carved, MADV_DONTNEED);
    releaseArena(arena);
}

// Gives the pages of a gone picture back to the system: the arena it was carved from may live on
// in other pictures for a long time.
void releasePixels(const PixelMapping* mapping)
{
    if (!mapping->arena) {
        ::munmap(mapping->start, mapping->length);
        return;
    }
    ::madvise(mapping->start, mapping->length, MADV_DONTNEED);
    releaseArena(mapping->arena);
}

// Mappings of pictures that went a moment ago, for the next pictures of the same size: memory the
// process touched already costs no faults and no zeroing, which is most of what a fresh picture's
// pixels cost while a board decodes many at once. Each goes back to the system within a second of
// its picture, or at once beyond the bound.
class RecycledMappings
{
public:
    static constexpr size_t maxBytes = size_t(256) << 20;
    static constexpr std::chrono::milliseconds keepFor { 1000 };

    // Never destroyed: images may release their pixels during the process's exit.
    static RecycledMappings& instance()
    {
        static auto* mappings = new RecycledMappings;
        return *mappings;
    }

    // A kept mapping of at least length bytes and not much more, or none.
    PixelMapping* take(size_t length)
    {
        std::lock_guard lock(m_mutex);
        for (size_t i = 0; i < m_kept.size(); ++i) {
            const size_t kept = m_kept[i].mapping->length;
            if (kept >= length && kept - length <= length / 4) {
                PixelMapping* mapping = m_kept[i].mapping;
                m_bytes -= kept;
                m_kept.erase(m_kept.begin() + qsizetype(i));
                return mapping;
            }
        }
        return nullptr;
    }

    void give(PixelMapping* mapping)
    {
        {
            std::lock_guard lock(m_mutex);
            if (mapping->length <= maxBytes) {
                // The oldest make room.
                while (!m_kept.empty() && m_bytes + mapping->length > maxBytes) {
                    unmap(m_kept.front().mapping);
                    m_bytes -= m_kept.front().mapping->length;
                    delete m_kept.front().mapping;
                    m_kept.erase(m_kept.begin());
                }
                m_kept.push_back({ mapping, std::chrono::steady_clock::now() });
                m_bytes += mapping->length;
                if (!m_janitor) {
                    m_janitor = true;
                    std::thread([this]() { expire(); }).detach();
                }
                m_changed.notify_one();
                return;
            }
        }
        unmap(mapping);
        delete mapping;
    }

    static void unmap(const PixelMapping* mapping) { releasePixels(mapping); }

    // Returns everything kept to the system now.
    void releaseAll()
    {
        std::lock_guard lock(m_mutex);
        for (const Kept& kept : m_kept) {
            unmap(kept.mapping);
            delete kept.mapping;
        }
        m_kept.clear();
        m_bytes = 0;
    }

private:
    struct Kept
    {
        PixelMapping* mapping;
        std::chrono::steady_clock::time_point since;
    };

    // Returns what was kept for its time to the system; sleeps while nothing is kept.
    void expire()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_kept.empty()) {
                m_changed.wait(lock);
                continue;
            }
            const auto now = std::chrono::steady_clock::now();
            while (!m_kept.empty() && now - m_kept.front().since >= keepFor) {
                unmap(m_kept.front().mapping);
                m_bytes -= m_kept.front().mapping->length;
                delete m_kept.front().mapping;
                m_kept.erase(m_kept.begin());
            }
            if (!m_kept.empty())
                m_changed.wait_until(lock, m_kept.front().since + keepFor);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Kept> m_kept;
    size_t m_bytes = 0;
    bool m_janitor = false;
};

void releaseMapping(void* info)
{
    RecycledMappings::instance().give(static_cast<PixelMapping*>(info));
}

// A mapping of at least length bytes that starts on a huge page boundary, so that its whole huge
// pages can be backed by them; null when the system refuses it.
void* mapHugeAligned(size_t length)
{
    const size_t reserved = length + hugePageSize;
    void* raw = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (base + hugePageSize - 1) & ~(hugePageSize - 1);
    if (aligned > base)
        ::munmap(raw, aligned - base);
    const std::uintptr_t end = base + reserved;
    if (end > aligned + length)
        ::munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
    void* start = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Only advice: without huge pages the mapping still serves, in small pages.
    ::madvise(start, length, MADV_HUGEPAGE);
#endif
    return start;
}

PixelMapping* mapAligned(size_t length)
{
    void* start = mapHugeAligned(length);
    if (!start)
        return nullptr;
#ifdef MADV_POPULATE_WRITE
    // The decoder writes every byte: one call makes the small pages past the last huge page
    // instead of a fault for each. At most a huge page's worth, whatever size a file claims;
    // where it fails, the writes fault them in as before.
    const size_t covered = length / hugePageSize * hugePageSize;
    if (length > covered)
        ::madvise(static_cast<char*>(start) + covered, length - covered, MADV_POPULATE_WRITE);
#endif
    return new PixelMapping { start, length };
}

// Memory for the pixels of pictures decoded one after another, faulted in ahead on one helper
// thread. The first write to fresh memory is what a decoder pays most for beside decoding: the
// system zeroes each page, and on a virtual machine the host may fault it in as well, which gets
// slower the more threads do it at once. Done on one thread beside the decoders, it is off their
// way. Pictures are carved one after another from arenas; each picture's pages go back to the
// system with the picture, and the arena with its last picture. Preparing starts when pictures
// come in a row, keeps about what they took of late ready, and what is still ready a second
// after the last picture goes back to the system.
class PreparedArenas
{
public:
    static constexpr size_t arenaBytes = size_t(32) << 20;
    // A larger picture would leave much of an arena behind: it maps its own.
    static constexpr size_t largestCarved = arenaBytes / 2;
    static constexpr size_t maxReadyBytes = size_t(128) << 20;
    static constexpr std::chrono::milliseconds keepFor { 1000 };
    // What the pictures of this long took is what is kept ready.
    static constexpr std::chrono::milliseconds demandWindow { 500 };
    // Pictures within a second before anything is prepared: a lone picture maps its own.
    static constexpr int startingDemand = 2;

    // Never destroyed: images may release their pixels during the process's exit.
    static PreparedArenas& instance()
    {
        static auto* arenas = new PreparedArenas;
        return *arenas;
    }

    // Pixels of length bytes, a multiple of the page size, carved from prepared memory; none when
    // nothing prepared has room.
    PixelMapping* take(size_t length)
    {
        if (length > largestCarved)
            return nullptr;
        PixelArena* retired = nullptr;
        PixelMapping* mapping = nullptr;
        {
            std::lock_guard lock(m_mutex);
            const auto now = std::chrono::steady_clock::now();
            forgetDemandLocked(now);
            m_demand.push_back({ now, length });
            m_lastDemand = now;
            // An arena whose rest does not hold the picture is left for the next ready one; without
            // one, the rest may still hold a smaller picture.
            if ((!m_current || m_used + length > m_current->length) && !m_ready.empty()) {
                if (m_current)
                    retired = retireLocked();
                m_current = m_ready.front();
                m_ready.pop_front();
                m_readyBytes -= m_current->length;
                m_used = 0;
            }
            if (m_current && m_used + length <= m_current->length) {
                m_current->users.fetch_add(1, std::memory_order_relaxed);
                mapping = new PixelMapping { static_cast<char*>(m_current->start) + m_used, length, m_current };
                m_used += length;
            }
            if (!m_helper) {
                m_helper = true;
                std::thread([this]() {
                    // Named for profiles: its faults are the decoders' that it takes over.
                    ::pthread_setname_np(::pthread_self(), "PixelPreparer");
                    prepare();
                }).detach();
            }
            m_changed.notify_one();
        }
        if (retired)
            retireArena(retired);
        return mapping;
    }

    // Returns what is prepared and not yet carved to the system now.
    void releaseAll()
    {
        std::unique_lock lock(m_mutex);
        releaseAllLocked(lock);
    }

    void waitUntilPrepared()
    {
        std::unique_lock lock(m_mutex);
        m_prepared.wait(lock, [this]() { return !m_preparing && m_readyBytes >= targetLocked(); });
    }

    size_t readyBytes()
    {
        std::lock_guard lock(m_mutex);
        return m_readyBytes;
    }

private:
    // Carves no more from the current arena; it is to be retired outside the lock.
    PixelArena* retireLocked()
    {
        PixelArena* arena = std::exchange(m_current, nullptr);
        arena->carved = m_used;
        m_used = 0;
        return arena;
    }

    // Returns everything prepared, and the rest of the current arena, to the system, without the
    // lock while the system takes it.
    void releaseAllLocked(std::unique_lock<std::mutex>& lock)
    {
        std::deque<PixelArena*> dropped;
        dropped.swap(m_ready);
        m_readyBytes = 0;
        PixelArena* retired = m_current ? retireLocked() : nullptr;
        m_demand.clear();
        m_prepared.notify_all();
        lock.unlock();
        for (PixelArena* arena : dropped)
            releaseArena(arena);
        if (retired)
            retireArena(retired);
        lock.lock();
    }

    void forgetDemandLocked(std::chrono::steady_clock::time_point now)
    {
        while (!m_demand.empty() && now - m_demand.front().first >= keepFor)
            m_demand.pop_front();
    }

    // The bytes to keep ready: what the pictures of late took, within bounds; none before pictures
    // come in a row.
    size_t targetLocked()
    {
        const auto now = std::chrono::steady_clock::now();
        forgetDemandLocked(now);
        if (int(m_demand.size()) < startingDemand)
            return 0;
        size_t recent = 0;
        for (const auto& [when, length] : m_demand) {
            if (now - when < demandWindow)
                recent += length;
        }
        return std::clamp(recent, arenaBytes, maxReadyBytes);
    }

    // The helper thread: prepares while pictures come, and returns what is ready once they stop.
    void prepare()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            if (now - m_lastDemand >= keepFor) {
                if (!m_ready.empty() || m_current) {
                    releaseAllLocked(lock);
                    continue;
                }
                m_changed.wait(lock);
                continue;
            }
            if (m_readyBytes < targetLocked()) {
                m_preparing = true;
                lock.unlock();
                PixelArena* arena = prepareArena();
                lock.lock();
                m_preparing = false;
                if (!arena) {
                    m_prepared.notify_all();
                    // The system refuses memory: the decoders map their own, and meet the refusal
                    // themselves.
                    m_changed.wait_until(lock, m_lastDemand + keepFor);
                    continue;
                }
                m_ready.push_back(arena);
                m_readyBytes += arena->length;
                m_prepared.notify_all();
                continue;
            }
            m_prepared.notify_all();
            m_changed.wait_until(lock, m_lastDemand + keepFor);
        }
    }

    // Faults in every page of a fresh arena by writing to it. Populating the range in one call
    // would hold the process's memory map all the while, and every thread that maps memory
    // meanwhile, a decoder of a picture the arenas did not cover among them, would wait for it.
    static PixelArena* prepareArena()
    {
        void* start = mapHugeAligned(arenaBytes);
        if (!start)
            return nullptr;
        static const size_t page = size_t(::sysconf(_SC_PAGESIZE));
        volatile char* bytes = static_cast<char*>(start);
        for (size_t at = 0; at < arenaBytes; at += page)
            bytes[at] = 0;
        auto* arena = new PixelArena;
        arena->start = start;
        arena->length = arenaBytes;
        return arena;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::condition_variable m_prepared;
    std::deque<PixelArena*> m_ready;
    size_t m_readyBytes = 0;
    // The arena pictures are carved from now, and its first free byte.
    PixelArena* m_current = nullptr;
    size_t m_used = 0;
    std::deque<std::pair<std::chrono::steady_clock::time_point, size_t>> m_demand;
    std::chrono::steady_clock::time_point m_lastDemand;
    bool m_helper = false;
    bool m_preparing = false;
};

} // namespace

QImage MappedPixels::allocate(QSize size, QImage::Format format, qint64 limitBytes)
{
    if (size.isEmpty() || format == QImage::Format_Invalid || format == QImage::Format_Mono
        || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8)
        return QImage();
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (depth <= 0)
        return QImage();
    // Lines padded to 32 bits, as the image's own allocation pads them.
    const qint64 bytesPerLine = (qint64(size.width()) * depth + 31) / 32 * 4;
    const qint64 bytes = bytesPerLine * size.height();
    if (bytes < carvedMinimumBytes || bytesPerLine > std::numeric_limits<int>::max()
        || (limitBytes > 0 && bytes > limitBytes))
        return QImage();
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    const size_t length = (size_t(bytes) + page - 1) / page * page;
    // Pixels a gone picture left cost nothing more; prepared ones were paid for on the helper
    // thread; only without either does this thread fault in pixels of its own.
    PixelMapping* mapping = RecycledMappings::instance().take(length);
    if (!mapping)
        mapping = PreparedArenas::instance().take(length);
    // A smaller picture in a mapping of its own would cost as much as on the heap.
    if (!mapping && bytes >= minimumBytes)
        mapping = mapAligned(length);
    if (!mapping)
        return QImage();
    QImage image(static_cast<uchar*>(mapping->start), size.width(), size.height(), qsizetype(bytesPerLine), format,
                 releaseMapping, mapping);
    if (image.isNull()) {
        releaseMapping(mapping);
        return QImage();
    }
    return image;
}

void MappedPixels::releaseUnused()
{
    RecycledMappings::instance().releaseAll();
    PreparedArenas::instance().releaseAll();
}

void MappedPixels::waitUntilPrepared()
{
    PreparedArenas::instance().waitUntilPrepared();
}

qint64 MappedPixels::preparedBytes()
{
    return qint64(PreparedArenas::instance().readyBytes());
}

bool MappedPixels::premultiplyInPlace(QImage& image)
{
    switch (image.format()) {
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    case QImage::Format_RGB32: {
        // Opaque: only the alpha byte, which the format keeps at 0xff, is made sure of.
        const int width = image.width();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] |= 0xff000000u;
        }
        return image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    case QImage::Format_ARGB32: {
        const int width = image.width();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = qPremultiply(line[x]);
        }
        return image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    default:
        return false;
    }
}
