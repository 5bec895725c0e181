// The desktop's thumbnailer of scene files, run as the file manager runs it: a process of its own
// on scenes that the program saved, and on files that are cut short or made to harm.
#include "../../framework/reading/helper_CostlyPictures.h"
#include "helper_MainWindowFixture.h"

#include "core/SettingsHandler.h"
#include "files/SaveLoadHandler.h"
#include "scene/GraphicsScene.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "storage/SceneDatabase.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

namespace {

// Saves three scenes once through a real main window, then starts the thumbnailer binary afresh
// for each test row and judges it by its exit code, its error output and what lies on disk.
// initTestCase has to succeed first, since the tests read or copy the scenes it saved, while init
// gives each row an output folder of its own. Bad inputs are made by cutting bytes off, by writing
// stream headers by hand or by running SQL on a database. Exit code 0 stands for a written
// picture, 1 for a refused input or output and 2 for refused arguments.
const QString thumbnailerPath = QStringLiteral(BRIMLOW_BIN_DIR "/brimlow-thumbnailer");

// A file that cannot be opened gives the same empty array as an empty file, so a caller that must
// tell them apart checks for existence itself.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as failure. An empty array writes 0 bytes, which equals its size, so the
// empty file case still creates the file and returns true.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    // The buffer writes straight into bytes through the pointer, so bytes is declared first and
    // outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A real JPEG whose frame header claims the given size.
QByteArray jpegClaiming(int width, int height)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes = encoded(image, "JPEG");
    // FF C0 marks a baseline frame header. After the marker come two bytes of length and one of
    // precision, so the height starts at offset 5 and the width at offset 7.
    const qsizetype frame = bytes.indexOf(QByteArray("\xff\xc0", 2));
    if (frame < 0)
        return {};
    // JPEG stores both sizes high byte first in 16 bits: 60000 is 0xEA60, written as EA and then
    // 60. The compressed data stays that of the 16 by 16 picture.
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xff);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xff);
    return bytes;
}

// A stream file's header: the version, the counts and the table offset, then the fields given.
template <typename... Fields>
QByteArray streamHeader(const QString& version, const Fields&... fields)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The casts fix each field's width, since QDataStream writes a qint16 as 2 bytes and a qint64
    // as 8. A QString goes out as a 32-bit count of bytes and then UTF-16 text, so a bare quint32
    // in the fields can pose as the length of a text that is not there.
    stream << version << qint16(1) << qint16(1) << qint64(0);
    (stream << ... << fields);
    return bytes;
}

// Runs the statements in order on the SQLite file at path, creating the file when it is missing,
// which the endless view case relies on. The bound bytes go to each statement whose text holds a
// question mark.
bool runSql(const QString& path, const QStringList& statements, const QByteArray& bound = QByteArray())
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("thumbnailer-test"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            ok = ok && query.prepare(statement);
            if (statement.contains(QLatin1Char('?')))
                query.addBindValue(bound);
            // Once a step has failed, ok stays false and the short circuit keeps later statements
            // from running, so a half-prepared input is reported and not tested.
            ok = ok && query.exec();
        }
        db.close();
    }
    // The block above ends first so that db and its queries are gone: Qt warns that a connection
    // is still in use if it is removed while they live. Removing it also frees the fixed name for
    // the next call.
    QSqlDatabase::removeDatabase(QStringLiteral("thumbnailer-test"));
    return ok;
}

} // namespace

class TestThumbnailer : public QObject
{
    Q_OBJECT

    MainWindowFixture fixture;
    // Kept for the whole run. Rows that need a damaged or edited scene work on a copy in outputs,
    // so the order of the tests does not matter.
    QTemporaryDir scenes;
    // Replaced by init before each row, which also deletes the previous row's folder with all that
    // was left in it.
    std::unique_ptr<QTemporaryDir> outputs;

    QString scene(const char* name) const { return scenes.filePath(QString::fromLatin1(name)); }

