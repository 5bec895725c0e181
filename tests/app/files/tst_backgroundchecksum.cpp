#include "core/ErrorCodes.h"
#include "files/BackgroundChecksum.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include <atomic>

namespace {

// Several of the hash's blocks and a part of one, so that a hand-over can fall anywhere.
QByteArray checksumFixtureBytes()
{
    QByteArray bytes(3 * 1024 * 1024 + 12345, Qt::Uninitialized);
    QRandomGenerator generator(11);
    for (char& byte : bytes)
        byte = char(generator.generate());
    return bytes;
}

// The fixture's bytes written into the folder; their path, empty when the write failed.
QString writeChecksumFixture(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("scene.brw"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Blocks of a file as offset and length.
using ChecksumFeedBlocks = QList<QPair<qint64, qint64>>;

} // namespace

class TestBackgroundChecksum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void result_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("waitFirst");
        QTest::addColumn<bool>("here");
        QTest::newRow("asked at once, whole file") << qint64(0) << false << false;
        QTest::newRow("asked at once, after a header") << qint64(77) << false << false;
        QTest::newRow("asked once hashed") << qint64(77) << true << false;
        QTest::newRow("offset at the end") << qint64(-1) << false << false;
        QTest::newRow("on the asking thread, whole file") << qint64(0) << false << true;
        QTest::newRow("on the asking thread, after a header") << qint64(77) << false << true;
        QTest::newRow("on the asking thread, offset at the end") << qint64(-1) << false << true;
    }

