// What the window does once it is set up: the command line's listings and modes, the opening
// of autosaves, files or the last scene, and the updater.

#include "shell/MainWindow.h"

#include "core/Error.h"
#include "core/Setting.h"
#include "core/Settings.h"
#include "core/SettingsHandler.h"
#include "export/CommandLineExecutor.h"
#include "export/MakerWebAddress.h"
#include "files/EmptySceneWidget.h"
#include "files/RecentFilesHandler.h"
#include "files/SaveLoadHandler.h"
#include "images/LoadSource.h"
#include "online/AnalyticsHandler.h"
#include "online/AutoUpdater.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/CustomizeSettings.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/MainFrame.h"
#include "storage/SceneSerializerSqlite.h"
#include "tools/AutoSaveRecoveryDialog.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTabWidget>
#include <QTimer>
#include <QTextStream>
#include <QUrl>

namespace {

// The local commands' replies are one bool in a stream of this version.
constexpr QDataStream::Version replyStreamVersion = QDataStream::Qt_5_15;
// The byte format of the replies must stay the same between running instances, so the number is
// pinned: changing the constant above to another format stops the build here.
static_assert(replyStreamVersion == 19);

// How long the start-up waits for each other instance to say whether it offers its autosaves.
constexpr int restoringAutoSavesTimeoutMs = 5000;

// The recovery dialog's result when the autosaves went to new instances and this one ends.
constexpr int recoveryHandedOver = 1;

// Writes a bool as a single byte, 1 or 0, which readBoolReply takes apart with the same stream
// version.
QByteArray boolReply(bool value)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(replyStreamVersion);
    stream << value;
    return data;
}

// An empty reply leaves the stream past its end instead of Ok, so an instance that sends nothing
// counts as having said no.
bool readBoolReply(const QByteArray& data)
{
    QDataStream stream(data);
    stream.setVersion(replyStreamVersion);
    bool value = false;
    stream >> value;
    return stream.status() == QDataStream::Ok && value;
}

// False when the file could not be opened; nothing is written then.
bool writeListing(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Text))
        return false;
    // The stream buffers the text, so it is flushed into the file before the file is closed.
    QTextStream stream(&file);
    stream << text;
    stream.flush();
    file.close();
    return true;
}

QString defaultUpdateUrl()
{
    // Without the maker's web address no version check asks anyone.
    const QString base = makerWebAddress();
    if (base.isEmpty())
        return QString();
    // The added slash keeps the last part of the base path: /app/ resolves to /app/version.php,
    // while /app would have its last segment replaced and give /version.php.
    return QUrl(base + QLatin1Char('/')).resolved(QUrl(QStringLiteral("version.php"))).toString();
}

} // namespace

// When set, it makes the updater in place of the plain constructor call. It has to be set before
// handleStartupCommandLine runs, which reads it once.
std::function<AutoUpdater*(LocalServer&, LoggingHandler&, QWidget*)> MainWindow::updaterFactory;
// Asks for the keys held at this moment rather than those of the last handled event, since at
// start-up no key event may have arrived yet. openAtStartup calls it without a null check, so it
// must always point to a function.
Qt::KeyboardModifiers (*MainWindow::keyboardModifiersSource)() = &QGuiApplication::queryKeyboardModifiers;

// Tells a starting instance whether this one is offering autosaves at the moment. The dialog
// pointer is null outside openAtStartup, and the dialog is not yet visible while this instance is
// still asking the others; the answer is no in both cases.
void MainWindow::registerRestoringAutoSaves()
{
    localServer.registerCommand(QStringLiteral("restoringAutoSaves"), this,
                                [this](const QByteArray&, LocalCommandHandler* handler) {
                                    handler->write(boolReply(recoveryDialog && recoveryDialog->isVisible()));
                                    Q_EMIT handler->finishExpected();
                                });
}

void MainWindow::registerLoadedAutoSave()
{
    localServer.registerCommand(QStringLiteral("loadedAutoSave"), this,
                                [this](const QByteArray& data, LocalCommandHandler* handler) {
                                    // The exact path: another spelling of it names another file
                                    // for the asking instance.
                                    const QString path = QString::fromUtf8(data);
                                    // Without a restored autosave the path is empty, and the first
                                    // test keeps an empty question from matching it.
                                    handler->write(boolReply(!restorePath.isEmpty() && path == restorePath));
                                    Q_EMIT handler->finishExpected();
                                });
}

