// The window's questions and notifications, its title, the taskbar thumbnail buttons' states and
// the locked canvas's hint.

#include "shell/MainWindow.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "core/Translator.h"
#include "core/TrString.h"
#include "export/ImageExporter.h"
#include "export/MakerWebAddress.h"
#include "files/RecentFilesHandler.h"
#include "files/SaveLoadHandler.h"
#include "imagemanagement/ImageManagementHandler.h"
#include "imagemanagement/RelinkHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/LoadJob.h"
#include "online/AnalyticsHandler.h"
#include "online/UpdateIcon.h"
#include "platform/ThumbnailToolButton.h"
#include "scene/GraphicsScene.h"
#include "scene/ToastHandler.h"
#include "scene/ToastOptions.h"
#include "settingsui/CustomizeSettings.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/CustomizeWindowTab.h"
#include "settingsui/MainFrame.h"
#include "storage/SceneSerializerSqlite.h"
#include "tools/SceneStatusIcon.h"
#include "view/GraphicsView.h"
#include "widgets/ButtonGroup.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/IconButton.h"
#include "widgets/RichTextLabel.h"
#include "widgets/SvgIcon.h"

#include <QBoxLayout>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QUrl>

namespace {

// Puts the main window's questions to the user, queues its error notices, and keeps the title, the
// taskbar thumbnail buttons and the lock hint in step with the window's state. The two questions
// look for a stored answer before they open a ConfirmDialog. The scene's name, folder and path are
// set in setScenePath and then read by updateWindowTitle, where an empty folder stands for a scene
// without a file. connectPrompts ties the key handler's error notice and two of the thumbnail
// buttons to signals.
TrString windowText(const char* text)
{
    return TrString("MainWindow", text);
}

} // namespace

// Both actions have to exist by now, since connect cannot work with a null sender. Connecting does
// not run the slots, so the buttons change only when an action next changes or the update methods
// are called directly.
void MainWindow::connectPrompts()
{
    connect(ActionHandler::instance(), &ActionHandler::globalHandlerErrorEncountered, this,
            &MainWindow::showGlobalKeyHandlerError);
    connect(transparentToMouseAction, &QAction::changed, this, &MainWindow::updateMouseTransparencyThumbButton);
    connect(overlaySelectionAction, &QAction::changed, this, &MainWindow::updateOverlayThumbButton);
}

// --- questions ---

void MainWindow::askAnalyticsConsent()
{
    Setting* consent = applicationSetting(QStringLiteral("AllowAnalytics"));
    // AllowAnalytics is created without a default value, so a stored false differs from never
    // having been asked, and either answer keeps the question from coming up again.
    if (!(promptSuppression & 2) && consent && consent->isDefault()) {
        ConfirmDialog dialog(this, windowText(QT_TRANSLATE_NOOP("MainWindow", "Help improve Brimlow with data?")),
                             {ConfirmButton(windowText(QT_TRANSLATE_NOOP("MainWindow", "Don't allow")), 0,
                                            ConfirmButton::Plain),
                              ConfirmButton(windowText(QT_TRANSLATE_NOOP("MainWindow", "Allow")), 1,
                                            ConfirmButton::Primary)});
        QString text = tr("Help us make Brimlow better by sending anonymous data and statistics about usage. No "
                          "personal data or images will be sent. You can turn this off at any time in settings.");
        // The privacy policy is one of the maker's pages: without a configured address there is
        // nothing to link to, and the link is left out.
        const QString site = makerWebAddress();
        if (!site.isEmpty())
            text += QStringLiteral("<a href=\"%0\">%1</a>")
                        .arg(QString(site + QStringLiteral("/privacy")).toHtmlEscaped(), tr(" Learn more."));
        // Only 1, the result of the Allow button, counts as consent; any other result is stored as
        // a refusal.
        consent->setValue(dialog.runWithText(text, nullptr, 0) == 1);
    }
    // Runs whether the question was asked, skipped or suppressed, and only after a new answer has
    // been stored.
    analyticsHandler->initialize();
}

