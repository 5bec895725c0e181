/*
 * Opens the main window's inner members to callers that are not its friends. Friendship is not
 * passed on, so each access has to happen inside one of these static functions. Those for members
 * return a reference into the window passed in, valid only as long as that member lives; those for
 * static members refer to state that all windows share; those for methods forward their arguments
 * and return what the method returns. Nothing is stored or checked here, so null pointers and the
 * order of calls are left to the caller.
 */
#pragma once

#include "shell/MainWindow.h"

#include <utility>

// What the tests and benchmarks read and drive inside the main window, the window's one test
// friend. The program itself never includes it. Each function hands out the member of the same
// name (as a reference, so that a test can put its own stand-in in) or calls the method of the
// same name with the arguments given.
class MainWindowTestAccess
{
public:
    // Every function is static, so an object would have no use; with the constructor deleted,
    // declaring one by mistake does not compile.
    MainWindowTestAccess() = delete;

    // Members
    static auto& aboutDialog(MainWindow& window) { return window.aboutDialog; }
    // The caller has to write auto& as well: a variable declared with plain auto is a copy, and
    // assigning to it leaves the window as it was. The deduced type also lets a test use a member
    // whose type it could not name itself.
    static auto& activeLoadJobs(MainWindow& window) { return window.activeLoadJobs; }
    static auto& analyticsHandler(MainWindow& window) { return window.analyticsHandler; }
    static auto& applicationSettings(MainWindow& window) { return window.applicationSettings; }
    static auto& associationButton(MainWindow& window) { return window.associationButton; }
    static auto& associationsInstalled(MainWindow& window) { return window.associationsInstalled; }
    static auto& autoOptimizeRulesButton(MainWindow& window) { return window.autoOptimizeRulesButton; }
    static auto& autoOptimizeRulesDialog(MainWindow& window) { return window.autoOptimizeRulesDialog; }
    static auto& borderStyleId(MainWindow& window) { return window.borderStyleId; }
    static auto& canRedoState(MainWindow& window) { return window.canRedoState; }
    static auto& canUndoState(MainWindow& window) { return window.canUndoState; }
    // setupStates assigns this only after Setting::createConnected has returned. For a stored
    // lock, onCanvasLockedChanged therefore runs while it is still null, and updateCanvasLock is
    // called a second time once it is set.
    static auto& canvasLockedSetting(MainWindow& window) { return window.canvasLockedSetting; }
    static auto& checkNowButton(MainWindow& window) { return window.checkNowButton; }
    static auto& closeAccepted(MainWindow& window) { return window.closeAccepted; }
    static auto& commandHandler(MainWindow& window) { return window.commandHandler; }
    static auto& commandLineExecutor(MainWindow& window) { return window.commandLineExecutor; }
    static auto& commandPalette(MainWindow& window) { return window.commandPalette; }
    static auto& convertRules(MainWindow& window) { return window.convertRules; }
    static auto& copyPasteHandler(MainWindow& window) { return window.copyPasteHandler; }
    static auto& directManipulation(MainWindow& window) { return window.directManipulation; }
    static auto& editItemAfterJob(MainWindow& window) { return window.editItemAfterJob; }
    static auto& emptyOrUnsavedSceneState(MainWindow& window) { return window.emptyOrUnsavedSceneState; }
    static auto& emptySceneWidget(MainWindow& window) { return window.emptySceneWidget; }
    static auto& forcedUpdate(MainWindow& window) { return window.forcedUpdate; }
    // setupStates connects to the windowLockedState of the frame held at that moment, and a frame
    // put in later does not have that connection. Lock popups, in contrast, go to whichever frame
    // is held when they are shown.
    static auto& frame(MainWindow& window) { return window.frame; }
    static auto& gridHandler(MainWindow& window) { return window.gridHandler; }
    static auto& helpDialog(MainWindow& window) { return window.helpDialog; }
    static auto& hierarchyOpen(MainWindow& window) { return window.hierarchyOpen; }
    static auto& hierarchyView(MainWindow& window) { return window.hierarchyView; }
    static auto& hierarchyWidthTimer(MainWindow& window) { return window.hierarchyWidthTimer; }
    static auto& imageCache(MainWindow& window) { return window.imageCache; }
    static auto& imageExporter(MainWindow& window) { return window.imageExporter; }
    static auto& imageLoader(MainWindow& window) { return window.imageLoader; }
    static auto& imageManagementHandler(MainWindow& window) { return window.imageManagementHandler; }
    static auto& imagesLoadingState(MainWindow& window) { return window.imagesLoadingState; }
    static auto& insertionLowerBound(MainWindow& window) { return window.insertionLowerBound; }
    static auto& insertionParent(MainWindow& window) { return window.insertionParent; }
    static auto& insertionUpperBound(MainWindow& window) { return window.insertionUpperBound; }
    static auto& jobItems(MainWindow& window) { return window.jobItems; }
    static auto& jobStartedCallbacks(MainWindow& window) { return window.jobStartedCallbacks; }
    static auto& keyBinder(MainWindow& window) { return window.keyBinder; }
    static auto& legacyColorsMigrated(MainWindow& window) { return window.legacyColorsMigrated; }
    static auto& licenseDialog(MainWindow& window) { return window.licenseDialog; }
    static auto& loadSessions(MainWindow& window) { return window.loadSessions; }
    static auto& loaderThread(MainWindow& window) { return window.loaderThread; }
    static auto& loaders(MainWindow& window) { return window.loaders; }
    static auto& loadingImageCount(MainWindow& window) { return window.loadingImageCount; }
    static auto& loadingState(MainWindow& window) { return window.loadingState; }
    // Has to be set before setupStates, which connects to its bindingsChanged signal and, for a
    // stored lock, shows its binding text and checks it through onCanvasLockedChanged.
    static auto& lockCanvasAction(MainWindow& window) { return window.lockCanvasAction; }
    static auto& logDialog(MainWindow& window) { return window.logDialog; }
    static auto& loggingHandler(MainWindow& window) { return window.loggingHandler; }
    static auto& mainMenu(MainWindow& window) { return window.mainMenu; }
    // setupMainToolbar assigns this and organizeMenu in tablet mode only. In any other mode it
    // leaves both untouched, so a test has to arrange the mode before it follows either pointer.
    static auto& mainToolbar(MainWindow& window) { return window.mainToolbar; }
    static auto& monitorProfileSource(MainWindow& window) { return window.monitorProfileSource; }
    static auto& mouseTransparencyThumbButton(MainWindow& window) { return window.mouseTransparencyThumbButton; }
    static auto& movieCache(MainWindow& window) { return window.movieCache; }
    static auto& organizeMenu(MainWindow& window) { return window.organizeMenu; }
    static auto& overlayLayoutHandler(MainWindow& window) { return window.overlayLayoutHandler; }
    static auto& overlaySelectionAction(MainWindow& window) { return window.overlaySelectionAction; }
    static auto& overlayThumbButton(MainWindow& window) { return window.overlayThumbButton; }
    // Its value is read at the moment the window lock refuses an action. While it is true the
    // "Window locked" popup is withheld, even if the lock was the only reason.
    static auto& overlayedState(MainWindow& window) { return window.overlayedState; }
    static auto& partialJobItems(MainWindow& window) { return window.partialJobItems; }
    static auto& pendingInsertion(MainWindow& window) { return window.pendingInsertion; }
    static auto& pendingOverlay(MainWindow& window) { return window.pendingOverlay; }
    static auto& pinThumbButton(MainWindow& window) { return window.pinThumbButton; }
    static auto& placementPosition(MainWindow& window) { return window.placementPosition; }
    static auto& placingJobs(MainWindow& window) { return window.placingJobs; }
    static auto& platformHandler(MainWindow& window) { return window.platformHandler; }
    static auto& processStarter(MainWindow& window) { return window.processStarter; }
    static auto& progressEntries(MainWindow& window) { return window.progressEntries; }
    static auto& progressTimer(MainWindow& window) { return window.progressTimer; }
    static auto& progressWidget(MainWindow& window) { return window.progressWidget; }
    static auto& promptSuppression(MainWindow& window) { return window.promptSuppression; }
    static auto& recentFilesHandler(MainWindow& window) { return window.recentFilesHandler; }
    static auto& recoveryDialog(MainWindow& window) { return window.recoveryDialog; }
    static auto& relinkHandler(MainWindow& window) { return window.relinkHandler; }
    static auto& resourceLoader(MainWindow& window) { return window.resourceLoader; }
    static auto& restartArguments(MainWindow& window) { return window.restartArguments; }
    static auto& restartProgram(MainWindow& window) { return window.restartProgram; }
    static auto& runningJobs(MainWindow& window) { return window.runningJobs; }
    static auto& saveFileLoader(MainWindow& window) { return window.saveFileLoader; }
    static auto& saveLoadHandler(MainWindow& window) { return window.saveLoadHandler; }
    static auto& scene(MainWindow& window) { return window.scene; }
    static auto& sceneClearedForLoad(MainWindow& window) { return window.sceneClearedForLoad; }
    static auto& sceneFolder(MainWindow& window) { return window.sceneFolder; }
    static auto& sceneHasSavedFileState(MainWindow& window) { return window.sceneHasSavedFileState; }
    static auto& sceneName(MainWindow& window) { return window.sceneName; }
    // Writing through this reference changes the member alone and runs none of the window's code.
    // retranslateUi passes the value to setScenePath, which is the way to bring the title in line
    // with it.
    static auto& scenePath(MainWindow& window) { return window.scenePath; }
    static auto& sceneStatusIcon(MainWindow& window) { return window.sceneStatusIcon; }
    static auto& serializer(MainWindow& window) { return window.serializer; }
    static auto& settingsPages(MainWindow& window) { return window.settingsPages; }
    static auto& showEmptyScenePlaceholderSetting(MainWindow& window) { return window.showEmptyScenePlaceholderSetting; }
    static auto& slideshowControls(MainWindow& window) { return window.slideshowControls; }
    static auto& splitter(MainWindow& window) { return window.splitter; }
    static auto& startupLoadPending(MainWindow& window) { return window.startupLoadPending; }
    static auto& thumbnailProviderButton(MainWindow& window) { return window.thumbnailProviderButton; }
    static auto& thumbnailProviderInstalled(MainWindow& window) { return window.thumbnailProviderInstalled; }
    static auto& thumbnailerProgramPath(MainWindow& window) { return window.thumbnailerProgramPath; }
    static auto& titleBarHandler(MainWindow& window) { return window.titleBarHandler; }
    static auto& titleBarMenu(MainWindow& window) { return window.titleBarMenu; }
    // setupStates dereferences this to build the FeedbackToast, so it must not be null by then.
    static auto& toastHandler(MainWindow& window) { return window.toastHandler; }
    static auto& transparentToMouseAction(MainWindow& window) { return window.transparentToMouseAction; }
    static auto& trayIcon(MainWindow& window) { return window.trayIcon; }
    static auto& unelevatedStarter(MainWindow& window) { return window.unelevatedStarter; }
    static auto& updateStatusIcon(MainWindow& window) { return window.updateStatusIcon; }
    static auto& updater(MainWindow& window) { return window.updater; }
    // The Add Note button and the window resize handlers read this at each signal, but only the
    // button tests it for null. The connections to the drawing and canvas lock states stay with
    // the view that was held during setupStates.
    static auto& view(MainWindow& window) { return window.view; }
    static auto& viewLogButton(MainWindow& window) { return window.viewLogButton; }
    static auto& waitingFiles(MainWindow& window) { return window.waitingFiles; }