// Runs one of three ways: print listings or help and end, execute the given commands, or open
// something and check for updates. It relies on a running event loop, because
// QCoreApplication::exit does nothing without one and several steps are posted to it.
void MainWindow::handleStartupCommandLine()
{
    QCommandLineParser& parser = commandLineParser;
    QString applicationPath = applicationExecutablePath();
    QStringList files = parser.positionalArguments();
    updateUrl = parser.isSet(QStringLiteral("update-url")) ? parser.value(QStringLiteral("update-url"))
                                                            : defaultUpdateUrl();
    updateToSelf = parser.isSet(QStringLiteral("update-to-self"));

    // Tested before the help and the commands, so a print option given together with them wins and
    // they are not run.
    if (parser.isSet(QStringLiteral("print-keybindings")) || parser.isSet(QStringLiteral("print-settings"))
        || parser.isSet(QStringLiteral("print-errors"))) {
        // The listings read the key bindings, which exist only once the window is complete.
        completeWindow();
        if (refuseUnknownSettingOptions())
            return;
        writeListings();
        // exit() merely asks the event loop to end and then returns, so the function has to leave
        // by itself.
        QCoreApplication::exit(0);
        return;
    }
    if (parser.isSet(QStringLiteral("command-help"))) {
        completeWindow();
        if (refuseUnknownSettingOptions())
            return;
        commandLineExecutor->printHelp();
        QCoreApplication::exit(0);
        return;
    }

    if (parser.isSet(QStringLiteral("command"))) {
        completeWindow();
        if (refuseUnknownSettingOptions())
            return;
        // Both switches are set before the first command runs, so that they already hold for
        // whatever the commands load or save.
        promptSuppression = 2;
        saveLoadHandler->setNonInteractive(true);
        commandLineExecutor->executeCommandLine(parser.values(QStringLiteral("command")));
        // A plain show() is enough, as the window was completed above.
        show();
    } else {
        // With this option nothing is opened or recovered, the updater gets no parent window, the
        // window is not shown here, and the check runs whatever CheckForUpdates says.
        const bool updateMode = parser.isSet(QStringLiteral("update"));
        bool startupLoad = false;
        if (updateMode)
            applicationPath = parser.value(QStringLiteral("update"));
        else if (!openAtStartup(files, startupLoad)) {
            // A false result means that the autosaves went to new instances and exit was already
            // requested, so no updater is made and the window is not shown.
            completeWindow();
            return;
        }

        // Registered after openAtStartup, which sets restorePath, so a question about the loaded
        // autosave is not answered before the path is known.
        registerLoadedAutoSave();
        updater = updaterFactory ? updaterFactory(localServer, loggingHandler, updateMode ? nullptr : this)
                                 : new AutoUpdater(localServer, loggingHandler, updateMode ? nullptr : this);
        // Connected before the check starts, so that no result of it is missed.
        connectUpdater();
        if (!updateMode) {
            // Hidden before the first frame, as a load is already running or posted and the empty
            // scene would only flash up. openLastScene brings it back if its load does not start.
            if (startupLoad)
                emptySceneWidget->hide();
            showAndComplete();
        } else {
            completeWindow();
        }
        const Setting* checkSetting = applicationSetting(QStringLiteral("CheckForUpdates"));
        if (updateMode || (checkSetting && checkSetting->value().toBool())) {
            // Only a scene file given alone is opened again after an update.
            const QString sceneToReopen =
                files.size() == 1 && files.first().endsWith(QLatin1String(".brw")) ? files.first() : QString();
            // The flags are combined bit by bit: an update run with update-to-self and the beta
            // setting on passes all three, a plain start with neither passes 0.
            int flags = updateMode ? AutoUpdater::ShowDialog : 0;
            if (updateToSelf)
                flags |= AutoUpdater::UpdateToSelf;
            const Setting* betaSetting = applicationSetting(QStringLiteral("CheckForBeta"));
            if (betaSetting && betaSetting->value().toBool())
                flags |= AutoUpdater::IncludeBeta;
            updater->checkForUpdates(applicationPath, updateUrl, sceneToReopen, flags);
        }
    }

    // Posted, so the question comes after this function has returned. The early returns above
    // never reach it.
    QMetaObject::invokeMethod(this, [this] { askAnalyticsConsent(); }, Qt::QueuedConnection);
    // Ties the end of the program to the destruction of the window, not to its being closed or
    // hidden.
    connect(this, &QObject::destroyed, QCoreApplication::instance(), &QCoreApplication::quit);
}

