/*
 * Checks how SaveFileLoader reads, writes and converts save file headers for three kinds of file:
 * plain SQLite scene databases, databases whose first bytes were moved behind a header, and older
 * QDataStream files. Free helpers build stream files field by field and keep the positions, so
 * that tests can derive expected offsets and damage one field at a time. The test class makes
 * databases through a real serializer and hands files to a shared loader. These objects are
 * created in initTestCase, which has to run before the tests and before classifies_data, as that
 * writes its files while adding rows. Expected checksums are MD5 sums computed here, independently
 * of the loader.
 */
#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "files/SaveFileLoader.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/SceneStateData.h"
#include "transfer/LocalServer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <memory>

using Metadata = SaveFileLoader::SaveMetadata;
using Section = SaveFileLoader::ImageSection;

// Test data columns and QFETCH carry values by metatype, so the section list needs this
// declaration before classifies_data can use it as a column.
Q_DECLARE_METATYPE(QList<SaveFileLoader::ImageSection>)

namespace {

// Fills the checksum field until the sum is known. It has 32 characters, as many as an MD5 sum in
// hex, so overwriting it later shifts no other byte.
const QString placeholder = QString(32, QLatin1Char('X'));

QString md5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Gives an empty array both for a file that cannot be opened and for one without content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// True only if the file opens and all bytes are accepted; a short write counts as a failure.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Declared ahead because streamFile chooses its fields by version.
bool versionAtLeast(const QString& version, const QString& other);

// A legacy stream file laid out field by field as its generation has it, with image sections and
// the table at the end; where each field ends is kept for cutting the file apart.
struct StreamFile
{
    QByteArray bytes;
    // For 1.10 the indexes run from 0 to 4. Older versions have fewer entries, 1.2 just the first
    // two, so at(4) needs a version with a checksum.
    QList<qint64> fieldEnds; // after the version, counts, table offset, application version, checksum
    // First byte after the header: behind the extra data from 2.1 on, otherwise equal to the last
    // entry of fieldEnds.
    qint64 headerEnd = 0;
    // Stays -1 before 1.10, where no checksum is stored.
    qint64 checksumPosition = -1;
    qint64 countsPosition = 0;
    // Stays 0 before 1.4, where no table is written. The sections are recorded even then, so a
    // test must not expect the loader to report them for such a version.
    qint64 tableOffset = 0;
    QList<Section> sections;
};

// Writes the fields in order and notes the position after each. Table offset and checksum are not
// known at that point, so they go out as zero and placeholder and are overwritten in place at the
// end. With patchChecksum false the placeholder stays, which gives a file whose stored sum does
// not match. extraData has an effect from 2.1 on only.
StreamFile streamFile(const QString& version, int sectionCount, bool patchChecksum = true,
                      const QByteArray& extraData = QByteArray())
{
    StreamFile result;
    QBuffer buffer(&result.bytes);
    buffer.open(QIODevice::ReadWrite);
    QDataStream stream(&buffer);
    // Pins the encoding, so the bytes do not depend on the default of the Qt release in use.
    stream.setVersion(19);
    stream << version;
    result.fieldEnds << buffer.pos();
    result.countsPosition = buffer.pos();
    // Before 1.6 a single 32-bit count serves for both items and images, afterwards there are two
    // 16-bit counts. Both forms take 4 bytes.
    if (!versionAtLeast(version, "1.6"))
        stream << qint32(sectionCount);
    else
        stream << qint16(sectionCount) << qint16(sectionCount);
    result.fieldEnds << buffer.pos();
    qint64 offsetPosition = -1;
    if (versionAtLeast(version, "1.4")) {
        offsetPosition = buffer.pos();
        stream << qint64(0);
        result.fieldEnds << buffer.pos();
    }
    if (versionAtLeast(version, "1.9")) {
        stream << QStringLiteral("2.1.0");
        result.fieldEnds << buffer.pos();
    }
    if (versionAtLeast(version, "1.10")) {
        result.checksumPosition = buffer.pos();
        stream << placeholder;
        result.fieldEnds << buffer.pos();
    }
    // The checksum covers everything from here to the end of the file. Counts and table offset lie
    // before it, so changing them leaves the sum valid.
    const qint64 checkedStart = buffer.pos();
    if (versionAtLeast(version, "2.1"))
        stream << extraData;
    result.headerEnd = buffer.pos();
    // Scene state, image sections (data and one reference), item bytes, the table.
    stream << qint32(7) << QRectF(0, 0, 640, 480) << QTransform() << qint32(3) << qint32(4);
    // Sections follow each other without gaps, start inclusive and end exclusive. Three sections
    // hold 100 bytes of 'a', a 4-byte number as the reference, and 102 bytes of 'c'.
    for (int i = 0; i < sectionCount; ++i) {
        Section section;
        section.itemId = i + 1;
        section.start = buffer.pos();
        if (i == 1)
            stream << qint32(1);
        else
            stream.writeRawData(QByteArray(100 + i, char('a' + i)).constData(), 100 + i);
        section.end = buffer.pos();
        result.sections.append(section);
    }
    stream.writeRawData("items", 5);
    if (offsetPosition >= 0) {
        // An entry takes 4 + 8 + 8 = 20 bytes, so three sections give a table of 60 bytes that
        // ends the file.
        result.tableOffset = buffer.pos();
        for (const Section& section : std::as_const(result.sections))
            stream << section.itemId << section.start << section.end;
        // QDataStream writes big-endian by default, so a value patched in directly must use the
        // same byte order.
        qToBigEndian<qint64>(result.tableOffset, result.bytes.data() + offsetPosition);
    }
    // Has to come after the last byte is written, since the sum covers the table too.
    if (result.checksumPosition >= 0 && patchChecksum) {
        const QString sum = md5Hex(result.bytes.mid(checkedStart));
        // Streaming the sum like the placeholder gives a 4-byte length and 64 bytes of UTF-16, 68
        // in all, so the replacement keeps the file size and the recorded positions.
        QByteArray field;
        QDataStream fieldStream(&field, QIODevice::WriteOnly);
        fieldStream.setVersion(19);
        fieldStream << sum;
        result.bytes.replace(result.checksumPosition, field.size(), field);
    }
    return result;
}

// Compares the parts as numbers from the left, so 1.10 is later than 1.9, which a text comparison
// would reverse. Missing parts count as 0 and equal versions give true. A part that is no number
// also becomes 0: 1.x acts as 1.0, and streamFile gives it the oldest layout.
bool versionAtLeast(const QString& version, const QString& other)
{
    const QStringList a = version.split('.');
    const QStringList b = other.split('.');
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int x = i < a.size() ? a.at(i).toInt() : 0;
        const int y = i < b.size() ? b.at(i).toInt() : 0;
        if (x != y)
            return x > y;
    }
    return true;
}

