/*
 * Runs the saves and loads of the open scene from the GUI side: it asks the user what has to be
 * asked, hands the file work to SaveFileLoader as a job on the scheduler, and takes the result
 * back when the job finishes. A save goes from save() through an optional thumbnail rendering to
 * runSave(), onSaveJobFinished() and endSave(); a load goes from load() to onLoadJobFinished().
 * The scene counts as unsaved while m_savedCursorId differs from the command handler's cursor.
 * m_knownChecksum describes the scene's own file and is what the next save compares with.
 */
#include "files/SaveLoadHandler.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/Setting.h"
#include "core/SoftAssert.h"
#include "core/TrString.h"
#include "core/VersionUtils.h"
#include "actions/ActionHandler.h"
#include "files/CommandSaver.h"
#include "files/SaveFileLoader.h"
#include "files/SaveStreamUtils.h"
#include "files/SceneExporter.h"
#include "files/SceneStateSaver.h"
#include "history/CommandHandler.h"
#include "images/LoadJob.h"
#include "images/LoadScheduler.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsScene.h"
#include "scene/ToastHandler.h"
#include "storage/SceneStateData.h"
#include "tools/PlatformHandler.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/ErrorDialog.h"
#include "BrimlowVersion.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMetaEnum>
#include <QThread>
#include <QWidget>

namespace {

const QString generalSettings = QStringLiteral("General Settings");

// The context must equal the one given to QT_TRANSLATE_NOOP at the call sites, because
// translations are looked up by context and source text together.
TrString text(const char* source)
{
    return Tr("SaveLoadHandler", source);
}

// Puts the TrString itself into the variant instead of translated text. Its context matches the
// "Setting" used by the QT_TRANSLATE_NOOP calls in createSettings().
QVariant settingText(const char* source)
{
    return QVariant::fromValue(TrString("Setting", source));
}

SaveFileLoader::LoadOptions loaderOptions(SaveLoadHandler::LoadOptions options)
{
    SaveFileLoader::LoadOptions result;
    // Both kinds of recovery become the loader's Recover; RecoverDatabase additionally ignores
    // header errors. BruteForce does not bring Recover with it here, which is why load() sets the
    // two together.
    if (options & (SaveLoadHandler::Recover | SaveLoadHandler::RecoverDatabase))
        result |= SaveFileLoader::Recover;
    if (options.testFlag(SaveLoadHandler::RecoverDatabase))
        result |= SaveFileLoader::IgnoreHeaderErrors;
    if (options.testFlag(SaveLoadHandler::RestoreAutoSave))
        result |= SaveFileLoader::RestoreAutoSave;
    if (options.testFlag(SaveLoadHandler::BruteForce))
        result |= SaveFileLoader::BruteForce;
    return result;
}

// RestoreAutoSave does not count as a recovery. Restoring alone therefore still asks about unsaved
// changes and still gets a measured duration.
bool isRecovery(SaveLoadHandler::LoadOptions options)
{
    return options & (SaveLoadHandler::Recover | SaveLoadHandler::RecoverDatabase);
}

// A null job counts as failed: the callers hold jobs through QPointer, which turns null once the
// job is deleted. An error of kind Recoverable is a failure here as well.
bool jobFailed(const LoadJob* job)
{
    return !job || job->isCanceled() || !job->errors.isEmpty();
}

} // namespace

// One save from saveStarted to saveFinished.
struct SaveLoadHandler::SaveRun
{
    QString path;
    SaveOptions options;
    // Empty when the target is not to be compared with a known state; SaveFileLoader::save() then
    // skips its check of the existing file.
    QString expectedChecksum;
    QElapsedTimer clock;
    // Does not own the job. The job's finished connection holds the run, so an owning pointer here
    // would keep both alive through each other.
    QPointer<LoadJob> job;
    // A command that failed to store is missing from the working database, so the saved file
    // lacks it too.
    bool leaveUnsaved = false;
};