namespace {

// Completes the window after its first frame has been painted, or before the first input that
// reaches any object of the program if that comes sooner: the bindings, menus and toolbars are
// then in place for whatever the input asks.
class WindowCompleter : public QObject
{
public:
    // Being a child of the window, the object goes with it if the window is destroyed before it is
    // completed.
    explicit WindowCompleter(MainWindow& window)
        : QObject(&window)
        , window(window)
    {
        // Installed on the application, so events for child widgets and other objects pass through
        // here too, not just the window's own.
        qApp->installEventFilter(this);
        // Deleted later rather than at once, because completion can be started from inside
        // eventFilter, which is then still running.
        connect(&window, &MainWindow::completed, this, &QObject::deleteLater);
    }

    // Returns false in every case, so the event still reaches its receiver. For input, the window
    // is completed first, and a key press can therefore already trigger a binding made by that
    // completion.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events can still arrive between the completion and the deferred deletion.
        if (window.isComplete())
            return false;
        switch (event->type()) {
        case QEvent::Paint:
            // Posted, so that the frame reaches the screen before the window is completed.
            if (watched == &window && !completionPosted) {
                // Several paints can come before the posted call runs; the flag keeps it to one
                // post.
                completionPosted = true;
                QMetaObject::invokeMethod(&window, &MainWindow::completeWindow, Qt::QueuedConnection);
            }
            break;
        // Qt does not class these as input events, so the default branch would let them pass
        // without completing the window.
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::FileOpen:
        case QEvent::Close:
            window.completeWindow();
            break;
        // A pointer resting where the window opens, or passing over it, asks for nothing the
        // completion makes: the first frame is not held for it.
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
        // A mouse move does count as an input event, so without its own case the default branch
        // would complete the window for it.
        case QEvent::MouseMove:
            break;
        default:
            if (event->isInputEvent())
                window.completeWindow();
            break;
        }
        return false;
    }

private:
    MainWindow& window;
    bool completionPosted = false;
};

// A window that is never painted (started minimized, or on no screen) completes itself after this.
constexpr int completionFallbackMs = 1000;

} // namespace

// The completer is created before show(), so that its filter is in place for the first paint.
void MainWindow::showAndComplete()
{
    if (!windowComplete) {
        new WindowCompleter(*this);
        // The timer is not stopped when a paint or an input completes the window sooner, so
        // completeWindow has to accept being called on a complete window.
        QTimer::singleShot(completionFallbackMs, this, &MainWindow::completeWindow);
    }
    show();
}

void MainWindow::writeListings()
{
    struct Listing
    {
        const char* option;
        const char* logText;
        // A function rather than a finished text, so that only the requested listings are built;
        // the settings one creates the whole settings window.
        std::function<QString()> text;
    };
    const Listing listings[] = {
        {"print-keybindings", "Keybindings json saved to", [this] { return keyBindingsListing(); }},
        {"print-settings", "Settings json saved to", [this] { return settingsListing(); }},
        {"print-errors", "Errors json saved to", [] { return Error::registeredMessagesJson(); }},
    };
    // The options can be combined, each with its own path. A file that cannot be opened gets no
    // log line, and the loop goes on with the next.
    for (const Listing& listing : listings) {
        const QString option = QString::fromLatin1(listing.option);
        if (!commandLineParser.isSet(option))
            continue;
        const QString path = commandLineParser.value(option);
        if (!writeListing(path, listing.text()))
            continue;
        qInfo().noquote() << listing.logText << QFileInfo(path).absoluteFilePath();
    }
}

QString MainWindow::keyBindingsListing()
{
    return keyBinder ? keyBinder->keyBindingsToJson() : QString();
}