    // The exit code, or -1 when it crashed or did not end. What it wrote to its error output goes
    // into *errors when given, else to the test's.
    int run(const QStringList& arguments, QByteArray* errors = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(errors ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
        process.start(thumbnailerPath, arguments);
        // A minute is the limit for inputs built to run forever: a thumbnailer that hangs on one
        // gives -1, which no test accepts. A program that fails to start ends here too. The second
        // wait lets the killed process end before its QProcess is destroyed.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        if (errors)
            *errors = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    bool saveScene(MainWindow* window, const QString& path)
    {
        // The spy is in place before save is called, so a signal sent during the call is counted
        // as well. If none comes within 30 seconds, the && stops before first() is called on an
        // empty list.
        QSignalSpy saved(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::saveFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->save(path, SaveLoadHandler::SaveAs);
        return QTest::qWaitFor([&saved] { return saved.count() > 0; }, 30000) && saved.first().at(2).toBool()
            && QFile::exists(path);
    }

private Q_SLOTS:
    // Scenes as the program saves them: behind the stream header (the default), as a plain scene
    // database, and without a thumbnail.
    void initTestCase()
    {
        // Without this check a binary that was not built would show up as -1 in row after row,
        // with no hint at the path.
        QVERIFY2(QFile::exists(thumbnailerPath), qPrintable(thumbnailerPath));
        QVERIFY(scenes.isValid());
        QVERIFY(fixture.setUp());
        QPointer<MainWindow> window = fixture.createWindow();
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(QColor(210, 30, 30));
        const QString picturePath = scenes.filePath(QStringLiteral("red.png"));
        QVERIFY(picture.save(picturePath));
        window->handleOpenFileRequest({QUrl::fromLocalFile(picturePath)});
        // Waits for the picture to be in the scene and for loading to end, since saving earlier
        // could store a board without the red that the thumbnail tests look for.
        QTRY_VERIFY_WITH_TIMEOUT(MainWindowTestAccess::scene(*window)->graphicsItems().size() == 1 && !window->isLoading(), 30000);

        // Without a thumbnail first: a later save without one keeps the one stored before.
        fixture.settings.settings->setValue(QStringLiteral("General Settings/GenerateThumbnails"), false);
        // none.brw and plain.brw are both saved with the header off, so runSql can open copies of
        // plain.brw directly as databases.
        fixture.settings.settings->setValue(QStringLiteral("Dev Settings/UseCustomSaveFileHeader"), false);
        QVERIFY(saveScene(window, scene("none.brw")));
        fixture.settings.settings->setValue(QStringLiteral("General Settings/GenerateThumbnails"), true);
        QVERIFY(saveScene(window, scene("plain.brw")));
        fixture.settings.settings->setValue(QStringLiteral("Dev Settings/UseCustomSaveFileHeader"), true);
        QVERIFY(saveScene(window, scene("headed.brw")));
        delete window.data();
        fixture.tearDown();
        // The two forms differ where a scene database begins.
        QVERIFY(readAll(scene("plain.brw")).startsWith("SQLite format 3"));
        // An empty array would pass this check too, but saveScene has already made sure that the
        // file exists.
        QVERIFY(!readAll(scene("headed.brw")).startsWith("SQLite format 3"));
    }

    void init()
    {
        outputs = std::make_unique<QTemporaryDir>();
        QVERIFY(outputs->isValid());
    }

    void writesTheStoredThumbnail_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("written");
        // The stored thumbnail is 256 by 256: made smaller to fit, never larger.
        QTest::newRow("behind the header") << "headed.brw" << 128 << QSize(128, 128);
        QTest::newRow("plain database") << "plain.brw" << 128 << QSize(128, 128);
        QTest::newRow("large size") << "headed.brw" << 1024 << QSize(256, 256);
        QTest::newRow("odd size") << "plain.brw" << 75 << QSize(75, 75);
        // The uri: prefix is this test's own mark. It is cut off before the path is built and
        // makes the test pass the path as a file URL.
        QTest::newRow("file URI") << "uri:headed.brw" << 256 << QSize(256, 256);
    }

    void writesTheStoredThumbnail()
    {
        QFETCH(QString, input);
        QFETCH(int, size);
        QFETCH(QSize, written);
        const bool asUri = input.startsWith(QLatin1String("uri:"));
        const QString path = scenes.filePath(asUri ? input.mid(4) : input);
        // The space in the name checks that the output path is taken as one argument and written
        // to as given.
        const QString output = outputs->filePath(QStringLiteral("thumbnail output.png"));
        QCOMPARE(run({asUri ? QUrl::fromLocalFile(path).toString() : path, output, QString::number(size)}), 0);
        QImageReader reader(output);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), written);
        // The picture in the middle of the board.
        const QRgb middle = image.pixel(image.width() / 2, image.height() / 2);
        // The picture was filled with 210, 30, 30, so the limits allow red to fall by 29 and green
        // to rise by 39 through encoding and scaling. A white board in its place would fail on its
        // green of 255.
        QVERIFY2(qRed(middle) > 180 && qGreen(middle) < 70, qPrintable(QString::number(middle, 16)));
    }

