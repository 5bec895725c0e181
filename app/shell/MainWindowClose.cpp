// The close sequence of the main window and the restart of the program after it.
#include "shell/MainWindow.h"

#include "actions/Action.h"
#include "reading/DecodeBudget.h"
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/LoggingHandler.h"
#include "core/SettingsHandler.h"
#include "files/SaveLoadHandler.h"
#include "online/AnalyticsHandler.h"
#include "platform/PlatformHelpers.h"
#include "widgets/ErrorDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QThreadPool>

namespace {

// The program's own item format, which means nothing once the program has ended.
const QString ownClipboardFormat = QStringLiteral("brimlow/binary");

} // namespace

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (tryClose())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::tryClose()
{
    qDebug().noquote() << "Closing...";
    cancelAndWaitForLoadJobs();

    QPointer<MainWindow> guard(this);
    const bool goOn = saveLoadHandler->checkForSaveBeforeOperation(
        tr("You still have unsaved changes in the current scene. Do you want to save them before exiting?"),
        [guard] {
            if (guard)
                guard->close();
        });

    if (!goOn) {
        qDebug().noquote() << "Close cancelled, waiting for save.";
    } else {
        QClipboard* clipboard = QApplication::clipboard();
        if (clipboard && clipboard->ownsClipboard()) {
            qDebug().noquote() << "\tStoring clipboard data...";
            // The clipboard keeps serving the data it was given; only the format is taken out.
            if (auto* data = const_cast<QMimeData*>(clipboard->mimeData())) {
                data->removeFormat(ownClipboardFormat);
                PlatformHelpers::handOverClipboardImage(data);
            }
        }

        if (overlaySelectionAction && overlaySelectionAction->isChecked()) {
            // Silent, so that the next start returns to overlay mode; nothing after this may
            // store a setting, whatever the rest of the close does.
            setOverlayMode(false, true);
            if (settingsHandler) {
                settingsHandler->sync();
                settingsHandler->setWriteDisabled(true);
            }
        }

        if (!restartProgram.isEmpty()) {
            qDebug().noquote() << "\tStarting new instance:" << restartProgram << restartArguments;
            startNewInstance(restartProgram, restartArguments, forcedUpdate);
        }

        qDebug().noquote() << "\tClearing the scene...";
        setUpdatesEnabled(false);
        clearForRestart();
        analyticsHandler->shutdown();

        qDebug().noquote() << "\tWaiting for background tasks to finish...";
        // Decodes waiting for room would otherwise hold the close until the others are done.
        DecodeBudget::shared().close();
        workerPool.waitForDone(-1);
        qDebug().noquote() << "Close finished.";
    }

    // A refused close drops the restart too: the next close must not start a second program.
    restartProgram.clear();
    restartArguments.clear();
    closeAccepted = goOn;
    return goOn;
}

void MainWindow::startUnelevated(const QString& program, const QStringList& arguments)
{
    const QString workingFolder = QFileInfo(program).absolutePath();
    QString failure;
    if (unelevatedStarter) {
        failure = unelevatedStarter(program, arguments, workingFolder);
    } else {
        // The arguments go over one by one, so that none can split or merge on the way.
        const PlatformHelpers::Status status = PlatformHelpers::launchUnelevated(program, arguments, workingFolder);
        if (!status.ok)
            failure = status.text.isEmpty() ? QStringLiteral("unknown error") : status.text;
    }
    if (failure.isEmpty())
        return;

    // Shown as the user would type it to start the program by hand.
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted << QLatin1Char('"') + QString(argument).replace(QLatin1Char('"'), QStringLiteral("\\\"")) + QLatin1Char('"');
    const QString commandLine = program + QLatin1Char(' ') + quoted.join(QLatin1Char(' '));
    Error cause(ErrorCodes::restarterr2, QList<QVariant>{commandLine});
    cause.addDetail(Error(ErrorCodes::updatesyserr, QList<QVariant>{failure}));
    ErrorDialog dialog(this);
    dialog.showError(Error(ErrorCodes::restarterr, QList<Error>{cause}));
}

void MainWindow::startNewInstance(const QString& program, const QStringList& arguments, bool unelevated)
{
    const QStringList finalArguments = relaunchArguments(loggingHandler) + arguments;
    if (!unelevated) {
        // A failed normal launch is not reported.
        if (processStarter)
            processStarter(program, finalArguments);
        else
            QProcess::startDetached(program, finalArguments);
        return;
    }
    startUnelevated(program, finalArguments);
}
