// Runs the real program as a child process for everything that happens before its window shows:
// help text, settings file choice, settings from the command line, logging, the listings and the
// command help. A listing option ends each run once the window is built, before it is shown.
#include "BrimlowVersion.h"
#include "core/Error.h"
#include "transfer/LocalServer.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonParseError>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// BRIMLOW_BIN_DIR has to be a string literal from the build, since it is joined to "/brimlow" at
// compile time. run() starts this path unless told otherwise, and portableFileBesideExecutable
// copies it.
const QString program = QStringLiteral(BRIMLOW_BIN_DIR "/brimlow");

// What a child process left behind once it ended. The defaults are what run() hands back after a
// timeout, so a test comparing the exit code with 0 or 1 fails then.
struct Run
{
    // Stays -1 after a timeout and is set to -1 after a crash; only a crashed run still has its
    // texts filled in.
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// Qt Test calls initTestCase first and then the other slots in the order they are declared,
// feeding each from the slot of the same name ending in _data where there is one. All of them
// share the home folder, while tests that need settings or logs of their own make a further
// temporary folder. Most runs go through run(); a test that needs another environment, or an
// instance that stays alive, drives its own QProcess.
class TestCommandLine : public QObject
{
    Q_OBJECT

private:
    // Serves the children as home, configuration, data and runtime folder, and as the working
    // folder of run(). It lives as long as the test object, so files written by one test are still
    // there for the next.
    QTemporaryDir home;

    // Starts from this process's own environment, so that library paths and the like still reach
    // the child, and redirects only the places where the program would touch the user's files.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program build its window on a machine that has no
        // display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        // restoreAnswersForItsAutoSave takes this one back, because there the test process itself
        // has to reach the instance.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        return env;
    }

    // The same path on each call, so a later run replaces the listing of an earlier one.
    QString listing() const { return home.filePath(QStringLiteral("listing.json")); }