    void failsWithoutOutput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no thumbnail saved") << "none";
        QTest::newRow("missing file") << "missing";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("folder") << "folder";
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("header cut short") << "headed cut";
        QTest::newRow("database cut short") << "plain cut";
        QTest::newRow("old stream file") << "stream 1.10";
        QTest::newRow("header text claiming 2 GB") << "long text";
        QTest::newRow("header thumbnail claiming 2 GB") << "long thumbnail";
        QTest::newRow("stored PNG") << "png";
        QTest::newRow("oversized stored value") << "padded jpeg";
        QTest::newRow("JPEG claiming 60000 by 60000") << "huge jpeg";
        QTest::newRow("JPEG of endless scans") << "endless scans";
        QTest::newRow("endless view") << "endless view";
        QTest::newRow("thumbnail computed by the schema") << "computed";
        QTest::newRow("another program's database") << "other id";
    }

    void failsWithoutOutput()
    {
        // A kind that no branch below handles leaves the input uncreated. The missing file row
        // works that way, so a mistyped kind in a new row would pass as a missing file.
        QFETCH(QString, kind);
        const QString input = outputs->filePath(QStringLiteral("input.brw"));
        const QByteArray headed = readAll(scene("headed.brw"));
        const auto copyPlain = [&]() { return QFile::copy(scene("plain.brw"), input); };
        if (kind == QLatin1String("none")) {
            QVERIFY(QFile::copy(scene("none.brw"), input));
        } else if (kind == QLatin1String("empty")) {
            QVERIFY(writeAll(input, QByteArray()));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(input));
        } else if (kind == QLatin1String("fifo")) {
            // Nobody opens the other end, and a plain open for reading blocks until a writer
            // comes. A thumbnailer that opened the pipe that way would hang until run gives up and
            // returns -1.
            QCOMPARE(::mkfifo(QFile::encodeName(input).constData(), 0600), 0);
        } else if (kind == QLatin1String("headed cut")) {
            QVERIFY(writeAll(input, headed.left(60)));
        } else if (kind == QLatin1String("plain cut")) {
            // SQLite's own file header takes the first 100 bytes, so the cut file still announces
            // itself as a database and only breaks further in.
            QVERIFY(writeAll(input, readAll(scene("plain.brw")).left(2048)));
        } else if (kind == QLatin1String("stream 1.10")) {
            QVERIFY(writeAll(input, streamHeader(QStringLiteral("1.10"), QStringLiteral("2.1.0"),
                                                 QString(32, QLatin1Char('0')))
                                        + QByteArray(4096, 'x')));
        } else if (kind == QLatin1String("long text")) {
            // The number takes the place of a text's byte count: 2147483632 bytes claimed, 1048576
            // present. It is even, as the length of UTF-16 text must be, so it is not malformed
            // for being odd.
            QVERIFY(writeAll(input, streamHeader(QStringLiteral("2.1"), quint32(0x7ffffff0)) + QByteArray(1 << 20, 'x')));
        } else if (kind == QLatin1String("long thumbnail")) {
            // Here the two texts are whole and the claim comes after them. The version takes 10
            // bytes, the counts and offset 12, the short text 14 and the long one 68, so the false
            // length of 2147483647 sits at byte 104.
            QVERIFY(writeAll(input, streamHeader(QStringLiteral("2.1"), QStringLiteral("2.1.0"),
                                                 QString(32, QLatin1Char('0')), qint32(0x7fffffff))
                                        + QByteArray(1 << 20, 'x')));
        } else if (kind == QLatin1String("png")) {
            QImage image(64, 64, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(copyPlain());
            // The picture is small and decodable, so its format is what this row puts to the test.
            // The statement has no WHERE and so changes whatever rows metadata holds.
            QVERIFY(runSql(input, {QStringLiteral("UPDATE metadata SET thumbnail = ?")}, encoded(image, "PNG")));
        } else if (kind == QLatin1String("padded jpeg")) {
            // A decodable picture: only its stored length may refuse it.
            QImage image(64, 64, QImage::Format_RGB32);
            image.fill(Qt::red);
            const QByteArray jpeg = encoded(image, "JPEG");
            QVERIFY(copyPlain());
            // A JPEG decoder stops at the end marker, so the 2097152 zero bytes after it add
            // length without spoiling the picture.
            QVERIFY(runSql(input, {QStringLiteral("UPDATE metadata SET thumbnail = ?")},
                           jpeg + QByteArray(2 * 1024 * 1024, '\0')));
        } else if (kind == QLatin1String("huge jpeg")) {
            // Taken at its word, the header asks for 3600000000 pixels, or 14.4 GB at four bytes
            // each, from a file that holds data for 256.
            const QByteArray jpeg = jpegClaiming(60000, 60000);
            QVERIFY(!jpeg.isEmpty());
            QVERIFY(copyPlain());
            QVERIFY(runSql(input, {QStringLiteral("UPDATE metadata SET thumbnail = ?")}, jpeg));
        } else if (kind == QLatin1String("endless scans")) {
            // Legal, under a megabyte and 2048 pixels square: minutes for a decoder that takes it.
            const QByteArray jpeg = CostlyPictures::progressiveJpeg(2048, 2048, 54000);
            // Staying under 1048576 bytes keeps this row about the cost of decoding, as the padded
            // row already covers length.
            QVERIFY(!jpeg.isEmpty() && jpeg.size() < (1 << 20));
            QVERIFY(copyPlain());
            QVERIFY(runSql(input, {QStringLiteral("UPDATE metadata SET thumbnail = ?")}, jpeg));
        } else if (kind == QLatin1String("endless view")) {
            // The file is new and gets the scene's application id, so it is not turned away for
            // its id as in the last case. The view counts up from 1 and keeps only numbers below
            // 0, so a query on it runs on without ever giving a first row.
            QVERIFY(runSql(input, {QStringLiteral("PRAGMA application_id = %0").arg(sceneApplicationId),
                                   QStringLiteral("CREATE VIEW metadata AS WITH RECURSIVE n(x) AS (SELECT 1 UNION "
                                                  "ALL SELECT x+1 FROM n) SELECT x AS thumbnail FROM n WHERE x < 0")}));
        } else if (kind == QLatin1String("computed")) {
            // A decodable picture, but one that the file's schema computes on reading: as costly
            // as its author likes, out of reach of any bound on statements.
            QImage image(64, 64, QImage::Format_RGB32);
            image.fill(Qt::red);
            const QString jpeg = QString::fromLatin1(encoded(image, "JPEG").toHex());
            QVERIFY(copyPlain());
            // The real column goes first to free its name. SQLite can add a computed column to an
            // existing table only as a virtual one, so the value is worked out at each read and is
            // not stored.
            QVERIFY(runSql(input, {QStringLiteral("ALTER TABLE metadata DROP COLUMN thumbnail"),
                                   QStringLiteral("ALTER TABLE metadata ADD COLUMN thumbnail BLOB AS (X'%0')").arg(jpeg)}));
        } else if (kind == QLatin1String("other id")) {
            QVERIFY(copyPlain());
            // The rest of the file remains a good scene with a thumbnail, so the id alone must
            // lead to the refusal.
            QVERIFY(runSql(input, {QStringLiteral("PRAGMA application_id = 12345")}));
        }
        const QString output = outputs->filePath(QStringLiteral("out/thumbnail.png"));
        // The folder is made beforehand so that a missing one cannot be the reason for exit code
        // 1. Being separate from the input's folder, it can be expected to stay wholly empty.
        QVERIFY(QDir().mkpath(QFileInfo(output).absolutePath()));
        // Exactly 1 is asked for: a crash or a hang gives -1 and fails the row, even though it
        // might leave no output either.
        QCOMPARE(run({input, output, QStringLiteral("256")}), 1);
        // Nothing at all is left in the output's folder, not even a part of a file.
        QCOMPARE(QDir(QFileInfo(output).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // File managers run the thumbnailer on downloads: whatever journal mode the file asks for,
    // nothing appears beside it and it stays as it was.
    void writesNothingBesideTheInput()
    {
        const QString folder = outputs->filePath(QStringLiteral("Downloads"));
        QVERIFY(QDir().mkpath(folder));
        // The characters ?, # and %20 have a meaning in URIs. A path pasted unescaped into one
        // would be cut at the question mark or have %20 turned into a space, and the file would
        // not be found.
        const QString input = folder + QStringLiteral("/scene?#%20.brw");
        QVERIFY(QFile::copy(scene("plain.brw"), input));
        // WAL mode is recorded in the database file itself, so an ordinary later open would create
        // -wal and -shm files beside it. Those of this connection are gone once it closes, which
        // the listing below confirms before the run.
        QVERIFY(runSql(input, {QStringLiteral("PRAGMA journal_mode = WAL")}));
        // The owner may write, so a file left unchanged is the thumbnailer's doing and not that of
        // its permissions.
        QVERIFY(QFile::setPermissions(input, QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray before = readAll(input);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("scene?#%20.brw")});

        const QString output = outputs->filePath(QStringLiteral("thumbnail.png"));
        QCOMPARE(run({input, output, QStringLiteral("128")}), 0);
        QCOMPARE(QImage(output).size(), QSize(128, 128));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("scene?#%20.brw")});
        QVERIFY(readAll(input) == before);
    }

    // A pipe or folder (or a link to one) under the output's name is refused and stays what it was:
    // no picture is put in its place.
    void refusesANodeAsOutput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("pipe") << "pipe" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("link to a pipe") << "pipe" << true;
    }

    void refusesANodeAsOutput()
    {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        const QString node = outputs->filePath(QStringLiteral("node.png"));
        const QByteArray name = QFile::encodeName(node);
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        else
            QVERIFY(QDir().mkpath(node + QStringLiteral("/inside")));
        // Through the link the output's own name is a link, while the checks below still look at
        // the node it points to.
        const QString output = throughLink ? outputs->filePath(QStringLiteral("link.png")) : node;
        if (throughLink)
            QVERIFY(QFile::link(node, output));
        // lstat looks at the entry itself. The inode number and the mode, which holds the type as
        // well as the permissions, are compared after the run to show that the node was neither
        // replaced nor altered.
        struct stat before = {};
        QCOMPARE(::lstat(name.constData(), &before), 0);
        // QDir lists pipes only when System is given; without it the pipe rows would compare lists
        // that lack the pipe. Equal lists before and after also rule out a visible temporary file
        // left behind.
        const QStringList entries = QDir(outputs->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        QByteArray errors;
        // The input is a good scene that other rows turn into a thumbnail, so the refusal can only
        // come from the output.
        QCOMPARE(run({scene("headed.brw"), output, QStringLiteral("128")}, &errors), 1);
        // The message must name the output as it was passed, so for a link it is the link's name
        // and not the target's.
        const QByteArray expected = "Nothing is saved in place of " + QFile::encodeName(output)
            + ": it is not a file but a folder, pipe, socket or device, and it is left as it is.";
        QVERIFY2(errors.contains(expected), errors.constData());
        struct stat after = {};
        QCOMPARE(::lstat(name.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(QDir(outputs->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), entries);
    }

    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList();
        QTest::newRow("no size") << QStringList({"in.brw", "out.png"});
        QTest::newRow("size zero") << QStringList({"in.brw", "out.png", "0"});
        QTest::newRow("size not a number") << QStringList({"in.brw", "out.png", "large"});
        QTest::newRow("one too many") << QStringList({"in.brw", "out.png", "256", "more"});
    }

    void refusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        // The placeholder names give way to a good scene and a usable output path, so that only
        // the size or the number of arguments is wrong. The row without arguments has nothing to
        // replace, and the check keeps the indexing in range.
        if (arguments.size() >= 2) {
            arguments[0] = scene("headed.brw");
            arguments[1] = outputs->filePath(arguments[1]);
        }
        QCOMPARE(run(arguments), 2);
        // The input lies in the scenes folder, so this folder must be entirely empty after a
        // refusal.
        QCOMPARE(QDir(outputs->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the code that moc generates for it has to
// be included below for the test to link.
QTEST_MAIN(TestThumbnailer)
#include "tst_thumbnailer.moc"