QString MainWindow::settingsListing() const
{
    // The pages are made with the settings window.
    frame->settingsWindow();
    // Each page's text is parsed back into an object, so that it nests under the page's key as
    // JSON instead of as one long quoted string. Pages of other types are left out.
    QJsonObject listing;
    for (auto it = settingsPages.cbegin(); it != settingsPages.cend(); ++it)
        if (const auto* page = qobject_cast<const CustomizeSettings*>(it.value()))
            listing.insert(it.key(), QJsonDocument::fromJson(page->settingsToJson().toUtf8()).object());
    return QString::fromUtf8(QJsonDocument(listing).toJson(QJsonDocument::Indented));
}

// Returns false only when this instance is to end. It may replace the file list, and sets
// startupLoad once a load is started or posted, which the caller uses to hide the empty scene.
bool MainWindow::openAtStartup(QStringList& files, bool& startupLoad)
{
    QCommandLineParser& parser = commandLineParser;
    if (parser.isSet(QStringLiteral("brute-force"))) {
        saveLoadHandler->requestBruteForceLoad();
        // The option's value replaces the positional files and then takes their normal way, so it
        // is opened only after the recovery dialog has returned 0.
        files = QStringList{parser.value(QStringLiteral("brute-force"))};
    }

    // New instances started from the recovery dialog come in here. They return before the dialog,
    // so the autosaves are not offered a second time, and positional files are not opened.
    if (parser.isSet(QStringLiteral("restore"))) {
        restorePath = parser.value(QStringLiteral("restore"));
        if (!restorePath.isEmpty()) {
            startupLoad = true;
            queueRestoreLoad();
        }
        return true;
    }

    recoveryDialog = new AutoSaveRecoveryDialog(localServer, *serializer);
    bool othersRestoring = false;
    // One yes is enough, and later replies cannot undo it. The callback writes to a local
    // variable, so it must not run after this function has returned.
    localServer.sendCommand(QStringLiteral("restoringAutoSaves"), QByteArray(), restoringAutoSavesTimeoutMs, true,
                            [&othersRestoring](const QByteArray& reply) {
                                if (readBoolReply(reply))
                                    othersRestoring = true;
                            });
    bool endUnseen = false;
    // Another instance offers the autosaves now: whatever this one would open could be one of them.
    if (!othersRestoring) {
        const QString applicationPath = applicationExecutablePath();
        // These entries open in a new process through its restore option; the instant ones below
        // are loaded by this instance.
        connect(recoveryDialog, &AutoSaveRecoveryDialog::recoverRequested, this,
                [this, applicationPath](AutoSaveRecoveryDialog::AutoSaveRestoreEntry* entry) {
                    if (entry)
                        startNewInstance(applicationPath, {QStringLiteral("--restore"), entry->path}, false);
                });
        const QMetaObject::Connection instant =
            connect(recoveryDialog, &AutoSaveRecoveryDialog::recoverInstantRequested, this,
                    [this, &startupLoad](AutoSaveRecoveryDialog::AutoSaveRestoreEntry* entry) {
                        restorePath = entry ? entry->path : QString();
                        if (!restorePath.isEmpty()) {
                            startupLoad = true;
                            queueRestoreLoad(entry->checkedPictures);
                        }
                    });
        // Blocks in an event loop of its own. While the dialog is visible, the restoringAutoSaves
        // command answers yes to other instances that start.
        const int result = recoveryDialog->exec();
        // The flag it writes lives only while this function runs.
        disconnect(instant);
        if (result == recoveryHandedOver) {
            QCoreApplication::exit(0);
            endUnseen = true;
        } else if (result == 0) {
            // Files and the last scene are considered for this result alone, so they do not
            // compete with an autosave picked for this instance. Files given on the command line
            // go before AutoLoad, and holding Ctrl skips AutoLoad.
            if (!files.isEmpty()) {
                startupLoad = true;
                openStartupFiles(files);
            } else {
                const Setting* autoLoad = applicationSetting(QStringLiteral("AutoLoad"));
                if (autoLoad && autoLoad->value().toBool() && recentFilesHandler->hasRecentFiles()
                    && !(keyboardModifiersSource() & Qt::ControlModifier)) {
                    startupLoad = true;
                    QMetaObject::invokeMethod(this, [this] { openLastScene(); }, Qt::QueuedConnection);
                }
            }
        }
    }
    recoveryDialog->deleteLater();
    // From here on the restoringAutoSaves command answers no, without touching a dialog that is
    // waiting to be deleted.
    recoveryDialog = nullptr;
    return !endUnseen;
}

