// The settings window's pages, their rows and buttons, the key binder, and the actions that open
// the window on a page.

#include "shell/MainWindow.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "reading/HtmlUtils.h"
#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "core/Settings.h"
#include "core/SettingsHandler.h"
#include "core/TrString.h"
#include "core/Translator.h"
#include "files/RecentFilesHandler.h"
#include "imagemanagement/AutoOptimizeRulesDialog.h"
#include "online/AutoUpdater.h"
#include "online/UpdateIcon.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/CustomizeSettings.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/CustomizeWindowTab.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/MainFrame.h"
#include "shell/SettingsFooterWidget.h"
#include "shell/TitleBarHandler.h"
#include "tools/LogDialog.h"
#include "tools/PlatformHandler.h"
#include "view/GraphicsView.h"
#include "widgets/ComboBox.h"
#include "widgets/IconButton.h"
#include "widgets/SpinBox.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFrame>
#include <QListView>
#include <QPushButton>
#include <QSize>

namespace {

// Builds the pages of the settings window in two stages. At start, setupKeyBinder makes the key
// binder, registers an opening action for each page title and hands the frame a builder callback.
// When the frame runs that callback, createSettingsUi fills the window page by page and
// createSystemPage adds the last one. Pages, tabs and opening actions are matched by the
// untranslated source text of the title, so that text is a key as well as a label. Buttons and
// icons whose text or state changes later are kept in members, which retranslateTexts and the
// update check row test for null before use.
TrString settingTr(const char* text)
{
    return TrString("Setting", text);
}

// The page titles with the icons of their buttons, in the order of the window.
struct PageTitle
{
    // Source text in the "Setting" context. It is also the key in settingsPages and the first part
    // of the opening action's name, so changing it changes that name too.
    const char* title;
    const char* icon;
};

// createSettingsUi and createSystemPage pick entries by fixed index, 0 to 6, so moving or
// inserting an entry means adjusting those indexes. QT_TRANSLATE_NOOP only marks the literal for
// extraction; the translatable string is made when the title passes through settingTr.
constexpr PageTitle pageTitles[] = {
    {QT_TRANSLATE_NOOP("Setting", "Performance"), ":/icons/gauge.svg"},
    {QT_TRANSLATE_NOOP("Setting", "Appearance"), ":/icons/palette.svg"},
    {QT_TRANSLATE_NOOP("Setting", "Saving and loading"), ":/icons/saveload.svg"},
    {QT_TRANSLATE_NOOP("Setting", "Window"), ":/icons/window.svg"},
    {QT_TRANSLATE_NOOP("Setting", "Images"), ":/icons/images.svg"},
    {QT_TRANSLATE_NOOP("Setting", "Keyboard shortcuts"), ":/icons/keyboard.svg"},
    {QT_TRANSLATE_NOOP("Setting", "System"), ":/icons/update.svg"},
};

// A row's editor sits in a holder inside the row.
QWidget* rowOf(QWidget* editor)
{
    // Null is carried through both steps: a null editor, an editor without a parent, or a holder
    // without a parent all give a null row, which the caller has to test for.
    QWidget* holder = editor ? editor->parentWidget() : nullptr;
    return holder ? holder->parentWidget() : nullptr;
}

// A frame whose buttons sit at the right end of a settings row.
QFrame* buttonsFrame(QBoxLayout*& layout)
{
    // The frame starts without a parent; callers hand it to addWidgetRow. The layout goes back
    // through the reference parameter so that callers can append their widgets.
    auto* frame = new QFrame();
    layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The stretch goes in first and takes up the free width, so widgets appended after it are
    // pushed to the right.
    layout->addStretch();
    return frame;
}

QPushButton* systemButton(const QString& text, QWidget* parent)
{
    // The text arrives already translated and is fixed from here on, so a button that must follow
    // a language change also needs a member and a line in retranslateTexts.
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("systemButton"));
    return button;
}

} // namespace

