#pragma once

#include <memory>
#include <string>

class NavigationAccessors;

// The connection to a 3D mouse: a named client profile and a switch that opens and closes the
// connection. While it is open the backend turns the device's motion into property reads and
// writes on its accessors. Failures are thrown as std::runtime_error with the user's text.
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
    // Opens or closes the connection; nothing when the switch already stands so.
    void enableNavigation(bool enable);
    // 0: the device's own timing. Only remembered: the device's events carry their period.
    long frameTimingSource() const { return m_frameTimingSource; }
    void setFrameTimingSource(long source) { m_frameTimingSource = source; }

protected:
    virtual void openConnection(const std::string& profile) = 0;
    virtual void closeConnection() = 0;
    // For a connection that ended by itself: navigation is off until it is switched on again.
    void connectionLost() { m_enabled = false; }

private:
    NavigationAccessors* m_accessors = nullptr;
    std::string m_profile;
    bool m_enabled = false;
    long m_frameTimingSource = -1;
};
