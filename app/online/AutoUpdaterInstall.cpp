// The updater's installation: closing what holds the files, replacing them with the downloads
// while keeping every replaced file to put back when a step fails, and the restart into the
// updater process that does all this.
#include "online/AutoUpdater.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/LoggingHandler.h"
#include "core/Settings.h"
#include "core/TrString.h"
#include "online/RestartManagerHandler.h"
#include "online/RestartManagerThread.h"
#include "online/UpdatePaths.h"
#include "platform/FileLayer.h"
#include "platform/PlatformHelpers.h"
#include "transfer/LocalServer.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/ConfirmErrorDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ErrorDialog.h"
#include "widgets/IconButton.h"
#include "widgets/ProgressBar.h"
#include "widgets/ProgressDialog.h"
#include "widgets/ProgressEntry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

// Translation context shared by every text in these functions. It has to equal the context given
// to QT_TRANSLATE_NOOP, or the lookup misses and the source text is shown.
constexpr char installContext[] = "AutoUpdater";
// The most missing folders above one file that an installation creates.
constexpr int maxCreatedFolders = 1000;
constexpr int restoreAttempts = 5;

// Looks the text up at run time. The literal still has to be marked with QT_TRANSLATE_NOOP at the
// call, because the translation tools can't extract it from a variable.
QString installTr(const char* text)
{
    return QCoreApplication::translate(installContext, text);
}

// The given code becomes the outer error, and the system's own message is attached beneath it as
// an updatesyserr detail.
Error withSystemText(Error::Code code, const QList<QVariant>& args, const QString& text)
{
    Error error(code, args);
    error.addDetail(Error(ErrorCodes::updatesyserr, QList<QVariant>{text}));
    return error;
}

