/*
 * Keeps a device connection in step with one on/off state, while subclasses do the actual opening
 * and closing. Switching on opens first and marks the state afterwards, so a thrown failure leaves
 * navigation off. A lost connection turns the state off and starts a repeating timer, whose tries
 * use the stored profile until one succeeds or navigation is switched by hand.
 */
#include "platform/NavigationBackend.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <stdexcept>

NavigationBackend::NavigationBackend() = default;

NavigationBackend::~NavigationBackend() = default;

void NavigationBackend::setProfile(const std::string& profile)
{
    if (profile == m_profile)
        return;
    // While tries to reconnect run the state is off too, so only the name changes here and the
    // next try opens under it.
    if (!m_enabled) {
        m_profile = profile;
        return;
    }
    enableNavigation(false);
    m_profile = profile;
    enableNavigation(true);
}

void NavigationBackend::enableNavigation(bool enable)
{
    // Must come before the equality test: after a loss the state is already off, and the return
    // there would leave the timer running.
    if (!enable && m_reconnectTimer)
        m_reconnectTimer->stop();
    if (enable == m_enabled)
        return;
    if (!enable) {
        m_enabled = false;
        closeConnection();
        return;
    }
    if (m_profile.empty())
        throw std::runtime_error("The text for the profile is empty.");
    openConnection(m_profile);
    m_enabled = true;
    if (m_reconnectTimer)
        m_reconnectTimer->stop();
}

bool NavigationBackend::isReconnecting() const
{
    return m_reconnectTimer && m_reconnectTimer->isActive();
}

void NavigationBackend::setReconnectInterval(int milliseconds)
{
    // A zero interval would fire on every pass of the event loop, so 0 becomes 1.
    m_reconnectInterval = std::max(1, milliseconds);
    if (m_reconnectTimer)
        m_reconnectTimer->setInterval(m_reconnectInterval);
}

void NavigationBackend::connectionLost()
{
    m_enabled = false;
    qWarning().noquote() << QStringLiteral("Lost the connection to the 3D mouse; trying again every %1 ms.")
                                .arg(m_reconnectInterval);
    if (!m_reconnectTimer) {
        m_reconnectTimer = std::make_unique<QTimer>();
        QObject::connect(m_reconnectTimer.get(), &QTimer::timeout, m_reconnectTimer.get(), [this] { reconnect(); });
    }
    m_reconnectTimer->start(m_reconnectInterval);
}

void NavigationBackend::reconnect()
{
    if (m_enabled) {
        m_reconnectTimer->stop();
        return;
    }
    try {
        openConnection(m_profile);
    } catch (const std::exception&) {
        // The daemon is not back yet: the timer tries again.
        return;
    }
    m_enabled = true;
    m_reconnectTimer->stop();
    qInfo().noquote() << QStringLiteral("Reconnected to the 3D mouse.");
}
