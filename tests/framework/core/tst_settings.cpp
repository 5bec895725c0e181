/*
 * Exercises settings objects together with the handler that shares their values by key and keeps
 * them in an INI file. Each test gets a new temporary directory and a new handler, published
 * through the global settingsHandler pointer. Values go in through a setting, the handler, its
 * store or the raw file, and are checked in memory, in the change signals and in the file after a
 * sync. A restart of the program is played by destroying the handler and starting another on the
 * same path. Soft asserts are collected as text, so a test can expect them.
 */
#include "BrimlowVersion.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/SettingsStoreInterface.h"
#include "core/SoftAssert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSize>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Q_ENUM gives the meta-object the names of the values, which is what lets a setting write Second
// as text and read it back. First is 0 and Second is 1; the rows with stored numbers rely on that.
class EnumHolder : public QObject
{
    Q_OBJECT
public:
    enum Mode { First, Second };
    Q_ENUM(Mode)
};

// A type that QVariant can hold and compare but that has no conversion to text, for the case where
// a value cannot be written readably.
struct Opaque
{
    int v = 0;
    bool operator==(const Opaque& other) const { return v == other.v; }
};
Q_DECLARE_METATYPE(Opaque)

class ChangeCounter : public QObject
{
public:
    // An ordinary member function, not a declared slot: connecting through a function pointer
    // needs no Q_OBJECT here.
    void onChanged(const QVariant&, const QVariant& newValue) { values << newValue; }
    QList<QVariant> values;
};

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void defaultIsReadAndKeyIsBuilt();
    void onlyNonDefaultValuesAreWritten();
    void changedReachesEveryObjectOfTheKey();
    void valueSurvivesRestartWithItsType();
    void conversionOnUpdate_data();
    void conversionOnUpdate();
    void secondObjectTakesFirstDefault();
    void lastObjectReplacement_data();
    void lastObjectReplacement();
    void addingAfterLoading_data();
    void addingAfterLoading();
    void resetSettingsByPrefixAndKind();
    void resetRemovesWhatAnotherProcessWrote();
    void setDefaultValueMovesObjectsAtDefault();
    void writeDisabledKeepsFileButAllowsRemoval();
    void finishLoadingWritesVersion();
    void enumIsWrittenAsKeyName();
    void userTypeWithoutTextAsserts();
    void handlerGoesBeforeOutsideSettings();
    void createConnectedFlags_data();
    void createConnectedFlags();
    void createConnectedWithMemberFunction();
    void receiverDestroyingSettingDuringChange();
    void storedValueOutsideItsKind_data();
    void storedValueOutsideItsKind();
    void checksOfALaterReaderHold_data();
    void checksOfALaterReaderHold();
    void unreadableFileIsMovedAside_data();
    void unreadableFileIsMovedAside();

private:
    void startHandler();
    // The row's stored value read by a setting with the row's checks, after one without them
    // when earlyReader is set.
    void checkStoredValue(bool earlyReader);
    // Takes the key as it is spelled in the file, with underscores where the setting's own key has
    // spaces: General Settings/Grid Size is stored as General_Settings/Grid_Size.
    QVariant fileValue(const QString& storedKey);
    QStringList fileKeys();

    std::unique_ptr<QTemporaryDir> m_dir;
    // Owns the handler that the global settingsHandler points to. Tests that restart it reset this
    // pointer first and then call startHandler.
    std::unique_ptr<SettingsHandler> m_handler;
    QString m_file;
    // Texts of the soft asserts raised since the current test began; the hook set in initTestCase
    // appends to it.
    QStringList m_asserts;
};

void TestSettings::initTestCase()
{
    // Redirects Qt's standard locations to test directories, so that the user's own settings stay
    // out of the run.
    QStandardPaths::setTestModeEnabled(true);
    setAssertHook([this](const QString& text) { m_asserts << text; });
}

void TestSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("brimlow-test.ini"));
    // The path is static and the handler's constructor is given only a version, so it must be set
    // before the handler is started.
    SettingsHandler::setSettingsFilePath(m_file);
    m_asserts.clear();
    startHandler();
}

void TestSettings::cleanup()
{
    // The handler goes while its directory still exists. Its destruction also has to clear the
    // global pointer, or the next test would start with a dangling one.
    m_handler.reset();
    QVERIFY(settingsHandler == nullptr);
    m_dir.reset();
}

void TestSettings::startHandler()
{
    // When a handler still exists, make_unique builds the new one before the assignment destroys
    // the old. Callers that restart therefore reset first, so that the old one has finished with
    // the file before the new one reads it.
    m_handler = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
    settingsHandler = m_handler.get();
}

QVariant TestSettings::fileValue(const QString& storedKey)
{
    // Changes may still be held in memory; the sync brings them to the file before a separate
    // QSettings object reads it.
    m_handler->sync();
    return QSettings(m_file, QSettings::IniFormat).value(storedKey);
}

QStringList TestSettings::fileKeys()
{
    m_handler->sync();
    return QSettings(m_file, QSettings::IniFormat).allKeys();
}

