/*
 * Exercises SettingsHandler against real INI files: moving old keys to new ones, dropping obsolete
 * keys, and exporting and importing. A test usually writes a file in a temporary folder, starts a
 * handler on it, registers migrators and then creates Setting objects, whose construction sets off
 * the migration. finishLoading ends that phase, dealing with migrators no setting has claimed and
 * raising the stored version. Results are checked twice, through the Setting and through a
 * separate QSettings on the same file, where spaces in keys appear as underscores.
 */
#include "BrimlowVersion.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/SettingsStoreInterface.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

namespace {
// Serves both as the running version given to the handler and as the expected version in files.
// The rows with fixed versions need it to lie from 2.0.1 to 2.1.0: a 2.0.1 file must end up at
// this version, while a 2.1.0 file must keep its own.
const QString appVersion = QString::fromLatin1(brimlowVersion);

// The arguments of one converter call, in the converter's parameter order. The test fills it by
// position, so swapping two fields of the same type would still compile and mix up the values.
struct ConverterCall
{
    QString oldKey;
    QVariant oldValue;
    QString fileVersion;
    QString newKey;
    QVariant currentValue;
    // What the converter was told, to be compared with the constant of the same name.
    QString appVersion;
};
} // namespace

// Fixture in which each test, and each data row, gets its own folder and settings file. Tests that
// need earlier contents write them before calling startHandler, so that the handler meets them as
// it would at program start.
class TestSettingsMigration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with its _data twin by name and runs it once per row, with init and
    // cleanup around each row.
    void renameRunsLazilyForOlderFiles_data();
    void renameRunsLazilyForOlderFiles();
    void converterGetsItsArguments();
    void existingNewKeySkipsMigrator();
    void finishLoadingDropsObsoleteKeys_data();
    void finishLoadingDropsObsoleteKeys();
    void leftOverRenameIsReported();
    void invalidConverterResultKeepsDefault();
    void exportWritesOnlyExportable();
    void exportOfDefaultsHoldsOnlyVersion();
    void exportRefusesNodes_data();
    void exportRefusesNodes();
    void importReadsBackAndResetsMissing();
    void importMigratesOlderExports();
    void importOfMissingFileDoesNothing();

private:
    void writeFile(const QString& path, const QMap<QString, QVariant>& values);
    void startHandler();
    // The result belongs to m_raw and is valid only until the next call or cleanup, so don't keep
    // it across another raw().
    QSettings* raw(const QString& path);

    // Declared first so that it is destroyed last, after the objects that may still write into the
    // folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsHandler> m_handler;
    std::unique_ptr<QSettings> m_raw;
    // Path of the handler's own file; nothing exists there until a test or the handler writes it.
    QString m_file;
};

void TestSettingsMigration::initTestCase()
{
    // Sends QStandardPaths lookups to test locations, so the user's own settings are left alone.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSettingsMigration::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("brimlow.ini"));
    // Has to come before startHandler, which passes the handler a version but no path.
    SettingsHandler::setSettingsFilePath(m_file);
}

void TestSettingsMigration::cleanup()
{
    // Both objects go while the folder still exists: QSettings writes pending changes when
    // destroyed, and QTemporaryDir then deletes the whole tree.
    m_raw.reset();
    m_handler.reset();
    m_dir.reset();
}

// Adds to a file that already exists rather than replacing it; the import test relies on this to
// slip extra keys into an export. The data is on disk on return, because the local QSettings
// writes it out when destroyed.
void TestSettingsMigration::writeFile(const QString& path, const QMap<QString, QVariant>& values)
{
    QSettings file(path, QSettings::IniFormat);
    // Callers use the handler's spelling and the file gets the stored one: "General Settings/Old
    // Name" becomes "General_Settings/Old_Name".
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        file.setValue(QString(it.key()).replace(QLatin1Char(' '), QLatin1Char('_')), it.value());
}

