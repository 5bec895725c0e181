#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The system service that tells which processes hold files open and can close and later restart
// them, as the updater asks it before replacing files. Calls return 0 for success or the system's
// error code. One session at a time per handle; the calls of one session come from one thread.
class RestartManager
{
public:
    // A list read with too little room: read again with room for the count it reports.
    static constexpr int moreData = 234;

    struct Process
    {
        QString name;
        qint64 pid = 0;
    };

    virtual ~RestartManager();

    virtual int startSession(int* handle) = 0;
    virtual int registerFiles(int handle, const QStringList& files) = 0;
    // Fills processes with at most capacity entries; moreData with *needed set when more hold the
    // files. rebootReasons tells why a restart of the machine would be needed (0: none).
    virtual int processList(int handle, int capacity, QList<Process>* processes, int* needed,
                            unsigned* rebootReasons) = 0;
    // Asks the holding processes to end (forced: ends them anyway), reporting percentages.
    virtual int shutdown(int handle, bool force, const std::function<void(int percent)>& progress) = 0;
    // Starts again what shutdown ended.
    virtual int restart(int handle) = 0;
    virtual int endSession(int handle) = 0;
    virtual QString errorText(int code) const = 0;

    // The service of this system unless a test installed another; lives for the whole process.
    static RestartManager* instance();
    // Replaces the service (not owned); nullptr restores the system's.
    static void setInstance(RestartManager* manager);
};
