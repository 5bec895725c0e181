// The application's settings: their creation in a fixed order and the window's own handlers of
// their changes.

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
#include "scene/GraphicsScene.h"
#include "scene/ToastHandler.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/MainFrame.h"
#include "shell/Application.h"
#include "shell/SettingText.h"
#include "tools/SlideshowControls.h"
#include "transfer/LocalServer.h"
#include "view/GraphicsView.h"

#include <QFileInfo>
#include <QIcon>
#include <QLayout>
#include <QPointer>
#include <QSystemTrayIcon>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Creates the application's settings, passes their changes on to the window's parts, and tells the
// user when stored values could not be used. setupSettings makes the Setting objects one after
// another and puts them into applicationSettings, which owns them; one lives in a member of its
// own. applicationSetting finds them by name afterwards. Connected settings call short handlers
// that hand the new value to the frame, view, scene, loader or cache, or to an apply method
// further down, so those objects must exist before setupSettings runs. Problems with the settings
// file arrive through a callback and become notices.
const QString devGroup = QStringLiteral("Dev Settings");

// Starts the metadata map that the with... helpers below extend. The literals are marked with
// QT_TRANSLATE_NOOP at the call, so the translation tools can collect them there. Without a
// description the key is left out altogether instead of holding an empty text.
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
    // The position in this list is what gets stored, so entries may be added at the end, but
    // inserting or reordering them would change the meaning of values already saved. The metadata
    // is taken by value and returned, which lets these helpers be nested in one expression.
    QVariantList options;
    for (const char* label : labels)
        options.append(settingText(label));
    metadata.insert(QStringLiteral("options"), options);
    return metadata;
}

// Combo box entries whose name is the stored value (an enumerator's name for an enumeration).
QVariantMap withNamedOptions(QVariantMap metadata, std::initializer_list<std::pair<const char*, const char*>> entries)
{
    // Each entry becomes a pair of stored name and shown label. The pair is wrapped in a QVariant
    // on purpose: appending a bare QVariantList would add its two elements one by one and flatten
    // the pairs.
    QVariantList options;
    for (const auto& [name, label] : entries)
        options.append(QVariant(QVariantList{QString::fromLatin1(name), settingText(label)}));
    metadata.insert(QStringLiteral("options"), options);
    return metadata;
}

// Takes the limits as QVariant so that whole numbers and fractions both fit, such as 2 to 100 for
// a handle size and 0.1 to 1.0 for the CPU share. The limits use the unit of the stored value.
QVariantMap withRange(QVariantMap metadata, const QVariant& min, const QVariant& max, const char* suffix = nullptr)
{
    metadata.insert(QStringLiteral("min"), min);
    metadata.insert(QStringLiteral("max"), max);
    if (suffix)
        metadata.insert(QStringLiteral("suffix"), settingText(suffix));
    return metadata;
}

} // namespace

// Returns a pointer the caller does not own, or null when no setting has the name, so callers have
// to test it. Some settings are made only on a tablet or where a system tray exists. The name is
// compared exactly, without its group and including blanks and case, as in "Alignment Padding".
Setting* MainWindow::applicationSetting(const QString& name) const
{
    for (const std::unique_ptr<Setting>& setting : applicationSettings) {
        if (setting->name() == name)
            return setting.get();
    }
    // This setting is not in the list, so it needs its own comparison. The member is null until
    // setupSettings has made the setting.
    if (showEmptyScenePlaceholderSetting && showEmptyScenePlaceholderSetting->name() == name)
        return showEmptyScenePlaceholderSetting;
    return nullptr;
}

