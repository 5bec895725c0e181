/*
 * Checks that RegularFileReader returns the bytes of ordinary files up to a size limit and refuses
 * everything else with an error, without hanging on it. Each row names a kind of path; the test
 * creates it in a fresh folder or uses an existing system file, then asks isRegularFile() and
 * read() about the same path. The two answers may differ, as a file above the limit is regular but
 * not readable.
 */
#include "core/RegularFileReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestRegularFileReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOnlyRegularFiles_data()
    {
        // Either a keyword for something to create, "link:" with a target, or the path of a system
        // file to use as it is.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("reason");
        // What isRegularFile says: the file reader's refusals less those it leaves to the reading.
        QTest::addColumn<bool>("regular");
        QTest::newRow("regular file") << "file" << qint64(1024) << QByteArray("\x89PNG data") << QString() << true;
        // The content is 9 bytes, the first being \x89, so a limit of 9 still accepts it and 8
        // refuses it.
        QTest::newRow("regular file at the limit") << "file" << qint64(9) << QByteArray("\x89PNG data") << QString()
                                                   << true;
        QTest::newRow("regular file above the limit") << "file" << qint64(8) << QByteArray() << "too large" << true;
        QTest::newRow("empty file") << "empty" << qint64(1024) << QByteArray("") << QString() << true;
        // This device never reports an end, so a reader that simply read on would continue up to
        // the limit.
        QTest::newRow("endless device") << "/dev/zero" << qint64(1 << 30) << QByteArray() << "Not a regular file."
                                        << false;
        QTest::newRow("link to an endless device") << "link:/dev/zero" << qint64(1 << 30) << QByteArray()
                                                   << "Not a regular file." << false;
        QTest::newRow("pipe without a writer") << "fifo" << qint64(1024) << QByteArray() << "Not a regular file."
                                               << false;
        QTest::newRow("folder") << "folder" << qint64(1024) << QByteArray() << "Not a regular file." << false;
        // A system file that reports no size and yet yields data may never end.
        QTest::newRow("link to a system file without size") << "link:/proc/self/pagemap" << qint64(1 << 30)
                                                            << QByteArray() << "Not a regular file." << false;
        QTest::newRow("system file without size") << "/proc/self/status" << qint64(1 << 30) << QByteArray()
                                                  << "Not a regular file." << false;
        // Nothing is created at the path, so the reason is that of a failed open and not of a
        // wrong kind.
        QTest::newRow("missing") << "missing" << qint64(1024) << QByteArray() << "No such file" << false;
    }

    void readsOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, limit);
        QFETCH(QByteArray, expected);
        QFETCH(QString, reason);
        QFETCH(bool, regular);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("image.png"));
        if (kind == QLatin1String("file")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\x89PNG data");
        } else if (kind == QLatin1String("empty")) {
            QFile file(path);
            // Opening for writing is enough to create the file, which stays empty.
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("fifo")) {
            // Opening a pipe for reading normally waits for a writer, and none ever comes here, so
            // the reader must refuse it without waiting.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("image.png")));
        } else if (kind.startsWith(QLatin1String("link:"))) {
            // mid(5) drops "link:" and leaves the target. Systems without that file skip the row.
            if (!QFile::exists(kind.mid(5)))
                QSKIP("the system has no such file");
            QVERIFY(QFile::link(kind.mid(5), path));
        } else if (kind != QLatin1String("missing")) {
            if (!QFile::exists(kind))
                QSKIP("the system has no such file");
            path = kind;
        }

        QCOMPARE(RegularFileReader::isRegularFile(path), regular);
        const Result<QByteArray> read = RegularFileReader::read(path, limit);
        // An empty reason marks a row whose read must succeed.
        if (reason.isEmpty()) {
            QVERIFY(read.isOk());
            QCOMPARE(read.value(), expected);
            return;
        }
        QVERIFY(read.hasError());
        QCOMPARE(read.error().codeName(), QStringLiteral("filerr"));
        // The first argument of the error carries the reason; value(0) gives an empty one if there
        // are no arguments, so the check fails instead of crashing.
        QVERIFY2(read.error().args().value(0).toString().contains(reason), qPrintable(read.error().toUntranslatedString()));
    }
};

QTEST_GUILESS_MAIN(TestRegularFileReader)
#include "tst_regularfilereader.moc"