void TestSettings::defaultIsReadAndKeyIsBuilt()
{
    Setting grid(QStringLiteral("GridSnap"), true, 2, 0, QStringLiteral("General Settings"));
    QCOMPARE(grid.key(), QStringLiteral("General Settings/GridSnap"));
    QCOMPARE(grid.value(), QVariant(true));
    QVERIFY(grid.isDefault());

    // Without a category the key is the bare name, with no leading slash.
    Setting bare(QStringLiteral("Loose"), 3, 0, 0);
    QCOMPARE(bare.key(), QStringLiteral("Loose"));
    QCOMPARE(m_handler->setting(QStringLiteral("Loose")), &bare);
    // Both settings are at their defaults, and registering them alone must leave no entry.
    QVERIFY(fileKeys().isEmpty());
}

void TestSettings::onlyNonDefaultValuesAreWritten()
{
    Setting s(QStringLiteral("Grid Size"), 20, 2, 0, QStringLiteral("General Settings"));
    s.setValue(35);
    QCOMPARE(fileValue(QStringLiteral("General_Settings/Grid_Size")).toInt(), 35);

    // Going back to the default removes the entry instead of writing 20, so a later change of the
    // default in the program reaches users who never chose a value.
    s.setValue(20);
    QVERIFY(s.isDefault());
    QVERIFY(!fileKeys().contains(QStringLiteral("General_Settings/Grid_Size")));

    // Nothing changes, so nothing is written, even a value that is not the default.
    s.setValue(35);
    m_handler->sync();
    // The sync above flushed the 35. With the file deleted, any write caused by setting 35 again
    // would create it anew and show up below.
    QFile::remove(m_file);
    QSignalSpy spy(&s, &Setting::changed);
    s.setValue(35);
    QCOMPARE(spy.count(), 0);
    m_handler->sync();
    QVERIFY(!QFile::exists(m_file));
}

void TestSettings::changedReachesEveryObjectOfTheKey()
{
    Setting a(QStringLiteral("Opacity"), 1.0, 2, 0, QStringLiteral("General Settings"));
    Setting b(QStringLiteral("Opacity"), 1.0, 2, 0, QStringLiteral("General Settings"));
    QSignalSpy spyA(&a, &Setting::changed);
    QSignalSpy spyB(&b, &Setting::changed);

    // Set through one object and read through the other: the value belongs to the key. Both
    // objects must emit once, each with the old and the new value.
    b.setValue(0.5);
    QCOMPARE(a.value(), QVariant(0.5));
    for (QSignalSpy* spy : {&spyA, &spyB}) {
        QCOMPARE(spy->count(), 1);
        QCOMPARE(spy->at(0).at(0), QVariant(1.0));
        QCOMPARE(spy->at(0).at(1), QVariant(0.5));
    }

    // A reset also acts on the whole key, so b goes from 0.5 back to 1.0 and emits its second
    // signal.
    a.reset();
    QCOMPARE(b.value(), QVariant(1.0));
    QCOMPARE(spyB.count(), 2);
    QCOMPARE(spyB.at(1).at(0), QVariant(0.5));
    QVERIFY(!fileKeys().contains(QStringLiteral("General_Settings/Opacity")));
}

void TestSettings::valueSurvivesRestartWithItsType()
{
    {
        // One setting of each storage kind. All three are written to the file; the kinds differ in
        // what stays in memory and in what a reset covers, as later tests show.
        Setting count(QStringLiteral("RecentCount"), 10, 2, 0, QStringLiteral("General Settings"));
        Setting name(QStringLiteral("Last Name"), QString(), 1, 0, QStringLiteral("General Settings"));
        Setting flag(QStringLiteral("Flag"), false, 0, 0, QStringLiteral("General Settings"));
        count.setValue(42);
        name.setValue(QStringLiteral("scene.brw"));
        flag.setValue(true);
    }
    m_handler.reset();
    startHandler();

    // Built empty and initialised afterwards, so that the spy is already connected when the stored
    // value is read. Taking 42 in place of the default 10 counts as one change.
    Setting count;
    QSignalSpy spy(&count, &Setting::changed);
    count.init(QStringLiteral("RecentCount"), 10, 2, 0, QStringLiteral("General Settings"));
    // An INI file holds only text, so the type has to come from the default value given to init.
    QCOMPARE(count.value().typeId(), QMetaType::Int);
    QCOMPARE(count.value().toInt(), 42);
    QCOMPARE(spy.count(), 1);

    Setting name(QStringLiteral("Last Name"), QString(), 1, 0, QStringLiteral("General Settings"));
    QCOMPARE(name.value(), QVariant(QStringLiteral("scene.brw")));
    Setting flag(QStringLiteral("Flag"), false, 0, 0, QStringLiteral("General Settings"));
    QCOMPARE(flag.value().typeId(), QMetaType::Bool);
    QCOMPARE(flag.value(), QVariant(true));
}

void TestSettings::conversionOnUpdate_data()
{
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("emitted");

    QTest::newRow("text to int") << QVariant(5) << QVariant(QStringLiteral("7")) << QVariant(7) << true;
    QTest::newRow("text to bool") << QVariant(true) << QVariant(QStringLiteral("false")) << QVariant(false) << true;
    // Text that is no number leaves the current value alone and emits nothing, instead of turning
    // into 0.
    QTest::newRow("unconvertible text") << QVariant(5) << QVariant(QStringLiteral("abc")) << QVariant(5) << false;
    QTest::newRow("unconvertible type") << QVariant(true) << QVariant(QPoint(1, 2)) << QVariant(true) << false;
    // The comparison comes after the conversion: the text 5 becomes the number 5, which is no
    // change.
    QTest::newRow("same value as text") << QVariant(5) << QVariant(QStringLiteral("5")) << QVariant(5) << false;
    // An invalid default carries no type to convert to, so the text is taken with its own type.
    QTest::newRow("invalid default takes anything") << QVariant() << QVariant(QStringLiteral("x"))
                                                     << QVariant(QStringLiteral("x")) << true;
    QTest::newRow("invalid into invalid default") << QVariant() << QVariant() << QVariant() << false;
}

