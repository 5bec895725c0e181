// The window's actions and what they do: saving, opening and exporting, the locks, the master
// opacity, the colour presets, the command palette and the developer's crash and assert.

#include "shell/MainWindow.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/SoftAssert.h"
#include "core/TrString.h"
#include "export/ImageExporter.h"
#include "files/SaveLoadHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "history/CommandHandler.h"
#include "scene/ToastHandler.h"
#include "scene/ToastOptions.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/ColorPreset.h"
#include "settingsui/CommandPalette.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/MainFrame.h"
#include "view/GraphicsView.h"
#include "widgets/ProgressWidget.h"

#include <QCoreApplication>
#include <QKeySequence>

#include <cmath>
#include <cstdlib>

namespace {

// Shared by the actions of the create helper, by Cancel Progress and by the presets, so a change
// here alters how all of them can be bound.
constexpr Action::ActionFlags windowActionFlags = Action::ActionFlags(Action::Customizable | Action::GlobalBindable);

// Builds a keyboard-only binding: no mouse button, and a shortcut that Qt matches while the
// action's window is active. An empty sequence, as About passes, leaves the action without a
// default key.
ActionBinding trigger(const QKeySequence& keys = QKeySequence())
{
    return ActionBinding(keys, Qt::NoButton, Qt::WindowShortcut, TriggerAction);
}

// The state pointer is taken when this is called, so a state must be created before the first
// action that names it. Conditions can be joined with &&, as is done for Maximize.
ActionCondition is(ActionState* state, bool value)
{
    return ActionCondition(state, value);
}

// The context "Action" has to equal the one in the QT_TRANSLATE_NOOP marks around the literals.
// The marks only let the translation tools find the text; the lookup goes by context and source
// text together.
TrString actionText(const char* text)
{
    return TrString("Action", text);
}

} // namespace

// The palette is built on first use, with the window as parent, and then reused. The query is
// handed over on each call, so a reopened palette gets the new text and not that of its first
// opening.
void MainWindow::openCommandPalette(const QString& query)
{
    if (!commandPalette)
        commandPalette = new CommandPalette(this);
    commandPalette->open(query);
}

