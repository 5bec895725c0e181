// The application's pages of the settings window: which pages and rows there are, in which order
// and nesting, in each mode, and the rows that are more than a setting (the convert rules, the
// copy size, the temporary folder, the log).
#include "BrimlowVersion.h"
#include "helper_MainWindowSettingsFixture.h"

#include "../tools/helper_FileDialogAnswer.h"
#include "../online/helper_StatsServer.h"
#include "core/LoggingHandler.h"
#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/TrString.h"
#include "imagemanagement/AutoOptimizeRulesDialog.h"
#include "online/AutoUpdater.h"
#include "online/UpdateIcon.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/CustomizeSettings.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/MainFrame.h"
#include "settingsui/SettingLabel.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "shell/SettingsFooterWidget.h"
#include "shell/TitleBarHandler.h"
#include "tools/LogDialog.h"
#include "widgets/ComboBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/IconButton.h"
#include "widgets/LineEdit.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/ScrollArea.h"
#include "widgets/SpinBox.h"

#include <QDir>
#include <QApplication>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>

namespace {

// Drives a main window's settings window and checks which rows its pages hold, what they show and
// what they write back. A test sets the mode or the stored values it needs, has the fixture create
// the window, then reaches pages, dialogs and buttons through MainWindowTestAccess. Pages come
// into being on first use, so what is set up earlier tests how a row starts, and what changes
// later tests how it follows. Page contents are read either as laid-out row labels or as a page's
// JSON listing. Log warnings go into a file-level list, because a Qt message handler is a plain
// function and cannot capture a local one.
QStringList pagesWarnings;

// While this handler is installed, messages of other types are dropped and nothing is printed, so
// it should stay in place just for the call under test.
void collectPagesWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        pagesWarnings << message;
}

// The rows of a page as the user sees them from top to bottom: each entry is one top-level row
// with the rows nested in it, by their labels.
QList<QStringList> pageRows(CustomizeSettings* page)
{
    QList<QStringList> rows;
    QLayout* layout = page->scrollWidget()->widget()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // An item that is a spacer or a nested layout has no widget and gives null here, so it
        // does not count as a row.
        QWidget* group = layout->itemAt(i)->widget();
        if (!group)
            continue;
        QStringList labels;
        // The search is recursive and follows the tree of child widgets, not their positions: a
        // row's own label comes before those of rows nested in it as long as the widgets were
        // added in that order. Label texts may hold markup, so they are reduced to plain text
        // before comparing.
        for (SettingLabel* label : group->findChildren<SettingLabel*>())
            labels << QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        // A group without a label leaves no entry, so the row indexes used in the tests count
        // labelled groups, not layout items.
        if (!labels.isEmpty())
            rows << labels;
    }
    return rows;
}

// The page must be a CustomizeSettings, because the result of the cast is used directly. Settings
// are found in the result by their bare names, such as "GridStyle", without the "General
// Settings/" prefix.
QJsonObject pageListing(QWidget* page)
{
    return QJsonDocument::fromJson(qobject_cast<CustomizeSettings*>(page)->settingsToJson().toUtf8()).object();
}

// An absent setting or one without children gives an empty list, since missing JSON values convert
// to empty ones. Names come in the order of the listing, which the tests expect to be
// alphabetical.
QStringList listedChildren(const QJsonObject& page, const QString& name)
{
    QStringList names;
    for (const QJsonValue& value : page.value(name).toObject().value(QStringLiteral("children")).toArray())
        names << value.toString();
    return names;
}

} // namespace

// Each test function, and each data row of one, runs between its own init() and cleanup() and
// creates its own window. The fixture owns the settings store that the tests fill before the
// window exists and read again after using a row.
class TestSettingsPages : public QObject
{
    Q_OBJECT

    MainWindowSettingsFixture fixture;
    // Each test assigns this from fixture.createWindow(), and cleanup() does not reset it. The two
    // helpers below use it unchecked, so they may be called only after that assignment.
    MainWindow* window = nullptr;

