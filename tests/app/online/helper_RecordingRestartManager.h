/*
 * Takes the place of the shared RestartManager instance from construction to destruction. The
 * session calls log their name first, then answer from the public fields, which the test fills.
 * One mutex covers the log, the process lists and the registered files inside these calls, but not
 * a test's direct access to the fields.
 */
#pragma once

#include "platform/RestartManager.h"

#include <QMutex>
#include <QMutexLocker>

// A restart manager that reports the processes a test gives it and records every call. Each
// check takes the next list of processes; the last one stays.
class RecordingRestartManager : public RestartManager
{
public:
    RecordingRestartManager() { RestartManager::setInstance(this); }
    ~RecordingRestartManager() override { RestartManager::setInstance(nullptr); }

    int startSession(int* handle) override
    {
        record(QStringLiteral("start"));
        *handle = 7;
        return 0;
    }
    int registerFiles(int, const QStringList& files) override
    {
        record(QStringLiteral("register"));
        // Locked only after record(), which takes the same non-recursive mutex and would deadlock
        // the other way round.
        const QMutexLocker lock(&mutex);
        registered = files;
        return 0;
    }
    int processList(int, int capacity, QList<Process>* processes, int* needed, unsigned* rebootReasons) override
    {
        record(QStringLiteral("list"));
        *rebootReasons = 0;
        // A failed check uses up no list.
        if (listError != 0)
            return listError;
        const QMutexLocker lock(&mutex);
        // Without any list this is empty, so the check succeeds with no processes.
        const QList<Process> current = lists.value(0);
        // With two processes and capacity 0, needed becomes 2 and the list stays, so a retry with
        // room for 2 gets the same one.
        if (capacity < current.size()) {
            *needed = int(current.size());
            return moreData;
        }
        if (lists.size() > 1)
            lists.removeFirst();
        *processes = current;
        return 0;
    }
    int shutdown(int, bool force, const std::function<void(int)>& progress) override
    {
        record(force ? QStringLiteral("shutdown forced") : QStringLiteral("shutdown"));
        // Both steps are reported even when shutdownError is set.
        for (int percent : {40, 100})
            progress(percent);
        return shutdownError;
    }
    int restart(int) override
    {
        record(QStringLiteral("restart"));
        return 0;
    }
    int endSession(int) override
    {
        record(QStringLiteral("end"));
        return 0;
    }
    QString errorText(int code) const override { return QStringLiteral("manager error %1").arg(code); }

    QStringList recordedCalls() const
    {
        const QMutexLocker lock(&mutex);
        return calls;
    }

    QList<QList<Process>> lists;
    int listError = 0;
    int shutdownError = 0;
    QStringList registered;

private:
    void record(const QString& call)
    {
        const QMutexLocker lock(&mutex);
        calls << call;
    }

    mutable QMutex mutex;
    QStringList calls;
};