// An entry of the folder, also a link that points nowhere.
bool entryExists(const QString& path)
{
    // exists() follows links and so answers false for a dangling one; isSymLink() catches that
    // case, which would otherwise look like a free place.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

// Runs the installation once every download stands at 100, and returns silently before that, so it
// can be called again. The order matters: space check, swap folder, closing of processes, files,
// links, deletions. Failures before the first backup only call showFailure(); later ones go
// through failInstall(), which also puts everything back.
void AutoUpdater::finalizeUpdate()
{
    if (installing || finished || progressEntry->isCanceled())
        return;
    for (const DownloadEntry& download : downloads) {
        if (download.progress < 100)
            return;
    }
    // The dialogs below run event loops, so another call can arrive in the middle; this flag turns
    // it away. The guard resets it on every return, while finished keeps blocking after a success.
    installing = true;
    const auto done = qScopeGuard([this] { installing = false; });
    buildDialog();
    // Installer entries had to be complete for the check above, but they are neither counted in
    // the space needed nor moved into the installation.
    downloads.removeIf([](const DownloadEntry& download) { return download.installer; });

    progressEntry->setInfoText(installTr(QT_TRANSLATE_NOOP("AutoUpdater", "Updating files")), 3);
    cancelButton->setEnabled(false);

    qint64 total = 0;
    for (const DownloadEntry& download : downloads)
        total += download.size;
    const QString installFolder = QFileInfo(applicationPath).absolutePath();
    qint64 available = 0;
    QString storage;
    // The check is skipped when storageSpace() can't tell. Otherwise space equal to the total is
    // enough: 80 bytes free for 80 bytes passes, 79 fails.
    if (fileLayer->storageSpace(installFolder, &available, &storage) && available < total) {
        showFailure(Error(ErrorCodes::cpupdaterr4,
                          QList<Error>{Error(ErrorCodes::nospaceupdaterr, QList<QVariant>{formatDataSize(total), storage})}),
                    false);
        return;
    }

    const QString swapTemplate = server.getTempFolder(QStringLiteral("updateswapcopy"));
    // QTemporaryDir creates only the last folder of its template, so the parents must exist first.
    QDir().mkpath(QFileInfo(swapTemplate).absolutePath());
    QTemporaryDir swap(swapTemplate);
    keepSwapFolder = false;
    // Declared after swap, so it runs before swap's destructor, which is what deletes the folder.
    // When revert() had to leave a saved file in there, keepSwapFolder is set and the folder
    // survives.
    const auto keepUnrestored = qScopeGuard([this, &swap] { swap.setAutoRemove(!keepSwapFolder); });
    if (!swap.isValid()) {
        showFailure(Error(ErrorCodes::cpupdaterr4,
                          QList<Error>{Error(ErrorCodes::updatesyserr, QList<QVariant>{swap.errorString()})}),
                    false);
        return;
    }

    if (!skipPlatformAdjust) {
        QStringList targets;
        for (const DownloadEntry& download : downloads) {
            const QString target = download.main ? applicationPath : QDir(installFolder).filePath(download.name);
            // Only files already present can be held by a process; targets that are new to the
            // installation are left out.
            if (QFileInfo::exists(target))
                targets << QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath());
        }
        // Nothing has been changed at this point, so a cancel needs no revert.
        if (!closeHoldingProcesses(targets)) {
            showFailure(Error(Error::Cancelled, ErrorCodes::updatecancel), true);
            return;
        }
    }

    backups.clear();
    createdFolders.clear();
    for (const DownloadEntry& download : downloads) {
        // The main download takes the place of applicationPath whatever its own name is; the
        // others go to their name relative to the installation folder. The backup is filed under
        // download.name in both cases.
        const QString target = download.main ? applicationPath : QDir(installFolder).filePath(download.name);

        // Climbs from the target's folder until one exists, putting each at the front so that
        // parents come first, since mkdir() makes a single level. For "a/b/c.txt" with neither
        // folder present, the list is a, then a/b.
        QStringList missing;
        for (QString folder = QFileInfo(target).absolutePath();
             !QFileInfo::exists(folder) && folder != installFolder && missing.size() < maxCreatedFolders;
             folder = QFileInfo(folder).absolutePath())
            missing.prepend(folder);
        for (const QString& folder : std::as_const(missing)) {
            if (!QDir().mkdir(folder)) {
                qWarning().noquote() << "Failed to create new dir '" + folder + "'";
                continue;
            }
            // Recorded only after mkdir() succeeded, so revert() never tries to remove a folder
            // that this run didn't make.
            createdFolders.append(folder);
            const Error error = setPermissions(folder);
            if (error.isSet()) {
                failInstall(error);
                return;
            }
        }

        qInfo().noquote() << "Copying" << download.localPath << "->" << target;
        // Must come before backUp(), which moves the target away and with it the mode to be read.
        matchMode(download.localPath, target, download.main);
        const Error backupError = backUp(target, download.name, swap.path());
        if (backupError.isSet()) {
            failInstall(Error(ErrorCodes::cpupdaterr4, QList<Error>{backupError}));
            return;
        }
        // The target's place is empty by now. If this move fails, the pair that backUp() recorded
        // lets failInstall() bring the former file back.
        const int moved = fileLayer->moveFileAnywhere(download.localPath, target);
        if (moved != 0) {
            failInstall(Error(ErrorCodes::cpupdaterr4,
                              QList<Error>{withSystemText(ErrorCodes::updatecperr, {download.localPath, target},
                                                          fileLayer->errorText(moved))}));
            return;
        }
        const Error error = setPermissions(target);
        if (error.isSet()) {
            failInstall(error);
            return;
        }
    }

    for (const UpdateLink& link : std::as_const(links)) {
        const QString path = QDir(installFolder).filePath(link.link);
        qInfo().noquote() << "Creating symlink" << path << "->" << link.target;
        // Whatever stands at the link's place is kept for the revert, like a replaced file.
        Error error = backUp(path, link.link, swap.path());
        if (!error.isSet() && !QDir().mkpath(QFileInfo(path).absolutePath()))
            error = Error(ErrorCodes::updatesymerr, QList<QVariant>{link.target});
        // A link can't be created over an existing entry, which is why backUp() has cleared the
        // place first.
        if (!error.isSet() && !QFile::link(link.target, path))
            error = Error(ErrorCodes::updatesymerr, QList<QVariant>{link.target});
        if (error.isSet()) {
            failInstall(Error(ErrorCodes::cpupdaterr4, QList<Error>{error}));
            return;
        }
    }

    // Deletions come last because they have no backup: after the first one, no step may fail in a
    // way that calls for a revert. Problems here are only logged, and the update still counts as
    // done.
    for (const UpdateDeletion& deletion : std::as_const(deletes)) {
        QFile file(QDir(installFolder).filePath(deletion.path));
        // A file that is missing or can't be read is passed over without a message, even when its
        // checksum is "force".
        if (!file.exists() || !file.open(QIODevice::ReadOnly))
            continue;
        const QString checksum = md5Hex(&file);
        file.close();
        // The file goes only if its content is still the one the update lists, so a file changed
        // since then stays. "force" removes it whatever it holds.
        if (checksum == deletion.checksum || deletion.checksum == QLatin1String("force")) {
            if (!file.remove())
                qWarning().noquote() << "Failed to remove file '" + file.fileName() + "': " + file.errorString();
        } else {
            qWarning().noquote() << "Failed to remove file '" + file.fileName() + "': " + "Checksum mismatch ('" + checksum
                    + "' != '" + deletion.checksum + "')";
        }
    }

    // Linux keeps no list of installed programs that names their versions: nothing to update there.
    backups.clear();
    // With both lists empty there is nothing left to revert. The replaced files themselves
    // disappear with the swap folder when the function returns.
    createdFolders.clear();
    progressEntry->setInfoText(installTr(QT_TRANSLATE_NOOP("AutoUpdater", "Finished updating")), 0);
    cancelButton->setEnabled(true);
    cancelButton->setText(installTr(QT_TRANSLATE_NOOP("AutoUpdater", "Restart Brimlow")));
    cancelButton->setObjectName(QStringLiteral("primary"));
    // Style sheet rules that select by object name are applied when a widget is polished, so
    // without this the button would keep its former look.
    cancelButton->style()->unpolish(cancelButton);
    cancelButton->style()->polish(cancelButton);
    statusIcon->setIconPath(QStringLiteral(":/icons/success.svg"));
    delete downloadDir;
    downloadDir = nullptr;
    finished = true;
}