QByteArray jpegThumbnail()
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

} // namespace

// The tests share one set of objects, so a test that changes a setting has to put it back. Files
// are kept apart by new names in a temporary directory that goes away with the object.
class TestSceneHeader : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Declared in order of dependency. Members are destroyed in reverse, so the loader goes before
    // the serializer whose raw pointer it was given, and the server before the pool.
    std::unique_ptr<SettingsHandler> settings;
    QThreadPool pool;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<SceneSerializerSqlite> serializer;
    std::unique_ptr<SaveFileLoader> loader;
    int fileCounter = 0;

    // The counter rises with each call, so names do not repeat within a run: scene-1.brw, then
    // db-2.brw.
    QString newPath(const QString& name = QStringLiteral("scene"))
    {
        return dir.filePath(QStringLiteral("%0-%1.brw").arg(name).arg(++fileCounter));
    }

    // An empty path reports a failed write; classifies checks for it before using a row.
    QString writeNew(const QByteArray& bytes)
    {
        const QString path = newPath();
        if (!writeAll(path, bytes))
            return {};
        return path;
    }

    // A scene database with one item and its application version; another user version on request.
    QString makeDatabase(int userVersion = 200101)
    {
        // The serializer gets an empty file to migrate, and the inserts below rely on the tables
        // this creates.
        const QString path = newPath(QStringLiteral("db"));
        QFile(path).open(QIODevice::WriteOnly);
        if (serializer->migrate(path).hasError())
            return {};
        {
            // The inner block ends the life of db and query before removeDatabase, because a
            // connection must not be removed while objects still use it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            if (!db.open())
                return {};
            QSqlQuery query(db);
            query.exec(QStringLiteral("INSERT INTO items (id, name) VALUES (1, 'first')"));
            query.exec(QStringLiteral("INSERT INTO metadata (id, application_version) VALUES (1, '2.1.0')"));
            query.exec(QStringLiteral("PRAGMA user_version = %0").arg(userVersion));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        return path;
    }

    // A file that cannot be opened gives a default Metadata; comparing a field such as the version
    // tells it from a real result.
    Metadata read(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return loader->readMetadata(&file);
    }

    // The database-backed form of a fresh scene database: returns the path and the database's
    // original bytes.
    QPair<QString, QByteArray> makeHeaderFile(const QByteArray& thumbnail, QString* checksum = nullptr)
    {
        // The original bytes are read first, since the loader then changes the file in place: the
        // header takes the start and the bytes it displaces go to the end. With "none" the header
        // has 112 bytes, so a database of N bytes grows to N + 112.
        const QString path = makeDatabase();
        const QByteArray original = readAll(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return {};
        const Result<QString> result = loader->moveDatabaseHeadBehindHeader(&file, thumbnail);
        if (result.hasError())
            return {};
        if (checksum)
            *checksum = result.value();
        return { path, original };
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Set before the handler is created, so that the tests use a settings file in the
        // temporary directory.
        SettingsHandler::setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
        settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
        // Ownership stays with the unique_ptr. The pointer is set before the first Setting and the
        // loader are created.
        settingsHandler = settings.get();
        Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
            .setValue(dir.path());
        // Each of these objects takes the one before it, so the order of creation cannot change.
        server = std::make_unique<LocalServer>(pool);
        serializer = std::make_unique<SceneSerializerSqlite>(*server);
        loader = std::make_unique<SaveFileLoader>(nullptr, serializer.get());
    }

    void cleanupTestCase()
    {
        // Torn down in reverse order of creation, so that no object outlives one it was built on.
        loader.reset();
        serializer.reset();
        server.reset();
        settings.reset();
    }

    void settingsReachTheLoader()
    {
        // With nothing stored under either key, the header is on and cleanup is not skipped.
        QVERIFY(loader->useCustomSaveFileHeader());
        QVERIFY(!loader->skipCleanupOnSave());

        // A value already stored under the key reaches a new loader at once; later changes follow.
        Setting header(QStringLiteral("UseCustomSaveFileHeader"), true, 2, 0, QStringLiteral("Dev Settings"));
        header.setValue(false);
        Setting cleanup(QStringLiteral("SkipCleanupOnSave"), false, 2, 0, QStringLiteral("General Settings"));
        cleanup.setValue(true);
        SaveFileLoader other(nullptr, serializer.get());
        QVERIFY(!other.useCustomSaveFileHeader());
        QVERIFY(other.skipCleanupOnSave());
        // Shows that a living loader follows changes, and also brings the shared settings back to
        // the values checked at the start, on which later tests depend.
        header.setValue(true);
        cleanup.setValue(false);
        QVERIFY(other.useCustomSaveFileHeader());
        QVERIFY(!other.skipCleanupOnSave());
    }

    void classifies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("applicationVersion");
        QTest::addColumn<bool>("isStreamFile");
        QTest::addColumn<int>("imageCount");
        QTest::addColumn<QList<Section>>("sections");
        QTest::addColumn<qint64>("tableOffset");
        QTest::addColumn<qint64>("headerEnd");
        // Where the checksum starts; -1: the whole file; -2: no checksum at all.
        QTest::addColumn<qint64>("checkedStart");

        // An empty file is no error: it gets a version and an application version but no checksum,
        // hence -2.
        QTest::newRow("empty") << writeNew({}) << "2.1.1" << "2.1.0" << false << 0 << QList<Section>() << 0LL << 0LL
                               << -2LL;
        QTest::newRow("scene database") << makeDatabase() << "2.1.1" << "2.1.0" << false << 0 << QList<Section>()
                                        << 0LL << 0LL << -1LL;
        QTest::newRow("user version 300000") << makeDatabase(300000) << "3.0.0" << "2.1.0" << false << 0
                                             << QList<Section>() << 0LL << 0LL << -1LL;
        for (const QByteArray& thumbnail : { jpegThumbnail(), QByteArray("none") }) {
            const auto [path, original] = makeHeaderFile(thumbnail);
            // version, counts, offset, application version, checksum, extra data
            const qint64 checked = (4 + 6) + 4 + 8 + (4 + 10) + (4 + 64);
            // The fixed fields add up to 10 + 4 + 8 + 14 + 68 = 104 bytes. The extra data adds its
            // 4-byte length and the thumbnail, so "none" ends the header at 112. The table offset
            // field holds the old database size, which is where the displaced head begins.
            QTest::addRow("2.1 header, %s", thumbnail == "none" ? "none" : "thumbnail")
                << path << "2.1" << "2.1.0" << true << 0 << QList<Section>() << qint64(original.size())
                << checked + 4 + thumbnail.size() << checked;
        }
        // The layout changes at 1.4 (offset and table), 1.6 (two counts), 1.9 (application
        // version) and 1.10 (checksum), and the list has a version on either side of each change.
        for (const char* version : { "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "1.10" }) {
            const StreamFile file = streamFile(QLatin1String(version), 3);
            const bool hasTable = versionAtLeast(QLatin1String(version), "1.4");
            // headerEnd is given twice because in these versions the checked range begins right
            // where the header ends.
            QTest::addRow("stream %s", version)
                << writeNew(file.bytes) << QString::fromLatin1(version)
                << (versionAtLeast(QLatin1String(version), "1.9") ? QStringLiteral("2.1.0") : QString()) << true << 3
                << (hasTable ? file.sections : QList<Section>()) << file.tableOffset << file.headerEnd
                << file.headerEnd;
        }
    }

    void classifies()
    {
        QFETCH(QString, path);
        QFETCH(QString, version);
        QFETCH(QString, applicationVersion);
        QFETCH(bool, isStreamFile);
        QFETCH(int, imageCount);
        QFETCH(QList<Section>, sections);
        QFETCH(qint64, tableOffset);
        QFETCH(qint64, headerEnd);
        QFETCH(qint64, checkedStart);
        QVERIFY(!path.isEmpty());
        // Kept to compute the expected sum and size, and to show at the end that reading left the
        // file unchanged.
        const QByteArray before = readAll(path);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Metadata metadata = loader->readMetadata(&file);
        QVERIFY2(!metadata.error.isSet(), qPrintable(metadata.error.toUntranslatedString()));
        QVERIFY(metadata.headerComplete);
        QCOMPARE(metadata.version, version);
        QCOMPARE(metadata.applicationVersion, applicationVersion);
        QCOMPARE(metadata.isStreamFile, isStreamFile);
        QCOMPARE(int(metadata.imageCount), imageCount);
        // The image count serves as expected item count too: streamFile writes the same number for
        // both, and the databases report 0 for both.
        QCOMPARE(int(metadata.itemCount), imageCount);
        QCOMPARE(metadata.imageSections, sections);
        QCOMPARE(metadata.tableOffset, tableOffset);
        QCOMPARE(metadata.headerEnd, headerEnd);
        QCOMPARE(metadata.fileSize, qint64(before.size()));
        if (checkedStart == -2) {
            QVERIFY(metadata.actualChecksum.isEmpty());
        } else {
            // The -1 of a plain database becomes 0 here, which takes the sum over the whole file.
            QCOMPARE(metadata.actualChecksum, md5Hex(before.mid(std::max<qint64>(0, checkedStart))));
            // This holds for files without a stored checksum as well, such as a database or a 1.2
            // stream: the loader has to report the computed sum as the loaded one, so comparing
            // the two finds no damage.
            QCOMPARE(metadata.loadedChecksum, metadata.actualChecksum);
        }
        // Checksum and table lie behind the header, so the loader has to come back to its end,
        // where a caller can go on reading the scene state.
        if (isStreamFile)
            QCOMPARE(file.pos(), headerEnd);
        file.close();
        QCOMPARE(readAll(path), before);
    }

    void placeholderChecksumIsAMismatch()
    {
        // A wrong checksum does not set an error. The loader only reports both sums and leaves the
        // comparison to its caller.
        const StreamFile stream = streamFile(QStringLiteral("1.10"), 2, false);
        const Metadata metadata = read(writeNew(stream.bytes));
        QVERIFY(!metadata.error.isSet());
        QCOMPARE(metadata.loadedChecksum, placeholder);
        QCOMPARE(metadata.actualChecksum, md5Hex(stream.bytes.mid(stream.checksumPosition + 68)));
        QVERIFY(metadata.loadedChecksum != metadata.actualChecksum);
    }

    void databaseRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("thumbnail");
        QTest::newRow("thumbnail") << jpegThumbnail();
        QTest::newRow("none") << QByteArray("none");
    }

    void databaseRoundTrip()
    {
        QFETCH(QByteArray, thumbnail);
        QString checksum;
        const auto [path, original] = makeHeaderFile(thumbnail, &checksum);
        QVERIFY(!path.isEmpty());
        const QByteArray moved = readAll(path);
        // The header now occupies the place of the SQLite signature, so the file no longer opens
        // as a plain database.
        QVERIFY(!moved.startsWith("SQLite format 3"));

        const Metadata metadata = read(path);
        QVERIFY(!metadata.error.isSet());
        QCOMPARE(metadata.version, QStringLiteral("2.1"));
        QCOMPARE(metadata.applicationVersion, QStringLiteral("2.1.0"));
        QCOMPARE(metadata.itemCount, qint16(0));
        QCOMPARE(metadata.imageCount, qint16(0));
        QCOMPARE(metadata.loadedChecksum, checksum);
        QCOMPARE(metadata.actualChecksum, checksum);
        // The returned checksum starts behind the 104 fixed bytes, so it covers the thumbnail, the
        // rest of the database and the moved head.
        QCOMPARE(checksum, md5Hex(moved.mid(104)));
        QCOMPARE(metadata.tableOffset, qint64(original.size()));
        QCOMPARE(metadata.headerEnd, qint64(104 + 4 + thumbnail.size()));
        // As many bytes are appended as the header displaces, so the file grows by exactly the
        // header length.
        QCOMPARE(metadata.fileSize, qint64(original.size()) + metadata.headerEnd);
        QCOMPARE(moved.mid(108, thumbnail.size()), thumbnail);
        QVERIFY(SaveFileLoader::canRestoreDatabaseHead(metadata));

        // Restoring changes a file in place, so it is done on a copy.
        const QString copy = newPath(QStringLiteral("working"));
        QVERIFY(QFile::copy(path, copy));
        {
            // The block closes the file before its bytes are compared and another process opens
            // it.
            QFile file(copy);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const auto restored = SaveFileLoader::restoreDatabaseHead(&file, metadata.tableOffset, metadata.headerEnd);
            QVERIFY(restored.isOk());
        }
        QCOMPARE(readAll(copy), original);

        // Needs the sqlite3 program on the search path. It reads the restored copy independently
        // of the loader and prints one line for each of the three statements.
        QProcess cli;
        cli.start(QStringLiteral("sqlite3"),
                  { copy, QStringLiteral("PRAGMA integrity_check; PRAGMA user_version; SELECT name FROM items;") });
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                 QStringList({ "ok", "200101", "first" }));
    }

    void headMoveRefusesShortDatabase()
    {
        // Even the shortest header, with "none", takes 112 bytes and so does not fit into 50. The
        // call has to fail before it writes anything.
        const QByteArray bytes(50, 'd');
        const QString path = writeNew(bytes);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const Result<QString> result = loader->moveDatabaseHeadBehindHeader(&file, QByteArray("none"));
        QCOMPARE(result.error().code(), ErrorCodes::saveheadererr);
        file.close();
        QCOMPARE(readAll(path), bytes);
    }

    // A header longer than the database would overwrite the very bytes moved behind it: the
    // thumbnail gives way to "none" and the database stays whole.
    void longThumbnailGivesWayToNone()
    {
        const QString path = makeDatabase();
        const QByteArray original = readAll(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // A thumbnail as long as the database makes a header of 108 bytes more than the database,
        // so the fallback is certain to be needed.
        const Result<QString> result = loader->moveDatabaseHeadBehindHeader(&file, QByteArray(original.size(), 'j'));
        QVERIFY(result.isOk());
        file.close();
        const QByteArray moved = readAll(path);
        QCOMPARE(moved.mid(108, 4), QByteArray("none"));

        const Metadata metadata = read(path);
        QVERIFY(!metadata.error.isSet());
        // The sum returned by the move must match the header with "none" that was really written,
        // not the one first asked for.
        QCOMPARE(metadata.actualChecksum, result.value());
        QCOMPARE(metadata.headerEnd, qint64(104 + 4 + 4));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(SaveFileLoader::restoreDatabaseHead(&file, metadata.tableOffset, metadata.headerEnd).isOk());
        file.close();
        QCOMPARE(readAll(path), original);
    }

    void damaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("headerComplete");

        // The rows start from intact files and change one thing each, so the expected code belongs
        // to that one damage. The codes are compared by name.
        const StreamFile v110 = streamFile(QStringLiteral("1.10"), 3);
        const QStringList fields { "version", "counts", "table offset", "application version" };
        for (int i = 0; i < fields.size(); ++i) {
            // headerComplete turns true once the application version is read. Only the cut after
            // index 3 leaves that field whole; the missing checksum then still gives an error.
            QTest::addRow("1.10 cut after %s", qPrintable(fields.at(i)))
                << v110.bytes.left(v110.fieldEnds.at(i)) << "streampastenderr" << (i == 3);
            QTest::addRow("1.10 cut inside %s", qPrintable(fields.at(i)))
                << v110.bytes.left(v110.fieldEnds.at(i) - 1) << "streampastenderr" << false;
        }
        // The header is whole here, but the table offset points past the end of the shortened
        // file.
        QTest::newRow("1.10 cut after checksum") << v110.bytes.left(v110.fieldEnds.at(4)) << "metadataerr" << true;
        QTest::newRow("1.10 cut inside the table")
            << v110.bytes.left(v110.bytes.size() - 1) << "metadataerr" << true;
        // The version takes 4 + 6 = 10 bytes and the count 4, so 12 bytes end halfway through the
        // count.
        QTest::newRow("1.2 cut inside the count") << streamFile("1.2", 1).bytes.left(12) << "streampastenderr"
                                                 << false;

        const QByteArray none("none");
        const StreamFile v21 = streamFile(QStringLiteral("2.1"), 0, true, none);
        QTest::newRow("2.1 cut after checksum") << v21.bytes.left(v21.fieldEnds.at(4)) << "streampastenderr" << true;
        QTest::newRow("2.1 cut inside extra data") << v21.bytes.left(v21.headerEnd - 1) << "streampastenderr"
                                                  << true;
        // The length of the extra data directly follows the checksum, at fieldEnds.at(4). As a
        // signed 32-bit number 0x80000000 is negative.
        auto withExtraLength = [&](quint32 length) {
            QByteArray bytes = v21.bytes;
            qToBigEndian<quint32>(length, bytes.data() + v21.fieldEnds.at(4));
            return bytes;
        };
        QTest::newRow("extra data length past the end") << withExtraLength(0x7FFFFFF0) << "streampastenderr" << true;
        QTest::newRow("negative extra data length") << withExtraLength(0x80000000) << "streampastenderr" << true;

        // The item count comes first and the image count 2 bytes later. The table has room for
        // three entries, 60 bytes, while four would need 80.
        auto withCounts = [&](qint16 items, qint16 images) {
            QByteArray bytes = v110.bytes;
            qToBigEndian<qint16>(items, bytes.data() + v110.countsPosition);
            qToBigEndian<qint16>(images, bytes.data() + v110.countsPosition + 2);
            return bytes;
        };
        QTest::newRow("more images than entries") << withCounts(3, 4) << "metadataerr" << true;
        QTest::newRow("image count the table cannot hold") << withCounts(3, 32767) << "metadataerr" << true;
        QTest::newRow("negative image count") << withCounts(3, -3) << "metadataerr" << true;
        QTest::newRow("negative item count") << withCounts(-1, 3) << "metadataerr" << true;

        // The offset field starts where the counts end, at fieldEnds.at(1), which is byte 16 for
        // 1.10.
        auto withOffset = [&](qint64 offset) {
            QByteArray bytes = v110.bytes;
            qToBigEndian<qint64>(offset, bytes.data() + v110.fieldEnds.at(1));
            return bytes;
        };
        QTest::newRow("table offset past the end") << withOffset(qint64(1) << 40) << "metadataerr" << true;
        QTest::newRow("negative table offset") << withOffset(-20) << "metadataerr" << true;

        // Entry fields: id at +0, start at +4, end at +12.
        auto withEntry = [&](int entry, int field, qint64 value) {
            QByteArray bytes = v110.bytes;
            char* at = bytes.data() + v110.tableOffset + entry * 20 + field;
            if (field == 0)
                qToBigEndian<qint32>(qint32(value), at);
            else
                qToBigEndian<qint64>(value, at);
            return bytes;
        };
        // Valid entries stay inside the file, start no earlier than the previous one ends, end no
        // earlier than they start and have no negative id. This row and the next three break one
        // of these rules each.
        QTest::newRow("entry past the end") << withEntry(2, 12, v110.bytes.size() + 1) << "imgsectdataerr" << true;
        QTest::newRow("entry before the previous") << withEntry(1, 4, v110.sections.at(0).end - 1)
                                                   << "imgsectdataerr" << true;
        QTest::newRow("entry ending before it starts")
            << withEntry(0, 12, v110.sections.at(0).start - 1) << "imgsectdataerr" << true;
        QTest::newRow("negative item id") << withEntry(0, 0, -1) << "imgsectdataerr" << true;

        // The file starts with the byte length of the version string, so overwriting the first 4
        // bytes damages only that length.
        QByteArray hugeVersion = v110.bytes;
        qToBigEndian<quint32>(0x7FFFFFF0, hugeVersion.data());
        QTest::newRow("version length past the end") << hugeVersion << "streampastenderr" << false;
        QByteArray oddVersion = v110.bytes;
        // UTF-16 text has an even number of bytes, so 9 counts as corrupt data rather than as a
        // read past the end.
        qToBigEndian<quint32>(9, oddVersion.data());
        QTest::newRow("odd version length") << oddVersion << "streamcorrupterr" << false;
        // The text itself can be read, so the header counts as complete and the error comes from
        // its meaning.
        QTest::newRow("version that is no version") << streamFile("1.x", 0).bytes << "metadataerr" << true;
        // Three bytes do not even hold the 4-byte length of the version string.
        QTest::newRow("garbage") << QByteArray(3, '\x7f') << "streampastenderr" << false;
    }

    void damaged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, code);
        QFETCH(bool, headerComplete);
        const QString path = writeNew(bytes);
        const Metadata metadata = read(path);
        QVERIFY(metadata.error.isSet());
        QCOMPARE(metadata.error.codeName(), code);
        QVERIFY(metadata.error.details().isEmpty());
        QCOMPARE(metadata.headerComplete, headerComplete);
        // An incomplete header must not leave half-read values behind, so these fields keep their
        // empty state even if the version itself could be read.
        if (!headerComplete) {
            QVERIFY(metadata.version.isEmpty());
            QVERIFY(metadata.actualChecksum.isEmpty());
            QCOMPARE(metadata.tableOffset, qint64(0));
        }
        QCOMPARE(readAll(path), bytes);
    }

    void nullExtraDataIsEmpty()
    {
        const StreamFile v21 = streamFile(QStringLiteral("2.1"), 0, true, QByteArray("none"));
        QByteArray bytes = v21.bytes;
        // QDataStream marks a null byte array with the length 0xFFFFFFFF and no data. It must not
        // count as a length past the end, so the header ends right after these 4 bytes.
        qToBigEndian<quint32>(0xFFFFFFFF, bytes.data() + v21.fieldEnds.at(4));
        const Metadata metadata = read(writeNew(bytes));
        QVERIFY(!metadata.error.isSet());
        QCOMPARE(metadata.headerEnd, v21.fieldEnds.at(4) + 4);
    }

    void lockedDatabase()
    {
        const QString path = makeDatabase();
        const QByteArray before = readAll(path);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(db.open());
        {
            QSqlQuery query(db);
            // An exclusive transaction keeps other connections from reading the database while the
            // loader tries to.
            QVERIFY2(query.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(query.lastError().text()));
        }
        const Metadata metadata = read(path);
        {
            QSqlQuery query(db);
            query.exec(QStringLiteral("ROLLBACK"));
        }
        db.close();
        // The handle has to be let go before removeDatabase, which would otherwise find the
        // connection in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));

        // Checked only after the lock is released, since a failing check returns from the function
        // at once and would leave the connection open.
        QCOMPARE(metadata.error.kind(), int(Error::Inaccessible));
        QVERIFY(metadata.version.isEmpty());
        QVERIFY(metadata.applicationVersion.isEmpty());
        QVERIFY(metadata.actualChecksum.isEmpty());
        QVERIFY(metadata.loadedChecksum.isEmpty());
        QVERIFY(metadata.imageSections.isEmpty());
        QCOMPARE(readAll(path), before);
    }

    void writeHeaderLayout_data()
    {
        QTest::addColumn<bool>("validState");
        QTest::addColumn<QByteArray>("extraData");
        QTest::newRow("state and extra data") << true << QByteArray("thumb");
        QTest::newRow("invalid state, no extra data") << false << QByteArray();
    }

    void writeHeaderLayout()
    {
        QFETCH(bool, validState);
        QFETCH(QByteArray, extraData);
        // Left at its defaults this counts as an invalid state, for which writeHeader writes
        // nothing.
        SceneStateData state;
        if (validState) {
            state.nextItemId = 12;
            state.sceneRect = QRectF(-10, -20, 300, 200);
            state.viewTransform = QTransform::fromScale(2, 2);
            state.horizontalScroll = 5;
            state.verticalScroll = -6;
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadWrite);
        QDataStream stream(&buffer);
        stream.setVersion(19);
        SaveFileLoader::HeaderPositions positions;
        QVERIFY(SaveFileLoader::writeHeader(stream, QStringLiteral("1.10"), QStringLiteral("2.1.0"), 4, 2, state,
                                            extraData, positions));
        // Counted from the start: the version takes 4 + 8 bytes and the counts 4, so the offset
        // field is at 16, the checksum at 16 + 8 + 14 = 38 and the checked range starts at 38 + 68
        // = 106.
        QCOMPARE(positions.tableOffset, qint64(4 + 8 + 4));
        QCOMPARE(positions.checksum, positions.tableOffset + 8 + 4 + 10);
        QCOMPARE(positions.checkedStart, positions.checksum + 68);

        buffer.seek(0);
        QString version, applicationVersion, checksum;
        qint16 items = 0, images = 0;
        qint64 offset = -1;
        stream >> version >> items >> images >> offset >> applicationVersion >> checksum;
        QCOMPARE(version, QStringLiteral("1.10"));
        QCOMPARE(items, qint16(4));
        QCOMPARE(images, qint16(2));
        // Offset and checksum are written as zero and placeholder; the returned positions tell a
        // caller where to fill in the real values.
        QCOMPARE(offset, qint64(0));
        QCOMPARE(applicationVersion, QStringLiteral("2.1.0"));
        QCOMPARE(checksum, placeholder);
        // Empty extra data leaves out the whole field, its length included. The atEnd check below
        // would find 4 stray bytes otherwise.
        if (!extraData.isEmpty()) {
            QByteArray extra;
            stream >> extra;
            QCOMPARE(extra, extraData);
        }
        if (validState) {
            qint32 counter = 0, horizontal = 0, vertical = 0;
            QRectF rect;
            QTransform transform;
            stream >> counter >> rect >> transform >> horizontal >> vertical;
            QCOMPARE(counter, 12);
            QCOMPARE(rect, state.sceneRect);
            QCOMPARE(transform, state.viewTransform);
            QCOMPARE(horizontal, 5);
            QCOMPARE(vertical, -6);
        }
        QVERIFY(stream.status() == QDataStream::Ok);
        // Nothing may follow the fields read above, so a field written in excess fails here.
        QVERIFY(buffer.atEnd());
    }

    void writeHeaderStopsWhenOffsetCannotBeSkipped()
    {
        // A device that cannot seek keeps what was written before the table offset and nothing more.
        class Pipe : public QIODevice
        {
        public:
            QByteArray written;
            // Being sequential makes QIODevice refuse to seek, which is the failure this test
            // needs.
            bool isSequential() const override { return true; }

        protected:
            qint64 readData(char*, qint64) override { return -1; }
            qint64 writeData(const char* data, qint64 length) override
            {
                written.append(data, length);
                return length;
            }
        } pipe;
        pipe.open(QIODevice::WriteOnly);
        QDataStream stream(&pipe);
        stream.setVersion(19);
        SaveFileLoader::HeaderPositions positions;
        // Qt warns about seeking on such a device. Announcing the message keeps it out of the
        // output and also makes the test fail if no such warning comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("seek"));
        QVERIFY(!SaveFileLoader::writeHeader(stream, QStringLiteral("2.1"), QStringLiteral("2.1.0"), 0, 0,
                                             SceneStateData(), QByteArray("none"), positions));
        // The version with its length, 4 + 6, and two 16-bit counts: 14 bytes, with nothing of the
        // offset or later fields.
        QCOMPARE(pipe.written.size(), 4 + 6 + 2 + 2);
        // The checksum position must not be set, as the write stopped before that field.
        QCOMPARE(positions.checksum, qint64(-1));
    }
};

QTEST_MAIN(TestSceneHeader)
#include "tst_sceneheader.moc"
