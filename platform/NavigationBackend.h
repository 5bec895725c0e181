#pragma once

#include <memory>
#include <string>

class NavigationAccessors;
class QTimer;

// The connection to a 3D mouse: a named client profile and a switch that opens and closes the
// connection. While it is open the backend turns the device's motion into property reads and
// writes on its accessors. Failures are thrown as std::runtime_error with the user's text.
// A connection that ends by itself (the daemon stopped) is opened again on a timer until it holds
// or navigation is switched off, so that a restarted daemon finds its client again.
class NavigationBackend
{
public:
    NavigationBackend();
    virtual ~NavigationBackend();
    NavigationBackend(const NavigationBackend&) = delete;
    NavigationBackend& operator=(const NavigationBackend&) = delete;

    // The backend of the system: the spacenavd daemon through libspnav.
    static std::unique_ptr<NavigationBackend> create();

    // What the device's motion reads and moves; set before navigation is switched on.
    NavigationAccessors* accessors() const { return m_accessors; }
    void setAccessors(NavigationAccessors* accessors) { m_accessors = accessors; }
    const std::string& profile() const { return m_profile; }
    // While navigation is on, a new name closes the connection and opens it again under the name.
    void setProfile(const std::string& profile);
    bool isNavigationEnabled() const { return m_enabled; }
    // Opens or closes the connection; nothing when the switch already stands so. Switching off
    // also ends the tries to reconnect.
    void enableNavigation(bool enable);
    // Whether a connection that ended by itself is being opened again.
    bool isReconnecting() const;
    // Milliseconds between two tries to reconnect; a few seconds, so that a daemon that stays away
    // costs next to nothing.
    int reconnectInterval() const { return m_reconnectInterval; }
    void setReconnectInterval(int milliseconds);
    // 0: the device's own timing. Only remembered: the device's events carry their period.
    long frameTimingSource() const { return m_frameTimingSource; }
    void setFrameTimingSource(long source) { m_frameTimingSource = source; }

protected:
    virtual void openConnection(const std::string& profile) = 0;
    virtual void closeConnection() = 0;
    // For a connection that ended by itself, after it was closed: navigation is off until a try
    // to reconnect succeeds or it is switched on again.
    void connectionLost();

private:
    void reconnect();

    NavigationAccessors* m_accessors = nullptr;
    std::unique_ptr<QTimer> m_reconnectTimer;
    int m_reconnectInterval = 3000;
    std::string m_profile;
    bool m_enabled = false;
    long m_frameTimingSource = -1;
};
