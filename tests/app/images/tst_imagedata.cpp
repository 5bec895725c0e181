/*
 * Checks the image record: when it counts as loadable, how it is filled from a file, how a linked
 * image is looked for after its scene has moved, and what survives a stream round trip. Slots
 * ending in _data fill a table, and the slot of the same name then runs once per row, fetching the
 * columns by name. The tests share no state; each builds its own records, and those that need
 * files put them in a temporary folder that is removed afterwards.
 */
#include "helper_ImageFixtures.h"

#include "images/ImageData.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Qt Test finds the private slots through the meta-object and runs them in declaration order, so a
// new slot becomes a test without being registered elsewhere.
class TestImageData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isLoadable_data();
    void isLoadable();
    void loadFileReadsBytesAndSuffix();
    void readFailures();
    void linkedSpecialFilesAreMissingImages_data();
    void linkedSpecialFilesAreMissingImages();
    void linkedSearch_data();
    void linkedSearch();
    void linkedSearchLogsTries();
    void loadedLinkedImageIsNotSearched();
    void unsavedSceneSearchesNoRoot();
    void streamRoundTrip();
};

void TestImageData::isLoadable_data()
{
    QTest::addColumn<int>("linked");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("loadable");
    QTest::newRow("linked with path") << 1 << "/a.png" << QByteArray() << true;
    QTest::newRow("linked without path") << 1 << "" << QByteArray() << false;
    QTest::newRow("embedded with bytes") << 0 << "" << QByteArray("x") << true;
    // The path is set on purpose: it does not help an embedded image, which needs bytes. The array
    // is empty but not null, so the answer depends on its length.
    QTest::newRow("embedded without bytes") << 0 << "/a.png" << QByteArray("") << false;
}

void TestImageData::isLoadable()
{
    QFETCH(int, linked);
    QFETCH(QString, source);
    QFETCH(QByteArray, data);
    QFETCH(bool, loadable);
    ImageData record;
    record.linked = linked;
    record.source = source;
    record.data = data;
    QCOMPARE(record.isLoadable(), loadable);
}

void TestImageData::loadFileReadsBytesAndSuffix()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.JPG"));
    QVERIFY(Fixtures::writeFile(path, "bytes"));
    ImageData record;
    QVERIFY(record.loadFile(path).isOk());
    QCOMPARE(record.origin, path);
    QCOMPARE(record.source, path);
    QCOMPARE(record.data, QByteArray("bytes"));
    // The suffix keeps the case it has in the file name: "photo.JPG" gives "JPG", not "jpg".
    QCOMPARE(record.format, QStringLiteral("JPG"));
}

void TestImageData::readFailures()
{
    QTemporaryDir dir;
    ImageData record;
    record.origin = dir.filePath(QStringLiteral("missing.png"));
    // readImageFile takes the path from origin; source stays unset here. The outer error says that
    // the image failed, its first detail says why.
    Result<EmptyResultType> result = readImageFile(record);
    QCOMPARE(result.error().codeName(), QStringLiteral("imgdatafileerr"));
    QCOMPARE(result.error().kind(), 2);
    QCOMPARE(result.error().details().first().codeName(), QStringLiteral("imgdatafilemissing"));
    QCOMPARE(result.error().details().first().args(), QList<QVariant> { record.origin });

    // It exists but cannot be read: the file's own error, not a missing file.
    record.origin = dir.path();
    // A value set beforehand shows that a failed read leaves format as it was.
    record.format = QStringLiteral("kept");
    result = readImageFile(record);
    QCOMPARE(result.error().codeName(), QStringLiteral("imgdatafileerr"));
    QCOMPARE(result.error().details().first().codeName(), QStringLiteral("filerr"));
    QCOMPARE(record.format, QStringLiteral("kept"));
    QVERIFY(record.data.isNull());
}

void TestImageData::linkedSpecialFilesAreMissingImages_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    // "fifo" is a marker, not a path: the test creates the pipe itself in its temporary folder.
    QTest::newRow("pipe without a writer") << QStringLiteral("fifo");
    QTest::newRow("system file reporting no size") << QStringLiteral("/proc/self/pagemap");
}