// Runs once the frame, view, scene, image loader, image cache, relink handler and command handler
// exist, because values are read from them or applied to them while the settings are being made.
// settingsHandler and toastHandler are tested for null before use.
void MainWindow::setupSettings()
{
    const QString group = frame->settingsGroup();
    // Makes a setting without a handler; its value is read when it is needed. An empty inGroup
    // selects the frame's group. The returned pointer stays valid as the list grows, because the
    // list holds unique_ptr objects and only those move, not the settings.
    auto add = [this, &group](const char* name, const QVariant& defaultValue, int storage,
                              const QVariantMap& metadata = QVariantMap(), const QString& inGroup = QString(),
                              int isPrivate = 0) {
        applicationSettings.push_back(Setting::create(QString::fromLatin1(name), defaultValue, storage, isPrivate,
                                                      inGroup.isEmpty() ? group : inGroup, metadata));
        return applicationSettings.back().get();
    };
    // Makes a setting whose changes call the handler, with storage fixed at 2 and the private mark
    // at 0; a setting that needs other values has to call createConnected itself. The handler
    // parameter is auto because every lambda has a type of its own.
    auto addConnected = [this, &group](const char* name, const QVariant& defaultValue, const QVariantMap& metadata,
                                       auto handler, int flags, const QString& inGroup = QString()) {
        std::unique_ptr<Setting> setting;
        Setting::createConnected(setting, QString::fromLatin1(name), defaultValue, 2, 0,
                                 inGroup.isEmpty() ? group : inGroup, metadata, this, handler, flags);
        // The setting joins the list only after it has been created. A handler that runs during
        // creation cannot find it through applicationSetting and has to use the value it is given.
        applicationSettings.push_back(std::move(setting));
        return applicationSettings.back().get();
    };
    // Put into the descriptions of AutoLoad and TrackpadGestures below.
    const QString ctrl = keyDisplayName(Qt::ControlModifier);
    // Used as a number further down as well: int(tablet) is 0 on a desktop and 1 on a tablet.
    const bool tablet = isTabletMode();

    // EmitInitialValue hands the stored value to the loader right away, so images loaded before
    // any change of the setting already follow it.
    addConnected(
        "Embed Local Files", true,
        labelled(QT_TRANSLATE_NOOP("Setting", "Embed local images in save file"),
                 QT_TRANSLATE_NOOP(
                     "Setting",
                     "Embedding images makes the Brimlow file portable, but the file size bigger since a copy of "
                     "the image will be stored inside the save file.<br><br>Linking images makes the Brimlow file "
                     "lightweight but less portable. To move or share the file, the images will need to be moved "
                     "along with it. If the save file can't find images in their original paths, it will also "
                     "look for them in its own current folder and subfolders.")),
        [this](const QVariant&, const QVariant& value) { imageLoader->setEmbedLocalFiles(value.toBool()); },
        Setting::EmitInitialValue);
    // These three carry no metadata, so they have neither a label nor a description.
    add("Hide Transparent To Mouse Warning", false, 1);
    add("Hide Overlay Mode Warning", false, 1);
    add("HidePasteWarning", false, 1);
    // Stored as an index: 0 is Normal, 2 is Overlay and 4 is "Last mode".
    add("DefaultWindowMode", 0, 2,
        withOptions(labelled(QT_TRANSLATE_NOOP("Setting", "Default window mode"),
                             QT_TRANSLATE_NOOP(
                                 "Setting",
                                 "Set to enable a window mode directly when you start Brimlow. Choose between Overlay, "
                                 "Mouse transparency, both, or last used. Select Normal to open Brimlow without a mode "
                                 "enabled.")),
                    {QT_TRANSLATE_NOOP("Setting", "Normal"), QT_TRANSLATE_NOOP("Setting", "Mouse transparent"),
                     QT_TRANSLATE_NOOP("Setting", "Overlay"), QT_TRANSLATE_NOOP("Setting", "Both"),
                     QT_TRANSLATE_NOOP("Setting", "Last mode")}));
    // The invalid default keeps "nothing remembered yet" apart from a remembered mode 0.
    add("LastWindowMode", QVariant(), 0);
    add("CheckForUpdates", true, 2,
        labelled(QT_TRANSLATE_NOOP("Setting", "Check on startup"),
                 QT_TRANSLATE_NOOP("Setting",
                                   "Enable to check for Brimlow updates at start up. An internet connection is "
                                   "required.")));
    // Without a default the stored value could not be judged: its kind is named instead.
    QVariantMap betaMetadata =
        labelled(QT_TRANSLATE_NOOP("Setting", "Include beta versions"),
                 QT_TRANSLATE_NOOP("Setting", "When checking for a new version, also check for new beta versions."));
    betaMetadata.insert(QStringLiteral("valueType"), int(QMetaType::Bool));
    Setting* checkForBeta = add("CheckForBeta", QVariant(), 2, betaMetadata);
    // Without a default, a first run stores true at once; a user's later false stays.
    if (checkForBeta->isDefault())
        checkForBeta->setValue(true);
    add("LockWhileMaximized", false, 2,
        labelled(QT_TRANSLATE_NOOP("Setting", "Lock window while maximized"),
                 QT_TRANSLATE_NOOP("Setting",
                                   "Enable to force the Brimlow window to stay maximized when attempting "
                                   "to move it. Move will function like Pan (While Maximized).")));
    add("MaximizedAboveTaskbar", false, 2,
        labelled(QT_TRANSLATE_NOOP("Setting", "Show maximized on top of taskbar"),
                 QT_TRANSLATE_NOOP("Setting",
                                   "Set whether the maximized window should cover the taskbar or "
                                   "not.")));
    // Despite the name, this concerns the window's own title bar: the handler sets how the frame's
    // header reacts to a double click. The taskbar has no part in it.
    addConnected(
        "DoubleClickTaskbarToMaximize", true,
        labelled(QT_TRANSLATE_NOOP("Setting", "Double click title bar to maximize"),
                 QT_TRANSLATE_NOOP(
                     "Setting", "Set whether the window should maximize when double clicking the title bar or not.")),
        [this](const QVariant&, const QVariant& value) { frame->setMaximizeOnHeaderDoubleClick(value.toBool()); }, 0);
    add("DropFocus", true, 2,
        labelled(QT_TRANSLATE_NOOP("Setting", "Take window focus after image drop"),
                 QT_TRANSLATE_NOOP(
                     "Setting", "Set whether Brimlow should be the active window after dropping an image into it.")));
    add("SelectNew", true, 2,
        labelled(QT_TRANSLATE_NOOP("Setting", "Select and pack new images"),
                 QT_TRANSLATE_NOOP("Setting", "Enable to auto-arrange images as soon as they are added.")));
    // Stored as an index, from 0 for Optimal to 3 for Path. The default of 0 packs by optimal
    // arrangement.
    add("SelectNewPackMethod", 0, 2,
        withOptions(labelled(QT_TRANSLATE_NOOP("Setting", "Pack new by"),
                             QT_TRANSLATE_NOOP("Setting",
                                               "Set the order of arrangement for newly added images. Set to pack by "
                                               "optimal arrangement, name or addition.")),
                    {QT_TRANSLATE_NOOP("Setting", "Optimal"), QT_TRANSLATE_NOOP("Setting", "Name"),
                     QT_TRANSLATE_NOOP("Setting", "Addition"), QT_TRANSLATE_NOOP("Setting", "Path")}));
    addConnected(
        "ScaleOnResize", false,
        labelled(QT_TRANSLATE_NOOP("Setting", "Scale scene on window resize"),
                 QT_TRANSLATE_NOOP(
                     "Setting",
                     "Enable to allow the canvas zoom to keep up accordingly when resizing the Brimlow window, "
                     "instead of staying static and cropping the view area.")),
        [this](const QVariant&, const QVariant& value) { view->setScaleOnResize(value.toBool()); }, 0);
    // The description is added separately because labelled takes only fixed literals, while this
    // text has a place for the name of the modifier key. A TrString carries the text together with
    // its argument.
    QVariantMap autoLoad = labelled(QT_TRANSLATE_NOOP("Setting", "Auto open last scene on start up"));
    autoLoad.insert(QStringLiteral("description"),
                    QVariant::fromValue(TrString("Setting",
                                                 "Enable to always open the most recently closed scene every time you "
                                                 "start Brimlow. When enabled, hold %0 while starting Brimlow to "
                                                 "temporarily disable this setting.")
                                            .arg(ctrl)));
    add("AutoLoad", false, 2, autoLoad);
    // Stored by enumerator name, so the first word of each pair must spell an enumerator of the
    // Application enumeration exactly. The labels beside them can be reworded freely.
    add("OpenFilesIn", QVariant::fromValue(Application::NewWindow), 2,
        withNamedOptions(
            labelled(
                QT_TRANSLATE_NOOP("Setting", "Open files in"),
                QT_TRANSLATE_NOOP(
                    "Setting",
                    "Set whether double clicking a file opens it in a new or existing Brimlow window. Also known as "
                    "single application mode.<br><br><b>New window</b> opens files in a new Brimlow "
                    "instance.<br><br><b>Current window</b> opens files in the current window, replacing what is "
                    "already in the scene.<br><br><b>Window with scene open</b> makes sure there is only one window "
                    "for the same scene at a time. If the same scene is opened again, the window with that scene "
                    "already open will be raised instead.")),
            {{"NewWindow", QT_TRANSLATE_NOOP("Setting", "New window")},
             {"CurrentWindow", QT_TRANSLATE_NOOP("Setting", "Current window")},
             {"NewOrExisting", QT_TRANSLATE_NOOP("Setting", "Window with scene open")}}));
    // The default of 2 is the third entry, All.
    addConnected(
        "DrawImageBorders", 2,
        withOptions(
            labelled(QT_TRANSLATE_NOOP("Setting", "Image borders"),
                     QT_TRANSLATE_NOOP("Setting",
                                       "Set visibility of image borders to only when selected, all always, or off.")),
            {QT_TRANSLATE_NOOP("Setting", "Off"), QT_TRANSLATE_NOOP("Setting", "Selected only"),
             QT_TRANSLATE_NOOP("Setting", "All")}),
        [this](const QVariant&, const QVariant& value) {
            // The mode changes how every item is drawn, so a repaint follows. An empty rectangle
            // tells QGraphicsScene to update the whole scene.
            scene->setItemBorderMode(value.toInt());
            scene->update(QRectF());
        },
        0);
    // The order of the entries counts, not the order in the description: 0 zooms, 1 pans and 2
    // does nothing.
    add("WheelFunctionality", 0, 2,
        withOptions(
            labelled(QT_TRANSLATE_NOOP("Setting", "Scroll wheel functionality"),
                     QT_TRANSLATE_NOOP("Setting",
                                       "Set scroll wheel interaction behavior: Pan canvas, zoom canvas or nothing.")),
            {QT_TRANSLATE_NOOP("Setting", "Zoom canvas"), QT_TRANSLATE_NOOP("Setting", "Pan canvas"),
             QT_TRANSLATE_NOOP("Setting", "None")}));
    add("InvertWheel", false, 2,
        labelled(QT_TRANSLATE_NOOP("Setting", "Invert scroll wheel"),
                 QT_TRANSLATE_NOOP("Setting", "Invert the scroll wheel direction.")));
    // Built in two steps like AutoLoad, since this description names the modifier key as well.
    QVariantMap trackpad = labelled(QT_TRANSLATE_NOOP("Setting", "Trackpad gestures"));
    trackpad.insert(QStringLiteral("description"),
                    QVariant::fromValue(TrString("Setting",
                                                 "Enables support for two finger pan and pinch to zoom.<br><br>While "
                                                 "disabled, trackpad gestures will behave the same as a mouse scroll "
                                                 "wheel.<br><br>While enabled, hold <b>%0</b> during two finger pan "
                                                 "to simulate a mouse scroll wheel.")
                                            .arg(ctrl)));
    // The initial value is applied at once, so gestures are set up at start without waiting for a
    // change.
    addConnected("TrackpadGestures", true, trackpad,
                 [this](const QVariant&, const QVariant& value) { applyTrackpadGestures(value.toBool()); },
                 Setting::EmitInitialValue);
    add("DoubleClickImageFocus", true, 2,
        labelled(QT_TRANSLATE_NOOP("Setting", "Double click image to focus"),
                 QT_TRANSLATE_NOOP("Setting", "Set whether double clicking on an image will focus it.")));
    // The settings window is made on first use; until then the window holds the dialog.
    autoOptimizeRulesDialog = new AutoOptimizeRulesDialog(this, this, *this, *imageCache);
    addBlockingConnection(autoOptimizeRulesDialog->questionConnection());
    // The signal reports later edits of the rules. It is connected before the first call below,
    // and both ways end in applyConvertRules.
    connect(autoOptimizeRulesDialog, &AutoOptimizeRulesDialog::rulesChanged, this, &MainWindow::applyConvertRules);
    // Brings the loader and the relink handler up to date with the rules the dialog holds now. It
    // reads them from the dialog, so the dialog has to be made first.
    applyConvertRules();
    addConnected(
        "TransformGizmo", true,
        labelled(QT_TRANSLATE_NOOP("Setting", "Enable transform gizmo"),
                 QT_TRANSLATE_NOOP("Setting",
                                   "Enable to show a transform gizmo around the selected images that "
                                   "can be interacted with to rotate and scale images.")),
        [this](const QVariant&, const QVariant& value) { view->setTransformGizmoEnabled(value.toBool()); }, 0);
    // Governs only what is drawn: as the description says, handles that are not shown can still be
    // used.
    add("TransformGizmoDisplayMode", 0, 2,
        withOptions(
            labelled(QT_TRANSLATE_NOOP("Setting", "Visibility"),
                     QT_TRANSLATE_NOOP("Setting",
                                       "Set visibility of the transform gizmo handles. Choose to show all, only "
                                       "borders, only handles or invisible. The handles stay interactable even "
                                       "when invisible.")),
            {QT_TRANSLATE_NOOP("Setting", "All"), QT_TRANSLATE_NOOP("Setting", "Only box"),
             QT_TRANSLATE_NOOP("Setting", "Only handles"), QT_TRANSLATE_NOOP("Setting", "Invisible")}));
    // The default diameter is 10 pixels, within a range of 2 to 100.
    add("TransformGizmoHandleSize", 10, 2,
        withRange(labelled(QT_TRANSLATE_NOOP("Setting", "Handle size"),
                           QT_TRANSLATE_NOOP("Setting", "Set diameter of transform gizmo handle.")),
                  2, 100, QT_TRANSLATE_NOOP("Setting", "px")));
    add("TransformGizmoFadeWhenInactive", true, 2,
        labelled(QT_TRANSLATE_NOOP("Setting", "Fade out when application is inactive"),
                 QT_TRANSLATE_NOOP(
                     "Setting", "Set if the transform gizmo should fade out when Brimlow is not the active window.")));
    // On a desktop these five settings do not exist and applicationSetting returns null for their
    // names, so code that reads them needs a fallback of its own.
    if (tablet) {
        // Inside this branch int(tablet) is 1, so the default is Lollipop.
        add("TransformGizmoRotationMode", int(tablet), 2,
            withOptions(labelled(QT_TRANSLATE_NOOP("Setting", "Rotation mode")),
                        {QT_TRANSLATE_NOOP("Setting", "Corners"), QT_TRANSLATE_NOOP("Setting", "Lollipop")}));
        // This setting and the three after it go into the developer group instead of the frame's
        // group, which is why the last argument is given.
        add("TransformGizmoLollipopHandleSize", 14, 2,
            withRange(labelled(QT_TRANSLATE_NOOP("Setting", "Lollipop handle size")), 1, 999), devGroup);
        add("TransformGizmoLollipopLength", 40, 2,
            withRange(labelled(QT_TRANSLATE_NOOP("Setting", "Lollipop length")), 1, 999), devGroup);
        add("PinchDeadzoneSize", 200, 2,
            withRange(labelled(QT_TRANSLATE_NOOP("Setting", "Pinch deadzone size")), 1, 9999), devGroup);
        add("PinchDeadzoneResetDelay", 200, 2,
            withRange(labelled(QT_TRANSLATE_NOOP("Setting", "Pinch deadzone reset delay (ms)")), 1, 9999), devGroup);
    }
    addConnected(
        "ActivateSelectedImages", true,
        labelled(QT_TRANSLATE_NOOP("Setting", "Bring selected images to front"),
                 QT_TRANSLATE_NOOP("Setting",
                                   "Set whether selecting an image should re-arrange the layer order of the images.")),
        [this](const QVariant&, const QVariant& value) { view->setActivateSelectedImages(value.toBool()); }, 0);
    // The default is the limit the command handler has at this moment, so the number is kept in
    // one place. The name speaks of redos, but the handler sets the undo limit. The range starts
    // at 1, so a history of no steps is not offered.
    addConnected(
        "Redos", commandHandler->undoLimit(),
        withRange(
            labelled(QT_TRANSLATE_NOOP("Setting", "Undo history size"),
                     QT_TRANSLATE_NOOP(
                         "Setting", "Set how many undo states are available. Larger history sizes take up more RAM.")),
            1, 9999),
        [this](const QVariant&, const QVariant& value) { commandHandler->setUndoLimit(value.toInt()); }, 0);
    // A padding of 0 is allowed and places aligned items edge to edge.
    addConnected(
        "Alignment Padding", 10,
        withRange(labelled(QT_TRANSLATE_NOOP("Setting", "Alignment padding"),
                           QT_TRANSLATE_NOOP(
                               "Setting", "Set the spacing between aligned items when organizing images, in pixels.")),
                  0, 999, QT_TRANSLATE_NOOP("Setting", "px")),
        [this](const QVariant&, const QVariant& value) { view->setAlignmentPadding(value.toInt()); }, 0);
    addConnected(
        "MoveThreshold", 5,
        withRange(labelled(QT_TRANSLATE_NOOP("Setting", "Move window threshold"),
                           QT_TRANSLATE_NOOP("Setting",
                                             "Adjust distance threshold between moving the Brimlow "
                                             "window and opening the right click menu, in pixels.")),
                  0, 999, QT_TRANSLATE_NOOP("Setting", "px")),
        [this](const QVariant&, const QVariant& value) { frame->setMoveThreshold(value.toInt()); }, 0);
    // The range starts at 1, where the move threshold above allows 0, so the offered values always
    // leave an edge that can be grabbed to resize the window.
    addConnected(
        "ResizeBorder", 10,
        withRange(labelled(QT_TRANSLATE_NOOP("Setting", "Resize border width"),
                           QT_TRANSLATE_NOOP("Setting",
                                             "Adjust size of the interactable edge/corner area for "
                                             "resizing the Brimlow window, in pixels.")),
                  1, 999, QT_TRANSLATE_NOOP("Setting", "px")),
        [this](const QVariant&, const QVariant& value) { frame->setResizePadding(value.toInt()); }, 0);
    addConnected(
        "PopupLabelEnabled", true,
        labelled(
            QT_TRANSLATE_NOOP("Setting", "Show window state change popup"),
            QT_TRANSLATE_NOOP(
                "Setting", "Enable or disable the notification popping up when maximizing, setting window mode etc.")),
        [this](const QVariant&, const QVariant& value) { frame->setPopupMessagesEnabled(value.toBool()); }, 0);
    // The default is an index worked out from the device: 3 + 0 gives "Bottom right" on a desktop,
    // and 3 + 1 gives "Don't show" on a tablet. The pointer is kept because the default is
    // compared once more below.
    Setting* placement =
        add("SceneStatusIconPlacement", 3 + int(tablet), 2,
            withOptions(labelled(QT_TRANSLATE_NOOP("Setting", "Scene status icon"),
                                 QT_TRANSLATE_NOOP("Setting",
                                                   "Set the position and visibility of the scene status icon. "
                                                   "This icon shows the scene locked state and if any background "
                                                   "loading is ongoing.")),
                        {QT_TRANSLATE_NOOP("Setting", "Top left"), QT_TRANSLATE_NOOP("Setting", "Top right"),
                         QT_TRANSLATE_NOOP("Setting", "Bottom left"), QT_TRANSLATE_NOOP("Setting", "Bottom right"),
                         QT_TRANSLATE_NOOP("Setting", "Don't show")}));
    // The icon over the canvas registered the key first, with the desktop's default; a tablet hides
    // it unless the user chose a place.
    if (placement->defaultValue() != QVariant(3 + int(tablet)) && settingsHandler)
        settingsHandler->setDefaultValue(placement->key(), 3 + int(tablet));
    // Stored by enumerator name like OpenFilesIn. The handler passes on the whole QVariant instead
    // of a converted number, and the initial value is applied at once so that the cache starts in
    // the chosen mode.
    addConnected(
        "PerformanceMode", QVariant::fromValue(OnDisk),
        withNamedOptions(
            labelled(
                QT_TRANSLATE_NOOP("Setting", "Performance mode"),
                QT_TRANSLATE_NOOP(
                    "Setting",
                    "<b>No cache</b> uses minimum memory, but high CPU usage and is slower at displaying images as "
                    "you move around the canvas.<br><br><b>Cache on disk</b> uses minimum memory, but high disk and "
                    "CPU usage.<br><br><b>In memory</b> runs faster, prioritizing quality, but high memory "
                    "usage.<br><br><b>In memory, low zoom quality</b> is the fastest setting, with a medium memory "
                    "usage at the cost of lower image quality.")),
            {{"NoCache", QT_TRANSLATE_NOOP("Setting", "No cache")},
             {"OnDisk", QT_TRANSLATE_NOOP("Setting", "Cache on disk")},
             {"InMemory", QT_TRANSLATE_NOOP("Setting", "In memory")},
             {"InMemoryNoMips", QT_TRANSLATE_NOOP("Setting", "In memory, low zoom quality")}}),
        [this](const QVariant&, const QVariant& value) { applyPerformanceMode(value); }, Setting::EmitInitialValue);
    // The cache is process-wide; the handler reaches it without the window.
    addConnected(
        "CompressStreamedImages", true, labelled(QT_TRANSLATE_NOOP("Setting", "Compress streamed images on disk")),
        [cache = imageCache](const QVariant&, const QVariant& value) { cache->setCompressOnDisk(value.toBool()); },
        Setting::EmitInitialValue, devGroup);
    // The value is a share of the cores, from 0.1 to 1.0, and not a number of cores. The lower
    // limit keeps the share from reaching zero.
    QVariantMap cpuUsage = withRange(labelled(QT_TRANSLATE_NOOP("Setting", "CPU core allocation"),
                                              QT_TRANSLATE_NOOP("Setting",
                                                                "Sets CPU core usage for loading. Lower to "
                                                                "prevent Brimlow from impacting other "
                                                                "resource-sensitive applications.")),
                                     0.1, 1.0);
    // The stored value stays a fraction and the factor is only metadata for showing it: 0.1
    // appears as 10 and 1.0 as 100, which matches the per cent sign added next.
    cpuUsage.insert(QStringLiteral("multiplier"), 100);
    // Inserted by hand because withRange would treat the suffix as a translatable text of the
    // settings, and the sign is the same in every language.
    cpuUsage.insert(QStringLiteral("suffix"), QVariant::fromValue(TrString(QString(), QStringLiteral("%"))));
    addConnected("CPUUsage", 1.0, cpuUsage,
                 [this](const QVariant&, const QVariant& value) { applyCpuUsage(value); }, Setting::EmitInitialValue);
    add("AutoParentPastedNotes", false, 2,
        labelled(
            QT_TRANSLATE_NOOP("Setting", "Auto parent pasted notes"),
            QT_TRANSLATE_NOOP(
                "Setting", "Automatically set the parent of pasted notes to the currently selected image or group.")));
    // The last argument moves this setting into the Appearance group, where the flags have to be
    // given first, as 0.
    addConnected(
        "MainWindowBorder", true,
        labelled(QT_TRANSLATE_NOOP("Setting", "Main window border"),
                 QT_TRANSLATE_NOOP("Setting", "Turn the 1 pixel border of the Brimlow window on or off.")),
        [this](const QVariant&, const QVariant& value) { applyMainWindowBorder(value.toBool()); }, 0,
        QStringLiteral("Appearance"));
    add("DisableMouseTransparencyOnActivate", true, 2,
        labelled(QT_TRANSLATE_NOOP("Setting", "Disable mouse transparency on activate"),
                 QT_TRANSLATE_NOOP("Setting",
                                   "Automatically disable mouse transparency when the Brimlow window is activated.")));
    // Counted in seconds. The range starts at 1, so a slideshow without any pause between images
    // is not offered.
    add("SlideshowInterval", 10, 2,
        withRange(
            labelled(QT_TRANSLATE_NOOP("Setting", "Slideshow time interval"),
                     QT_TRANSLATE_NOOP("Setting", "Adjust how long every image is shown in a slideshow, in seconds.")),
            1, 99999, QT_TRANSLATE_NOOP("Setting", "sec")));
    // Stored by name, which has to match an enumerator of SlideshowControls; the same holds for
    // the fade mode after it.
    add("SlideshowStepMode", QVariant::fromValue(SlideshowControls::Ordered), 2,
        withNamedOptions(
            labelled(
                QT_TRANSLATE_NOOP("Setting", "Slideshow step order"),
                QT_TRANSLATE_NOOP(
                    "Setting",
                    "Set in which order images should be shown in the slideshow.<br><br><b>Ordered</b> shows images "
                    "in the order in the hierarchy view.<br><br><b>Shuffle</b> will randomize the order, but make "
                    "sure every image is shown once before looping.<br><br><b>Random</b> shows images in a "
                    "completely random order.")),
            {{"Ordered", QT_TRANSLATE_NOOP("Setting", "Ordered")},
             {"Shuffle", QT_TRANSLATE_NOOP("Setting", "Shuffle")},
             {"Random", QT_TRANSLATE_NOOP("Setting", "Random")}}));
    add("SlideshowFadeMode", QVariant::fromValue(SlideshowControls::Controls), 2,
        withNamedOptions(
            labelled(QT_TRANSLATE_NOOP("Setting", "Slideshow UI fade mode"),
                     QT_TRANSLATE_NOOP("Setting",
                                       "Set whether the whole slideshow UI fades out or leaves the timer visible.")),
            {{"Controls", QT_TRANSLATE_NOOP("Setting", "Controls")},
             {"All", QT_TRANSLATE_NOOP("Setting", "All")},
             {"None", QT_TRANSLATE_NOOP("Setting", "None")}}));
    QVariantMap temporary = labelled(
        QT_TRANSLATE_NOOP("Setting", "Temporary directory location"),
        QT_TRANSLATE_NOOP(
            "Setting",
            "Change where Brimlow saves temporary files. Empty here means it will use the system default temporary "
            "directory.<br><br> If you're experiencing slow saves or don't have enough disk space on the system disk it "
            "might help to move this to a secondary drive where you keep your Brimlow scenes."));
    // The folder in use at this moment is offered as the placeholder, so an empty field still
    // shows where temporary files go. It is read once here and does not follow later changes.
    temporary.insert(QStringLiteral("placeholder"), localServer.tempDirectory());
    temporary.insert(QStringLiteral("folder"), true);
    // The empty group selects the frame's group; it is written out only to reach the last
    // argument, which marks the setting as private.
    add("TemporaryDirectory", QString(), 2, temporary, QString(), 1);
    // There is no default on purpose: askAnalyticsConsent asks only while the setting is at its
    // default, and with a default of false a refusal would look the same as no answer.
    add("AllowAnalytics", QVariant(), 2,
        labelled(QT_TRANSLATE_NOOP("Setting", "Allow sending anonymous analytics"),
                 QT_TRANSLATE_NOOP(
                     "Setting",
                     "No personal data or images will be sent, only statistics. This data will be used to make Brimlow "
                     "better. For a complete overview of what data is collected, please see the privacy policy.")),
        QStringLiteral("Analytics Settings"), 1);
    {
        // Made through a handle of its own: the window reads and deletes it through its member.
        // The hint reads the value through that member, which is set only once the object is
        // made, so the hint is brought up to date once more then.
        std::unique_ptr<Setting> placeholder;
        Setting::createConnected(
            placeholder, QStringLiteral("ShowEmptyScenePlaceholder"), true, 2, 0, group, QVariantMap(), this,
            [this] { updateEmptySceneHint(scene->isCleared()); }, Setting::EmitInitialValue);
        // Ownership passes to the raw member here, so the setting never enters
        // applicationSettings; applicationSetting looks at the member separately.
        showEmptyScenePlaceholderSetting = placeholder.release();
        updateEmptySceneHint(scene->isCleared());
    }
    // The base address of the maker's services: no page shows it, the command line may set it.
    add("WebAddress", QString(), 1, QVariantMap(), QString(), 1);
    add("LastStyle", QVariant(), 0, QVariantMap(), QStringLiteral("Note"));
    add("HierarchySize", QVariant(), 0);
    // Has no handler: updateWindowTitle reads the value each time it builds the title, so a change
    // shows with the next update of the title.
    add("ShowFullPathInTitlebar", false, 2);
    // Empty means that the user is asked. confirmImageOverwrite writes "Replace" or "Keep both"
    // here when the choice is to be remembered, and any other text leads to the question again.
    add("ExportImageReplace", QString(), 0);
    // Sets a switch in ImageUtils that does not belong to a window, so the handler captures
    // nothing.
    addConnected("ConvertColorProfiles", true, QVariantMap(),
                 [](const QVariant&, const QVariant& value) { ImageUtils::setConvertColorProfiles(value.toBool()); },
                 Setting::EmitInitialValue);
    // The handler takes no value: it only tells updateColorProfile that the choice has changed.
    addConnected(
        "UseScreenColorProfile", false,
        labelled(QT_TRANSLATE_NOOP("Setting", "Use screen color profile"),
                 QT_TRANSLATE_NOOP(
                     "Setting",
                     "Render images using the screen's color profile for more accurate color representation. "
                     "Brimlow will try to use the profile of the screen it is on. When this is not enabled "
                     "images are rendered with a standard sRGB color profile. Enabling this option might impact "
                     "loading performance.")),
        [this] { updateColorProfile(); }, 0);
    // Remembered per window rather than a preference, so of storage kind 0.
    std::unique_ptr<Setting> sampling;
    // Calls createConnected directly because addConnected would fix the storage kind at 2.
    Setting::createConnected(
        sampling, QStringLiteral("DefaultImageSampling"), QStringLiteral("Bilinear"), 0, 0, group,
        withNamedOptions(
            labelled(
                QT_TRANSLATE_NOOP("Setting", "Default image sampling"),
                QT_TRANSLATE_NOOP(
                    "Setting",
                    "Set the default image sampling for newly added images.<br><br><b>Bilinear</b> blends pixels for "
                    "a smoother look but will look blurry when zoomed in.<br><br><b>Nearest neighbor</b> renders "
                    "pixels as they are which can be useful for pixel art.<br><br>This can be changed per image "
                    "with the 'Toggle bilinear sampling' action.")),
            {{"Bilinear", QT_TRANSLATE_NOOP("Setting", "Bilinear")},
             {"Nearest neighbor", QT_TRANSLATE_NOOP("Setting", "Nearest neighbor")}}),
        this, [this](const QVariant&, const QVariant& value) {
            // The comparison is with the stored name, not the translated label. Only the exact
            // word "Bilinear" turns smoothing on; any other value means nearest neighbor.
            imageLoader->setSmoothSampling(value.toString() == QLatin1String("Bilinear"));
        });
    // Added by hand, since this setting did not pass through addConnected. Without this step it
    // would be deleted at the end of the method and applicationSetting would not find it.
    applicationSettings.push_back(std::move(sampling));

    // Without a system tray neither the icon nor the setting is made. The icon comes first because
    // applyShowInTray does nothing while it is null; as a child of the window it is deleted with
    // it.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/icons/brimlow")), this);
        addConnected(
            "ShowInTray", false,
            labelled(
                QT_TRANSLATE_NOOP("Setting", "Show as tray icon"),
                QT_TRANSLATE_NOOP("Setting",
                                  "Enable to keep Brimlow as an icon in the system tray instead of a taskbar button.")),
            [this](const QVariant&, const QVariant& value) { applyShowInTray(value.toBool()); }, 0);
    }
    // Here the appearance page is asked for a language name it did not recognise; an empty answer
    // means there is nothing to tell. The text is escaped after the name has been put in, so
    // markup characters in the name show as they are.
    if (const QString unknown = frame->appearancePage()->unknownLanguage(); !unknown.isEmpty() && toastHandler) {
        ToastOptions options;
        options.closable = true;
        options.timeout = 10000;
        toastHandler->queueMessage(Tr("MainWindow", "There is no language \"%1\": the texts are shown in English.")
                                       .arg(unknown)
                                       .translate()
                                       .toHtmlEscaped(),
                                   options);
    }
    // Settings made later, on first need, are reported when they are read.
    if (settingsHandler)
        settingsHandler->setProblemReporter([window = QPointer<MainWindow>(this)] {
            // The settings handler keeps this callback and may call it after the window is gone.
            // QPointer turns null when the window is destroyed, which a captured this would not
            // do.
            if (window)
                window->reportSettingsFileProblems();
        });
}