void TestSettings::conversionOnUpdate()
{
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, input);
    QFETCH(QVariant, expected);
    QFETCH(bool, emitted);

    Setting s(QStringLiteral("Converted"), defaultValue, 2, 0, QStringLiteral("Test"));
    QSignalSpy spy(&s, &Setting::changed);
    // Goes through the handler by key, the way of a caller that has no settings object; the object
    // must follow.
    m_handler->setValue(s.key(), input);
    QCOMPARE(s.value(), expected);
    // Compared separately because QVariant treats numbers of different types as equal, for example
    // 7 and 7.0.
    QCOMPARE(s.value().metaType(), expected.metaType());
    QCOMPARE(spy.count(), emitted ? 1 : 0);
    if (!emitted)
        QVERIFY(!fileKeys().contains(QStringLiteral("Test/Converted")));
}

void TestSettings::secondObjectTakesFirstDefault()
{
    Setting first(QStringLiteral("Zoom"), 1, 2, 0, QStringLiteral("General Settings"));
    first.setValue(4);
    // The key is already known with default 1 and value 4, so the 99 is ignored and the object
    // joins with both of those.
    Setting second(QStringLiteral("Zoom"), 99, 2, 0, QStringLiteral("General Settings"));
    QCOMPARE(second.defaultValue(), QVariant(1));
    QCOMPARE(second.value(), QVariant(4));
    // A lookup by key gives the object registered first, although two now share the key.
    QCOMPARE(m_handler->setting(first.key()), &first);
    QCOMPARE(m_handler->allSettings().value(first.key()).size(), 2);
}

void TestSettings::lastObjectReplacement_data()
{
    QTest::addColumn<int>("storage");
    QTest::addColumn<bool>("kept");
    // When the last object of a key goes, the handler keeps a copy for kinds 1 and 2 but drops a
    // key of kind 0.
    QTest::newRow("kind 0 forgotten") << 0 << false;
    QTest::newRow("kind 1 kept") << 1 << true;
    QTest::newRow("kind 2 kept") << 2 << true;
}

void TestSettings::lastObjectReplacement()
{
    QFETCH(int, storage);
    QFETCH(bool, kept);
    const QString key = QStringLiteral("General Settings/Size");
    {
        Setting s(QStringLiteral("Size"), 10, storage, 0, QStringLiteral("General Settings"));
        s.setValue(12);
    }
    // The object has left its scope, so a result here can only be the handler's own copy. It has
    // to carry the value and the storage kind over.
    Setting* replacement = m_handler->setting(key);
    QCOMPARE(replacement != nullptr, kept);
    if (replacement) {
        QCOMPARE(replacement->value(), QVariant(12));
        QCOMPARE(replacement->storage(), storage);
    }
    // Holds for every kind: a kept key answers from the copy, a forgotten one from the file. toInt
    // is used because a value read straight from the file need not be an int.
    QCOMPARE(m_handler->value(key).toInt(), 12);

    // The file changes behind the handler's back: a kept key answers from memory, a forgotten one
    // reads the file again.
    m_handler->store()->setValue(key, 77);
    // For kinds 1 and 2 the new object joins the kept copy and sees 12; for kind 0 it is the first
    // of its key and reads the 77.
    Setting later(QStringLiteral("Size"), 10, storage, 0, QStringLiteral("General Settings"));
    QCOMPARE(later.value().toInt(), kept ? 12 : 77);
    QVERIFY(m_asserts.isEmpty());
}

void TestSettings::addingAfterLoading_data()
{
    QTest::addColumn<int>("storage");
    QTest::addColumn<bool>("allower");
    QTest::addColumn<bool>("asserted");
    // Kind 0 may appear at any time. Kinds 1 and 2 are expected to be registered before loading
    // ends, unless some object has asked for an exception.
    QTest::newRow("kind 0") << 0 << false << false;
    QTest::newRow("kind 1") << 1 << false << true;
    QTest::newRow("kind 2") << 2 << false << true;
    QTest::newRow("kind 2 with allower") << 2 << true << false;
}

void TestSettings::addingAfterLoading()
{
    QFETCH(int, storage);
    QFETCH(bool, allower);
    QFETCH(bool, asserted);

    Setting early(QStringLiteral("Early"), 1, 2, 0, QStringLiteral("General Settings"));
    m_handler->finishLoading();
    // Only its identity matters: it stands for whoever asks that new settings be allowed and later
    // withdraws that.
    QObject owner;
    if (allower)
        m_handler->allowNewSettings(&owner, true);
    Setting late(QStringLiteral("Late"), 1, storage, 0, QStringLiteral("General Settings"));
    // A second object of a key registered before loading ended is not a new setting, so it adds no
    // assert. That is why the count below is at most 1.
    Setting again(QStringLiteral("Early"), 1, 2, 0, QStringLiteral("General Settings"));
    // Also called in the rows where the owner was not added before, so withdrawing an unknown
    // owner has to be harmless.
    m_handler->allowNewSettings(&owner, false);

    QCOMPARE(m_asserts.size(), asserted ? 1 : 0);
    if (asserted) {
        QCOMPARE(m_asserts.first(),
                 QStringLiteral("Assert (newSettingsAllowed): The setting 'General Settings/Late' was added after "
                                "adding new settings was disallowed."));
    }
    // Registration goes on either way.
    QCOMPARE(m_handler->setting(late.key()), &late);
}

