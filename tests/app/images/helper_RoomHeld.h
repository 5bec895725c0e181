#pragma once

#include "reading/DecodeBudget.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Another decode holding all of the decode budget that is left (beside the levels shown, which
// hold room of their own) but a few bytes, reserved on a thread of its own
// (a thread that holds room is never made to wait for more). Should the GUI thread wait for a decode
// that waits for this room, a watchdog gives the room back after a while, so that the test fails
// instead of hanging.
class RoomHeld
{
public:
    RoomHeld()
    {
        std::thread([this] {
            DecodeBudget& budget = DecodeBudget::shared();
            m_room = budget.reserve(1, (budget.capacity() - budget.used()) / DecodeBudget::bytesPerPixel - 2, DecodeContext(), nullptr);
        }).join();
        m_watchdog = std::thread([this] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, std::chrono::seconds(30), [this] { return m_answered; })) {
                m_room.release();
                m_releasedByWatchdog = true;
            }
        });
    }
    ~RoomHeld()
    {
        release();
        m_watchdog.join();
    }
    bool isHeld()
    {
        std::lock_guard lock(m_mutex);
        return m_room.isHeld();
    }
    // Gives the room back; false when the watchdog had to.
    bool release()
    {
        bool byWatchdog = false;
        {
            std::lock_guard lock(m_mutex);
            m_answered = true;
            m_room.release();
            byWatchdog = m_releasedByWatchdog;
        }
        m_done.notify_all();
        return !byWatchdog;
    }

private:
    DecodeBudget::Reservation m_room;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_answered = false;
    bool m_releasedByWatchdog = false;
    std::thread m_watchdog;
};
