// Settings files of older versions, as those versions wrote them, read by the window: what each
// migration makes of them, written back into the file; and the key bindings that the window adds
// or that the user stored, applied at start without the settings window.
#include "helper_MainWindowSettingsFixture.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "actions/MenuUtils.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/ColorRole.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/MainFrame.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "view/GraphicsView.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>

namespace {

// Global because a Qt message handler is a plain function pointer and cannot carry a list of its
// own. Tests clear it before they install the handler.
QStringList migratorWarnings;

// Keeps warnings only. Other messages are dropped while it is installed, as it does not pass them
// on to the previous handler.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        migratorWarnings << message;
}

// True only for a binding that is the middle button alone: no other button, no keys, and the given
// type. A null action or one that is not an Action gives false.
bool hasMiddleButton(QAction* action, int type)
{
    const auto* bindable = qobject_cast<Action*>(action);
    if (!bindable)
        return false;
    for (const ActionBinding& binding : bindable->bindings())
        if (binding.mouseButtons() == Qt::MiddleButton && binding.keySequence().isEmpty() && binding.type() == type)
            return true;
    return false;
}

} // namespace

// Each test writes a settings file, starts the main window on it and then looks at three places:
// the live settings, the bindings of the actions and the keys left in the file. A restart on the
// same file shows whether a result was stored or only held in memory.
class TestSettingsMigrators : public QObject
{
    Q_OBJECT

    MainWindowSettingsFixture fixture;
    // Does not own the window, which the fixture holds. It is out of date once fixture.window is
    // deleted, until createWindow() gives a new one.
    MainWindow* window = nullptr;

    // The program's start on the file: the window, then the end of the loading phase.
    void start(const QVariantMap& stored)
    {
        // The file has to be filled before the window exists, and finishLoading() has to come
        // after it, because a migration whose setting has not been made by then is reported as
        // left over.
        QVERIFY(fixture.setUp(QStringLiteral("migrate.ini"), stored));
        window = fixture.createWindow();
        settingsHandler->finishLoading();
    }

    // The next run on the same file.
    void restart()
    {
        // The window goes first, then the settings object, so the new window can get its values
        // only from the file.
        delete fixture.window.data();
        fixture.settings.settings.reset();
        window = fixture.createWindow();
        settingsHandler->finishLoading();
    }

    QVariant stored(const char* key) { return fixture.settings.stored(QString::fromLatin1(key)); }
    // Looked up anew on each call, because a restart replaces the window and a kept pointer would
    // be out of date.
    QAction* deleteAction() { return MenuUtils::getActionByName(*ActionHandler::instance(), QStringLiteral("Delete"), window); }

private Q_SLOTS:
    void initTestCase() { fixture.initTestCase(); }
    void cleanup() { fixture.tearDown(); }
    void cleanupTestCase() { fixture.cleanupTestCase(); }

    void middleButton_data()
    {
        QTest::addColumn<QVariant>("scroll");
        QTest::addColumn<bool>("pans");
        QTest::addColumn<bool>("deletes");
        QTest::addColumn<bool>("zooms");
        // The old number chose what the middle button does: 0 deletes, 1 pans, 2 zooms. An invalid
        // QVariant stands for a file without the key, which has to end like 1.
        QTest::newRow("0 deletes") << QVariant(0) << false << true << false;
        QTest::newRow("1 pans") << QVariant(1) << true << false << false;
        QTest::newRow("2 zooms") << QVariant(2) << false << false << true;
        QTest::newRow("absent") << QVariant() << true << false << false;
    }

    void middleButton()
    {
        QFETCH(QVariant, scroll);
        QFETCH(bool, pans);
        QFETCH(bool, deletes);
        QFETCH(bool, zooms);
        // A version below 2.1.0 makes the migrations apply; currentFileUntouched() covers the
        // opposite case.
        QVariantMap file{{QStringLiteral("General Settings/Version"), QStringLiteral("1.7")}};
        if (scroll.isValid())
            file.insert(QStringLiteral("General Settings/ScrollFunctionality"), scroll);
        start(file);
        // The first pass sees what the migration made, the second what the next start reads back.
        // By then the old key is gone and the version is 2.1.0, so the binding cannot come from a
        // second migration.
        for (int run = 0; run < 2; ++run) {
            QCOMPARE(hasMiddleButton(MainWindowTestAccess::view(*window)->panAction(), ContinuousAction), pans);
            // Delete acts once, so its binding is a TriggerAction, while panning and zooming last
            // as long as the button is held and use ContinuousAction.
            QCOMPARE(hasMiddleButton(deleteAction(), TriggerAction), deletes);
            QCOMPARE(hasMiddleButton(MainWindowTestAccess::view(*window)->zoomAction(), ContinuousAction), zooms);
            QVERIFY(!stored("General Settings/ScrollFunctionality").isValid());
            QCOMPARE(stored("General Settings/Version").toString(), QStringLiteral("2.1.0"));
            // What the migration made are stored bindings: the next start has them too.
            restart();
        }
    }