// Can run many times, as the settings handler calls it when it has something to report. It queues
// up to three notices: a settings file moved aside, unknown names on the command line, and
// replaced values. Each has an id of its own, so they do not take each other's place.
void MainWindow::reportSettingsFileProblems()
{
    if (!settingsHandler || !toastHandler)
        return;
    // One options object serves all three notices; only the id is changed before each is queued.
    ToastOptions options;
    options.closable = true;
    options.timeout = 0;
    // Names only, each on a line of its own: a notice does not wrap a long path. The log has the
    // full paths and every value.
    const QString file = QFileInfo(settingsHandler->fileName()).fileName();
    const QString moved = settingsHandler->movedAsidePath();
    // The path stays set after the file has been moved, so a flag makes sure that this notice is
    // queued once, however often the method runs.
    if (!moved.isEmpty() && !settingsFileMoveReported) {
        settingsFileMoveReported = true;
        options.id = QStringLiteral("MainWindow::settingsFileMoved");
        // The order of the last steps matters: escaping comes first, and only then do the line
        // breaks become markup. The other way round, the break tags would be escaped too and
        // appear as text.
        toastHandler->queueMessage(Tr("MainWindow", "The settings file %1 could not be read.\nIt was kept as %2.\nThe "
                                                    "settings start from their defaults.")
                                       .arg(file)
                                       .arg(QFileInfo(moved).fileName())
                                       .translate()
                                       .toHtmlEscaped()
                                       .replace(QLatin1Char('\n'), QLatin1String("<br>")),
                                   options);
    }
    if (const QStringList unknown = settingsHandler->unknownCommandLineKeys(); !unknown.isEmpty()) {
        QStringList names;
        // Keeps the part after the last slash, so a key such as "Group/AutoLod" is listed as
        // "AutoLod". A key without a slash is kept whole.
        for (const QString& key : unknown)
            names.append(key.section(QLatin1Char('/'), -1));
        options.id = QStringLiteral("MainWindow::settingsUnknown");
        toastHandler->queueMessage(Tr("MainWindow", "The command line sets settings that Brimlow does not have.\nThey "
                                                    "were not written:\n%1")
                                       .arg(names.join(QStringLiteral(", ")))
                                       .translate()
                                       .toHtmlEscaped()
                                       .replace(QLatin1Char('\n'), QLatin1String("<br>")),
                                   options);
    }
    // These keys are tested last because the early return for an empty list would otherwise skip
    // the two notices above.
    const QStringList keys = settingsHandler->replacedKeys();
    if (keys.isEmpty())
        return;
    // Limits the notice to four names: four keys are listed in full, while five or more give the
    // first four and an ellipsis. The type is qsizetype because std::min needs both arguments to
    // be of the same type as the list's size.
    constexpr qsizetype shown = 4;
    QStringList names;
    for (qsizetype i = 0; i < std::min(keys.size(), shown); ++i)
        names.append(keys.at(i).section(QLatin1Char('/'), -1));
    if (keys.size() > shown)
        names.append(QStringLiteral("\u2026"));
    // A later replacement updates the same notice.
    options.id = QStringLiteral("MainWindow::settingsReplaced");
    toastHandler->queueMessage(Tr("MainWindow", "Some values in %1 did not fit.\nThese settings are back at their "
                                                "defaults:\n%2")
                                   .arg(file)
                                   .arg(names.join(QStringLiteral(", ")))
                                   .translate()
                                   .toHtmlEscaped()
                                   .replace(QLatin1Char('\n'), QLatin1String("<br>")),
                               options);
}