// Runs the handler on restartManagerThread and waits here in a local event loop until it reports
// finished or the user cancels. Returns false only for a cancel: an error from the handler is
// shown, yet the installation goes on.
bool AutoUpdater::closeHoldingProcesses(const QStringList& targets)
{
    auto* handler = new RestartManagerHandler;
    // Work posted to the handler now runs on the other thread. The connections below name the loop
    // as context, so their lambdas run on this thread, where widgets may be touched, and they end
    // together with the loop.
    handler->moveToThread(&restartManagerThread);
    restartManagerThread.start(QThread::InheritPriority);

    bool canceled = false;
    bool ended = false;
    {
        ProgressDialog progress(this, TrString(installContext, QT_TRANSLATE_NOOP("AutoUpdater", "Closing processes")));
        QTimer busy;
        busy.setSingleShot(true);
        // Three seconds without a progress report switch the bar to its busy form, the range 0 to
        // 0. Each report restarts the timer.
        busy.setInterval(3000);
        QEventLoop loop;
        connect(&busy, &QTimer::timeout, &loop, [&progress] { progress.progressBar()->setRange(0, 0); });
        connect(handler, &RestartManagerHandler::progressUpdated, &loop, [&progress, &busy](int percent) {
            // A maximum of 0 means the busy form is showing; the normal range has to return before
            // a percentage can be displayed.
            if (progress.progressBar()->maximumValue() == 0)
                progress.progressBar()->setRange(0, 100);
            progress.progressBar()->setValue(percent);
            busy.start();
        });
        connect(handler, &RestartManagerHandler::finished, &loop, [this, &loop, &progress, &ended](const Error& error) {
            // Quitting a loop that isn't running yet has no effect, so this flag is what keeps a
            // later exec() from waiting for a signal that has already come.
            ended = true;
            loop.quit();
            progress.done(0);
            if (error.isSet()) {
                ErrorDialog dialog(this);
                dialog.showError(error);
            }
        });
        connect(handler, &RestartManagerHandler::processesFound, &loop,
                [this, handler, targets, &loop, &progress, &canceled, &ended](const QStringList& items) {
                    // Retry and Continue both close the dialog with 1; only this flag, set by the
                    // click, tells them apart. Cancel gives 0.
                    bool retry = false;
                    ConfirmButton retryButton(TrString(installContext, QT_TRANSLATE_NOOP("AutoUpdater", "Retry")), 1,
                                              ConfirmButton::Plain);
                    retryButton.setOnClicked([&retry] { retry = true; });
                    ConfirmErrorDialog dialog(
                        this, TrString(installContext, QT_TRANSLATE_NOOP("AutoUpdater", "Files in use")),
                        {retryButton,
                         ConfirmButton(TrString(installContext, QT_TRANSLATE_NOOP("AutoUpdater", "Continue")), 1,
                                       ConfirmButton::Plain),
                         ConfirmButton(TrString(installContext, QT_TRANSLATE_NOOP("AutoUpdater", "Cancel")), 0,
                                       ConfirmButton::Dangerous)});
                    const int result = dialog.runWithErrorHtml(
                        installTr(QT_TRANSLATE_NOOP("AutoUpdater", "The following processes need to be closed before continuing.<br><br>Either close "
                                  "them manually and press Retry or press Continue to close them automatically.")),
                        items.join(QStringLiteral("<br>")), nullptr);
                    if (result == 0) {
                        canceled = true;
                        loop.quit();
                    } else if (retry) {
                        // Queued, so the check runs on the handler's thread and not here. The
                        // targets are captured by value because the call happens after this lambda
                        // has moved on. A further processesFound may follow and open the dialog
                        // again.
                        QMetaObject::invokeMethod(handler, [handler, targets] { handler->checkProcesses(targets); },
                                                  Qt::QueuedConnection);
                    } else {
                        QMetaObject::invokeMethod(handler, [handler] { handler->closeProcesses(); }, Qt::QueuedConnection);
                        // Blocks inside this lambda until the finished handler calls
                        // progress.done(0). The flag is tested first, as no second finished would
                        // come to close the dialog.
                        if (!ended)
                            progress.exec();
                    }
                });
        // Posted after all connections are made, so no answer can be missed.
        QMetaObject::invokeMethod(handler, [handler, targets] { handler->checkProcesses(targets); }, Qt::QueuedConnection);
        if (!ended && !canceled)
            loop.exec();
    }
    // The thread must have stopped before the handler is deleted from here. The wait has no limit,
    // so a check still running is allowed to end.
    restartManagerThread.quit();
    restartManagerThread.wait(QDeadlineTimer(QDeadlineTimer::Forever));
    delete handler;
    return !canceled;
}