void MainWindow::setupKeyBinder()
{
    // Made at start, not with the settings window: it is what applies the stored bindings. It has
    // no parent until the settings window takes it: as a hidden child of this window it would be
    // styled whole when the window is first shown.
    keyBinder = new KeyBinder(nullptr);
    // Rows past the binder's bound may be met while it is made or when aliases are added later.
    connect(keyBinder, &KeyBinder::rowsIgnored, this, &MainWindow::reportIgnoredKeyBindings);
    // A signal emitted inside the binder's constructor comes before the connection above and
    // reaches nobody, so the names gathered by then are reported once by hand.
    reportIgnoredKeyBindings(keyBinder->ignoredRowNames());

    // Further defaults, listed, restorable and deletable like the actions' own: the middle button
    // pans as the pan action's first binding does, the plus key of the main keyboard zooms in
    // unshifted (Ctrl++ names the pad's plus, and on a US layout "+" needs Shift, which the
    // opacity keeps), and that key with Shift raises the opacity as well.
    if (Action* pan = view->panAction(); pan && pan->bindingCount() > 0) {
        // Works on a copy of the pan action's first binding. Only the key sequence and the mouse
        // button are replaced; the rest of the binding carries over, which is what makes the
        // middle button pan in the same way.
        ActionBinding middle = pan->binding(0);
        middle.setKeySequence(QKeySequence());
        middle.setMouseButtons(Qt::MiddleButton);
        keyBinder->addDefaultAlias(pan, middle);
    }
    // Looked up by name among the view's actions. On an empty list value(0) gives null and the
    // cast keeps it null, so the alias is skipped when there is no such action.
    const QList<QAction*> zoomIn = ActionHandler::instance()->actions(QStringLiteral("Zoom in"), view);
    if (auto* zoomInAction = qobject_cast<Action*>(zoomIn.value(0)))
        keyBinder->addDefaultAlias(zoomInAction, ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_Equal), Qt::NoButton,
                                                               Qt::WindowShortcut, TriggerAction));
    // This action is looked up with the window itself as owner, not the view as for zooming in.
    const QList<QAction*> increase = ActionHandler::instance()->actions(QStringLiteral("Increase Master Opacity"), this);
    if (auto* increaseOpacity = qobject_cast<Action*>(increase.value(0)))
        keyBinder->addDefaultAlias(increaseOpacity, ActionBinding(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal),
                                                                  Qt::NoButton, Qt::WindowShortcut, TriggerAction));

    // The pages' opening actions exist from the start, so that their stored keys work before the
    // settings window is first made.
    for (const PageTitle& page : pageTitles)
        createSettingsTabAction(settingTr(page.title));
    // The callback ignores the window it is given, because createSettingsUi asks the frame for it.
    // It captures this, so the frame must not run it after the main window is gone.
    frame->setSettingsWindowBuilder([this](CustomizeWindow*) { createSettingsUi(); });
}

// Creates an empty scrollable page, adds it as a tab and records it under its source title. The
// page is made without a parent and handed over in addSettingsTab, which does nothing if there is
// no settings window; createSettingsUi has checked for the window before it calls this.
CustomizeSettings* MainWindow::addSettingsPage(const TrString& title, const QString& iconPath)
{
    auto* page = new CustomizeSettings(nullptr, CustomizeSettings::AddStretch | CustomizeSettings::Scrollable);
    addSettingsTab(page, title, iconPath);
    // Keyed by source text rather than translated text, so the lookup does not depend on the
    // language.
    settingsPages.insert(title.sourceText, page);
    return page;
}

// Finds a setting in the frame's settings group and may return null, after logging a warning.
// Callers test the result before they build a row from it.
Setting* MainWindow::findSetting(const QString& name) const
{
    // The key is group, slash, name: with a group G, the name GridStyle gives G/GridStyle.
    const QString key = frame->settingsGroup() + QLatin1Char('/') + name;
    Setting* setting = settingsHandler ? settingsHandler->setting(key) : nullptr;
    // Several parts of the window may read one setting; the row shows the copy that says what it is.
    if (setting && !setting->metadata().contains(QStringLiteral("label"))) {
        // The first copy with a label wins. If none has one, the setting found above is kept, so a
        // missing label alone never turns the result into null.
        for (Setting* copy : settingsHandler->allSettings().value(key)) {
            if (copy->metadata().contains(QStringLiteral("label"))) {
                setting = copy;
                break;
            }
        }
    }
    if (!setting) {
        qDebug().nospace().noquote() << Q_FUNC_INFO << ": ";
        qWarning().noquote() << QStringLiteral("Missing setting '%1'.").arg(key);
    }
    return setting;
}

