/*
 * Chooses the source of system-wide input: an installed factory first, then X11 under xcb, else
 * one that carries the reason for being unavailable.
 */
#include "platform/GlobalInputSource.h"

#include "platform/UnavailableGlobalInputSource.h"
#include "platform/X11GlobalInputSource.h"

#include <QGuiApplication>
#include <QMutex>

namespace {
QMutex factoryMutex;
// Constructed on first use; read or change it only with factoryMutex held.
GlobalInputSource::Factory& installedFactory()
{
    static GlobalInputSource::Factory factory;
    return factory;
}
}

GlobalInputSource::GlobalInputSource(QObject* parent)
    : QObject(parent)
{
}

GlobalInputSource::~GlobalInputSource() = default;

GlobalInputSource* GlobalInputSource::create()
{
    Factory factory;
    {
        // The factory is copied under the lock and called after its release, so it may itself call
        // setFactory without a deadlock.
        QMutexLocker lock(&factoryMutex);
        factory = installedFactory();
    }
    if (factory)
        return factory();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return new X11GlobalInputSource();
    return new UnavailableGlobalInputSource(
        QStringLiteral("System-wide hotkeys are not available on the platform \"%1\".").arg(QGuiApplication::platformName()));
}

void GlobalInputSource::setFactory(Factory factory)
{
    QMutexLocker lock(&factoryMutex);
    installedFactory() = std::move(factory);
}

#include "moc_GlobalInputSource.cpp"