// Moves the present entry into the swap folder and records the pair for revert(). If that move
// fails, nothing is recorded and the error goes to the caller.
Error AutoUpdater::backUp(const QString& target, const QString& name, const QString& swapFolder)
{
    const QString backupPath = QDir(swapFolder).filePath(name);
    if (!entryExists(target)) {
        // Recorded although nothing was saved: a pair without a backup file tells revert() that
        // the target is new and has to be removed.
        backups.append({target, backupPath});
        return Error();
    }
    qInfo().noquote() << "Backing up" << target << "->" << backupPath;
    // The name may contain folders, so "lib/x.so" needs a lib folder inside the swap folder.
    if (!QDir().mkpath(QFileInfo(backupPath).absolutePath()))
        return Error(ErrorCodes::updatetmperr, QList<QVariant>{backupPath});
    const int moved = fileLayer->moveFileAnywhere(target, backupPath);
    if (moved != 0)
        return withSystemText(ErrorCodes::updatemoveerr, {target, backupPath}, fileLayer->errorText(moved));
    backups.append({target, backupPath});
    return Error();
}

Error AutoUpdater::setPermissions(const QString& path)
{
    qInfo().noquote() << "Setting permissions for " + path;
    // The result is the failure text; an empty one means success.
    const QString failure = PlatformHelpers::setPathAccessControl(path, false);
    if (failure.isEmpty())
        return Error();
    return withSystemText(ErrorCodes::updatepermerr, {path}, failure);
}

// Sets the mode on the download before it is moved into place. An existing target passes its mode
// on; a new main program gains execute rights; other new files are left as they are. A failure is
// only logged.
void AutoUpdater::matchMode(const QString& downloaded, const QString& target, bool main)
{
    QFileDevice::Permissions mode = QFile::permissions(downloaded);
    if (QFileInfo::exists(target)) {
        mode = QFile::permissions(target);
    } else if (main) {
        // Runnable by whoever may read it.
        mode |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
        // Execute follows read for group and others: 0640 becomes 0750, and 0644 becomes 0755.
        if (mode & QFileDevice::ReadGroup)
            mode |= QFileDevice::ExeGroup;
        if (mode & QFileDevice::ReadOther)
            mode |= QFileDevice::ExeOther;
    } else {
        return;
    }
    if (!QFile::setPermissions(downloaded, mode))
        qWarning().noquote() << "Failed to set the mode of" << downloaded;
}

// For failures once files may have been replaced. The reason is shown first, because revert() can
// open error dialogs of its own.
void AutoUpdater::failInstall(const Error& error)
{
    showFailure(error, false);
    revert();
}

