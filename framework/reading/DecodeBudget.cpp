#include "reading/DecodeBudget.h"

#include "core/ErrorCodes.h"
#include "reading/ImageSizeBound.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}


// How often a waiting decode looks at its cancel check.
constexpr int cancelPollMs = 50;

} // namespace

qint64 DecodeBudget::capacityForMemory(qint64 physicalMemoryBytes)
{
    if (physicalMemoryBytes <= 0)
        return ceilingBytes;
    return std::min(ceilingBytes, physicalMemoryBytes / 4);
}

DecodeBudget& DecodeBudget::shared()
{
    static DecodeBudget budget(capacityForMemory(ImageSizeBound::physicalMemoryBytes()));
    return budget;
}

DecodeBudget::DecodeBudget(qint64 capacityBytes)
    : m_capacity(capacityBytes)
{
}

void DecodeBudget::setPhysicalMemory(qint64 bytes)
{
    QMutexLocker locker(&m_mutex);
    m_capacity = capacityForMemory(bytes < 0 ? ImageSizeBound::physicalMemoryBytes() : bytes);
    m_highWater = m_used;
    m_changed.wakeAll();
}

qint64 DecodeBudget::capacity() const
{
    QMutexLocker locker(&m_mutex);
    return m_capacity;
}

qint64 DecodeBudget::used() const
{
    QMutexLocker locker(&m_mutex);
    return m_used;
}

qint64 DecodeBudget::highWater() const
{
    QMutexLocker locker(&m_mutex);
    return m_highWater;
}

int DecodeBudget::waiting() const
{
    QMutexLocker locker(&m_mutex);
    return int(m_queue.size());
}

DecodeBudget::Reservation DecodeBudget::reserve(qint64 width, qint64 height, const DecodeContext& context, Error* error,
                                                qint64 pixelBytes)
{
    Error refusal = ImageSizeBound::checkSize(width, height);
    if (!refusal.isSet() && (width <= 0 || height <= 0))
        return Reservation();
    QMutexLocker locker(&m_mutex);
    // Within the per-picture bound the product cannot overflow.
    const qint64 bytes = refusal.isSet() ? 0 : width * height * std::max<qint64>(pixelBytes, 1);
    if (!refusal.isSet() && bytes > m_capacity)
        refusal = Error(ErrorCodes::imgtoolargeerr, { width, height });
    if (refusal.isSet()) {
        if (error)
            *error = refusal;
        return Reservation();
    }
    auto fits = [&] { return m_used + bytes <= m_capacity; };
    if (const Held held = m_holders.value(QThread::currentThreadId()); held.reservations > 0) {
        // A decode that holds room never waits, for it would wait for itself; nor does it queue
        // behind decodes that may wait for its room. It takes what fits at once, and is refused
        // what does not, as the GUI thread is: the budget is never passed. What would not fit
        // beside its own room even in an empty budget is refused for good.
        if (fits())
            return take(bytes);
        if (error)
            *error = Error(held.bytes + bytes > m_capacity ? ErrorCodes::imgtoolargeerr : ErrorCodes::imgnoroomerr,
                           { width, height });
        return Reservation();
    }
    if (m_queue.empty() && fits())
        return take(bytes);
    if (onGuiThread()) {
        if (error)
            *error = Error(ErrorCodes::imgnoroomerr, { width, height });
        return Reservation();
    }
    const quint64 ticket = m_nextTicket++;
    m_queue.push_back(ticket);
    for (;;) {
        // The check may take locks of its own: asked without the budget's.
        locker.unlock();
        const bool decodeCancelled = context.cancelled();
        locker.relock();
        const bool cancelled = m_closed || decodeCancelled;
        // The picture may no longer fit a budget made smaller meanwhile.
        const bool refused = bytes > m_capacity;
        const bool first = m_queue.front() == ticket;
        // With no decode under way only kept pictures stand in the way, and they go only when
        // their pictures give them back, which a wait here does not bring about: refused for now,
        // as the GUI thread is, so that the picture keeps its coarser level and asks again.
        const bool noRoom = first && !fits() && m_used == m_kept;
        if (cancelled || refused || noRoom || (first && fits())) {
            m_queue.remove(ticket);
            // The next in turn may fit what is left.
            m_changed.wakeAll();
            if (cancelled || refused || noRoom) {
                if (error)
                    *error = cancelled ? Error(Error::Cancelled, Error::Code())
                             : refused ? Error(ErrorCodes::imgtoolargeerr, { width, height })
                                       : Error(ErrorCodes::imgnoroomerr, { width, height });
                return Reservation();
            }
            return take(bytes);
        }
        m_changed.wait(&m_mutex, QDeadlineTimer(cancelPollMs));
    }
}

DecodeBudget::Reservation DecodeBudget::take(qint64 bytes)
{
    const Qt::HANDLE owner = QThread::currentThreadId();
    m_used += bytes;
    m_highWater = std::max(m_highWater, m_used);
    Held& held = m_holders[owner];
    ++held.reservations;
    held.bytes += bytes;
    return Reservation(this, bytes, owner);
}