void TestImageData::linkedSpecialFilesAreMissingImages()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    if (target == QLatin1String("fifo")) {
        // Opening a pipe for reading normally waits until a writer opens it, and none ever does
        // here, so a loader that opened it first would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        if (!QFile::exists(target))
            QSKIP("the system has no such file");
        // The link has an ordinary image name, so the loader has to judge the file behind it, not
        // the name or the link.
        QVERIFY(QFile::link(target, path));
    }
    ImageData record;
    record.source = path;
    record.linked = 1;
    // Neither blocks nor reads without end: each is refused as no regular file.
    const Result<EmptyResultType> result = record.loadLinkedImage(dir.path(), dir.path());
    QVERIFY(result.hasError());
    QCOMPARE(result.error().codeName(), QStringLiteral("imgdatafileerr"));
    QCOMPARE(result.error().details().first().codeName(), QStringLiteral("filerr"));
    // value(0) yields an invalid variant when there are no arguments, so the comparison fails
    // instead of reading past the end.
    QCOMPARE(result.error().details().first().args().value(0).toString(), QStringLiteral("Not a regular file."));
    QVERIFY(record.data.isNull());
}

void TestImageData::linkedSearch_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("savedFolder");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("found");

    // Paths below are relative to the test's folder: "scene" is where the scene now lies.
    QTest::newRow("at its path") << "@/pics/cat.png" << "/old" << "pics/cat.png" << true;
    // The source is tried under the new scene folder with ever fewer leading parts:
    // "scene/old/refs/cat.png" is absent, "scene/refs/cat.png" is a hit.
    QTest::newRow("tree moved along") << "/old/refs/cat.png" << "/old" << "scene/refs/cat.png" << true;
    QTest::newRow("file name beside the scene") << "/old/refs/cat.png" << "/old" << "scene/cat.png" << true;
    // The part after the old folder is "../pics/cat.png". Under "scene" this leads to
    // "scene/../pics/cat.png", which is "pics/cat.png".
    QTest::newRow("beside the old folder") << "/data/old/../pics/cat.png" << "/data/old" << "pics/cat.png" << true;
    QTest::newRow("drive letters") << "D:/old/refs/x/cat.png" << "D:/old/refs" << "scene/x/cat.png" << true;
    // A matching file name is not enough: folders beside the scene are not scanned for it.
    QTest::newRow("nowhere") << "/old/refs/cat.png" << "/old" << "elsewhere/cat.png" << false;
}

void TestImageData::linkedSearch()
{
    QFETCH(QString, source);
    QFETCH(QString, savedFolder);
    QFETCH(QString, existing);
    QFETCH(bool, found);
    QTemporaryDir dir;
    const QString searchDir = dir.filePath(QStringLiteral("scene"));
    // The folder must exist even when a row puts nothing in it, because the system cannot resolve
    // "scene/../pics" without it.
    QDir().mkpath(searchDir);
    QVERIFY(Fixtures::writeFile(dir.filePath(existing), "image bytes"));
    ImageData record;
    record.linked = 1;
    // Rows cannot know the temporary folder's name, so "@" stands for it.
    record.source = QString(source).replace(QLatin1Char('@'), dir.path());
    const Result<EmptyResultType> result = record.loadLinkedImage(searchDir, savedFolder);
    if (!found) {
        QCOMPARE(result.error().codeName(), QStringLiteral("imgdatafileerr"));
        QCOMPARE(result.error().kind(), 2);
        QCOMPARE(result.error().details().first().args(), QList<QVariant> { record.source });
        QVERIFY(record.data.isNull());
        return;
    }
    QVERIFY2(result.isOk(), qPrintable(result.error().toUntranslatedString()));
    // The path found may still contain ".." or pass through a link, so both sides are reduced to
    // canonical form before comparing.
    QCOMPARE(QFileInfo(record.source).canonicalFilePath(), QFileInfo(dir.filePath(existing)).canonicalFilePath());
    QCOMPARE(record.origin, record.source);
    QCOMPARE(record.data, QByteArray("image bytes"));
    QCOMPARE(record.format, QStringLiteral("png"));
}