    // Whenever the result is asked for, it is the hash of the bytes from the offset to the end,
    // and the file's own position has not moved.
    void result()
    {
        QFETCH(qint64, offset);
        QFETCH(bool, waitFirst);
        QFETCH(bool, here);
        QTemporaryDir dir;
        const QByteArray bytes = checksumFixtureBytes();
        const QString path = writeChecksumFixture(dir, bytes);
        QVERIFY(!path.isEmpty());
        if (offset < 0)
            offset = bytes.size();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.seek(5));
        Result<QString> hashed = QString();
        if (here) {
            hashed = BackgroundChecksum::hashHere(&file, offset);
        } else {
            BackgroundChecksum checksum(&file, offset);
            if (waitFirst)
                QTest::qWait(200);
            hashed = checksum.result();
        }
        QVERIFY(hashed.isOk());
        QCOMPARE(hashed.value(), QString::fromLatin1(QCryptographicHash::hash(bytes.mid(offset), QCryptographicHash::Md5).toHex()));
        QCOMPARE(file.pos(), qint64(5));
    }

    void fed_data()
    {
        // The blocks fed, in their order, as offset and length; the feed runs past the file's end
        // where a block does.
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<ChecksumFeedBlocks>("blocks");
        constexpr qint64 mib = 1 << 20;
        const qint64 size = checksumFixtureBytes().size();
        ChecksumFeedBlocks copy;
        for (qint64 at = 0; at < size; at += mib)
            copy.append({ at, std::min(mib, size - at) });
        QTest::newRow("as a copy reads it, hashed after a header") << qint64(77) << copy;
        QTest::newRow("the whole file") << qint64(0) << copy;
        QTest::newRow("nothing fed") << qint64(77) << ChecksumFeedBlocks();
        QTest::newRow("a copy that started again") << qint64(77) << copy.mid(0, 2) + copy;
        QTest::newRow("a block read twice") << qint64(77) << copy.mid(0, 2) + copy.mid(1);
        QTest::newRow("a block missing") << qint64(77) << copy.mid(0, 1) + copy.mid(2);
        QTest::newRow("blocks overlapping, not on the hash's blocks")
            << qint64(77) << ChecksumFeedBlocks({ { 0, 1000 }, { 500, mib }, { 400000, 2 * mib }, { 2 * mib, size } });
        QTest::newRow("a block past the file's end") << qint64(77) << copy.mid(0, 3) + ChecksumFeedBlocks({ { 3 * mib, 2 * mib } });
        QTest::newRow("all of it before the offset") << size - 10 << ChecksumFeedBlocks({ { 0, size - 10 } });
    }

    // Fed with the bytes another reader takes, in blocks of any size, read again, missing or past
    // the end, its result is the hash of the file from the offset: it hashes each byte once, and
    // reads from the file only what it was not fed.
    void fed()
    {
        QFETCH(qint64, offset);
        QFETCH(ChecksumFeedBlocks, blocks);
        QTemporaryDir dir;
        const QByteArray bytes = checksumFixtureBytes();
        const QString path = writeChecksumFixture(dir, bytes);
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Past the end the feed holds bytes the file had not when the hash began.
        const QByteArray read = bytes + QByteArray(4096, 'x');
        const auto checksum = BackgroundChecksum::fedBy(&file, offset);
        for (const auto& [at, length] : std::as_const(blocks))
            checksum->feed(at, QByteArrayView(read).sliced(at, std::min<qint64>(length, read.size() - at)));
        const Result<QString> hashed = checksum->result();
        QVERIFY(hashed.isOk());
        QCOMPARE(hashed.value(), QString::fromLatin1(QCryptographicHash::hash(bytes.mid(offset), QCryptographicHash::Md5).toHex()));
    }

    // What was fed is not read again: the file changed behind the reader after the feed leaves
    // the hash of the bytes fed, those of the copy made from them.
    void fedBytesAreNotReadAgain()
    {
        QTemporaryDir dir;
        const QByteArray bytes = checksumFixtureBytes();
        const QString path = writeChecksumFixture(dir, bytes);
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto checksum = BackgroundChecksum::fedBy(&file, 0);
        checksum->feed(0, bytes);
        QByteArray changed = bytes;
        changed[0] = char(changed[0] ^ 1);
        QVERIFY(!writeChecksumFixture(dir, changed).isEmpty());
        const Result<QString> hashed = checksum->result();
        QVERIFY(hashed.isOk());
        QCOMPARE(hashed.value(), QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    }

    // Stopped, it gives either nothing or the whole hash, never that of a part.
    void stopped()
    {
        QTemporaryDir dir;
        const QByteArray bytes = checksumFixtureBytes();
        const QString path = writeChecksumFixture(dir, bytes);
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        BackgroundChecksum checksum(&file, 0);
        checksum.stop();
        const Result<QString> hashed = checksum.result();
        QVERIFY(hashed.isOk());
        const QString whole = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
        QVERIFY2(hashed.value().isEmpty() || hashed.value() == whole, qPrintable(hashed.value()));
    }

    void cancelled_data()
    {
        QTest::addColumn<int>("goOnFor");
        QTest::addColumn<bool>("waitFirst");
        QTest::addColumn<bool>("here");
        QTest::newRow("cancelled from the start") << 0 << false << false;
        QTest::newRow("cancelled while the asking thread hashes") << 2 << false << false;
        QTest::newRow("cancelled on the thread") << 2 << true << false;
        QTest::newRow("hashed on the asking thread alone, cancelled from the start") << 0 << false << true;
        QTest::newRow("hashed on the asking thread alone, cancelled after two blocks") << 2 << false << true;
    }

    // A cancel check ends the hash before the next block (a MiB) on whichever thread hashes, as
    // closing the window needs: the result is empty, and no block is read after the check said
    // so. The hash taken on the asking thread alone asks the check there only, once a block.
    void cancelled()
    {
        QFETCH(int, goOnFor);
        QFETCH(bool, waitFirst);
        QFETCH(bool, here);
        QTemporaryDir dir;
        const QByteArray bytes = checksumFixtureBytes();
        const QString path = writeChecksumFixture(dir, bytes);
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::atomic<int> asked { 0 };
        std::atomic<int> askedAfterCancel { 0 };
        std::atomic<int> askedElsewhere { 0 };
        QThread* const asking = QThread::currentThread();
        const auto check = [&] {
            if (QThread::currentThread() != asking)
                ++askedElsewhere;
            if (asked++ < goOnFor)
                return false;
            ++askedAfterCancel;
            return true;
        };
        Result<QString> hashed = QString();
        if (here) {
            hashed = BackgroundChecksum::hashHere(&file, 0, check);
            QCOMPARE(askedElsewhere.load(), 0);
            QCOMPARE(asked.load(), goOnFor + 1);
        } else {
            BackgroundChecksum checksum(&file, 0, check);
            // The thread runs at idle priority, which a busy machine may leave waiting for long.
            if (waitFirst)
                QTRY_VERIFY_WITH_TIMEOUT(askedAfterCancel.load() > 0, 120000);
            hashed = checksum.result();
        }
        QVERIFY(hashed.isOk());
        QCOMPARE(hashed.value(), QString());
        QCOMPARE(askedAfterCancel.load(), 1);
    }

    // A file that cannot be read gives the reading's error.
    void unreadable()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scene.brw"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        BackgroundChecksum checksum(&file, 0);
        const Result<QString> hashed = checksum.result();
        QVERIFY(hashed.hasError());
        QCOMPARE(hashed.error().codeName(), QStringLiteral("filerr"));
    }
};

QTEST_MAIN(TestBackgroundChecksum)
#include "tst_backgroundchecksum.moc"