SaveLoadHandler::SaveLoadHandler(QWidget* parent, SaveFileLoader* saveFileLoader, CommandHandler& commandHandler,
                                 LoadScheduler* loadScheduler, GraphicsScene& scene, PlatformHandler* platformHandler,
                                 ToastHandler* toastHandler, SceneExporter* exporter, GraphicsView& view,
                                 SceneSerializer& serializer)
    : QObject(parent)
    , m_parent(parent)
    , m_saveFileLoader(saveFileLoader)
    , m_commandHandler(commandHandler)
    , m_loadScheduler(loadScheduler)
    , m_scene(scene)
    , m_platformHandler(platformHandler)
    , m_toastHandler(toastHandler)
    , m_exporter(exporter)
    , m_serializer(serializer)
{
    m_commandSaver = new CommandSaver(commandHandler, serializer, *this);
    connect(m_commandSaver, &CommandSaver::saveFailed, this, &SaveLoadHandler::onCommandSaveFailed);
    m_sceneStateSaver = new SceneStateSaver(serializer, view, scene, *this);
    if (m_saveFileLoader) {
        connect(m_saveFileLoader, &SaveFileLoader::checksumSaved, this,
                [this](const QString& checksum, LoadJob*) { onChecksumSaved(checksum); });
        // The loader thread waits until the actual checksum is recorded.
        connect(
            m_saveFileLoader, &SaveFileLoader::checksumLoaded, this,
            [this](const QString& loaded, const QString& actual, LoadJob*) { onChecksumLoaded(loaded, actual); },
            Qt::BlockingQueuedConnection);
        // These signals ask something of the user or need the answer before the loader goes on, so
        // the emitting thread waits for the slot. Qt deadlocks on a blocking connection within one
        // thread, so they must not be emitted from this object's thread.
        connect(m_saveFileLoader, &SaveFileLoader::checksumLoadedBeforeSave, this,
                &SaveLoadHandler::handleChecksumLoadedBeforeSave, Qt::BlockingQueuedConnection);
        connect(m_saveFileLoader, &SaveFileLoader::checksumMismatchDetected, this,
                &SaveLoadHandler::handleChecksumMismatch, Qt::BlockingQueuedConnection);
        connect(m_saveFileLoader, &SaveFileLoader::brokenItemMetadataDetected, this,
                &SaveLoadHandler::onBrokenItemMetadata, Qt::BlockingQueuedConnection);
        connect(m_saveFileLoader, &SaveFileLoader::aboutToOverwriteSaveFromNewerVersion, this,
                &SaveLoadHandler::handleNewerSave, Qt::BlockingQueuedConnection);
        connect(m_saveFileLoader, &SaveFileLoader::aboutToOverwriteOldFormat, this,
                &SaveLoadHandler::handleNewerSaveFormat, Qt::BlockingQueuedConnection);
        connect(m_saveFileLoader, &SaveFileLoader::aboutToOverwriteBrokenFile, this,
                &SaveLoadHandler::handleOverwriteBrokenFile, Qt::BlockingQueuedConnection);
        // Warnings need no answer, so the loader does not wait for them.
        connect(m_saveFileLoader, &SaveFileLoader::loadWarning, this, &SaveLoadHandler::onLoadWarning);
        connect(m_saveFileLoader, &SaveFileLoader::saveWarning, this,
                [this](const QString& warning, LoadJob*) { onSaveWarning(warning); });
    }
    m_periodicSaveTimer = new QTimer(this);
    connect(m_periodicSaveTimer, &QTimer::timeout, this, &SaveLoadHandler::onPeriodicSaveTimeout);
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &SaveLoadHandler::onExternalFileChanged);
    // Connected in the constructor and therefore run before slots that are connected later:
    // listeners of saveStarted already see saving as true, and those of saveFinished see it as
    // false.
    connect(this, &SaveLoadHandler::saveStarted, this, [this]() { saving = true; });
    connect(this, &SaveLoadHandler::saveFinished, this, [this]() { saving = false; });
    createSettings();
    // A new handler starts with the scene counted as saved.
    m_savedCursorId = commandHandler.cursorId();
}

SaveLoadHandler::~SaveLoadHandler()
{
    // The check reads through the loader, which may go right after this.
    if (m_externalCheck)
        m_externalCheck->wait();
}