void TestImageData::linkedSearchLogsTries()
{
    QTemporaryDir dir;
    // This folder is never created, so no try can succeed and the search runs through all its
    // tails.
    const QString searchDir = dir.filePath(QStringLiteral("moved"));
    ImageData record;
    record.linked = 1;
    record.source = QStringLiteral("/nowhere//refs/cat.png");
    // Expected messages must be registered before the call that logs them. One that never arrives
    // fails the test, but their order is not checked.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Searching for missing linked image \"/nowhere//refs/cat.png\" :$")));
    // The doubled "/" keeps its empty part: one tail starts with "/".
    for (const QString& tail : { QStringLiteral("nowhere//refs/cat.png"), QStringLiteral("/refs/cat.png"),
                                 QStringLiteral("refs/cat.png"), QStringLiteral("cat.png") })
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("    Searched \"%1/%2\"").arg(searchDir, tail)));
    QVERIFY(record.loadLinkedImage(searchDir, QStringLiteral("/nowhere")).hasError());
}

void TestImageData::loadedLinkedImageIsNotSearched()
{
    ImageData record;
    record.linked = 1;
    record.source = QStringLiteral("/does/not/exist.png");
    // Empty but not null, which counts as already loaded. With a null array the missing path would
    // be searched for and the call would fail.
    record.data = QByteArray("");
    QVERIFY(record.loadLinkedImage(QStringLiteral("/tmp"), QString()).isOk());
    QCOMPARE(record.source, QStringLiteral("/does/not/exist.png"));
}

void TestImageData::unsavedSceneSearchesNoRoot()
{
    // "/tmp" exists at the root: an empty scene folder must not turn the tail "tmp" into "/tmp".
    ImageData record;
    record.linked = 1;
    record.source = QStringLiteral("/gone/tmp");
    const Result<EmptyResultType> result = record.loadLinkedImage(QString(), QString());
    QCOMPARE(result.error().codeName(), QStringLiteral("imgdatafileerr"));
    // A successful search replaces source with the path found, so the old value must still be
    // here.
    QCOMPARE(record.source, QStringLiteral("/gone/tmp"));
}

void TestImageData::streamRoundTrip()
{
    ImageData record;
    record.origin = QStringLiteral("https://example.com/page");
    record.source = QStringLiteral("https://example.com/cat.png");
    record.format = QStringLiteral("PNG");
    // The length is 9: the byte 0x89 plus the eight characters of "PNG data". The first byte lies
    // outside ASCII, so any text conversion on the way would show.
    record.data = QByteArray("\x89PNG data", 9);
    record.size = QSize(30, 20);
    record.linked = 1;
    record.storedSize = QSize(60, 40);
    record.hasAlpha = true;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Writer and reader must set the same version, since it decides how Qt types are encoded.
        out.setVersion(QDataStream::Qt_5_13);
        out << record;
    }
    ImageData read;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_13);
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.origin, record.origin);
    QCOMPARE(read.source, record.source);
    QCOMPARE(read.format, record.format);
    QCOMPARE(read.data, record.data);
    QCOMPARE(read.size, record.size);
    QCOMPARE(read.linked, record.linked);
    // Decoding results are not part of the exchange.
    QCOMPARE(read.storedSize, QSize(-1, -1));
    QVERIFY(!read.hasAlpha);

    // A cut stream leaves the record alone.
    ImageData untouched;
    untouched.source = QStringLiteral("kept");
    // Only the last three bytes are gone, so much of the record can still be read. The reader must
    // therefore hold back what it has until the whole record has arrived.
    QDataStream cut(bytes.left(bytes.size() - 3));
    cut.setVersion(QDataStream::Qt_5_13);
    cut >> untouched;
    QVERIFY(cut.status() != QDataStream::Ok);
    QCOMPARE(untouched.source, QStringLiteral("kept"));
}

// Runs with a core application only, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestImageData)
#include "tst_imagedata.moc"