bool MainWindow::refuseUnknownSettingOptions()
{
    // A run without a person says so by its exit code; the window's start tells it in a notice
    // once its settings are made.
    if (!settingsHandler || settingsHandler->refuseUnknownCommandLineValues().isEmpty())
        return false;
    qCritical().noquote() << "Exiting with code 1: the option 'setting' names settings the program does not have.";
    // The callers must return on true, or the listings or commands would still run before the
    // event loop ends.
    QCoreApplication::exit(1);
    return true;
}

// The path and the checked pictures are copied into the posted call, so the load does not depend
// on what restorePath or the dialog's entry hold by then.
void MainWindow::queueRestoreLoad(const SceneSerializer::CheckedPictures& checked)
{
    QMetaObject::invokeMethod(
        this,
        [this, path = restorePath, checked] { saveLoadHandler->load(path, SaveLoadHandler::RestoreAutoSave, checked); },
        Qt::QueuedConnection);
}

void MainWindow::openStartupFiles(const QStringList& files)
{
    LoadSource source;
    // Relative names are resolved against the working directory: scene.brw started from /work
    // becomes /work/scene.brw.
    for (const QString& file : files)
        source.urls.append(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    if (source.urls.isEmpty())
        return;
    // Set before the load begins, so that it already holds if the load reports back at once.
    startupLoadPending = true;
    runImageLoad(source);
}

void MainWindow::openLastScene()
{
    // This call was posted, so another load may have started in the meantime; that one is kept.
    if (isLoading())
        return;
    if (recentFilesHandler->loadRecent(0))
        startupLoadPending = true;
    else
        emptySceneWidget->setVisible(emptySceneHintEnabled());
}

// Must run after the updater is created and before it is asked to check.
void MainWindow::connectUpdater()
{
    connect(updater, &AutoUpdater::updateAvailable, this, [this](const AutoUpdater::UpdateMessage& message) {
        // While jobs load it waits for the end of the loading.
        pendingUpdateMessage = QVariant::fromValue(message);
        if (activeLoadJobs == 0)
            showPendingUpdateMessage();
    });
    connect(updater, &AutoUpdater::finishedUpdating, this, &MainWindow::finishUpdate);
    connect(updater, &AutoUpdater::updateRequested, this, &MainWindow::handleUpdateRequested);
    connect(updater, &AutoUpdater::aboutToRestart, this, &MainWindow::clearForRestart);
    connectUpdateCheckRow();
}

void MainWindow::showPendingUpdateMessage()
{
    if (!pendingUpdateMessage.isValid())
        return;
    const auto message = pendingUpdateMessage.value<AutoUpdater::UpdateMessage>();
    // Cleared before showing, so that a second call made while the message is up does not show it
    // again.
    pendingUpdateMessage = QVariant();
    if (message.message.isEmpty())
        return;
    const ColorCustomizer* appearance = frame->appearancePage();
    AutoUpdater::showUpdateMessage(updater, message,
                                   appearance ? appearance->styleSheetForPreset(QStringLiteral("Dark")) : QString());
}

// Passes itself as the continuation of the save question, so it may run more than once for one
// request. The update starts only in a run where the check returns true.
void MainWindow::handleUpdateRequested()
{
    const bool goOn = saveLoadHandler->checkForSaveBeforeOperation(
        tr("You still have unsaved changes in the current scene. Do you want to save them before updating?"),
        [this] { handleUpdateRequested(); });
    if (goOn && updater)
        updater->startUpdate(scenePath);
}

void MainWindow::finishUpdate(const QString& sceneToReopen, const QString& newApplicationPath, bool forcedUpdate)
{
    // The parameter hides the member of the same name, hence this->. All restart values are set
    // before close(), because the close event is handled inside that call.
    this->forcedUpdate = forcedUpdate;
    // Without a new path, the program that is running now is the one to restart.
    restartProgram = newApplicationPath.isEmpty() ? applicationExecutablePath() : newApplicationPath;
    if (!sceneToReopen.isEmpty())
        restartArguments.append(sceneToReopen);
    close();
}