// Call this before creating any Setting: their constructors are passed no handler, so the global
// must already point to this one.
void TestSettingsMigration::startHandler()
{
    m_handler = std::make_unique<SettingsHandler>(appVersion);
    settingsHandler = m_handler.get();
}

QSettings* TestSettingsMigration::raw(const QString& path)
{
    // Brings the handler's pending changes to disk first; otherwise the new QSettings could show
    // an earlier state.
    if (m_handler)
        m_handler->sync();
    m_raw = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return m_raw.get();
}

void TestSettingsMigration::renameRunsLazilyForOlderFiles_data()
{
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<QString>("migratorVersion");
    QTest::addColumn<bool>("migrated");
    QTest::addColumn<QString>("versionAfter");
    QTest::newRow("older file") << "2.0.1" << "2.1.0" << true << appVersion;
    // The limit is exclusive: a migrator runs only for files older than its version, not for equal
    // ones.
    QTest::newRow("same version") << "2.0.1" << "2.0.1" << false << appVersion;
    // A file from a later version keeps its number; finishLoading raises versions but doesn't
    // lower them.
    QTest::newRow("newer file") << "2.1.0" << "2.0.1" << false << "2.1.0";
    // A plain text comparison would put "2.0.0" before "2.0.0.beta1"; the beta has to count as the
    // older one.
    QTest::newRow("beta before its release") << "2.0.0.beta1" << "2.0.0" << true << appVersion;
    // The empty string makes the test leave the version key out, and such a file counts as older
    // than the migrator.
    QTest::newRow("new file") << "" << "1.8.0" << true << appVersion;
}

void TestSettingsMigration::renameRunsLazilyForOlderFiles()
{
    QFETCH(QString, fileVersion);
    QFETCH(QString, migratorVersion);
    QFETCH(bool, migrated);
    QFETCH(QString, versionAfter);

    QMap<QString, QVariant> values{{QStringLiteral("General Settings/Old Name"), 33}};
    if (!fileVersion.isEmpty())
        values.insert(QStringLiteral("General Settings/Version"), fileVersion);
    writeFile(m_file, values);
    startHandler();
    // Registered before the Setting exists, since it is the Setting's construction that looks for
    // a migrator.
    m_handler->addMigrator(QStringLiteral("General Settings/Old Name"), QStringLiteral("General Settings/New Name"),
                           migratorVersion);

    // Nothing happens before the target registers.
    QVERIFY(raw(m_file)->contains(QStringLiteral("General_Settings/Old_Name")));
    QVERIFY(!raw(m_file)->contains(QStringLiteral("General_Settings/New_Name")));

    // The default 10 differs from the stored 33, so the value alone shows whether the migration
    // took place.
    Setting s(QStringLiteral("New Name"), 10, 2, 0, QStringLiteral("General Settings"));
    QCOMPARE(s.value(), QVariant(migrated ? 33 : 10));
    QCOMPARE(raw(m_file)->contains(QStringLiteral("General_Settings/New_Name")), migrated);
    // A migration moves the value: exactly one of the two keys is in the file afterwards.
    QCOMPARE(raw(m_file)->contains(QStringLiteral("General_Settings/Old_Name")), !migrated);

    m_handler->finishLoading();
    QCOMPARE(raw(m_file)->value(QStringLiteral("General_Settings/Version")).toString(), versionAfter);
}

