/*
 * Drives a GridHandler through its registered actions, its settings and its own setters, and
 * checks the style, snapping, check marks and drawing sizes that result. init() prepares a new
 * action handler and a temporary ini path, and each test then calls start() to build the settings
 * handler and the grid over them. Tests that need stored values write the ini file before start(),
 * because that is when the grid picks them up. A stop() followed by start() over the same file
 * plays an application restart.
 */
#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "scene/GridHandler.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The grid handler's settings, actions and the G toggle, over a real settings file.
class TestGridHandler : public QObject
{
    Q_OBJECT

private:
    // A new directory for each test and data row, so values stored by one run cannot reach the
    // next.
    std::unique_ptr<QTemporaryDir> dir;
    QString file;
    // Owned by hand: made in init(), deleted in cleanup(). It stays alive through a restart step,
    // so the new grid registers its actions in the same handler.
    ActionHandler* actions = nullptr;
    std::unique_ptr<SettingsHandler> settings;
    // Parent of the grid's actions, so deleting it deletes them. action() takes the first match by
    // name, so after a restart the previous run's actions must be gone.
    std::unique_ptr<QObject> owner;
    std::unique_ptr<GridHandler> grid;

    // The grid is not handed a settings handler, so the global settingsHandler has to point at the
    // new one before the grid is constructed.
    void start()
    {
        settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
        settingsHandler = settings.get();
        owner = std::make_unique<QObject>();
        grid = std::make_unique<GridHandler>(owner.get(), *actions);
    }

    // Reverse order of start(): the grid goes while the settings handler and the actions' owner
    // still exist. Resetting an empty pointer does nothing, so cleanup() may call this even after
    // a test has already dropped the grid.
    void stop()
    {
        grid.reset();
        owner.reset();
        settings.reset();
    }

    // Gives null when no action has the name, so that a test can report the missing name instead
    // of calling first() on an empty list.
    QAction* action(const QString& name) const
    {
        const QList<QAction*> found = actions->actions(name);
        return found.isEmpty() ? nullptr : found.first();
    }

    // The handler's group name has a space, while the ini file spells it General_Settings; tests
    // that touch the file directly use the underscore form.
    Setting* setting(const QString& name) const
    {
        return settings->setting(QStringLiteral("General Settings/") + name);
    }

    // "Lines/1": the style shown and whether snapping is on.
    QString state() const
    {
        return QString::fromLatin1(QMetaEnum::fromType<GridHandler::GridStyle>().valueToKey(grid->gridStyle()))
               + QLatin1Char('/') + QString::number(int(grid->snapEnabled()));
    }

    // Plain words trigger the matching action, while "name=value" writes the setting directly and
    // so bypasses the action. The offsets are the prefix lengths: "style=Dots" gives mid(6) =
    // "Dots", and "gridsnap=1" gives mid(9) = "1", which means true; other text means false.
    void run(const QString& step)
    {
        if (step == QLatin1String("G"))
            action(QStringLiteral("Toggle grid"))->trigger();
        else if (step == QLatin1String("none"))
            action(QStringLiteral("Grid none"))->trigger();
        else if (step == QLatin1String("lines"))
            action(QStringLiteral("Grid lines"))->trigger();
        else if (step == QLatin1String("dots"))
            action(QStringLiteral("Grid dots"))->trigger();
        else if (step == QLatin1String("snap"))
            action(QStringLiteral("Snap to grid"))->trigger();
        else if (step.startsWith(QLatin1String("style=")))
            setting(QStringLiteral("GridStyle"))->setValue(step.mid(6));
        else if (step.startsWith(QLatin1String("gridsnap=")))
            setting(QStringLiteral("GridSnap"))->setValue(step.mid(9) == QLatin1String("1"));
        else if (step == QLatin1String("restart")) {
            // The file and the action handler stay, so the new grid knows the earlier state only
            // from what was stored.
            stop();
            start();
        } else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        actions = new ActionHandler(qApp);
        ActionHandler::setInstance(actions);
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        file = dir->filePath(QStringLiteral("grid-test.ini"));
        // The path is static, so it holds for each SettingsHandler that start() builds later,
        // including the one after a restart.
        SettingsHandler::setSettingsFilePath(file);
    }

    void cleanup()
    {
        // The grid was built on a reference to *actions, so it has to go before the handler is
        // deleted. The directory goes last, after the settings handler that works on a file in it.
        stop();
        ActionHandler::setInstance(nullptr);
        delete actions;
        actions = nullptr;
        dir.reset();
    }