    // Static members
    static auto& idealThreadCountSource() { return MainWindow::idealThreadCountSource; }
    // Belongs to the class and not to a window, as do its two neighbours. A replacement holds for
    // every window in the process and outlasts the test that made it, so keep the old value and
    // put it back.
    static auto& keyboardModifiersSource() { return MainWindow::keyboardModifiersSource; }
    static auto& updaterFactory() { return MainWindow::updaterFactory; }

    // Methods
    template <typename... Args>
    static decltype(auto) addGeneratedItem(MainWindow& window, Args&&... args)
    {
        // std::forward passes each argument on as the caller gave it: a temporary can still be
        // moved from, and a variable taken by non-const reference is still the caller's own.
        return window.addGeneratedItem(std::forward<Args>(args)...);
    }
    // decltype(auto) keeps the method's exact return type. Plain auto would turn a returned
    // reference into a copy.
    template <typename... Args>
    static decltype(auto) addManageImagesRow(MainWindow& window, Args&&... args)
    {
        return window.addManageImagesRow(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) addSettingsTab(MainWindow& window, Args&&... args)
    {
        return window.addSettingsTab(std::forward<Args>(args)...);
    }
    // The result can be null, and the window's own callers test for it: applyDefaultWindowMode
    // changes nothing without DefaultWindowMode and falls back to mode 0 without LastWindowMode.
    template <typename... Args>
    static decltype(auto) applicationSetting(MainWindow& window, Args&&... args)
    {
        return window.applicationSetting(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) applyShowInTray(MainWindow& window, Args&&... args)
    {
        return window.applyShowInTray(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) askAnalyticsConsent(MainWindow& window, Args&&... args)
    {
        return window.askAnalyticsConsent(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) confirmImageOverwrite(MainWindow& window, Args&&... args)
    {
        return window.confirmImageOverwrite(std::forward<Args>(args)...);
    }
    // Deduction limits what a call may contain: a braced list such as {} has no type to deduce,
    // and a literal 0 arrives as an int and no longer converts to a null pointer. Name the type or
    // pass nullptr.
    template <typename... Args>
    static decltype(auto) connectImageLoadJob(MainWindow& window, Args&&... args)
    {
        return window.connectImageLoadJob(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) connectSceneFileJob(MainWindow& window, Args&&... args)
    {
        return window.connectSceneFileJob(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) destroy(MainWindow& window, Args&&... args)
    {
        return window.destroy(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) dropAt(MainWindow& window, Args&&... args)
    {
        return window.dropAt(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) exportImages(MainWindow& window, Args&&... args)
    {
        return window.exportImages(std::forward<Args>(args)...);
    }
    // Default arguments of a method still apply, because they are filled in at the inner call when
    // fewer arguments are passed.
    template <typename... Args>
    static decltype(auto) exportScene(MainWindow& window, Args&&... args)
    {
        return window.exportScene(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) findSetting(MainWindow& window, Args&&... args)
    {
        return window.findSetting(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) keyBindingsListing(MainWindow& window, Args&&... args)
    {
        return window.keyBindingsListing(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) openCommandPalette(MainWindow& window, Args&&... args)
    {
        return window.openCommandPalette(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) openInfoLink(MainWindow& window, Args&&... args)
    {
        return window.openInfoLink(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) placeGeneratedItem(MainWindow& window, Args&&... args)
    {
        return window.placeGeneratedItem(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) relinkFocusedMissingImage(MainWindow& window, Args&&... args)
    {
        return window.relinkFocusedMissingImage(std::forward<Args>(args)...);
    }
    // The window's type does not depend on the template, so a renamed or removed method breaks
    // this header even if no test calls the function. Arguments that do not fit show up only where
    // a call is made.
    template <typename... Args>
    static decltype(auto) reportSceneContents(MainWindow& window, Args&&... args)
    {
        return window.reportSceneContents(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) resizeToSelection(MainWindow& window, Args&&... args)
    {
        return window.resizeToSelection(std::forward<Args>(args)...);
    }
    // retranslateUi runs this between updateCanvasLockText and the updates of the three thumb
    // buttons, so calling it alone is not the whole language change.
    template <typename... Args>
    static decltype(auto) retranslateTexts(MainWindow& window, Args&&... args)
    {
        return window.retranslateTexts(std::forward<Args>(args)...);
    }
    // At start-up applyDefaultWindowMode passes (true, true) here for modes 2 and 3. Mode 4 takes
    // the stored LastWindowMode instead, so a last mode of 3 leads to setTransparentToMouse first
    // and then to this.
    template <typename... Args>
    static decltype(auto) setOverlayMode(MainWindow& window, Args&&... args)
    {
        return window.setOverlayMode(std::forward<Args>(args)...);
    }
    // The start-up counterpart for modes 1 and 3, also called with (true, true).
    template <typename... Args>
    static decltype(auto) setTransparentToMouse(MainWindow& window, Args&&... args)
    {
        return window.setTransparentToMouse(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) setupMenus(MainWindow& window, Args&&... args)
    {
        return window.setupMenus(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) setupSettings(MainWindow& window, Args&&... args)
    {
        return window.setupSettings(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) showContextMenu(MainWindow& window, Args&&... args)
    {
        return window.showContextMenu(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) simulateAssert(MainWindow& window, Args&&... args)
    {
        return window.simulateAssert(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) toggleAboutDialog(MainWindow& window, Args&&... args)
    {
        return window.toggleAboutDialog(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) toggleHelpDialog(MainWindow& window, Args&&... args)
    {
        return window.toggleHelpDialog(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) toggleHierarchy(MainWindow& window, Args&&... args)
    {
        return window.toggleHierarchy(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) updateColorProfile(MainWindow& window, Args&&... args)
    {
        return window.updateColorProfile(std::forward<Args>(args)...);
    }
    // The last step of retranslateUi, which a test can run here without the steps before it.
    template <typename... Args>
    static decltype(auto) updatePinThumbButton(MainWindow& window, Args&&... args)
    {
        return window.updatePinThumbButton(std::forward<Args>(args)...);
    }

    // Static methods
    template <typename... Args>
    static decltype(auto) exportSceneRenderOptions(Args&&... args)
    {
        return MainWindow::exportSceneRenderOptions(std::forward<Args>(args)...);
    }
    // Static like its neighbours, so no window is passed and a test can call it without building
    // one.
    template <typename... Args>
    static decltype(auto) mainMenuPaths(Args&&... args)
    {
        return MainWindow::mainMenuPaths(std::forward<Args>(args)...);
    }
    template <typename... Args>
    static decltype(auto) workerThreadCount(Args&&... args)
    {
        return MainWindow::workerThreadCount(std::forward<Args>(args)...);
    }
};