// Runs from the callback set in setupKeyBinder, so keyBinder already exists when its tab is added.
// Rows are added in the order of the calls, and a setting that others hang under is fetched before
// them because their options need its pointer.
void MainWindow::createSettingsUi()
{
    CustomizeWindow* settingsWindow = frame->settingsWindow();
    if (!settingsWindow)
        return;
    // Both modes are read once, while the pages are built. They decide which rows are made at all,
    // so a later change of mode does not add or remove rows here.
    const bool devMode = isDevMode();
    const bool tabletMode = isTabletMode();
    using Options = CustomizeSettings::SettingsOptions;
    // Two ways to look up a setting. This one goes through applicationSetting and its result is
    // passed straight to a row; find goes through findSetting, which may give null, so its results
    // are tested first.
    const auto setting = [this](const char* name) { return applicationSetting(QString::fromLatin1(name)); };
    const auto find = [this](const char* name) { return findSetting(QString::fromLatin1(name)); };
    // Options for a row that depends on another setting. With a value, as in under(periodicSave,
    // true), the row is tied to that value of the parent; without one, as in under(wheel),
    // parentValue stays an invalid QVariant and names no particular value.
    const auto under = [](Setting* parent, const QVariant& value = QVariant()) {
        Options options;
        options.parent = parent;
        options.parentValue = value;
        return options;
    };

    // Performance
    CustomizeSettings* performance = addSettingsPage(settingTr(pageTitles[0].title), QLatin1String(pageTitles[0].icon));
    Setting* rules = find("AutoOptimizeRules");
    Setting* rulesPreset = find("AutoOptimizeRulesPreset");
    if (rules && rulesPreset) {
        ComboBox* presets = performance->addComboBox(rulesPreset);
        // The custom preset is offered once there are custom rules.
        if (auto* list = qobject_cast<QListView*>(presets->view()); list && rules->stringValue().isEmpty()) {
            // Row 4 is the fifth entry, the custom preset. Hiding it in the view leaves it in the
            // model, so the indexes of the other presets do not shift. A new entry before it would
            // mean changing the number here and in the handler below.
            list->setRowHidden(4, true);
            // The second argument is the new value: an empty text hides the row and anything else
            // shows it. With the list as context object, the connection ends when the list is
            // destroyed.
            connect(rules, &Setting::changed, list, [list](const QVariant&, const QVariant& value) {
                list->setRowHidden(4, value.toString().isEmpty());
            });
        }
        // The button shares the combo box's holder and is appended to the holder's layout. This
        // relies on addComboBox having put the editor into a parent that has a layout, since
        // neither is tested.
        auto* configure = new IconButton(QStringLiteral(":/yf/icons/cog.svg"), presets->parentWidget());
        configure->setObjectName(QStringLiteral("browse"));
        configure->setToolTip(tr("Configure custom optimization rules."));
        presets->parentWidget()->layout()->addWidget(configure);
        connect(configure, &QAbstractButton::clicked, this, [this] { autoOptimizeRulesDialog->exec(); });
        // Kept so that retranslateTexts can renew the tooltip, which was translated once above.
        autoOptimizeRulesButton = configure;
        addManageImagesRow(performance);
    }
    performance->addSpinBox(setting("Redos"));
    performance->addComboBox(setting("PerformanceMode"));
    performance->addSlider(setting("CPUUsage"));
    if (Setting* thumbnails = find("GenerateThumbnails"))
        performance->addSetting(thumbnails);
    if (devMode)
        performance->addCheckBox(setting("CompressStreamedImages"));
    Options temporary;
    temporary.confirmText =
        settingTr(QT_TRANSLATE_NOOP("Setting", "Temporary directory changes will only take effect after restarting "
                                               "Brimlow."));
    // The callback receives the current path to start from and returns the chosen one. value(0)
    // gives a default value when the dialog returns an empty list, so no index is read out of
    // range.
    performance->addFileBrowser(
        setting("TemporaryDirectory"),
        [this](const QString& current) {
            return platformHandler
                ->showFileDialog(2, tr("Select location for temporary directory"), 0, {}, QString(), current)
                .value(0);
        },
        temporary);

    // Appearance: the framework's page, with the window's rows among its own.
    ColorCustomizer* appearance = frame->appearancePage();
    // Called before the tab and the window's rows are added, because those rows are placed by
    // index among the rows the page has of its own.
    appearance->ensurePage();
    addSettingsTab(appearance, settingTr(pageTitles[1].title), QLatin1String(pageTitles[1].icon));
    // This page comes from the frame, not from addSettingsPage, so it has to be entered in
    // settingsPages by hand, under the same kind of key.
    settingsPages.insert(QLatin1String(pageTitles[1].title), appearance);
    Options at;
    // One options object is reused with a rising index: 1 for the title bar row, 2 for the grid
    // style, 3 for the window border. The rows under the grid style use options of their own and
    // set no index.
    at.index = 1;
    appearance->addComboBox(titleBarHandler->visibilitySetting(), at);
    at.index = 2;
    if (Setting* gridStyle = find("GridStyle")) {
        appearance->addSetting(gridStyle, at);
        if (Setting* snap = find("GridSnap"))
            appearance->addSetting(snap, under(gridStyle));
        if (devMode) {
            for (const char* name : {"GridSnapCellSize", "GridCellSize", "DotsCellSize", "GridSubdivideRate"})
                if (Setting* size = find(name))
                    appearance->addSetting(size, under(gridStyle));
        }
    }
    // Set outside the grid block, so the border row asks for position 3 even when GridStyle was
    // not found.
    at.index = 3;
    appearance->addCheckBox(setting("MainWindowBorder"), at);

    // Saving and loading
    CustomizeSettings* saving = addSettingsPage(settingTr(pageTitles[2].title), QLatin1String(pageTitles[2].icon));
    saving->addCheckBox(setting("Embed Local Files"));
    addManageImagesRow(saving);
    Setting* periodicSave = find("PeriodicSave");
    if (periodicSave)
        saving->addSetting(periodicSave);
    // The interval needs both settings: its row is tied to periodicSave being true, and without
    // that parent it is left out.
    if (Setting* interval = find("PeriodicSaveInterval"); interval && periodicSave)
        saving->addSpinBox(interval, under(periodicSave, true));
    if (Setting* unsaved = find("Unsaved Scene Behavior"))
        saving->addSetting(unsaved);
    saving->addCheckBox(setting("AutoLoad"));
    if (Setting* recentCount = find("NumOfRecentFiles")) {
        SpinBox* count = saving->addSpinBox(recentCount);
        // The recent files list is resized when editing ends, not at each change, so typing 25
        // does not first cut the list down to 2.
        connect(count, &SpinBox::editingFinished, this, [this] { recentFilesHandler->resizeList(); });
    }
    if (Setting* recentInEmptyScene = find("RecentInEmptyScene"))
        saving->addSetting(recentInEmptyScene);

    // Window
    CustomizeSettings* window = addSettingsPage(settingTr(pageTitles[3].title), QLatin1String(pageTitles[3].icon));
    window->addComboBox(setting("DefaultWindowMode"));
    Setting* wheel = setting("WheelFunctionality");
    window->addComboBox(wheel);
    window->addCheckBox(setting("InvertWheel"), under(wheel));
    window->addCheckBox(setting("TrackpadGestures"), under(wheel));
    // The order of the names is the order of the rows.
    for (const char* name : {"ScaleOnResize", "PopupLabelEnabled", "DropFocus", "LockWhileMaximized",
                             "MaximizedAboveTaskbar", "DoubleClickTaskbarToMaximize",
                             "DisableMouseTransparencyOnActivate"})
        window->addCheckBox(setting(name));
    window->addSpinBox(setting("ResizeBorder"));
    window->addSpinBox(setting("MoveThreshold"));
    window->addComboBox(setting("OpenFilesIn"));
    if (!tabletMode)
        window->addComboBox(setting("SceneStatusIconPlacement"));

    // Images
    CustomizeSettings* images = addSettingsPage(settingTr(pageTitles[4].title), QLatin1String(pageTitles[4].icon));
    Setting* gizmo = setting("TransformGizmo");
    images->addCheckBox(gizmo);
    images->addComboBox(setting("TransformGizmoDisplayMode"), under(gizmo, true));
    images->addSpinBox(setting("TransformGizmoHandleSize"), under(gizmo, true));
    images->addCheckBox(setting("TransformGizmoFadeWhenInactive"), under(gizmo, true));
    if (Setting* copyMaxSize = find("CopyMaxSize")) {
        // One number for a square limit.
        Options square;
        // Only the width is shown. A stored 800x600 appears as 800, and entering 700 writes back
        // 700x700, so an unequal height is lost once the value is edited.
        square.transformer.toEditor = [](const QVariant& value) { return QVariant(value.toSize().width()); };
        square.transformer.toSetting = [](const QVariant& value) {
            return QVariant(QSize(value.toInt(), value.toInt()));
        };
        images->addSpinBox(copyMaxSize, square);
    }
    // The tablet rows continue the gizmo group above, tied to the same parent value, so they are
    // added before the unrelated image rows that follow.
    if (tabletMode) {
        images->addComboBox(setting("TransformGizmoRotationMode"), under(gizmo, true));
        if (devMode) {
            images->addSpinBox(setting("TransformGizmoLollipopHandleSize"), under(gizmo, true));
            images->addSpinBox(setting("TransformGizmoLollipopLength"), under(gizmo, true));
            images->addSpinBox(setting("PinchDeadzoneSize"));
            images->addSpinBox(setting("PinchDeadzoneResetDelay"));
        }
    }
    images->addComboBox(setting("DrawImageBorders"));
    images->addSpinBox(setting("Alignment Padding"));
    images->addCheckBox(setting("ActivateSelectedImages"));
    Setting* selectNew = setting("SelectNew");
    images->addCheckBox(selectNew);
    images->addComboBox(setting("SelectNewPackMethod"), under(selectNew, true));
    if (Setting* selectText = find("SelectTextOnEditingStart"))
        images->addSetting(selectText);
    images->addCheckBox(setting("AutoParentPastedNotes"));
    if (Setting* intoGroup = find("DragDropIntoGroup"))
        images->addSetting(intoGroup);
    images->addCheckBox(setting("DoubleClickImageFocus"));
    images->addSpinBox(setting("SlideshowInterval"));
    images->addComboBox(setting("SlideshowStepMode"));
    images->addComboBox(setting("SlideshowFadeMode"));
    images->addComboBox(setting("DefaultImageSampling"));
    images->addCheckBox(setting("UseScreenColorProfile"));

    // Keyboard shortcuts: the key binder made at start.
    addSettingsTab(keyBinder, settingTr(pageTitles[5].title), QLatin1String(pageTitles[5].icon));

    // Called after the other tabs so that the tabs follow the order of pageTitles.
    createSystemPage();

    // Opens on Performance, the first tab added, whichever tab the window made current while it
    // was being filled.
    settingsWindow->setCurrentIndex(0);

    const QString general = frame->settingsGroup();
    // The first two entries name the same settings group and differ in their texts and last two
    // values, so the group name alone does not tell one entry from another.
    const QList<SettingsFooterWidget::GroupData> groups = {
        {general, settingTr(QT_TRANSLATE_NOOP("Setting", "Preferences")),
         settingTr(QT_TRANSLATE_NOOP("Setting", "Restores all settings available in the settings dialog to default.")), 2,
         true},
        {general, settingTr(QT_TRANSLATE_NOOP("Setting", "Warning dialogs")),
         settingTr(QT_TRANSLATE_NOOP("Setting", "This will reset all 'don't show again' and 'remember my choice' "
                                                "checkboxes in warning dialogs.")),
         1, false},
        {QStringLiteral("Appearance"), settingTr(QT_TRANSLATE_NOOP("Setting", "Appearance")),
         settingTr(QT_TRANSLATE_NOOP("Setting", "Restores the default color theme and window appearance settings.")), 2,
         false},
        {QStringLiteral("Key_Bindings"), settingTr(QT_TRANSLATE_NOOP("Setting", "Keyboard shortcuts")),
         settingTr(QT_TRANSLATE_NOOP("Setting", "Restores the default keyboard shortcuts.")), 2, false},
    };
    // Both handlers are dereferenced here, so they must exist before the window is built, even
    // though findSetting copes without a settings handler.
    settingsFooter = new SettingsFooterWidget(*settingsHandler, *platformHandler, groups, settingsWindow);
    settingsWindow->addTabBarWidget(settingsFooter);
}