    // The first call has a lasting effect: it fills the window with its pages. Before it,
    // settingsPages() is empty.
    CustomizeWindow* settingsWindow() { return MainWindowTestAccess::frame(*window)->settingsWindow(); }
    // Finds a page by its English title. settingsWindow() is called for its effect alone, as the
    // map has no pages until then. An unknown title gives null, and so does "Keyboard shortcuts",
    // whose tab is the key binder and is not in the map.
    CustomizeSettings* page(const char* title)
    {
        settingsWindow();
        return qobject_cast<CustomizeSettings*>(MainWindowTestAccess::settingsPages(*window).value(QString::fromLatin1(title)));
    }

private Q_SLOTS:
    void initTestCase() { fixture.initTestCase(); }
    void init()
    {
        QVERIFY(fixture.setUp(QStringLiteral("settingspages.ini")));
    }
    // Runs after a failed test too. That matters because a failing QVERIFY or QCOMPARE leaves the
    // test function at once, so clean-up written at the end of a test would be skipped.
    void cleanup()
    {
        // A hook may hold references to a test's local variables, as in
        // temporaryFolderCancelKeepsPath(), so it must not outlive that test.
        ModalAnswerHook::set({});
        fixture.tearDown();
        // The modes are set through free functions and not on the window, so the last row of
        // rowsByMode() would otherwise leave both on for the tests after it.
        setDevMode(false);
        setTabletMode(false);
    }
    void cleanupTestCase() { fixture.cleanupTestCase(); }

    void pagesOnFirstUse()
    {
        window = fixture.createWindow();
        // Nothing of the settings window is made at start; the key binder is.
        QVERIFY(MainWindowTestAccess::settingsPages(*window).isEmpty());
        QVERIFY(MainWindowTestAccess::keyBinder(*window));
        const QStringList expected = {"Performance", "Appearance", "Saving and loading", "Window",
                                      "Images",      "Keyboard shortcuts", "System"};
        CustomizeWindow* settings = settingsWindow();
        QStringList titles;
        // The source text is compared and not its translation, which keeps the expected titles
        // valid in whatever language the window uses.
        for (int i = 0; i < settings->count(); ++i)
            titles << settings->tabInfo(i).title.sourceText;
        QCOMPARE(titles, expected);
        QCOMPARE(settings->currentIndex(), 0);
        // Tab 5, counted from 0, is "Keyboard shortcuts". It must hold the binder that existed
        // before the settings window, not a second one. The cast gives both sides the same pointer
        // type, which QCOMPARE needs.
        QCOMPARE(settings->tabInfo(5).tab, static_cast<CustomizeWindowTab*>(MainWindowTestAccess::keyBinder(*window).data()));
        // Six keys against seven tabs, as the key binder is not among the pages. The keys are in
        // alphabetical order, so this checks which pages exist, while the titles above check their
        // order.
        QCOMPARE(MainWindowTestAccess::settingsPages(*window).keys(), QStringList({"Appearance", "Images", "Performance",
                                                            "Saving and loading", "System", "Window"}));
        // The map and the frame must refer to one and the same appearance page, so the pointers
        // are compared.
        QCOMPARE(MainWindowTestAccess::settingsPages(*window).value(QStringLiteral("Appearance")), MainWindowTestAccess::frame(*window)->appearancePage());
        QVERIFY(settings->findChild<SettingsFooterWidget*>());
        // The page actions existed before the window and open it on their page.
        QList<QAction*> images = ActionHandler::instance()->actions(QStringLiteral("Images Settings"));
        QCOMPARE(images.size(), 1);
        images.first()->trigger();
        QCOMPARE(settings->pageStack()->currentWidget(), MainWindowTestAccess::settingsPages(*window).value(QStringLiteral("Images")));
        settings->hide();
    }

