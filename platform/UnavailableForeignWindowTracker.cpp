/*
 * Refuses to start by returning a fixed message, where an empty string would mean success.
 */
#include "platform/UnavailableForeignWindowTracker.h"

QString UnavailableForeignWindowTracker::start(quint64 ownWindow)
{
    Q_UNUSED(ownWindow)
    return QStringLiteral("Other programs' windows cannot be followed on this platform.");
}

#include "moc_UnavailableForeignWindowTracker.cpp"