// Builds the last page: the update rows, the analytics choice, the two desktop integration rows
// and the log button. The buttons go into members because their texts depend on state or language
// after the page is built.
void MainWindow::createSystemPage()
{
    CustomizeSettings* system = addSettingsPage(settingTr(pageTitles[6].title), QLatin1String(pageTitles[6].icon));
    QBoxLayout* layout = nullptr;

    QFrame* updates = buttonsFrame(layout);
    // Added before the button, so the status icon sits to its left.
    updateStatusIcon = new UpdateIcon(updates, frame->toolTipHandler());
    layout->addWidget(updateStatusIcon);
    checkNowButton = systemButton(tr("Check now"), updates);
    layout->addWidget(checkNowButton);
    system->addWidgetRow(updates, settingTr(QT_TRANSLATE_NOOP("Setting", "Updates")));
    // Has to follow the creation of both the icon and the button, as it returns without connecting
    // anything while either is null.
    connectUpdateCheckRow();

    Setting* checkForUpdates = applicationSetting(QStringLiteral("CheckForUpdates"));
    // Climbs from the check box to its row to indent it by 15 beneath the update row. The row or
    // its layout may be null, in which case the indent is skipped.
    if (QWidget* row = rowOf(system->addCheckBox(checkForUpdates)); row && row->layout())
        row->layout()->setContentsMargins(15, 0, 0, 0);
    CustomizeSettings::SettingsOptions underUpdates;
    underUpdates.parent = checkForUpdates;
    underUpdates.parentValue = true;
    system->addCheckBox(applicationSetting(QStringLiteral("CheckForBeta")), underUpdates);

    CustomizeSettings::SettingsOptions noDefault;
    noDefault.hideDefault = true;
    system->addCheckBox(applicationSetting(QStringLiteral("AllowAnalytics")), noDefault);

    // A row whose one button sits at its right end.
    const auto buttonRow = [system](const QString& text, const TrString& label, const TrString& description) {
        QBoxLayout* rowLayout = nullptr;
        QFrame* row = buttonsFrame(rowLayout);
        QPushButton* button = systemButton(text, row);
        rowLayout->addWidget(button);
        system->addWidgetRow(row, label, description);
        return button;
    };
    // The state is read before the two buttons are made, because their first text, Install or
    // Uninstall, is chosen from the installed flags.
    readDesktopIntegrationState();
    associationButton = buttonRow(
        associationsInstalled ? tr("Uninstall") : tr("Install"),
        settingTr(QT_TRANSLATE_NOOP("Setting", "File association (.brw)")),
        settingTr(QT_TRANSLATE_NOOP(
            "Setting", "Install or uninstall file associations for .brw files for the current user. Provides icons and "
                       "double click to open functionality for .brw files in the file manager. If previously "
                       "installed associations are not working, or you want to change the default installation to "
                       "this version of Brimlow, you can try to uninstall and install again.")));
    thumbnailProviderButton = buttonRow(
        thumbnailProviderInstalled ? tr("Uninstall") : tr("Install"),
        settingTr(QT_TRANSLATE_NOOP("Setting", "File manager thumbnails (.brw)")),
        settingTr(QT_TRANSLATE_NOOP(
            "Setting", "Install or uninstall thumbnail support for .brw files from Brimlow 2.0 or newer in the file "
                       "manager for the current user. If previously installed thumbnails are not working, or you "
                       "want to change the default installation to this version of Brimlow, you can try to uninstall "
                       "and install again.")));
    connect(associationButton, &QAbstractButton::clicked, this, [this, system] { toggleFileAssociations(system); });
    connect(thumbnailProviderButton, &QAbstractButton::clicked, this,
            [this, system] { toggleThumbnailProvider(system); });
    viewLogButton = buttonRow(tr("View log"), settingTr(QT_TRANSLATE_NOOP("Setting", "Logging")), TrString());
    connect(viewLogButton, &QAbstractButton::clicked, this, [this] {
        // The dialog is made on the first click and the same one is shown again on later clicks.
        if (!logDialog)
            logDialog = new LogDialog(this, &loggingHandler, platformHandler);
        logDialog->showLog();
    });
}