    // Here the action itself is the first use of the settings window, whereas pagesOnFirstUse()
    // triggers one after the window has been filled.
    void pageActionsBeforeTheWindow()
    {
        window = fixture.createWindow();
        QList<QAction*> system = ActionHandler::instance()->actions(QStringLiteral("System Settings"));
        QCOMPARE(system.size(), 1);
        // This has to be checked before settingsWindow() is called, because that call would fill
        // the map by itself and hide whether the action did.
        QVERIFY(MainWindowTestAccess::settingsPages(*window).isEmpty());
        system.first()->trigger();
        CustomizeWindow* settings = settingsWindow();
        QVERIFY(settings->isVisible());
        QCOMPARE(settings->pageStack()->currentWidget(), MainWindowTestAccess::settingsPages(*window).value(QStringLiteral("System")));
        // Made once: the first use filled the window.
        QCOMPARE(ActionHandler::instance()->actions(QStringLiteral("System Settings")).size(), 1);
        settings->hide();
    }

    void rowOrderAndNesting()
    {
        window = fixture.createWindow();
        const QList<QStringList> windowRows = {
            {"Default window mode"},
            {"Scroll wheel functionality", "Invert scroll wheel", "Trackpad gestures"},
            {"Scale scene on window resize"},
            {"Show window state change popup"},
            {"Take window focus after image drop"},
            {"Lock window while maximized"},
            {"Show maximized on top of taskbar"},
            {"Double click title bar to maximize"},
            {"Disable mouse transparency on activate"},
            {"Resize border width"},
            {"Move window threshold"},
            {"Open files in"},
            {"Scene status icon"},
        };
        // The whole page is compared, so a row that is added, moved or nested elsewhere has to be
        // entered in the list above. In the second entry, for example, the last two labels are
        // nested under "Scroll wheel functionality".
        QCOMPARE(pageRows(page("Window")), windowRows);

        const QList<QStringList> imagesRows = pageRows(page("Images"));
        // Reading with value() gives an empty list for an index past the end, so a page that is
        // too short fails the comparison instead of the access. The four labels are the row itself
        // and three nested rows, matching the three children that rowsByMode() expects on a
        // desktop.
        QCOMPARE(imagesRows.value(0), QStringList({"Enable transform gizmo", "Visibility", "Handle size",
                                                   "Fade out when application is inactive"}));
        QCOMPARE(imagesRows.value(1), QStringList({"Clipboard copy image max size"}));
        QCOMPARE(imagesRows.value(5), QStringList({"Select and pack new images", "Pack new by"}));
        QCOMPARE(imagesRows.last(), QStringList({"Use screen color profile"}));

        const QList<QStringList> systemRows = pageRows(page("System"));
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // arguments of the QCOMPARE macro. "Updates" is a group of its own, so the two check
        // boxes' labels after it are not nested in it.
        QCOMPARE(systemRows, (QList<QStringList>{{"Updates"},
                                                 {"Check on startup", "Include beta versions"},
                                                 {"Allow sending anonymous analytics"},
                                                 {"File association (.brw)"},
                                                 {"File manager thumbnails (.brw)"},
                                                 {"Logging"}}));

        // The window's rows go between the appearance page's own first rows.
        const QList<QStringList> appearanceRows = pageRows(page("Appearance"));
        // For this row the test fixes just the number of labels, one row with one nested in it,
        // and not their texts.
        QCOMPARE(appearanceRows.value(2).size(), 2);
        QCOMPARE(appearanceRows.value(3), QStringList({"Main window border"}));
        // The expected label is derived from the title bar's own setting and then translated, so a
        // new wording needs no change here. The list has one entry, which also means that nothing
        // may be nested in this row.
        QCOMPARE(appearanceRows.value(1),
                 QStringList(CustomizeSettings::settingLabelText(MainWindowTestAccess::titleBarHandler(*window)->visibilitySetting()).translate()));

        // The page's own rows keep their places before and after.
        QVERIFY(!appearanceRows.value(0).isEmpty());
        // Indexes 0 to 3 are covered above, so more than four rows means that at least one follows
        // the inserted ones.
        QVERIFY(appearanceRows.size() > 4);
    }

