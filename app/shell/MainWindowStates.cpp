// The action states and the late wiring that needs the actions and menus: the locks, the
// start-up window mode and the window's translated texts.

#include "shell/MainWindow.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "core/Setting.h"
#include "core/Translator.h"
#include "online/FeedbackToast.h"
#include "settingsui/MainFrame.h"
#include "shell/OverlayLayoutHandler.h"
#include "shell/TitleBarHandler.h"
#include "tools/PlatformHandler.h"
#include "tools/SceneStatusIcon.h"
#include "tools/SlideshowControls.h"
#include "view/GraphicsView.h"

#include <QGuiApplication>

void MainWindow::setupStates()
{
    // The overlay panels make room for the title bar, the slideshow controls and the drawing tools.
    const auto layoutChanged = [this] { Q_EMIT overlayLayoutHandler->availableRectChanged(); };
    if (Setting* visibility = titleBarHandler->visibilitySetting())
        connect(visibility, &Setting::changed, this, layoutChanged);
    connect(slideshowControls, &SlideshowControls::started, this, layoutChanged);
    connect(slideshowControls, &SlideshowControls::closeRequested, this, layoutChanged);
    connect(view->editingDrawingState(), &ActionState::stateChanged, this, layoutChanged);

    // While the window is resized the view keeps showing what it showed when the resize began.
    ActionHandler* handler = ActionHandler::instance();
    for (QAction* action : handler->actions(QStringLiteral("Resize Window"), this)) {
        auto* resize = qobject_cast<Action*>(action);
        if (!resize)
            continue;
        connect(resize, &Action::continuousBegin, this,
                [this] { view->setLastVisibleSceneRect(view->mapRectToSceneF(view->viewport()->rect())); });
        connect(resize, &Action::continuousEnd, this, [this] { view->setLastVisibleSceneRect(QRectF()); });
    }

    // Say why an action did nothing: the window lock only when it alone refused it and the
    // window is not overlaid (overlay mode locks the window itself).
    connect(frame->windowLockedState(), &ActionState::blockedAction, this,
            [this](const QList<ActionState*>& reasons) {
                if (reasons.size() == 1 && !overlayedState->value().toBool())
                    showLockPopup(QStringLiteral("Window"), tr("Window locked"), lockWindowAction, true);
            });
    connect(view->canvasLockedState(), &ActionState::blockedAction, this, [this] { checkDropAllowed(); });
    connect(canvasLockedBesidesLoadingState, &ActionState::blockedAction, this, [this] { checkDropAllowed(); });

    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &MainWindow::onApplicationStateChanged);
    applyDefaultWindowMode();

    // Connected before the stored value is read, so that a stored lock applies at start-up.
    const QString group = frame->settingsGroup();
    Setting::createConnected(windowLockedSetting, QStringLiteral("WindowLocked"), false, 2, 0, group, QVariantMap(),
                             this, [this](const QVariant&, const QVariant& value) {
                                 onWindowLockedChanged(value.toBool());
                             });
    std::unique_ptr<Setting> canvasLocked;
    Setting::createConnected(canvasLocked, QStringLiteral("CanvasLocked"), false, 2, 0, group, QVariantMap(), this,
                             [this](const QVariant&, const QVariant& value) {
                                 onCanvasLockedChanged(value.toBool());
                             });
    // A stored lock ran the handler while the member was still null; the rule is applied again
    // now that it reads the setting.
    canvasLockedSetting = canvasLocked.release();
    updateCanvasLock();

    connectPrompts();
    updateCanvasLockText();
    connect(lockCanvasAction, &Action::bindingsChanged, this, &MainWindow::updateCanvasLockText);
    // The file dialogs start in the folder of the last browse from here on.
    platformHandler->createSettings();
    new Translator(this, [this] { retranslateUi(); });
    new FeedbackToast(*frame, *toastHandler);
}

void MainWindow::applyDefaultWindowMode()
{
    const Setting* defaultMode = applicationSetting(QStringLiteral("DefaultWindowMode"));
    if (!defaultMode || defaultMode->isDefault())
        return;
    int mode = defaultMode->intValue();
    if (mode == 4) {
        const Setting* lastMode = applicationSetting(QStringLiteral("LastWindowMode"));
        mode = lastMode ? lastMode->intValue() : 0;
    }
    if (mode == 1 || mode == 3)
        setTransparentToMouse(true, true);
    if (mode == 2 || mode == 3)
        setOverlayMode(true, true);
}

void MainWindow::onWindowLockedChanged(bool locked)
{
    if (!frame->windowLockedState()->hasValue(locked)) {
        frame->setWindowLockedState(locked);
        showLockPopup(QStringLiteral("Window"), locked ? tr("Window locked") : tr("Window unlocked"),
                      lockWindowAction, locked);
    }
    lockWindowAction->setChecked(frame->windowLockedState()->value().toBool());
}

void MainWindow::onCanvasLockedChanged(bool locked)
{
    showLockPopup(QStringLiteral("Canvas"), locked ? tr("Canvas locked") : tr("Canvas unlocked"), lockCanvasAction,
                  locked);
    updateCanvasLock();
    lockCanvasAction->setChecked(locked);
}

void MainWindow::showLockPopup(const QString& category, const QString& text, Action* lockAction, bool locked)
{
    frame->showPopupMessage(category, text, lockAction->bindingText().toUpper(),
                            locked ? QStringLiteral(":/yf/icons/lock.svg") : QStringLiteral(":/yf/icons/unlock.svg"),
                            2000);
}

void MainWindow::retranslateUi()
{
    // "Untitled" and the title follow the language.
    setScenePath(scenePath);
    updateCanvasLockText();
    retranslateTexts();
    updateMouseTransparencyThumbButton();
    updateOverlayThumbButton();
    updatePinThumbButton();
}
