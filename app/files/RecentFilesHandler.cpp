#include "files/RecentFilesHandler.h"

#include "core/SettingsHandler.h"

#include <QFileInfo>

namespace {

// "NumOfRecentFiles" while nothing else is stored.
constexpr int defaultRecentCount = 5;
constexpr int maxRecentCount = 20;

} // namespace

RecentFilesHandler::RecentFilesHandler(QObject* parent)
    : QObject(parent)
{
    if (!settingsHandler)
        return;
    bool isNumber = false;
    int count = settingsHandler->value(QStringLiteral("General Settings/NumOfRecentFiles")).toInt(&isNumber);
    if (!isNumber)
        count = defaultRecentCount;
    count = qBound(1, count, maxRecentCount);
    for (int position = 0; position < count; ++position)
        entries.append(
            settingsHandler->value(QStringLiteral("General Settings/RecentFiles%0").arg(position)).toString());
}

bool RecentFilesHandler::hasRecentFiles() const
{
    return !entries.isEmpty() && !entries.first().isEmpty();
}

bool RecentFilesHandler::loadRecent(int index)
{
    const QString path = entries.value(index);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    Q_EMIT loadRequested(path);
    return true;
}

void RecentFilesHandler::loadMostRecent()
{
    if (!entries.isEmpty())
        loadRecent(0);
}