// Joins the Check now button and the status icon to the updater. Each call makes new connections,
// so a second call for the same row would run every handler twice.
void MainWindow::connectUpdateCheckRow()
{
    // The pages are built on first use, mostly after the updater; in command mode there is none.
    if (!updater || !checkNowButton || !updateStatusIcon)
        return;
    // The local pointer serves as the context object for the updater's signals below, so those
    // connections end with the button even if the updater lives on.
    QAbstractButton* button = checkNowButton;
    connect(button, &QAbstractButton::clicked, this, [this] {
        // Tested again because the click comes long after the connection was made, and the members
        // may have been cleared by then.
        if (!updater || !checkNowButton)
            return;
        // Marks the check as asked for by the user. It is set before checkForUpdates so that
        // versionCheckStarted already sees it, even if that signal is emitted within the call.
        manualUpdateCheck = true;
        // The flags are combined by bit. With beta checks on and updateToSelf off, the result is
        // ClearSkipVersion | IncludeBeta.
        int flags = AutoUpdater::ClearSkipVersion;
        const Setting* beta = applicationSetting(QStringLiteral("CheckForBeta"));
        if (beta && beta->value().toBool())
            flags |= AutoUpdater::IncludeBeta;
        if (updateToSelf)
            flags |= AutoUpdater::UpdateToSelf;
        updater->checkForUpdates(applicationExecutablePath(), updateUrl, scenePath, flags);
        checkNowButton->setEnabled(false);
    });
    connect(updater, &AutoUpdater::versionCheckStarted, button, [this, button] {
        button->setEnabled(false);
        // The button is disabled for any check, but the icon only reports checks the user started;
        // an automatic one leaves it as it was.
        if (manualUpdateCheck && updateStatusIcon) {
            updateStatusIcon->setState(UpdateIcon::State::Unknown);
            updateStatusIcon->setToolTip(tr("Checking..."));
        }
    });
    connect(updater, &AutoUpdater::versionCheckFinished, button,
            [this, button](AutoUpdater::VersionCheckResult result, const QString& message) {
                // Comes before the early return because versionCheckStarted disables the button
                // for automatic checks too, and they must release it as well.
                button->setEnabled(true);
                if (!manualUpdateCheck || !updateStatusIcon)
                    return;
                switch (result) {
                case AutoUpdater::CheckFailed: updateStatusIcon->setState(UpdateIcon::State::Failed); break;
                case AutoUpdater::UpToDate: updateStatusIcon->setState(UpdateIcon::State::UpToDate); break;
                case AutoUpdater::UpdateAvailable:
                    updateStatusIcon->setState(UpdateIcon::State::Unknown);
                    button->setText(tr("Update"));
                    break;
                default: updateStatusIcon->setState(UpdateIcon::State::Unknown); break;
                }
                // The message may carry the server's version text.
                updateStatusIcon->setToolTip(shownAsPlainText(message));
                // Cleared last, once the result is shown, so that a later automatic check does not
                // change the icon.
                manualUpdateCheck = false;
            });
}