void AutoUpdater::revert()
{
    // Latest first, so that a target replaced twice ends with its first content.
    for (qsizetype i = backups.size() - 1; i >= 0; --i) {
        const QString& target = backups.at(i).first;
        const QString& backup = backups.at(i).second;
        qInfo().noquote() << "Reverting" << target;
        // No saved file means the place was empty before, so whatever stands there now came from
        // this update.
        if (!entryExists(backup)) {
            QFile file(target);
            if (entryExists(target) && !file.remove())
                qWarning().noquote() << "Failed to remove new file during aborted update: " + file.errorString();
            continue;
        }
        // Moved over the new file in one step, so the target is never missing meanwhile.
        int moved = 0;
        // Several tries with a pause after each failed one, so that a passing hold on the file can
        // end. The code of the last try is kept for the message below.
        for (int attempt = 1; attempt <= restoreAttempts; ++attempt) {
            moved = fileLayer->moveFileAnywhere(backup, target);
            if (moved == 0)
                break;
            QThread::msleep(revertRetryDelay);
        }
        if (moved == 0)
            continue;

        // The saved file is the only copy of what the installation held: it goes where no
        // clean-up of temporary folders reaches it.
        QString kept = backup;
        const QString keepFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/Brimlow/update-backup-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // The path relative to the installation is kept, so files of the same name from different
        // folders don't meet.
        const QString keepPath =
            keepFolder + QLatin1Char('/') + QDir(QFileInfo(applicationPath).absolutePath()).relativeFilePath(target);
        // An entry already kept there is never overwritten. If any of these steps fails, the file
        // stays in the swap folder, and keepSwapFolder stops finalizeUpdate() from deleting it.
        if (QDir().mkpath(QFileInfo(keepPath).absolutePath()) && !entryExists(keepPath)
            && fileLayer->moveFileAnywhere(backup, keepPath) == 0)
            kept = keepPath;
        else
            keepSwapFolder = true;
        Error detail = withSystemText(ErrorCodes::critupdaterr1, {backup, target}, fileLayer->errorText(moved));
        detail.addDetail(Error(ErrorCodes::updatesyserr,
                               QList<QVariant>{QVariant::fromValue(TrString(
                                   installContext, QT_TRANSLATE_NOOP("AutoUpdater", "The former %0 is kept at %1."),
                                   {target, kept}))}));
        ErrorDialog dialog(this);
        dialog.showError(Error(ErrorCodes::critupdaterr, QList<Error>{detail}));
    }
    // Innermost first, since rmdir() removes only empty folders: a/b has to go before a. A folder
    // that holds anything else stays.
    for (qsizetype i = createdFolders.size() - 1; i >= 0; --i)
        QDir().rmdir(createdFolders.at(i));
    backups.clear();
    createdFolders.clear();
}

// Copies the listed files into a fresh temporary folder and returns the program's path in it. That
// path is built from the program's file name, so the name has to be among relativePaths. Every
// path is checked and every size added before the first copy; each early return removes the folder
// again.
Result<QString> AutoUpdater::copyUpdaterFiles(const QString& copyFolderTemplate, const QString& programPath,
                                              const QStringList& relativePaths, FileLayer* layer)
{
    QDir().mkpath(QFileInfo(copyFolderTemplate).absolutePath());
    QTemporaryDir copyFolder(copyFolderTemplate);
    if (!copyFolder.isValid())
        return Error(ErrorCodes::cpupdaterr,
                     QList<Error>{Error(ErrorCodes::updatesyserr, QList<QVariant>{copyFolder.errorString()})});
    const QDir source = QFileInfo(programPath).absoluteDir();
    qint64 total = 0;
    for (const QString& path : relativePaths) {
        // Only the program's own files are copied, never one a link or ".." leads to elsewhere.
        if (!UpdatePaths::isPlainRelative(path) || !UpdatePaths::staysInside(source.path(), path, true))
            return Error(ErrorCodes::invpatherr, QList<QVariant>{path});
        // A missing file counts as 0 here and is reported by the copy below.
        total += QFileInfo(source.filePath(path)).size();
    }
    qint64 available = 0;
    QString storage;
    if (layer->storageSpace(copyFolder.path(), &available, &storage) && available < total)
        return Error(ErrorCodes::nospaceupdaterr, QList<QVariant>{formatDataSize(total), storage});
    for (const QString& path : relativePaths) {
        const QString target = QDir(copyFolder.path()).filePath(path);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return Error(ErrorCodes::cpupdaterr2);
        QFile file(source.filePath(path));
        // QFile::copy() refuses an existing target, so a path listed twice ends in this error.
        if (!file.copy(target))
        {
            Error error(ErrorCodes::cpupdaterr3, QList<QVariant>{path, target});
            error.addDetail(fileError(file));
            return error;
        }
    }
    // Only a complete copy outlives this function; the process started from it still needs the
    // folder.
    copyFolder.setAutoRemove(false);
    return QString(copyFolder.path() + QLatin1Char('/') + QFileInfo(programPath).fileName());
}

