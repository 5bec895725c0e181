// The main window's own settings: what a fresh or an edited settings file makes of the window, the
// caches, the loaders and the worker pools, and how the values are written back.
#include "files/EmptySceneWidget.h"
#include "helper_MainWindowSettingsFixture.h"

#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/TrString.h"
#include "history/CommandHandler.h"
#include "imagemanagement/AutoOptimizeRulesDialog.h"
#include "imagemanagement/RelinkHandler.h"
#include "images/ImageCache.h"
#include "images/ImageLoader.h"
#include "images/ImageUtils.h"
#include "transfer/LocalServer.h"
#include "scene/GraphicsScene.h"
#include "scene/Toast.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/MainFrame.h"
#include "shell/Application.h"
#include "shell/MainToolbar.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "tools/OrganizeMenu.h"
#include "widgets/ToolbarButton.h"
#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "tools/SlideshowControls.h"
#include "scene/GraphicsItem.h"
#include "view/DirectManipulation.h"
#include "view/GraphicsView.h"

#include <QColorSpace>
#include <QCursor>
#include <QFileInfo>
#include <QSettings>
#include <QPainter>
#include <QPointingDevice>
#include <QLayout>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QThreadPool>

#include <cmath>
#include <limits>
#include <qpa/qwindowsysteminterface.h>

namespace {

// The core count the window is told instead of the machine's own, so that thread counts come out
// the same on every machine. init() puts it back to 8 before each test; a test that needs another
// count sets it before create().
int injectedIdealThreadCount = 8;

// Installed by its address in init(). It reads the variable at each call, so a test changes the
// count by assigning the number and need not install anything again.
int injectedIdealThreads()
{
    return injectedIdealThreadCount;
}

// Something on the canvas, so that the camera moves.
class SettingsBoardItem : public GraphicsItem
{
public:
    SettingsBoardItem() { setId(1); }
    QRectF boundingRect() const override { return QRectF(0, 0, 50, 50); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->fillRect(boundingRect(), Qt::gray);
    }
};

} // namespace

// Most tests follow one path: write raw values into the settings file, build the window with
// create(), then compare what its objects hold. The order matters, as the stored values are there
// for the window to read while it is built. Tests of live changes go the other way round, calling
// setValue() on a setting of the finished window. Nearly all access to the window's inside goes
// through MainWindowTestAccess.
class TestMainWindowSettings : public QObject
{
    Q_OBJECT

private:
    MainWindowSettingsFixture fixture;
    // A reference to the fixture's own pointer, so it follows the window that reopen() builds and
    // turns null when a window is deleted. It is bound to a member of the fixture and therefore
    // has to be declared after it.
    QPointer<MainWindow>& window = fixture.window;
    // Size of the process-wide thread pool before the first window exists. The CPUUsage setting
    // resizes that pool, so cleanup() puts this number back after each test.
    int globalPoolThreads = 0;

    MainWindow* create() { return fixture.createWindow(); }

    // Ends the window and its settings handler and starts both again on the same file, as the
    // next run of the program would.
    MainWindow* reopen()
    {
        // The window goes first, while the server, the pool and the action registry it was built
        // with still exist. The QPointer behind window clears itself here.
        delete window.data();
        fixture.server.reset();
        // Work still running in the pool ends before the action registry is replaced, so no task
        // of the old run overlaps the new one.
        fixture.pool->waitForDone();
        // A new run starts with an action registry of its own.
        ActionHandler::setInstance(nullptr);
        // The instance pointer was cleared just before, so nobody can reach the registry through
        // it while it is being deleted. The new one is made and installed before create(), because
        // the window's actions are looked up through that instance.
        delete fixture.settings.actions;
        fixture.settings.actions = new ActionHandler(qApp);
        ActionHandler::setInstance(fixture.settings.actions);
        return create();
    }

    // Collects the texts of the toasts alive in the whole application, whether visible or not and
    // in no promised order. A notice may appear only after create() has returned, so callers poll
    // this and check the count before they take the first text.
    static QStringList toastTexts()
    {
        QStringList texts;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* toast = qobject_cast<Toast*>(widget))
                texts << toast->message()->rawText();
        return texts;
    }

    // Returns null if the window has no setting of that name, which tabletDefaults() and
    // trayOnlyWithATray() use as their answer. The other callers dereference the result at once,
    // so the name has to exist and a window must have been created.
    Setting* setting(const char* name) const { return MainWindowTestAccess::applicationSetting(*window, QString::fromLatin1(name)); }

    // What the objects that the settings drive hold now, by the names the rows use.
    QVariant probe(const QString& name) const
    {
        // A plain copy of the pointer for the lambdas to capture. They run before this method
        // returns, so the window cannot change under them.
        MainWindow* w = window;
        // A table of functions rather than of values, so that only the probe asked for is run. Two
        // of them report a condition instead of a value: "borderRule" is true while the rule that
        // hides the border is registered, that is while its id is not -1, and "touchpad" is true
        // while a gesture object exists.
        const QHash<QString, std::function<QVariant()>> probes = {
            {QStringLiteral("moveThreshold"), [w] { return QVariant(MainWindowTestAccess::frame(*w)->moveThresholdValue()); }},
            {QStringLiteral("resizePadding"), [w] { return QVariant(MainWindowTestAccess::frame(*w)->resizePaddingValue()); }},
            {QStringLiteral("doubleClickMaximizes"),
             [w] { return QVariant(MainWindowTestAccess::frame(*w)->maximizesOnHeaderDoubleClick()); }},
            {QStringLiteral("popups"), [w] { return QVariant(MainWindowTestAccess::frame(*w)->popupMessagesEnabled()); }},
            {QStringLiteral("frameMargin"), [w] { return QVariant(MainWindowTestAccess::frame(*w)->layout()->contentsMargins().left()); }},
            {QStringLiteral("borderRule"), [w] { return QVariant(MainWindowTestAccess::borderStyleId(*w) >= 0); }},
            {QStringLiteral("scaleOnResize"), [w] { return QVariant(MainWindowTestAccess::view(*w)->scaleOnResize()); }},
            {QStringLiteral("borderMode"), [w] { return QVariant(MainWindowTestAccess::scene(*w)->itemBorderMode()); }},
            {QStringLiteral("gizmo"), [w] { return QVariant(MainWindowTestAccess::view(*w)->transformGizmoEnabled()); }},
            {QStringLiteral("toFront"), [w] { return QVariant(MainWindowTestAccess::view(*w)->activateSelectedImages()); }},
            {QStringLiteral("undoLimit"), [w] { return QVariant(MainWindowTestAccess::commandHandler(*w)->undoLimit()); }},
            {QStringLiteral("padding"), [w] { return QVariant(MainWindowTestAccess::view(*w)->alignmentPadding()); }},
            {QStringLiteral("embed"), [w] { return QVariant(MainWindowTestAccess::imageLoader(*w)->embedsLocalFiles()); }},
            {QStringLiteral("bilinear"), [w] { return QVariant(MainWindowTestAccess::imageLoader(*w)->samplesSmoothly()); }},
            {QStringLiteral("compress"), [w] { return QVariant(MainWindowTestAccess::imageCache(*w)->compressOnDisk()); }},
            {QStringLiteral("convertProfiles"), [] { return QVariant(ImageUtils::convertColorProfiles()); }},
            {QStringLiteral("touchpad"), [w] { return QVariant(MainWindowTestAccess::directManipulation(*w) != nullptr); }},
            {QStringLiteral("emptyHint"), [w] { return QVariant(!MainWindowTestAccess::emptySceneWidget(*w)->isHidden()); }},
            {QStringLiteral("checkForBeta"), [w] { return MainWindowTestAccess::applicationSetting(*w, QStringLiteral("CheckForBeta"))->value(); }},
        };
        // A name missing from the table yields an empty std::function, and calling that throws
        // std::bad_function_call. A mistyped probe name therefore stops the test instead of
        // comparing as an invalid value.
        return probes.value(name)();
    }

