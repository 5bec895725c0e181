#pragma once

#include "core/Error.h"
#include "reading/DecodeContext.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QWaitCondition>

#include <list>

// The memory that all image decodes in flight share. Each decode is bounded on its own
// (ImageSizeBound), but scene images, pasted records and loads decode on several threads at once:
// a decode reserves its picture's decoded size here before it allocates, and waits while the
// pictures being decoded leave too little. A picture that alone passes the whole budget is refused.
class DecodeBudget
{
public:
    // The budget never exceeds this, however large the machine.
    static constexpr qint64 ceilingBytes = qint64(4) << 30;
    static constexpr qint64 bytesPerPixel = 4;

    // The lesser of the ceiling and a quarter of this much memory; the ceiling when unknown.
    static qint64 capacityForMemory(qint64 physicalMemoryBytes);

    // The budget of this process, sized from the machine's memory.
    static DecodeBudget& shared();

    explicit DecodeBudget(qint64 capacityBytes);

    // Sizes the budget as on a machine with this much memory (-1: the machine's own), so that
    // both a large and a small machine can be tried on one. Decodes in flight keep what they hold.
    void setPhysicalMemory(qint64 bytes);
    qint64 capacity() const;
    // What decodes in flight hold now, and the most they have held at once.
    qint64 used() const;
    qint64 highWater() const;
    // Decodes waiting for room now.
    int waiting() const;

    // What one decode holds; given back when it goes, on whichever thread that is. It counts as
    // held by the thread that reserved it until then, also when it was moved elsewhere.
    class Reservation
    {
    public:
        Reservation() = default;
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&& other) noexcept;
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;
        ~Reservation();

        bool isHeld() const { return m_budget != nullptr; }
        qint64 bytes() const { return m_bytes; }
        // Whether what is held is room enough for a picture of these sides at so many bytes a
        // pixel, so that a second decoder trying the same picture goes on with it rather than
        // reserve it again.
        bool covers(qint64 width, qint64 height, qint64 pixelBytes = bytesPerPixel) const;
        void release();

    private:
        friend class DecodeBudget;
        Reservation(DecodeBudget* budget, qint64 bytes, Qt::HANDLE owner);
        DecodeBudget* m_budget = nullptr;
        qint64 m_bytes = 0;
        Qt::HANDLE m_owner = nullptr;
    };

    // Reserves the decoded size of a picture of these sides (four bytes a pixel, or what its
    // decoder holds at its peak when that is more), after the per-picture bound: at once when it
    // fits what is left; else, off the GUI thread, waits in turn until decodes in flight give back
    // enough; refused with "imgnoroomerr" once none is in flight and only kept pictures stand in
    // the way. Refused with "imgtoolargeerr" when the picture alone passes the per-picture bound
    // or the whole budget, and on the GUI thread with "imgnoroomerr" when it does not fit now,
    // since that thread must never wait. Waiting ends with the cancellation error once the
    // decode's context says so or the budget is closed. A thread that already holds a reservation
    // never waits for another, since it would wait for itself: it takes what fits what is left at
    // once, ahead of waiting decodes, and is refused with "imgnoroomerr" what does not. Sides of
    // zero or less reserve nothing.
    Reservation reserve(qint64 width, qint64 height, const DecodeContext& context, Error* error,
                        qint64 pixelBytes = bytesPerPixel);
    Reservation reserve(const QSize& size, const DecodeContext& context, Error* error)
    {
        return reserve(size.width(), size.height(), context, error);
    }

    // Room for pixels kept after their decode (the levels a view shows and a store holds): taken
    // only when it fits at once and all room kept stays within keptCapacity(), half the budget, so
    // that decodes always find the other half as decodes in flight give it back. Never waits, and
    // never counts as room its thread holds. Not held when it does not fit.
    Reservation keep(qint64 bytes);
    qint64 keptCapacity() const;
    // Whether so many bytes would be kept now.
    bool wouldKeep(qint64 bytes) const;
    qint64 kept() const;
    // Makes the picture one that holds kept room for its pixels until its last copy goes (its
    // copies share its pixels, and so that room); true when it holds room now, already or just
    // taken. False, the picture left as it was, when its pixels do not fit.
    bool keepPicture(QImage& image);
    // Whether the picture's pixels hold kept room.
    bool holdsRoom(const QImage& image) const;

    // Ends every wait with the cancellation error and refuses those that would wait from now on,
    // for the program's close.
    void close();

private:
    void give(qint64 bytes, Qt::HANDLE owner);
    Reservation take(qint64 bytes);

    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    qint64 m_capacity = 0;
    qint64 m_used = 0;
    qint64 m_highWater = 0;
    qint64 m_kept = 0;
    // The cache keys of pictures that hold kept room, with their count of such pictures.
    QHash<qint64, int> m_keptPictures;
    bool m_closed = false;
    // Reservations alive and the bytes they hold, by the thread that made each.
    struct Held
    {
        int reservations = 0;
        qint64 bytes = 0;
    };
    QHash<Qt::HANDLE, Held> m_holders;
    // Waiting decodes in the order they came; only the first may take room, so that a large
    // picture is not passed over for ever by a stream of small ones.
    std::list<quint64> m_queue;
    quint64 m_nextTicket = 0;
};