// Tells the user which actions have more key bindings in the settings file than can be used. An
// empty list queues nothing. The settings handler is needed only for the name of the file.
void MainWindow::reportIgnoredKeyBindings(const QStringList& names)
{
    if (!toastHandler || names.isEmpty() || !settingsHandler)
        return;
    ToastOptions options;
    options.closable = true;
    options.timeout = 0;
    // A later name updates the same notice.
    options.id = QStringLiteral("MainWindow::keyBindingsIgnored");
    constexpr qsizetype shown = 4;
    // mid copes with shorter lists, so two names simply give two. The test below uses the full
    // list, so the ellipsis appears only when names were really left out.
    QStringList listed = names.mid(0, shown);
    if (names.size() > shown)
        listed.append(QStringLiteral("\u2026"));
    // The limit is taken from KeyBinder, so the text stays right when that constant changes; one
    // argument fills both places marked %2. Escaping comes before the line breaks are turned into
    // markup, as in the notices above.
    toastHandler->queueMessage(Tr("MainWindow", "%1 holds more than %2 key bindings for an action.\nOnly the first "
                                                "%2 are used for:\n%3")
                                   .arg(QFileInfo(settingsHandler->fileName()).fileName())
                                   .arg(KeyBinder::maxRowsPerAction)
                                   .arg(listed.join(QStringLiteral(", ")))
                                   .translate()
                                   .toHtmlEscaped()
                                   .replace(QLatin1Char('\n'), QLatin1String("<br>")),
                               options);
}