void TestSettings::resetSettingsByPrefixAndKind()
{
    Setting general2(QStringLiteral("A"), 1, 2, 0, QStringLiteral("General Settings"));
    Setting general1(QStringLiteral("B"), 1, 1, 0, QStringLiteral("General Settings"));
    Setting general0(QStringLiteral("C"), 1, 0, 0, QStringLiteral("General Settings"));
    Setting other2(QStringLiteral("D"), 1, 2, 0, QStringLiteral("Canvas"));
    for (Setting* s : {&general2, &general1, &general0, &other2})
        s->setValue(5);

    // The group pairs the start of a key with a storage kind, and both must match. Only General
    // Settings/A does: B and C have the right prefix but kinds 1 and 0, and D has kind 2 under
    // Canvas.
    m_handler->resetSettings({ResetGroup(QStringLiteral("General"), 2)});
    QCOMPARE(general2.value(), QVariant(1));
    QCOMPARE(general1.value(), QVariant(5));
    QCOMPARE(general0.value(), QVariant(5));
    QCOMPARE(other2.value(), QVariant(5));
    QVERIFY(!fileKeys().contains(QStringLiteral("General_Settings/A")));
    QVERIFY(fileKeys().contains(QStringLiteral("General_Settings/B")));
}

void TestSettings::resetRemovesWhatAnotherProcessWrote()
{
    Setting openIn(QStringLiteral("OpenFilesIn"), 0, 2, 0, QStringLiteral("General Settings"));
    Setting warning(QStringLiteral("Missing Warning"), false, 1, 0, QStringLiteral("General Settings"));
    QCOMPARE(fileKeys(), QStringList());
    // A second start of the program writes the file while this one runs; its objects stay at
    // their defaults.
    {
        // Written as a plain file, past the handler, so the keys need the stored spelling with
        // underscores.
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General_Settings]\nOpenFilesIn=1\nMissing_Warning=true\n");
    }
    // The running handler has not taken over the foreign 1. The reset below therefore meets an
    // object already at its default and still has to remove the entry.
    QVERIFY(openIn.isDefault());

    m_handler->resetSettings({ResetGroup(QStringLiteral("General"), 2)});
    QCOMPARE(openIn.value(), QVariant(0));
    // The warning is of kind 1, outside the group that was reset, so the other process's entry for
    // it survives.
    QCOMPARE(fileKeys(), QStringList({QStringLiteral("General_Settings/Missing_Warning")}));
    // What the next start reads.
    m_handler.reset();
    startHandler();
    Setting reread(QStringLiteral("OpenFilesIn"), 0, 2, 0, QStringLiteral("General Settings"));
    QCOMPARE(reread.value(), QVariant(0));
}

void TestSettings::setDefaultValueMovesObjectsAtDefault()
{
    Setting a(QStringLiteral("Theme"), QStringLiteral("Dark"), 2, 0, QStringLiteral("Appearance"));
    Setting b(QStringLiteral("Theme"), QStringLiteral("Dark"), 2, 0, QStringLiteral("Appearance"));
    QSignalSpy spy(&b, &Setting::changed);
    // The default is shared by the key. Because the value was at Dark, it moves along to Light,
    // and b emits although the call went to a.
    a.setDefaultValue(QStringLiteral("Light"));
    QCOMPARE(b.defaultValue(), QVariant(QStringLiteral("Light")));
    QCOMPARE(b.value(), QVariant(QStringLiteral("Light")));
    QCOMPARE(spy.count(), 1);
    // The value still equals the default after the move, so there is nothing to store.
    QVERIFY(!fileKeys().contains(QStringLiteral("Appearance/Theme")));

    // Not at the default: only the default moves.
    a.setValue(QStringLiteral("Glass"));
    a.setDefaultValue(QStringLiteral("Custom1"));
    QCOMPARE(b.value(), QVariant(QStringLiteral("Glass")));
    QCOMPARE(b.defaultValue(), QVariant(QStringLiteral("Custom1")));
}

void TestSettings::writeDisabledKeepsFileButAllowsRemoval()
{
    Setting a(QStringLiteral("A"), 1, 2, 0, QStringLiteral("General Settings"));
    Setting b(QStringLiteral("B"), 1, 2, 0, QStringLiteral("General Settings"));
    // Written while writing is still enabled, so that the reset further down has an entry to
    // remove.
    b.setValue(9);
    m_handler->setWriteDisabled(true);
    a.setValue(2);
    // Disabling writes affects the file only; the value still changes in memory.
    QCOMPARE(a.value(), QVariant(2));
    QVERIFY(!fileKeys().contains(QStringLiteral("General_Settings/A")));
    // Removal is let through, since otherwise the old 9 would come back at the next start.
    b.reset();
    QVERIFY(!fileKeys().contains(QStringLiteral("General_Settings/B")));
}