DecodeBudget::Reservation DecodeBudget::keep(qint64 bytes)
{
    QMutexLocker locker(&m_mutex);
    if (bytes <= 0 || m_kept + bytes > m_capacity / 2 || m_used + bytes > m_capacity)
        return Reservation();
    m_used += bytes;
    m_kept += bytes;
    m_highWater = std::max(m_highWater, m_used);
    // No owner: kept room belongs to no thread's decodes.
    return Reservation(this, bytes, nullptr);
}

qint64 DecodeBudget::keptCapacity() const
{
    QMutexLocker locker(&m_mutex);
    return m_capacity / 2;
}

bool DecodeBudget::wouldKeep(qint64 bytes) const
{
    QMutexLocker locker(&m_mutex);
    return m_kept + bytes <= m_capacity / 2 && m_used + bytes <= m_capacity;
}

qint64 DecodeBudget::kept() const
{
    QMutexLocker locker(&m_mutex);
    return m_kept;
}

namespace {

// What a picture that holds kept room carries until its last copy goes.
struct KeptPicture
{
    QImage pixels;
    DecodeBudget::Reservation room;
    DecodeBudget* budget = nullptr;
    qint64 key = 0;
};

} // namespace

bool DecodeBudget::holdsRoom(const QImage& image) const
{
    QMutexLocker locker(&m_mutex);
    return !image.isNull() && m_keptPictures.contains(image.cacheKey());
}

bool DecodeBudget::keepPicture(QImage& image)
{
    if (image.isNull() || holdsRoom(image))
        return true;
    Reservation room = keep(image.sizeInBytes());
    if (!room.isHeld())
        return false;
    auto* held = new KeptPicture { image, std::move(room), this, 0 };
    const auto release = [](void* info) {
        auto* picture = static_cast<KeptPicture*>(info);
        {
            QMutexLocker locker(&picture->budget->m_mutex);
            const auto found = picture->budget->m_keptPictures.find(picture->key);
            if (found != picture->budget->m_keptPictures.end() && --found.value() <= 0)
                picture->budget->m_keptPictures.erase(found);
        }
        delete picture;
    };
    // Shares the pixels read only: a change to a copy copies them, and that copy holds no room.
    QImage shared(held->pixels.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format(),
                  release, held);
    shared.setColorTable(image.colorTable());
    shared.setColorSpace(image.colorSpace());
    shared.setDotsPerMeterX(image.dotsPerMeterX());
    shared.setDotsPerMeterY(image.dotsPerMeterY());
    shared.setOffset(image.offset());
    held->key = shared.cacheKey();
    {
        QMutexLocker locker(&m_mutex);
        ++m_keptPictures[held->key];
    }
    image = std::move(shared);
    return true;
}

void DecodeBudget::give(qint64 bytes, Qt::HANDLE owner)
{
    QMutexLocker locker(&m_mutex);
    m_used -= bytes;
    if (!owner)
        m_kept -= bytes;
    const auto holder = m_holders.find(owner);
    if (holder != m_holders.end()) {
        holder->bytes -= bytes;
        if (--holder->reservations <= 0)
            m_holders.erase(holder);
    }
    m_changed.wakeAll();
}

void DecodeBudget::close()
{
    QMutexLocker locker(&m_mutex);
    m_closed = true;
    m_changed.wakeAll();
}

DecodeBudget::Reservation::Reservation(DecodeBudget* budget, qint64 bytes, Qt::HANDLE owner)
    : m_budget(budget)
    , m_bytes(bytes)
    , m_owner(owner)
{
}

DecodeBudget::Reservation::Reservation(Reservation&& other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr))
    , m_bytes(std::exchange(other.m_bytes, 0))
    , m_owner(std::exchange(other.m_owner, nullptr))
{
}

DecodeBudget::Reservation& DecodeBudget::Reservation::operator=(Reservation&& other) noexcept
{
    if (this != &other) {
        release();
        m_budget = std::exchange(other.m_budget, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
        m_owner = std::exchange(other.m_owner, nullptr);
    }
    return *this;
}

DecodeBudget::Reservation::~Reservation()
{
    release();
}

bool DecodeBudget::Reservation::covers(qint64 width, qint64 height, qint64 pixelBytes) const
{
    if (width <= 0 || height <= 0)
        return true;
    if (!m_budget)
        return false;
    // Divided rather than multiplied: the sides come from a header.
    pixelBytes = std::max<qint64>(pixelBytes, 1);
    return width <= m_bytes / pixelBytes && height <= m_bytes / pixelBytes / width;
}

void DecodeBudget::Reservation::release()
{
    if (!m_budget)
        return;
    std::exchange(m_budget, nullptr)->give(std::exchange(m_bytes, 0), std::exchange(m_owner, nullptr));
}