void TestSettingsMigration::converterGetsItsArguments()
{
    writeFile(m_file, {{QStringLiteral("General Settings/Version"), QStringLiteral("1.9")},
                       {QStringLiteral("Canvas/Zoom Speed"), QStringLiteral("3")}});
    startHandler();
    QList<ConverterCall> calls;
    // The version 1.9 lies below 2.0.0.beta1, so the converter runs; the two keys are in different
    // groups, which shows that a value can move between them.
    m_handler->addMigrator(QStringLiteral("Canvas/Zoom Speed"), QStringLiteral("General Settings/ZoomSpeed"),
                           QStringLiteral("2.0.0.beta1"),
                           [&calls](const QString& oldKey, const QVariant& oldValue, const QString& fileVersion,
                                    const QString& newKey, const QVariant& current, const QString& running) {
                               calls.append({oldKey, oldValue, fileVersion, newKey, current, running});
                               return QVariant(oldValue.toInt() * 2);
                           });
    Setting s(QStringLiteral("ZoomSpeed"), 1, 2, 0, QStringLiteral("General Settings"));
    QCOMPARE(calls.size(), 1);
    const ConverterCall& c = calls.first();
    QCOMPARE(c.oldKey, QStringLiteral("Canvas/Zoom Speed"));
    QCOMPARE(c.oldValue.toString(), QStringLiteral("3"));
    QCOMPARE(c.fileVersion, QStringLiteral("1.9"));
    QCOMPARE(c.newKey, QStringLiteral("General Settings/ZoomSpeed"));
    // The file has no new key yet, so the current value is the setting's default.
    QCOMPARE(c.currentValue, QVariant(1));
    QCOMPARE(c.appVersion, appVersion);
    // The stored text "3" is converted to 3 * 2 = 6.
    QCOMPARE(s.value(), QVariant(6));
    QCOMPARE(raw(m_file)->value(QStringLiteral("General_Settings/ZoomSpeed")).toInt(), 6);
    QVERIFY(!raw(m_file)->contains(QStringLiteral("Canvas/Zoom_Speed")));

    // Handled once: the end of loading leaves it alone and raises the version.
    m_handler->finishLoading();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(raw(m_file)->value(QStringLiteral("General_Settings/Version")).toString(), appVersion);
    // fileVersion() still gives the version found at loading, although the file itself now holds
    // the running one.
    QCOMPARE(m_handler->fileVersion(), QStringLiteral("1.9"));
}

void TestSettingsMigration::existingNewKeySkipsMigrator()
{
    writeFile(m_file, {{QStringLiteral("General Settings/Version"), QStringLiteral("1.0")},
                       {QStringLiteral("General Settings/A"), 1},
                       {QStringLiteral("General Settings/B"), 2}});
    startHandler();
    int calls = 0;
    // The file's version would let this migrator run, but B is already stored. Its 2 must win over
    // both the converter's 99 and the default 0.
    m_handler->addMigrator(QStringLiteral("General Settings/A"), QStringLiteral("General Settings/B"),
                           QStringLiteral("2.0.0"), [&calls](auto&&...) {
                               ++calls;
                               return QVariant(99);
                           });
    Setting b(QStringLiteral("B"), 0, 2, 0, QStringLiteral("General Settings"));
    QCOMPARE(b.value(), QVariant(2));
    m_handler->finishLoading();
    QCOMPARE(calls, 0);
    // With the migrator skipped, the old key isn't cleaned up either.
    QVERIFY(raw(m_file)->contains(QStringLiteral("General_Settings/A")));
}

void TestSettingsMigration::finishLoadingDropsObsoleteKeys_data()
{
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("older file") << "1.12.0.beta1" << true;
    QTest::newRow("same version") << "2.0.1" << false;
    QTest::newRow("newer file") << "2.1.0" << false;
}