void TestSettings::finishLoadingWritesVersion()
{
    QVERIFY(m_handler->fileVersion().isEmpty());
    m_handler->finishLoading();
    QCOMPARE(fileValue(QStringLiteral("General_Settings/Version")).toString(), QString::fromLatin1(brimlowVersion));
    // fileVersion tells what the file held when the handler started, not what finishLoading has
    // just written. Code that looks for an older file can thus still ask after loading.
    QVERIFY(m_handler->fileVersion().isEmpty());

    // A file of a newer release keeps its version.
    m_handler->store()->setValue(QStringLiteral("General Settings/Version"), QStringLiteral("3.0.0"));
    m_handler.reset();
    startHandler();
    QCOMPARE(m_handler->fileVersion(), QStringLiteral("3.0.0"));
    // The first half showed this call writing the program's version; here it must leave the
    // existing 3.0.0 in place.
    m_handler->finishLoading();
    QCOMPARE(fileValue(QStringLiteral("General_Settings/Version")).toString(), QStringLiteral("3.0.0"));
}

void TestSettings::enumIsWrittenAsKeyName()
{
    {
        Setting mode(QStringLiteral("Mode"), QVariant::fromValue(EnumHolder::First), 2, 0,
                     QStringLiteral("General Settings"));
        mode.setValue(QVariant::fromValue(EnumHolder::Second));
        // The name is stored instead of the number 1, which keeps the file readable and
        // independent of the order of the values.
        QCOMPARE(fileValue(QStringLiteral("General_Settings/Mode")), QVariant(QStringLiteral("Second")));
    }
    m_handler.reset();
    startHandler();
    // The enumeration default supplies the type through which the stored text Second is turned
    // back into a value.
    Setting mode(QStringLiteral("Mode"), QVariant::fromValue(EnumHolder::First), 2, 0,
                 QStringLiteral("General Settings"));
    QCOMPARE(mode.value().value<EnumHolder::Mode>(), EnumHolder::Second);
}

void TestSettings::userTypeWithoutTextAsserts()
{
    Setting s(QStringLiteral("Opaque"), QVariant::fromValue(Opaque{1}), 2, 0, QStringLiteral("General Settings"));
    // The change itself succeeds in memory. The assert comes from turning the value into text for
    // the file.
    s.setValue(QVariant::fromValue(Opaque{2}));
    QCOMPARE(s.value().value<Opaque>().v, 2);
    QCOMPARE(m_asserts,
             QStringList{QStringLiteral("Assert (val.convert(QMetaType(QMetaType::Type::QString))): The setting "
                                        "'General Settings/Opaque' of user type have to have a string converter so "
                                        "that the value in the settings file is human readable.")});
    // Having no text form, the value leaves an empty string under its key; the entry is still
    // written.
    QCOMPARE(fileValue(QStringLiteral("General_Settings/Opaque")), QVariant(QString()));
}

void TestSettings::handlerGoesBeforeOutsideSettings()
{
    // Created with the handler alive but destroyed after it, the order that static or
    // late-destroyed objects can produce.
    auto outside = Setting::create(QStringLiteral("Outside"), 1, 2, 0, QStringLiteral("General Settings"));
    {
        // Leaves a handler-owned copy behind.
        Setting kept(QStringLiteral("Kept"), 1, 2, 0, QStringLiteral("General Settings"));
    }
    QVERIFY(m_handler->setting(QStringLiteral("General Settings/Kept")));
    m_handler.reset();
    QVERIFY(settingsHandler == nullptr);
    // The handler deleted only its own copy; the outside object is still whole and goes cleanly.
    QCOMPARE(outside->key(), QStringLiteral("General Settings/Outside"));
    // Without a handler the object works alone: the value changes in memory and no file is
    // touched.
    outside->setValue(3);
    QCOMPARE(outside->value(), QVariant(3));
    outside.reset();
    startHandler();
    Setting fresh(QStringLiteral("Outside"), 1, 2, 0, QStringLiteral("General Settings"));
    // Were the 3 set without a handler stored somewhere, it would appear here; the new handler
    // finds no entry and gives the default.
    QCOMPARE(fresh.value(), QVariant(1));
}

void TestSettings::createConnectedFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("calls");
    QTest::newRow("no flags, default") << 0 << false << 0;
    // With no flags the receiver is connected before the setting is initialised. Reading the
    // stored 8 over the default 4 is a change, so it is called once.
    QTest::newRow("no flags, stored") << 0 << true << 1;
    QTest::newRow("initial, default") << 1 << false << 1;
    // The change from loading and the requested initial call must not add up: one call in all, not
    // two.
    QTest::newRow("initial, stored") << 1 << true << 1;
    // Connected only after initialisation, the receiver misses the change from 4 to 8 and hears
    // nothing until the next one.
    QTest::newRow("after init, stored") << 2 << true << 0;
    // Flags 1 and 2 together: the connection is late, yet the initial call is still made, here
    // with the default.
    QTest::newRow("after init and initial, default") << 3 << false << 1;
}

void TestSettings::createConnectedFlags()
{
    QFETCH(int, flags);
    QFETCH(bool, stored);
    QFETCH(int, calls);
    // Stored before the setting exists, so that its initialisation finds the 8.
    if (stored)
        m_handler->store()->setValue(QStringLiteral("General Settings/Connected"), 8);

    QObject receiver;
    QList<QVariant> seen;
    std::unique_ptr<Setting> setting;
    Setting::createConnected(setting, QStringLiteral("Connected"), 4, 2, 0, QStringLiteral("General Settings"),
                             QVariantMap(), &receiver,
                             [&seen](const QVariant&, const QVariant& newValue) { seen << newValue; }, flags);
    QVERIFY(setting);
    QCOMPARE(seen.size(), calls);
    if (calls)
        QCOMPARE(seen.last(), setting->value());
    // 5 differs from both the default 4 and the stored 8, so every row gets exactly one more call.
    // This proves the connection stands, even where the count was 0.
    setting->setValue(5);
    QCOMPARE(seen.size(), calls + 1);
}