// Registers the window's actions in an order that matters. The frame, the view, the progress panel
// and the loading, undo and redo states are read here and must already exist. The states created
// here come before the actions conditioned on them, and the groups come last because they need the
// action pointers. A trigger then reaches a member function or a small lambda, which mostly hands
// the work to another object.
void MainWindow::setupActions()
{
    ActionHandler* handler = ActionHandler::instance();

    // Creates one window action with its help text; the receiver is the window unless given.
    const auto create = [this, handler](const char* name, const char* text, const QKeySequence& keys,
                                        const ActionCondition& condition, auto slot, const char* helpText = nullptr,
                                        const char* description = nullptr) {
        // The window is passed twice, as the action's owner and as the receiver of the slot. The
        // owner matters later, since the handler is asked for actions by name together with the
        // window. A missing description becomes an empty TrString.
        Action* action = handler->createConnectedAction(
            QString::fromLatin1(name), actionText(text), description ? actionText(description) : TrString(), this,
            trigger(keys), condition, windowActionFlags, TrString(), this, slot);
        if (helpText)
            action->setHelpText(actionText(helpText));
        return action;
    };

    // The lambda lets the action call openCommandPalette without a query, so the palette opens
    // with the default one.
    create("Command Palette", QT_TRANSLATE_NOOP("Action", "Command palette"),
           Qt::CTRL | Qt::SHIFT | Qt::Key_P, ActionCondition(), [this] { openCommandPalette(); },
           QT_TRANSLATE_NOOP("Action", "Show the command palette where you can search for and run all available "
                                       "commands."));

    // "Loading" is made with the progress panel, so it exists already; the window's other states
    // follow it.
    overlayedState = handler->createActionState(QStringLiteral("Overlayed"), false);
    // Starts true because a new window holds no scene from a file. New Scene requires false, so
    // its condition is not met until this state changes.
    emptyOrUnsavedSceneState = handler->createActionState(QStringLiteral("Empty or unsaved scene"), true);
    // Starts false, which keeps "Open scene location" unavailable until there is a file whose
    // location can be shown.
    sceneHasSavedFileState = handler->createActionState(QStringLiteral("Scene has saved file"), false);

    // Bypasses the create helper because the progress panel, not the window, is both owner and
    // receiver. The condition ties Escape to loading, so the key cancels nothing at other times.
    handler->createConnectedAction(QStringLiteral("Cancel Progress"), actionText(QT_TRANSLATE_NOOP("Action", "Cancel progress")),
                                   TrString(), progressWidget, trigger(Qt::Key_Escape), is(loadingState, true),
                                   windowActionFlags, TrString(), progressWidget, &ProgressWidget::cancelAll);

    create("Help", QT_TRANSLATE_NOOP("Action", "Help"), Qt::CTRL | Qt::Key_H, ActionCondition(),
           &MainWindow::toggleHelpDialog, QT_TRANSLATE_NOOP("Action", "Open the help dialog."));
    Action* about = create("About", QT_TRANSLATE_NOOP("Action", "About"), QKeySequence(), ActionCondition(),
                           &MainWindow::toggleAboutDialog);
    // The role lets Qt move the entry to the application menu on macOS, where users expect it.
    about->setMenuRole(QAction::AboutRole);
    // The pointer is kept only so that the action can join the scene group at the end.
    Action* hierarchy = create("Hierarchy", QT_TRANSLATE_NOOP("Action", "Hierarchy"), Qt::CTRL | Qt::Key_J,
                               ActionCondition(), &MainWindow::toggleHierarchy,
                               QT_TRANSLATE_NOOP("Action", "Show all items in the scene in a tree view."));
    // Undo and redo each carry their own history state here and are also put in two groups below,
    // one tied to loading and one to a cleared scene.
    Action* undoAction = create("Undo", QT_TRANSLATE_NOOP("Action", "Undo"), Qt::CTRL | Qt::Key_Z,
                                is(canUndoState, true), &MainWindow::undo);
    Action* redoAction = create("Redo", QT_TRANSLATE_NOOP("Action", "Redo"), Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
                                is(canRedoState, true), &MainWindow::redo);

    transparentToMouseAction = create(
        "Transparent To Mouse", QT_TRANSLATE_NOOP("Action", "Transparent to mouse"), Qt::CTRL | Qt::Key_T,
        ActionCondition(), [this](bool on) { setTransparentToMouse(on, false); },
        QT_TRANSLATE_NOOP("Action", "Makes mouse clicks pass through Brimlow onto the application below. Together "
                                    "with Always on Top and setting Brimlow to semi-transparent this can, for "
                                    "example, be used to trace an image from Brimlow onto a painting program. To "
                                    "exit this mode, make sure Brimlow has focus by clicking on it in the "
                                    "taskbar/dock before using the shortcut."));
    // A QAction that is not checkable never reports true, so without this the lambda could not be
    // told to switch the mode on.
    transparentToMouseAction->setCheckable(true);
    overlaySelectionAction = create(
        "Overlay Selection", QT_TRANSLATE_NOOP("Action", "Overlay selection"), Qt::CTRL | Qt::Key_Y,
        ActionCondition(), [this](bool on) { setOverlayMode(on, false); },
        QT_TRANSLATE_NOOP("Action", "Every image will get an individual window and can be moved around separately. "
                                    "The background will be gone and the images will float on their own."));
    // Needed for the same reason as above: the slot's bool is the new check state.
    overlaySelectionAction->setCheckable(true);
    // Unavailable while the window is locked, since it changes the window's size. It goes in the
    // items group and not in the selected items group, because with nothing selected it fits all
    // images.
    Action* resizeToSelectionAction = create(
        "Resize To Selection", QT_TRANSLATE_NOOP("Action", "Resize to selection"), Qt::CTRL | Qt::SHIFT | Qt::Key_R,
        is(frame->windowLockedState(), false), &MainWindow::resizeToSelection,
        QT_TRANSLATE_NOOP("Action", "Resize the Brimlow window to fit selected images. If nothing is selected, "
                                    "resizes the Brimlow window to fit all images in the scene."));
    // The condition rules out locking in overlay mode. The pointer is a member because lockWindow
    // must be able to put the check mark back.
    lockWindowAction = create("Lock Window", QT_TRANSLATE_NOOP("Action", "Lock window"), Qt::CTRL | Qt::Key_W,
                              is(overlayedState, false), &MainWindow::lockWindow,
                              QT_TRANSLATE_NOOP("Action", "Lock the Brimlow window in place so it cannot be "
                                                          "accidentally moved."));
    lockWindowAction->setCheckable(true);
    lockWindowAction->setIconPath(QStringLiteral(":/icons/lock_window.svg"));
    // Starts the running executable again with an empty argument list, so a new window is a
    // separate process and shares no objects with this one.
    create("New Window", QT_TRANSLATE_NOOP("Action", "New window"), Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_N,
           ActionCondition(),
           [this] { startNewInstance(QCoreApplication::applicationFilePath(), QStringList(), false); },
           QT_TRANSLATE_NOOP("Action", "Open a new Brimlow window."));
    // Unlike Lock Window this has no condition, so it stays usable in overlay mode.
    lockCanvasAction = create(
        "Lock Canvas", QT_TRANSLATE_NOOP("Action", "Lock canvas"), Qt::CTRL | Qt::Key_R, ActionCondition(),
        &MainWindow::lockCanvas,
        QT_TRANSLATE_NOOP("Action", "Lock everything on the canvas so items cannot be interacted with. Great when "
                                    "you don't want to accidentally move things around."));
    lockCanvasAction->setCheckable(true);
    lockCanvasAction->setIconPath(QStringLiteral(":/yf/icons/lock.svg"));

    Action* saveAction = create(
        "Save", QT_TRANSLATE_NOOP("Action", "Save"), Qt::CTRL | Qt::Key_S, ActionCondition(), &MainWindow::save,
        QT_TRANSLATE_NOOP("Action", "Save the changes in your current file. Opens the Save as dialog if your scene "
                                    "isn't saved yet."));
    Action* saveAsAction =
        create("Save As", QT_TRANSLATE_NOOP("Action", "Save as"), Qt::CTRL | Qt::SHIFT | Qt::Key_S, ActionCondition(),
               &MainWindow::saveAs, QT_TRANSLATE_NOOP("Action", "Save your scene as a .brw file."));
    // The label "Scene" alone does not say what happens, so a description with the full phrase is
    // passed too. The other three export actions do the same. Each lambda fixes the bool that
    // tells the selected variant from the full one.
    Action* exportSceneAction = create(
        "Scene", QT_TRANSLATE_NOOP("Action", "Scene"), Qt::CTRL | Qt::Key_E, ActionCondition(),
        [this] { exportScene(false); },
        QT_TRANSLATE_NOOP("Action", "Export the canvas area as a single image to the chosen location."),
        QT_TRANSLATE_NOOP("Action", "Export scene"));
    Action* exportSelectedSceneAction = create(
        "Selected as Scene", QT_TRANSLATE_NOOP("Action", "Selected as scene"), Qt::CTRL | Qt::SHIFT | Qt::Key_E,
        ActionCondition(), [this] { exportScene(true); },
        QT_TRANSLATE_NOOP("Action", "Export the selected images as a single image to the chosen location."),
        QT_TRANSLATE_NOOP("Action", "Export selected as scene"));
    Action* exportAllImagesAction = create(
        "All Images", QT_TRANSLATE_NOOP("Action", "All images"), Qt::CTRL | Qt::ALT | Qt::Key_I, ActionCondition(),
        [this] { exportImages(false); },
        QT_TRANSLATE_NOOP("Action", "Export all images as separate images to the chosen location."),
        QT_TRANSLATE_NOOP("Action", "Export all images"));
    Action* exportSelectedImagesAction = create(
        "Selected Images", QT_TRANSLATE_NOOP("Action", "Selected images"), Qt::CTRL | Qt::SHIFT | Qt::Key_I,
        ActionCondition(), [this] { exportImages(true); },
        QT_TRANSLATE_NOOP("Action", "Export selected images as separate images to the chosen location."),
        QT_TRANSLATE_NOOP("Action", "Export selected images"));
    // The action is registered as "Load" although the user reads "Open". Code that looks it up has
    // to use the registered name.
    Action* loadAction = create(
        "Load", QT_TRANSLATE_NOOP("Action", "Open"), Qt::CTRL | Qt::Key_L, ActionCondition(), &MainWindow::openScene,
        QT_TRANSLATE_NOOP("Action", "Browse the computer and navigate to a previously saved Brimlow file to open "
                                    "it."));
    // Conditioned on a saved file because openSceneLocation works from scenePath.
    create("Open scene location", QT_TRANSLATE_NOOP("Action", "Open scene location"),
           Qt::CTRL | Qt::ALT | Qt::Key_L, is(sceneHasSavedFileState, true), &MainWindow::openSceneLocation,
           QT_TRANSLATE_NOOP("Action", "Shows the currently loaded scene in the file manager."));
    loadImagesAction = create("Load Images", QT_TRANSLATE_NOOP("Action", "Open images"), Qt::CTRL | Qt::Key_I,
                              ActionCondition(), &MainWindow::loadImages,
                              QT_TRANSLATE_NOOP("Action", "Browse to import images from your computer."));
    // Joins the group before the group gets its loading condition further down. The name is
    // spelled out here and must match the edit constant below.
    handler->addToGroup(loadImagesAction, QStringLiteral("Edit"));
    // Clearing makes sense only for a scene that came from a file or has content, hence the
    // condition on false.
    Action* newSceneAction = create(
        "New Scene", QT_TRANSLATE_NOOP("Action", "New scene"), Qt::CTRL | Qt::Key_K,
        is(emptyOrUnsavedSceneState, false), &MainWindow::clearScene,
        QT_TRANSLATE_NOOP("Action", "Reset the Brimlow canvas and clear any images. If there are images in the "
                                    "scene, an unsaved scene warning will pop up."));

    // Reads the presets from the frame's appearance page, so the frame has to be built by now.
    setupPresetActions();

    create("Increase Master Opacity", QT_TRANSLATE_NOOP("Action", "Increase application opacity"),
           Qt::CTRL | Qt::SHIFT | Qt::Key_Plus, ActionCondition(), &MainWindow::increaseMasterOpacity,
           QT_TRANSLATE_NOOP("Action", "Increase the transparency of the whole Brimlow application."));
    create("Decrease Master Opacity", QT_TRANSLATE_NOOP("Action", "Decrease application opacity"),
           Qt::CTRL | Qt::SHIFT | Qt::Key_Minus, ActionCondition(), &MainWindow::decreaseMasterOpacity,
           QT_TRANSLATE_NOOP("Action", "Decrease the transparency of the whole Brimlow application."));

    // Tested once, during setup. Outside developer mode these two actions are never created, so
    // they cannot be bound or found either.
    if (isDevMode()) {
        create("Simulate crash", QT_TRANSLATE_NOOP("Action", "Simulate crash"), QKeySequence(), ActionCondition(),
               &MainWindow::crashForTesting);
        create("Simulate assert", QT_TRANSLATE_NOOP("Action", "Simulate assert"), QKeySequence(), ActionCondition(),
               &MainWindow::simulateAssert);
    }

    // Pairs an action name with its help text. The actions themselves are not created in this
    // function; the rows only add help to ones already registered for this window.
    struct FrameHelp
    {
        const char* name;
        const char* helpText;
    };
    const FrameHelp frameHelp[] = {
        {"Maximize", QT_TRANSLATE_NOOP("Action", "Brimlow will go fullscreen. Toggle off or move the window to go "
                                                 "back to windowed mode.")},
        {"Minimize", QT_TRANSLATE_NOOP("Action", "Minimize window to taskbar/dock. Click the icon in the "
                                                 "taskbar/dock to restore the Brimlow window.")},
        {"Always On Top", QT_TRANSLATE_NOOP("Action", "When enabled, the Brimlow window will always stay on top of "
                                                      "all other windows. Great for saving screen space!")},
        {"Always On Top Of...", QT_TRANSLATE_NOOP("Action", "Enable to make Brimlow show on top of a single "
                                                            "application of your choice.")},
        {"Always On Bottom",
         QT_TRANSLATE_NOOP("Action", "When enabled, the Brimlow window will stay below every other window.")},
        {"Close", QT_TRANSLATE_NOOP("Action", "Exit the Brimlow application.")},
        {"Open Context Menu", QT_TRANSLATE_NOOP("Action", "Press the shortcut buttons to open the menu containing "
                                                          "all the tools.")},
        {"Move Window", QT_TRANSLATE_NOOP("Action", "Move the Brimlow window by pressing the shortcut buttons while "
                                                    "moving the cursor.")},
        {"Resize Window", QT_TRANSLATE_NOOP("Action", "Grab a corner or side of the Brimlow window to resize the "
                                                      "Brimlow window.")},
    };
    // The names must match the registered ones exactly. A row for which the handler returns no
    // actions simply does nothing.
    for (const FrameHelp& row : frameHelp) {
        for (QAction* action : handler->actions(QString::fromLatin1(row.name), this)) {
            // The handler returns plain QAction pointers, and only Action has help text and
            // conditions, so other kinds are passed over.
            if (auto* frameAction = qobject_cast<Action*>(action))
                frameAction->setHelpText(actionText(row.helpText));
        }
    }
    // No maximising in overlay mode, whatever else the frame asks of it.
    for (QAction* action : handler->actions(QStringLiteral("Maximize"), this)) {
        // setCondition replaces the old condition, so the existing one is read and joined with the
        // new one. Passing only the overlay test would drop whatever the frame had required.
        if (auto* maximize = qobject_cast<Action*>(action))
            maximize->setCondition(maximize->condition() && is(overlayedState, false));
    }

    // These strings are the keys by which the handler knows the groups; a differing spelling would
    // address another group.
    const QString edit = QStringLiteral("Edit");
    const QString sceneEdit = QStringLiteral("Scene Edit");
    const QString selectedItems = QStringLiteral("Selected Items Actions");
    const QString items = QStringLiteral("Items Actions");
    const QString sceneActions = QStringLiteral("Scene Actions");
    // Changing the scene while files are still loading is ruled out for the group as a whole, so a
    // new editing action needs only to join it.
    handler->addGroupCondition(edit, is(loadingState, false));
    handler->addToGroup(undoAction, edit);
    handler->addToGroup(redoAction, edit);
    handler->addGroupCondition(sceneEdit, is(loadingState, false));
    // Saving, exporting, opening and clearing all depend on the complete scene, so they too wait
    // until loading has ended.
    for (Action* action : {saveAction, saveAsAction, exportSceneAction, exportSelectedSceneAction,
                           exportAllImagesAction, exportSelectedImagesAction, loadAction, newSceneAction})
        handler->addToGroup(action, sceneEdit);
    // The two selected exports are in this group as well as in Scene Edit. No condition is set on
    // the group here.
    handler->addToGroup(exportSelectedSceneAction, selectedItems);
    handler->addToGroup(exportSelectedImagesAction, selectedItems);
    // Covers actions that need at least one item. It follows the view's empty state, which is
    // separate from the cleared state used for the scene group below.
    handler->addGroupCondition(items, is(view->emptySceneState(), false));
    handler->addToGroup(exportAllImagesAction, items);
    handler->addToGroup(resizeToSelectionAction, items);
    handler->addGroupCondition(sceneActions, is(view->clearedSceneState(), false));
    // Export Scene thereby belongs to two groups, Scene Edit and this one, while Undo and Redo
    // belong to Edit and this one.
    for (Action* action : {hierarchy, undoAction, redoAction, exportSceneAction})
        handler->addToGroup(action, sceneActions);
}