// Tries three sources in turn: a choice made for the current load session, the remembered setting,
// then the dialog. Replacing is signalled through confirmFileOverwrite, while keeping both means
// returning without that call.
void MainWindow::confirmImageOverwrite(const QString& filePath, LoadJob* job)
{
    // The queue's choice holds while the session count equals the one noted with it. Once the
    // count moves on, say from 3 to 4, the choice lapses without having to be cleared.
    if (exportChoiceSession == loadSessionCount()) {
        if (exportChoiceReplace)
            imageExporter->confirmFileOverwrite();
        return;
    }
    const Setting* remembered = applicationSetting(QStringLiteral("ExportImageReplace"));
    // A missing setting reads as an empty answer, which matches neither word and so leads to the
    // dialog.
    const QString rememberedAnswer = remembered ? remembered->stringValue() : QString();
    if (rememberedAnswer == QLatin1String("Replace")) {
        imageExporter->confirmFileOverwrite();
        return;
    }
    if (rememberedAnswer == QLatin1String("Keep both"))
        return;

    // Replace and Keep both close the dialog with the same result, 1, so this flag tells them
    // apart. It is declared before the dialog and captured by reference, so it outlives the button
    // that writes to it.
    bool replace = false;
    ConfirmButton replaceButton(windowText(QT_TRANSLATE_NOOP("MainWindow", "Replace")), 1, ConfirmButton::Dangerous);
    // Has to be set before the button goes into the dialog's list, because the list takes a copy.
    replaceButton.setOnClicked([&replace] { replace = true; });
    ConfirmDialog dialog(this, windowText(QT_TRANSLATE_NOOP("MainWindow", "Image already exists")),
                         {replaceButton,
                          ConfirmButton(windowText(QT_TRANSLATE_NOOP("MainWindow", "Keep both")), 1,
                                        ConfirmButton::Primary),
                          ConfirmButton(windowText(QT_TRANSLATE_NOOP("MainWindow", "Cancel")), 0,
                                        ConfirmButton::Plain)});
    auto* applyToQueue = new CheckBox(&dialog);
    auto* rememberChoice = new CheckBox(&dialog);
    auto* exclusive = new ButtonGroup(&dialog);
    exclusive->addButton(applyToQueue);
    exclusive->addButton(rememberChoice);
    dialog.setCheckBoxes({{tr("Apply choice to this queue"), applyToQueue},
                          {tr("Remember choice for future files"), rememberChoice}});

    // The path comes from the file system: as a file URL and escaped text it stays one link with
    // the file's name, whatever characters the name holds.
    const QString link = QStringLiteral("<a href=\"%0\">%1</a>")
                             .arg(QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                  QFileInfo(filePath).fileName().toHtmlEscaped());
    auto* label = new RichTextLabel(tr("A file named %0 already exists. Would you like to replace the existing image "
                                       "or keep both and rename the new image?")
                                        .arg(link),
                                    nullptr);
    label->setWordWrap(true);
    label->setLinkToolTipsEnabled(true);

    if (dialog.runWithWidget(label, nullptr, nullptr, 0) != 1) {
        // The job may have been cancelled while the dialog was open.
        if (!job->isCanceled())
            job->cancel();
        return;
    }
    // Remembering wins over the queue choice. The words stored here are untranslated and are the
    // ones compared at the top of this method, so both places must change together.
    if (rememberChoice->isChecked()) {
        if (Setting* setting = applicationSetting(QStringLiteral("ExportImageReplace")))
            setting->setValue(replace ? QStringLiteral("Replace") : QStringLiteral("Keep both"));
    } else if (applyToQueue->isChecked()) {
        // The choice and its session belong together: the choice is ignored unless the session
        // matches.
        exportChoiceReplace = replace;
        exportChoiceSession = loadSessionCount();
    }
    if (replace)
        imageExporter->confirmFileOverwrite();
}

// --- notifications and errors ---

void MainWindow::showGlobalKeyHandlerError(const Error& error)
{
    ToastOptions options;
    options.id = QStringLiteral("globalKeyHandler");
    options.closable = true;
    options.closeOnDetails = false;
    options.timeout = 5000;
    // The listener may have recovered meanwhile; the notification stays while it has not.
    options.action = [] { return !ActionHandler::instance()->globalHandlerError().isSet(); };
    toastHandler->queueError(error, options);
}

void MainWindow::showSyncFailure(const Error& error)
{
    // The caller's error is const, so the wrapping is done on a copy.
    Error failure = error;
    failure.wrap(ErrorCodes::periodicflusherr);
    ToastOptions options;
    options.id = QStringLiteral("syncFailed");
    options.closable = false;
    options.closeOnDetails = true;
    options.timeout = 5000;
    // Returns true as soon as the flush has been requested, whatever its outcome.
    options.action = [this] {
        serializer->requestFlush();
        return true;
    };
    toastHandler->queueError(failure, options);
}

void MainWindow::reportError(const Error& error)
{
    // Analytics gets the error before the suppression test, so bit 2 silences the log output but
    // not the report.
    analyticsHandler->error(error);
    if (promptSuppression & 2)
        return;
    qDebug().noquote().nospace() << Q_FUNC_INFO << ": ";
    qWarning().noquote() << error.toUntranslatedString();
}

void MainWindow::relinkFocusedMissingImage(GraphicsItem* focused)
{
    auto* image = qobject_cast<GraphicsImageItem*>(focused);
    // No focused item, or one of another kind, gives 0 and ends in the general reload below.
    const int kind = image ? image->loadErrorKind() : 0;
    // A missing or replaced file needs the user; every other failure may have passed.
    if (kind != 2 && kind != 4) {
        reloadFailedImages();
        return;
    }
    QList<GraphicsImageItem*> images;
    const QString source = image->source();
    // An empty source identifies nothing: matching by it would lump unrelated images together, so
    // only the focused one is relinked.
    if (source.isEmpty()) {
        images.append(image);
    } else {
        // Images that share the source and cannot be drawn are relinked together. The focused
        // image is found by the same test instead of being added beforehand, so it is not listed
        // twice.
        for (GraphicsItem* item : scene->graphicsItems()) {
            auto* candidate = qobject_cast<GraphicsImageItem*>(item);
            if (candidate && !candidate->canRenderImage() && candidate->source() == source)
                images.append(candidate);
        }
    }
    relinkHandler->relinkMissingImage(images);
}

