/*
 * Hands out the installed replacement when there is one, otherwise a single XDG integration that
 * is built on the first call finding none.
 */
#include "platform/DesktopIntegration.h"

#include "platform/XdgDesktopIntegration.h"

#include <atomic>

namespace {

// Atomic, so one thread may swap the pointer while another reads it.
std::atomic<DesktopIntegration*> installedIntegration{nullptr};

} // namespace

DesktopIntegration::~DesktopIntegration() = default;

DesktopIntegration* DesktopIntegration::instance()
{
    if (DesktopIntegration* integration = installedIntegration.load())
        return integration;
    static XdgDesktopIntegration desktop;
    return &desktop;
}

void DesktopIntegration::setInstance(DesktopIntegration* integration)
{
    installedIntegration.store(integration);
}