void TestSettings::createConnectedWithMemberFunction()
{
    // createConnected is handed a pointer that already owns another setting, which must be
    // replaced by the new one.
    std::unique_ptr<Setting> setting = Setting::create(QStringLiteral("Old"), 1, 2, 0);
    auto receiver = std::make_unique<ChangeCounter>();
    Setting::createConnected(setting, QStringLiteral("Member"), 1, 2, 0, QStringLiteral("General Settings"),
                             QVariantMap(), receiver.get(), &ChangeCounter::onChanged, Setting::EmitInitialValue);
    QCOMPARE(setting->key(), QStringLiteral("General Settings/Member"));
    QCOMPARE(receiver->values, QList<QVariant>{QVariant(1)});
    // The receiver's context ends the connection with it.
    receiver.reset();
    // The receiver is gone; had the connection outlived it, this change would call into a
    // destroyed object.
    setting->setValue(2);
    QCOMPARE(setting->value(), QVariant(2));
}

void TestSettings::receiverDestroyingSettingDuringChange()
{
    auto a = Setting::create(QStringLiteral("Shared"), 1, 2, 0, QStringLiteral("General Settings"));
    auto b = Setting::create(QStringLiteral("Shared"), 1, 2, 0, QStringLiteral("General Settings"));
    auto c = Setting::create(QStringLiteral("Shared"), 1, 2, 0, QStringLiteral("General Settings"));
    // While the change is being passed round the objects of the key, the first one's signal
    // destroys the second. The handler must neither touch b afterwards nor stop before it reaches
    // c.
    connect(a.get(), &Setting::changed, this, [&b] { b.reset(); });
    a->setValue(6);
    QVERIFY(!b);
    QCOMPARE(c->value(), QVariant(6));
    // The value must be written too, although the set of objects shrank during the change.
    QCOMPARE(fileValue(QStringLiteral("General_Settings/Shared")).toInt(), 6);
}

