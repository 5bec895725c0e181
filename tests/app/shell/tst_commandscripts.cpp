// Scripts of command-line commands run by the real program as a child process, with its own
// settings file and root folders, in a working folder that holds the pictures it is given by
// relative paths.
#include "helper_ProgramRoot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// BRIMLOW_BIN_DIR has to be defined as a string literal by the build, since it is joined to
// "/brimlow" by literal concatenation before QStringLiteral sees it.
const QString scriptsProgram = QStringLiteral(BRIMLOW_BIN_DIR "/brimlow");

// What is left of one child process once it has ended. Check finished before exitCode: a program
// that could not be started also leaves QProcess reporting a normal exit with code 0, so the code
// alone does not prove that a script ran.
struct ScriptRun
{
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Tells the dark neutral canvas from the pictures laid on it by three conditions: fully opaque,
// equal channels, and a channel value below 60. So (59, 59, 59) passes, (60, 60, 60) does not, and
// neither does pure red, whose channels differ.
bool isCanvasGrey(QRgb pixel)
{
    const int r = qRed(pixel);
    return qAlpha(pixel) == 255 && r == qGreen(pixel) && r == qBlue(pixel) && r < 60;
}

} // namespace

// Drives the program from outside, by its arguments, exit code, error output and the files it
// leaves. Several tests chain runs over one work folder: a first run saves a scene, the sqlite3
// tool or a direct byte edit alters it, and a second run shows what the program makes of it. The
// sqlite3 command must therefore be on the PATH, and mkfifo and lstat tie the tests to Unix-like
// systems.
class TestCommandScripts : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root;

    // Gives the absolute path of a name in the child's working folder, or the folder itself when
    // the name is left empty. Tests hand the program bare relative names and check the results
    // through this.
    QString work(const QString& name = QString()) const
    {
        return QDir(root->filePath(QStringLiteral("work"))).filePath(name);
    }

    // Runs the program once to its end and blocks until then. The root must have been set up by
    // init(), because the environment, the settings file and the working folder all come from it.
    // Nothing is asserted here, so that callers can show the error output with their own check.
    ScriptRun run(const QStringList& arguments) const
    {
        QProcess process;
        // Environment, folder and settings are tied to this test's root, so a run neither reads
        // nor changes the settings file of whoever starts the tests.
        process.setProcessEnvironment(ProgramRoot::environment(root->path()));
        process.setWorkingDirectory(work());
        // The arguments go to the program as a list, with no shell between, so the semicolons,
        // spaces and backslashes of a command arrive as written and need no quoting.
        process.start(scriptsProgram, QStringList { QStringLiteral("--settings"), root->filePath(QStringLiteral("s.ini")) }
                                          + arguments);
        ScriptRun result;
        // A question in front of the window would keep it open: the run would not end.
        result.finished = process.waitForFinished(60000);
        // After 60 seconds the child is killed, and the second wait lets QProcess take note of its
        // end. The exit status is then a crash, which gives -1 below, and the output written up to
        // that point can still be read.
        if (!result.finished) {
            process.kill();
            process.waitForFinished();
        }
        // A crash has no meaningful exit code, so it is mapped to -1, which no test expects; a
        // crash cannot pass for the expected code 1 of a failed script.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    // Writes a one-colour picture into the work folder, in the format that the name's suffix
    // selects. RGB32 has no transparency, so for a PNG the pixels read back are exactly the colour
    // given. The result is false when the file cannot be written.
    bool writePicture(const QString& name, QSize size, const QColor& color) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(color);
        return picture.save(work(name));
    }

    // The sources of the scene file's images, in order.
    static QStringList imageSources(const QString& scene)
    {
        // The tool prints one row per line, so splitting at line ends gives one entry per image,
        // and an empty table gives an empty list.
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), { scene, QStringLiteral("SELECT source FROM images ORDER BY source;") });
        // This function returns a list, so it cannot use QVERIFY, which returns nothing from its
        // caller. A marker that equals no path makes the caller's comparison fail visibly, where
        // an empty list could be taken for a scene without images.
        if (!sqlite.waitForFinished(60000) || sqlite.exitCode() != 0)
            return { QStringLiteral("<unreadable>") };
        return QString::fromUtf8(sqlite.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    // Qt Test calls this before every data row as well as before every plain test, so no row sees
    // files left by another. If a check here fails, the test function is skipped for that row.
    void init()
    {
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(root->isValid());
        QVERIFY(ProgramRoot::prepare(root->path()));
        // Creates both work and work/dir in one call. The export and save tests rely on dir being
        // there, and the failure rows rely on "nowhere" and "no-such-dir" not being there.
        QVERIFY(QDir(root->path()).mkpath(QStringLiteral("work/dir")));
        // The file object lives until the end of init(), where its destructor flushes and closes
        // it. The settings are thus complete on disk before a test starts the first child.
        QFile settings(root->filePath(QStringLiteral("s.ini")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // The consent is answered; the scene file is a plain database that sqlite3 opens.
        settings.write("[Analytics_Settings]\nAllowAnalytics=false\n[Dev_Settings]\nUseCustomSaveFileHeader=false\n");
    }

    // Deletes the whole root with everything the runs wrote. Qt Test calls it after a failed row
    // too.
    void cleanup() { root.reset(); }

    // Pictures of kinds that one of the readers misreads: loaded as files, stored in the scene
    // and exported, each as the picture its file holds (beside it as an 8-bit PNG).
    void misreadKindsShowAndExportAsTheyAre()
    {
        const QDir kinds(QStringLiteral(BRIMLOW_TEST_DATA "/images/misread"));
        // Keyed by file name and sorted, so the load command and the checks below go through the
        // pictures in the same order.
        QMap<QString, QImage> expected;
        // A picture takes part only if its base name plus ".expected.png" can be read: x.gif needs
        // x.expected.png. The expected files themselves, and pictures without one, are passed
        // over.
        for (const QString& file : kinds.entryList(QDir::Files, QDir::Name)) {
            const QImage picture(kinds.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".expected.png")));
            if (file.endsWith(QLatin1String(".expected.png")) || picture.isNull())
                continue;
            // Copied into the work folder under its bare name, so that the command can name it by
            // a relative path. File names here must hold no comma or semicolon, as these separate
            // the parts of a command.
            QVERIFY(QFile::copy(kinds.filePath(file), work(file)));
            // Premultiplying turns the colour under a fully transparent pixel into zero. Both
            // sides are converted alike, so colours that cannot be seen do not count as
            // differences.
            expected.insert(file, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        // Guards against a data folder that is missing or thinned out: with an empty map the loops
        // below would check nothing and the test would pass.
        QVERIFY(expected.size() >= 25);
        // One process does the whole script: the pictures are joined by commas into one load,
        // exported to dir, and then saved. Files in dir and rows in s.brw therefore come from the
        // same loaded scene.
        const ScriptRun result = run({ QStringLiteral("-c"), QStringLiteral("load;") + expected.keys().join(QLatin1Char(',')),
                                       QStringLiteral("-c"), QStringLiteral("exportImages;dir"), QStringLiteral("-c"),
                                       QStringLiteral("save;s.brw"), QStringLiteral("-c"), QStringLiteral("exit") });
        QVERIFY2(result.finished, result.err.constData());
        QCOMPARE(result.exitCode, 0);

        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     { work(QStringLiteral("s.brw")), QStringLiteral("SELECT source, width, height FROM images;") });
        QVERIFY(sqlite.waitForFinished(60000));
        QMap<QString, QSize> stored;
        // The tool separates columns with "|", so a row such as "/…/x.gif|75|50" gives three
        // parts. The stored source is a full path, and only its file name is kept, to match the
        // keys of the expected pictures.
        for (const QString& line : QString::fromUtf8(sqlite.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList row = line.split(QLatin1Char('|'));
            QCOMPARE(row.size(), 3);
            stored.insert(QFileInfo(row.at(0)).fileName(), QSize(row.at(1).toInt(), row.at(2).toInt()));
        }
        for (auto picture = expected.cbegin(); picture != expected.cend(); ++picture) {
            const QString& file = picture.key();
            // A picture that is absent from the scene gives an invalid QSize here, which equals no
            // real size, so a missing row fails just as a wrong size does.
            QCOMPARE(stored.value(file), picture.value().size());
            const QImage exported =
                QImage(work(QStringLiteral("dir/") + QFileInfo(file).completeBaseName() + QStringLiteral(".png")))
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // Must come before the pixel loops: they run over the exported size and read both
            // images at the same places. An export that is missing loads as a null image of size 0
            // x 0 and is caught here.
            QVERIFY2(exported.size() == picture.value().size(), qPrintable(file));
            // The JPEG stream is lossy.
            const int tolerance = file.contains(QLatin1String("jpeg")) ? 4 : 1;
            for (int y = 0; y < exported.height(); ++y) {
                for (int x = 0; x < exported.width(); ++x) {
                    const QRgb a = exported.pixel(x, y);
                    const QRgb b = picture.value().pixel(x, y);
                    // The largest of the four channel differences decides. For (200, 10, 10)
                    // against (203, 10, 9), both opaque, it is 3: within the 4 allowed to a file
                    // with "jpeg" in its name, too much for the others, which may be off by 1.
                    const int difference = std::max({ qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                                      qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b)) });
                    QVERIFY2(difference <= tolerance,
                             qPrintable(QStringLiteral("%1 at %2,%3: %4 instead of %5")
                                            .arg(file)
                                            .arg(x)
                                            .arg(y)
                                            .arg(a, 8, 16)
                                            .arg(b, 8, 16)));
                }
            }
        }
    }

    // A scene saved before a still GIF kept its logical screen recorded the size of its picture
    // alone (or a downscale of it), and showed that picture alone: reopened, it looks as it did.
    // A scene saved since records the screen's size and shows the screen. The scene of each is
    // made as it was saved: a picture of the recorded size, its bytes then those of the GIF, whose
    // 50 x 50 picture lies at (25, 0) of a 75 x 50 screen.
    void storedGifsKeepTheirLook_data()
    {
        // The size in the scene's images table, which is what tells the two kinds of scene apart;
        // pictureAlone says which look is expected of it.
        QTest::addColumn<QSize>("recorded");
        QTest::addColumn<bool>("pictureAlone");
        QTest::newRow("saved before, at the picture's size") << QSize(50, 50) << true;
        // Half of the 50 x 50 picture, as 30 x 20 below is 0.4 of the 75 x 50 screen. Each
        // downscale keeps the proportions of what it was made from: square for the picture, 3:2
        // for the screen.
        QTest::newRow("saved before, downscaled") << QSize(25, 25) << true;
        QTest::newRow("saved since, at the screen's size") << QSize(75, 50) << false;
        QTest::newRow("saved since, downscaled") << QSize(30, 20) << false;
    }

    void storedGifsKeepTheirLook()
    {
        QFETCH(QSize, recorded);
        QFETCH(bool, pictureAlone);
        const QString kinds = QStringLiteral(BRIMLOW_TEST_DATA "/images/misread/");
        QFile gifFile(kinds + QStringLiteral("gif-picture-on-wider-screen.gif"));
        QVERIFY(gifFile.open(QIODevice::ReadOnly));
        const QByteArray gif = gifFile.readAll();
        const QImage screen = QImage(kinds + QStringLiteral("gif-picture-on-wider-screen.expected.png"))
                                  .convertToFormat(QImage::Format_ARGB32);
        // The crop below depends on this size: QImage::copy fills whatever lies outside the source
        // with transparent pixels and reports no error.
        QCOMPARE(screen.size(), QSize(75, 50));
        const QImage expected = pictureAlone ? screen.copy(25, 0, 50, 50) : screen;

        // Stands in for the GIF while the scene is saved, so that the program itself writes a row
        // with the wanted width and height. The picture's content does not matter, as its bytes
        // are replaced below.
        QVERIFY(writePicture(QStringLiteral("board.png"), recorded, Qt::gray));
        const ScriptRun saved = run({ QStringLiteral("-c"), QStringLiteral("load;board.png"), QStringLiteral("-c"),
                                QStringLiteral("save;s.brw"), QStringLiteral("-c"), QStringLiteral("exit") });
        QVERIFY2(saved.finished && saved.exitCode == 0, saved.err.constData());
        QFile gifCopy(work(QStringLiteral("board.gif")));
        QVERIFY(gifCopy.open(QIODevice::WriteOnly) && gifCopy.write(gif) == gif.size());
        // Closing flushes the bytes to disk; sqlite3 reads this file from another process.
        gifCopy.close();
        // The checksum is replaced together with the bytes. Left at the value of board.png it
        // would no longer match them, and a mismatch is how a board's pictures are found damaged.
        const QString checksum = QString::fromLatin1(QCryptographicHash::hash(gif, QCryptographicHash::Md5).toHex());
        QProcess sqlite;
        // readfile() is a function of the sqlite3 shell and resolves its relative path against the
        // shell's own working folder.
        sqlite.setWorkingDirectory(work());
        // The UPDATE needs no WHERE because the scene holds the single picture loaded above. The
        // SELECT after it prints the size untouched by the edit, so the check below proves that
        // the row still has the recorded size, "50|50" for the first data row.
        sqlite.start(QStringLiteral("sqlite3"),
                     { work(QStringLiteral("s.brw")),
                       QStringLiteral("UPDATE images SET data = readfile('board.gif'), format = 'GIF', checksum = '%1';"
                                      "SELECT width, height FROM images;")
                           .arg(checksum) });
        QVERIFY(sqlite.waitForFinished(60000));
        QCOMPARE(sqlite.readAllStandardOutput().trimmed(),
                 QStringLiteral("%1|%2").arg(recorded.width()).arg(recorded.height()).toLatin1());

        // A new process opens the edited scene, so nothing remembered from the saving run can
        // influence the look. The export is called board.png because the row's source was left as
        // it was.
        const ScriptRun opened = run({ QStringLiteral("-c"), QStringLiteral("load;s.brw"), QStringLiteral("-c"),
                                       QStringLiteral("exportImages;dir"), QStringLiteral("-c"), QStringLiteral("exit") });
        QVERIFY2(opened.finished && opened.exitCode == 0, opened.err.constData());
        const QImage exported = QImage(work(QStringLiteral("dir/board.png"))).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(exported.size(), recorded);
        const QRgb background = qRgb(20, 60, 200);
        // Only the two full-size rows can be compared pixel by pixel. Scaling blends pixels, so
        // the downscaled rows are judged by the background colour. At 30 x 20 the uncovered strip
        // is 25/75 of 30, or 10 columns wide, and column 1 lies well inside it, away from the
        // blended edge.
        if (recorded == expected.size()) {
            for (int y = 0; y < expected.height(); ++y) {
                for (int x = 0; x < expected.width(); ++x)
                    QVERIFY2(exported.pixel(x, y) == expected.pixel(x, y),
                             qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                            .arg(x)
                                            .arg(y)
                                            .arg(exported.pixel(x, y), 8, 16)
                                            .arg(expected.pixel(x, y), 8, 16)));
            }
        } else if (pictureAlone) {
            // The screen's background shows nowhere.
            for (int y = 0; y < exported.height(); ++y)
                for (int x = 0; x < exported.width(); ++x)
                    QVERIFY2(exported.pixel(x, y) != background, qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        } else {
            // The screen's background fills the left third.
            for (int y = 0; y < exported.height(); ++y)
                QCOMPARE(exported.pixel(1, y), background);
        }
    }

    // The plain path through the commands, all in one script. The exit code of 3 shows two things:
    // the script got as far as its last command, and a code given to exit is passed on when
    // nothing failed.
    void scriptLoadsExportsSavesAndExits()
    {
        QVERIFY(writePicture(QStringLiteral("a.png"), QSize(60, 40), Qt::red));
        QVERIFY(writePicture(QStringLiteral("b.png"), QSize(30, 50), Qt::blue));
        // Within one command a semicolon separates the arguments and a comma separates the files
        // of a load, so both pictures are loaded by a single command.
        const ScriptRun result =
            run({ QStringLiteral("-c"), QStringLiteral("load;a.png,b.png;100;200"), QStringLiteral("-c"),
                  QStringLiteral("exportScene;out.png"), QStringLiteral("-c"), QStringLiteral("exportImages;dir"),
                  QStringLiteral("-c"), QStringLiteral("save;s.brw"), QStringLiteral("-c"), QStringLiteral("exit;3") });
        QVERIFY2(result.finished, result.err.constData());
        QCOMPARE(result.exitCode, 3);

        // Both pictures on the canvas colour.
        QImage exported(work(QStringLiteral("out.png")));
        QVERIFY2(!exported.isNull(), result.err.constData());
        // The corner pixel lies on the canvas around the pictures, which shows that the scene was
        // exported with its background and not cropped to a picture.
        QVERIFY(isCanvasGrey(exported.pixel(0, 0)));
        int red = 0;
        int blue = 0;
        for (int y = 0; y < exported.height(); ++y) {
            for (int x = 0; x < exported.width(); ++x) {
                const QRgb pixel = exported.pixel(x, y);
                // The comparison counts as 1 or 0, so this adds up the pixels of pure red, and the
                // next line those of pure blue.
                red += pixel == qRgb(255, 0, 0);
                blue += pixel == qRgb(0, 0, 255);
            }
        }
        // The limits are about half of each picture's area: 1200 of the 2400 red pixels and 800 of
        // the 1500 blue ones. Either picture missing, mostly covered by the other or strongly
        // shrunk would fail, while small differences at the edges do not.
        QVERIFY2(red > 40 * 30 && blue > 20 * 40, qPrintable(QStringLiteral("%1 %2").arg(red).arg(blue)));

        // The exact list also shows that the export wrote nothing else into dir, which init() left
        // empty.
        QCOMPARE(QDir(work(QStringLiteral("dir"))).entryList(QDir::Files, QDir::Name),
                 QStringList({ "a.png", "b.png" }));
        QCOMPARE(QImage(work(QStringLiteral("dir/b.png"))).size(), QSize(30, 50));

        // The scene keeps where its pictures came from as paths that hold from any folder.
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), { work(QStringLiteral("s.brw")),
                                                  QStringLiteral("SELECT source FROM images ORDER BY source;") });
        QVERIFY(sqlite.waitForFinished(60000));
        QCOMPARE(sqlite.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(sqlite.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({ work(QStringLiteral("a.png")), work(QStringLiteral("b.png")) }));
    }

    // A loaded scene saved under another name is written there as Save As writes it, whether or
    // not a file of that name exists; saved under its own name it is saved in place.
    void loadedSceneIsSavedUnderAnotherName_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("targetExists");
        // In the first two rows the target does not exist when the loaded scene is saved. In the
        // last two it does: once as a scene with other content, once as the loaded file itself.
        QTest::newRow("a new name") << QStringLiteral("b.brw") << false;
        QTest::newRow("a new name in another folder") << QStringLiteral("dir/b.brw") << false;
        QTest::newRow("another scene's file") << QStringLiteral("b.brw") << true;
        QTest::newRow("its own file") << QStringLiteral("a.brw") << true;
    }

    void loadedSceneIsSavedUnderAnotherName()
    {
        QFETCH(QString, target);
        QFETCH(bool, targetExists);
        QVERIFY(writePicture(QStringLiteral("red.png"), QSize(20, 10), Qt::red));
        QVERIFY(writePicture(QStringLiteral("blue.png"), QSize(10, 20), Qt::blue));
        // Makes a.brw, the scene with the red picture that is loaded again below. Since it exists
        // from here on, the row that saves to its own file counts as one whose target exists.
        ScriptRun result = run({ QStringLiteral("-c"), QStringLiteral("load;red.png"), QStringLiteral("-c"),
                                 QStringLiteral("save;a.brw"), QStringLiteral("-c"), QStringLiteral("exit") });
        QVERIFY2(result.finished && result.exitCode == 0, result.err.constData());
        // Puts a scene with the blue picture at the target. Its content is checked at once, so
        // that finding red there later proves the file was replaced. The row for a.brw is left
        // out, as this would overwrite the scene under test.
        if (targetExists && target != QLatin1String("a.brw")) {
            result = run({ QStringLiteral("-c"), QStringLiteral("load;blue.png"), QStringLiteral("-c"),
                           QStringLiteral("save;") + target, QStringLiteral("-c"), QStringLiteral("exit") });
            QVERIFY2(result.finished && result.exitCode == 0, result.err.constData());
            QCOMPARE(imageSources(work(target)), QStringList { work(QStringLiteral("blue.png")) });
        }
        // Confirms the starting point of the row before the run under test: a leftover or missing
        // target would make that run check a different case from the one named.
        QCOMPARE(QFileInfo::exists(work(target)), targetExists);

        result = run({ QStringLiteral("-c"), QStringLiteral("load;a.brw"), QStringLiteral("-c"),
                       QStringLiteral("save;") + target, QStringLiteral("-c"), QStringLiteral("exit") });
        QVERIFY2(result.finished, result.err.constData());
        QVERIFY2(result.exitCode == 0, result.err.constData());
        QCOMPARE(imageSources(work(target)), QStringList { work(QStringLiteral("red.png")) });
        // The scene that was loaded must still hold its own picture after being saved elsewhere,
        // so saving under another name neither moves nor empties it.
        QCOMPARE(imageSources(work(QStringLiteral("a.brw"))), QStringList { work(QStringLiteral("red.png")) });
    }

    void aFailedCommandEndsTheScript_data()
    {
        // The commands are passed in order. The messages are pieces that the error output must
        // contain: the root's path changes from run to run, so paths are given by their tail, such
        // as "/work/missing.png".
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("exit alone") << QStringList { "exit" } << 0 << QStringList();
        // A script tells a run in which something failed from one in which all succeeded, and no
        // command runs after the first that failed: the exit with a code of its own neither.
        const QString failedExit = QStringLiteral("[Critical]: Exiting with code 1: commands of the command line failed.\n");
        const QString stop =
            QStringLiteral("[Critical]: The command line stops: the commands after a failed one do not run.\n");
        // Four commands are wrong in four different ways, and a message is expected for each, so
        // the checking goes on past the first one refused. The exit code is 1, and not the 5 that
        // the last command asks for.
        QTest::newRow("commands that cannot run")
            << QStringList { "load;a.png", "save", ";;;", "nothing;1", "exportScene;out.png;;;false", "exit;5" } << 1
            << QStringList { "[Critical]: Failed invoking method 'save': Too few parameters provided.\nCommand: 'save'\n",
                             "[Critical]: Failed invoking method: malformed command\nCommand: ';;;'\n",
                             "[Critical]: No method named 'nothing' found.\n",
                             "[Critical]: Failed invoking method 'exportScene': Failed to parse argument 'false'.\n"
                             "Command: 'exportScene;out.png;;;false'\n",
                             stop, failedExit };
        // A path holding the separator: nothing is written under its first piece.
        QTest::newRow("surplus parts")
            << QStringList { "load;a.png", "save;dir/semi;colon/a;b.brw", "exit" } << 1
            << QStringList { "[Critical]: Failed invoking method 'save': Too many parameters provided.\n"
                             "Command: 'save;dir/semi;colon/a;b.brw'\n",
                             failedExit };
        // The folder "nowhere" is never created, so this command is well formed and fails only
        // when it is carried out. The exit code of 5 is again overruled by 1.
        QTest::newRow("a failed save")
            << QStringList { "load;a.png", "save;nowhere/s.brw", "exportScene;out.png", "exit;5" } << 1
            << QStringList { "[Critical]: Failed invoking method 'save': it did not complete.\n", stop, failedExit };
        QTest::newRow("a missing picture")
            << QStringList { "load;missing.png", "exportScene;out.png", "exit;7" } << 1
            << QStringList { "[Critical]: Encountered errors while invoking method 'load': \n", "/work/missing.png)",
                             failedExit };
        // Without an exit the run ends all the same: nobody is there to close the window.
        QTest::newRow("a missing picture, no exit")
            << QStringList { "load;missing.png", "exportScene;out.png" } << 1 << QStringList { failedExit };
        // The folder is missing, and the message is expected to name the file that could not be
        // written in it, not just the folder.
        QTest::newRow("images that cannot be written")
            << QStringList { "load;a.png", "exportImages;no-such-dir", "exportScene;out.png", "exit" } << 1
            << QStringList { "[Critical]: Encountered errors while invoking method 'exportImages': \n",
                             "/work/no-such-dir/a.png", failedExit };
        // A board opens by itself: what was given with it is named, and the run says it failed.
        QTest::newRow("files given with a board")
            << QStringList { "load;missing.png,s.brw,a.png", "exportScene;out.png", "exit" } << 1
            << QStringList { "[Critical]: Encountered errors while invoking method 'load': \n",
                             "A board opens by itself: s.brw was opened, and these files given with it were not:",
                             "/work/missing.png\"", "/work/a.png\"", failedExit };
        // Only what the help states is taken, before anything runs.
        QTest::newRow("a size outside the stated range")
            << QStringList { "load;a.png", "exportScene;out.png;0;0", "exit;3" } << 1
            << QStringList { "[Critical]: Failed invoking method 'exportScene': Argument '0' of 'Width' is out of "
                             "range (1-20000, or -1).\n",
                             failedExit };
        // 99999999999 is more than a 32-bit int can hold (2147483647). It has to be reported as an
        // argument that does not parse, not cut down to some other exit code.
        QTest::newRow("an exit code past a byte")
            << QStringList { "load;a.png", "exportScene;out.png", "exit;99999999999" } << 1
            << QStringList { "[Critical]: Failed invoking method 'exit': Failed to parse argument '99999999999'.\n",
                             failedExit };
        // Nothing on the canvas has no size to export.
        QTest::newRow("an empty scene")
            << QStringList { "exportScene;out.png", "exit" } << 1
            << QStringList { "[Critical]: Failed invoking method 'exportScene': the scene is empty: there is nothing "
                             "to export.\n",
                             stop, failedExit };
        // A picture whose file went missing writes none: the export is not whole.
        QTest::newRow("an image that cannot be exported")
            << QStringList { "load;s.brw", "exportImages;dir", "exportScene;out.png", "exit" } << 1
            << QStringList { "[Critical]: Encountered errors while invoking method 'exportImages': \n",
                             "/work/gone.png", failedExit };
    }

    // Every row starts from the same folder: a picture a.png and a board s.brw with one good and
    // one broken picture. Rows that do not use the board simply leave it alone.
    void aFailedCommandEndsTheScript()
    {
        QFETCH(QStringList, commands);
        QFETCH(int, exitCode);
        QFETCH(QStringList, messages);
        QVERIFY(writePicture(QStringLiteral("a.png"), QSize(20, 10), Qt::red));
        // A board that links a picture (as a file given by name and then moved away leaves it).
        QVERIFY(writePicture(QStringLiteral("gone.png"), QSize(10, 10), Qt::blue));
        // Both files must still be there for this run. The board is then edited and gone.png
        // removed, in that order, so that the link points to a file that no longer exists.
        ScriptRun result = run({ QStringLiteral("-c"), QStringLiteral("load;a.png,gone.png"), QStringLiteral("-c"),
                                 QStringLiteral("save;s.brw"), QStringLiteral("-c"), QStringLiteral("exit") });
        QVERIFY2(result.finished && result.exitCode == 0, result.err.constData());
        QProcess sqlite;
        // Sources are stored as full paths, hence the LIKE with a leading "%". Without its stored
        // data the row has only its source path to get the picture from.
        sqlite.start(QStringLiteral("sqlite3"),
                     { work(QStringLiteral("s.brw")),
                       QStringLiteral("UPDATE images SET source_type = 2, data = NULL WHERE source LIKE '%gone.png';") });
        QVERIFY(sqlite.waitForFinished(60000) && sqlite.exitCode() == 0);
        QVERIFY(QFile::remove(work(QStringLiteral("gone.png"))));

        QStringList arguments;
        for (const QString& command : commands)
            arguments << QStringLiteral("-c") << command;
        // The setup run above wrote no out.png, so finding one afterwards can only be the work of
        // this script.
        result = run(arguments);
        QVERIFY2(result.finished, result.err.constData());
        QCOMPARE(result.exitCode, exitCode);
        const QString err = QString::fromLocal8Bit(result.err);
        // The messages are looked for one by one, so neither their order nor other lines in the
        // error output matter.
        for (const QString& message : messages)
            QVERIFY2(err.contains(message), qPrintable(err));
        // The failing rows place exportScene among or after the bad commands. An out.png would
        // mean that a command ran which should have been held back.
        QVERIFY(!QFile::exists(work(QStringLiteral("out.png"))));
        QVERIFY(!QFile::exists(work(QStringLiteral("dir/semi"))));
    }

    // exportImages writes only into the directory it is given: a template that names another
    // place is refused with its text, before anything is written, and the script fails.
    void namingTemplateStaysInTheDirectory_data()
    {
        // The written files are given relative to the work folder. An empty list marks a template
        // that must be refused.
        QTest::addColumn<QString>("nameTemplate");
        QTest::addColumn<QStringList>("written");

        QTest::newRow("beside the directory") << "../esc_%1" << QStringList();
        QTest::newRow("down and out again") << "sub/../../esc_%1" << QStringList();
        QTest::newRow("subfolder") << "sub/x_%1" << QStringList();
        // The data function runs before init() has made a root for the row, so the real path is
        // not known yet. The test puts it in place of "{work}".
        QTest::newRow("absolute") << "{work}/esc_%1" << QStringList();
        QTest::newRow("backslash") << "..\\esc_%1" << QStringList();
        // The row that must succeed shows that the other rows fail because of their templates.
        // With a.png loaded first, "%2 - %0" is expected to give "1 - a.png", and b.png becomes "2
        // - b.png".
        QTest::newRow("valid") << "%2 - %0" << QStringList { "dir/1 - a.png", "dir/2 - b.png" };
    }

    void namingTemplateStaysInTheDirectory()
    {
        QFETCH(QString, nameTemplate);
        QFETCH(QStringList, written);
        nameTemplate.replace(QLatin1String("{work}"), work());
        QVERIFY(writePicture(QStringLiteral("a.png"), QSize(20, 10), Qt::red));
        QVERIFY(writePicture(QStringLiteral("b.png"), QSize(10, 20), Qt::blue));
        // With dir/sub in place the subfolder templates would lead to folders that exist, so a
        // failure cannot come from a missing folder and must come from the template.
        QVERIFY(QDir(work()).mkpath(QStringLiteral("dir/sub")));

        const ScriptRun result =
            run({ QStringLiteral("-c"), QStringLiteral("load;a.png,b.png"), QStringLiteral("-c"),
                  QStringLiteral("exportImages;dir;true;") + nameTemplate, QStringLiteral("-c"),
                  QStringLiteral("exportScene;out.png"), QStringLiteral("-c"), QStringLiteral("exit") });
        QVERIFY2(result.finished, result.err.constData());
        const QString err = QString::fromLocal8Bit(result.err);
        if (written.isEmpty()) {
            QCOMPARE(result.exitCode, 1);
            // The template contains "%1" itself. A single arg() call is right here, because text
            // it inserts is not searched again; a further arg() would fill in the template's own
            // marker.
            const QString refusal = QStringLiteral("[Critical]: Failed invoking method 'exportImages': The naming "
                                                   "template \"%1\" can not be used: it must name a file inside the "
                                                   "chosen folder, so it may not contain \"/\" or \"\\\", nor be "
                                                   "\".\" or \"..\".\n")
                                        .arg(nameTemplate);
            QVERIFY2(err.contains(refusal), qPrintable(err));
        } else {
            QVERIFY2(result.exitCode == 0, qPrintable(err));
            // exportScene comes after the image export, so out.png is expected only when the
            // template was accepted, and its absence shows that a refused one stopped the script.
            written << QStringLiteral("out.png");
        }
        QStringList files;
        // Searches the whole tree, hidden and special files included, and keeps what lies under
        // the work folder. The escaping templates would end up there too: from dir, "../esc_%1"
        // leads to work itself. Files the program keeps elsewhere in the root are ignored.
        QDirIterator found(root->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (found.hasNext()) {
            const QString path = found.next();
            if (path.startsWith(work()))
                files << QDir(work()).relativeFilePath(path);
        }
        files.sort();
        // The two pictures made above are in the work folder too. Both lists are sorted because
        // the directory iterator promises no order, and the comparison is exact, so a stray
        // temporary file also fails the test.
        written << QStringLiteral("a.png") << QStringLiteral("b.png");
        written.sort();
        QCOMPARE(files, written);
    }

    // A pipe or folder where a board or a picture is to be written is refused, named, and stays
    // what it was; the run fails.
    void nodesAreNotSavedOver_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("kind");
        QTest::newRow("save onto a pipe") << "save" << "pipe";
        QTest::newRow("save onto a folder") << "save" << "folder";
        QTest::newRow("scene export onto a pipe") << "exportScene" << "pipe";
        QTest::newRow("scene export onto a folder") << "exportScene" << "folder";
    }

    void nodesAreNotSavedOver()
    {
        QFETCH(QString, command);
        QFETCH(QString, kind);
        QVERIFY(writePicture(QStringLiteral("a.png"), QSize(20, 10), Qt::red));
        const QString node = work(QStringLiteral("node.out"));
        const QByteArray name = QFile::encodeName(node);
        // The pipe has no reader, so a program that opened it for writing alone could block until
        // run() gives up. The folder is given a subfolder so that it is not empty.
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        else
            QVERIFY(QDir().mkpath(node + QStringLiteral("/inside")));
        // lstat describes the node itself without opening it, which matters for a pipe, and its
        // inode and mode are kept to compare after the run.
        struct stat before = {};
        QCOMPARE(::lstat(name.constData(), &before), 0);
        // QDir::System is needed for the pipe to be listed at all. The list is compared after the
        // run to show that no partly written file stays beside the node.
        const QStringList entries = QDir(work()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        const ScriptRun result = run({ QStringLiteral("-c"), QStringLiteral("load;a.png"), QStringLiteral("-c"),
                                       command + QStringLiteral(";node.out"), QStringLiteral("-c"), QStringLiteral("exit") });
        QVERIFY2(result.finished, result.err.constData());
        QCOMPARE(result.exitCode, 1);
        // The command gives the bare name node.out, while the message is expected to hold the full
        // path.
        const QByteArray expected = "Nothing is saved in place of " + name
            + ": it is not a file but a folder, pipe, socket or device, and it is left as it is.";
        QVERIFY2(result.err.contains(expected), result.err.constData());
        struct stat after = {};
        QCOMPARE(::lstat(name.constData(), &after), 0);
        // An unchanged inode shows that the node was not deleted and made anew, and the mode holds
        // its type as well as its permissions, so a pipe turned into a regular file would show.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(QDir(work()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), entries);
    }

    // A board the program refuses to open is never replaced by the save after its load, whatever
    // makes it refuse.
    void refusedBoardIsNotSavedOver_data()
    {
        // Either SQL to run on the saved board, or one of the words "pages" and "text", for which
        // the test edits the file itself.
        QTest::addColumn<QString>("damage");
        QTest::newRow("written by a newer version") << QStringLiteral("PRAGMA user_version = 9900000;");
        // The edit changes the text of the table's definition and leaves its rows as they were:
        // the column "z REAL" becomes a generated one, although values are already stored for it.
        QTest::newRow("a table's schema row edited")
            << QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                              "replace(sql, 'z REAL', 'z REAL GENERATED ALWAYS AS (1)') WHERE name = 'items';");
        QTest::newRow("large pages, a terabyte declared") << QStringLiteral("pages");
        QTest::newRow("no database at all") << QStringLiteral("text");
    }

    void refusedBoardIsNotSavedOver()
    {
        QFETCH(QString, damage);
        QVERIFY(writePicture(QStringLiteral("a.png"), QSize(20, 10), Qt::red));
        // Starts from a board that the program itself has just saved, so the damage applied next
        // is the one thing that can make it refuse the file.
        ScriptRun result = run({ QStringLiteral("-c"), QStringLiteral("load;a.png"), QStringLiteral("-c"),
                                 QStringLiteral("save;board.brw"), QStringLiteral("-c"), QStringLiteral("exit") });
        QVERIFY2(result.finished && result.exitCode == 0, result.err.constData());
        const QString board = work(QStringLiteral("board.brw"));
        if (damage == QLatin1String("text")) {
            QFile file(board);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("the user's notes, kept under a board's name\n");
        } else if (damage == QLatin1String("pages")) {
            QProcess sqlite;
            // A new page size takes effect on an existing database when VACUUM rebuilds it, so
            // both statements go into the same call.
            sqlite.start(QStringLiteral("sqlite3"), { board, QStringLiteral("PRAGMA page_size = 65536; VACUUM;") });
            QVERIFY(sqlite.waitForFinished(60000) && sqlite.exitCode() == 0);
            // 2^24 pages of 64 KiB in the header's page count.
            QFile file(board);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Offset 28 of an SQLite file holds the number of pages as four big-endian bytes.
            // 01000000 is 16777216, which times 65536 bytes makes 2^40, a terabyte, for a file
            // that is really tiny. ReadWrite without Truncate keeps everything else.
            QVERIFY(file.seek(28));
            QVERIFY(file.write(QByteArray::fromHex("01000000")) == 4);
        } else {
            QProcess sqlite;
            sqlite.start(QStringLiteral("sqlite3"), { board, damage });
            QVERIFY(sqlite.waitForFinished(60000) && sqlite.exitCode() == 0);
        }
        // Read after the damage is done: this damaged state is what must survive the run, byte for
        // byte.
        QFile before(board);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();

        // The save names the file whose load has just failed. If the script went on, it would put
        // an empty scene in its place.
        result = run({ QStringLiteral("-c"), QStringLiteral("load;board.brw"), QStringLiteral("-c"),
                       QStringLiteral("save;board.brw"), QStringLiteral("-c"), QStringLiteral("exit") });
        QVERIFY2(result.finished, result.err.constData());
        QVERIFY2(result.exitCode == 1, result.err.constData());
        QFile after(board);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(after.readAll() == bytes);
        // The pattern also matches files such as board.brw-journal, so leftovers beside the board
        // fail the test as well.
        QCOMPARE(QDir(work()).entryList({ QStringLiteral("board*") }, QDir::Files), QStringList { "board.brw" });
    }

    // A board damaged after its save is refused by a run without a person, as the window's
    // question answered "Cancel" refuses it: the run ends with code 1 and names the file, and no
    // later save writes the damage under a fresh signature.
    void damagedBoardStopsTheScript_data()
    {
        // As above, either a word for an edit made by the test or SQL. The header column says
        // whether the board is saved with the program's own header; the SQL row needs it off,
        // because sqlite3 must be able to open the file.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("message");
        QTest::newRow("eight bytes flipped in a stored picture") << "picture" << true
                                                                  << "1 of the 1 pictures in this board are damaged";
        QTest::newRow("eight bytes flipped in the thumbnail") << "thumbnail" << true << "(incorrect signature)";
        // A board without a signature has its pictures' checksums alone to tell.
        QTest::newRow("a picture's bytes stored as text")
            << "UPDATE images SET data = CAST(data AS TEXT);" << false << "1 of the 1 pictures in this board are damaged";
    }

    void damagedBoardStopsTheScript()
    {
        QFETCH(QString, damage);
        QFETCH(bool, header);
        QFETCH(QString, message);
        // The colours vary from pixel to pixel so that the PNG does not compress to almost
        // nothing: the search below needs bytes 100 to 163 of it, and the damage goes in at about
        // byte 300. The factors keep the channels in range, up to 63 * 4 = 252 and 47 * 5 = 235.
        QImage picture(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
        QVERIFY(picture.save(work(QStringLiteral("a.png"))));
        // Rewrites the settings without the line that turns the custom header off, so the default
        // applies. This must come before the first run, which saves the board.
        if (header) {
            QFile settings(root->filePath(QStringLiteral("s.ini")));
            QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
            settings.write("[Analytics_Settings]\nAllowAnalytics=false\n");
        }
        ScriptRun result = run({ QStringLiteral("-c"), QStringLiteral("load;a.png"), QStringLiteral("-c"),
                                 QStringLiteral("save;board.brw"), QStringLiteral("-c"), QStringLiteral("exit") });
        QVERIFY2(result.finished && result.exitCode == 0, result.err.constData());
        const QString board = work(QStringLiteral("board.brw"));
        QFile file(board);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        if (damage == QLatin1String("picture") || damage == QLatin1String("thumbnail")) {
            QFile source(work(QStringLiteral("a.png")));
            QVERIFY(source.open(QIODevice::ReadOnly));
            // A stretch of the PNG's own bytes finds the stored picture, and the start marker of a
            // JPEG finds the thumbnail. Going 200 bytes further puts the damage inside the data,
            // past its beginning.
            const qsizetype at = damage == QLatin1String("picture") ? bytes.indexOf(source.readAll().mid(100, 64)) + 200
                                                                     : bytes.indexOf("\xff\xd8\xff") + 200;
            // When nothing is found, indexOf gives -1 and the sum is 199, which fails here, so the
            // test cannot go on to damage some unrelated place.
            QVERIFY(at > 200);
            // Inverting changes every one of the eight bytes whatever its value, and the file
            // keeps its length.
            for (qsizetype i = at; i < at + 8; ++i)
                bytes[i] = char(~bytes.at(i));
            // Reading left the position at the end of the file. Without the seek the damaged copy
            // would be appended and the original bytes would stay.
            QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
            file.close();
        } else {
            // Closed while sqlite3 changes the file, then read again, so that in both branches
            // bytes ends up holding the damaged board.
            file.close();
            QProcess sqlite;
            sqlite.start(QStringLiteral("sqlite3"), { board, damage });
            QVERIFY(sqlite.waitForFinished(60000) && sqlite.exitCode() == 0);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
            file.close();
        }

        // Tries a save under a new name first, then over the board itself. The board must come out
        // of the first pass unchanged, so the second starts from the same damage.
        for (const QString& target : { QStringLiteral("resaved.brw"), QStringLiteral("board.brw") }) {
            result = run({ QStringLiteral("-c"), QStringLiteral("load;board.brw"), QStringLiteral("-c"),
                           QStringLiteral("save;") + target, QStringLiteral("-c"), QStringLiteral("exportScene;out.png"),
                           QStringLiteral("-c"), QStringLiteral("exit") });
            QVERIFY2(result.finished, result.err.constData());
            QCOMPARE(result.exitCode, 1);
            const QString err = QString::fromLocal8Bit(result.err);
            QVERIFY2(err.contains(QStringLiteral("[Critical]: Failed opening ") + board + QStringLiteral(".\n"))
                         && err.contains(message),
                     qPrintable(err));
            QVERIFY(!QFile::exists(work(QStringLiteral("resaved.brw"))));
            QVERIFY(!QFile::exists(work(QStringLiteral("out.png"))));
            // The same QFile object is opened and closed in each pass, as opening one that is
            // already open fails.
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll() == bytes);
            file.close();
        }
    }

    void commandHelpIsPrintedExactly()
    {
        QFile expected(QStringLiteral(BRIMLOW_TEST_DATA "/shell/command-help.txt"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        // No exit command is given: printing the help has to end the program by itself, or the run
        // would time out.
        const ScriptRun result = run({ QStringLiteral("-C") });
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        // The help ends the output; the start's own lines come before it.
        const qsizetype start = result.out.indexOf("[Info]: \nExample command:");
        // Must be checked before mid() is used: with a start of -1 the next comparison would take
        // the whole output and fail without a clear reason.
        QVERIFY2(start >= 0, result.out.constData());
        // Takes everything up to the end of the output, so extra text after the help, or a missing
        // final line end, is a difference too.
        QCOMPARE(result.out.mid(start), expected.readAll());
    }
};

// The test process opens no window; QImage works without a GUI application. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCommandScripts)
#include "tst_commandscripts.moc"