    // All four combinations are needed because some rows depend on both flags: the pinch dead zone
    // rows, for example, appear with tablet and developer mode together but with neither alone.
    void rowsByMode_data()
    {
        QTest::addColumn<bool>("dev");
        QTest::addColumn<bool>("tablet");
        QTest::newRow("desktop") << false << false;
        QTest::newRow("developer") << true << false;
        QTest::newRow("tablet") << false << true;
        QTest::newRow("tablet developer") << true << true;
    }

    void rowsByMode()
    {
        QFETCH(bool, dev);
        QFETCH(bool, tablet);
        // Both modes are set before the window is created, so that window and pages are built
        // under them.
        setDevMode(dev);
        setTabletMode(tablet);
        window = fixture.createWindow();
        // Called to fill the page map, which the next lines read directly and not through page().
        settingsWindow();
        const QJsonObject performance = pageListing(MainWindowTestAccess::settingsPages(*window).value(QStringLiteral("Performance")));
        const QJsonObject appearance = pageListing(MainWindowTestAccess::settingsPages(*window).value(QStringLiteral("Appearance")));
        const QJsonObject windowPage = pageListing(MainWindowTestAccess::settingsPages(*window).value(QStringLiteral("Window")));
        const QJsonObject images = pageListing(MainWindowTestAccess::settingsPages(*window).value(QStringLiteral("Images")));

        QCOMPARE(performance.contains(QStringLiteral("CompressStreamedImages")), dev);
        QStringList grid = {"GridSnap"};
        // Developer mode adds four children around "GridSnap". The list is written in alphabetical
        // order already and needs no sorting.
        if (dev)
            grid = QStringList{"DotsCellSize", "GridCellSize", "GridSnap", "GridSnapCellSize", "GridSubdivideRate"};
        QCOMPARE(listedChildren(appearance, QStringLiteral("GridStyle")), grid);
        QCOMPARE(windowPage.contains(QStringLiteral("SceneStatusIconPlacement")), !tablet);

        QStringList gizmo = {"TransformGizmoDisplayMode", "TransformGizmoFadeWhenInactive", "TransformGizmoHandleSize"};
        if (tablet)
            gizmo << "TransformGizmoRotationMode";
        if (tablet && dev)
            gizmo << "TransformGizmoLollipopHandleSize" << "TransformGizmoLollipopLength";
        // Names were appended by mode and must be brought into the listing's order. With both
        // flags on, "TransformGizmoRotationMode" was added before the two lollipop names but sorts
        // after them.
        gizmo.sort();
        QCOMPARE(listedChildren(images, QStringLiteral("TransformGizmo")), gizmo);
        QCOMPARE(images.contains(QStringLiteral("PinchDeadzoneSize")), tablet && dev);
        QCOMPARE(images.contains(QStringLiteral("PinchDeadzoneResetDelay")), tablet && dev);
        // Settings that never have a row.
        for (const QWidget* listed : std::as_const(MainWindowTestAccess::settingsPages(*window))) {
            // The loop variable points to const, while pageListing() takes a plain pointer; the
            // page is only read.
            const QJsonObject listing = pageListing(const_cast<QWidget*>(listed));
            for (const char* hidden : {"LastWindowMode", "ShowInTray", "HierarchySize", "ExportImageReplace",
                                       "ConvertColorProfiles", "HidePasteWarning", "ShowEmptyScenePlaceholder"})
                QVERIFY2(!listing.contains(QLatin1String(hidden)), hidden);
        }
    }

    // Each row gives the value in the store, the text it must show, the text of the default, and
    // then a text to choose with the value that choice must write.
    void choicesShowAndStoreTheirNames_data()
    {
        QTest::addColumn<QString>("pageTitle");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QVariant>("written");
        QTest::newRow("enumeration") << "Window" << "OpenFilesIn" << "Open files in" << QVariant("CurrentWindow")
                                     << "Current window" << "New window" << "Window with scene open"
                                     << QVariant("NewOrExisting");
        QTest::newRow("enumeration of another page")
            << "Performance" << "PerformanceMode" << "Performance mode" << QVariant("InMemory") << "In memory"
            << "Cache on disk" << "No cache" << QVariant("NoCache");
        // This setting is stored as a number and not as a name: 2 shows as "Overlay", and choosing
        // "Last mode" writes 4.
        QTest::newRow("by position") << "Window" << "DefaultWindowMode" << "Default window mode" << QVariant(2)
                                     << "Overlay" << "Normal" << "Last mode" << QVariant(4);
    }

