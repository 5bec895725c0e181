/*
 * Picks the tracker by Qt's platform name and returns a new object without a parent, so the caller
 * must see to its deletion.
 */
#include "platform/ForeignWindowTracker.h"

#include "platform/UnavailableForeignWindowTracker.h"
#include "platform/X11ForeignWindowTracker.h"

#include <QGuiApplication>

ForeignWindowTracker* createForeignWindowTracker()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return new X11ForeignWindowTracker;
    return new UnavailableForeignWindowTracker;
}

#include "moc_ForeignWindowTracker.cpp"