void TestSettings::storedValueOutsideItsKind_data()
{
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariantMap>("metadata");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("expected");

    const QVariantMap none;
    const QVariantMap undo{{QStringLiteral("min"), 1}, {QStringLiteral("max"), 9999}};
    const QVariantMap cpu{{QStringLiteral("min"), 0.1}, {QStringLiteral("max"), 1.0}};
    // A list of plain strings makes the value an index into it: three choices allow 0 to 2.
    const QVariantMap indexed{
        {QStringLiteral("options"), QVariantList{QStringLiteral("Off"), QStringLiteral("Some"), QStringLiteral("All")}}};
    // With pairs the value is the first element, not an index; the second element is not accepted
    // as a value by virtue of being listed.
    const QVariantMap named{{QStringLiteral("options"),
                             QVariantList{QVariant(QVariantList{QStringLiteral("Bilinear"), QStringLiteral("Smooth")}),
                                          QVariant(QVariantList{QStringLiteral("Nearest"), QStringLiteral("Sharp")})}}};
    const QVariantMap folder{{QStringLiteral("folder"), true}};
    // A choice that no list offers: long, with a NUL and right-to-left marks inside.
    const QString bogusChoice = QString(170, QLatin1Char('x')) + QChar(0) + QChar(0x200F) + QString(178, QChar(0x202E));

    QTest::newRow("bool: perhaps") << QVariant(true) << none << "perhaps" << QVariant(true);
    QTest::newRow("bool: false kept") << QVariant(true) << none << "false" << QVariant(false);
    QTest::newRow("int in range kept") << QVariant(100) << undo << "250" << QVariant(250);
    QTest::newRow("int: 1e11 would wrap") << QVariant(100) << undo << "100000000000" << QVariant(100);
    // Cut to 32 bits, 100000000000 would become 1215752192, a perfectly good int. With no range to
    // catch it, the conversion itself has to refuse the number.
    QTest::newRow("int: 1e11 without a range") << QVariant(10) << none << "100000000000" << QVariant(10);
    QTest::newRow("int: -1e8 below its range") << QVariant(100) << undo << "-100000000" << QVariant(100);
    // 1e3 would be 1000 and within 1 to 9999, but text in floating-point form is not accepted for
    // an integer.
    QTest::newRow("int: written as a float") << QVariant(100) << undo << "1e3" << QVariant(100);
    QTest::newRow("int: above its range") << QVariant(100) << undo << "10000" << QVariant(100);
    QTest::newRow("index within the choices kept") << QVariant(1) << indexed << "2" << QVariant(2);
    QTest::newRow("index past the choices") << QVariant(1) << indexed << "3" << QVariant(1);
    QTest::newRow("index below the choices") << QVariant(1) << indexed << "-1" << QVariant(1);
    QTest::newRow("double in range kept") << QVariant(1.0) << cpu << "0.5" << QVariant(0.5);
    QTest::newRow("double: 1e11") << QVariant(1.0) << cpu << "1e11" << QVariant(1.0);
    QTest::newRow("double: -1e8") << QVariant(1.0) << cpu << "-1e8" << QVariant(1.0);
    // Qt reads nan and inf as valid doubles, and no range is given here, so a separate check for
    // finite numbers is what refuses them.
    QTest::newRow("double: not a number") << QVariant(1.0) << none << "nan" << QVariant(1.0);
    QTest::newRow("double: infinite") << QVariant(1.0) << none << "inf" << QVariant(1.0);
    // 1e300 is finite as a double but far above the largest float, about 3.4e38, so it must be
    // judged by the narrower type.
    QTest::newRow("float: past a float") << QVariant(1.0f) << none << "1e300" << QVariant(1.0f);
    QTest::newRow("named choice kept") << QVariant(QStringLiteral("Bilinear")) << named << "Nearest"
                                       << QVariant(QStringLiteral("Nearest"));
    QTest::newRow("named choice: none offered") << QVariant(QStringLiteral("Bilinear")) << named << bogusChoice
                                                << QVariant(QStringLiteral("Bilinear"));
    QTest::newRow("enumeration: no such name") << QVariant::fromValue(EnumHolder::First) << none << "Third"
                                               << QVariant::fromValue(EnumHolder::First);
    QTest::newRow("enumeration kept") << QVariant::fromValue(EnumHolder::First) << none << "Second"
                                      << QVariant::fromValue(EnumHolder::Second);
    const QVariantMap firstOnly{
        {QStringLiteral("options"), QVariantList{QVariant(QVariantList{QStringLiteral("First"), QStringLiteral("One")})}}};
    // For an enumeration the list of choices is not the limit: Second is not offered, but it is a
    // value of the type and stays.
    QTest::newRow("enumeration outside its list kept") << QVariant::fromValue(EnumHolder::First) << firstOnly << "Second"
                                                       << QVariant::fromValue(EnumHolder::Second);
    QTest::newRow("enumeration: neither listed nor named") << QVariant::fromValue(EnumHolder::First) << firstOnly
                                                           << "Third" << QVariant::fromValue(EnumHolder::First);
    QTest::newRow("text kept") << QVariant(QString()) << none << "any words" << QVariant(QStringLiteral("any words"));
    // A NUL is refused even for free text, which otherwise takes any words.
    QTest::newRow("text with a NUL") << QVariant(QString()) << none << QStringLiteral("a") + QChar(0) + "b"
                                     << QVariant(QString());
    QTest::newRow("folder: absolute kept") << QVariant(QString()) << folder << "/srv/scratch"
                                           << QVariant(QStringLiteral("/srv/scratch"));
    // Leaves ten letters followed by the NUL and the marks: neither an absolute path nor clean
    // text.
    QTest::newRow("folder: not a path") << QVariant(QString()) << folder << bogusChoice.mid(160) << QVariant(QString());
    QTest::newRow("no default: taken as it is") << QVariant() << none << "perhaps" << QVariant(QStringLiteral("perhaps"));
    // Values the setting could not take as its own type were dropped for the default without a
    // word; a number no value of its enumeration has meant the default as well.
    const QVariantMap boolKind{{QStringLiteral("valueType"), int(QMetaType::Bool)}};
    // valueType gives a setting without a default something to be checked against. A refused value
    // then leaves an invalid QVariant, which is its default.
    QTest::newRow("no default, a yes-or-no kind: perhaps") << QVariant() << boolKind << "perhaps" << QVariant();
    // The kind is only used for the check: the accepted value stays text and is not turned into a
    // bool.
    QTest::newRow("no default, a yes-or-no kind: false kept") << QVariant() << boolKind << "false"
                                                               << QVariant(QStringLiteral("false"));
    const QVariantMap sizeRange{{QStringLiteral("min"), 100}, {QStringLiteral("max"), 20000}};
    QTest::newRow("size: not a size") << QVariant(QSize(10000, 10000)) << sizeRange << "abc"
                                      << QVariant(QSize(10000, 10000));
    QTest::newRow("enumeration: a number none of its values has")
        << QVariant::fromValue(EnumHolder::First) << none << "7" << QVariant::fromValue(EnumHolder::First);
    // A stored number is accepted when the enumeration has it: 1 is Second, again although the
    // list offers only First.
    QTest::newRow("enumeration: a number of its values kept")
        << QVariant::fromValue(EnumHolder::First) << firstOnly << "1" << QVariant::fromValue(EnumHolder::Second);
}

// A value that does not fit its setting gives way to the default, with a log line, a report and
// the value gone from the file; one that fits is kept as it was.
void TestSettings::storedValueOutsideItsKind()
{
    checkStoredValue(false);
}

void TestSettings::checksOfALaterReaderHold_data()
{
    // The same rows serve both tests, so the outcome has to be the same whether or not someone
    // read the key earlier.
    storedValueOutsideItsKind_data();
}

// A part of the program that reads a key before the one that declares its checks (a range, the
// choices, a folder) reads it with its default alone; the value it took is judged again when the
// checks arrive, and a value they refuse gives way to the default for both readers.
void TestSettings::checksOfALaterReaderHold()
{
    checkStoredValue(true);
}

