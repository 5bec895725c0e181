#include "platform/SpnavNavigationBackend.h"

#include "platform/NavigationAccessors.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <ctime>
#include <stdexcept>
#include <sys/socket.h>

// spnav.h pulls in Xlib, whose macros collide with other sources: this file is built on its own.
#include <spnav.h>
#undef Success

namespace {

SpnavNavigationBackend* spnavOwner = nullptr;

// libspnav writes to its socket with write(): a daemon that went away would raise SIGPIPE and end
// the program. The signal is held back on this thread for the call and a raised one is dropped.
class SigpipeBlock
{
public:
    SigpipeBlock()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~SigpipeBlock()
    {
        if (!m_wasPending) {
            sigset_t pending;
            sigpending(&pending);
            if (sigismember(&pending, SIGPIPE) == 1) {
                const timespec none{0, 0};
                sigtimedwait(&m_pipe, nullptr, &none);
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }

private:
    sigset_t m_pipe;
    sigset_t m_old;
    bool m_wasPending = false;
};

} // namespace

SpnavNavigationBackend::SpnavNavigationBackend() = default;

SpnavNavigationBackend::~SpnavNavigationBackend()
{
    if (spnavOwner == this)
        closeConnection();
}

std::unique_ptr<NavigationBackend> NavigationBackend::create()
{
    return std::make_unique<SpnavNavigationBackend>();
}

void SpnavNavigationBackend::openConnection(const std::string& profile)
{
    if (spnavOwner)
        throw std::runtime_error("Cannot create a connection to the 3DMouse.");
    SigpipeBlock block;
    if (spnav_open() == -1 || spnav_fd() < 0)
        throw std::runtime_error("Cannot create a connection to the 3DMouse.");
    // Daemons older than the named-client protocol refuse the name; they still send motion.
    spnav_client_name(profile.c_str());
    spnavOwner = this;
    m_notifier = std::make_unique<QSocketNotifier>(spnav_fd(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readEvents(); });
}

void SpnavNavigationBackend::closeConnection()
{
    if (spnavOwner != this)
        return;
    // The connection may end while its notifier reports, so the notifier goes later.
    m_notifier->setEnabled(false);
    QObject::disconnect(m_notifier.get(), nullptr, nullptr, nullptr);
    m_notifier.release()->deleteLater();
    spnav_close();
    spnavOwner = nullptr;
}

void SpnavNavigationBackend::readEvents()
{
    const int fd = spnav_fd();
    for (;;) {
        // libspnav reports an ended connection as "no event": the socket tells apart.
        char probe;
        const ssize_t available = recv(fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
        if (available < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (available <= 0) {
            closeConnection();
            connectionLost();
            return;
        }
        spnav_event event;
        if (spnav_poll_event(&event) == 0)
            return;
        if (event.type == SPNAV_EVENT_MOTION)
            applyMotion(event.motion.x, event.motion.y, event.motion.z, event.motion.period);
        // The closing may come from an accessor; the notifier is gone then.
        if (spnavOwner != this)
            return;
    }
}

void SpnavNavigationBackend::applyMotion(int x, int y, int z, unsigned int periodMs)
{
    NavigationAccessors* target = accessors();
    if (!target || (x == 0 && y == 0 && z == 0))
        return;
    NavigationValue extents;
    if (target->readProperty("view.extents", extents) != NavigationAccessors::Success
        || !std::holds_alternative<NavigationBox>(extents))
        return;
    const NavigationBox visible = std::get<NavigationBox>(extents);
    const double width = visible.max[0] - visible.min[0];
    if (!std::isfinite(width) || width <= 0)
        return;
    const double seconds = periodMs / 1000.0;

    if (x != 0 || z != 0) {
        NavigationValue camera;
        if (target->readProperty("view.affine", camera) == NavigationAccessors::Success
            && std::holds_alternative<NavigationMatrix>(camera)) {
            NavigationMatrix moved = std::get<NavigationMatrix>(camera);
            const double step = width * panWidthsPerSecond * seconds / fullDeflection;
            // The board's y axis points down: a push away from the user moves up the board.
            moved[12] += x * step;
            moved[13] -= z * step;
            target->writeProperty("view.affine", moved);
        }
    }

    if (y != 0) {
        // Pulling up widens the view (out), pushing down narrows it (in); a share below one keeps
        // the width positive whatever the period.
        const double share = std::clamp(y * zoomPerSecond * seconds / fullDeflection, -0.5, 0.5);
        const double centreX = (visible.min[0] + visible.max[0]) / 2;
        const double centreY = (visible.min[1] + visible.max[1]) / 2;
        const double halfWidth = width * (1 + share) / 2;
        const double halfHeight = (visible.max[1] - visible.min[1]) * (1 + share) / 2;
        NavigationBox box;
        box.min = {centreX - halfWidth, centreY - halfHeight, visible.min[2]};
        box.max = {centreX + halfWidth, centreY + halfHeight, visible.max[2]};
        target->writeProperty("view.extents", box);
    }
}
