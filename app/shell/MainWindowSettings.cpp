#include "shell/MainWindow.h"

#include "actions/KeyFunctions.h"
#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/TrString.h"
#include "files/EmptySceneWidget.h"
#include "history/CommandHandler.h"
#include "imagemanagement/AutoOptimizeRulesDialog.h"
#include "imagemanagement/RelinkHandler.h"
#include "images/ImageCache.h"
#include "images/ImageLoader.h"
#include "images/ImageUtils.h"
#include "images/LocalServer.h"
#include "scene/GraphicsScene.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/MainFrame.h"
#include "shell/Application.h"
#include "shell/SettingText.h"
#include "tools/SlideshowControls.h"
#include "view/GraphicsView.h"

#include <QIcon>
#include <QLayout>
#include <QSystemTrayIcon>

#include <initializer_list>
#include <utility>

namespace {

const QString devGroup = QStringLiteral("Dev Settings");

QVariantMap labelled(const char* label, const char* description = nullptr)
{
    QVariantMap metadata{{QStringLiteral("label"), settingText(label)}};
    if (description)
        metadata.insert(QStringLiteral("description"), settingText(description));
    return metadata;
}

// Combo box entries whose index is the stored value.
QVariantMap withOptions(QVariantMap metadata, std::initializer_list<const char*> labels)
{
    QVariantList options;
    for (const char* label : labels)
        options.append(settingText(label));
    metadata.insert(QStringLiteral("options"), options);
    return metadata;
}

// Combo box entries whose name is the stored value (an enumerator's name for an enumeration).
QVariantMap withNamedOptions(QVariantMap metadata, std::initializer_list<std::pair<const char*, const char*>> entries)
{
    QVariantList options;
    for (const auto& [name, label] : entries)
        options.append(QVariant(QVariantList{QString::fromLatin1(name), settingText(label)}));
    metadata.insert(QStringLiteral("options"), options);
    return metadata;
}

QVariantMap withRange(QVariantMap metadata, const QVariant& min, const QVariant& max, const char* suffix = nullptr)
{
    metadata.insert(QStringLiteral("min"), min);
    metadata.insert(QStringLiteral("max"), max);
    if (suffix)
        metadata.insert(QStringLiteral("suffix"), settingText(suffix));
    return metadata;
}

} // namespace

Setting* MainWindow::applicationSetting(const QString& name) const
{
    for (const std::unique_ptr<Setting>& setting : applicationSettings) {
        if (setting->name() == name)
            return setting.get();
    }
    if (showEmptyScenePlaceholderSetting && showEmptyScenePlaceholderSetting->name() == name)
        return showEmptyScenePlaceholderSetting;
    return nullptr;
}