void TestSettingsMigration::finishLoadingDropsObsoleteKeys()
{
    QFETCH(QString, fileVersion);
    QFETCH(bool, dropped);
    writeFile(m_file, {{QStringLiteral("General Settings/Version"), fileVersion},
                       {QStringLiteral("General Settings/Obsolete"), QStringLiteral("x")}});
    startHandler();
    QVariant seenCurrent;
    int calls = 0;
    // This overload has no new key, so no Setting can trigger it and finishLoading runs it. The
    // old value reaches the converter as its current value, the fifth argument.
    m_handler->addMigrator(QStringLiteral("General Settings/Obsolete"), QStringLiteral("2.0.1"),
                           [&](const QString&, const QVariant&, const QString&, const QString&,
                               const QVariant& current, const QString&) {
                               ++calls;
                               seenCurrent = current;
                               return QVariant(QStringLiteral("ignored"));
                           });
    // An obsolete key the file doesn't contain, with no converter, must pass through finishLoading
    // too.
    m_handler->addMigrator(QStringLiteral("General Settings/Gone"), QStringLiteral("2.0.1"));
    m_handler->finishLoading();
    QCOMPARE(calls, dropped ? 1 : 0);
    if (dropped)
        QCOMPARE(seenCurrent.toString(), QStringLiteral("x"));
    QCOMPARE(raw(m_file)->contains(QStringLiteral("General_Settings/Obsolete")), !dropped);
}

void TestSettingsMigration::leftOverRenameIsReported()
{
    writeFile(m_file, {{QStringLiteral("General Settings/Version"), QStringLiteral("1.8.0")},
                       {QStringLiteral("General Settings/Before"), 5}});
    startHandler();
    m_handler->addMigrator(QStringLiteral("General Settings/Before"), QStringLiteral("General Settings/After"),
                           QStringLiteral("2.0.0"));
    // Must precede finishLoading. Qt Test fails the test if the message doesn't appear, and the
    // text has to match exactly.
    QTest::ignoreMessage(QtWarningMsg, "Left over settings migrator was configured to migrate 'General "
                                       "Settings/Before' -> 'General Settings/After' but 'General Settings/After' "
                                       "was never loaded.");
    m_handler->finishLoading();
    // The old value is kept when its new key never registers, so nothing is lost.
    QVERIFY(raw(m_file)->contains(QStringLiteral("General_Settings/Before")));
    QVERIFY(!raw(m_file)->contains(QStringLiteral("General_Settings/After")));
}

void TestSettingsMigration::invalidConverterResultKeepsDefault()
{
    writeFile(m_file, {{QStringLiteral("General Settings/Version"), QStringLiteral("1.8.0")},
                       {QStringLiteral("General Settings/Legacy"), 5}});
    startHandler();
    // An invalid QVariant means there is nothing to store: the old key is still removed, the new
    // one isn't written and the setting stays at its default.
    m_handler->addMigrator(QStringLiteral("General Settings/Legacy"), QStringLiteral("General Settings/Modern"),
                           QStringLiteral("2.0.0"), [](auto&&...) { return QVariant(); });
    // Here the old key itself is missing, which must also leave the default and write nothing.
    m_handler->addMigrator(QStringLiteral("General Settings/Absent"), QStringLiteral("General Settings/Renamed"),
                           QStringLiteral("2.0.0"));
    Setting modern(QStringLiteral("Modern"), 1, 2, 0, QStringLiteral("General Settings"));
    Setting renamed(QStringLiteral("Renamed"), 1, 2, 0, QStringLiteral("General Settings"));
    QCOMPARE(modern.value(), QVariant(1));
    QCOMPARE(renamed.value(), QVariant(1));
    QSettings* file = raw(m_file);
    QVERIFY(!file->contains(QStringLiteral("General_Settings/Legacy")));
    QVERIFY(!file->contains(QStringLiteral("General_Settings/Modern")));
    QVERIFY(!file->contains(QStringLiteral("General_Settings/Renamed")));
}

