#include "core/SaveCopyRecord.h"
#include "core/SaveFile.h"
#include "core/StaleSaveCopies.h"
#include "platform/FileLayer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {

// Run as a child: starts a save of the target from the source, keeping its notes in the folder,
// reports the copy it writes and waits to be killed.
int saveAndWait(const QString& target, const QString& source, const QString& notes)
{
    SaveCopyRecord::setFolder(notes);
    SaveFile file(target, source);
    if (!file.open(QIODevice::ReadWrite))
        return 2;
    std::printf("%s\n", QFile::encodeName(file.fileName()).constData());
    std::fflush(stdout);
    QThread::sleep(60);
    return 0;
}

// The id of a process that has ended.
qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("/bin/true"), QStringList());
    if (!process.waitForStarted())
        return -1;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

bool makeFile(const QString& path, const QByteArray& content = "partial", bool old = true)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    file.flush();
    if (old)
        return file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    return true;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestStaleSaveCopies : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_notes;

    QStringList notes() const { return QDir(m_notes).entryList(QDir::Files | QDir::Hidden); }

    // What a save killed part-way leaves: its copy beside the target, and its note.
    QString leaveCopy(const QString& target)
    {
        const QString source = m_dir->filePath(QStringLiteral("working-%1.db").arg(++m_sources));
        if (!makeFile(source, "the scene's pages"))
            return QString();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--save-and-wait"), target, source, m_notes });
        if (!child.waitForStarted(10000) || !child.waitForReadyRead(20000))
            return QString();
        const QString copy = QFile::decodeName(child.readLine().trimmed());
        child.kill();
        child.waitForFinished(10000);
        return copy;
    }
    int m_sources = 0;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_notes = m_dir->filePath(QStringLiteral("notes"));
        SaveCopyRecord::setFolder(m_notes);
    }

    void cleanup()
    {
        SaveCopyRecord::setFolder(QString());
        m_dir.reset();
    }

    // Names of every shape a save's copy has, and only the copy its note proves goes.
    void removesOnlyCopiesItsNotesProve()
    {
        QVERIFY(QDir().mkdir(m_dir->filePath(QStringLiteral("boards"))));
        const QString folder = m_dir->filePath(QStringLiteral("boards"));
        const QString scene = folder + QStringLiteral("/scene.brw");
        QVERIFY(makeFile(scene));
        const QString stale = leaveCopy(scene);
        QVERIFY(!stale.isEmpty());
        QCOMPARE(QFileInfo(stale).absolutePath(), folder);
        QCOMPARE(notes().size(), 1);

        const qint64 ended = endedProcessId();
        QVERIFY(ended > 0);
        const QStringList kept = {
            QStringLiteral("scene.20241216.brw"),           // a dated copy
            QStringLiteral("scene.17.brw"),                 // a numbered version
            QStringLiteral("scene.7777777.brw"),            // a text file of that name
            QStringLiteral("scene.%0.brw").arg(ended),      // the shape of an ended save's copy
            QStringLiteral("scene.1.brw"),
            QStringLiteral("other.%0.brw").arg(ended),
        };
        for (const QString& name : kept)
            QVERIFY(makeFile(folder + QLatin1Char('/') + name, name.toUtf8()));
        // A save of this process, still running.
        SaveFile running(scene, m_dir->filePath(QStringLiteral("working-1.db")));
        QVERIFY(running.open(QIODevice::ReadWrite));
        QCOMPARE(notes().size(), 2);

        QCOMPARE(StaleSaveCopies::removeBeside(scene), QStringList { stale });
        QVERIFY(!QFile::exists(stale));
        for (const QString& name : kept)
            QCOMPARE(contentOf(folder + QLatin1Char('/') + name), name.toUtf8());
        QVERIFY(QFile::exists(running.fileName()));
        QVERIFY(QFile::exists(scene));
        // The removed copy's note went with it; the running save keeps its own.
        QCOMPARE(notes().size(), 1);
        QCOMPARE(StaleSaveCopies::removeBeside(scene), QStringList());
        QVERIFY(running.commit());
        QCOMPARE(notes(), QStringList());
    }

    void aLinkedSceneCleansBesideItsTarget()
    {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("real")));
        const QString target = m_dir->filePath(QStringLiteral("real/scene.brw"));
        QVERIFY(makeFile(target));
        const QString link = m_dir->filePath(QStringLiteral("link.brw"));
        QVERIFY(QFile::link(target, link));
        const QString stale = leaveCopy(link);
        QCOMPARE(QFileInfo(stale).absolutePath(), QFileInfo(target).absolutePath());

        QCOMPARE(StaleSaveCopies::removeBeside(link), QStringList { stale });
        QVERIFY(QFile::exists(target));
    }

    // A killed save's copy that the user opens, by its name or through a link, is theirs: it
    // stays, and so that no later clean-up beside the board takes it, its note goes.
    void theNamedCopyStays_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("by its name") << false;
        QTest::newRow("through a link to it") << true;
    }

    void theNamedCopyStays()
    {
        QFETCH(bool, throughLink);
        const QString scene = m_dir->filePath(QStringLiteral("scene.brw"));
        QVERIFY(makeFile(scene));
        const QString stale = leaveCopy(scene);
        QVERIFY(!stale.isEmpty());
        const QByteArray bytes = contentOf(stale);
        QString named = stale;
        if (throughLink) {
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("links")));
            named = m_dir->filePath(QStringLiteral("links/newest.brw"));
            QVERIFY(QFile::link(stale, named));
        }
        QCOMPARE(notes().size(), 1);

        QCOMPARE(StaleSaveCopies::removeBeside(named), QStringList());
        QCOMPARE(contentOf(stale), bytes);
        QCOMPARE(notes(), QStringList());
        QCOMPARE(StaleSaveCopies::removeBeside(scene), QStringList());
        QCOMPARE(contentOf(stale), bytes);
    }

    // The copy of a name near the length limit has a shortened name of its own.
    void removesTheShortenedCopyOfALongName()
    {
        const int limit = FileLayer::system()->nameLengthLimit(m_dir->path());
        const QString scene = m_dir->filePath(QStringLiteral("n").repeated(limit - 4) + QStringLiteral(".brw"));
        QVERIFY(makeFile(scene));
        const QString stale = leaveCopy(scene);
        QVERIFY(!stale.isEmpty());
        QVERIFY(QFileInfo(stale).fileName().size() < QFileInfo(scene).fileName().size() + 8);
        // A file of the shortened shape without a note.
        const QString unnoted = SaveFile::temporaryFileName(scene, endedProcessId(), limit);
        QVERIFY(makeFile(unnoted));

        QCOMPARE(StaleSaveCopies::removeBeside(scene), QStringList { stale });
        QVERIFY(QFile::exists(unnoted));
    }

    void fileThatIsNoLongerTheCopyStays_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("noteKept");
        QTest::newRow("replaced by a file of the same name") << "replaced" << false;
        QTest::newRow("given a second name") << "hard link" << false;
        QTest::newRow("replaced by a link to it") << "symbolic link" << false;
        // What a crash leaves between the note and the copy's identity.
        QTest::newRow("note without the copy's identity") << "unidentified" << false;
        QTest::newRow("note cut off in its last line") << "cut" << true;
        // Its process cannot be seen from here.
        QTest::newRow("note of another machine") << "other host" << true;
    }

    void fileThatIsNoLongerTheCopyStays()
    {
        QFETCH(QString, change);
        QFETCH(bool, noteKept);
        const QString scene = m_dir->filePath(QStringLiteral("scene.brw"));
        QVERIFY(makeFile(scene));
        const QString copy = leaveCopy(scene);
        QVERIFY(!copy.isEmpty());
        QCOMPARE(notes().size(), 1);
        const QString note = m_notes + QLatin1Char('/') + notes().first();
        QByteArray noteText = contentOf(note);
        QVERIFY(noteText.contains("\nidentity "));

        QByteArray expected = contentOf(copy);
        if (change == QLatin1String("replaced")) {
            // The new file may even get the copy's inode back: its birth time tells it apart.
            QVERIFY(QFile::remove(copy));
            expected = "the user's own";
            QVERIFY(makeFile(copy, expected));
        } else if (change == QLatin1String("hard link")) {
            QVERIFY(::link(QFile::encodeName(copy).constData(),
                           QFile::encodeName(m_dir->filePath(QStringLiteral("kept.brw"))).constData()) == 0);
        } else if (change == QLatin1String("symbolic link")) {
            const QString moved = m_dir->filePath(QStringLiteral("moved.brw"));
            QVERIFY(QFile::rename(copy, moved));
            QVERIFY(QFile::link(moved, copy));
        } else {
            if (change == QLatin1String("unidentified"))
                noteText.truncate(noteText.indexOf("identity "));
            else if (change == QLatin1String("cut"))
                noteText.chop(3);
            else
                noteText.replace("\nhost ", "\nhost another-machine-");
            QFile file(note);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(noteText), noteText.size());
        }

        QCOMPARE(StaleSaveCopies::removeBeside(scene), QStringList());
        QVERIFY(QFileInfo::exists(copy) || QFileInfo(copy).isSymLink());
        QCOMPARE(contentOf(copy), expected);
        QCOMPARE(QFile::exists(note), noteKept);
    }

    // A note whose copy is gone is forgotten, whichever board is opened; one whose folder is out
    // of reach (a drive not mounted) waits for it.
    void notesOfGoneCopiesAreForgotten()
    {
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("a/deep"))));
        const QString gone = leaveCopy(m_dir->filePath(QStringLiteral("a/gone.brw")));
        const QString unreachable = leaveCopy(m_dir->filePath(QStringLiteral("a/deep/away.brw")));
        QVERIFY(!gone.isEmpty() && !unreachable.isEmpty());
        QCOMPARE(notes().size(), 2);
        QVERIFY(QFile::remove(gone));
        QVERIFY(QDir(m_dir->filePath(QStringLiteral("a"))).rename(QStringLiteral("deep"), QStringLiteral("moved")));

        QCOMPARE(StaleSaveCopies::removeBeside(m_dir->filePath(QStringLiteral("elsewhere.brw"))), QStringList());
        QCOMPARE(notes().size(), 1);
        QVERIFY(contentOf(m_notes + QLatin1Char('/') + notes().first()).contains(QFile::encodeName(unreachable).toHex()));
    }

    // The note is there, with the copy's identity, from the moment the copy exists until the
    // save ends either way.
    void aSaveKeepsItsNoteWhileItRuns_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("committed") << "commit";
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("dropped") << "drop";
    }

    void aSaveKeepsItsNoteWhileItRuns()
    {
        QFETCH(QString, end);
        const QString target = m_dir->filePath(QStringLiteral("export.png"));
        {
            SaveFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QList<SaveCopyRecord::Entry> entries = SaveCopyRecord::entries();
            QCOMPARE(entries.size(), 1);
            QCOMPARE(entries.first().copyPath, file.fileName());
            QVERIFY(entries.first().identified);
            QVERIFY(entries.first().writerMayRun());
            if (end == QLatin1String("commit")) {
                QVERIFY(file.commit());
            } else if (end == QLatin1String("cancel")) {
                file.cancelWriting();
                QVERIFY(!file.commit());
            }
        }
        QCOMPARE(notes(), QStringList());
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
                 end == QLatin1String("commit") ? QStringList { QStringLiteral("export.png") } : QStringList());
    }
};

int main(int argc, char** argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--save-and-wait") == 0) {
        QCoreApplication app(argc, argv);
        return saveAndWait(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]), QFile::decodeName(argv[4]));
    }
    QCoreApplication app(argc, argv);
    TestStaleSaveCopies test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stalesavecopies.moc"