// Makes one action per preset on the appearance page. Without that page no preset actions are
// made, and the rest of the setup goes on. The presets are counted once, so the set of actions is
// the one found at setup.
void MainWindow::setupPresetActions()
{
    ColorCustomizer* colors = frame->appearancePage();
    if (!colors)
        return;
    ActionHandler* handler = ActionHandler::instance();
    // Alt+1 to Alt+9, then the keys whose codes follow.
    for (int index = 0; index < colors->presetCount(); ++index) {
        // Wrapped in a QVariant below so that the preset's name stays a translatable string inside
        // the action's text, and is not fixed in one language.
        const TrString presetName = colors->presetAt(index)->name;
        const QVariant nameArgument = QVariant::fromValue(presetName);
        // The registered name uses the untranslated source text, so it stays the same in every
        // language. For the key, index 0 gives Alt+1, index 8 gives Alt+9 and index 9 gives
        // Alt+colon, the next key code. The lambda keeps the page pointer and the index, so the
        // page has to outlive the action.
        Action* action = handler->createConnectedAction(
            QStringLiteral("Preset %0").arg(presetName.sourceText), TrString("Action", "Preset %0").arg(nameArgument),
            TrString(), this, trigger(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + index))), ActionCondition(),
            windowActionFlags, TrString(), this, [colors, index] { colors->applyPreset(index); });
        action->setHelpText(
            TrString("Action", "Activate the color preset '%0' on the color settings page.").arg(nameArgument));
    }
}