    void choicesShowAndStoreTheirNames()
    {
        QFETCH(QString, pageTitle);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(QString, defaultText);
        QFETCH(QString, chosen);
        QFETCH(QVariant, written);
        const QString key = QStringLiteral("General Settings/") + name;
        // Stored before the window exists, so the box has to start from this value and not from
        // the default.
        fixture.settings.store(key, stored);
        window = fixture.createWindow();
        CustomizeSettings* settingsPage = page(qPrintable(pageTitle));
        SettingLabel* row = settingsPage->rowLabel(label);
        QVERIFY(row);
        auto* box = row->parentWidget()->findChild<ComboBox*>();
        QVERIFY(box);
        QCOMPARE(box->currentText(), shown);
        QCOMPARE(settingsPage->rowDefaultText(label), defaultText);
        box->setCurrentIndex(box->findText(chosen));
        // Both sides are compared as text, so a 4 that comes back from the store as "4" still
        // matches.
        QCOMPARE(fixture.settings.stored(key).toString(), written.toString());
        // The default is checked by two routes, by label through the row and by setting name
        // through the listing. It must stay the same although another choice has just been made.
        QCOMPARE(pageListing(settingsPage).value(name).toObject().value(QStringLiteral("default")).toString(),
                 defaultText);
    }

    void customRulesPreset()
    {
        window = fixture.createWindow();
        CustomizeSettings* performance = page("Performance");
        Setting* rules = MainWindowTestAccess::findSetting(*window, QStringLiteral("AutoOptimizeRules"));
        QVERIFY(rules);
        // This takes the first combo box found in the page, which has to be the presets box. The
        // count of five entries guards against picking up a different one.
        auto* presets = performance->findChild<ComboBox*>();
        QVERIFY(presets);
        QCOMPARE(presets->count(), 5);
        auto* list = qobject_cast<QListView*>(presets->view());
        // A hidden entry still counts in the box, so visible entries have to be counted through
        // the list view: five entries in all, four of them shown while no custom rules are set.
        const auto shown = [list, presets] {
            int count = 0;
            for (int row = 0; row < presets->count(); ++row)
                count += list->isRowHidden(row) ? 0 : 1;
            return count;
        };
        QCOMPARE(shown(), 4);
        QVERIFY(list->isRowHidden(4));
        // The rules change while the page is already open, so the fifth entry must appear by way
        // of the setting's change, and go again when the value becomes empty.
        rules->setValue(QStringLiteral("[{\"a\":\"scale\",\"t\":\"width\",\"v\":100}]"));
        QCOMPARE(shown(), 5);
        rules->setValue(QString());
        QCOMPARE(shown(), 4);

        // The cog runs the program's own rules dialog, modally.
        auto* cog = presets->parentWidget()->findChild<IconButton*>(QStringLiteral("browse"));
        QVERIFY(cog);
        QCOMPARE(cog->toolTip(), QStringLiteral("Configure custom optimization rules."));
        QWidget* shownModal = nullptr;
        // click() does not return while the modal dialog runs. The timer is therefore queued first
        // and fires inside the dialog's event loop, where it notes the dialog and rejects it so
        // that the click can return.
        QTimer::singleShot(0, this, [&shownModal] {
            shownModal = QApplication::activeModalWidget();
            if (shownModal)
                qobject_cast<QDialog*>(shownModal)->reject();
        });
        cog->click();
        QCOMPARE(shownModal, static_cast<QWidget*>(MainWindowTestAccess::autoOptimizeRulesDialog(*window)));
    }