// Adds a page to the settings window and makes sure its opening action exists. It does nothing
// when there is no window or the tab is not a widget.
void MainWindow::addSettingsTab(CustomizeWindowTab* tab, const TrString& title, const QString& iconPath)
{
    CustomizeWindow* settings = frame->settingsWindow();
    // CustomizeWindowTab is cast across to QWidget at run time. The result serves only as a test,
    // and a null tab fails it too.
    auto* page = dynamic_cast<QWidget*>(tab);
    if (!settings || !page)
        return;
    settings->addTab(tab, title, iconPath);
    // For the titles in pageTitles the action was already made in setupKeyBinder, so this finds
    // it; only a title outside that table gets a new one.
    createSettingsTabAction(title);
}

// Returns the action that opens the page with this title, creating it on the first call. Later
// calls with the same title return the same action, so it is fine to call this both at start and
// when the tab is added.
Action* MainWindow::createSettingsTabAction(const TrString& title)
{
    // Performance gives the name "Performance Settings". It is built from the source text, so the
    // name is the same in each language.
    const QString name = title.sourceText + QStringLiteral(" Settings");
    ActionHandler* handler = ActionHandler::instance();
    if (auto* existing = qobject_cast<Action*>(handler->actions(name, this).value(0)))
        return existing;
    // Carries the TrString itself rather than a text translated now, so the title inside the
    // action's texts keeps its own source.
    const QVariant titleArgument = QVariant::fromValue(title);
    // The key sequence is empty, so the action has no key by default; Customizable lets the user
    // give it one.
    Action* action = handler->createAction(
        name, TrString("Action", "%0 settings").arg(titleArgument), TrString(), this,
        ActionBinding(QKeySequence(), Qt::NoButton, Qt::WindowShortcut, TriggerAction), ActionCondition(),
        Action::ActionFlags(Action::Customizable | Action::GlobalBindable), TrString());
    // The page is looked up when the action runs: the settings window may not be made yet.
    connect(action, &QAction::triggered, this, [this, source = title.sourceText] {
        CustomizeWindow* settings = frame->settingsWindow();
        if (!settings)
            return;
        // Searches by source title instead of a fixed index, so the action still finds its page if
        // the tabs are ordered differently. The page is made current before the window is shown,
        // and if no tab matches nothing happens.
        for (int index = 0; index < settings->count(); ++index) {
            const CustomizeWindow::TabInfo info = settings->tabInfo(index);
            if (info.title.sourceText == source) {
                settings->setCurrentIndex(index);
                settings->show();
                return;
            }
        }
    });
    action->setHelpText(TrString("Action", "Open the %0 tab in the settings menu.").arg(titleArgument));
    return action;
}