// Receives the action's new check state and either stores it as the lock setting or, when the lock
// may not change, restores the check mark.
void MainWindow::lockWindow(bool locked)
{
    const bool maximized = frame->windowMaximizedState()->value().toBool();
    // The frame's own setting of the key.
    const bool lockWhileMaximized =
        settingsHandler && settingsHandler->value(QStringLiteral("General Settings/LockWhileMaximized")).toBool();
    // For example, an unlocked, maximized window with the setting on: the click checks the action
    // and passes true, the locked state is still false, so the check is removed again.
    if (maximized && lockWhileMaximized) {
        // The action toggled its check; the lock did not change.
        lockWindowAction->setChecked(frame->windowLockedState()->value().toBool());
        // Leaving here keeps the stored lock value untouched.
        return;
    }
    // Only the setting is written; nothing in this function acts on the window itself.
    windowLockedSetting->setValue(locked);
}

// Stores the check state without the maximized test of lockWindow, because locking the canvas does
// not depend on the window's size.
void MainWindow::lockCanvas(bool locked)
{
    canvasLockedSetting->setValue(locked);
}

void MainWindow::save()
{
    saveLoadHandler->saveCurrent();
}

void MainWindow::saveAs()
{
    saveLoadHandler->saveAs();
}

// The exporter is told what to draw by the item list, and an empty list stands for the whole
// scene. The two branches otherwise differ only in the dialog's title.
void MainWindow::exportScene(bool selectedOnly)
{
    if (selectedOnly)
        imageExporter->exportSceneWithDialog(scene->selection(), sceneName, Tr("MainWindow", "Export selected as scene"));
    else
        imageExporter->exportSceneWithDialog({}, sceneName, Tr("MainWindow", "Export scene"));
}