    // The counterpart of customRulesPreset(): the rules are there before the page is, so no change
    // is announced and the page has to look at the stored value when it is built.
    void customRulesStoredBeforeShowAllPresets()
    {
        fixture.settings.store(QStringLiteral("General Settings/AutoOptimizeRules"),
                               QStringLiteral("[{\"a\":\"scale\",\"t\":\"width\",\"v\":100}]"));
        window = fixture.createWindow();
        auto* presets = page("Performance")->findChild<ComboBox*>();
        QVERIFY(!qobject_cast<QListView*>(presets->view())->isRowHidden(4));
    }

    void copySizeShowsTheWidth()
    {
        window = fixture.createWindow();
        // The clipboard's size limit, as its handler registers it.
        const QString key = QStringLiteral("General Settings/CopyMaxSize");
        // Width and height differ on purpose: only 300 can be the width, so a row that showed the
        // height would fail.
        fixture.settings.settings->setValue(key, QSize(300, 200));
        CustomizeSettings* images = page("Images");
        const QString name = QStringLiteral("Clipboard copy image max size");
        SettingLabel* label = images->rowLabel(name);
        QVERIFY(label);
        auto* box = label->parentWidget()->findChild<SpinBox*>();
        QVERIFY(box);
        QCOMPARE(int(box->value()), 300);
        box->setValue(500);
        // The row edits one number and writes it to both sides, so 300 by 200 becomes 500 by 500
        // and the old height is not kept.
        QCOMPARE(fixture.settings.settings->value(key).toSize(), QSize(500, 500));
        QCOMPARE(images->rowDefaultText(name), QStringLiteral("10000px"));
    }