void TestSettings::checkStoredValue(bool earlyReader)
{
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariantMap, metadata);
    QFETCH(QString, stored);
    QFETCH(QVariant, expected);

    // The old handler is shut down before the file is edited, so it cannot write over the entry,
    // and the new one reads the file with the entry in place.
    m_handler.reset();
    {
        QSettings file(m_file, QSettings::IniFormat);
        file.setValue(QStringLiteral("General_Settings/Checked"), stored);
    }
    startHandler();
    // Every row that keeps its value keeps one other than the default.
    const bool replaced = (defaultValue.isValid() || metadata.contains(QStringLiteral("valueType")))
        && expected == defaultValue;
    // Counts calls of the reporter. It is installed before the first setting of the key exists, so
    // a refusal at the first or at the second reader is counted.
    int reports = 0;
    m_handler->setProblemReporter([&reports] { ++reports; });
    // Besides silencing the warning, this makes the test fail if the warning does not come. In
    // rows that keep their value none is announced.
    if (replaced)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^The setting General Settings/Checked was read as .* its default is used\\.$")));

    std::unique_ptr<Setting> early;
    // Built without the metadata, so it can refuse only what does not fit the type of the default.
    if (earlyReader)
        early = std::make_unique<Setting>(QStringLiteral("Checked"), defaultValue, 2, 0, QStringLiteral("General Settings"));
    // Attached after the early reader has taken its value, so it records only what the later
    // checks cause.
    std::unique_ptr<QSignalSpy> earlyChanged(early ? new QSignalSpy(early.get(), &Setting::changed) : nullptr);
    // Has to be noted before the second setting is built, as that may reset the early one. With
    // the range 1 to 9999 a stored 10000 is first taken and later dropped to 100, giving one
    // signal; perhaps for a bool is refused at once, giving none.
    const bool earlyTookStored = early && !early->isDefault();
    Setting s(QStringLiteral("Checked"), defaultValue, 2, 0, QStringLiteral("General Settings"), metadata);
    QCOMPARE(s.value(), expected);
    QCOMPARE(s.value().metaType(), expected.metaType());
    // One entry and one report per key, even when two readers share it.
    QCOMPARE(m_handler->replacedKeys(), replaced ? QStringList{s.key()} : QStringList());
    QCOMPARE(reports, replaced ? 1 : 0);
    QCOMPARE(fileKeys().contains(QStringLiteral("General_Settings/Checked")), !replaced);
    // A single value that does not fit costs only that value; the file stays where it is.
    QVERIFY(m_handler->movedAsidePath().isEmpty());
    if (early) {
        QCOMPARE(early->value(), expected);
        QCOMPARE(early->value().metaType(), expected.metaType());
        // The early reader hears of the change when it had taken a value the checks refuse.
        QCOMPARE(earlyChanged->size(), earlyTookStored && replaced ? 1 : 0);
    }
}

void TestSettings::unreadableFileIsMovedAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("moved");

    QByteArray garbage;
    const quint32 seed = QRandomGenerator::global()->generate();
    // The seed is logged so that a failing run can be repeated with the same bytes.
    qInfo("garbage seed %u", seed);
    QRandomGenerator random(seed);
    for (int i = 0; i < 64 * 1024; ++i)
        garbage.append(char(random.bounded(256)));
    // Random bytes are almost never UTF-8; a stray invalid sequence makes sure.
    garbage.append("\xff\xfe");
    QTest::newRow("random bytes") << garbage << true;
    // The explicit length keeps the NUL inside the array, where the plain constructor would stop
    // at it: 19 bytes of section line, 10 of entry and the NUL make 30. Everything else is valid
    // text, so the NUL alone must cause the move.
    QTest::newRow("valid text with a NUL") << QByteArray("[General_Settings]\nChecked=7\n\0\n", 30) << true;
    QTest::newRow("settings text is read") << QByteArray("[General_Settings]\nChecked=7\n") << false;
}

// A file that is no settings text is kept under a dated name, and the program starts afresh.
void TestSettings::unreadableFileIsMovedAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, moved);

    m_handler.reset();
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // Announced before the handler starts, because the file is examined during its construction.
    if (moved)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The settings file .* cannot be read .*: "
                                                                             "it was moved to .* afresh\\.$")));
    startHandler();
    int reports = 0;
    m_handler->setProblemReporter([&reports] { ++reports; });
    // The problem arose before a reporter was installed, so the handler has to hold it back and
    // deliver it once one is set.
    QCOMPARE(reports, moved ? 1 : 0);

    Setting s(QStringLiteral("Checked"), 3, 2, 0, QStringLiteral("General Settings"));
    // 3 is the default after a fresh start; 7 is what the readable file contains.
    QCOMPARE(s.value(), QVariant(moved ? 3 : 7));
    const QString aside = m_handler->movedAsidePath();
    QCOMPARE(aside.isEmpty(), !moved);
    if (moved) {
        QVERIFY2(QFileInfo(aside).fileName().startsWith(QStringLiteral("brimlow-test.unreadable-")), qPrintable(aside));
        // Kept beside the original, where the user can find it.
        QCOMPARE(QFileInfo(aside).absolutePath(), QFileInfo(m_file).absolutePath());
        QFile kept(aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The bytes must be unchanged, so that whatever was in the file can still be recovered by
        // hand.
        QCOMPARE(kept.readAll(), bytes);
        // The fresh file is a settings file again: the next start finds nothing to move.
        s.setValue(5);
        // The setting is still alive here, which is allowed; the reset makes the handler finish
        // with the file, 5 included.
        m_handler.reset();
        startHandler();
        QVERIFY(m_handler->movedAsidePath().isEmpty());
        // The new settings file and the one moved aside: the second start must not have produced
        // another copy.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2);
    }
}

// Runs with a QCoreApplication only, so no display or platform plugin is needed.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