// Exports one image per item, either for all items in the scene or for the selection with its
// groups opened up.
void MainWindow::exportImages(bool selectedOnly)
{
    if (!selectedOnly) {
        imageExporter->exportImagesWithDialog(scene->graphicsItems(), sceneName);
        return;
    }
    // A selected group whose children are not selected stands for everything inside it.
    QList<GraphicsItem*> items = scene->selection();
    // The loop appends to items, which could move its storage and break the iteration, so it walks
    // this copy. The copy also keeps the added children from being examined in turn.
    const QList<GraphicsItem*> selected = items;
    for (GraphicsItem* item : selected) {
        // With A and a group G of B and C selected, the list becomes A, G, B, C. If B is selected
        // as well, G counts as having a selected child, so C is not added and only the user's own
        // picks remain. The group itself stays in the list either way.
        if (qobject_cast<GraphicsGroupItem*>(item) && !item->hasSelectedChildren())
            items.append(item->childGraphicsItems(true));
    }
    imageExporter->exportImagesWithDialog(items, sceneName);
}

void MainWindow::openScene()
{
    saveLoadHandler->openScene();
}

// Opens the link for scenePath and says nothing on success. A failure is shown as a toast, so the
// user learns why no file manager appeared.
void MainWindow::openSceneLocation()
{
    const Error error = ::openLink(scenePath);
    if (!error.isSet())
        return;
    ToastOptions options;
    options.closable = true;
    options.closeOnDetails = true;
    options.timeout = 5000;
    // The original error is nested in one that names the failed operation, so its cause is kept
    // along with the general message.
    toastHandler->queueError(Error(ErrorCodes::openscenelocerr, QList<Error>{error}), options);
}

