// The freedesktop.org form of the scene file association and the thumbnailer registration, for
// real in a temporary home: the files it writes, the MIME database refreshed by the system's own
// program, and what a desktop reads back from them.

#include "platform/XdgDesktopIntegration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A missing or unreadable file reads as empty bytes, so a comparison with expected content fails
// at the caller, while a check that something is absent passes for a missing file too.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QFile creates no folders, so the parent is made first. If that fails, the open fails as well,
// which is why the result of mkpath goes unchecked. Existing content is replaced.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The value of the key in the entry file, as written (escapes and all).
QString entryValue(const QString& path, const QString& key)
{
    // The match is anchored at the line start and includes the equals sign, so asking for "Exec"
    // does not return the value of a "TryExec=" line. The first match wins, whatever group it
    // stands in.
    for (const QString& line : QString::fromUtf8(fileBytes(path)).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    // A missing key gives a null string, which compares equal to an empty value.
    return QString();
}

// The arguments of an Exec value read as the desktop-entry rules say: the escapes of string values
// first, then the quoting; a doubled percent sign stands for one, other field codes stay.
QStringList execArguments(const QString& value)
{
    // First pass: the escapes of string values. It has to finish before the quoting is read,
    // because a backslash that belongs to the quoting is itself escaped in the file.
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and stays as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text += c;
            continue;
        }
        // Advancing here consumes the escaped character, so the second backslash of a pair cannot
        // begin another escape: four in the file become two for the next pass.
        const QChar next = value[++i];
        text += next == QLatin1Char('s') ? QChar(QLatin1Char(' '))
            : next == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
            : next == QLatin1Char('t')   ? QChar(QLatin1Char('\t'))
            : next == QLatin1Char('r')   ? QChar(QLatin1Char('\r'))
                                         : next;
    }
    // Second pass: splitting at unquoted blanks. The started flag is kept apart from the text
    // collected so far, so that a quoted empty string still counts as an argument.
    QStringList arguments;
    QString current;
    bool started = false;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a backslash escapes only these four characters; before any other it is
            // kept as text.
            if (c == QLatin1Char('\\') && i + 1 < text.size() && QStringLiteral("\"`$\\").contains(text[i + 1]))
                current += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char(' ')) {
            // A run of several blanks, or a leading one, adds no empty arguments.
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else if (c == QLatin1Char('"')) {
            // A quote may also open in the middle of an argument and then continues it: a"b c"
            // reads as the single argument ab c.
            quoted = started = true;
        } else {
            current += c;
            started = true;
        }
    }
    // The marker matches none of the expected lists, so an unbalanced quote fails the comparison
    // with a readable text in the log.
    if (quoted)
        return {QStringLiteral("<unclosed quote>")};
    // The last argument has no blank behind it to end it.
    if (started)
        arguments << current;
    // Only pairs are replaced, from left to right, so "100%%" becomes "100%", "%%%%" becomes "%%"
    // and a lone "%f" is left for the comparison to find.
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return arguments;
}

// A folder name with the characters that the quoting rules single out.
QString awkwardFolder(const QString& parent, const QString& name)
{
    // The path comes back only when the folder really exists; the empty string tells the caller
    // that the file system refused the name.
    const QString path = parent + QLatin1Char('/') + name;
    return QDir().mkpath(path) ? path : QString();
}

} // namespace

// Qt Test runs the private slots as tests, once for each row of the matching _data slot, with init
// before and cleanup after every run. Each run thus has its own empty home, and nothing carries
// over between rows. The object under test gets its two base folders explicitly, so that its files
// land in the temporary home and not in the user's own folders.
class TestXdgDesktopIntegration : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // Declared after the folder it works in, so it is also destroyed before it.
    std::unique_ptr<XdgDesktopIntegration> desktop;
    // A minimal image: the tests compare its bytes and check that the file exists, but never draw
    // it.
    const QByteArray icon = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");

    // For files below the data folder that are addressed by their relative path, such as the
    // refreshed database.
    QString data(const QString& path) const { return desktop->dataHome() + QLatin1Char('/') + path; }