// Adds a row whose button triggers the "Manage images" action. It is called for both the
// Performance and the saving page, so two separate buttons may stand for the one action.
void MainWindow::addManageImagesRow(CustomizeSettings* page)
{
    auto* row = new QFrame();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto* button = new QPushButton(tr("Manage"), row);
    button->setObjectName(QStringLiteral("systemButton"));
    layout->addWidget(button);

    const QList<QAction*> actions = ActionHandler::instance()->actions(QStringLiteral("Manage images"));
    if (QAction* manage = actions.value(0)) {
        // The action is the context object, so the connection goes when the action is destroyed
        // and the captured pointer is not used after that.
        connect(button, &QPushButton::clicked, manage, [manage] { manage->trigger(); });
        // enabledChanged reports only later changes, so the present state has to be copied once.
        button->setEnabled(manage->isEnabled());
        connect(manage, &QAction::enabledChanged, button, &QWidget::setEnabled);
    }

    QFrame* settingRow = page->addWidgetRow(row, TrString("Setting", "Manage current scene"),
                                            TrString("Setting",
                                                     "Manage the optimization and storage location settings "
                                                     "for the existing images in the currently opened scene."));
    // Uses the same left margin of 15 as the CheckForUpdates row on the System page.
    if (settingRow && settingRow->layout())
        settingRow->layout()->setContentsMargins(15, 0, 0, 0);
    // This button is not kept in a member, since there can be one per page, so retranslateTexts
    // cannot reach it. A Translator tied to the button sets its text instead.
    new Translator(button, [button] { button->setText(MainWindow::tr("Manage")); });
}

// Renews the texts that were set as plain translated strings. The pages are built on first use, so
// each member may still be null. Row labels and page titles are passed as TrString and are not
// handled here.
void MainWindow::retranslateTexts()
{
    if (autoOptimizeRulesButton)
        autoOptimizeRulesButton->setToolTip(tr("Configure custom optimization rules."));
    // Also replaces an "Update" text left by an earlier check. The icon is emptied just below, so
    // the row goes back to its state before any check.
    if (checkNowButton)
        checkNowButton->setText(tr("Check now"));
    if (updateStatusIcon)
        updateStatusIcon->setState(UpdateIcon::State::Empty);
    // Makes the same choice from the installed flag as when the button was created, so the flag
    // must be up to date when this runs.
    if (associationButton)
        associationButton->setText(associationsInstalled ? tr("Uninstall") : tr("Install"));
    if (thumbnailProviderButton)
        thumbnailProviderButton->setText(thumbnailProviderInstalled ? tr("Uninstall") : tr("Install"));
    if (viewLogButton)
        viewLogButton->setText(tr("View log"));
}