void TestSettingsMigration::exportWritesOnlyExportable()
{
    startHandler();
    Setting kind2(QStringLiteral("Exported"), 1, 2, 0, QStringLiteral("General Settings"));
    // Left at its default on purpose, so it must not appear in the export.
    Setting kind2Default(QStringLiteral("AtDefault"), 1, 2, 0, QStringLiteral("General Settings"));
    Setting kind1(QStringLiteral("Answer"), 1, 1, 0, QStringLiteral("General Settings"));
    Setting kind0(QStringLiteral("Size"), 1, 0, 0, QStringLiteral("General Settings"));
    Setting privateOne(QStringLiteral("Secret"), 1, 2, 1, QStringLiteral("General Settings"));
    // Shares its key with privateOne but lacks the final 1; the key must stay out of the export
    // all the same.
    Setting publicTwin(QStringLiteral("Secret"), 1, 2, 0, QStringLiteral("General Settings"));
    for (Setting* s : {&kind2, &kind1, &kind0, &privateOne})
        s->setValue(7);

    const QString target = m_dir->filePath(QStringLiteral("export.2026.ini"));
    // Exporting replaces the target's contents, so this key has to vanish rather than be merged.
    writeFile(target, {{QStringLiteral("Stale/Key"), 1}});
    m_handler->exportSettings(target);
    QSettings* file = raw(target);
    QStringList keys = file->allKeys();
    // Sorted so that the check of the exact key set doesn't depend on the order QSettings returns.
    keys.sort();
    QCOMPARE(keys, (QStringList{QStringLiteral("General_Settings/Exported"), QStringLiteral("General_Settings/Version")}));
    QCOMPARE(file->value(QStringLiteral("General_Settings/Exported")).toInt(), 7);
    QCOMPARE(file->value(QStringLiteral("General_Settings/Version")).toString(), appVersion);
    // Guards against cutting the name at its first dot, which would turn export.2026.ini into
    // export.ini.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("export.ini"))));
}

void TestSettingsMigration::exportOfDefaultsHoldsOnlyVersion()
{
    startHandler();
    Setting a(QStringLiteral("A"), 1, 2, 0, QStringLiteral("General Settings"));
    // Given without a suffix; the export is expected under defaults.ini.
    m_handler->exportSettings(m_dir->filePath(QStringLiteral("defaults")));
    QCOMPARE(raw(m_dir->filePath(QStringLiteral("defaults.ini")))->allKeys(),
             QStringList{QStringLiteral("General_Settings/Version")});
}

void TestSettingsMigration::exportRefusesNodes_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::newRow("folder") << false;
    QTest::newRow("pipe") << true;
}

