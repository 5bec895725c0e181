/*
 * Checks where the settings file lives, how its name and keys are formed, and what happens to
 * over-long values, a file at the old location, and a folder or pipe in the file's place. Before a
 * test runs, init() points SettingsHandler at settings.ini in a fresh temporary folder, and
 * Settings or SettingsStore objects opened afterwards pick that path up. Some tests then open the
 * same file with plain QSettings to see what was really stored. The chosen path outlives a single
 * test, so it has to be set again for the next one. Only the migration test drops it and uses the
 * default location, under a root redirected by Qt's test mode.
 */
#include "core/Settings.h"
#include "core/SettingsHandler.h"
#include "core/SettingsStore.h"
#include "platform/KnownFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

class TestSettingsFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init() and cleanup() around each data row as well as each plain test, so rows
    // never share a folder.
    void init();
    void cleanup();

    void keysWithSpacesUseUnderscores();
    void writeDisabledStopsWritesOnly();
    void settingsFilePath_data();
    void settingsFilePath();
    void explicitPathKeepsChosenName_data();
    void explicitPathKeepsChosenName();
    void overLongTextsAreDeleted();
    void oldLocationIsCopiedOnce();
    void nodeAtTheSettingsNameIsLeftAlone_data();
    void nodeAtTheSettingsNameIsLeftAlone();

private:
    void useDefaultLocation();
    QString writeRaw(const QString& path, const QString& text);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_configRoot;
};

void TestSettingsFile::initTestCase()
{
    // Test mode must be on before the root is fetched, because cleanupTestCase() and the migration
    // test delete folders recursively below it. The check for ".qttest" proves the redirection
    // took effect; if it fails, Qt Test runs none of the test functions.
    QStandardPaths::setTestModeEnabled(true);
    // A name no real installation uses, so the test folders never meet a user's own settings.
    QCoreApplication::setApplicationName(QStringLiteral("BrimlowSettingsFileTest"));
    m_configRoot = KnownFolders::roamingAppData();
    QVERIFY(m_configRoot.contains(QLatin1String(".qttest")));
}

void TestSettingsFile::cleanupTestCase()
{
    const QString app = QCoreApplication::applicationName();
    QDir(m_configRoot + QLatin1Char('/') + app).removeRecursively();
    QFile::remove(m_configRoot + QLatin1Char('/') + app + QLatin1String(".ini"));
}

void TestSettingsFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    SettingsHandler::setSettingsFilePath(m_dir->filePath(QStringLiteral("settings.ini")));
}

void TestSettingsFile::cleanup()
{
    // Destroying the QTemporaryDir deletes the folder with its contents. The settings objects are
    // locals of the test functions, so they have already closed by now.
    m_dir.reset();
}

void TestSettingsFile::useDefaultLocation()
{
    Settings::setOverrideName(QString());
    Settings::setOverrideFolder(QString());
    // setPath() affects only QSettings objects created later, so this has to run before the test
    // opens its first Settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_configRoot);
}

// Writes the text without going through QSettings, so a test controls the exact file content.
// Returns an empty string once the file could be opened, otherwise the error text, which is why
// callers check isEmpty().
QString TestSettingsFile::writeRaw(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    file.write(text.toUtf8());
    return QString();
}

void TestSettingsFile::keysWithSpacesUseUnderscores()
{
    const QString path = m_dir->filePath(QStringLiteral("settings.ini"));
    {
        Settings settings;
        QCOMPARE(settings.fileName(), path);
        settings.setValue(QStringLiteral("Key Bindings/Zoom In"), QStringLiteral("Ctrl+="));
        settings.sync();
    }
    QSettings raw(path, QSettings::IniFormat);
    // Comparing the whole key list also proves that no second entry with spaces was stored beside
    // the underscored one.
    QCOMPARE(raw.allKeys(), QStringList{QStringLiteral("Key_Bindings/Zoom_In")});

    Settings again;
    QCOMPARE(again.value(QStringLiteral("Key Bindings/Zoom In")).toString(), QStringLiteral("Ctrl+="));
    again.remove(QStringLiteral("Key Bindings/Zoom In"));
    QVERIFY(!again.contains(QStringLiteral("Key_Bindings/Zoom_In")));
}

