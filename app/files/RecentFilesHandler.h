#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The list of recently opened scenes, most recent first, as stored under "RecentFiles0",
// "RecentFiles1" ... of "General Settings". Until the list is kept and edited here it is only read
// once at construction, and offers the requests to open one of its scenes, which the empty-scene
// hint, the menus and the start-up pass on.
class RecentFilesHandler : public QObject
{
    Q_OBJECT

public:
    explicit RecentFilesHandler(QObject* parent);

    // The list is not empty and its first entry is not empty.
    bool hasRecentFiles() const;
    // True when loadRequested was emitted: only for an entry whose file exists.
    bool loadRecent(int index);
    void loadMostRecent();
    QStringList recentFiles() const { return entries; }

Q_SIGNALS:
    void loadRequested(const QString& sceneName);

private:
    QStringList entries;
};
