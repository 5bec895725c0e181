/*
 * Finds the processes that hold files an update wants to replace, and closes them on request
 * through one restart manager session. checkProcesses opens the session and emits either finished
 * or processesFound; after the latter, closeProcesses shuts the programs down and emits finished.
 * The handle is shared by all steps, with -1 meaning no session, and the destructor uses it to
 * restart programs.
 */
#include "online/RestartManagerHandler.h"

#include "core/ErrorCodes.h"
#include "platform/RestartManager.h"

#include <QDebug>

namespace {

// The most reads of the process list while it keeps growing between them.
constexpr int maxListReads = 5;

// Wraps the system's text for the code as the inner error of a general restart error.
Error closingError(int code)
{
    return Error(ErrorCodes::procrestarterr,
                 QList<Error>{Error(ErrorCodes::updatesyserr, QList<QVariant>{RestartManager::instance()->errorText(code)})});
}

} // namespace

RestartManagerHandler::RestartManagerHandler()
{
    // Lets an Error travel as a signal argument through queued connections, as between threads.
    qRegisterMetaType<Error>("Error");
}

RestartManagerHandler::~RestartManagerHandler()
{
    if (handle == -1)
        return;
    // Restarting needs the session, so it comes before the session is ended.
    RestartManager::instance()->restart(handle);
    endSession();
}

void RestartManagerHandler::endSession()
{
    if (handle == -1)
        return;
    RestartManager::instance()->endSession(handle);
    handle = -1;
}

void RestartManagerHandler::checkProcesses(const QStringList& files)
{
    RestartManager* manager = RestartManager::instance();
    // A repeated check first ends the earlier session, whose handle would otherwise be overwritten
    // and lost.
    endSession();
    qInfo().noquote() << "Checking if any other processes are holding files we want to update...";

    int code = manager->startSession(&handle);
    if (code != 0) {
        qWarning().noquote() << "RmStartSession returned" << code << ":" << manager->errorText(code);
        // Back to "no session", so that endSession and the destructor skip a handle that never
        // became valid.
        handle = -1;
        Q_EMIT finished(Error());
        return;
    }
    code = manager->registerFiles(handle, files);
    if (code != 0) {
        qWarning().noquote() << "RmRegisterResources returned" << code << ":" << manager->errorText(code);
        Q_EMIT finished(Error());
        return;
    }

    QList<RestartManager::Process> processes;
    int capacity = 0;
    unsigned reasons = 0;
    // The first read has room for 0 entries and learns the number. If it needs 3 and a fourth
    // process appears before the second read, that read asks for 4 and the third fetches them. A
    // list still growing after the last read is reported as an error below.
    for (int read = 0; read < maxListReads; ++read) {
        int needed = 0;
        code = manager->processList(handle, capacity, &processes, &needed, &reasons);
        if (code != RestartManager::moreData)
            break;
        capacity = needed;
    }
    if (code != 0) {
        qWarning().noquote() << "RmGetList returned" << code << ":" << manager->errorText(code);
        qWarning().noquote() << "with reboot reason" << reasons;
        Q_EMIT finished(closingError(code));
        return;
    }
    if (processes.isEmpty()) {
        Q_EMIT finished(Error());
        return;
    }

    qInfo().noquote() << "Found processes locking update files:";
    QStringList items;
    for (const RestartManager::Process& process : processes) {
        // The name comes from another program: it is shown as text, never as markup.
        items << QStringLiteral("<span>- %0 <small>(PID: %1)</small></span>")
                     .arg(process.name.toHtmlEscaped(), QString::number(process.pid));
        qInfo().noquote() << QStringLiteral("\t%0 (%1)").arg(process.name).arg(process.pid);
    }
    // finished is not emitted here: it follows from closeProcesses.
    Q_EMIT processesFound(items);
}

void RestartManagerHandler::closeProcesses()
{
    const int code =
        RestartManager::instance()->shutdown(handle, true, [this](int percent) { Q_EMIT progressUpdated(percent); });
    // The session stays open, since the destructor restarts programs through it.
    Q_EMIT finished(code == 0 ? Error() : closingError(code));
}

#include "moc_RestartManagerHandler.cpp"