void TestSettingsFile::writeDisabledStopsWritesOnly()
{
    SettingsStore store;
    store.setValue(QStringLiteral("A B/C"), 1);
    store.setValue(QStringLiteral("A B/D"), 2);
    store.setWriteDisabled(true);
    // Once writing is disabled this is ignored, so C stays 1 instead of becoming 5, while the
    // removal of D still takes effect.
    store.setValue(QStringLiteral("A B/C"), 5);
    store.remove(QStringLiteral("A B/D"));
    QCOMPARE(store.value(QStringLiteral("A B/C")).toInt(), 1);
    QVERIFY(!store.value(QStringLiteral("A B/D")).isValid());
    QVERIFY(!store.value(QStringLiteral("Missing")).isValid());
}

void TestSettingsFile::settingsFilePath_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("name");
    // Only an exact lower-case ".ini" counts as the suffix: "portable.INI" becomes
    // "portable.INI.ini". The name is the resulting file name without its last ".ini", so
    // "my.team.ini" gives "my.team".
    QTest::newRow("ini") << "portable.ini" << "portable.ini" << "portable";
    QTest::newRow("other suffix") << "portable.conf" << "portable.conf.ini" << "portable.conf";
    QTest::newRow("capital suffix") << "portable.INI" << "portable.INI.ini" << "portable.INI";
    QTest::newRow("two dots") << "my.team.ini" << "my.team.ini" << "my.team";
}

void TestSettingsFile::settingsFilePath()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QFETCH(QString, name);
    SettingsHandler::setSettingsFilePath(m_dir->filePath(given));
    QCOMPARE(settingsApplicationName(), name);
    SettingsStore store;
    QCOMPARE(store.fileName(), m_dir->filePath(expected));
    // The name is known before the file is opened, as it must be to look at it first.
    QCOMPARE(Settings::defaultFilePath(), store.fileName());
    store.setValue(QStringLiteral("General Settings/X"), 1);
    // QSettings may hold changes back, so sync() is needed before looking for the file on disk
    // while the store is still open.
    store.sync();
    QVERIFY(QFile::exists(m_dir->filePath(expected)));
}

void TestSettingsFile::explicitPathKeepsChosenName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain ini") << "backup.ini" << "backup.ini";
    QTest::newRow("dots in name") << "backup.2026.12.ini" << "backup.2026.12.ini";
    QTest::newRow("no suffix") << "backup" << "backup.ini";
    QTest::newRow("other suffix") << "backup.old" << "backup.old.ini";
}

void TestSettingsFile::explicitPathKeepsChosenName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    Settings settings(m_dir->filePath(chosen));
    QCOMPARE(settings.fileName(), m_dir->filePath(expected));
    // Opening another file leaves the program's own file where it was.
    QCOMPARE(Settings().fileName(), m_dir->filePath(QStringLiteral("settings.ini")));
}

void TestSettingsFile::overLongTextsAreDeleted()
{
    const QString path = m_dir->filePath(QStringLiteral("settings.ini"));
    // One character over the limit, while the next text is exactly at it: 100001 is deleted and
    // 100000 is kept, so the limit itself is allowed.
    const QString longText(100001, QLatin1Char('x'));
    const QString limitText(100000, QLatin1Char('y'));
    QVERIFY(writeRaw(path, QStringLiteral("[General_Settings]\nLong=%1\nLimit=%2\nShort=abc\n").arg(longText, limitText))
                .isEmpty());

    // Expected messages must be registered before the code that logs them. The test fails if one
    // never appears, so the wording here has to match exactly.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Reading settings from ") + path));
    QTest::ignoreMessage(QtWarningMsg,
                         "Deleted setting General_Settings/Long as its value was longer than 100000. This can "
                         "happen when strings contain non-ascii characters and the settings file has been read by "
                         "an old version.");
    {
        SettingsStore store;
        store.validateSettings();
        QVERIFY(!store.value(QStringLiteral("General Settings/Long")).isValid());
        QCOMPARE(store.value(QStringLiteral("General Settings/Limit")).toString().size(), 100000);
        QCOMPARE(store.value(QStringLiteral("General Settings/Short")).toString(), QStringLiteral("abc"));
    }
    // Opened after the store is destroyed, so the deletion has been written out and not merely
    // hidden by the store.
    QSettings raw(path, QSettings::IniFormat);
    QVERIFY(!raw.contains(QStringLiteral("General_Settings/Long")));
    QVERIFY(raw.contains(QStringLiteral("General_Settings/Short")));
}