// The interval must exist before the periodic saving switch, because periodicSaveChanged() is
// called right here and reads it when the stored switch is on.
void SaveLoadHandler::createSettings()
{
    m_periodicSaveInterval =
        Setting::create(QStringLiteral("PeriodicSaveInterval"), 10, 2, 0, generalSettings,
                        { { QStringLiteral("label"), settingText(QT_TRANSLATE_NOOP("Setting", "Interval")) },
                          { QStringLiteral("description"),
                            settingText(QT_TRANSLATE_NOOP(
                                "Setting", "Set the interval for how often periodic saves occur, in minutes.")) },
                          { QStringLiteral("min"), 1 },
                          { QStringLiteral("max"), 99999 },
                          { QStringLiteral("suffix"), settingText(QT_TRANSLATE_NOOP("Setting", "min")) } });
    // Restarts just a timer that is already running, so changing the interval does not turn
    // periodic saving on.
    connect(m_periodicSaveInterval.get(), &Setting::changed, this, [this]() { restartRunningTimer(); });
    m_periodicSave = Setting::create(
        QStringLiteral("PeriodicSave"), false, 2, 0, generalSettings,
        { { QStringLiteral("label"), settingText(QT_TRANSLATE_NOOP("Setting", "Enable periodic saving")) },
          { QStringLiteral("description"),
            settingText(QT_TRANSLATE_NOOP(
                "Setting",
                "Enable to periodically save your current scene at set intervals, set in minutes.<br><br>Use "
                "it to make sure the open .brw file is updated without manually saving. If the current scene "
                "is not saved yet, this does nothing. Any unsaved changes are always stored to a temporary "
                "file, so this setting is not needed to make sure no changes are lost.")) } });
    auto periodicSaveChanged = [this]() {
        const bool on = m_periodicSave->value().toBool();
        if (on && !m_periodicSaveTimer->isActive())
            m_periodicSaveTimer->start(periodicSaveInterval());
        else if (!on && m_periodicSaveTimer->isActive())
            m_periodicSaveTimer->stop();
    };
    connect(m_periodicSave.get(), &Setting::changed, this, periodicSaveChanged);
    // The changed signal reports later changes; this call applies the value the setting starts
    // with.
    periodicSaveChanged();
    m_generateThumbnails = Setting::create(
        QStringLiteral("GenerateThumbnails"), true, 2, 0, generalSettings,
        { { QStringLiteral("label"), settingText(QT_TRANSLATE_NOOP("Setting", "Generate scene thumbnails")) },
          { QStringLiteral("description"),
            settingText(QT_TRANSLATE_NOOP(
                "Setting",
                "Set whether to generate thumbnails when saving scenes. Disable this setting to speed up "
                "saving when using the No cache peformance mode.")) } });
    m_hideExternalChangeNotification =
        Setting::create(QStringLiteral("Hide External Change Notification"), QString(), 1, 0, generalSettings);
    QVariantList options;
    const std::pair<const char*, const char*> labels[] = { { "Prompt", QT_TRANSLATE_NOOP("Setting", "Ask every time") },
                                                           { "Discard", QT_TRANSLATE_NOOP("Setting", "Discard") },
                                                           { "Save", QT_TRANSLATE_NOOP("Setting", "Save") } };
    // The first entry of a pair has to be the exact key name of the enum, since
    // unsavedSceneBehavior() turns a stored name back into a value with keyToValue().
    for (const auto& [name, label] : labels)
        options.append(QVariant(QVariantList { QString::fromLatin1(name), settingText(label) }));
    m_unsavedSceneBehavior = Setting::create(
        QStringLiteral("Unsaved Scene Behavior"), QVariant::fromValue(Prompt), 2, 0, generalSettings,
        { { QStringLiteral("label"), settingText(QT_TRANSLATE_NOOP("Setting", "Unsaved scene behavior")) },
          { QStringLiteral("description"),
            settingText(QT_TRANSLATE_NOOP(
                "Setting",
                "Set what to do when a scene with unsaved changes is closed.<br><br><b>Ask every time</b> "
                "shows a dialog asking what to do.<br><br><b>Discard</b> automatically discards any unsaved "
                "changes without asking.<br><br><b>Save</b> automatically saves the scene if there are "
                "changes. If the scene is not yet saved, the unsaved warning dialog will be shown.<br><br>If "
                "\"Remember my choice\" is checked in the unsaved warning dialog, this setting is changed.")) },
          { QStringLiteral("options"), options } });
    m_hideSaveAsLegacyFormatWarning =
        Setting::create(QStringLiteral("Hide Save As Legacy Format Warning"), false, 1, 0, generalSettings);
    m_overwriteOldFormatWarning =
        Setting::create(QStringLiteral("Overwrite Old Format Warning"), QVariantHash(), 1, 1, generalSettings);
    m_watchOpenSceneForChanges =
        Setting::create(QStringLiteral("WatchOpenSceneForChanges"), true, 2, 0, generalSettings);
}

// Compares ids instead of keeping a flag, so a cursor that comes back to the saved id counts as
// unchanged again. A random id in m_savedCursorId is the way other methods mark the scene as
// unsaved.
bool SaveLoadHandler::hasUnsavedChanges() const
{
    return m_savedCursorId != m_commandHandler.cursorId();
}

// Detaches the scene from its file and counts its present state as saved. The members are cleared
// before savePathChanged, so that listeners find them consistent with the empty path.
void SaveLoadHandler::resetSavePath()
{
    m_savedCursorId = m_commandHandler.cursorId();
    m_knownChecksum.clear();
    m_currentPath.clear();
    unwatchFiles();
    Q_EMIT savePathChanged(QString());
}

SaveLoadHandler::UnsavedSceneBehavior SaveLoadHandler::unsavedSceneBehavior() const
{
    // The setting holds the enum, or its key name once a remembered choice was stored.
    const QVariant value = m_unsavedSceneBehavior->value();
    if (value.metaType() == QMetaType::fromType<UnsavedSceneBehavior>())
        return value.value<UnsavedSceneBehavior>();
    bool ok = false;
    const int key = QMetaEnum::fromType<UnsavedSceneBehavior>().keyToValue(value.toString().toLatin1(), &ok);
    // A name that is no key of the enum falls back to asking.
    return ok ? UnsavedSceneBehavior(key) : Prompt;
}