    // Follows one refused change from start to end: the folder is chosen in the file dialog, the
    // question about restarting is answered with Cancel, and the setting, the field and the store
    // must all still have the old path.
    void temporaryFolderCancelKeepsPath()
    {
        window = fixture.createWindow();
        Setting* temporary = MainWindowTestAccess::applicationSetting(*window, QStringLiteral("TemporaryDirectory"));
        const QString before = temporary->value().toString();
        // The field is found below by its text, so the path must not be empty, or a blank field
        // elsewhere on the page could match.
        QVERIFY(!before.isEmpty());
        QTemporaryDir other;
        LineEdit* field = nullptr;
        for (LineEdit* edit : page("Performance")->findChildren<LineEdit*>())
            if (edit->text() == before)
                field = edit;
        QVERIFY(field);
        QStringList questions;
        // The hook passes over dialogs of other kinds by returning false. For the confirmation it
        // keeps the question's text and presses Cancel.
        ModalAnswerHook::set([&questions](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            questions << qobject_cast<QLabel*>(confirm->contentWidget())->text();
            confirm->buttonByText(QStringLiteral("Cancel"))->click();
            return true;
        });
        QString caption;
        // The answer has to be prepared before the browse button is clicked, since that click
        // opens the dialog.
        answerNextFileDialog([&](QFileDialog* dialog) {
            caption = dialog->windowTitle();
            dialog->setDirectory(other.path());
            dialog->selectFile(other.path());
            // QFileDialog declares accept() as protected while QDialog has it public, so the call
            // goes through the base class. It is virtual, so the file dialog's own version still
            // runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        // The search stays among the field's direct siblings, so a button of the same name deeper
        // in the tree is not picked up.
        auto* browse = field->parentWidget()->findChild<IconButton*>(QStringLiteral("browse"), Qt::FindDirectChildrenOnly);
        QVERIFY(browse);
        browse->click();
        QCOMPARE(caption, QStringLiteral("Select location for temporary directory"));
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions.first().contains(QStringLiteral("only take effect after restarting")),
                 qPrintable(questions.first()));
        QCOMPARE(temporary->value().toString(), before);
        QCOMPARE(field->text(), before);
        QCOMPARE(fixture.settings.stored(QStringLiteral("General Settings/TemporaryDirectory")).toString(), before);
    }

    void viewLogTwice()
    {
        window = fixture.createWindow();
        // Asked for just to have the page built, since the log button belongs to it. The dialog
        // itself must not exist until the button is clicked.
        page("System");
        QVERIFY(!MainWindowTestAccess::logDialog(*window));
        QVERIFY(MainWindowTestAccess::viewLogButton(*window));
        qInfo("first line of the log viewer");
        MainWindowTestAccess::viewLogButton(*window)->click();
        LogDialog* dialog = MainWindowTestAccess::logDialog(*window);
        QVERIFY(dialog && dialog->isVisible());
        // This line was logged before there was a dialog, so it can only come from what the log
        // had already recorded.
        QVERIFY(dialog->textView()->toPlainText().contains(QStringLiteral("first line of the log viewer")));

        qInfo("second line of the log viewer");
        MainWindowTestAccess::viewLogButton(*window)->click();
        // The second click must reuse the dialog, and the count of children below confirms that no
        // other was left beside it.
        QCOMPARE(MainWindowTestAccess::logDialog(*window), dialog);
        QCOMPARE(window->findChildren<LogDialog*>().size(), 1);
        // Refreshed at once, without waiting for the live updates.
        QVERIFY(dialog->textView()->toPlainText().contains(QStringLiteral("second line of the log viewer")));
        // Still one live feed: a new line shows once.
        qInfo("third line of the log viewer");
        QTRY_VERIFY(dialog->textView()->toPlainText().contains(QStringLiteral("third line of the log viewer")));
        // Gives a second feed, if there were one, time to deliver its copy, so that the count
        // below would be 2 and not 1.
        QTest::qWait(50);
        QCOMPARE(dialog->textView()->toPlainText().count(QStringLiteral("third line of the log viewer")), 1);
        dialog->hide();
    }

    // A lookup of an unknown name must give null and exactly one warning, which names the setting
    // with its "General Settings/" group.
    void missingSettingIsSkipped()
    {
        window = fixture.createWindow();
        pagesWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectPagesWarnings);
        Setting* found = MainWindowTestAccess::findSetting(*window, QStringLiteral("NoSuchSetting"));
        // The former handler is put back before the checks, because a failing check returns at
        // once and would leave the collecting handler installed.
        qInstallMessageHandler(previous);
        QVERIFY(!found);
        QCOMPARE(pagesWarnings, QStringList{QStringLiteral("Missing setting 'General Settings/NoSuchSetting'.")});
    }