// Opacity is read as a fraction and set as a whole percentage, two points higher: 0.5 becomes 52,
// and 0.505 gives 52.5, which is cut to 52. No upper bound is applied here, so 1.0 passes 102 on
// to the page.
void MainWindow::increaseMasterOpacity()
{
    ColorCustomizer* colors = frame->appearancePage();
    colors->setMasterOpacityPercent(int(std::trunc(colors->masterOpacity() * 100 + 2)));
}

// The counterpart, two points lower: 0.5 becomes 48. Truncation goes toward zero, so 0.015 gives
// -0.5 and then 0, while 0.0 passes -2 on, as there is no lower bound here.
void MainWindow::decreaseMasterOpacity()
{
    ColorCustomizer* colors = frame->appearancePage();
    colors->setMasterOpacityPercent(int(std::trunc(colors->masterOpacity() * 100 - 2)));
}

// Brings up the settings window with its search already filled in. Does nothing if the frame has
// no settings window.
void MainWindow::showTitleBarSettings()
{
    CustomizeWindow* settings = frame->settingsWindow();
    if (!settings)
        return;
    // Shown first, since a hidden window can be neither raised nor activated. Raising and
    // activating also bring forward a window that was already open behind others.
    settings->show();
    settings->raise();
    settings->activateWindow();
    settings->setSearchText(QStringLiteral(":title bar"));
}

// No condition is evaluated; the text "false" is passed as the failed expression, so each call
// reports an assert with this function's signature.
void MainWindow::simulateAssert()
{
    softAssert(Q_FUNC_INFO, "false", QStringLiteral("Test assert"));
}

// abort runs no destructors and no exit handlers, so the process ends without the normal shutdown
// and unsaved changes are not written.
void MainWindow::crashForTesting()
{
    // A fatal signal, which the crash reporter records before the process ends.
    std::abort();
}