void TestSettingsMigration::exportRefusesNodes()
{
    QFETCH(bool, pipe);
    startHandler();
    Setting a(QStringLiteral("A"), 1, 2, 0, QStringLiteral("General Settings"));
    // Gives the export a value to write, so the refusal can't come from having nothing to do.
    a.setValue(3);
    const QString target = m_dir->filePath(QStringLiteral("exported.ini"));
    const QByteArray name = QFile::encodeName(target);
    if (pipe)
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
    // lstat looks at the node without opening it, as opening a pipe could block. Comparing inode
    // and mode before and after shows that the export neither replaced nor changed it.
    struct stat before = {};
    QCOMPARE(::lstat(name.constData(), &before), 0);

    const EmptyResult exported = m_handler->exportSettings(target);
    QVERIFY(exported.hasError());
    QCOMPARE(exported.error().codeName(), QStringLiteral("savenotfileerr"));
    QCOMPARE(exported.error().args(), QList<QVariant>{target});
    struct stat after = {};
    QCOMPARE(::lstat(name.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
}

void TestSettingsMigration::importReadsBackAndResetsMissing()
{
    startHandler();
    Setting grid(QStringLiteral("Grid Size"), 20, 2, 0, QStringLiteral("General Settings"));
    Setting color(QStringLiteral("Color"), QStringLiteral("red"), 2, 0, QStringLiteral("Appearance"));
    Setting missing(QStringLiteral("Missing"), false, 2, 0, QStringLiteral("General Settings"));
    Setting secret(QStringLiteral("Token"), QString(), 2, 1, QStringLiteral("General Settings"));
    Setting window(QStringLiteral("Position"), 0, 0, 0, QStringLiteral("General Settings"));
    grid.setValue(35);
    color.setValue(QStringLiteral("blue"));
    const QString exported = m_dir->filePath(QStringLiteral("my.backup.ini"));
    m_handler->exportSettings(exported);

    // Every setting now differs from what the import should leave or must not touch: Grid Size
    // goes from 50 back to 35, Color from red to blue.
    grid.setValue(50);
    color.reset();
    missing.setValue(true);
    secret.setValue(QStringLiteral("mine"));
    window.setValue(3);
    // Plants values for a private setting and one of kind 0, which an export leaves out; the
    // import must ignore both, so "mine" and 3 survive.
    writeFile(exported, {{QStringLiteral("General Settings/Token"), QStringLiteral("theirs")},
                         {QStringLiteral("General Settings/Position"), 9}});

    m_handler->importSettings(exported);
    QCOMPARE(grid.value(), QVariant(35));
    QCOMPARE(color.value(), QVariant(QStringLiteral("blue")));
    // At its default during the export, Missing isn't in the file, and the import takes that
    // absence as a reset from true to false.
    QCOMPARE(missing.value(), QVariant(false));
    QCOMPARE(secret.value(), QVariant(QStringLiteral("mine")));
    QCOMPARE(window.value(), QVariant(3));

    // The program's own file follows.
    QSettings* own = raw(m_file);
    QCOMPARE(own->value(QStringLiteral("General_Settings/Grid_Size")).toInt(), 35);
    QCOMPARE(own->value(QStringLiteral("Appearance/Color")).toString(), QStringLiteral("blue"));
    QVERIFY(!own->contains(QStringLiteral("General_Settings/Missing")));
}

void TestSettingsMigration::importMigratesOlderExports()
{
    startHandler();
    int calls = 0;
    m_handler->addMigrator(QStringLiteral("Canvas/Speed"), QStringLiteral("General Settings/Speed"),
                           QStringLiteral("2.1.0"), [&calls](const QString&, const QVariant& old, auto&&...) {
                               ++calls;
                               return old;
                           });
    Setting speed(QStringLiteral("Speed"), 1, 2, 0, QStringLiteral("General Settings"));
    QCOMPARE(calls, 1); // a new file counts as older than every migrator
    m_handler->finishLoading();

    const QString old = m_dir->filePath(QStringLiteral("old-release.ini"));
    // The import compares the imported file's version, not the program's own: 2.0.1 is below
    // 2.1.0, so the migrator runs again even after finishLoading and yields 4.
    writeFile(old, {{QStringLiteral("General Settings/Version"), QStringLiteral("2.0.1")},
                    {QStringLiteral("Canvas/Speed"), 4}});
    m_handler->importSettings(old);
    QCOMPARE(calls, 2);
    QCOMPARE(speed.value(), QVariant(4));
    // The imported file is read, not rewritten.
    QVERIFY(raw(old)->contains(QStringLiteral("Canvas/Speed")));

    const QString current = m_dir->filePath(QStringLiteral("current.ini"));
    // At 2.1.0 the migrator no longer applies, so the 8 under the old key is ignored. Speed itself
    // is missing from the file and falls back to 1.
    writeFile(current, {{QStringLiteral("General Settings/Version"), QStringLiteral("2.1.0")}, {QStringLiteral("Canvas/Speed"), 8}});
    m_handler->importSettings(current);
    QCOMPARE(calls, 2);
    QCOMPARE(speed.value(), QVariant(1));
}

void TestSettingsMigration::importOfMissingFileDoesNothing()
{
    startHandler();
    Setting a(QStringLiteral("A"), 1, 2, 0, QStringLiteral("General Settings"));
    a.setValue(4);
    m_handler->importSettings(m_dir->filePath(QStringLiteral("nowhere.ini")));
    // An import that treated the missing file as an empty one would have reset this to 1.
    QCOMPARE(a.value(), QVariant(4));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("nowhere.ini"))));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSettingsMigration)
#include "tst_settingsmigration.moc"
