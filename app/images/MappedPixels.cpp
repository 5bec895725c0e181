#include "images/MappedPixels.h"

#include <QtGui/qrgb.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr std::uintptr_t hugePageSize = std::uintptr_t(2) << 20;

struct PixelMapping
{
    void* start = nullptr;
    size_t length = 0;
};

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

    static void unmap(const PixelMapping* mapping) { ::munmap(mapping->start, mapping->length); }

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
PixelMapping* mapAligned(size_t length)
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
    if (bytes < minimumBytes || bytesPerLine > std::numeric_limits<int>::max()
        || (limitBytes > 0 && bytes > limitBytes))
        return QImage();
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    const size_t length = (size_t(bytes) + page - 1) / page * page;
    PixelMapping* mapping = RecycledMappings::instance().take(length);
    if (!mapping)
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
