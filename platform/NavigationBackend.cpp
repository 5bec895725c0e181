#include "platform/NavigationBackend.h"

#include <stdexcept>

NavigationBackend::NavigationBackend() = default;

NavigationBackend::~NavigationBackend() = default;

void NavigationBackend::setProfile(const std::string& profile)
{
    if (profile == m_profile)
        return;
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
}