void TestSettingsFile::oldLocationIsCopiedOnce()
{
    useDefaultLocation();
    const QString app = QCoreApplication::applicationName();
    const QString oldPath = m_configRoot + QLatin1Char('/') + app + QLatin1String(".ini");
    const QString newFolder = m_configRoot + QLatin1Char('/') + app;
    const QString newPath = newFolder + QLatin1Char('/') + app + QLatin1String(".ini");
    // A file left in the new folder would count as already migrated and stop the copy this test
    // waits for.
    QDir(newFolder).removeRecursively();
    QVERIFY(writeRaw(oldPath, QStringLiteral("[General_Settings]\nGridSnap=false\n")).isEmpty());

    QTest::ignoreMessage(QtInfoMsg,
                         qPrintable(QStringLiteral("Migrating old settings file at %1 to \"%2\"").arg(oldPath, newFolder)));
    {
        Settings settings;
        QCOMPARE(settings.fileName(), newPath);
        QCOMPARE(settings.value(QStringLiteral("General Settings/GridSnap")).toString(), QStringLiteral("false"));
    }
    // The old file is copied, not moved, so it must still exist.
    QVERIFY(QFile::exists(oldPath));

    // Later starts find the new file and leave it alone.
    QVERIFY(writeRaw(oldPath, QStringLiteral("[General_Settings]\nGridSnap=true\n")).isEmpty());
    // The old file now says true. Reading false shows that the copy from the first start is used
    // and was not overwritten by a second migration.
    Settings later;
    QCOMPARE(later.value(QStringLiteral("General Settings/GridSnap")).toString(), QStringLiteral("false"));
    QCOMPARE(settingsApplicationName(), app);
    QCOMPARE(Settings::defaultFilePath(), newPath);
}

void TestSettingsFile::nodeAtTheSettingsNameIsLeftAlone_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::newRow("folder") << false;
    // Before it was looked at, the reader waited on the pipe for ever.
    QTest::newRow("pipe") << true;
}

// A pipe or folder where the settings file belongs is neither read nor replaced: the settings
// start at their defaults and are kept elsewhere until the program ends.
void TestSettingsFile::nodeAtTheSettingsNameIsLeftAlone()
{
    QFETCH(bool, pipe);
    const QString path = m_dir->filePath(QStringLiteral("settings.ini"));
    const QByteArray name = QFile::encodeName(path);
    if (pipe)
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    struct stat before = {};
    // lstat() examines the node without opening it, so it cannot block on a pipe. The inode and
    // mode recorded here are compared at the end.
    QCOMPARE(::lstat(name.constData(), &before), 0);

    QCOMPARE(SettingsStore::moveAsideIfUnreadable(), QString());
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("Nothing is saved in place of %1: it is not a file but a folder, pipe, "
                                                   "socket or device, and it is left as it is. The settings start at "
                                                   "their defaults and are not kept.")
                                        .arg(path)));
    {
        SettingsStore store;
        // The store must work on some other file, yet still return values set during its lifetime,
        // even after a sync.
        QVERIFY(store.fileName() != path);
        QCOMPARE(store.value(QStringLiteral("General Settings/X")), QVariant());
        store.setValue(QStringLiteral("General Settings/X"), 1);
        store.remove(QStringLiteral("General Settings/Y"));
        store.sync();
        QCOMPARE(store.value(QStringLiteral("General Settings/X")).toInt(), 1);
    }
    struct stat after = {};
    QCOMPARE(::lstat(name.constData(), &after), 0);
    // The same inode with the same mode, which includes the node type, means the pipe or folder
    // was not deleted and recreated.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    // QDir::System is needed for a pipe to be listed at all. With hidden entries included, a
    // backup or temporary file left beside the node would also fail the comparison.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("settings.ini")});
}

// Supplies a main() with a QCoreApplication and no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