    // Ends with a listing unless the arguments hold one or another option that ends the run.
    Run run(const QStringList& arguments, const QString& executable = program) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(home.path());
        // Whole arguments are compared, so a short form such as "-C" or a form with "=" does not
        // count as ending the run, and the listing option is appended after it.
        bool ends = false;
        for (const char* option : {"--print-errors", "--print-settings", "--print-keybindings", "--command-help"})
            ends = ends || arguments.contains(QLatin1String(option));
        // For example {"--settings", s, "--logfile", log} is started with "--print-errors" and the
        // listing path added at the end. logFile expects exactly that sequence in the start line,
        // so a change here changes the text it looks for.
        process.start(executable,
                      ends ? arguments : arguments + QStringList{QStringLiteral("--print-errors"), listing()});
        Run result;
        // Also false when the program could not be started at all. The second wait collects the
        // killed child before the QProcess is destroyed, and the untouched result then reports -1
        // with empty texts.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        // exitCode() means something only after a normal exit. The texts are read in either case,
        // so that a failing check can print them.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    // Gives an empty string for a file that cannot be opened, just as for an empty file.
    static QString readText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Gives an empty object for a file that cannot be opened, for text that is not valid JSON and
    // for JSON whose root is not an object. Callers therefore check for an empty object before
    // they trust that a name is absent from it.
    static QJsonObject readObject(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
    }

private Q_SLOTS:
    // The exit code of a row also picks the stream: the expected text is sought on standard output
    // for 0 and on standard error otherwise.
    void informationWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << QStringLiteral("Files to open on startup.") << 0;
        QTest::newRow("short help among files")
            << QStringList{QStringLiteral("a.brw"), QStringLiteral("-h")} << QStringLiteral("--command-help") << 0;
        QTest::newRow("help with Qt's options")
            << QStringList{QStringLiteral("--help-all")} << QStringLiteral("--qmljsdebugger") << 0;
        // The number comes from the same header the program is built with, so a new version needs
        // no change to this row.
        QTest::newRow("version") << QStringList{QStringLiteral("--version")}
                                 << QStringLiteral("Brimlow %1").arg(QLatin1String(brimlowVersion)) << 0;
        // Made by the window, which they never show. "LISTING" stands for the file written.
        QTest::newRow("command help") << QStringList{QStringLiteral("-C")} << QStringLiteral("Available commands:") << 0;
        QTest::newRow("errors listing") << QStringList{QStringLiteral("--print-errors"), QStringLiteral("LISTING")}
                                        << QStringLiteral("Errors json saved to") << 0;
        QTest::newRow("settings listing") << QStringList{QStringLiteral("--print-settings"), QStringLiteral("LISTING")}
                                          << QStringLiteral("Settings json saved to") << 0;
        QTest::newRow("key bindings listing")
            << QStringList{QStringLiteral("--print-keybindings"), QStringLiteral("LISTING")}
            << QStringLiteral("Keybindings json saved to") << 0;
        // What ends the program before its window says so on standard error, with or without a display.
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << QStringLiteral("Unknown option 'bogus'.")
                                        << 1;
        // The option stands between two file names, so it must be found wherever it is, and the
        // message names it without its dash.
        QTest::newRow("unknown option among files")
            << QStringList{QStringLiteral("a.brw"), QStringLiteral("-Z"), QStringLiteral("b.png")}
            << QStringLiteral("Unknown option 'Z'.") << 1;
        QTest::newRow("missing value") << QStringList{QStringLiteral("--logfile")}
                                       << QStringLiteral("Missing value after '--logfile'.") << 1;
        QTest::newRow("empty settings path") << QStringList{QStringLiteral("--settings="), QStringLiteral("a.brw")}
                                             << QStringLiteral("Empty value for option 'settings'") << 1;
        // The window system's own option is not taken for an unknown one of the program's.
        QTest::newRow("platform on the line") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                                             QStringLiteral("--bogus")}
                                              << QStringLiteral("Unknown option 'bogus'.") << 1;
    }

    // Starts the program itself instead of through run(), which would name the offscreen platform
    // and append a listing option to rows that are to end by themselves.
    void informationWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QFETCH(int, exitCode);
        // With the old file gone, a listing found at the end can only come from this run.
        QFile::remove(listing());
        // Has to be asked before the next step, which replaces the placeholder it looks for.
        const bool writesListing = arguments.contains(QStringLiteral("LISTING"));
        arguments.replaceInStrings(QStringLiteral("LISTING"), listing());
        QProcessEnvironment env = environment();
        // With these three gone nothing points the child to a display, and XDG_RUNTIME_DIR already
        // leads to the test's folder, where no Wayland socket lies.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
        process.start(program, arguments);
        QVERIFY(process.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        // Comes before the exit code is looked at, as that code is not valid after a crash.
        if (process.exitStatus() != QProcess::NormalExit) {
            // What the crash reporter wrote names the place: keep it before the home goes.
            QString report = QStringLiteral("crashed:\n") + out + err;
            // XDG_DATA_HOME is the folder "data" in the test's home, which is why the reports are
            // sought below it.
            QDirIterator reports(home.filePath(QStringLiteral("data/Brimlow/crash-data")), QDir::Files,
                                 QDirIterator::Subdirectories);
            while (reports.hasNext())
                report += QLatin1Char('\n') + readText(reports.next());
            QFAIL(qPrintable(report));
        }
        QVERIFY2(process.exitCode() == exitCode, qPrintable(out + err));
        // "--help" ends with 0, so its text must be on standard output; "--bogus" ends with 1, so
        // its message must be on standard error. The failure message shows both streams.
        QVERIFY2((exitCode == 0 ? out : err).contains(expected), qPrintable(out + err));
        if (writesListing) {
            // An empty object would mean that the file was not written or is not valid JSON, even
            // though the program said it was saved.
            const QJsonObject written = readObject(listing());
            QVERIFY2(!written.isEmpty(), qPrintable(out + err));
        }
    }

    // Prepares the default settings file that every run without "--settings" reads. QSettings
    // writes it out when it goes out of scope at the end of this function, which is before the
    // first child starts.
    void initTestCase()
    {
        // If this fails, Qt Test skips the other test functions, which would otherwise build their
        // paths on a folder that was not made.
        QVERIFY(home.isValid());
        // Runs with the default settings file keep their temporary data in the test's folder, so
        // that they meet no other instance and leave nothing behind.
        QSettings defaults(home.filePath(QStringLiteral("config/Brimlow/Brimlow.ini")), QSettings::IniFormat);
        defaults.setValue(QStringLiteral("General_Settings/TemporaryDirectory"), home.filePath(QStringLiteral("temp")));
        // A run that crashes leaves its report in the test's folder, where a failure shows it.
        defaults.setValue(QStringLiteral("Analytics_Settings/AllowAnalytics"), true);
    }

    // The names differ in case and the last one does not exist. The string literals are turned
    // into QString by Qt Test, to match the column's type.
    void languageFromCommandLine_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("known");
        QTest::newRow("by its id") << "japanese" << true;
        QTest::newRow("by its name") << "Japanese" << true;
        QTest::newRow("no such language") << "klingon" << false;
    }

    // A language set on the command line is the one the program reads, and one it does not know
    // is said rather than passed over.
    void languageFromCommandLine()
    {
        QFETCH(QString, language);
        QFETCH(bool, known);
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("s.ini"));
        const QString log = dir.filePath(QStringLiteral("run.log"));
        const QString listed = dir.filePath(QStringLiteral("settings.json"));
        // The option names the setting without its group; the program has to find out by itself
        // that Language belongs to Appearance.
        const Run result = run({QStringLiteral("--settings"), settings, QStringLiteral("--logfile"), log,
                                QStringLiteral("--setting"), QStringLiteral("Language=") + language,
                                QStringLiteral("--print-settings"), listed});
        // An unknown language does not make the run fail, it only leaves a line in the log.
        QCOMPARE(result.exitCode, 0);
        const QSettings file(settings, QSettings::IniFormat);
        // Holds for the unknown language too: "klingon" is stored as it was typed, and the
        // complaint goes to the log.
        QCOMPARE(file.value(QStringLiteral("Appearance/Language")).toString(), language);
        QVERIFY(!file.contains(QStringLiteral("General_Settings/Language")));
        // The listing's labels come in the chosen language.
        QCOMPARE(readText(listed).contains(QStringLiteral("\u8a00\u8a9e")), known);
        // Comparing with !known checks both directions: the line must be there for "klingon" and
        // must not be there for the two Japanese rows.
        QCOMPARE(readText(log).contains(QStringLiteral("There is no language \"%1\"").arg(language)), !known);
    }

    // Gives two listing options in one run and expects both files, so the first listing must not
    // end the program before the second is written.
    void settingsAndErrorsListings()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("run.log"));
        // Relative to the working folder; the log names the files absolutely.
        const Run result = run({QStringLiteral("--settings"), dir.filePath(QStringLiteral("s.ini")),
                                QStringLiteral("--logfile"), log, QStringLiteral("--print-settings"),
                                QStringLiteral("settings.json"), QStringLiteral("--print-errors"),
                                QStringLiteral("errors.json")});
        QCOMPARE(result.exitCode, 0);
        const QString settingsFile = home.filePath(QStringLiteral("settings.json"));
        const QString errorsFile = home.filePath(QStringLiteral("errors.json"));

        const QJsonObject settings = readObject(settingsFile);
        // The application's pages, by their titles; the key page is listed by its own option.
        QCOMPARE(settings.keys(), QStringList({"Appearance", "Images", "Performance", "Saving and loading", "System",
                                               "Window"}));
        QVERIFY(settings.value(QStringLiteral("Window")).toObject().contains(QStringLiteral("OpenFilesIn")));
        const QJsonObject appearance = settings.value(QStringLiteral("Appearance")).toObject();
        // The loop below would pass without checking anything if the page were empty.
        QVERIFY2(!appearance.isEmpty(), qPrintable(readText(settingsFile)));
        for (const QJsonValue& entry : appearance)
            QVERIFY(entry.toObject().contains(QStringLiteral("displayName")));
        // The test is built with the program's own error code, so the expected text is made here
        // and compared whole, layout included.
        QCOMPARE(readText(errorsFile), Error::registeredMessagesJson());

        const QString text = readText(log);
        // The line break at the end makes sure the path is complete, and not just the beginning of
        // a longer one.
        const QString settingsLine = QStringLiteral("[Info]: Settings json saved to ") + settingsFile + QLatin1Char('\n');
        const QString errorsLine = QStringLiteral("[Info]: Errors json saved to ") + errorsFile + QLatin1Char('\n');
        QCOMPARE(text.count(settingsLine), 1);
        QCOMPARE(text.count(errorsLine), 1);
        QVERIFY(text.indexOf(settingsLine) < text.indexOf(errorsLine));
        QVERIFY(!text.contains(QStringLiteral("Keybindings json saved to")));
        // Ended before the window's own start: no recovery offer, no update check.
        QVERIFY2(!text.contains(QStringLiteral("update checks")), qPrintable(text));
    }

    // The two modes are switched together: either neither is on or both are.
    void settingsListingOfTheModes_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("dev");
        QTest::addColumn<bool>("tablet");
        QTest::newRow("plain") << QStringList() << false << false;
        QTest::newRow("developer and tablet")
            << QStringList{QStringLiteral("--force-dev-mode"), QStringLiteral("--force-tablet-mode")} << true << true;
    }

    // Some settings are listed only in a certain mode. The plain row expects
    // SceneStatusIconPlacement and none of the three others that depend on a mode; the second row
    // expects exactly the reverse.
    void settingsListingOfTheModes()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, dev);
        QFETCH(bool, tablet);
        const QString out = home.filePath(QStringLiteral("modes.json"));
        // Both rows write to the same path, so the listing of the first must not be there to be
        // read by the second.
        QFile::remove(out);
        QCOMPARE(run(options + QStringList{QStringLiteral("--print-settings"), out}).exitCode, 0);
        const QJsonObject listing = readObject(out);
        const QJsonObject performance = listing.value(QStringLiteral("Performance")).toObject();
        const QJsonObject windowPage = listing.value(QStringLiteral("Window")).toObject();
        const QJsonObject images = listing.value(QStringLiteral("Images")).toObject();
        // contains() is false on an empty object, so without this check a listing that was not
        // written could pass for settings rightly left out.
        QVERIFY2(!windowPage.isEmpty(), qPrintable(readText(out)));
        QCOMPARE(performance.contains(QStringLiteral("CompressStreamedImages")), dev);
        QCOMPARE(windowPage.contains(QStringLiteral("SceneStatusIconPlacement")), !tablet);
        // Needs both modes at once, unlike the two settings above, which follow one mode each.
        QCOMPARE(images.contains(QStringLiteral("PinchDeadzoneSize")), dev && tablet);
        // A group is an entry whose "children" array holds the names of its settings, not their
        // entries. A name that is not found gives an empty array here rather than an error.
        const QJsonArray gizmo =
            images.value(QStringLiteral("TransformGizmo")).toObject().value(QStringLiteral("children")).toArray();
        QCOMPARE(gizmo.contains(QStringLiteral("TransformGizmoRotationMode")), tablet);
        // Expected in both rows. In the plain row it shows that the array was really found, where
        // the check before it expects a name to be absent.
        QVERIFY(gizmo.contains(QStringLiteral("TransformGizmoHandleSize")));
    }

    // The listing is nested: category, then action, then an entry with its "bindings". The tests
    // search every category for an action, so an action may move to another category without
    // breaking them.
    void keyBindingsListing()
    {
        const QString out = home.filePath(QStringLiteral("keys.json"));
        QCOMPARE(run({QStringLiteral("--print-keybindings"), out}).exitCode, 0);
        const QJsonObject listing = readObject(out);
        QVERIFY2(!listing.isEmpty(), qPrintable(readText(out)));
        bool found = false;
        for (const QJsonValue& category : listing) {
            const QJsonObject settings = category.toObject().value(QStringLiteral("Settings")).toObject();
            if (settings.isEmpty())
                continue;
            found = true;
            QVERIFY(!settings.value(QStringLiteral("bindings")).toArray().isEmpty());
        }
        // Without this the loop would pass if no category held the action.
        QVERIFY(found);
        // The window's own further defaults are listed with the actions' own.
        QJsonArray opacity;
        for (const QJsonValue& category : listing) {
            const QJsonObject action = category.toObject().value(QStringLiteral("Increase Master Opacity")).toObject();
            if (!action.isEmpty())
                opacity = action.value(QStringLiteral("bindings")).toArray();
        }
        // If the action is found nowhere the array stays empty, and the size 0 fails here.
        QCOMPARE(opacity.size(), 2);
    }

    // The bindings of an old file's middle-button choice, and one the user stored, listed by the
    // next run: they are stored and applied at start, without the settings window.
    void bindingsOfAnOldFileInTheNextRun()
    {
        // Four runs in all: one on a fresh file to learn the default bindings, one that migrates
        // the old file, and two that list the result for different actions.
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("old.ini"));
        {
            // The block ends the life of this QSettings, which writes the old file out before the
            // program reads it.
            QSettings file(settings, QSettings::IniFormat);
            file.setValue(QStringLiteral("General_Settings/TemporaryDirectory"), dir.filePath(QStringLiteral("temp")));
            file.setValue(QStringLiteral("General_Settings/Version"), QStringLiteral("1.7"));
            file.setValue(QStringLiteral("General_Settings/ScrollFunctionality"), 0);
            file.setValue(QStringLiteral("Key_Bindings/New_SceneShortcut"), QStringLiteral("Ctrl+Shift+J"));
            file.setValue(QStringLiteral("Key_Bindings/New_SceneButtons"), 0);
        }
        const QString fresh = dir.filePath(QStringLiteral("fresh.ini"));
        // This temporary object is destroyed at the end of the statement, so the fresh file is on
        // disk before the first run.
        QSettings(fresh, QSettings::IniFormat)
            .setValue(QStringLiteral("General_Settings/TemporaryDirectory"), dir.filePath(QStringLiteral("temp")));
        // Runs the program on the given settings file and collects the bindings of one action as
        // texts. A run that fails gives the single text "failed", which holds no capital J and so
        // cannot pass the last check.
        const auto bindings = [this](const QString& file, const QString& action) {
            const QString out = home.filePath(QStringLiteral("bindings.json"));
            // Each call writes to the same path, and a run that wrote nothing must not be given
            // the bindings of the call before.
            QFile::remove(out);
            if (run({QStringLiteral("--settings"), file, QStringLiteral("--print-keybindings"), out}).exitCode != 0)
                return QStringList{QStringLiteral("failed")};
            QStringList texts;
            for (const QJsonValue& category : readObject(out)) {
                const QJsonObject entry = category.toObject().value(action).toObject();
                for (const QJsonValue& binding : entry.value(QStringLiteral("bindings")).toArray())
                    texts << binding.toString();
            }
            return texts;
        };
        const QStringList freshDelete = bindings(fresh, QStringLiteral("Delete"));
        QVERIFY(!freshDelete.isEmpty());
        // The first run migrates; its window was listed before the end of the loading phase.
        bindings(settings, QStringLiteral("Delete"));
        // Opened anew after the run has ended, so that it shows what the program wrote. The file
        // was stored as version 1.7, so finding the current version proves the migration was
        // saved.
        QCOMPARE(QSettings(settings, QSettings::IniFormat).value(QStringLiteral("General_Settings/Version")).toString(),
                 QString::fromLatin1(brimlowVersion));
        // The old choice has to go once it is turned into a binding, or it would remain beside the
        // binding made from it.
        QVERIFY(!QSettings(settings, QSettings::IniFormat).contains(QStringLiteral("General_Settings/ScrollFunctionality")));
        const QStringList migratedDelete = bindings(settings, QStringLiteral("Delete"));
        // If the fresh file lists n bindings for Delete, the migrated one must list n + 1: the
        // same n first and in the same order, then the one from the old choice.
        QCOMPARE(migratedDelete.size(), freshDelete.size() + 1);
        QCOMPARE(migratedDelete.mid(0, freshDelete.size()), freshDelete);
        const QStringList newScene = bindings(settings, QStringLiteral("New Scene"));
        // The stored shortcut is Ctrl+Shift+J, but only the key is looked for, so the test does
        // not depend on how the modifiers are written. value(0) gives an empty text for an empty
        // list, which fails the check instead of reading past the end.
        QVERIFY2(newScene.value(0).contains(QLatin1Char('J')), qPrintable(newScene.join(QLatin1Char(','))));
    }

    // Two ways in which opening the target fails: its parent folder does not exist, or the target
    // itself is a folder.
    void unwritableListingIsSkipped_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << "missing/keys.json";
        QTest::newRow("a folder") << "folder";
    }

    // Asks for the listing that cannot be written first and for a writable one after it. The first
    // must be passed over without a success line, the second must still be written, and the exit
    // code stays 0.
    void unwritableListingIsSkipped()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        // Made for both rows, though only the second one names it as its target.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QString log = dir.filePath(QStringLiteral("run.log"));
        const QString errors = dir.filePath(QStringLiteral("errors.json"));
        const Run result = run({QStringLiteral("--settings"), dir.filePath(QStringLiteral("s.ini")),
                                QStringLiteral("--logfile"), log, QStringLiteral("--print-keybindings"),
                                dir.filePath(target), QStringLiteral("--print-errors"), errors});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(readText(errors), Error::registeredMessagesJson());
        const QString text = readText(log);
        QVERIFY(text.contains(QStringLiteral("Errors json saved to ") + errors));
        QVERIFY2(!text.contains(QStringLiteral("Keybindings json saved to")), qPrintable(text));
        // isFile() is false both for a path that does not exist and for a folder, so one check
        // serves both rows.
        QVERIFY(!QFileInfo(dir.filePath(target)).isFile());
    }

    // Starts an instance that is to restore one file, learns its key from the temporary folder and
    // asks it over its local socket which file that was. run() cannot be used, since it waits for
    // the program to end and this instance has to stay open to answer.
    void restoreAnswersForItsAutoSave()
    {
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("s.ini"));
        QSettings(settings, QSettings::IniFormat)
            .setValue(QStringLiteral("General_Settings/TemporaryDirectory"), dir.filePath(QStringLiteral("temp")));
        // The space and the accented letter show that the path stays the same through the command
        // line and through the UTF-8 message. The file itself is not created: the answers concern
        // the path alone.
        const QString autoSave = dir.filePath(QStringLiteral("auto save \u00e9.brw"));
        // The instance's socket lies where this process looks for it.
        QProcessEnvironment env = environment();
        // The value from environment() is taken out first, so that if this process has no such
        // variable the child has none either.
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.start(program, {QStringLiteral("--settings"), settings, QStringLiteral("--restore"), autoSave});
        QVERIFY(process.waitForStarted(10000));

        // Its key is the name of its lock file in the temporary root, which is this test's own.
        const QDir root(dir.filePath(QStringLiteral("temp/Brimlow")));
        // Filled in by the condition below, which is tried again until a lock file appears.
        // completeBaseName() cuts off only the last suffix, so a key with dots in it would stay
        // whole.
        QString key;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QStringList locks = root.entryList({QStringLiteral("*.lock")}, QDir::Files);
                key = locks.isEmpty() ? QString() : QFileInfo(locks.first()).completeBaseName();
                return !key.isEmpty();
            },
            60000));
        // Sends one question and gives 1 for yes, 0 for no, -1 if no reply came and -2 if the
        // reply could not be read. The reply function writes to a local variable, so it relies on
        // being called before sendCommandTo returns.
        auto ask = [&key](const QString& path) {
            int answer = -1;
            LocalServer::sendCommandTo(key, QStringLiteral("loadedAutoSave"), path.toUtf8(), 5000,
                                       [&answer](const QByteArray& reply) {
                                           QDataStream stream(reply);
                                           // The format depends on the stream version, so it is
                                           // fixed here and has to be the one in which the program
                                           // writes its reply.
                                           stream.setVersion(19);
                                           bool value = false;
                                           stream >> value;
                                           // A reply that is too short leaves value at false. The
                                           // status keeps it from being taken for a real "no".
                                           answer = stream.status() == QDataStream::Ok ? int(value) : -2;
                                       });
            return answer;
        };
        // Answered once the window has finished its start-up; asked before, the instance has no
        // such command yet and closes the connection.
        int first = -1;
        // The assignment inside the condition keeps the last answer. Only -1 is asked again; an
        // unreadable reply, -2, ends the wait at once and then fails the comparison with 1.
        QVERIFY(QTest::qWaitFor([&] { return (first = ask(autoSave)) != -1; }, 60000));
        QCOMPARE(first, 1);
        QCOMPARE(ask(dir.filePath(QStringLiteral("other.brw"))), 0);
        // The same path in upper case is another path, so the comparison in the program must
        // respect case.
        QCOMPARE(ask(autoSave.toUpper()), 0);
        // Nothing on the command line ends this run. A killed process cannot clean up after
        // itself, so its socket is removed here, and only after the process is really gone.
        process.kill();
        process.waitForFinished();
        LocalServer::removeStaleSocket(key);
    }

    // run() appends nothing when it sees this option, so the program must end through the option
    // itself.
    void commandHelpEnds()
    {
        const Run result = run({QStringLiteral("--command-help")});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.contains(QStringLiteral("Available commands:")), qPrintable(result.out + result.err));
        QVERIFY(!result.out.contains(QStringLiteral("update checks")));
    }

    void helpListsVisibleOptionsOnly()
    {
        const Run result = run({QStringLiteral("--help")});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.contains(QStringLiteral("Brimlow - Simple and lightweight reference image viewer.")));
        QVERIFY(result.out.contains(QStringLiteral("Files to open on startup.")));
        // The option's name is passed as the message, so a failure tells which one was not found.
        for (const char* shown : {"--update", "--settings", "--setting", "--logfile", "--brute-force", "--command",
                                  "--command-help", "<.ini path>", "<Setting name=new value>", "<.brw path>"})
            QVERIFY2(result.out.contains(QLatin1String(shown)), shown);
        // The text is searched for the plain name, so a hidden name must not be part of a visible
        // one. "--update-url" works although "--update" is shown, because the longer name is the
        // one sought.
        for (const char* hidden : {"--print-keybindings", "--print-settings", "--print-errors", "--restore",
                                   "--debug-log", "--log-force-flush", "--force-dev-mode", "--force-tablet-mode",
                                   "--update-url", "--update-to-self"})
            QVERIFY2(!result.out.contains(QLatin1String(hidden)), hidden);
    }

    // The options that the help leaves out must still be understood. The errors listing serves as
    // proof that the run got through, and its layout is checked on the way.
    void hiddenOptionsAreAccepted()
    {
        const QString json = home.filePath(QStringLiteral("errors.json"));
        const QString settings = home.filePath(QStringLiteral("hidden.ini"));
        const Run result = run({QStringLiteral("--settings"), settings, QStringLiteral("--force-dev-mode"),
                                QStringLiteral("--force-tablet-mode"), QStringLiteral("--log-force-flush"),
                                QStringLiteral("--print-errors"), json});
        QCOMPARE(result.exitCode, 0);
        // Read as raw bytes, since the last checks concern line ends and indentation, which
        // parsing would drop.
        const QByteArray bytes = [&] {
            QFile file(json);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        const QJsonObject object = QJsonDocument::fromJson(bytes).object();
        // The number of registered error messages. It has to be changed along with them whenever
        // one is added or removed.
        QCOMPARE(object.size(), 141);
        QCOMPARE(object.value(QStringLiteral("loadtoonewerr2")).isString(), true);
        QVERIFY(bytes.endsWith("\n"));
        // The line break and four spaces before the name show that the file is indented for
        // reading and not written on a single line.
        QVERIFY(bytes.contains("\n    \"adddrawerr\": "));
    }

    // A code other than 0 could also come from a crash or a timeout, so the option's name on
    // standard error is what shows that it was refused.
    void unknownOptionFails()
    {
        const Run result = run({QStringLiteral("--no-such-option")});
        QVERIFY(result.exitCode != 0);
        QVERIFY(result.err.contains(QStringLiteral("no-such-option")));
    }

    // Only a path ending in lower-case ".ini" is used as given. In every other case the suffix is
    // added and not exchanged, so "b/scene.cfg" becomes "b/scene.cfg.ini".
    void settingsFileChoice_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("used");
        QTest::newRow("ini suffix kept") << "a/scene.ini" << "a/scene.ini";
        QTest::newRow("other suffix gets ini") << "b/scene.cfg" << "b/scene.cfg.ini";
        QTest::newRow("upper-case INI gets ini") << "c/scene.INI" << "c/scene.INI.ini";
        QTest::newRow("no suffix gets ini") << "d/scene" << "d/scene.ini";
    }

    void settingsFileChoice()
    {
        QFETCH(QString, given);
        QFETCH(QString, used);
        QTemporaryDir dir;
        // Makes the row's parent folder, "a" for "a/scene.ini", before the program is to write
        // there.
        QDir(dir.path()).mkpath(QFileInfo(given).path());
        // The setting gives the program something to store, so the file it chose can be known by
        // its content and not just by its name.
        const Run result = run({QStringLiteral("--settings"), dir.filePath(given), QStringLiteral("--setting"),
                                QStringLiteral("OpenFilesIn=CurrentWindow")});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(QFile::exists(dir.filePath(used)), qPrintable(result.err));
        QSettings file(dir.filePath(used), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("General_Settings/OpenFilesIn")).toString(),
                 QStringLiteral("CurrentWindow"));
    }

    void portableFileBesideExecutable()
    {
        // A copy of the program in its own folder, so that the portable file concerns no other test.
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("brimlow"));
        QVERIFY(QFile::copy(program, copy));
        // The copy must be executable, or run() could not start it.
        QFile::setPermissions(copy, QFile::permissions(program));
        const QString portable = dir.filePath(QStringLiteral("Brimlow.ini"));
        {
            // The file is left empty: that it exists beside the program is enough for it to be
            // chosen.
            QFile file(portable);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(run({QStringLiteral("--setting"), QStringLiteral("SlideshowInterval=2")}, copy).exitCode, 0);
        QCOMPARE(QSettings(portable, QSettings::IniFormat).value(QStringLiteral("General_Settings/SlideshowInterval")).toString(),
                 QStringLiteral("2"));

        // Without the portable file the default location in the configuration folder is used.
        QVERIFY(QFile::remove(portable));
        // Another value than in the run before, so a 3 in the default file can only come from this
        // run. It stays there for the tests that follow, as the default file is shared.
        QCOMPARE(run({QStringLiteral("--setting"), QStringLiteral("SlideshowInterval=3")}, copy).exitCode, 0);
        QVERIFY(!QFile::exists(portable));
        const QString defaultFile = home.filePath(QStringLiteral("config/Brimlow/Brimlow.ini"));
        QCOMPARE(QSettings(defaultFile, QSettings::IniFormat).value(QStringLiteral("General_Settings/SlideshowInterval")).toString(),
                 QStringLiteral("3"));
    }

    // The argument uses the setting's name as people read it, the key as the file stores it:
    // "Embed Local Files" is found under "Embed_Local_Files".
    void settingOption_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("name=value") << "OpenFilesIn=CurrentWindow" << "OpenFilesIn" << "CurrentWindow" << 0 << QString();
        QTest::newRow("value with spaces in name") << "Embed Local Files=false" << "Embed_Local_Files" << "false" << 0
                                                   << QString();
        QTest::newRow("empty value") << "TemporaryDirectory=" << "TemporaryDirectory" << QStringLiteral("") << 0
                                     << QString();
        // A null expected text: the key must not be written at all.
        const QString malformed = QStringLiteral("Malformed value for option 'setting': '%1'.");
        QTest::newRow("two equals refused") << "OpenFilesIn=a=b" << "OpenFilesIn" << QString() << 1
                                            << malformed.arg("OpenFilesIn=a=b");
        QTest::newRow("no equals refused") << "OpenFilesIn" << "OpenFilesIn" << QString() << 1
                                           << malformed.arg("OpenFilesIn");
        QTest::newRow("no name refused") << "=CurrentWindow" << "OpenFilesIn" << QString() << 1
                                         << malformed.arg("=CurrentWindow");
        QTest::newRow("unknown name refused")
            << "Bogus=1" << "Bogus" << QString() << 1
            << "The setting General Settings/Bogus given on the command line is unknown: it was not written.";
        // Read as a value in the file is, through the setting's checks: the folder is not made
        // under the working folder, and the default stays.
        QTest::newRow("relative folder")
            << "TemporaryDirectory=relative/dir" << "TemporaryDirectory" << QString() << 0
            << "The setting General Settings/TemporaryDirectory was read as \"relative/dir\", which does not fit it";
    }

    // Checks three things that can differ by row: the exit code, the message and what reached the
    // file. The relative folder shows why: it ends with 0, yet its key must not be in the file.
    void settingOption()
    {
        QFETCH(QString, argument);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("s.ini"));
        const Run result = run({QStringLiteral("--settings"), settings, QStringLiteral("--setting"), argument});
        QCOMPARE(result.exitCode, exitCode);
        // Rows without a message do not look at standard error at all.
        QVERIFY2(message.isEmpty() || result.err.contains(message), qPrintable(result.err));
        QSettings file(settings, QSettings::IniFormat);
        // QString compares null and empty as equal: whether the key exists is asked on its own.
        QCOMPARE(file.contains(QStringLiteral("General_Settings/") + key), !expected.isNull());
        QCOMPARE(file.value(QStringLiteral("General_Settings/") + key).toString(), expected);
        // The program runs with the home folder as its working folder, so "relative/dir" would
        // have been made there.
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("relative"))));
    }

    // An empty value can arrive as an argument of its own or behind the equals sign, and both
    // forms must be noticed.
    void emptySettingsPathIsRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("separate value") << QStringList{QStringLiteral("--settings"), QString()};
        QTest::newRow("attached value") << QStringList{QStringLiteral("--settings=")};
        QTest::newRow("short option") << QStringList{QStringLiteral("-s"), QString()};
    }

    void emptySettingsPathIsRefused()
    {
        QFETCH(QStringList, arguments);
        // Nothing may be written anywhere: not at the root, not in the default place.
        const Run result = run(arguments + QStringList{QStringLiteral("--setting"), QStringLiteral("SlideshowInterval=4")});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("Empty value for option 'settings'")), qPrintable(result.err));
        const QString defaultFile = home.filePath(QStringLiteral("config/Brimlow/Brimlow.ini"));
        // No other test stores the value 4, so finding it here would mean that this refused run
        // had written to the default file. An earlier test may well have left another value.
        QVERIFY(QSettings(defaultFile, QSettings::IniFormat).value(QStringLiteral("General_Settings/SlideshowInterval")) != QStringLiteral("4"));
        QVERIFY(!QFile::exists(QStringLiteral("/Brimlow/Brimlow.ini")));
    }

    // Two runs write to one log that already holds a line. The program must add to the file and
    // not start it anew.
    void logFile()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("brimlow.log"));
        {
            QFile file(log);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("earlier line\n");
        }
        const QString settings = dir.filePath(QStringLiteral("s.ini"));
        QCOMPARE(run({QStringLiteral("--settings"), settings, QStringLiteral("--logfile"), log}).exitCode, 0);
        const QString text = readText(log);
        QVERIFY(text.startsWith(QStringLiteral("earlier line\n")));
        // The line break at the front makes sure that the heading begins on a line of its own,
        // after the earlier text.
        QVERIFY(text.contains(QStringLiteral("\n-------------------------- New Brimlow instance started ")));
        // The arguments are joined by single spaces without quotes of their own, and they include
        // the two that run() appended.
        const QString started = QStringLiteral("[Info]: Started with arguments: \"--settings ") + settings
                                + QStringLiteral(" --logfile ") + log + QStringLiteral(" --print-errors ") + listing()
                                + QStringLiteral("\"");
        QVERIFY2(text.contains(started), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("Started with arguments:")), 1);
        // Debug lines need --debug-log.
        QVERIFY(!text.contains(QStringLiteral("[Debug]")));

        QCOMPARE(run({QStringLiteral("--settings"), settings, QStringLiteral("--logfile"), log,
                      QStringLiteral("--debug-log"), QStringLiteral("--log-force-flush")})
                     .exitCode,
                 0);
        const QString second = readText(log);
        // One heading from each run, which also shows that the second run kept what the first had
        // written.
        QCOMPARE(second.count(QStringLiteral("New Brimlow instance started")), 2);
        QVERIFY2(second.contains(QStringLiteral("[Debug]: Sentry consent revoked")), qPrintable(second));
    }

    // Reads the output while the program is running, because without an option that ends it the
    // program would not stop by itself. run() would add arguments, and then there would be a start
    // line.
    void noArgumentsNoStartLine()
    {
        // Without --logfile the console gets every line; with no arguments there is no start line.
        // The run goes on with its window, so it is read up to the server's line, which follows
        // where the start line would be, and then ended.
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(home.path());
        // Both streams are read as one, so it does not matter which of them a line is written to.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, {});
        QString output;
        // The text is gathered over all reads, since a line may arrive in pieces. The wait gives
        // false when the program ends or stays silent for a minute, so the loop cannot go on for
        // ever.
        while (!output.contains(QStringLiteral("Setting up temporary directory")) && process.waitForReadyRead(60000))
            output += QString::fromLocal8Bit(process.readAll());
        process.kill();
        process.waitForFinished();
        // Has to hold before the next check means anything: only when this line was reached is it
        // certain that the place of the start line had passed.
        QVERIFY2(output.contains(QStringLiteral("Setting up temporary directory")), qPrintable(output));
        QVERIFY(!output.contains(QStringLiteral("Started with arguments:")));
    }
};

// Makes a main() with a QCoreApplication, so the test itself needs no display; only the children
// deal with a window system. The .moc file is included below because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