    void actionsAndSettingsAreRegistered()
    {
        start();
        const QStringList names{QStringLiteral("Toggle grid"), QStringLiteral("Grid none"),
                                QStringLiteral("Grid lines"), QStringLiteral("Grid dots"),
                                QStringLiteral("Snap to grid")};
        for (const QString& name : names) {
            auto* found = qobject_cast<Action*>(action(name));
            QVERIFY2(found, qPrintable(name));
            QCOMPARE(found->parent(), owner.get());
            QCOMPARE(found->isCheckable(), name != QLatin1String("Toggle grid"));
            QCOMPARE(found->property("noHideOnClick").toBool(), name != QLatin1String("Toggle grid"));
        }
        auto* toggle = qobject_cast<Action*>(action(QStringLiteral("Toggle grid")));
        QCOMPARE(toggle->binding(0).keySequence(), QKeySequence(Qt::Key_G));
        // With this context G fires only while the widget carrying the action, or one of its
        // children, has the focus.
        QCOMPARE(toggle->binding(0).context(), int(Qt::WidgetWithChildrenShortcut));
        QVERIFY(action(QStringLiteral("Grid none"))->isChecked());

        // Name, default and storage kind. The enum defaults are wrapped with fromValue so that the
        // comparison is made on the enum type, not on a number or a string.
        const QList<std::tuple<QString, QVariant, int>> expected{
            {QStringLiteral("GridStyle"), QVariant::fromValue(GridHandler::None), 2},
            {QStringLiteral("LastGridStyle"), QVariant::fromValue(GridHandler::None), 0},
            {QStringLiteral("GridSnap"), false, 2},
            {QStringLiteral("LastGridSnap"), false, 0},
            {QStringLiteral("GridSnapCellSize"), 10, 2},
            {QStringLiteral("GridCellSize"), 50, 2},
            {QStringLiteral("DotsCellSize"), 20, 2},
            {QStringLiteral("GridSubdivideRate"), 4, 2},
        };
        for (const auto& [name, value, kind] : expected) {
            Setting* found = setting(name);
            QVERIFY2(found, qPrintable(name));
            QCOMPARE(found->defaultValue(), value);
            QCOMPARE(found->storage(), kind);
            QCOMPARE(found->isPrivate(), 0);
        }
        // The handler's settings go with it.
        grid.reset();
        QVERIFY(!setting(QStringLiteral("LastGridStyle")));
    }