// Hands over to a second process that performs the update, then quits this one. Until that process
// has started, each failure or cancel returns with this program still running.
void AutoUpdater::startUpdate(const QString& scenePath)
{
    QWidget* owner = parentWidget() ? parentWidget() : this;
    const auto fail = [owner](const Error& detail) {
        ErrorDialog dialog(owner);
        dialog.showError(Error(ErrorCodes::updaterr, QList<Error>{detail}));
    };
    // Nothing here can raise its rights, and nothing should: a program installed for all users
    // is the system package manager's to replace. Said before the scene is let go.
    if (!fileLayer->isWritable(applicationPath) || !fileLayer->isWritable(QFileInfo(applicationPath).absolutePath())) {
        fail(Error(ErrorCodes::updatesyserr,
                   QList<QVariant>{QVariant::fromValue(TrString(
                       installContext,
                       QT_TRANSLATE_NOOP("AutoUpdater", "Updates of this installation come from the system's package manager.")))}));
        return;
    }

    QString program = applicationPath;
    // With files listed, the updater runs from a copy, so the program being replaced isn't the one
    // at work. With none, it is started from its own place.
    if (!copyFiles.isEmpty()) {
        const Result<QString> copy =
            copyUpdaterFiles(server.getTempFolder(QStringLiteral("updatecopy")), applicationPath, copyFiles, fileLayer);
        if (!copy) {
            fail(copy.error());
            return;
        }
        program = copy.value();
    }
    sceneToReopen = scenePath;

    // The path after --update is the installed program to replace, not the copy that is being
    // started. The scene, when there is one, comes last and without an option name.
    QStringList arguments{QStringLiteral("--update"), applicationPath, QStringLiteral("--update-url"), updateUrl};
    arguments << relaunchArguments(logging);
    if (updateToSelf)
        arguments << QStringLiteral("--update-to-self");
    if (!sceneToReopen.isEmpty())
        arguments << sceneToReopen;
    qInfo().noquote() << "Restarting for update with arguments:" << arguments.join(QLatin1Char(' '));

    const QString ownName = QFileInfo(applicationExecutablePath()).fileName();
    bool ignore = false;
    // The count includes this process, so 1 means it is alone and 2 brings up the warning. Retry
    // changes nothing and lets the condition count again; Ignore sets the flag that ends the loop.
    while (!ignore && runningInstances(ownName) > 1) {
        ConfirmButton ignoreButton(TrString(installContext, QT_TRANSLATE_NOOP("AutoUpdater", "Ignore")), 1,
                                   ConfirmButton::Dangerous);
        ignoreButton.setOnClicked([&ignore] { ignore = true; });
        ConfirmDialog dialog(owner, TrString(installContext, QT_TRANSLATE_NOOP("AutoUpdater", "Update warning")),
                             {ignoreButton,
                              ConfirmButton(TrString(installContext, QT_TRANSLATE_NOOP("AutoUpdater", "Retry")), 1,
                                            ConfirmButton::Primary),
                              ConfirmButton(TrString(installContext, QT_TRANSLATE_NOOP("AutoUpdater", "Cancel")), 0,
                                            ConfirmButton::Plain)});
        const int result = dialog.runWithText(
            installTr(QT_TRANSLATE_NOOP("AutoUpdater", "Multiple instances of Brimlow are running. Please close them before updating.")), nullptr, 0);
        if (result == 0)
            return;
    }

    // Sent after the last chance to cancel and before the launch, so directly connected receivers
    // are done by the time the updater starts.
    Q_EMIT aboutToRestart();
    const PlatformHelpers::Status started = PlatformHelpers::launchUnelevated(program, arguments, QString());
    if (started.ok) {
        // Quits only once the updater is known to have started; otherwise the error below is shown
        // and the program stays open.
        quitApplication();
        return;
    }
    qWarning().noquote() << "Failed to start the updater:" << started.text;
    fail(Error(ErrorCodes::updatesyserr, QList<QVariant>{installTr(QT_TRANSLATE_NOOP("AutoUpdater", "Failed to start update process."))}));
}

int AutoUpdater::runningInstances(const QString& executableName) const
{
    return PlatformHelpers::countProcessesNamed(executableName);
}

void AutoUpdater::quitApplication()
{
    QCoreApplication::quit();
}