    void legacyColours_data()
    {
        QTest::addColumn<QVariant>("old");
        // Both rows hold the same colour. The text form is #AARRGGBB: 28 is alpha 40, 0a is red
        // 10, 14 is green 20 and 1e is blue 30.
        QTest::newRow("colour") << QVariant(QColor(10, 20, 30, 40));
        QTest::newRow("text") << QVariant(QStringLiteral("#280a141e"));
    }

    void legacyColours()
    {
        QFETCH(QVariant, old);
        start({{QStringLiteral("General Settings/Version"), QStringLiteral("1.11")},
               {QStringLiteral("Color_Settings/Custom2/Text Color"), old},
               {QStringLiteral("Color_Settings/Custom2/Secondary Text Color"), QColor(1, 2, 3)},
               {QStringLiteral("Color_Settings/Custom2/Font"), QStringLiteral("Arial")},
               {QStringLiteral("Color_Settings/Active/MasterOpacity"), 0.5},
               {QStringLiteral("Color_Settings/MainWindowBorder"), false}});
        QVERIFY(MainWindowTestAccess::legacyColorsMigrated(*window));
        // Whatever form the old value had, the new key holds the text form with alpha first.
        QCOMPARE(stored("Appearance/Custom2/Colors/Text").toString(), QStringLiteral("#280a141e"));
        // The colour also has to reach the page's own role for the Custom2 theme, not just the
        // file.
        const ColorRole* text = MainWindowTestAccess::frame(*window)->appearancePage()->colorRole(QStringLiteral("Text"), QStringLiteral("Custom2"));
        QVERIFY(text);
        QCOMPARE(text->color, QColor(10, 20, 30, 40));
        // All old keys have to go, including those for which no new key is checked here, such as
        // the font.
        for (const char* gone : {"Color_Settings/Custom2/Text Color", "Color_Settings/Custom2/Secondary Text Color",
                                 "Color_Settings/Custom2/Font", "Color_Settings/Active/MasterOpacity",
                                 "Color_Settings/MainWindowBorder"})
            QVERIFY2(!stored(gone).isValid(), gone);
        // The opacity and the border keep their names and values and only change groups, from
        // Color_Settings to Appearance.
        QCOMPARE(stored("Appearance/Active/MasterOpacity").toDouble(), 0.5);
        QCOMPARE(stored("Appearance/MainWindowBorder").toBool(), false);
        QCOMPARE(MainWindowTestAccess::applicationSetting(*window, QStringLiteral("MainWindowBorder"))->value(), QVariant(false));
    }