// True means that the caller carries on by itself. False means that it must return: the user
// canceled, or operation is kept and will be started by endSave() after a successful save.
bool SaveLoadHandler::checkForSaveBeforeOperation(const QString& question, std::function<void()> operation)
{
    if (nonInteractive || !hasUnsavedChanges())
        return true;
    // A save is under way, so there is nothing to ask: the operation waits for its end and
    // replaces one that was waiting before.
    if (saving) {
        pendingOperation = std::move(operation);
        return false;
    }

    // Save and Cancel both give the result 0, and just Discard gives 1. The click callback is what
    // tells a chosen Save from a Cancel.
    bool saveChosen = false;
    ConfirmButton saveButton(text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Save")), 0, ConfirmButton::Primary);
    saveButton.setRememberable(true);
    saveButton.setOnClicked([&saveChosen]() { saveChosen = true; });
    saveButton.setRememberConfirmation(
        text(QT_TRANSLATE_NOOP(
            "SaveLoadHandler",
            "Are you sure you want to automatically <b>save</b> unsaved changes when you close a scene?")),
        { ConfirmButton(text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Yes, always save")), 1, ConfirmButton::Primary),
          ConfirmButton(text(QT_TRANSLATE_NOOP("SaveLoadHandler", "No, always ask")), 0, ConfirmButton::Plain) });
    ConfirmButton discardButton(text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Discard")), 1, ConfirmButton::Dangerous);
    discardButton.setRememberConfirmation(
        text(QT_TRANSLATE_NOOP(
            "SaveLoadHandler",
            "Are you sure you want to automatically <b>discard</b> unsaved changes when you close a scene?")),
        { ConfirmButton(text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Yes, always discard")), 1, ConfirmButton::Primary),
          ConfirmButton(text(QT_TRANSLATE_NOOP("SaveLoadHandler", "No, always ask")), 0, ConfirmButton::Plain) });
    ConfirmButton cancelButton(text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Cancel")), 0, ConfirmButton::Plain);
    cancelButton.setRememberable(false);

    ConfirmDialog dialog(m_parent, text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Unsaved warning")),
                         { saveButton, discardButton, cancelButton });
    // A remembered "Save" cannot save an untitled scene without asking for its name.
    if (m_currentPath.isEmpty() && unsavedSceneBehavior() == Save)
        dialog.setIgnoreRemembered(true);
    const int result = dialog.runWithText(question, m_unsavedSceneBehavior.get(), 1);
    if (result == 1 && !saveChosen)
        return true;
    if (saveChosen) {
        // Stored before the save starts, because the save can end before saveCurrent() returns: a
        // canceled file dialog or a refused overwrite has to find the operation here in order to
        // drop it.
        pendingOperation = std::move(operation);
        saveCurrent();
    }
    return false;
}

// Saves to the scene's own path if that file still exists, and asks for a name otherwise. With
// SaveAs in options an existing path is used without looking whether the file is there.
void SaveLoadHandler::saveCurrent(SaveOptions options)
{
    if (!m_currentPath.isEmpty() && !options.testFlag(SaveAs) && !QFileInfo::exists(m_currentPath))
        tellCurrentFileGone();
    if (m_currentPath.isEmpty() || (!options.testFlag(SaveAs) && !QFileInfo::exists(m_currentPath))) {
        saveAs();
        return;
    }
    save(m_currentPath, options);
}

void SaveLoadHandler::tellCurrentFileGone()
{
    // Without a word, a "Save" that asks for a name looks as if the board had never been saved.
    const QString folder = QFileInfo(m_currentPath).absolutePath();
    const bool folderGone = !QFileInfo(folder).isDir();
    const QString message = folderGone
        ? text(QT_TRANSLATE_NOOP("SaveLoadHandler", "The folder of this board, %0, no longer exists: it was renamed, "
                                                    "moved or removed. Choose where to save the board."))
              .arg(QDir::toNativeSeparators(folder))
              .translate()
        : text(QT_TRANSLATE_NOOP("SaveLoadHandler", "The file of this board, %0, no longer exists: it was renamed, "
                                                    "moved or removed. Choose where to save the board."))
              .arg(QDir::toNativeSeparators(m_currentPath))
              .translate();
    // Logged in either mode; the toast is left out when nobody is there to read it.
    qInfo().noquote() << message;
    if (nonInteractive || !m_toastHandler)
        return;
    ToastOptions toastOptions;
    // Shown beside the dialog, and still there when it closes.
    toastOptions.timeout = 0;
    toastOptions.id = QStringLiteral("SaveLoadHandler::currentFileGone");
    // The message contains a path, which may hold characters such as & or <.
    m_toastHandler->queueMessage(message.toHtmlEscaped(), toastOptions);
}

void SaveLoadHandler::saveAs()
{
    // Both filters have the same extension, so the name is all that tells them apart. It is
    // translated once and used for the filter as well as for the comparison with lastNameFilter().
    const QString legacyName = text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Legacy Brimlow scene")).translate();
    const QList<QString> filters { text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Brimlow scene")).translate() +
                                       QStringLiteral(" (*.brw)"),
                                   legacyName + QStringLiteral(" (*.brw)") };
    const QString proposed =
        m_currentPath.isEmpty() ? QStringLiteral("NewScene.brw") : QFileInfo(m_currentPath).fileName();
    const QList<QString> files = m_platformHandler
        ? m_platformHandler->showFileDialog(0, text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Save scene")).translate(), 1,
                                            filters, proposed, m_currentPath, !m_currentPath.isEmpty())
        : QList<QString>();
    // Without a file there is no save and no endSave(). The waiting operation has to be dropped
    // here, or it would run after some later, unrelated save.
    if (files.isEmpty()) {
        pendingOperation = nullptr;
        return;
    }
    QString file = files.first();
    // "board" becomes "board.brw" and "board.txt" becomes "board.txt.brw", while "Board.BRW" stays
    // as it is.
    if (!file.endsWith(QStringLiteral(".brw"), Qt::CaseInsensitive))
        file += QStringLiteral(".brw");

    SaveOptions options = SaveAs;
    if (m_platformHandler->lastNameFilter().startsWith(legacyName)) {
        ConfirmDialog dialog(
            m_parent, text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Save warning")),
            { ConfirmButton(text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Continue")), 1, ConfirmButton::Plain),
              ConfirmButton(text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Cancel")), 0, ConfirmButton::Plain) });
        const int result = dialog.runWithText(
            text(QT_TRANSLATE_NOOP(
                     "SaveLoadHandler",
                     "Legacy save format can be opened with older versions of Brimlow but might not support some newer "
                     "features. Are you sure you want to continue?"))
                .translate(),
            m_hideSaveAsLegacyFormatWarning.get(), 1);
        if (result == 1)
            options |= LegacyFormat;
    }
    save(file, options);
}

bool SaveLoadHandler::isCurrentFile(const QString& path) const
{
    if (m_currentPath.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo target(path);
    const QFileInfo current(m_currentPath);
    // Compared as text first, because this also holds for a file that no longer exists, for which
    // canonicalFilePath() returns an empty string.
    if (target.absoluteFilePath() == current.absoluteFilePath())
        return true;
    // Another name of the same file (a link, a folder reached another way); a name that does not
    // exist has no canonical path and names no file of the scene's.
    const QString canonical = target.canonicalFilePath();
    return !canonical.isEmpty() && canonical == current.canonicalFilePath();
}

// Tries again to store the commands that failed earlier. A failure is just logged: save() looks at
// the backlog afterwards to learn whether something is still missing.
void SaveLoadHandler::flushCommandBacklog()
{
    const Result<EmptyResultType> flushed = m_commandSaver->flushBacklog();
    if (flushed.hasError())
        SaveStreamUtils::logWarning(Q_FUNC_INFO, QStringLiteral("Failed writing the changes that failed to store: ")
                                    + flushed.error().toUntranslatedString());
}

// Prepares a save on the GUI thread and returns before the file is written. It must not be called
// while another save runs. The ways out that start no job call endSave() themselves, because
// saveStarted has already been sent and the scene state saver is blocked until then.
void SaveLoadHandler::save(const QString& path, SaveOptions options)
{
    qDebug() << "Save starting...";
    SOFT_ASSERT(!saving, "SaveLoadHandler::save called while already saving, this should not happen!");

    // Shared by the callbacks of the thumbnail rendering and of the job, which run after this
    // method has returned.
    auto run = std::make_shared<SaveRun>();
    run->path = path;
    run->options = options;
    Q_EMIT saveStarted(path);
    m_sceneStateSaver->setBlocked(true);
    run->clock.start();
    promptShown = false;
    ++m_busyCount;
    unwatchFiles();

    flushCommandBacklog();
    // What could not be written now is missing from the file this save writes.
    run->leaveUnsaved = !m_commandSaver->backlog().isEmpty();
    if (pendingSaveError.isSet()) {
        // Wrapped as a copy, so the pending error itself stays as it was for the retry action of
        // the toast.
        Error shown = pendingSaveError;
        shown.wrap(ErrorCodes::commanderr2);
        displayErrorMessage(shown);
    }

    // Only the scene's own file holds what the known checksum describes; any other target is a
    // save under a new name, which may not exist yet.
    if (!isCurrentFile(path))
        options |= SaveAs;
    // The SaveAs added above decides about this checksum alone: run->options keeps what the caller
    // passed in.
    run->expectedChecksum = options.testFlag(SaveAs) ? QString() : m_knownChecksum;

    // No write bit at all protects the file even from a user whom the system would let write.
    const QFileInfo target(path);
    // The second condition matters for a user such as root, for whom isWritable() can be true
    // although a file of mode 0444 has no write bit set. A target that does not exist yet is not
    // protected.
    const bool writeProtected = target.exists()
        && (!target.isWritable()
            || !(target.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)));
    if (writeProtected && !nonInteractive) {
        promptShown = true;
        ConfirmDialog dialog(
            m_parent, text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Save warning")),
            { ConfirmButton(text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Overwrite")), 1, ConfirmButton::Dangerous),
              ConfirmButton(text(QT_TRANSLATE_NOOP("SaveLoadHandler", "Cancel")), 0, ConfirmButton::Plain) });
        const int result =
            dialog.runWithText(text(QT_TRANSLATE_NOOP("SaveLoadHandler",
                                                      "The file you are about to overwrite is write protected. Do you "
                                                      "want to try to overwrite it anyway?"))
                                   .translate(),
                               nullptr, 0);
        if (result != 1) {
            // The new file would replace the protected one all the same: refusing ends the save.
            endSave(run, logDuration(run->clock, path, QStringLiteral("Saving")), false);
            return;
        }
        // Adds read and write for the owner to the permissions the file has and leaves the others
        // alone.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    if (!m_saveFileLoader || !m_loadScheduler) {
        SOFT_ASSERT(m_saveFileLoader && m_loadScheduler, "SaveLoadHandler::save without a scene file loader");
        endSave(run, logDuration(run->clock, path, QStringLiteral("Saving")), false);
        return;
    }

    auto* job = new LoadJob;
    run->job = job;
    // Connected before the job is handed to the scheduler, so its end cannot be missed.
    connect(job, &LoadJob::finished, this, [this, run]() { onSaveJobFinished(run); });

    // The colors are read from the scene here, because the save itself runs on the loader's
    // thread.
    m_saveFileLoader->setDefaultNoteColors(m_scene.itemPlaceholderTextColor(), m_scene.itemBackgroundColor());

    // The legacy format is saved without a thumbnail, so rendering one is skipped. Otherwise the
    // save continues in onThumbnailRendered().
    if (m_generateThumbnails->value().toBool() && !options.testFlag(LegacyFormat) && m_exporter) {
        qDebug() << "Rendering thumbnail...";
        // Rendering can outlast this handler; the callback then finds the pointer null and does
        // nothing.
        QPointer<SaveLoadHandler> self(this);
        m_exporter->exportScene(m_scene.graphicsItems(), m_scene.sceneRect(), QStringLiteral("Rendering thumbnail"),
                                QSize(256, 256), QSize(20000, 20000), 14,
                                [self, run](LoadJob* renderJob, const QImage& image) {
                                    if (self)
                                        self->onThumbnailRendered(run, renderJob, image);
                                });
        return;
    }
    runSave(run, QImage());
}

// The last step on the GUI thread: takes the scene's state as it is now, after a possible
// thumbnail rendering. The job's function captures copies and plain pointers, so it uses neither
// this handler nor the run from the loader's thread.
void SaveLoadHandler::runSave(const std::shared_ptr<SaveRun>& run, const QImage& thumbnail)
{
    SceneStateData state = SceneStateData::fromScene(&m_scene);
    state.thumbnail = thumbnail;
    qDebug() << "Saving...";
    SaveFileLoader::SaveOptions options;
    if (run->options.testFlag(LegacyFormat))
        options |= SaveFileLoader::LegacyFormat;
    // Tells the loader that some changes are missing from the file, so that it does not mark the
    // scene as saved with all of them.
    if (run->leaveUnsaved)
        options |= SaveFileLoader::ChangesOutstanding;
    SaveFileLoader* loader = m_saveFileLoader;
    LoadJob* job = run->job;
    const QString path = run->path;
    const QString expected = run->expectedChecksum;
    m_loadScheduler->runJob(m_saveFileLoader, job,
                            [loader, path, expected, state, job, options]() { loader->save(path, expected, state, job, options); });
}

// Canceling the rendering cancels the whole save, whereas a rendering that fails or gives no image
// just costs the thumbnail.
void SaveLoadHandler::onThumbnailRendered(const std::shared_ptr<SaveRun>& run, LoadJob* renderJob,
                                          const QImage& image)
{
    qDebug().noquote().nospace() << "Rendering thumbnail took: " << run->clock.elapsed() << "ms";
    const bool canceled = renderJob && renderJob->isCanceled();
    if (canceled) {
        const qint64 duration = logDuration(run->clock, run->path, QStringLiteral("Saving"));
        // The save job never ran: nothing else will delete it.
        delete run->job.data();
        endSave(run, duration, false);
        return;
    }
    if (jobFailed(renderJob) || image.isNull()) {
        // A scene the renderer cannot draw is still saved, as it is when the thumbnail cannot be
        // encoded.
        SaveStreamUtils::logWarning(Q_FUNC_INFO, QStringLiteral("Rendering the thumbnail failed, saving without it: ")
                                    + (renderJob && !renderJob->errors.isEmpty()
                                           ? renderJob->errors.first().toUntranslatedString()
                                           : QStringLiteral("no image")));
        runSave(run, QImage());
        return;
    }
    runSave(run, image);
}

void SaveLoadHandler::onSaveJobFinished(const std::shared_ptr<SaveRun>& run)
{
    // Taken before an error message can open, so the time the message stays on screen is not part
    // of the duration.
    const qint64 duration = logDuration(run->clock, run->path, QStringLiteral("Saving"));
    LoadJob* job = run->job;
    bool success = false;
    if (jobFailed(job)) {
        // False means that this handler was destroyed while the message was open, so not even
        // endSave() may be called.
        if (!showJobError(job))
            return;
    } else {
        // A fresh random id matches no cursor, so the scene stays unsaved although its file was
        // written. The path is taken over in both cases.
        m_savedCursorId = run->leaveUnsaved ? QUuid::createUuid() : m_commandHandler.cursorId();
        m_currentPath = run->path;
        Q_EMIT savePathChanged(m_currentPath);
        success = true;
    }
    endSave(run, duration, success);
}

// The common end of a save, successful or not. It undoes what save() set up: the state saver is
// unblocked, the file is watched again and the periodic timer starts its interval anew.
void SaveLoadHandler::endSave(const std::shared_ptr<SaveRun>& run, qint64 duration, bool success)
{
    m_sceneStateSaver->setBlocked(false);
    Q_EMIT saveFinished(run->path, duration, success);
    // Runs just after a success, since the waiting operation, such as loading another scene, would
    // otherwise lose the changes that were not saved. It is queued with its own copy of the
    // function, so the member can be cleared at once and the operation starts after this method
    // has returned.
    if (success && pendingOperation)
        QMetaObject::invokeMethod(this, pendingOperation, Qt::QueuedConnection);
    pendingOperation = nullptr;
    periodicSaveRunning = false;
    watchCurrentFile();
    restartRunningTimer();
}

// Starts a load and returns before it is done. If the user chooses to save first, the same call is
// repeated with the same arguments after that save, and by then the question no longer comes up
// unless changes remain.
void SaveLoadHandler::load(const QString& path, LoadOptions options, const SceneSerializer::CheckedPictures& checked)
{
    // Applies to one load: the flag is cleared as soon as it has been turned into options.
    if (bruteForcePending) {
        options |= Recover | BruteForce;
        bruteForcePending = false;
    }
    if (path.isEmpty())
        return;
    // A recovery does not ask about unsaved changes.
    if (!isRecovery(options)) {
        const QString question =
            text(QT_TRANSLATE_NOOP(
                     "SaveLoadHandler",
                     "You still have unsaved changes in the current scene. Do you want to save before loading?"))
                .translate();
        if (!checkForSaveBeforeOperation(question, [this, path, options, checked]() { load(path, options, checked); }))
            return;
    }
    if (!m_saveFileLoader || !m_loadScheduler) {
        SOFT_ASSERT(m_saveFileLoader && m_loadScheduler, "SaveLoadHandler::load without a scene file loader");
        return;
    }

    Q_EMIT loadStarted(path);
    m_sceneStateSaver->setBlocked(true);
    QElapsedTimer clock;
    clock.start();
    promptShown = false;
    ++m_busyCount;
    unwatchFiles();
    // Filled by onChecksumLoaded() during the load. Cleared first, so a load that reports no
    // checksum does not take over the one of the previous file.
    m_loadedActualChecksum.clear();
    flushCommandBacklog();

    auto* job = new LoadJob;
    // The job may be deleted before its result is handled; onLoadJobFinished() then gets a null
    // pointer and treats the load as failed.
    QPointer<LoadJob> guarded(job);
    connect(job, &LoadJob::finished, this,
            [this, path, guarded, options, clock]() { onLoadJobFinished(path, guarded, options, clock); });
    SaveFileLoader* loader = m_saveFileLoader;
    SaveFileLoader::LoadOptions mapped = loaderOptions(options);
    if (nonInteractive)
        mapped |= SaveFileLoader::CheckPictures;
    m_loadScheduler->runJob(m_saveFileLoader, job,
                            [loader, path, job, mapped, checked]() { loader->load(path, job, mapped, checked); });
}

// Takes over path, checksum and saved state just after a load without errors. After a failure
// these members stay as they were, and loadFinished tells through its last argument whether the
// scene should be cleared.
void SaveLoadHandler::onLoadJobFinished(const QString& path, LoadJob* job, LoadOptions options,
                                        const QElapsedTimer& clock)
{
    const qint64 duration = isRecovery(options) ? -1 : logDuration(clock, path, QStringLiteral("Loading"));
    bool success = false;
    bool clear = false;
    if (jobFailed(job)) {
        // Worked out before the message is shown, because the job may be gone afterwards. Clearing
        // is asked for unless the first error is Recoverable; a canceled job without errors and a
        // deleted one ask for it too.
        clear = !job || job->errors.isEmpty() || job->errors.first().kind() != Error::Recoverable;
        if (!showJobError(job))
            return;
    } else {
        success = true;
        // Tested before the recovery case, so a load with both options is treated as a restored
        // autosave. The random id marks the restored work as unsaved, and the checksum is the
        // loader's loadedChecksum(), not the actual one this load reported.
        if (options.testFlag(RestoreAutoSave)) {
            m_savedCursorId = QUuid::createUuid();
            m_knownChecksum = m_saveFileLoader->loadedChecksum();
            const Error cleanup = finishAutoSaveRestore(path);
            if (cleanup.isSet()) {
                Error shown(ErrorCodes::cleanuperr, QList<Error> { cleanup });
                displayErrorMessage(shown);
            }
        } else if (isRecovery(options)) {
            // Recovered content counts as unsaved. With the checksum empty, the next save passes
            // no expectation and the existing file is not compared.
            m_savedCursorId = QUuid::createUuid();
            m_knownChecksum.clear();
        } else {
            m_knownChecksum = m_loadedActualChecksum;
        }
        m_currentPath = m_saveFileLoader->loadedPath();
        Q_EMIT savePathChanged(m_currentPath);
        // The view as the load left it shows the state the working copy holds: an open by itself
        // writes nothing, so nothing is flushed after it.
        m_sceneStateSaver->takeCurrentAsStored();
    }
    // Unblocked after the view was taken as stored, so the changes the load made to the view are
    // not written back.
    m_sceneStateSaver->setBlocked(false);
    Q_EMIT loadFinished(path, duration, success, clear);
    watchCurrentFile();
    restartRunningTimer();
    // Copied and cleared before the new load is queued, so that the reload happens once. Queuing
    // lets this method finish its own load first.
    if (reloadOptions) {
        const LoadOptions reload = reloadOptions;
        reloadOptions = {};
        QMetaObject::invokeMethod(this, [this, path, reload]() { load(path, reload); }, Qt::QueuedConnection);
    }
}

Error SaveLoadHandler::finishAutoSaveRestore(const QString& restoredPath)
{
    // The restored scene's unsaved mark only lives in memory until the next flush: it must reach
    // this instance's own autosave file before the restored copy goes, or a crash in between would
    // leave the work marked saved with no other copy. The flush runs off the GUI thread, which
    // keeps away from the disk database, and is waited for.
    Result<EmptyResultType> flushed;
    SceneSerializer* serializer = &m_serializer;
    std::unique_ptr<QThread> thread(QThread::create([serializer, &flushed]() { flushed = serializer->sync(true); }));
    thread->start();
    // After wait() the thread has ended, so flushed can be read here without a lock, and the
    // reference to it in the thread's function is no longer used.
    thread->wait();
    if (flushed.hasError())
        return flushed.error();
    QFile restored(restoredPath);
    // A file that is already gone is no error.
    if (restored.exists() && !restored.remove())
        return fileError(restored);
    return Error();
}

void SaveLoadHandler::onChecksumLoaded(const QString&, const QString& actualChecksum)
{
    // Kept apart from m_knownChecksum until the load has succeeded, so a failed load does not
    // change what the next save of the present scene compares with.
    m_loadedActualChecksum = actualChecksum;
}

void SaveLoadHandler::onChecksumSaved(const QString& checksum)
{
    m_knownChecksum = checksum;
}

// Returns -1 when a dialog was open during the operation, because the time then includes the
// user's thinking and says nothing about the speed. The log still gets the full number.
qint64 SaveLoadHandler::logDuration(const QElapsedTimer& clock, const QString& path, const QString& operation) const
{
    const qint64 elapsed = clock.elapsed();
    if (promptShown) {
        qDebug().noquote().nospace() << operation << " '" << path
                                     << "', took(includes waiting for user input): " << elapsed << "ms";
        return -1;
    }
    qDebug().noquote().nospace() << operation << " '" << path << "', took: " << elapsed << "ms";
    return elapsed;
}

void SaveLoadHandler::onCommandSaveFailed(Error error)
{
    error.wrap(ErrorCodes::commanderr);
    pendingSaveError = error;
    if (m_toastHandler) {
        ToastOptions options;
        options.closable = true;
        options.closeOnDetails = true;
        options.timeout = 5000;
        options.id = QStringLiteral("CommandSaver::saveFailed");
        QPointer<SaveLoadHandler> self(this);
        options.action = [self]() {
            if (!self)
                return true;
            Q_EMIT self->saveFailureResolved();
            // Cleared before the retry, so that an error found afterwards must come from the retry
            // itself. For the same reason saveFailureResolved is sent first: a renewed saveFailed
            // follows it and has the last word.
            self->pendingSaveError = Error();
            // A retry that fails again comes back through onCommandSaveFailed.
            self->m_commandSaver->retry();
            return !self->pendingSaveError.isSet();
        };
        m_toastHandler->queueError(error, options);
    }
    Q_EMIT saveFailed();
}

void SaveLoadHandler::openScene()
{
    if (m_platformHandler)
        m_platformHandler->openSceneDialog();
}

void SaveLoadHandler::displayErrorMessage(const Error& error)
{
    if (nonInteractive) {
        SaveStreamUtils::logWarning(Q_FUNC_INFO, error.toUntranslatedString());
        return;
    }
    // Makes logDuration() discard the time of the operation that is running, since waiting for the
    // user is now part of it.
    promptShown = true;
    ErrorDialog dialog(m_parent);
    dialog.showError(error);
}

// False means that this handler no longer exists and the caller must return without touching a
// member. True is also the answer when there is nothing to show, as for a canceled or deleted job.
bool SaveLoadHandler::showJobError(LoadJob* job)
{
    if (!job || job->isCanceled() || job->errors.isEmpty())
        return true;
    // The message runs an event loop: the job may be deleted meanwhile, and the program closed
    // (Ctrl+Q reaches it) with this handler. Nothing of either is read after it.
    const QPointer<SaveLoadHandler> self(this);
    const Error shown = job->errors.first();
    displayErrorMessage(shown);
    return !self.isNull();
}

int SaveLoadHandler::periodicSaveInterval() const
{
    return qBound(1, m_periodicSaveInterval->value().toInt(), 99999) * 60000;
}

bool SaveLoadHandler::canAutoSave() const
{
    return m_busyCount == 0 && !(m_loadScheduler && m_loadScheduler->isLoading()) && !QApplication::activeModalWidget();
}

// A stopped timer stays stopped. That keeps periodic saving off when the setting is off, although
// each save and load ends with this call.
void SaveLoadHandler::restartRunningTimer()
{
    if (m_periodicSaveTimer->isActive())
        m_periodicSaveTimer->start(periodicSaveInterval());
}

void SaveLoadHandler::onPeriodicSaveTimeout()
{
    // The check for the file keeps saveCurrent() from opening a file dialog that nobody asked for.
    if (nonInteractive || m_currentPath.isEmpty() || !QFileInfo::exists(m_currentPath) || !hasUnsavedChanges())
        return;
    m_periodicSaveTimer->stop();
    const ActionHandler* actions = ActionHandler::instance();
    // A continuous action in progress or an open modal dialog puts the save off instead of
    // skipping it.
    if (canAutoSave() && !(actions && actions->activeContinuousAction())) {
        periodicSaveRunning = true;
        saveCurrent();
        // The timer was stopped above and is started again here. When the job ends later,
        // endSave() restarts it once more, so the interval counts from the end of the save.
        m_periodicSaveTimer->start(periodicSaveInterval());
        return;
    }
    // Tries again after one second instead of waiting for a whole interval.
    m_periodicSaveTimer->start(1000);
}

#include "moc_SaveLoadHandler.cpp"