void MainWindow::setupSettings()
{
    const QString group = frame->settingsGroup();
    auto add = [this, &group](const char* name, const QVariant& defaultValue, int storage,
                              const QVariantMap& metadata = QVariantMap(), const QString& inGroup = QString(),
                              int isPrivate = 0) {
        applicationSettings.push_back(Setting::create(QString::fromLatin1(name), defaultValue, storage, isPrivate,
                                                      inGroup.isEmpty() ? group : inGroup, metadata));
        return applicationSettings.back().get();
    };
    auto addConnected = [this, &group](const char* name, const QVariant& defaultValue, const QVariantMap& metadata,
                                       auto handler, int flags, const QString& inGroup = QString()) {
        std::unique_ptr<Setting> setting;
        Setting::createConnected(setting, QString::fromLatin1(name), defaultValue, 2, 0,
                                 inGroup.isEmpty() ? group : inGroup, metadata, this, handler, flags);
        applicationSettings.push_back(std::move(setting));
        return applicationSettings.back().get();
    };
    const QString ctrl = keyDisplayName(Qt::ControlModifier);
    const bool tablet = isTabletMode();

    addConnected("Embed Local Files", true,
                 labelled("Embed local images in save file",
                          "Embedding images makes the Brimlow file portable, but the file size bigger since a copy of "
                          "the image will be stored inside the save file.<br><br>Linking images makes the Brimlow file "
                          "lightweight but less portable. To move or share the file, the images will need to be moved "
                          "along with it. If the save file can't find images in their original paths, it will also "
                          "look for them in its own current folder and subfolders."),
                 [this](const QVariant&, const QVariant& value) { imageLoader->setEmbedLocalFiles(value.toBool()); },
                 Setting::EmitInitialValue);
    add("Hide Transparent To Mouse Warning", false, 1);
    add("Hide Overlay Mode Warning", false, 1);
    add("HidePasteWarning", false, 1);
    add("DefaultWindowMode", 0, 2,
        withOptions(labelled("Default window mode",
                             "Set to enable a window mode directly when you start Brimlow. Choose between Overlay, "
                             "Mouse transparency, both, or last used. Select Normal to open Brimlow without a mode "
                             "enabled."),
                    {"Normal", "Mouse transparent", "Overlay", "Both", "Last mode"}));
    add("LastWindowMode", QVariant(), 0);
    add("CheckForUpdates", true, 2,
        labelled("Check on startup", "Enable to check for Brimlow updates at start up. An internet connection is "
                                     "required."));
    Setting* checkForBeta = add("CheckForBeta", QVariant(), 2,
                                labelled("Include beta versions",
                                         "When checking for a new version, also check for new beta versions."));
    // Without a default, a first run stores true at once; a user's later false stays.
    if (checkForBeta->isDefault())
        checkForBeta->setValue(true);
    add("LockWhileMaximized", false, 2,
        labelled("Lock window while maximized", "Enable to force the Brimlow window to stay maximized when attempting "
                                                "to move it. Move will function like Pan (While Maximized)."));
    add("MaximizedAboveTaskbar", false, 2,
        labelled("Show maximized on top of taskbar", "Set whether the maximized window should cover the taskbar or "
                                                     "not."));
    addConnected("DoubleClickTaskbarToMaximize", true,
                 labelled("Double click title bar to maximize",
                          "Set whether the window should maximize when double clicking the title bar or not."),
                 [this](const QVariant&, const QVariant& value) {
                     frame->setMaximizeOnHeaderDoubleClick(value.toBool());
                 },
                 0);
    add("DropFocus", true, 2,
        labelled("Take window focus after image drop",
                 "Set whether Brimlow should be the active window after dropping an image into it."));
    add("SelectNew", true, 2,
        labelled("Select and pack new images", "Enable to auto-arrange images as soon as they are added."));
    add("SelectNewPackMethod", 0, 2,
        withOptions(labelled("Pack new by", "Set the order of arrangement for newly added images. Set to pack by "
                                            "optimal arrangement, name or addition."),
                    {"Optimal", "Name", "Addition", "Path"}));
    addConnected("ScaleOnResize", false,
                 labelled("Scale scene on window resize",
                          "Enable to allow the canvas zoom to keep up accordingly when resizing the Brimlow window, "
                          "instead of staying static and cropping the view area."),
                 [this](const QVariant&, const QVariant& value) { view->setScaleOnResize(value.toBool()); }, 0);
    QVariantMap autoLoad = labelled("Auto open last scene on start up");
    autoLoad.insert(QStringLiteral("description"),
                    QVariant::fromValue(TrString("Setting",
                                                 "Enable to always open the most recently closed scene every time you "
                                                 "start Brimlow. When enabled, hold %0 while starting Brimlow to "
                                                 "temporarily disable this setting.",
                                                 {ctrl})));
    add("AutoLoad", false, 2, autoLoad);
    add("OpenFilesIn", QVariant::fromValue(Application::NewWindow), 2,
        withNamedOptions(
            labelled("Open files in",
                     "Set whether double clicking a file opens it in a new or existing Brimlow window. Also known as "
                     "single application mode.<br><br><b>New window</b> opens files in a new Brimlow "
                     "instance.<br><br><b>Current window</b> opens files in the current window, replacing what is "
                     "already in the scene.<br><br><b>Window with scene open</b> makes sure there is only one window "
                     "for the same scene at a time. If the same scene is opened again, the window with that scene "
                     "already open will be raised instead."),
            {{"NewWindow", "New window"}, {"CurrentWindow", "Current window"}, {"NewOrExisting", "Window with scene open"}}));
    addConnected("DrawImageBorders", 2,
                 withOptions(labelled("Image borders",
                                      "Set visibility of image borders to only when selected, all always, or off."),
                             {"Off", "Selected only", "All"}),
                 [this](const QVariant&, const QVariant& value) {
                     scene->setItemBorderMode(value.toInt());
                     scene->update(QRectF());
                 },
                 0);
    add("WheelFunctionality", 0, 2,
        withOptions(labelled("Scroll wheel functionality",
                             "Set scroll wheel interaction behavior: Pan canvas, zoom canvas or nothing."),
                    {"Zoom canvas", "Pan canvas", "None"}));
    add("InvertWheel", false, 2, labelled("Invert scroll wheel", "Invert the scroll wheel direction."));
    QVariantMap trackpad = labelled("Trackpad gestures");
    trackpad.insert(QStringLiteral("description"),
                    QVariant::fromValue(TrString("Setting",
                                                 "Enables support for two finger pan and pinch to zoom.<br><br>While "
                                                 "disabled, trackpad gestures will behave the same as a mouse scroll "
                                                 "wheel.<br><br>While enabled, hold <b>%0</b> during two finger pan "
                                                 "to simulate a mouse scroll wheel.",
                                                 {ctrl})));
    addConnected("TrackpadGestures", true, trackpad,
                 [this](const QVariant&, const QVariant& value) { applyTrackpadGestures(value.toBool()); },
                 Setting::EmitInitialValue);
    add("DoubleClickImageFocus", true, 2,
        labelled("Double click image to focus", "Set whether double clicking on an image will focus it."));
    // The settings window is made on first use; until then the window holds the dialog.
    autoOptimizeRulesDialog = new AutoOptimizeRulesDialog(this, this, *this, *imageCache);
    addBlockingConnection(autoOptimizeRulesDialog->questionConnection());
    connect(autoOptimizeRulesDialog, &AutoOptimizeRulesDialog::rulesChanged, this, &MainWindow::applyConvertRules);
    applyConvertRules();
    addConnected("TransformGizmo", true,
                 labelled("Enable transform gizmo", "Enable to show a transform gizmo around the selected images that "
                                                    "can be interacted with to rotate and scale images."),
                 [this](const QVariant&, const QVariant& value) { view->setTransformGizmoEnabled(value.toBool()); },
                 0);
    add("TransformGizmoDisplayMode", 0, 2,
        withOptions(labelled("Visibility", "Set visibility of the transform gizmo handles. Choose to show all, only "
                                           "borders, only handles or invisible. The handles stay interactable even "
                                           "when invisible."),
                    {"All", "Only box", "Only handles", "Invisible"}));
    add("TransformGizmoHandleSize", 10, 2,
        withRange(labelled("Handle size", "Set diameter of transform gizmo handle."), 2, 100, "px"));
    add("TransformGizmoFadeWhenInactive", true, 2,
        labelled("Fade out when application is inactive",
                 "Set if the transform gizmo should fade out when Brimlow is not the active window."));
    if (tablet) {
        add("TransformGizmoRotationMode", int(tablet), 2,
            withOptions(labelled("Rotation mode"), {"Corners", "Lollipop"}));
        add("TransformGizmoLollipopHandleSize", 14, 2, withRange(labelled("Lollipop handle size"), 1, 999),
            devGroup);
        add("TransformGizmoLollipopLength", 40, 2, withRange(labelled("Lollipop length"), 1, 999), devGroup);
        add("PinchDeadzoneSize", 200, 2, withRange(labelled("Pinch deadzone size"), 1, 9999), devGroup);
        add("PinchDeadzoneResetDelay", 200, 2, withRange(labelled("Pinch deadzone reset delay (ms)"), 1, 9999),
            devGroup);
    }
    addConnected("ActivateSelectedImages", true,
                 labelled("Bring selected images to front",
                          "Set whether selecting an image should re-arrange the layer order of the images."),
                 [this](const QVariant&, const QVariant& value) { view->setActivateSelectedImages(value.toBool()); },
                 0);
    addConnected("Redos", commandHandler->undoLimit(),
                 withRange(labelled("Undo history size",
                                    "Set how many undo states are available. Larger history sizes take up more RAM."),
                           1, 9999),
                 [this](const QVariant&, const QVariant& value) { commandHandler->setUndoLimit(value.toInt()); }, 0);
    addConnected("Alignment Padding", 10,
                 withRange(labelled("Alignment padding",
                                    "Set the spacing between aligned items when organizing images, in pixels."),
                           0, 999, "px"),
                 [this](const QVariant&, const QVariant& value) { view->setAlignmentPadding(value.toInt()); }, 0);
    addConnected("MoveThreshold", 5,
                 withRange(labelled("Move window threshold", "Adjust distance threshold between moving the Brimlow "
                                                             "window and opening the right click menu, in pixels."),
                           0, 999, "px"),
                 [this](const QVariant&, const QVariant& value) { frame->setMoveThreshold(value.toInt()); }, 0);
    addConnected("ResizeBorder", 10,
                 withRange(labelled("Resize border width", "Adjust size of the interactable edge/corner area for "
                                                           "resizing the Brimlow window, in pixels."),
                           1, 999, "px"),
                 [this](const QVariant&, const QVariant& value) { frame->setResizePadding(value.toInt()); }, 0);
    addConnected("PopupLabelEnabled", true,
                 labelled("Show window state change popup",
                          "Enable or disable the notification popping up when maximizing, setting window mode etc."),
                 [this](const QVariant&, const QVariant& value) { frame->setPopupMessagesEnabled(value.toBool()); },
                 0);
    Setting* placement =
        add("SceneStatusIconPlacement", 3 + int(tablet), 2,
            withOptions(labelled("Scene status icon", "Set the position and visibility of the scene status icon. "
                                                      "This icon shows the scene locked state and if any background "
                                                      "loading is ongoing."),
                        {"Top left", "Top right", "Bottom left", "Bottom right", "Don't show"}));
    // The icon over the canvas registered the key first, with the desktop's default; a tablet hides
    // it unless the user chose a place.
    if (placement->defaultValue() != QVariant(3 + int(tablet)) && settingsHandler)
        settingsHandler->setDefaultValue(placement->key(), 3 + int(tablet));
    addConnected(
        "PerformanceMode", QVariant::fromValue(OnDisk),
        withNamedOptions(
            labelled("Performance mode",
                     "<b>No cache</b> uses minimum memory, but high CPU usage and is slower at displaying images as "
                     "you move around the canvas.<br><br><b>Cache on disk</b> uses minimum memory, but high disk and "
                     "CPU usage.<br><br><b>In memory</b> runs faster, prioritizing quality, but high memory "
                     "usage.<br><br><b>In memory, low zoom quality</b> is the fastest setting, with a medium memory "
                     "usage at the cost of lower image quality."),
            {{"NoCache", "No cache"},
             {"OnDisk", "Cache on disk"},
             {"InMemory", "In memory"},
             {"InMemoryNoMips", "In memory, low zoom quality"}}),
        [this](const QVariant&, const QVariant& value) { applyPerformanceMode(value); }, Setting::EmitInitialValue);
    // The cache is process-wide; the handler reaches it without the window.
    addConnected("CompressStreamedImages", true, labelled("Compress streamed images on disk"),
                 [cache = imageCache](const QVariant&, const QVariant& value) {
                     cache->setCompressOnDisk(value.toBool());
                 },
                 Setting::EmitInitialValue, devGroup);
    QVariantMap cpuUsage = withRange(labelled("CPU core allocation", "Sets CPU core usage for loading. Lower to "
                                                                     "prevent Brimlow from impacting other "
                                                                     "resource-sensitive applications."),
                                     0.1, 1.0);
    cpuUsage.insert(QStringLiteral("multiplier"), 100);
    cpuUsage.insert(QStringLiteral("suffix"), QVariant::fromValue(TrString(QString(), QStringLiteral("%"))));
    addConnected("CPUUsage", 1.0, cpuUsage,
                 [this](const QVariant&, const QVariant& value) { applyCpuUsage(value); }, Setting::EmitInitialValue);
    add("AutoParentPastedNotes", false, 2,
        labelled("Auto parent pasted notes",
                 "Automatically set the parent of pasted notes to the currently selected image or group."));
    addConnected("MainWindowBorder", true,
                 labelled("Main window border", "Turn the 1 pixel border of the Brimlow window on or off."),
                 [this](const QVariant&, const QVariant& value) { applyMainWindowBorder(value.toBool()); }, 0,
                 QStringLiteral("Appearance"));
    add("DisableMouseTransparencyOnActivate", true, 2,
        labelled("Disable mouse transparency on activate",
                 "Automatically disable mouse transparency when the Brimlow window is activated."));
    add("SlideshowInterval", 10, 2,
        withRange(labelled("Slideshow time interval",
                           "Adjust how long every image is shown in a slideshow, in seconds."),
                  1, 99999, "sec"));
    add("SlideshowStepMode", QVariant::fromValue(SlideshowControls::Ordered), 2,
        withNamedOptions(
            labelled("Slideshow step order",
                     "Set in which order images should be shown in the slideshow.<br><br><b>Ordered</b> shows images "
                     "in the order in the hierarchy view.<br><br><b>Shuffle</b> will randomize the order, but make "
                     "sure every image is shown once before looping.<br><br><b>Random</b> shows images in a "
                     "completely random order."),
            {{"Ordered", "Ordered"}, {"Shuffle", "Shuffle"}, {"Random", "Random"}}));
    add("SlideshowFadeMode", QVariant::fromValue(SlideshowControls::Controls), 2,
        withNamedOptions(labelled("Slideshow UI fade mode",
                                  "Set whether the whole slideshow UI fades out or leaves the timer visible."),
                         {{"Controls", "Controls"}, {"All", "All"}, {"None", "None"}}));
    QVariantMap temporary = labelled(
        "Temporary directory location",
        "Change where Brimlow saves temporary files. Empty here means it will use the system default temporary "
        "directory.<br><br> If you're experiencing slow saves or don't have enough disk space on the system disk it "
        "might help to move this to a secondary drive where you keep your Brimlow scenes.");
    temporary.insert(QStringLiteral("placeholder"), localServer.tempDirectory());
    add("TemporaryDirectory", QString(), 2, temporary, QString(), 1);
    add("AllowAnalytics", QVariant(), 2,
        labelled("Allow sending anonymous analytics",
                 "No personal data or images will be sent, only statistics. This data will be used to make Brimlow "
                 "better. For a complete overview of what data is collected, please see the privacy policy."),
        QStringLiteral("Analytics Settings"), 1);
    {
        // Made through a handle of its own: the window reads and deletes it through its member.
        // The hint reads the value through that member, which is set only once the object is
        // made, so the hint is brought up to date once more then.
        std::unique_ptr<Setting> placeholder;
        Setting::createConnected(
            placeholder, QStringLiteral("ShowEmptyScenePlaceholder"), true, 2, 0, group, QVariantMap(), this,
            [this] { updateEmptySceneHint(scene->isCleared()); }, Setting::EmitInitialValue);
        showEmptyScenePlaceholderSetting = placeholder.release();
        updateEmptySceneHint(scene->isCleared());
    }
    add("LastStyle", QVariant(), 0, QVariantMap(), QStringLiteral("Note"));
    add("HierarchySize", QVariant(), 0);
    add("ShowFullPathInTitlebar", false, 2);
    add("ExportImageReplace", QString(), 0);
    addConnected("ConvertColorProfiles", true, QVariantMap(),
                 [](const QVariant&, const QVariant& value) { ImageUtils::setConvertColorProfiles(value.toBool()); },
                 Setting::EmitInitialValue);
    addConnected("UseScreenColorProfile", false,
                 labelled("Use screen color profile",
                          "Render images using the screen's color profile for more accurate color representation. "
                          "Brimlow will try to use the profile of the screen it is on. When this is not enabled "
                          "images are rendered with a standard sRGB color profile. Enabling this option might impact "
                          "loading performance."),
                 [this] { updateColorProfile(); }, 0);
    // Remembered per window rather than a preference, so of storage kind 0.
    std::unique_ptr<Setting> sampling;
    Setting::createConnected(
        sampling, QStringLiteral("DefaultImageSampling"), QStringLiteral("Bilinear"), 0, 0, group,
        withNamedOptions(
            labelled("Default image sampling",
                     "Set the default image sampling for newly added images.<br><br><b>Bilinear</b> blends pixels for "
                     "a smoother look but will look blurry when zoomed in.<br><br><b>Nearest neighbor</b> renders "
                     "pixels as they are which can be useful for pixel art.<br><br>This can be changed per image "
                     "with the 'Toggle bilinear sampling' action."),
            {{"Bilinear", "Bilinear"}, {"Nearest neighbor", "Nearest neighbor"}}),
        this,
        [this](const QVariant&, const QVariant& value) {
            imageLoader->setSmoothSampling(value.toString() == QLatin1String("Bilinear"));
        });
    applicationSettings.push_back(std::move(sampling));

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/icons/brimlow")), this);
        addConnected("ShowInTray", false,
                     labelled("Show as tray icon",
                              "Enable to keep Brimlow as an icon in the system tray instead of a taskbar button."),
                     [this](const QVariant&, const QVariant& value) { applyShowInTray(value.toBool()); }, 0);
    }
}