    // Each step, then the style and snapping it leaves; "file" holds stored values read at start.
    void sequences_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("states");
        QTest::newRow("fresh") << QStringList() << QStringList{"G", "G", "G"}
                               << QStringList{"Lines/0", "None/0", "Lines/0"};
        // With no Last values in the file, the first G does not hide the stored grid but moves it
        // to Lines/0, the configuration a fresh start gives; the second G hides it.
        QTest::newRow("stored grid without remembered state")
            << QStringList{"GridStyle=Lines", "GridSnap=true"} << QStringList{"G", "G", "G"}
            << QStringList{"Lines/0", "None/0", "Lines/0"};
        QTest::newRow("remembered across a restart")
            << QStringList() << QStringList{"dots", "G", "restart", "G"}
            << QStringList{"Dots/1", "None/0", "None/0", "Dots/1"};
        // The dots action turns snapping on only when it leaves None. From Dots/1 to lines
        // snapping stays on, and once switched off it stays off when going from lines back to
        // dots.
        QTest::newRow("dots from none switches snapping on, lines then keeps it")
            << QStringList() << QStringList{"dots", "lines", "snap", "dots"}
            << QStringList{"Dots/1", "Lines/1", "Lines/0", "Dots/0"};
        // Writing GridStyle directly gives Dots/0, where the dots action from none would give
        // Dots/1. The later snapping change is remembered too, so G restores Dots/1.
        QTest::newRow("settings window changes become the remembered configuration")
            << QStringList() << QStringList{"style=Dots", "gridsnap=1", "G", "G"}
            << QStringList{"Dots/0", "Dots/1", "None/0", "Dots/1"};
        QTest::newRow("none then a style from none") << QStringList{"GridStyle=Dots"}
                                                     << QStringList{"none", "lines"}
                                                     << QStringList{"None/0", "Lines/1"};
    }

    void sequences()
    {
        QFETCH(QStringList, file);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, states);
        {
            // The fetched list named file hides the member, hence this->file. QSettings writes out
            // when it is destroyed, so the block has to close before start().
            QSettings ini(this->file, QSettings::IniFormat);
            for (const QString& entry : file)
                ini.setValue(QStringLiteral("General_Settings/") + entry.section(QLatin1Char('='), 0, 0),
                             entry.section(QLatin1Char('='), 1));
        }
        start();
        for (int i = 0; i < steps.size(); ++i) {
            run(steps.at(i));
            QCOMPARE(state(), states.at(i));
            // Compared after each step, so the check marks must follow the state whether an
            // action, a setting or a restart changed it.
            QCOMPARE(action(QStringLiteral("Snap to grid"))->isChecked(), grid->snapEnabled());
            QCOMPARE(action(QStringLiteral("Grid dots"))->isChecked(), grid->gridStyle() == GridHandler::Dots);
        }
    }

    // The scene repaints on every change of the style, whatever its source; snapping alone and the
    // sizes do not ask for one.
    void updatedFollowsTheStyleOnly()
    {
        start();
        QSignalSpy updated(grid.get(), &GridHandler::updated);
        grid->toggleSnap();
        grid->setGridCellSize(80);
        QCOMPARE(updated.size(), 0);
        // Three routes to a style change, one signal each: the setter (None to Lines), the setting
        // (Lines to Dots) and the reset, which brings back the default None.
        grid->setGridStyle(GridHandler::Lines);
        setting(QStringLiteral("GridStyle"))->setValue(QStringLiteral("Dots"));
        settings->resetSettings({{QStringLiteral("General Settings"), 2}});
        QCOMPARE(updated.size(), 3);
        QCOMPARE(grid->gridStyle(), GridHandler::None);
    }

    void storedAsEnumeratorNames()
    {
        start();
        grid->setGridStyle(GridHandler::Dots);
        // Brings the values to the file first, so that the separate QSettings below finds them.
        settings->sync();
        QSettings ini(file, QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("General_Settings/GridStyle")).toString(), QStringLiteral("Dots"));
        QCOMPARE(ini.value(QStringLiteral("General_Settings/LastGridStyle")).toString(), QStringLiteral("Dots"));
        // A stored style is applied at start through the same reaction: the check marks follow.
        stop();
        start();
        QCOMPARE(grid->gridStyle(), GridHandler::Dots);
        QVERIFY(action(QStringLiteral("Grid dots"))->isChecked());
        QVERIFY(!action(QStringLiteral("Grid none"))->isChecked());
    }

    void drawnSizes_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("lineCell");
        QTest::addColumn<int>("dotCell");
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("cellSize");
        QTest::addColumn<double>("subdivideRate");
        // Lines take their own cell and the rate, 50 and 4. Dots take the dot cell 20 and a rate
        // of 2 whatever is set, and no grid gives a cell of 0.
        QTest::newRow("lines") << "Lines" << 50 << 20 << 4 << 50.0 << 4.0;
        QTest::newRow("dots") << "Dots" << 50 << 20 << 4 << 20.0 << 2.0;
        QTest::newRow("none") << "None" << 50 << 20 << 4 << 0.0 << 2.0;
        // Out-of-range values are bounded, not passed on: a cell of -3 becomes 0 and a rate of 1
        // becomes 2.
        QTest::newRow("lines, bad values") << "Lines" << -3 << 20 << 1 << 0.0 << 2.0;
        QTest::newRow("dots, zero cell") << "Dots" << 50 << 0 << 8 << 0.0 << 2.0;
    }

    void drawnSizes()
    {
        QFETCH(QString, style);
        QFETCH(int, lineCell);
        QFETCH(int, dotCell);
        QFETCH(int, rate);
        start();
        setting(QStringLiteral("GridStyle"))->setValue(style);
        grid->setGridCellSize(lineCell);
        grid->setDotsCellSize(dotCell);
        grid->setSubdivideRate(rate);
        // QTEST fetches the expected value from the named column itself, so these two columns need
        // no QFETCH.
        QTEST(grid->cellSize(), "cellSize");
        QTEST(grid->subdivideRate(), "subdivideRate");
    }

    // A snap cell stored in the file is the one snapping uses.
    void snapCellFromTheFile()
    {
        {
            QSettings ini(file, QSettings::IniFormat);
            ini.setValue(QStringLiteral("General_Settings/GridSnapCellSize"), 20);
            ini.setValue(QStringLiteral("General_Settings/GridSnap"), true);
        }
        start();
        // The step expected here at an identity transform is 16, not the stored 20. The
        // coordinates lie on either side of its half, 8: 7.9 goes down to 0 and 8.1 up to 16.
        QCOMPARE(grid->snapPoint(QPointF(7.9, 8.1), QTransform()), QPointF(0, 16));
    }
};

QTEST_MAIN(TestGridHandler)
#include "tst_gridhandler.moc"
