#pragma once

#include "platform/NavigationBackend.h"

#include <memory>

class QSocketNotifier;

// A 3D mouse through the spacenavd daemon, over libspnav's Unix socket (which heeds SPNAV_SOCKET).
// The client is named after the profile. Each motion event plays the navigation model's part: the
// sideways and forward push move the view's centre and the up-down push zooms, in proportion to
// the visible width and the event's period; rotations and buttons do nothing. libspnav keeps one
// connection per process, so one backend at a time holds it.
class SpnavNavigationBackend : public NavigationBackend
{
public:
    SpnavNavigationBackend();
    ~SpnavNavigationBackend() override;

    // Full deflection of a push as the daemon reports it.
    static constexpr double fullDeflection = 350.0;
    // At full deflection the view moves one visible width per second...
    static constexpr double panWidthsPerSecond = 1.0;
    // ...and the visible width grows or shrinks by this share per second.
    static constexpr double zoomPerSecond = 1.0;

    // One motion event: translations x (right), y (up), z (away from the user), the period in ms.
    void applyMotion(int x, int y, int z, unsigned int periodMs);

protected:
    void openConnection(const std::string& profile) override;
    void closeConnection() override;

private:
    void readEvents();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