void MainWindow::applyMainWindowBorder(bool border)
{
    if (!border && borderStyleId < 0) {
        borderStyleId = frame->appearancePage()->addStyle(QStringLiteral("MainFrame { border: none; }"));
        frame->layout()->setContentsMargins(0, 0, 0, 0);
    } else if (border && borderStyleId >= 0) {
        frame->layout()->setContentsMargins(1, 1, 1, 1);
        frame->appearancePage()->removeStyle(borderStyleId);
        borderStyleId = -1;
    }
}

void MainWindow::applyShowInTray(bool inTray)
{
    if (!trayIcon)
        return;
    trayIcon->setVisible(inTray);
    const bool wasVisible = isVisible();
    // Qt::SubWindow keeps the window off the taskbar while the tray icon stands for it.
    const Qt::WindowFlags trayBits = Qt::WindowFlags(Qt::SubWindow);
    if (inTray) {
        setWindowFlags(windowFlags() | trayBits);
        trayIcon->showMessage(tr("Brimlow"), tr("Tray icon mode enabled!"), QSystemTrayIcon::NoIcon, 3000);
    } else {
        setWindowFlags(windowFlags() & ~trayBits);
    }
    if (wasVisible)
        show();
}

void MainWindow::applyConvertRules()
{
    ImageUtils::ImageConvertRuleList rules = autoOptimizeRulesDialog->getRules();
    imageLoader->setConvertRules(rules);
    relinkHandler->setConvertRules(rules);
    convertRules = std::move(rules);
}