// borderStyleId holds both the state and the handle: a negative value means the border is shown,
// any other is the id of the style that hides it. Calling this twice with the same value therefore
// changes nothing, and the style is never added a second time.
void MainWindow::applyMainWindowBorder(bool border)
{
    if (!border && borderStyleId < 0) {
        borderStyleId = frame->appearancePage()->addStyle(QStringLiteral("MainFrame { border: none; }"));
        // Removes the one pixel kept free for the border, so the content reaches the window's
        // edge; the other branch restores it.
        frame->layout()->setContentsMargins(0, 0, 0, 0);
    } else if (border && borderStyleId >= 0) {
        frame->layout()->setContentsMargins(1, 1, 1, 1);
        frame->appearancePage()->removeStyle(borderStyleId);
        // Back to the mark for "no style added"; without it, the next attempt to hide the border
        // would be ignored.
        borderStyleId = -1;
    }
}

void MainWindow::applyShowInTray(bool inTray)
{
    if (!trayIcon)
        return;
    trayIcon->setVisible(inTray);
    // Read before the flags change, because setWindowFlags hides a window that is showing. Only a
    // window that was visible is shown again at the end, so a hidden one does not pop up.
    const bool wasVisible = isVisible();
    // Qt::SubWindow keeps the window off the taskbar while the tray icon stands for it.
    const Qt::WindowFlags trayBits = Qt::WindowFlags(Qt::SubWindow);
    if (inTray) {
        // Adds to the flags already set instead of replacing them, so choices such as staying on
        // top survive the switch.
        setWindowFlags(windowFlags() | trayBits);
        trayIcon->showMessage(tr("Brimlow"), tr("Tray icon mode enabled!"), QSystemTrayIcon::NoIcon, 3000);
    } else {
        setWindowFlags(windowFlags() & ~trayBits);
    }
    if (wasVisible)
        show();
}

// Runs once during setup and then each time the dialog reports changed rules. Loader and relink
// handler get the same list, so newly loaded and relinked images are treated by the same rules.
void MainWindow::applyConvertRules()
{
    ImageUtils::ImageConvertRuleList rules = autoOptimizeRulesDialog->getRules();
    imageLoader->setConvertRules(rules);
    relinkHandler->setConvertRules(rules);
    // The move has to come last, since the local list must not be relied on afterwards.
    convertRules = std::move(rules);
}