private Q_SLOTS:
    void initTestCase()
    {
        fixture.initTestCase();
        // Has to be read before any test builds a window, since a window resizes this pool.
        globalPoolThreads = QThreadPool::globalInstance()->maxThreadCount();
    }

    // Runs before every test and every data row, so each row starts from the settings file that
    // the fixture sets up. If the check of setUp() fails, Qt Test skips the test function for that
    // row.
    void init()
    {
        QVERIFY(fixture.setUp(QStringLiteral("mainwindowsettings.ini")));
        injectedIdealThreadCount = 8;
        // The accessor gives a reference to the window's source of the core count. It is set
        // before any create(), because the pools already have their size when a new window is
        // first looked at.
        MainWindowTestAccess::idealThreadCountSource() = &injectedIdealThreads;
    }

    // Undoes what outlives a window. Tablet mode, the profile conversion switch and the size of
    // the global pool belong to the process, so a row that changed them would otherwise alter the
    // rows after it.
    void cleanup()
    {
        fixture.tearDown();
        setTabletMode(false);
        // On is the state freshFile() expects. The row "no profile conversion" turns it off
        // through its setting.
        ImageUtils::setConvertColorProfiles(true);
        QThreadPool::globalInstance()->setMaxThreadCount(globalPoolThreads);
    }

    void cleanupTestCase() { fixture.cleanupTestCase(); }

    // Checks the state with no stored values twice over: what the settings report, and what the
    // window's objects really hold. The two can drift apart, because a default that equals an
    // object's initial state needs no handler to apply it.
    void freshFile()
    {
        create();
        // Written at once, so that the next run finds it even after a crash.
        QCOMPARE(fixture.settings.stored(QStringLiteral("General Settings/CheckForBeta")).toBool(), true);
        QCOMPARE(setting("CheckForBeta")->value(), QVariant(true));
        // These settings have no default. An invalid QVariant means that nothing was ever chosen,
        // which must stay distinct from a stored false, so AllowAnalytics must not be written by
        // merely starting.
        QVERIFY(!fixture.settings.stored(QStringLiteral("Analytics Settings/AllowAnalytics")).isValid());
        QVERIFY(!setting("AllowAnalytics")->value().isValid());
        QVERIFY(!setting("LastWindowMode")->value().isValid());

        // Nothing that a handler of a changed value would have done: the objects keep the state
        // they start in, which is what the defaults describe.
        const QList<QPair<const char*, QVariant>> expected = {
            {"moveThreshold", 5},   {"resizePadding", 10}, {"doubleClickMaximizes", true}, {"popups", true},
            {"frameMargin", 1},     {"borderRule", false}, {"scaleOnResize", false},      {"borderMode", 2},
            {"gizmo", true},        {"toFront", true},     {"undoLimit", 200},             {"padding", 10},
            {"embed", true},        {"bilinear", true},    {"compress", true},             {"convertProfiles", true},
            {"touchpad", true},     {"emptyHint", true},
        };
        // QVERIFY2 is used instead of QCOMPARE so that a failure prints the name of the probe;
        // inside a loop the line number alone would not tell which one differed.
        for (const auto& [name, value] : expected)
            QVERIFY2(probe(QString::fromLatin1(name)) == value, name);
        QCOMPARE(MainWindowTestAccess::imageCache(*window)->cacheMode(), ImageCache::OnDisk);
        QVERIFY(MainWindowTestAccess::imageCache(*window)->mipsEnabled());
        // Matches the undo limit of 200 in the list above: the setting is called Redos, and it is
        // the command handler's undo limit that it drives.
        QCOMPARE(setting("Redos")->defaultValue(), QVariant(200));
    }

    // Each row names a key with its group, the raw value put into the file, the probe to ask and
    // the answer expected. Where a stored value is to be refused or ignored, the expected answer
    // is the default listed in freshFile().
    void storedValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("move threshold") << "General Settings/MoveThreshold" << QVariant(42) << "moveThreshold"
                                        << QVariant(42);
        // With the next row this pins the lower end of the range: 0 falls back to the default of
        // 10, while 1 is taken as it is.
        QTest::newRow("resize border 0 is out of range") << "General Settings/ResizeBorder" << QVariant(0)
                                                         << "resizePadding" << QVariant(10);
        QTest::newRow("resize border 1") << "General Settings/ResizeBorder" << QVariant(1) << "resizePadding"
                                         << QVariant(1);
        QTest::newRow("resize border 25") << "General Settings/ResizeBorder" << QVariant(25) << "resizePadding"
                                          << QVariant(25);
        QTest::newRow("double click") << "General Settings/DoubleClickTaskbarToMaximize" << QVariant(false)
                                      << "doubleClickMaximizes" << QVariant(false);
        QTest::newRow("popups") << "General Settings/PopupLabelEnabled" << QVariant(false) << "popups"
                                << QVariant(false);
        QTest::newRow("border off") << "Appearance/MainWindowBorder" << QVariant(false) << "frameMargin"
                                    << QVariant(0);
        // The group is part of the key. The setting lives under Appearance, so the same name under
        // General Settings has no effect and the margin stays at 1, where the row before it gets
        // 0.
        QTest::newRow("border in the wrong group") << "General Settings/MainWindowBorder" << QVariant(false)
                                                   << "frameMargin" << QVariant(1);
        QTest::newRow("scale on resize") << "General Settings/ScaleOnResize" << QVariant(true) << "scaleOnResize"
                                         << QVariant(true);
        QTest::newRow("image borders") << "General Settings/DrawImageBorders" << QVariant(0) << "borderMode"
                                       << QVariant(0);
        QTest::newRow("gizmo") << "General Settings/TransformGizmo" << QVariant(false) << "gizmo" << QVariant(false);
        QTest::newRow("bring to front") << "General Settings/ActivateSelectedImages" << QVariant(false) << "toFront"
                                        << QVariant(false);
        QTest::newRow("undo limit") << "General Settings/Redos" << QVariant(50) << "undoLimit" << QVariant(50);
        // Text that is no number must not turn into 0, which is what a plain conversion would make
        // of it. The default of 200 holds.
        QTest::newRow("undo limit not a number") << "General Settings/Redos" << QVariant("many") << "undoLimit"
                                                 << QVariant(200);
        QTest::newRow("alignment padding") << "General Settings/Alignment Padding" << QVariant(3) << "padding"
                                           << QVariant(3);
        QTest::newRow("linked files") << "General Settings/Embed Local Files" << QVariant(false) << "embed"
                                      << QVariant(false);
        QTest::newRow("nearest neighbour") << "General Settings/DefaultImageSampling" << QVariant("Nearest neighbor")
                                           << "bilinear" << QVariant(false);
        // The sampling is stored by name. A name that is not known leaves smooth sampling on, the
        // same as having nothing stored.
        QTest::newRow("unknown sampling is the default") << "General Settings/DefaultImageSampling"
                                                         << QVariant("Bicubic") << "bilinear" << QVariant(true);
        QTest::newRow("uncompressed disk cache") << "Dev Settings/CompressStreamedImages" << QVariant(false)
                                                 << "compress" << QVariant(false);
        QTest::newRow("no profile conversion") << "General Settings/ConvertColorProfiles" << QVariant(false)
                                               << "convertProfiles" << QVariant(false);
        QTest::newRow("no trackpad gestures") << "General Settings/TrackpadGestures" << QVariant(false) << "touchpad"
                                              << QVariant(false);
        QTest::newRow("no empty-scene hint") << "General Settings/ShowEmptyScenePlaceholder" << QVariant(false)
                                             << "emptyHint" << QVariant(false);
        // A fresh file gets CheckForBeta written as true at once, as freshFile() shows. This row
        // makes sure that the write does not run over an answer that is already there.
        QTest::newRow("a user's no to betas") << "General Settings/CheckForBeta" << QVariant(false) << "checkForBeta"
                                              << QVariant(false);
    }

    // Runs once for each row above. The value is stored before create(), so it arrives by way of
    // the file and not through a change handler.
    void storedValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, probe);
        QFETCH(QVariant, expected);
        fixture.settings.store(key, stored);
        create();
        // The local variable made by QFETCH hides the method of the same name, hence this->.
        QCOMPARE(this->probe(probe), expected);
    }

    // Values that do not fit come back at their defaults, named together in one notice that
    // names the settings file; the file no longer holds them.
    void replacedValuesAreNamedInOneNotice()
    {
        // Three ways of not fitting: a number too large for a 32-bit integer, a number that fits
        // one but is far outside the setting's range, and a name that is in no enumeration.
        fixture.settings.store(QStringLiteral("General Settings/Redos"), QStringLiteral("100000000000"));
        fixture.settings.store(QStringLiteral("General Settings/Alignment Padding"), QStringLiteral("-100000000"));
        fixture.settings.store(QStringLiteral("General Settings/PerformanceMode"), QStringLiteral("Turbo"));
        create();
        QCOMPARE(probe(QStringLiteral("undoLimit")), setting("Redos")->defaultValue());
        QCOMPARE(probe(QStringLiteral("padding")), QVariant(10));
        QVERIFY(setting("PerformanceMode")->isDefault());

        QStringList notices;
        // The comma expression fetches the texts and then tests them, on every round of the
        // polling. The second pair of parentheses is needed, as the macro would otherwise take the
        // comma for a separator between its arguments.
        QTRY_VERIFY((notices = toastTexts(), !notices.isEmpty()));
        // One notice for three bad values: they are gathered and not reported one by one.
        QCOMPARE(notices.size(), 1);
        const QString& notice = notices.first();
        QVERIFY2(notice.contains(QFileInfo(settingsHandler->fileName()).fileName()), qPrintable(notice));
        for (const char* name : {"Redos", "Alignment Padding", "PerformanceMode"})
            QVERIFY2(notice.contains(QLatin1String(name)), qPrintable(notice));
        // Writes pending changes to disk first. The next lines read the file through a second
        // QSettings object, which should see the cleaned state.
        settingsHandler->sync();
        const QSettings file(settingsHandler->fileName(), QSettings::IniFormat);
        // In the file itself the blank of the group name is an underscore. Asking for "General
        // Settings/Redos" here would find nothing in any case and so prove nothing.
        QVERIFY(!file.contains(QStringLiteral("General_Settings/Redos")));
        QVERIFY(!file.contains(QStringLiteral("General_Settings/PerformanceMode")));
    }

    // A hand-edited settings file may bind one action a thousand times: the window keeps the first
    // bindings the key binder keeps and names the action in one notice.
    void surplusKeyBindingsAreNamed()
    {
        static const QString keys = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        {
            // The extra block ends the life of this QSettings object, whose destructor writes the
            // file. Without it the window could be built before the bindings are on disk.
            QSettings file(fixture.settings.file, QSettings::IniFormat);
            // The number is spelled in base 26 with three letters, lowest digit first, so that no
            // two bindings are alike. 2 gives C, A, A and 999 gives L, M, B, as 999 = 11 + 12 * 26
            // + 1 * 676. The number also goes into the key, which tells the bindings of one action
            // apart.
            for (qsizetype i = 1; i < 1000; ++i)
                file.setValue(QStringLiteral("Key_Bindings/Zoom_in%1Shortcut").arg(i),
                              QStringLiteral("Ctrl+Alt+%1, %2, %3")
                                  .arg(keys.at(i % keys.size()))
                                  .arg(keys.at(i / keys.size() % keys.size()))
                                  .arg(keys.at(i / keys.size() / keys.size())));
        }
        create();
        const QList<QAction*> zoomIn = ActionHandler::instance()->actions(QStringLiteral("Zoom in"));
        QVERIFY(!zoomIn.isEmpty());
        auto* action = qobject_cast<Action*>(zoomIn.first());
        QVERIFY(action);
        // 999 bindings were written and exactly as many as the key binder allows are kept. Binding
        // 2 is checked next to show that the numbers in the keys still decide the position.
        QCOMPARE(action->bindingCount(), KeyBinder::maxRowsPerAction);
        QCOMPARE(action->binding(2).toString(), QStringLiteral("Ctrl+Alt+C, A, A"));

        QStringList notices;
        QTRY_VERIFY((notices = toastTexts(), !notices.isEmpty()));
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QLatin1String("Zoom in")), qPrintable(notices.first()));
        QVERIFY2(notices.first().contains(QFileInfo(settingsHandler->fileName()).fileName()),
                 qPrintable(notices.first()));
    }

    // Parts of the window read some keys before the window's own settings, with their checks,
    // exist: what they read is judged by those checks all the same.
    void checksHoldWhoeverReadsFirst()
    {
        // All three texts are readable numbers, so only the range checks can turn them down, not
        // the conversion.
        fixture.settings.store(QStringLiteral("General Settings/TransformGizmoHandleSize"), QStringLiteral("99999"));
        fixture.settings.store(QStringLiteral("General Settings/WheelFunctionality"), QStringLiteral("9"));
        fixture.settings.store(QStringLiteral("Appearance/Active/MasterOpacity"), QStringLiteral("0"));
        create();
        QStringList notices;
        QTRY_VERIFY((notices = toastTexts(), !notices.isEmpty()));
        QCOMPARE(notices.size(), 1);
        for (const char* key : {"General Settings/TransformGizmoHandleSize", "General Settings/WheelFunctionality",
                                "Appearance/Active/MasterOpacity"}) {
            const QString name = QString::fromLatin1(key);
            // Takes what follows the last slash, so that "Appearance/Active/MasterOpacity" is
            // looked for as "MasterOpacity". Its group has two parts, so cutting at the first
            // slash would not do.
            QVERIFY2(notices.first().contains(name.section(QLatin1Char('/'), -1)), qPrintable(notices.first()));
            const QList<Setting*> readers = settingsHandler->allSettings().value(name);
            // Several Setting objects share one key, and the early readers are among them. With a
            // single one the loop below would pass without showing that a refused value is refused
            // for all of them.
            QVERIFY2(readers.size() > 1, key);
            for (const Setting* reader : readers)
                QVERIFY2(reader->isDefault(), key);
            // The refused value is also gone from the file, so the next run does not meet it
            // again.
            QVERIFY2(!fixture.settings.stored(name).isValid(), key);
        }
    }

    // Values of the command line's option 'setting' are stored once a setting takes them, through
    // its checks; names no setting has are never written, and the window says so.
    void unknownSettingOptionsAreNamed()
    {
        // These pairs are handed over as option values and not written into the file beforehand.
        // One names a setting the window has, the other does not.
        fixture.createWindow({ { QStringLiteral("General Settings/SlideshowInterval"), QStringLiteral("7") },
                               { QStringLiteral("General Settings/Bogus"), QStringLiteral("1") } });
        // The option arrives as the text "7" and comes out as a number, which shows that it went
        // through the setting's conversion.
        QCOMPARE(setting("SlideshowInterval")->value(), QVariant(7));
        QCOMPARE(settingsHandler->refuseUnknownCommandLineValues(), QStringList { "General Settings/Bogus" });
        QStringList notices;
        QTRY_VERIFY((notices = toastTexts(), !notices.isEmpty()));
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QLatin1String("Bogus")), qPrintable(notices.first()));
        QCOMPARE(fixture.settings.stored(QStringLiteral("General Settings/SlideshowInterval")).toInt(), 7);
        QVERIFY(!fixture.settings.stored(QStringLiteral("General Settings/Bogus")).isValid());
        // A name is handed out once. After the call above returned it, nothing is left to refuse.
        QVERIFY(settingsHandler->refuseUnknownCommandLineValues().isEmpty());
    }

    void borderComesAndGoes()
    {
        // Starting with the border off covers the path from the file. The calls to setValue()
        // further down cover the changes while the window is open.
        fixture.settings.store(QStringLiteral("Appearance/MainWindowBorder"), false);
        create();
        const QString borderRule = QStringLiteral("MainFrame { border: none; }");
        ColorCustomizer* appearance = MainWindowTestAccess::frame(*window)->appearancePage();
        QCOMPARE(MainWindowTestAccess::frame(*window)->layout()->contentsMargins(), QMargins());
        QVERIFY(appearance->activeStyleSheet().contains(borderRule));

        setting("MainWindowBorder")->setValue(true);
        QCOMPARE(MainWindowTestAccess::frame(*window)->layout()->contentsMargins(), QMargins(1, 1, 1, 1));
        // -1 is the id while no rule is registered. The margin, the id and the style sheet have to
        // change together, or the frame would keep a border without room for it, or room without a
        // border.
        QCOMPARE(MainWindowTestAccess::borderStyleId(*window), -1);
        QVERIFY(!appearance->activeStyleSheet().contains(borderRule));

        // Off twice registers the rule once: one "on" brings the border back.
        setting("MainWindowBorder")->setValue(false);
        // Style sheet with the rule in it once. A second registration would lengthen the text, and
        // the single "on" that follows would then remove only one of the two and leave the border
        // hidden.
        const QString withoutBorder = appearance->activeStyleSheet();
        setting("MainWindowBorder")->setValue(false);
        QCOMPARE(appearance->activeStyleSheet(), withoutBorder);
        setting("MainWindowBorder")->setValue(true);
        QVERIFY(!appearance->activeStyleSheet().contains(borderRule));
    }

    // Each row pairs an enumerator with the text that is expected in the file. The values differ
    // in type, so they travel in a QVariant.
    void enumerationsByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("open files in") << "OpenFilesIn" << QVariant::fromValue(Application::NewOrExisting)
                                       << "NewOrExisting";
        QTest::newRow("performance mode") << "PerformanceMode" << QVariant::fromValue(MainWindow::NoCache)
                                          << "NoCache";
        QTest::newRow("slideshow steps") << "SlideshowStepMode" << QVariant::fromValue(SlideshowControls::Shuffle)
                                         << "Shuffle";
        QTest::newRow("slideshow fading") << "SlideshowFadeMode" << QVariant::fromValue(SlideshowControls::None)
                                          << "None";
    }

    void enumerationsByName()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        create();
        MainWindowTestAccess::applicationSetting(*window, name)->setValue(value);
        const QString key = QStringLiteral("General Settings/") + name;
        // Stored as a name and not as a number, so that a file keeps its meaning if the
        // enumerators are put in another order.
        QCOMPARE(fixture.settings.stored(key).toString(), text);

        // The next run reads the name back into the enumeration.
        reopen();
        // The window is a new one after reopen(), so the setting has to be fetched again; a
        // pointer kept from before would dangle.
        QCOMPARE(MainWindowTestAccess::applicationSetting(*window, name)->value(), value);
    }

    // The pool size is the ideal count times the stored share, but never below 4. Thus 20 at 0.55
    // gives 11, while 4 at 0.1 would give 0.4 and 2 at 1.0 would give 2, and both are raised to 4.
    void cpuUsage_data()
    {
        QTest::addColumn<int>("ideal");
        QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
        QTest::addColumn<int>("threads");
        QTest::newRow("8 at 50 %") << 8 << QVariant(0.5) << 4;
        QTest::newRow("16 at 100 %") << 16 << QVariant(1.0) << 16;
        QTest::newRow("4 at 10 % keeps 4") << 4 << QVariant(0.1) << 4;
        QTest::newRow("32, nothing stored") << 32 << QVariant() << 32;
        QTest::newRow("2 cores still 4") << 2 << QVariant(1.0) << 4;
        QTest::newRow("40 at 10 %") << 40 << QVariant(0.1) << 4;
        QTest::newRow("20 at 55 %") << 20 << QVariant(0.55) << 11;
        // Out of range or not a number: the default, all of the share.
        QTest::newRow("-1") << 64 << QVariant(-1) << 64;
        QTest::newRow("0") << 64 << QVariant(0) << 64;
        QTest::newRow("0.05") << 64 << QVariant(0.05) << 64;
        QTest::newRow("1.5") << 64 << QVariant(1.5) << 64;
        QTest::newRow("huge") << 64 << QVariant(1e300) << 64;
        QTest::newRow("abc") << 64 << QVariant("abc") << 64;
        // This text converts to a real NaN, unlike "abc". Every ordered comparison with NaN is
        // false, so a check that only asks for "below the minimum" or "above the maximum" would
        // let it through.
        QTest::newRow("nan") << 64 << QVariant("nan") << 64;
    }

    void cpuUsage()
    {
        QFETCH(int, ideal);
        QFETCH(QVariant, stored);
        QFETCH(int, threads);
        // Set before create(), as the new window sizes its pools from it.
        injectedIdealThreadCount = ideal;
        // The row without a value leaves the file untouched, which is not the same as storing an
        // invalid value.
        if (stored.isValid())
            fixture.settings.store(QStringLiteral("General Settings/CPUUsage"), stored);
        create();
        QCOMPARE(fixture.pool->maxThreadCount(), threads);
        // Both the window's own pool and Qt's global one follow the setting.
        QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), threads);
        // Asks the calculation directly with the value the settings handler now reports. It must
        // agree with what the pools were given.
        QCOMPARE(MainWindowTestAccess::workerThreadCount(settingsHandler->value(QStringLiteral("General Settings/CPUUsage")), ideal),
                 threads);
    }

    void cpuUsageFollowsChanges()
    {
        // 24 is chosen so that half of it, 12, lies well above the minimum of 4; the change could
        // not be seen if both results were raised to the minimum.
        injectedIdealThreadCount = 24;
        create();
        QCOMPARE(fixture.pool->maxThreadCount(), 24);
        setting("CPUUsage")->setValue(0.5);
        QCOMPARE(fixture.pool->maxThreadCount(), 12);
        QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), 12);
        // Text that is no number never reaches the pools: the value stays.
        setting("CPUUsage")->setValue(QStringLiteral("lots"));
        QCOMPARE(setting("CPUUsage")->value(), QVariant(0.5));
        QCOMPARE(fixture.pool->maxThreadCount(), 12);
    }

    // The window hands fresh rules to the loader and the relink handler after every change, and
    // the rules it replaced go once no holder keeps them.
    void convertRulesHandedOver()
    {
        create();
        // With nothing stored, one rule applies: the one that asks about large images.
        QCOMPARE(MainWindowTestAccess::convertRules(*window).size(), 1);
        QCOMPARE(MainWindowTestAccess::relinkHandler(*window)->convertRules(), MainWindowTestAccess::convertRules(*window));
        // Only a weak pointer is kept, since a shared one would hold the rule alive and the check
        // for its release below could never pass.
        const std::weak_ptr<ImageUtils::ImageConvertRule> warning = MainWindowTestAccess::convertRules(*window).first();
        QCOMPARE(warning.lock()->action, ImageUtils::ImageConvertRule::Ask);

        const QString group = QStringLiteral("General Settings");
        // Separate Setting objects on the same keys that the window uses. The window must learn of
        // the change through the settings, without a call to it.
        std::unique_ptr<Setting> rules = Setting::create(QStringLiteral("AutoOptimizeRules"), QString(), 2, 0, group);
        std::unique_ptr<Setting> preset = Setting::create(
            QStringLiteral("AutoOptimizeRulesPreset"), QVariant::fromValue(AutoOptimizeRulesDialog::WarnLargeImages), 2, 0, group);
        rules->setValue(QStringLiteral(R"([{"a":"scale","t":"width","v":300},{"a":"convert","t":"size","v":10}])"));
        // The list was stored while the preset was still the warning one. Choosing Custom is what
        // brings its two entries into force.
        preset->setValue(QVariant::fromValue(AutoOptimizeRulesDialog::Custom));
        QCOMPARE(MainWindowTestAccess::convertRules(*window).size(), 2);
        QCOMPARE(MainWindowTestAccess::relinkHandler(*window)->convertRules(), MainWindowTestAccess::convertRules(*window));
        // Expires only when the last holder has let go, so a loader or relink handler that still
        // kept the old list would show up here.
        QVERIFY(warning.expired());
        QCOMPARE(fixture.settings.stored(QStringLiteral("General Settings/AutoOptimizeRulesPreset")).toString(),
                 QStringLiteral("Custom"));

        // Off wins over the stored list: the two custom entries are still in the settings, yet no
        // rule is in force.
        preset->setValue(QVariant::fromValue(AutoOptimizeRulesDialog::Off));
        QVERIFY(MainWindowTestAccess::convertRules(*window).isEmpty());
        QVERIFY(MainWindowTestAccess::relinkHandler(*window)->convertRules().isEmpty());
    }

    // One stored name drives three things at once: the cache's mode, its mips and the scene's note
    // cache. Only "NoCache" turns the note cache off, and only "InMemoryNoMips" turns the mips
    // off; that mode shares its cache mode with "InMemory". The unknown name must give the same
    // results as "OnDisk", the default.
    void performanceMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<ImageCache::CacheMode>("cacheMode");
        QTest::addColumn<bool>("mips");
        QTest::addColumn<bool>("largeNoteCache");
        QTest::newRow("no cache") << "NoCache" << ImageCache::NoCache << true << false;
        QTest::newRow("on disk") << "OnDisk" << ImageCache::OnDisk << true << true;
        QTest::newRow("in memory") << "InMemory" << ImageCache::InMemory << true << true;
        QTest::newRow("in memory, no mips") << "InMemoryNoMips" << ImageCache::InMemory << false << true;
        QTest::newRow("unknown name") << "Fastest" << ImageCache::OnDisk << true << true;
    }

    void performanceMode()
    {
        QFETCH(QString, stored);
        QFETCH(ImageCache::CacheMode, cacheMode);
        QFETCH(bool, mips);
        QFETCH(bool, largeNoteCache);
        fixture.settings.store(QStringLiteral("General Settings/PerformanceMode"), stored);
        create();
        QCOMPARE(MainWindowTestAccess::imageCache(*window)->cacheMode(), cacheMode);
        QCOMPARE(MainWindowTestAccess::imageCache(*window)->mipsEnabled(), mips);
        QCOMPARE(MainWindowTestAccess::scene(*window)->largeNoteCache(), largeNoteCache);
    }

    void performanceModeFromNoCacheToNoMips()
    {
        fixture.settings.store(QStringLiteral("General Settings/PerformanceMode"), QStringLiteral("NoCache"));
        create();
        // The spies are attached after the window is built, so they count only what the one change
        // below sets off.
        QSignalSpy mipCounts(MainWindowTestAccess::imageCache(*window), &ImageCache::maxMipCountChanged);
        QSignalSpy cacheModes(MainWindowTestAccess::imageCache(*window), &ImageCache::cacheModeChanged);
        setting("PerformanceMode")->setValue(QVariant::fromValue(MainWindow::InMemoryNoMips));
        QCOMPARE(MainWindowTestAccess::imageCache(*window)->cacheMode(), ImageCache::InMemory);
        // Mode and mips change in the same step, and each is to be announced exactly once. The
        // reported mip count of 1 is the state without mips.
        QCOMPARE(mipCounts.count(), 1);
        QCOMPARE(mipCounts.at(0).at(0).toInt(), 1);
        QCOMPARE(cacheModes.count(), 1);
        QVERIFY(MainWindowTestAccess::scene(*window)->largeNoteCache());
    }

    void tabletDefaults_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("desktop") << false;
        QTest::newRow("tablet") << true;
    }

    void tabletDefaults()
    {
        QFETCH(bool, tablet);
        // Tablet mode has to be set before create(), because it decides which settings the window
        // makes at all.
        setTabletMode(tablet);
        create();
        QCOMPARE(setting("SceneStatusIconPlacement")->value(), QVariant(tablet ? 4 : 3));
        const QList<QPair<const char*, int>> tabletOnly = {{"TransformGizmoRotationMode", 1},
                                                          {"TransformGizmoLollipopHandleSize", 14},
                                                          {"TransformGizmoLollipopLength", 40},
                                                          {"PinchDeadzoneSize", 200},
                                                          {"PinchDeadzoneResetDelay", 200}};
        for (const auto& [name, value] : tabletOnly) {
            Setting* s = setting(name);
            // Checks both directions: on a tablet the setting must exist, on a desktop it must
            // not. A default shown on a desktop would be a failure too.
            QVERIFY2(bool(s) == tablet, name);
            if (!s)
                continue;
            QCOMPARE(s->value(), QVariant(value));
            // Of the five, only the rotation mode belongs to the general settings; the sizes and
            // the delay are development settings.
            const QString expectedGroup = QString::fromLatin1(name) == QLatin1String("TransformGizmoRotationMode")
                ? QStringLiteral("General Settings")
                : QStringLiteral("Dev Settings");
            QCOMPARE(s->group(), expectedGroup);
        }
    }

    void mainToolbarOpensOrganizeMenu_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("desktop: no toolbar") << false;
        QTest::newRow("tablet") << true;
    }

    void mainToolbarOpensOrganizeMenu()
    {
        QFETCH(bool, tablet);
        setTabletMode(tablet);
        create();
        const QList<QAction*> opener = ActionHandler::instance()->actions(QStringLiteral("Show organize menu"));
        QCOMPARE(bool(MainWindowTestAccess::mainToolbar(*window)), tablet);
        // The action that opens the menu is registered only together with the toolbar, so a
        // desktop has neither and the test ends there.
        QCOMPARE(opener.size(), tablet ? 1 : 0);
        if (!tablet)
            return;
        MainToolbar* toolbar = MainWindowTestAccess::mainToolbar(*window);
        QCOMPARE(toolbar->objectName(), QStringLiteral("mainToolbar"));
        QCOMPARE(toolbar->parentWidget(), MainWindowTestAccess::frame(*window)->contentWidget());
        // The menu is a child of the window although its button sits in the toolbar, whose parent
        // is the frame's content widget.
        QCOMPARE(MainWindowTestAccess::organizeMenu(*window)->parentWidget(), window.data());
        auto* action = qobject_cast<Action*>(opener.first());
        QCOMPARE(action->iconPath(), QStringLiteral(":/icons/align_left.svg"));
        ToolbarButton* button = nullptr;
        // Looks the button up by the action it carries, not by a name or a position, so the
        // toolbar may be rearranged. It stays null if no button has the action, which the check
        // after the loop reports.
        for (auto* candidate : toolbar->findChildren<ToolbarButton*>())
            if (candidate->currentAction() == action)
                button = candidate;
        QVERIFY(button);
        QCOMPARE(button->popup(), MainWindowTestAccess::organizeMenu(*window));

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        // The toolbar is shown explicitly, and the test waits for the button, as the click has to
        // land on a visible widget.
        toolbar->show();
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QTRY_VERIFY(MainWindowTestAccess::organizeMenu(*window)->isVisible());
    }

    void trackpadGesturesToggle()
    {
        create();
        // A QPointer turns null when its object is destroyed. The check after switching off
        // therefore proves that the object was really deleted, and at once, not just that the
        // window forgot it.
        QPointer<DirectManipulation> first = MainWindowTestAccess::directManipulation(*window);
        QVERIFY(first);
        QCOMPARE(first->widget(), window.data());
        setting("TrackpadGestures")->setValue(false);
        QVERIFY(!first);
        QVERIFY(!MainWindowTestAccess::directManipulation(*window));
        setting("TrackpadGestures")->setValue(true);
        QVERIFY(MainWindowTestAccess::directManipulation(*window));
    }

    void touchpadPinchFollowsTheSetting()
    {
        create();
        // The gestures below are sent to the native window, so it has to exist and be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        MainWindowTestAccess::scene(*window)->addItem(new SettingsBoardItem, false);
        QCoreApplication::processEvents();
        // Registered once with Qt and kept for the rest of the process, with the application as
        // its parent. Being static, it is not registered a second time if the test runs again.
        static QPointingDevice* touchpad = nullptr;
        if (!touchpad) {
            touchpad = new QPointingDevice(QStringLiteral("settings test touchpad"), 4713,
                                           QInputDevice::DeviceType::TouchPad, QPointingDevice::PointerType::Finger,
                                           QInputDevice::Capability::Position, 5, 1, QString(),
                                           QPointingDeviceUniqueId(), qApp);
            QWindowSystemInterface::registerInputDevice(touchpad);
        }
        // The middle of the view in screen coordinates. Cursor and gesture both use this point, so
        // the pinch lands on the canvas.
        const QPoint global = MainWindowTestAccess::view(*window)->mapToGlobal(MainWindowTestAccess::view(*window)->rect().center());
        QCursor::setPos(global);
        // Plays one whole pinch, from begin to end, as the platform would deliver it, and returns
        // the view's horizontal scale afterwards. The steps 1, 2 and 3 are rising timestamps.
        auto pinch = [&] {
            QWindow* native = window->windowHandle();
            const QPointF local = native->mapFromGlobal(QPointF(global));
            QWindowSystemInterface::handleGestureEvent(native, 1, touchpad, Qt::BeginNativeGesture, local, global);
            // The value of a native zoom gesture is the change in scale, so 0.1 stands for a pinch
            // to 1.1.
            QWindowSystemInterface::handleGestureEventWithRealValue(native, 2, touchpad, Qt::ZoomNativeGesture, 0.1,
                                                                    local, global);
            QWindowSystemInterface::handleGestureEvent(native, 3, touchpad, Qt::EndNativeGesture, local, global);
            // Several rounds, because handling one event may post others that need a further pass
            // before the scale is final.
            for (int i = 0; i < 3; ++i) {
                QWindowSystemInterface::flushWindowSystemEvents();
                QCoreApplication::processEvents();
            }
            return MainWindowTestAccess::view(*window)->transform().m11();
        };
        // A pinch to 1.1 zooms the canvas by one step of 1.2, through the touchpad object only.
        double scale = MainWindowTestAccess::view(*window)->transform().m11();
        QVERIFY2(std::abs(pinch() / scale - 1.2) < 1e-5, qPrintable(QString::number(MainWindowTestAccess::view(*window)->transform().m11())));
        setting("TrackpadGestures")->setValue(false);
        // Taken while gestures are off. The pinch in the next line must leave it as it is, so it
        // also serves as the starting scale of the last check.
        scale = MainWindowTestAccess::view(*window)->transform().m11();
        QCOMPARE(pinch(), scale);
        // Switching back and forth must not leave old gesture objects at work. If two answered the
        // same pinch, the scale would grow by 1.2 * 1.2 = 1.44 and the last check would fail.
        setting("TrackpadGestures")->setValue(true);
        setting("TrackpadGestures")->setValue(false);
        setting("TrackpadGestures")->setValue(true);
        QVERIFY2(std::abs(pinch() / scale - 1.2) < 1e-5, qPrintable(QString::number(MainWindowTestAccess::view(*window)->transform().m11())));
    }

    void imageBordersRepaintTheScene()
    {
        create();
        // The scene reports changes only once control is back in the event loop, so the signal is
        // waited for and not expected right after setValue(). The spy is set up before the change
        // in order not to miss it.
        QSignalSpy changed(MainWindowTestAccess::scene(*window), &QGraphicsScene::changed);
        setting("DrawImageBorders")->setValue(1);
        QCOMPARE(MainWindowTestAccess::scene(*window)->itemBorderMode(), 1);
        QTRY_VERIFY(!changed.isEmpty());
    }

    void screenColorProfile()
    {
        create();
        // The window shows once it is built; the first checks need it without a native window.
        window->hide();
        // Takes the native window away while the widget object lives on, which brings back the
        // state before the first show.
        MainWindowTestAccess::destroy(*window);
        QVERIFY(!window->windowHandle());
        const QColorSpace before = ImageUtils::targetColorSpace();
        // Without a native window there is no screen to ask.
        ImageUtils::setTargetColorSpace(QColorSpace::DisplayP3);
        setting("UseScreenColorProfile")->setValue(true);
        QCOMPARE(ImageUtils::targetColorSpace(), QColorSpace(QColorSpace::DisplayP3));

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A screen without a profile of its own leaves images in sRGB, as does turning it off.
        setting("UseScreenColorProfile")->setValue(false);
        QCOMPARE(ImageUtils::targetColorSpace(), QColorSpace(QColorSpace::SRgb));
        // The marker is set again, since the colour space is already sRGB at this point. Without
        // it the check after switching on would pass even if nothing happened.
        ImageUtils::setTargetColorSpace(QColorSpace::DisplayP3);
        setting("UseScreenColorProfile")->setValue(true);
        QCOMPARE(ImageUtils::targetColorSpace(), QColorSpace(QColorSpace::SRgb));
        // The target colour space belongs to the process and cleanup() does not restore it, so the
        // test does so itself.
        ImageUtils::setTargetColorSpace(before);
    }

    void trayOnlyWithATray()
    {
        create();
        const bool available = QSystemTrayIcon::isSystemTrayAvailable();
        // Without a tray the setting must be absent, not just switched off. The test passes on
        // either kind of platform, as it compares with what Qt reports.
        QCOMPARE(bool(setting("ShowInTray")), available);
        QCOMPARE(bool(MainWindowTestAccess::trayIcon(*window)), available);
    }

    void trayModeKeepsTheWindowShown()
    {
        create();
        // Gives the window an icon where the platform has no tray, so that the switch can be tried
        // everywhere. The accessor returns a reference to the window's member, and the window owns
        // the icon as its parent.
        if (!MainWindowTestAccess::trayIcon(*window))
            MainWindowTestAccess::trayIcon(*window) = new QSystemTrayIcon(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const Qt::WindowFlags before = window->windowFlags();

        MainWindowTestAccess::applyShowInTray(*window, true);
        QVERIFY(MainWindowTestAccess::trayIcon(*window)->isVisible());
        // Comparing the masked value with the mask requires both bits to be set; a plain test for
        // non-zero would be content with one.
        QCOMPARE(int(window->windowFlags() & 0x12), 0x12);
        // Qt hides a widget when its window flags change, so the window has to be shown again
        // after each switch. The same is checked once the tray mode is off.
        QVERIFY(window->isVisible());

        MainWindowTestAccess::applyShowInTray(*window, false);
        QVERIFY(!MainWindowTestAccess::trayIcon(*window)->isVisible());
        QCOMPARE(window->windowFlags(), before);
        QVERIFY(window->isVisible());
    }

    // The column "text" is the expected text, except in the placeholder row. What that row expects
    // is known only at run time, so metadata() takes it from the server and leaves the column
    // empty.
    void metadata_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("auto load names the key") << "AutoLoad" << "description"
                                                 << "Enable to always open the most recently closed scene every time "
                                                    "you start Brimlow. When enabled, hold Ctrl while starting "
                                                    "Brimlow to temporarily disable this setting.";
        QTest::newRow("cpu suffix") << "CPUUsage" << "suffix" << "%";
        QTest::newRow("temporary folder placeholder") << "TemporaryDirectory" << "placeholder" << "";
        QTest::newRow("label") << "MoveThreshold" << "label" << "Move window threshold";
    }

    void metadata()
    {
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(QString, text);
        create();
        const QVariant value = MainWindowTestAccess::applicationSetting(*window, name)->metadata().value(field);
        // The placeholder is plain text and not a TrString, so it is compared here and the test
        // ends before the conversion below.
        if (field == QLatin1String("placeholder")) {
            QCOMPARE(value.toString(), fixture.server->tempDirectory());
            return;
        }
        const TrString tr = value.value<TrString>();
        QCOMPARE(tr.translate(), text);
        // The suffix carries no translation context, as a percent sign is not translated; labels
        // and descriptions belong to the context "Setting".
        QCOMPARE(tr.context, field == QLatin1String("suffix") ? QString() : QStringLiteral("Setting"));
    }

    // Fixes how these settings are classed: which are private, which storage they use and which
    // group they are kept in. The group is part of the key in the file, so moving a setting would
    // lose the value that users have stored.
    void privateFlags()
    {
        create();
        QCOMPARE(setting("TemporaryDirectory")->isPrivate(), 1);
        QCOMPARE(setting("AllowAnalytics")->isPrivate(), 1);
        QCOMPARE(setting("AllowAnalytics")->group(), QStringLiteral("Analytics Settings"));
        QCOMPARE(setting("CheckForBeta")->isPrivate(), 0);
        QCOMPARE(setting("Hide Overlay Mode Warning")->storage(), 1);
        QCOMPARE(setting("HierarchySize")->storage(), 0);
        QCOMPARE(setting("LastStyle")->group(), QStringLiteral("Note"));
    }
};

// Supplies main() with an application object, which the widgets need, and runs the private slots.
// The generated file is included after it because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestMainWindowSettings)
#include "tst_mainwindowsettings.moc"