// --- title ---

void MainWindow::setScenePath(const QString& path)
{
    // Starting from the untitled state means an empty path needs no branch of its own.
    sceneName = tr("Untitled");
    sceneFolder.clear();
    scenePath.clear();
    if (!path.isEmpty()) {
        recentFilesHandler->addRecentFile(path);
        const QFileInfo info(path);
        // Cuts only the last suffix: board.v2.brim becomes board.v2.
        sceneName = info.completeBaseName();
        sceneFolder = info.absolutePath();
        scenePath = path;
    }
    updateWindowTitle(path);
    view->setBasePath(sceneFolder);
    imageManagementHandler->setSceneName(sceneName);
}

void MainWindow::updateWindowTitle(const QString& path)
{
    // A scene without a file is marked even when nothing in it has changed.
    const QString mark =
        sceneFolder.isEmpty() || saveLoadHandler->hasUnsavedChanges() ? QStringLiteral("*") : QString();
    QString title = QStringLiteral("Brimlow");
    QString displayName = sceneName;
    if (!path.isEmpty()) {
        // With unsaved changes in cats.brim this gives "*cats - Brimlow - " followed by the path
        // with the platform's separators.
        title = mark + sceneName + QStringLiteral(" - Brimlow - ") + QDir::toNativeSeparators(path);
        const Setting* fullPath = applicationSetting(QStringLiteral("ShowFullPathInTitlebar"));
        if (fullPath && fullPath->boolValue())
            displayName = path;
    }
    setWindowTitle(title);

    // An untitled scene with content shows "*Untitled" in the label; a cleared one without a file
    // shows nothing.
    const bool blank = sceneFolder.isEmpty() && scene->isCleared();
    if (QLabel* label = frame->titleLabel()) {
        // The label shows rich text: a name or path with markup in it stays text.
        label->setTextFormat(Qt::PlainText);
        label->setText(blank ? QString() : mark + displayName);
        // Unlike the label, the tooltip is rich text, so that "pre" keeps a long path on one line;
        // the path therefore has to be escaped.
        label->setToolTip(path.isEmpty() ? QString()
                                         : QStringLiteral("<p style=\"white-space:pre;\">%0</p>").arg(path.toHtmlEscaped()));
    }
    // Null until the actions exist.
    if (emptyOrUnsavedSceneState)
        emptyOrUnsavedSceneState->setValue(blank);
    if (sceneHasSavedFileState)
        sceneHasSavedFileState->setValue(!sceneFolder.isEmpty());
}

// --- taskbar thumbnail buttons ---

void MainWindow::updateMouseTransparencyThumbButton()
{
    if (!mouseTransparencyThumbButton)
        return;
    const bool on = transparentToMouseAction->isChecked();
    // Tooltip and icon show what a click would do, not the current state: while the mode is on,
    // they offer to turn it off.
    mouseTransparencyThumbButton->setToolTip(on ? tr("Disable transparent to mouse mode")
                                                : tr("Enable transparent to mouse mode"));
    mouseTransparencyThumbButton->setIcon(
        QIcon(on ? QStringLiteral(":/icons/ignore_off.svg") : QStringLiteral(":/icons/ignore_on.svg")));
}

void MainWindow::updateOverlayThumbButton()
{
    if (!overlayThumbButton)
        return;
    const bool on = overlaySelectionAction->isChecked();
    // Follows the same rule as the mouse transparency button: an active mode shows the way out of
    // it.
    overlayThumbButton->setToolTip(on ? tr("Disable overlay mode") : tr("Enable overlay mode"));
    overlayThumbButton->setIcon(
        QIcon(on ? QStringLiteral(":/icons/overlay_off.svg") : QStringLiteral(":/icons/overlay_on.svg")));
}

void MainWindow::updatePinThumbButton()
{
    IconButton* pin = frame->pinButton();
    if (!pinThumbButton || !pin)
        return;
    // Copies what the frame's pin button shows instead of working out the state again, so this has
    // to run after that button has changed.
    pinThumbButton->setToolTip(pin->toolTip());
    pinThumbButton->setIcon(QIcon(svgIconPixmap(pin->iconPath(), QColor(255, 255, 255, 255))));
}

// --- status texts ---

void MainWindow::updateCanvasLockText()
{
    // The text is a snapshot, to be set again when the binding or the language changes. Only the
    // first text has a place for a key; the second points to the context menu instead.
    sceneStatusIcon->setToolTipText(formatWithActionBinding(lockCanvasAction,
                                                                 tr("Canvas locked, unlock with %0."),
                                                                 tr("Canvas locked, unlock through the context menu.")));
}
