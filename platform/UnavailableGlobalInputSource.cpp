/*
 * Hands back the reason given at construction whenever it is started, yet accepts key combinations
 * with an empty text, which means no error.
 */
#include "platform/UnavailableGlobalInputSource.h"

UnavailableGlobalInputSource::UnavailableGlobalInputSource(QString reason, QObject* parent)
    : GlobalInputSource(parent)
    , reason(std::move(reason))
{
}

QString UnavailableGlobalInputSource::start()
{
    return reason;
}

QString UnavailableGlobalInputSource::setCombinations(const QList<GlobalKeyCombination>&)
{
    return QString();
}

#include "moc_UnavailableGlobalInputSource.cpp"