    void checkNowFollowsTheCheck_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("status");
        QTest::addColumn<UpdateIcon::State>("state");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("buttonText");
        // This row needs a version above the program's own, so 2.2.0 has to be raised once
        // brimlowVersion reaches it. UpdateIcon::State::Unknown stands both for a running check
        // and for an update on offer.
        QTest::newRow("newer version") << "2.2.0" << 200 << UpdateIcon::State::Unknown << "A new version is available: 2.2.0" << "Update";
        QTest::newRow("up to date") << QString::fromLatin1(brimlowVersion) << 200 << UpdateIcon::State::UpToDate << "Your version of Brimlow is up to date."
                                    << "Check now";
        QTest::newRow("server fails") << "2.2.0" << 500 << UpdateIcon::State::Failed << "" << "Check now";
        // The tip shows the server's words as they came, never as markup that would load a picture.
        QTest::newRow("server fails with markup in its words")
            << "2.2.0" << 500 << UpdateIcon::State::Failed << "<img src=\"tall.png\"><b>x</b>" << "Check now";
    }

    // Each row goes through one whole check: idle, checking while the reply is held back, the
    // result, and the reset when texts are translated anew.
    void checkNowFollowsTheCheck()
    {
        QFETCH(QString, version);
        QFETCH(int, status);
        QFETCH(UpdateIcon::State, state);
        QFETCH(QString, tip);
        QFETCH(QString, buttonText);
        StatsServer service;
        QJsonObject reply{{QStringLiteral("version"), version},
                          {QStringLiteral("message"), QStringLiteral("<p>New</p>")},
                          {QStringLiteral("updatefiles"), QJsonArray{QJsonArray{QStringLiteral("a"), QStringLiteral("b")}}},
                          {QStringLiteral("messagebuttons"),
                           QJsonArray{QJsonObject{{QStringLiteral("label"), QStringLiteral("Later")},
                                                  {QStringLiteral("action"), QStringLiteral("reject")},
                                                  {QStringLiteral("role"), QStringLiteral("plain")}}}}};
        service.add(QStringLiteral("/version.php"), QJsonDocument(reply).toJson(), status, -1);
        // For the markup row the expected words are sent as the reply's HTTP reason phrase, which
        // is where the error text gets them from.
        if (tip.startsWith(QLatin1Char('<')))
            service.setReason(QStringLiteral("/version.php"), tip.toUtf8());
        fixture.settings.store(QStringLiteral("General Settings/WebAddress"), service.base());
        // With the automatic check off, the icon is still empty when the test first looks and the
        // one held request comes from the click.
        fixture.settings.store(QStringLiteral("General Settings/CheckForUpdates"), false);
        // Skipped before: the button forgets it and offers the version again.
        fixture.settings.store(QStringLiteral("General Settings/SkipVersion"), version);
        window = fixture.createWindow();
        page("System");
        UpdateIcon* icon = MainWindowTestAccess::updateStatusIcon(*window);
        QAbstractButton* button = MainWindowTestAccess::checkNowButton(*window);
        QVERIFY(icon && button);
        QCOMPARE(icon->state(), UpdateIcon::State::Empty);

        // The offered update's message window is modal; it is answered as soon as it shows.
        int messages = 0;
        // The timer repeats because the message window opens at an unknown moment after the reply,
        // and its event loop keeps the timer running. Each dialog it finds is counted and
        // rejected.
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&messages] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++messages;
                dialog->reject();
            }
        });
        answer.start(10);

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isEnabled());
        QCOMPARE(icon->state(), UpdateIcon::State::Unknown);
        QCOMPARE(icon->toolTip(), QStringLiteral("Checking..."));
        // The request waits at the server until it is released, so the disabled button and the
        // "Checking..." tip above could be read without racing the reply.
        QTRY_COMPARE(service.heldCount(), 1);
        service.releaseHeld();
        // The button becoming usable again marks the end of the check, so the results are read
        // after it.
        QTRY_VERIFY(button->isEnabled());
        QCOMPARE(icon->state(), state);
        // Read as a tooltip reads it: as markup when it passes for rich text.
        const QString shownTip = Qt::mightBeRichText(icon->toolTip())
            ? QTextDocumentFragment::fromHtml(icon->toolTip()).toPlainText()
            : icon->toolTip();
        // Only the end is compared, as the error text has more words before it. If the tags were
        // taken as markup, the plain text would end in "x" and not in the literal tags.
        if (tip.startsWith(QLatin1Char('<')))
            QVERIFY2(shownTip.endsWith(QLatin1String("server replied: ") + tip), qPrintable(shownTip));
        else if (!tip.isEmpty())
            QCOMPARE(shownTip, tip);
        // The plain failure row expects no particular words, but even then the icon must explain
        // itself with some tip.
        QVERIFY(!icon->toolTip().isEmpty());
        QCOMPARE(button->text(), buttonText);
        QCOMPARE(settingsHandler->value(QStringLiteral("General Settings/SkipVersion")).toString(), QString());
        // Just the row with a newer version offers an update and so opens one message window; the
        // other rows expect none.
        QTRY_COMPARE(messages, state == UpdateIcon::State::Unknown ? 1 : 0);

        // A change of language empties the icon again.
        MainWindowTestAccess::retranslateTexts(*window);
        QCOMPARE(icon->state(), UpdateIcon::State::Empty);
        // For the newer version this also takes the button back from "Update" to its first text.
        QCOMPARE(button->text(), QStringLiteral("Check now"));
    }
};

// The tests create widgets, so they need the application object that this macro's main() makes.
// The .moc file is included below because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