    void renamedSettings_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("oldKey");
        QTest::addColumn<QVariant>("oldValue");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("expected");
        // The two old yes/no settings become named choices, so each needs a row for true and one
        // for false. The lock icon setting only changes its name and keeps its value 1.
        QTest::newRow("shuffle") << "2.0.0" << "SlideshowShuffle" << QVariant(true) << "SlideshowStepMode" << "Random";
        QTest::newRow("no shuffle") << "2.0.0" << "SlideshowShuffle" << QVariant(false) << "SlideshowStepMode"
                                    << "Ordered";
        QTest::newRow("single application") << "2.0.0" << "SingleApplication" << QVariant(true) << "OpenFilesIn"
                                            << "CurrentWindow";
        QTest::newRow("several applications") << "2.0.0" << "SingleApplication" << QVariant(false) << "OpenFilesIn"
                                              << "NewWindow";
        QTest::newRow("lock icon") << "1.11" << "CanvasLockedIconPlacement" << QVariant(1)
                                   << "SceneStatusIconPlacement" << "1";
        // The version is already current, so the stored true is not read and the step mode stays
        // at its default, "Ordered".
        QTest::newRow("current file") << "2.1.0" << "SlideshowShuffle" << QVariant(true) << "SlideshowStepMode"
                                      << "Ordered";
    }

    void renamedSettings()
    {
        QFETCH(QString, version);
        QFETCH(QString, oldKey);
        QFETCH(QVariant, oldValue);
        QFETCH(QString, newName);
        QFETCH(QString, expected);
        const QString oldFull = QStringLiteral("General Settings/") + oldKey;
        start({{QStringLiteral("General Settings/Version"), version}, {oldFull, oldValue}});
        QCOMPARE(MainWindowTestAccess::applicationSetting(*window, newName)->stringValue(), expected);
        // The old key has to be gone exactly when the migration ran; in a current file it stays.
        const bool migrated = version != QLatin1String("2.1.0");
        QCOMPARE(fixture.settings.stored(oldFull).isValid(), !migrated);
        // Only a value other than the default is written.
        const QVariant written = fixture.settings.stored(QStringLiteral("General Settings/") + newName);
        // For example, "no shuffle" gives "Ordered", which is the default, so no new key may
        // appear; "shuffle" gives "Random", which has to be in the file.
        QCOMPARE(written.isValid(), MainWindowTestAccess::applicationSetting(*window, newName)->value()
                                        != MainWindowTestAccess::applicationSetting(*window, newName)->defaultValue());
    }

    void currentFileUntouched()
    {
        // Old keys in a file that already has the current version. In an older file the 0 would
        // move the middle button from panning to Delete, but here nothing may be read, moved or
        // removed.
        start({{QStringLiteral("General Settings/Version"), QStringLiteral("2.1.0")},
               {QStringLiteral("General Settings/ScrollFunctionality"), 0},
               {QStringLiteral("General Settings/AutoDownscale"), true},
               {QStringLiteral("Color_Settings/Custom2/Text Color"), QColor(10, 20, 30)}});
        QVERIFY(hasMiddleButton(MainWindowTestAccess::view(*window)->panAction(), ContinuousAction));
        QVERIFY(!hasMiddleButton(deleteAction(), TriggerAction));
        QVERIFY(!MainWindowTestAccess::legacyColorsMigrated(*window));
        QVERIFY(stored("General Settings/ScrollFunctionality").isValid());
        QVERIFY(stored("General Settings/AutoDownscale").isValid());
        QVERIFY(stored("Color_Settings/Custom2/Text Color").isValid());
        // AutoDownscale is true, so a migration would have written rules; their absence shows that
        // none ran.
        QVERIFY(!stored("General Settings/AutoOptimizeRules").isValid());
    }

    void everyMigrationFindsItsSetting()
    {
        migratorWarnings.clear();
        // Installed only around the start, and put back before the checks, because a failing
        // QVERIFY2 returns at once and would leave the collector in place for later tests.
        const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
        // Starting from 1.7 brings in the migrations of the later versions too. Any of them whose
        // new setting the window does not create would leave a warning.
        start({{QStringLiteral("General Settings/Version"), QStringLiteral("1.7")},
               {QStringLiteral("General Settings/ScrollFunctionality"), 2},
               {QStringLiteral("General Settings/SlideshowShuffle"), true}});
        qInstallMessageHandler(previous);
        for (const QString& warning : std::as_const(migratorWarnings))
            QVERIFY2(!warning.contains(QStringLiteral("Left over settings migrator")), qPrintable(warning));
    }

    void leftoverIsLogged()
    {
        // Does the steps of start() by hand, because the extra migration has to be added after the
        // window is made and before finishLoading() looks for left over ones.
        QVERIFY(fixture.setUp(QStringLiteral("migrate.ini"),
                              {{QStringLiteral("General Settings/Version"), QStringLiteral("1.7")}}));
        window = fixture.createWindow();
        // A migration whose setting this run never made, as when its owner is not built.
        settingsHandler->addMigrator(QStringLiteral("General Settings/Old"), QStringLiteral("General Settings/New"),
                                     QStringLiteral("2.0.0"));
        // Cleared here so that the exact comparison below sees just what finishLoading() reports:
        // one warning, for the added migration.
        migratorWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
        settingsHandler->finishLoading();
        qInstallMessageHandler(previous);
        QCOMPARE(migratorWarnings, QStringList{QStringLiteral("Left over settings migrator was configured to migrate "
                                                              "'General Settings/Old' -> 'General Settings/New' but "
                                                              "'General Settings/New' was never loaded.")});
    }

    void autoDownscale_data()
    {
        QTest::addColumn<QVariantMap>("file");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("preset");
        // The width 5 is raised to 10 and the absent height becomes 2000. A third rule, which asks
        // above a size of 20000000, is added in both rows that had downscaling on.
        QTest::newRow("width 5, no height")
            << QVariantMap{{QStringLiteral("General Settings/AutoDownscale"), true},
                           {QStringLiteral("General Settings/AutoDownscaleMaxWidth"), 5}}
            << "[{\"a\":\"scale\",\"t\":\"width\",\"v\":10},{\"a\":\"scale\",\"t\":\"height\",\"v\":2000},"
               "{\"a\":\"ask\",\"t\":\"size\",\"v\":20000000}]"
            << "Custom";
        QTest::newRow("both sizes")
            << QVariantMap{{QStringLiteral("General Settings/AutoDownscale"), true},
                           {QStringLiteral("General Settings/AutoDownscaleMaxWidth"), 3000},
                           {QStringLiteral("General Settings/AutoDownscaleMaxHeight"), 1500}}
            << "[{\"a\":\"scale\",\"t\":\"width\",\"v\":3000},{\"a\":\"scale\",\"t\":\"height\",\"v\":1500},"
               "{\"a\":\"ask\",\"t\":\"size\",\"v\":20000000}]"
            << "Custom";
        // With downscaling off the stored width is not used: the rules stay empty and the preset
        // is "WarnLargeImages", not "Custom".
        QTest::newRow("off") << QVariantMap{{QStringLiteral("General Settings/AutoDownscale"), false},
                                            {QStringLiteral("General Settings/AutoDownscaleMaxWidth"), 5}}
                             << "" << "WarnLargeImages";
    }

    void autoDownscale()
    {
        QFETCH(QVariantMap, file);
        QFETCH(QString, rules);
        QFETCH(QString, preset);
        // Added here for all rows, so that the table holds only the keys that differ.
        file.insert(QStringLiteral("General Settings/Version"), QStringLiteral("2.0.1"));
        start(file);
        QCOMPARE(MainWindowTestAccess::findSetting(*window, QStringLiteral("AutoOptimizeRules"))->stringValue(), rules);
        QCOMPARE(MainWindowTestAccess::findSetting(*window, QStringLiteral("AutoOptimizeRulesPreset"))->stringValue(), preset);
        // An absent key reads as an empty string, so the same comparison also fits the "off" row,
        // whose rules are empty.
        QCOMPARE(stored("General Settings/AutoOptimizeRules").toString(), rules);
        QVERIFY(!stored("General Settings/AutoDownscale").isValid());
        // The old limits stay for an older version that may still run on the file.
        QCOMPARE(stored("General Settings/AutoDownscaleMaxWidth").toInt(),
                 file.value(QStringLiteral("General Settings/AutoDownscaleMaxWidth")).toInt());
        // The rules in force are the migrated ones.
        if (!rules.isEmpty())
            QCOMPARE(MainWindowTestAccess::convertRules(*window).size(), qsizetype(3));
    }

    // --- key bindings at start ---

    void addedDefaultsAreListed()
    {
        // An empty file: every binding found below is a default, either declared with the action
        // or added by the window.
        start({});
        KeyBinder* keys = MainWindowTestAccess::keyBinder(*window);
        // Returns the default bindings of an action in row order and skips rows without a default.
        // It reads the key binder's records, not the action itself.
        const auto defaults = [keys](Action* action) {
            QList<ActionBinding> found;
            for (const KeyBinder::BindingData* row : keys->record(action->name())->rows)
                if (row->hasDefault())
                    found << row->defaultBinding;
            return found;
        };
        Action* pan = MainWindowTestAccess::view(*window)->panAction();
        const QList<ActionBinding> panDefaults = defaults(pan);
        // With nothing stored, the defaults in the records and the bindings in force have to be
        // equally many, so the added middle button is counted in both.
        QCOMPARE(panDefaults.size(), pan->bindingCount());
        QCOMPARE(panDefaults.last().mouseButtons(), Qt::MouseButtons(Qt::MiddleButton));
        QVERIFY(panDefaults.last().keySequence().isEmpty());
        // The added binding has to act in the same way as the first one, not as a single trigger
        // beside it.
        QCOMPARE(panDefaults.last().type(), panDefaults.first().type());

        auto* increase = qobject_cast<Action*>(
            ActionHandler::instance()->actions(QStringLiteral("Increase Master Opacity")).value(0));
        QVERIFY(increase);
        const QList<ActionBinding> increaseDefaults = defaults(increase);
        QCOMPARE(increaseDefaults.size(), 2);
        QCOMPARE(increaseDefaults.last().keySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal));
        QCOMPARE(increaseDefaults.last().type(), int(TriggerAction));
        // The shortcut is checked on the action as well: being listed as a default does not yet
        // mean that it is in force.
        QCOMPARE(increase->binding(1).keySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal));

        // The listing shows both, as the key page does.
        const QJsonObject listing = QJsonDocument::fromJson(MainWindowTestAccess::keyBindingsListing(*window).toUtf8()).object();
        // The listing is nested: category, then action name, then an object with "bindings". The
        // search goes through all categories, so the test does not depend on where the action is
        // filed.
        QJsonArray increaseListed;
        for (const QJsonValue& category : listing) {
            const QJsonObject actions = category.toObject();
            if (actions.contains(QStringLiteral("Increase Master Opacity")))
                increaseListed = actions.value(QStringLiteral("Increase Master Opacity"))
                                     .toObject()
                                     .value(QStringLiteral("bindings"))
                                     .toArray();
        }
        QCOMPARE(increaseListed.size(), 2);
        // Nothing is stored for bindings at their defaults.
        QVERIFY(!QSettings(fixture.settings.file, QSettings::IniFormat).childGroups().contains(QStringLiteral("Key_Bindings")));
    }

    void changedBindingAppliesAfterRestart()
    {
        start({});
        KeyBinder* keys = MainWindowTestAccess::keyBinder(*window);
        KeyBinder::BindingData* row = keys->record(QStringLiteral("New Scene"))->rows.first();
        // A copy is changed and handed to setBinding(), so the row itself is altered only by the
        // key binder.
        ActionBinding changed = row->binding;
        changed.setKeySequence(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F9));
        QCOMPARE(keys->setBinding(row, changed, true), 2);
        restart();
        // No settings page has been built after the restart, so the binding below was applied from
        // the file by the start itself.
        QVERIFY(MainWindowTestAccess::settingsPages(*window).isEmpty());
        auto* newScene =
            qobject_cast<Action*>(ActionHandler::instance()->actions(QStringLiteral("New Scene"), window).value(0));
        QVERIFY(newScene);
        QCOMPARE(newScene->binding(0).keySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F9));
    }

    void deletedDefaultStaysDeleted_data()
    {
        QTest::addColumn<bool>("legacyMarker");
        // The two rows reach the same state by different ways: through the key binder, or through
        // a marker key in the file as older versions left it.
        QTest::newRow("deleted in the key page") << false;
        QTest::newRow("deleted by an older version") << true;
    }

    void deletedDefaultStaysDeleted()
    {
        QFETCH(bool, legacyMarker);
        start({});
        Action* pan = MainWindowTestAccess::view(*window)->panAction();
        const QString name = pan->name();
        // The middle button is the last default, so its number is the index of the last row. With
        // two rows it is 1, and the marker key ends in "_Default1_Deleted".
        const int aliasNumber = int(MainWindowTestAccess::keyBinder(*window)->record(name)->rows.size()) - 1;
        if (legacyMarker) {
            // The marker has to be written while neither window nor settings object is alive, so
            // that the next start finds it in the file as it would after an older version.
            delete fixture.window.data();
            fixture.settings.settings.reset();
            fixture.settings.store(QStringLiteral("Key_Bindings/%1_Default%2_Deleted").arg(name).arg(aliasNumber), true);
            window = fixture.createWindow();
            settingsHandler->finishLoading();
        } else {
            // Removes the last row's binding as the key page would, in the running window and
            // without a restart.
            MainWindowTestAccess::keyBinder(*window)->unbind(MainWindowTestAccess::keyBinder(*window)->record(name)->rows.last(), true);
        }
        QVERIFY(!hasMiddleButton(MainWindowTestAccess::view(*window)->panAction(), ContinuousAction));
        // The first check covers the running window, this one the stored state. The old marker has
        // to be gone in both rows, so the deletion must be remembered in another form.
        restart();
        QVERIFY(!hasMiddleButton(MainWindowTestAccess::view(*window)->panAction(), ContinuousAction));
        QVERIFY(!stored(qPrintable(QStringLiteral("Key_Bindings/%1_Default%2_Deleted").arg(name).arg(aliasNumber)))
                     .isValid());
        // The row stays, empty, so that it can be restored.
        KeyBinder::BindingData* row = MainWindowTestAccess::keyBinder(*window)->record(name)->rows.last();
        // The default stays in the row although the binding is gone, and it is still the middle
        // button.
        QVERIFY(row->hasDefault());
        QCOMPARE(row->defaultBinding.mouseButtons(), Qt::MouseButtons(Qt::MiddleButton));
    }
};

QTEST_MAIN(TestSettingsMigrators)
#include "tst_settingsmigrators.moc"
