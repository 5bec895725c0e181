#pragma once

#include "core/Error.h"

#include <QObject>
#include <QStringList>

// Finds the processes that hold files the updater is about to replace and, when asked, closes
// them through the system's restart manager. Lives on restartManagerThread for one closing step;
// its slots are invoked there (queued) and its signals reach the updater queued. Deleting it
// restarts what it closed.
class RestartManagerHandler : public QObject
{
    Q_OBJECT

public:
    RestartManagerHandler();
    ~RestartManagerHandler() override;

public Q_SLOTS:
    void checkProcesses(const QStringList& files);
    void closeProcesses();

Q_SIGNALS:
    // One HTML item per process that holds a registered file.
    void processesFound(const QStringList& processes);
    void progressUpdated(int progress);
    // The check or the closing ended; an empty error for success.
    void finished(const Error& error);

private:
    void endSession();

    int handle = -1;
};