private Q_SLOTS:
    // Only the temporary folder itself is made here. The data and config folders below it are not,
    // so the installs have to create what they need.
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        desktop = std::make_unique<XdgDesktopIntegration>(home->filePath(QStringLiteral("data")),
                                                          home->filePath(QStringLiteral("config")));
    }

    void cleanup()
    {
        // The object goes first, since the reset of the temporary folder deletes the paths it
        // points to.
        desktop.reset();
        home.reset();
    }

    void foldersFollowTheEnvironment()
    {
        const QByteArray savedData = qgetenv("XDG_DATA_HOME");
        const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
        // Constructed before the variables change: the comparisons below hold only if the folders
        // are looked up on each call and not once in the constructor.
        XdgDesktopIntegration following;
        qputenv("XDG_DATA_HOME", QFile::encodeName(home->filePath(QStringLiteral("d"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home->filePath(QStringLiteral("c"))));
        QCOMPARE(following.entryPath(), home->filePath(QStringLiteral("d/applications/brimlow-open.desktop")));
        QCOMPARE(following.mimeAppsPath(), home->filePath(QStringLiteral("c/mimeapps.list")));
        // A relative value is no base folder: the default under the home takes its place.
        qputenv("XDG_DATA_HOME", "relative/data");
        QCOMPARE(following.dataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
        qputenv("XDG_DATA_HOME", savedData);
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }

    // One full cycle over an existing defaults list: install, uninstall, a second uninstall and a
    // new install. The list is compared byte for byte, so a lost blank line or a changed final
    // newline fails as well.
    void installAndUninstallTheAssociation()
    {
        // Another program's defaults and a stale one of ours for the type.
        const QByteArray before = "[Added Associations]\n"
                                  "application/x-brimlow-scene=other.desktop;\n"
                                  "\n"
                                  "[Default Applications]\n"
                                  "image/png=viewer.desktop;\n"
                                  "application/x-brimlow-scene=other.desktop;\n";
        QVERIFY(writeBytes(desktop->mimeAppsPath(), before));
        // A default for the type that names another program does not count as our association.
        QVERIFY(!desktop->isAssociationInstalled());

        const QString program = QStringLiteral("/opt/brimlow/bin/brimlow");
        const DesktopIntegration::Failure installed = desktop->installAssociation(program, icon);
        QVERIFY2(!installed.isSet(), qPrintable(installed.file + QStringLiteral(": ") + installed.reason));
        QVERIFY(desktop->isAssociationInstalled());
        QCOMPARE(fileBytes(desktop->iconPath()), icon);
        // The system's own program refreshed the database in the temporary home.
        QVERIFY(fileBytes(data(QStringLiteral("mime/globs2"))).contains("application/x-brimlow-scene:*.brw"));
        const QByteArray package = fileBytes(desktop->packagePath());
        QVERIFY(package.contains("<comment>Brimlow Save File</comment>"));
        QVERIFY(package.contains("<icon name=\"brimlow\"/>"));
        QCOMPARE(entryValue(desktop->entryPath(), QStringLiteral("MimeType")),
                 QStringLiteral("application/x-brimlow-scene;"));
        // The program and the field code must arrive as two arguments, with the percent sign of
        // "%f" not doubled, or the desktop would not put the file in its place.
        QCOMPARE(execArguments(entryValue(desktop->entryPath(), QStringLiteral("Exec"))),
                 QStringList({program, QStringLiteral("%f")}));
        // The same key occurs in two sections. Only the line under the defaults is replaced; the
        // one under the added associations keeps the other program.
        QCOMPARE(fileBytes(desktop->mimeAppsPath()), QByteArray("[Added Associations]\n"
                                                                 "application/x-brimlow-scene=other.desktop;\n"
                                                                 "\n"
                                                                 "[Default Applications]\n"
                                                                 "image/png=viewer.desktop;\n"
                                                                 "application/x-brimlow-scene=brimlow-open.desktop;\n"));

        const DesktopIntegration::Failure removed = desktop->uninstallAssociation();
        QVERIFY2(!removed.isSet(), qPrintable(removed.file + QStringLiteral(": ") + removed.reason));
        QVERIFY(!desktop->isAssociationInstalled());
        QVERIFY(!QFile::exists(desktop->entryPath()));
        // The line for the type is gone altogether: the install had replaced the former default,
        // and the uninstall does not bring it back. The section header and the other type stay.
        QCOMPARE(fileBytes(desktop->mimeAppsPath()), QByteArray("[Added Associations]\n"
                                                                 "application/x-brimlow-scene=other.desktop;\n"
                                                                 "\n"
                                                                 "[Default Applications]\n"
                                                                 "image/png=viewer.desktop;\n"));
        // Nothing else needs the type: it goes with its glob and its icon.
        QVERIFY(!QFile::exists(desktop->packagePath()));
        QVERIFY(!QFile::exists(desktop->iconPath()));
        // This also holds if the refresh removed the database file, since a missing file reads as
        // empty.
        QVERIFY(!fileBytes(data(QStringLiteral("mime/globs2"))).contains("application/x-brimlow-scene"));

        // Nothing of ours is left in it, so a second uninstall leaves it alone.
        QVERIFY(!desktop->uninstallAssociation().isSet());
        // Installing again right after shows that the uninstalls left nothing behind that blocks a
        // new install.
        QVERIFY(!desktop->installAssociation(program, icon).isSet());
        QVERIFY(desktop->isAssociationInstalled());
    }

    // Each row names one file, relative to the data folder, whose absence alone must make the
    // association count as not installed.
    void installedNeedsTheTypeAndTheEntry_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::newRow("entry") << "applications/brimlow-open.desktop";
        QTest::newRow("refreshed type") << "mime/globs2";
    }

    void installedNeedsTheTypeAndTheEntry()
    {
        QFETCH(QString, removed);
        QVERIFY(!desktop->installAssociation(QStringLiteral("/usr/bin/brimlow"), icon).isSet());
        // The removal has to succeed, which also proves that the install had written the file.
        QVERIFY(QFile::remove(data(removed)));
        QVERIFY(!desktop->isAssociationInstalled());
    }

    // Each row holds the list before, after our default is set, and after it is taken out again.
    // The third need not equal the first: a section added by the install stays, and replaced
    // defaults do not return.
    void defaultsListKeepsOtherLines_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("uninstalled");
        const QString ours = QStringLiteral("application/x-brimlow-scene=brimlow-open.desktop;");
        QTest::newRow("no file") << "" << "[Default Applications]\n" + ours << "[Default Applications]";
        // A missing section is appended at the end, with a blank line to part it from the one
        // before.
        QTest::newRow("other section only")
            << "[Added Associations]\na/b=x.desktop;"
            << "[Added Associations]\na/b=x.desktop;\n\n[Default Applications]\n" + ours
            << "[Added Associations]\na/b=x.desktop;\n\n[Default Applications]";
        // Our line goes to the end of its own section, ahead of the blank line, and not to the end
        // of the file, where it would belong to the next section.
        QTest::newRow("section before another")
            << "[Default Applications]\na/b=x.desktop;\n\n[Removed Associations]\nc/d=y.desktop;"
            << "[Default Applications]\na/b=x.desktop;\n" + ours + "\n\n[Removed Associations]\nc/d=y.desktop;"
            << "[Default Applications]\na/b=x.desktop;\n\n[Removed Associations]\nc/d=y.desktop;";
        // Blanks around the equals sign do not hide the key. The whole value is replaced, so the
        // first and last programs are gone after the uninstall too.
        QTest::newRow("ours among others")
            << "[Default Applications]\napplication/x-brimlow-scene = first.desktop;brimlow-open.desktop;last.desktop;"
            << "[Default Applications]\n" + ours
            << "[Default Applications]";
        // Two lines for the same type collapse into one; a second one left over would contradict
        // ours.
        QTest::newRow("repeated key") << "[Default Applications]\napplication/x-brimlow-scene=a.desktop;\n"
                                         "application/x-brimlow-scene=b.desktop;"
                                      << "[Default Applications]\n" + ours << "[Default Applications]";
        // The key has to match as a whole. The older type begins with ours and even names our
        // entry, yet its line survives both steps.
        QTest::newRow("a type that only begins like ours")
            << "[Default Applications]\napplication/x-brimlow-scene-old=brimlow-open.desktop;"
            << "[Default Applications]\napplication/x-brimlow-scene-old=brimlow-open.desktop;\n" + ours
            << "[Default Applications]\napplication/x-brimlow-scene-old=brimlow-open.desktop;";
    }

    void defaultsListKeepsOtherLines()
    {
        QFETCH(QString, before);
        QFETCH(QString, installed);
        QFETCH(QString, uninstalled);
        const QString type = QLatin1String(XdgDesktopIntegration::mimeType);
        const QString entry = QLatin1String(XdgDesktopIntegration::entryName);
        // Splitting an empty text gives one empty line, which is not the same as a file that does
        // not exist, so that case is passed as an empty list.
        const QStringList lines = before.isEmpty() ? QStringList() : before.split(QLatin1Char('\n'));
        const QStringList withOurs = XdgDesktopIntegration::withDefault(lines, type, entry);
        QCOMPARE(withOurs.join(QLatin1Char('\n')), installed);
        // The input is the result of the step before, not the original list, just as an uninstall
        // follows an install.
        QCOMPARE(XdgDesktopIntegration::withoutDefault(withOurs, type, entry).join(QLatin1Char('\n')), uninstalled);
    }

    // In the rows above our entry is the only value left once it is set. Here the value names two
    // programs, so the removal must shorten it and keep the line for the remaining one.
    void ourDefaultAmongOthersKeepsThem()
    {
        const QStringList lines{QStringLiteral("[Default Applications]"),
                                QStringLiteral("application/x-brimlow-scene=first.desktop;brimlow-open.desktop;")};
        QCOMPARE(XdgDesktopIntegration::withoutDefault(lines, QLatin1String(XdgDesktopIntegration::mimeType),
                                                       QLatin1String(XdgDesktopIntegration::entryName)),
                 QStringList({QStringLiteral("[Default Applications]"),
                              QStringLiteral("application/x-brimlow-scene=first.desktop;")}));
    }

    // Each row aims at characters that one of the layers treats specially: the string escapes, the
    // quoting, or the field codes. The last row mixes them and adds a blank at both ends.
    void programPathComesBackAsOneArgument_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("blanks") << "Program Files/Brim low";
        QTest::newRow("double quotes") << "the \"best\" board";
        QTest::newRow("single quotes") << "it's mine";
        QTest::newRow("dollar") << "$HOME and ${PATH}";
        // These look like field codes but are part of the name. Every percent sign has to be
        // doubled in the entry, so that "%f" is written "%%f" and "%%" is written "%%%%".
        QTest::newRow("percent") << "100% %f %u %%";
        // A literal backslash passes through both layers: inside quotes it takes four in the file,
        // which the first pass turns into two and the second into one.
        QTest::newRow("backslash") << "back\\slash\\\\ twice";
        QTest::newRow("backtick and shell") << "`id`;|&<>*?#()";
        QTest::newRow("leading blank") << " lead";
        QTest::newRow("everything") << " a \"b\" 'c' $d %e \\f `g` ";
    }

    // The entry files are first read back with the parser above, which needs no desktop; where
    // possible a real launcher then runs the program. The path must come back unchanged from both.
    void programPathComesBackAsOneArgument()
    {
        QFETCH(QString, folder);
        const QString parent = awkwardFolder(home->path(), folder);
        QVERIFY(!parent.isEmpty());
        const QString program = parent + QStringLiteral("/brimlow");
        // The program does not exist yet, and the icon is empty: neither matters for the command
        // line that is checked here.
        QVERIFY(!desktop->installAssociation(program, QByteArray()).isSet());
        QVERIFY(!desktop->installThumbnailer(program, QByteArray()).isSet());
        QCOMPARE(execArguments(entryValue(desktop->entryPath(), QStringLiteral("Exec"))),
                 QStringList({program, QStringLiteral("%f")}));
        // The thumbnailer takes the input file, the output file and the size as three separate
        // arguments after the program.
        QCOMPARE(execArguments(entryValue(desktop->thumbnailerPath(), QStringLiteral("Exec"))),
                 QStringList({program, QStringLiteral("%i"), QStringLiteral("%o"), QStringLiteral("%s")}));

        // The desktop's own launcher, where the system has it, runs the program with the file. GLib
        // looks the program up before it turns "%%" back into "%", so it finds none whose path
        // holds a percent sign, however it is written.
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        // Without the launcher the test ends here as passed, on the strength of the comparisons
        // above.
        if (gio.isEmpty() || program.contains(QLatin1Char('%')))
            return;
        const QString recorded = home->filePath(QStringLiteral("arguments.txt"));
        QVERIFY(writeBytes(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$RECORD_ARGUMENTS\"\n"));
        // A newly written file is not executable. The read permission is needed as well, since the
        // shell has to read the script.
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // This file is never created: only its path is passed on. The blank in its name checks
        // that the file argument stays whole too.
        const QString scene = home->filePath(QStringLiteral("my scene.brw"));
        QProcess launch;
        // The copy of the system environment keeps what the launcher needs, such as the search
        // path. The additions apply to the launched process and what it starts, not to the test
        // itself.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("RECORD_ARGUMENTS"), recorded);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), desktop->dataHome());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), desktop->configHome());
        launch.setProcessEnvironment(environment);
        launch.start(gio, {QStringLiteral("launch"), desktop->entryPath(), scene});
        // This waits for the launcher only; the program it started may still be running when it
        // ends.
        QVERIFY(launch.waitForFinished(30000));
        QCOMPARE(launch.exitCode(), 0);
        // The shell creates the output file before printf writes to it, so its existence proves
        // nothing. An empty or missing file does not end with a newline and keeps the loop
        // waiting.
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(recorded).endsWith('\n'), 30000);
        QCOMPARE(QString::fromUtf8(fileBytes(recorded)), program + QLatin1Char('\n') + scene + QLatin1Char('\n'));
    }

    // All paths are relative to the temporary home. Each row blocks one step with a plain file,
    // then lists what the earlier steps must have written and what the later ones must not have
    // touched.
    void firstFailingStepEndsTheInstall_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("unwritten");
        QTest::addColumn<bool>("installed");
        // A file where a folder must be: the writes fail for every user, the superuser too.
        QTest::newRow("icon") << "data/icons" << "data/icons/hicolor/scalable/apps/brimlow.svg" << QStringList()
                              << QStringList({"data/mime/packages/brimlow-scene.xml",
                                              "data/applications/brimlow-open.desktop", "config/mimeapps.list"})
                              << false;
        // Taken together the rows fix the order of the steps: icon, package, refresh of the
        // database, entry, defaults list.
        QTest::newRow("package") << "data/mime/packages" << "data/mime/packages/brimlow-scene.xml"
                                 << QStringList({"data/icons/hicolor/scalable/apps/brimlow.svg"})
                                 << QStringList({"data/applications/brimlow-open.desktop", "config/mimeapps.list"})
                                 << false;
        // The refreshed database is already there, so the refresh comes before the entry that
        // relies on the type.
        QTest::newRow("entry") << "data/applications" << "data/applications/brimlow-open.desktop"
                               << QStringList({"data/mime/packages/brimlow-scene.xml", "data/mime/globs2"})
                               << QStringList({"config/mimeapps.list"}) << false;
        QTest::newRow("defaults") << "config" << "config/mimeapps.list"
                                  << QStringList({"data/applications/brimlow-open.desktop"}) << QStringList()
                                  // The type and the entry are there: only the default is missing.
                                  << true;
    }

    void firstFailingStepEndsTheInstall()
    {
        QFETCH(QString, blocked);
        QFETCH(QString, failing);
        QFETCH(QStringList, written);
        QFETCH(QStringList, unwritten);
        // Must happen before the install: the file takes the name of a folder that the install
        // would otherwise create.
        QVERIFY(writeBytes(home->filePath(blocked), "in the way"));
        const DesktopIntegration::Failure failure = desktop->installAssociation(QStringLiteral("/usr/bin/brimlow"), icon);
        // The failure names the file that could not be written, not the obstacle above it in the
        // path.
        QCOMPARE(failure.file, home->filePath(failing));
        QVERIFY(!failure.reason.isEmpty());
        // What the earlier steps wrote stays in place; a failed install is not rolled back.
        for (const QString& path : written)
            QVERIFY2(QFile::exists(home->filePath(path)), qPrintable(path));
        for (const QString& path : unwritten)
            QVERIFY2(!QFile::exists(home->filePath(path)), qPrintable(path));
        // Compares with the column of that name in the current row.
        QTEST(desktop->isAssociationInstalled(), "installed");
    }

    void failedRefreshEndsTheInstall()
    {
        // The path lies in the temporary home and is never created, so starting the program itself
        // fails.
        desktop->setMimeDatabaseUpdater(home->filePath(QStringLiteral("no-such-program")));
        const DesktopIntegration::Failure failure = desktop->installAssociation(QStringLiteral("/usr/bin/brimlow"), icon);
        // A failed refresh concerns no single file, so the failure names the folder of the
        // database.
        QCOMPARE(failure.file, desktop->dataHome() + QStringLiteral("/mime"));
        QVERIFY(!failure.reason.isEmpty());
        QVERIFY(!QFile::exists(desktop->entryPath()));

        // A program that runs and fails reports what it said.
        desktop->setMimeDatabaseUpdater(QStringLiteral("false"));
        // The standard "false" program prints nothing and ends with 1, so the reason falls back to
        // its name and exit code. This install runs over what the first failed one left behind.
        QCOMPARE(desktop->installAssociation(QStringLiteral("/usr/bin/brimlow"), icon).reason,
                 QStringLiteral("false returned exit code 1."));
    }

    // The kind selects both the file to obstruct and the uninstall to call; the two association
    // rows share one uninstall.
    void failedRemovalNamesTheFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("association entry") << "entry";
        QTest::newRow("association defaults") << "defaults";
        QTest::newRow("thumbnailer") << "thumbnailer";
    }

    void failedRemovalNamesTheFile()
    {
        QFETCH(QString, kind);
        QVERIFY(!desktop->installAssociation(QStringLiteral("/usr/bin/brimlow"), icon).isSet());
        QVERIFY(!desktop->installThumbnailer(QStringLiteral("/usr/bin/brimlow-thumbnailer"), icon).isSet());
        // A folder with something in it where the file was: no user can remove it as a file.
        const QString path = kind == QLatin1String("entry")      ? desktop->entryPath()
            : kind == QLatin1String("defaults")                   ? desktop->mimeAppsPath()
                                                                  : desktop->thumbnailerPath();
        // The file has to go first, as a folder of the same name cannot be created beside it. The
        // write then makes that folder as the parent of its own file.
        QVERIFY(QFile::remove(path));
        QVERIFY(writeBytes(path + QStringLiteral("/inside"), "x"));
        const DesktopIntegration::Failure failure =
            kind == QLatin1String("thumbnailer") ? desktop->uninstallThumbnailer() : desktop->uninstallAssociation();
        // For the defaults row this also shows that a list which cannot be updated is reported and
        // not passed over.
        QCOMPARE(failure.file, path);
        QVERIFY(!failure.reason.isEmpty());
    }

    // Whether the scene file type is there as a desktop sees it: declared, refreshed into the
    // database and with its icon; or none of the three.
    bool fileTypeState(bool expected) const
    {
        // Qt Test does not run this slot as a test of its own, because it takes a parameter and
        // returns a value.
        const bool declared = QFile::exists(desktop->packagePath());
        const bool refreshed =
            fileBytes(desktop->dataHome() + QStringLiteral("/mime/globs2")).contains("application/x-brimlow-scene:*.brw");
        const bool iconThere = QFile::exists(desktop->iconPath());
        // The caller sees only true or false, so the log tells which of the three differs.
        if (declared != expected || refreshed != expected || iconThere != expected)
            qWarning("package %d, glob %d, icon %d", declared, refreshed, iconThere);
        // A half-present type matches neither expectation: if the package is gone but the glob
        // remains, both true and false fail.
        return declared == expected && refreshed == expected && iconThere == expected;
    }

    // The association and the thumbnailer share one file type. Either may be removed first, and
    // the type must last until the second one goes. The third list has one value for each
    // uninstall, in the same order.
    void eachRegistrationKeepsTheTypeItNeeds_data()
    {
        QTest::addColumn<QStringList>("installs");
        QTest::addColumn<QStringList>("uninstalls");
        // Whether the type is still there after each uninstall.
        QTest::addColumn<QList<bool>>("typeAfter");
        QTest::newRow("association alone") << QStringList{"association"} << QStringList{"association"}
                                           << QList<bool>{false};
        QTest::newRow("thumbnailer alone") << QStringList{"thumbnailer"} << QStringList{"thumbnailer"}
                                           << QList<bool>{false};
        QTest::newRow("both, association removed first")
            << QStringList{"association", "thumbnailer"} << QStringList{"association", "thumbnailer"}
            << QList<bool>{true, false};
        QTest::newRow("both, thumbnailer removed first")
            << QStringList{"thumbnailer", "association"} << QStringList{"thumbnailer", "association"}
            << QList<bool>{true, false};
    }

    void eachRegistrationKeepsTheTypeItNeeds()
    {
        QFETCH(QStringList, installs);
        QFETCH(QStringList, uninstalls);
        QFETCH(QList<bool>, typeAfter);
        // The state is checked after every install, so the second one must also leave the shared
        // type intact.
        for (const QString& what : installs) {
            const DesktopIntegration::Failure failure =
                what == QLatin1String("association")
                    ? desktop->installAssociation(QStringLiteral("/usr/bin/brimlow"), icon)
                    : desktop->installThumbnailer(QStringLiteral("/usr/bin/brimlow-thumbnailer"), icon);
            QVERIFY2(!failure.isSet(), qPrintable(failure.file + QStringLiteral(": ") + failure.reason));
            // Installed alone, each one has the type that makes the desktop call it.
            QVERIFY(fileTypeState(true));
        }
        // In the rows with both, the first uninstall must find the type still needed and keep it;
        // the second leaves nobody to need it and removes it.
        for (qsizetype i = 0; i < uninstalls.size(); ++i) {
            const DesktopIntegration::Failure failure = uninstalls[i] == QLatin1String("association")
                ? desktop->uninstallAssociation()
                : desktop->uninstallThumbnailer();
            QVERIFY2(!failure.isSet(), qPrintable(failure.file + QStringLiteral(": ") + failure.reason));
            QVERIFY2(fileTypeState(typeAfter[i]), qPrintable(uninstalls[i]));
        }
        QVERIFY(!desktop->isAssociationInstalled());
        QVERIFY(!desktop->isThumbnailerInstalled());
    }

    void thumbnailerEntry()
    {
        QVERIFY(!desktop->isThumbnailerInstalled());
        // The blank in the folder matters for TryExec, compared below: it holds a plain path, so
        // quotes around it would make the comparison fail.
        const QString program = QStringLiteral("/opt/brim low/brimlow-thumbnailer");
        QVERIFY(!desktop->installThumbnailer(program, icon).isSet());
        QVERIFY(desktop->isThumbnailerInstalled());
        const QString path = desktop->thumbnailerPath();
        QCOMPARE(path, desktop->dataHome() + QStringLiteral("/thumbnailers/brimlow.thumbnailer"));
        // The group header has to be the very first line of the file.
        QVERIFY(fileBytes(path).startsWith("[Thumbnailer Entry]\n"));
        QCOMPARE(entryValue(path, QStringLiteral("TryExec")), program);
        QCOMPARE(entryValue(path, QStringLiteral("MimeType")), QStringLiteral("application/x-brimlow-scene;"));
        QVERIFY(!desktop->uninstallThumbnailer().isSet());
        QVERIFY(!QFile::exists(path));
        QVERIFY(!desktop->isThumbnailerInstalled());
        // Removing what is not there is no failure.
        QVERIFY(!desktop->uninstallThumbnailer().isSet());
    }
};

// Generates the main function that runs the class. The generated meta-object code is included
// below because the class is defined in this source file and not in a header.
QTEST_MAIN(TestXdgDesktopIntegration)
#include "tst_XdgDesktopIntegration.moc"
