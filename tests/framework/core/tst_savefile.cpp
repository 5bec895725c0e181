/*
 * Checks that a save replaces its target in one step at commit or leaves it as it was, using real
 * files in a temporary folder. Each test opens a SaveFile, writes to a temporary file beside the
 * target, and then commits, cancels, drops or breaks the save. Faults come from FaultyLayer, which
 * stands between SaveFile and the system and has to be handed over before open(). Resource limits
 * and a killed child process supply the failures that a layer cannot. Afterwards the tests compare
 * the target's bytes, the folder's entries and the error text, so a leftover temporary file counts
 * as a failure too.
 */
#include "core/FileUtils.h"
#include "core/SaveFile.h"
#include "platform/LinuxFileLayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system's layer with single operations made to fail on request.
class FaultyLayer : public LinuxFileLayer
{
public:
    // Lets the real layer make the file first, so the temporary file does exist and its removal
    // after a failure can be checked. The swap to a read-only descriptor goes through
    // *createdPath, the name the file really got, which need not be the one asked for.
    int createExclusive(const QString& path, unsigned mode, QString* createdPath, int* error) override
    {
        // Failures pass through untouched, since there is no descriptor to swap then.
        const int fd = LinuxFileLayer::createExclusive(path, mode, createdPath, error);
        if (fd < 0 || !readOnlyDescriptor)
            return fd;
        // A descriptor that refuses writes stands for a disk that fills up.
        const int readOnly = ::open(QFile::encodeName(*createdPath).constData(), O_RDONLY | O_CLOEXEC);
        ::close(fd);
        // A failed reopening returns -1 here, the same sign of failure as from the real layer.
        return readOnly;
    }
    // Returns 0 or an errno value. A busy phase comes before a lasting error: with busyRenames 2
    // and renameError EPERM the calls give EBUSY, EBUSY, EPERM. With both at 0 the real move runs.
    int moveFile(const QString& from, const QString& to) override
    {
        // Counted before any outcome is chosen, so failed attempts are included and the number can
        // be compared with the attempts named in the log.
        ++renameCalls;
        if (busyRenames != 0) {
            // Only a positive count runs down. A negative one stays as it is, so the target never
            // becomes free.
            if (busyRenames > 0)
                --busyRenames;
            return EBUSY;
        }
        if (renameError != 0)
            return renameError;
        return LinuxFileLayer::moveFile(from, to);
    }
    // An injected error replaces the real sync, but the call is counted either way.
    int syncFile(int fd) override
    {
        ++fileSyncs;
        return syncError != 0 ? syncError : LinuxFileLayer::syncFile(fd);
    }
    // Without an injected error the real folder sync runs and comes back through syncFile() of
    // this object, so one folder sync raises both counters.
    int syncFolder(const QString& folder) override
    {
        ++folderSyncs;
        return folderSyncError != 0 ? folderSyncError : LinuxFileLayer::syncFolder(folder);
    }
    // A disk of the given size that holds only what is written into the test's folder.
    bool storageSpace(const QString& folder, qint64* bytesAvailable, QString* displayName) const override
    {
        // A negative size means no simulated disk; the real volume answers.
        if (diskSize < 0)
            return LinuxFileLayer::storageSpace(folder, bytesAvailable, displayName);
        // Adds up the sizes of the files directly in the folder, hidden ones too, but nothing in
        // subfolders. A half-written temporary file therefore lowers the free space, which lets a
        // test tell the space before a copy from the space after it.
        qint64 used = 0;
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
            used += file.size();
        *bytesAvailable = std::max<qint64>(diskSize - used, 0);
        *displayName = QStringLiteral("smalldisk");
        return true;
    }
    // Stands in for the system's block copy and can fail after moving data. With copyFailsPartWay
    // set and copiedCallsBeforeFailure at 2, calls 1 and 2 copy normally and call 3 fails.
    int copyDataUpTo(int fromFd, int toFd, qint64 length, qint64* copied) override
    {
        ++copyCalls;
        // The source gets longer than it reported at its opening, as a file being written does.
        if (!growSource.isEmpty()) {
            // The four bytes are appended before the copy on each call, so a source of 10 bytes at
            // opening has 14 by the time the first block is read.
            QFile grown(growSource);
            if (grown.open(QIODevice::Append))
                grown.write("more");
        }
        if (!copyFailsPartWay || copyCalls <= copiedCallsBeforeFailure)
            return LinuxFileLayer::copyDataUpTo(fromFd, toFd, length, copied);
        // Some bytes moved on both sides, then a file system that cannot go on.
        *copied = 0;
        // Up to 4 bytes are taken from the source but 16 are put into the target, so both file
        // positions are off and the target holds wrong data. For a 10-byte source, a second copy
        // that rewinds without cutting the target would still leave 6 of the X bytes at its end.
        char head[4];
        const ssize_t n = ::read(fromFd, head, sizeof(head));
        if (n <= 0 || ::write(toFd, "XXXXXXXXXXXXXXXX", 16) != 16)
            return EIO;
        // EXDEV is a reason for copying in another way, unlike EIO above, which reports that this
        // set-up itself did not work.
        return EXDEV;
    }

    // Makes createExclusive() hand out a descriptor on which every write fails.
    bool readOnlyDescriptor = false;
    // Forces the change from the system's copy to the one by reading and writing.
    bool copyFailsPartWay = false;
    // The calls that copy before the one that fails part-way.
    int copiedCallsBeforeFailure = 0;
    // Path of the file that copyDataUpTo() lengthens; empty for a source that keeps its size.
    QString growSource;
    int busyRenames = 0; // -1: always busy
    // An errno value returned once the busy attempts are used up; 0 lets the move happen.
    int renameError = 0;
    int syncError = 0;
    // Separate from syncError, so the file's own sync can succeed while the folder's fails.
    int folderSyncError = 0;
    // Total size in bytes of the simulated disk, not its free space: storageSpace() subtracts the
    // files in the folder.
    qint64 diskSize = -1;
    int renameCalls = 0;
    int fileSyncs = 0;
    int folderSyncs = 0;
    int copyCalls = 0;
};

// Makes a pipe or a folder (with something inside) under the name; what else the tests need of a
// node (a device) they must never make.
void makeNode(const QString& kind, const QString& path)
{
    // The checks return from this helper only, not from the test that called it: the test is
    // marked as failed but runs on. Any kind other than "pipe" makes a folder.
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
}

// The entry under the name itself, a link not followed.
struct stat entryAt(const QString& path)
{
    // Starts out zeroed, so a missing entry comes back with inode 0 and mode 0 and does not
    // compare equal to an entry that was there.
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_ino = 0;
    return info;
}

// The path is the name the save was asked for. For a link to a pipe, that is the link and not the
// pipe.
QString notFileMessage(const QString& path)
{
    return QStringLiteral("Nothing is saved in place of %1: it is not a file but a folder, pipe, socket or device, "
                          "and it is left as it is.")
        .arg(path);
}

// The marker keeps a file that cannot be opened apart from an empty one, so a comparison with the
// old content also proves that the target still exists.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The data may still sit in QFile's buffer when write() returns; the destructor at the end of this
// function closes the file and brings it out. A failed check ends this helper but not the calling
// test.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), data.size());
}

// Run as a child: starts a save, reports the temporary file and waits to be killed.
int writeAndWait(const QString& target)
{
    // The exit code 2 means no line is printed, so the parent's wait for output fails instead of
    // going on without a temporary file.
    SaveFile file(target);
    if (!file.open(QIODevice::ReadWrite))
        return 2;
    file.write(QByteArray(1 << 20, 'n'));
    // Must come before the name is printed: the parent takes the line as the sign that the whole 1
    // MiB is in the file, and checks its size.
    file.flush();
    std::printf("%s\n", QFile::encodeName(file.fileName()).constData());
    // Output to a pipe is buffered in blocks, so without this the line would stay in the child
    // while the parent waits for it.
    std::fflush(stdout);
    // Bounds the child's life in case the parent stops before killing it.
    QThread::sleep(60);
    return 0;
}

} // namespace

// Qt Test calls init() before every row, so each one starts in an empty folder of its own. A slot
// ending in _data runs before init(): m_dir is then still null or belongs to an earlier test, so
// path() must not be used there.
class TestSaveFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void savesNewAndExistingTargets_data();
    void savesNewAndExistingTargets();
    void unconfirmedFolderIsAWarning_data();
    void unconfirmedFolderIsAWarning();
    void failedSaveKeepsTarget_data();
    void failedSaveKeepsTarget();
    void durableCommitWaitsForTheDisk_data();
    void durableCommitWaitsForTheDisk();
    void busyTargetIsRetried_data();
    void busyTargetIsRetried();
    void killedBeforeCommitKeepsTarget();
    void destroyedWithoutCommitLeavesNothing();
    void sourceStartsTemporaryCopy_data();
    void sourceStartsTemporaryCopy();
    void missingSourceFailsOpen();
    void unreadableSourceFailsOpen();
    void sourceLargerThanFreeSpaceIsNamed();
    void copyStoppedByAFullDiskIsNamed_data();
    void copyStoppedByAFullDiskIsNamed();
    void sourceIsCopiedOnlyAsFarAsItReported_data();
    void sourceIsCopiedOnlyAsFarAsItReported();
    void cancelStopsTheSourceCopy_data();
    void cancelStopsTheSourceCopy();
    void copyReaderGetsTheSourceWhole_data();
    void copyReaderGetsTheSourceWhole();
    void fileAtTheTemporaryNameIsLeftAlone_data();
    void fileAtTheTemporaryNameIsLeftAlone();
    void symlinkedTargetIsReplacedAtFinalPath();
    void linkAtNameIsReplacedWhenAsked_data();
    void linkAtNameIsReplacedWhenAsked();
    void permissionsAreKept();
    void newFilesTakeTheUmask_data();
    void newFilesTakeTheUmask();
    void longNamesAreSaved_data();
    void longNamesAreSaved();
    void unrepresentableNamesAreRefused_data();
    void unrepresentableNamesAreRefused();
    void readOnlyTargetFailsOpen();
    void nodeAtTheNameIsRefused_data();
    void nodeAtTheNameIsRefused();
    void nodeThatAppearsBeforeCommitIsKept_data();
    void nodeThatAppearsBeforeCommitIsKept();
    void misuseIsRefused();

private:
    // Lists files, hidden ones, pipes and links that lead nowhere, but no folders. The list is
    // sorted by name, which the comparisons with several expected names rely on.
    QStringList entries() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::System | QDir::Hidden); }
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Owns the folder of the current row. Replacing it removes the previous folder with whatever a
    // test left inside.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSaveFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A failure here keeps Qt Test from running the test function for this row.
    QVERIFY(m_dir->isValid());
}

void TestSaveFile::savesNewAndExistingTargets_data()
{
    QTest::addColumn<bool>("targetExists");
    // Milliseconds that commit() may spend on retrying a busy target; 0 still leaves it one try.
    QTest::addColumn<int>("budget");
    QTest::newRow("new target") << false << 1000;
    QTest::newRow("existing target") << true << 1000;
    QTest::newRow("existing target, no budget") << true << 0;
}

void TestSaveFile::savesNewAndExistingTargets()
{
    QFETCH(bool, targetExists);
    QFETCH(int, budget);
    const QString target = path(QStringLiteral("scene.data"));
    // Longer than the new text on purpose: writing over it in place without cutting it would leave
    // a tail of the old content.
    if (targetExists)
        writeFile(target, "old content that is longer than the new one");

    SaveFile file(target);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // While open, the device names its temporary file beside the target.
    QVERIFY(file.fileName() != target);
    QCOMPARE(QFileInfo(file.fileName()).absolutePath(), QFileInfo(target).absolutePath());
    QCOMPARE(file.write("new content"), qint64(11));
    // The target is read between write() and commit(), when the old bytes, or no file at all, must
    // still be what others see.
    QCOMPARE(readAll(target), targetExists ? QByteArray("old content that is longer than the new one")
                                            : QByteArray("<missing>"));
    QVERIFY(file.commit(budget));

    QCOMPARE(readAll(target), QByteArray("new content"));
    QCOMPARE(entries(), QStringList{QStringLiteral("scene.data")});
    // After the commit the device goes by the target's name again, as the temporary one no longer
    // exists.
    QCOMPARE(file.fileName(), target);
    QCOMPARE(file.error(), QFileDevice::NoError);
}

void TestSaveFile::durableCommitWaitsForTheDisk_data()
{
    QTest::addColumn<bool>("durable");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("durable, new") << true << false;
    QTest::newRow("durable, replacing") << true << true;
    QTest::newRow("not durable, new") << false << false;
    QTest::newRow("not durable, replacing") << false << true;
}

void TestSaveFile::durableCommitWaitsForTheDisk()
{
    QFETCH(bool, durable);
    QFETCH(bool, targetExists);
    const QString target = path(QStringLiteral("export.png"));
    if (targetExists)
        writeFile(target, "old");
    FaultyLayer layer;
    SaveFile file(target);
    file.setFileLayer(&layer);
    // The durable rows leave the setting alone, so they also pin down that a save waits for the
    // disk by default.
    if (!durable)
        file.setDurable(false);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("exported"), qint64(8));
    QVERIFY(file.commit());
    QCOMPARE(readAll(target), QByteArray("exported"));
    QCOMPARE(entries(), QStringList { QStringLiteral("export.png") });
    // The folder's sync goes through the file sync too.
    QCOMPARE(layer.fileSyncs, durable ? 2 : 0);
    // A durable save syncs the file once and the folder once. The folder counts in fileSyncs as
    // well, hence 2 and 1; a save that is not durable must not ask for either.
    QCOMPARE(layer.folderSyncs, durable ? 1 : 0);
}

void TestSaveFile::unconfirmedFolderIsAWarning_data()
{
    // The errno value that syncing the folder gives; 0 leaves the real sync in place.
    QTest::addColumn<int>("folderSyncError");
    QTest::addColumn<bool>("warned");
    QTest::newRow("folder synced") << 0 << false;
    QTest::newRow("folder sync failed") << int(EIO) << true;
    // A file system that cannot sync a folder has nothing to wait for.
    QTest::newRow("folder sync not supported") << int(EINVAL) << false;
}

void TestSaveFile::unconfirmedFolderIsAWarning()
{
    QFETCH(int, folderSyncError);
    QFETCH(bool, warned);
    const QString target = path(QStringLiteral("board.brw"));
    writeFile(target, "old");
    FaultyLayer layer;
    layer.folderSyncError = folderSyncError;
    SaveFile file(target);
    file.setFileLayer(&layer);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("saved"), qint64(5));
    // Has to be announced before commit(). Qt Test also fails the test when an announced message
    // does not come, so this checks that the warning is logged.
    if (warned)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Syncing the folder of .* failed: ")));
    // The file is in its place: the save succeeded, and says what the system did not confirm.
    QVERIFY(file.commit());
    // The sync of the folder comes after the move, too late to take the save back, so its failure
    // must leave error() at NoError and show in warningString() alone.
    QCOMPARE(readAll(target), QByteArray("saved"));
    QCOMPARE(file.error(), QFileDevice::NoError);
    if (warned) {
        QCOMPARE(file.warningString(), QStringLiteral("%1 was saved, but the system could not confirm that it reached "
                                                      "the disk: %2")
                                           .arg(target, qt_error_string(folderSyncError)));
    } else {
        QVERIFY(file.warningString().isEmpty());
    }
}

void TestSaveFile::failedSaveKeepsTarget_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("expectedError");
    // An empty text means that only the kind of error is compared. The mark %0 stands for the
    // target's path, which is not known yet when the rows are made.
    QTest::addColumn<QString>("expectedText");
    QTest::newRow("large write fails") << "large write" << int(QFileDevice::WriteError) << QString();
    QTest::newRow("buffered write fails at commit") << "small write" << int(QFileDevice::WriteError) << QString();
    QTest::newRow("cancelled") << "cancel" << int(QFileDevice::WriteError)
                               << QStringLiteral("Writing aborted by application.");
    QTest::newRow("sync to disk fails") << "sync" << int(QFileDevice::WriteError)
                                        << QStringLiteral("Could not overwrite save file %0: ") + qt_error_string(EIO);
    QTest::newRow("replacing fails") << "move" << int(QFileDevice::RenameError)
                                     << QStringLiteral("Could not overwrite save file %0: ") + qt_error_string(EACCES);
}

void TestSaveFile::failedSaveKeepsTarget()
{
    QFETCH(QString, fault);
    QFETCH(int, expectedError);
    QFETCH(QString, expectedText);
    const QString target = path(QStringLiteral("image.png"));
    writeFile(target, "old");

    FaultyLayer layer;
    // True for both "large write" and "small write", which differ in when the refused write is
    // noticed, not in the fault itself.
    layer.readOnlyDescriptor = fault.endsWith(QLatin1String("write"));
    layer.syncError = fault == QLatin1String("sync") ? EIO : 0;
    layer.renameError = fault == QLatin1String("move") ? EACCES : 0;

    SaveFile file(target);
    file.setFileLayer(&layer);
    QVERIFY(file.open(QIODevice::ReadWrite));
    if (fault == QLatin1String("large write")) {
        // 1 MiB does not fit into the device's buffer, so it goes to the descriptor at once and
        // write() itself reports the failure.
        QCOMPARE(file.write(QByteArray(1 << 20, 'x')), qint64(-1));
        // Once doomed, the device refuses further work.
        QCOMPARE(file.write("more"), qint64(-1));
        QVERIFY(!file.seek(0));
        QCOMPARE(file.size(), qint64(0));
    } else {
        // Three bytes stay in the buffer, so write() succeeds even on the descriptor that refuses
        // them; in the "small write" row the error first shows when commit() flushes.
        QCOMPARE(file.write("new"), qint64(3));
    }
    if (fault == QLatin1String("cancel"))
        file.cancelWriting();

    // One attempt in spite of the 1000 ms allowed: EACCES does not go away by waiting.
    if (fault == QLatin1String("move"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^rename of .* failed after 1 attempts")));
    QVERIFY(!file.commit(1000));

    QCOMPARE(readAll(target), QByteArray("old"));
    // The temporary file must go after each of these faults, whether the failure came in writing,
    // syncing or moving.
    QCOMPARE(entries(), QStringList{QStringLiteral("image.png")});
    QCOMPARE(int(file.error()), expectedError);
    // The replacement changes expectedText itself, which is this row's own copy.
    if (!expectedText.isEmpty())
        QCOMPARE(file.errorString(), expectedText.replace(QLatin1String("%0"), target));
    QCOMPARE(file.fileName(), target);
}

void TestSaveFile::busyTargetIsRetried_data()
{
    QTest::addColumn<int>("busyRenames");
    QTest::addColumn<int>("renameError");
    QTest::addColumn<int>("budget");
    QTest::addColumn<int>("expectedRenames");
    QTest::addColumn<bool>("committed");

    // Three busy answers and then the move: 4 calls, with three waits of 25 ms that fit well into
    // 200 ms.
    QTest::newRow("busy for three attempts") << 3 << 0 << 200 << 4 << true;
    // 200 ms give the first try and one more every 25 ms.
    QTest::newRow("busy for the whole budget") << -1 << 0 << 200 << 9 << false;
    QTest::newRow("no budget: one try") << -1 << 0 << 0 << 1 << false;
    // The first wait alone would take 25 ms, more than the 24 ms allowed, so the second try that
    // would succeed is not made.
    QTest::newRow("budget under one retry") << 1 << 0 << 24 << 1 << false;
    QTest::newRow("an error that does not pass is not tried again") << 0 << int(EACCES) << 1000 << 1 << false;
    // Two busy answers and one EPERM make 3 calls. The retrying ends with the first error that is
    // not a busy one, though most of the 1000 ms is left.
    QTest::newRow("busy, then an error that does not pass") << 2 << int(EPERM) << 1000 << 3 << false;
}

void TestSaveFile::busyTargetIsRetried()
{
    QFETCH(int, busyRenames);
    QFETCH(int, renameError);
    QFETCH(int, budget);
    QFETCH(int, expectedRenames);
    QFETCH(bool, committed);

    const QString target = path(QStringLiteral("held.data"));
    writeFile(target, "old");
    FaultyLayer layer;
    layer.busyRenames = busyRenames;
    layer.renameError = renameError;

    SaveFile file(target);
    file.setFileLayer(&layer);
    QVERIFY(file.open(QIODevice::ReadWrite));
    file.write("new");
    // The number of attempts in the log must match the calls the layer counted, which are compared
    // below.
    if (!committed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^rename of .* failed after %1 attempts: ")
                                                                  .arg(expectedRenames)));
    QCOMPARE(file.commit(budget), committed);
    QCOMPARE(layer.renameCalls, expectedRenames);
    QCOMPARE(readAll(target), committed ? QByteArray("new") : QByteArray("old"));
    // The temporary file is gone either way.
    QCOMPARE(entries(), QStringList{QStringLiteral("held.data")});
    if (!committed) {
        QCOMPARE(file.error(), QFileDevice::RenameError);
        // The message gives the error of the last attempt: EPERM in the row that starts out busy,
        // and EBUSY where the target stayed busy.
        QCOMPARE(file.errorString(), QStringLiteral("Could not overwrite save file %1: %2")
                                         .arg(target, qt_error_string(renameError != 0 ? renameError : EBUSY)));
    }
}

void TestSaveFile::killedBeforeCommitKeepsTarget()
{
    const QString target = path(QStringLiteral("killed.data"));
    writeFile(target, "old");

    QProcess child;
    // Starts this same program again; main() recognises the argument and runs writeAndWait()
    // instead of the tests.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-and-wait"), target});
    QVERIFY(child.waitForStarted(10000));
    QVERIFY(child.waitForReadyRead(20000));
    const QString temporary = QString::fromLocal8Bit(child.readLine()).trimmed();
    // Proves that the child had really written its data, so the kill falls between writing and
    // commit.
    QVERIFY(QFileInfo(temporary).size() == (1 << 20));
    // Sends SIGKILL, which runs no destructors in the child. Its temporary file may therefore
    // remain, which is why only the target is checked afterwards.
    child.kill();
    QVERIFY(child.waitForFinished(10000));

    QCOMPARE(readAll(target), QByteArray("old"));
}

void TestSaveFile::destroyedWithoutCommitLeavesNothing()
{
    const QString target = path(QStringLiteral("dropped.data"));
    writeFile(target, "old");
    {
        // The inner block ends the device's life before the checks, so its destructor has to do
        // the cleaning up.
        SaveFile file(target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(100000, 'x'));
        // Target and temporary file. Without this, the check after the block would also pass if no
        // temporary file had been made.
        QCOMPARE(entries().size(), 2);
    }
    QCOMPARE(entries(), QStringList{QStringLiteral("dropped.data")});
    QCOMPARE(readAll(target), QByteArray("old"));
}

void TestSaveFile::sourceStartsTemporaryCopy_data()
{
    QTest::addColumn<bool>("sourceInPlace");
    QTest::addColumn<bool>("copyFailsPartWay");
    QTest::newRow("source elsewhere") << false << false;
    QTest::newRow("source already has the temporary name") << true << false;
    // The copy by reading and writing starts over on a clean temporary file.
    QTest::newRow("system copy fails part-way") << false << true;
}

void TestSaveFile::sourceStartsTemporaryCopy()
{
    QFETCH(bool, sourceInPlace);
    QFETCH(bool, copyFailsPartWay);
    const QString target = path(QStringLiteral("scene.board.db"));
    writeFile(target, "old");
    // The process ID goes in before the first dot, so the whole suffix ".board.db" stays at the
    // end of the temporary name.
    const QString temporaryName =
        path(QStringLiteral("scene.%1.board.db").arg(QCoreApplication::applicationPid()));
    // In the row with the source in place, the source is the temporary file: nothing is copied,
    // and the commit moves it to the target. Hence its content is checked afterwards only for a
    // source elsewhere.
    const QString source = sourceInPlace ? temporaryName : path(QStringLiteral("working.db"));
    writeFile(source, "0123456789");

    FaultyLayer layer;
    layer.copyFailsPartWay = copyFailsPartWay;
    SaveFile file(target, source);
    file.setFileLayer(&layer);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.fileName(), temporaryName);
    // Comparing the whole content shows that no X bytes of the failed system copy are left,
    // neither at the start nor behind the ten digits.
    QCOMPARE(file.readAll(), QByteArray("0123456789"));
    QVERIFY(file.seek(4));
    // Replaces bytes 4 to 6 of the copy, "456", and leaves the rest: "0123" + "abc" + "789". The
    // source keeps its ten digits, as the writing happens in the copy.
    QCOMPARE(file.write("abc"), qint64(3));
    QVERIFY(file.commit(1000));

    QCOMPARE(readAll(target), QByteArray("0123abc789"));
    if (!sourceInPlace)
        QCOMPARE(readAll(source), QByteArray("0123456789"));
    QVERIFY(!QFileInfo::exists(temporaryName));
}

void TestSaveFile::missingSourceFailsOpen()
{
    const QString target = path(QStringLiteral("scene.db"));
    writeFile(target, "old");
    const QString source = path(QStringLiteral("nowhere.db"));
    SaveFile file(target, source);
    QVERIFY(!file.open(QIODevice::ReadWrite));
    QCOMPARE(file.error(), QFileDevice::WriteError);
    QCOMPARE(file.errorString(), QStringLiteral("Source file %1 does not exist.").arg(source));
    // A failed open() leaves the device closed, so commit() must refuse with this message and not
    // touch the target.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("File is not open")));
    QVERIFY(!file.commit(1000));
    QCOMPARE(readAll(target), QByteArray("old"));
    QCOMPARE(entries(), QStringList{QStringLiteral("scene.db")});
}

void TestSaveFile::unreadableSourceFailsOpen()
{
    const QString target = path(QStringLiteral("scene.db"));
    writeFile(target, "old");
    // A folder opens but cannot be read like a file.
    const QString source = path(QStringLiteral("folder.db"));
    // Opening the source succeeds and the first read fails, so the error arises in the middle of
    // the copy, when the temporary file already exists and has to be removed.
    QVERIFY(QDir().mkdir(source));
    const QString temporaryName = path(QStringLiteral("scene.%1.db").arg(QCoreApplication::applicationPid()));

    SaveFile file(target, source);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Failed to copy source file to temporary file. System "
                                                           "reported: \\(\\d+\\) .+")));
    QVERIFY(!file.open(QIODevice::ReadWrite));
    QCOMPARE(file.error(), QFileDevice::WriteError);
    // Only the beginning is compared, since the end of the text is the system's own reason.
    QVERIFY2(file.errorString().startsWith(
                 QStringLiteral("Source file %1 can not be copied to %2: ").arg(source, temporaryName)),
             qPrintable(file.errorString()));
    QVERIFY(!QFileInfo::exists(temporaryName));
    QCOMPARE(readAll(target), QByteArray("old"));
}

void TestSaveFile::sourceLargerThanFreeSpaceIsNamed()
{
    const QString target = path(QStringLiteral("scene.db"));
    writeFile(target, "old");
    // A sparse source larger than the volume's free space, and a temporary file that refuses the
    // first write as a full disk does.
    const QString source = path(QStringLiteral("working.db"));
    const QStorageInfo volume(m_dir->path());
    QVERIFY(volume.isValid());
    // One TiB more than what is free now, so the space other programs release during the test
    // cannot make the source fit.
    const qint64 sourceSize = volume.bytesAvailable() + (qint64(1) << 40);
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file gets its length without its blocks, so it takes almost no space. A file system
        // that cannot hold such a length ends the test as skipped.
        if (!file.resize(sourceSize))
            QSKIP("The file system holds no sparse file of this size.");
    }
    const QString temporaryName = path(QStringLiteral("scene.%1.db").arg(QCoreApplication::applicationPid()));

    FaultyLayer layer;
    // Makes the copy fail at its first write, without really filling the volume. The message about
    // free space must then come from comparing the source's size with the volume.
    layer.readOnlyDescriptor = true;
    SaveFile file(target, source);
    file.setFileLayer(&layer);
    // The log names a cause the system reported, never an empty one.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to copy source file to temporary file. "
                                                                         "System reported: \\([1-9]\\d*\\) (?!Unknown error).+")));
    QVERIFY(!file.open(QIODevice::ReadWrite));
    QCOMPARE(file.error(), QFileDevice::WriteError);
    // Two full stops in a row would mean that a reason which already ends in one was put into a
    // sentence with its own.
    QVERIFY2(!file.errorString().contains(QLatin1String("..")), qPrintable(file.errorString()));
    // The free space changes while the test runs; everything before it is fixed.
    const QString expected = QStringLiteral("Source file %1 can not be copied to %2: Not enough free space on '%3'. "
                                            "Required: %4, available: ")
                                 .arg(source, temporaryName, volume.displayName(), formatDataSize(sourceSize));
    QVERIFY2(file.errorString().startsWith(expected), qPrintable(file.errorString()));
    QVERIFY(file.errorString().endsWith(QLatin1String(".")));
    QVERIFY(!QFileInfo::exists(temporaryName));
    QCOMPARE(readAll(target), QByteArray("old"));
    QVERIFY(QFile::remove(source));
}

void TestSaveFile::copyStoppedByAFullDiskIsNamed_data()
{
    QTest::addColumn<bool>("smallDisk");
    // The disk's own free space is far more than the copy needs: the system's reason names it.
    QTest::newRow("disk with room") << false;
    // A disk with room for half the copy: the message gives the space there was for it, not
    // what the half copy left.
    QTest::newRow("disk with room for half") << true;
}

void TestSaveFile::copyStoppedByAFullDiskIsNamed()
{
    QFETCH(bool, smallDisk);
    const QString target = path(QStringLiteral("scene.db"));
    writeFile(target, "old");
    const QString source = path(QStringLiteral("working.db"));
    // 3 MiB, of which the limit below lets 1.5 MiB into the temporary file.
    constexpr qint64 sourceSize = 3 << 20;
    writeFile(source, QByteArray(sourceSize, 's'));
    // The system copy gives up, and a file-size limit then stops the copy by reading and writing
    // half way, as a full disk does: the write that reaches it is short.
    FaultyLayer layer;
    layer.copyFailsPartWay = true;
    constexpr qint64 room = sourceSize / 2;
    // The old target and the source take up all but 1.5 MiB of this disk. Before the copy,
    // storageSpace() gives 1.5 MiB; with the half copy in the folder it gives 0. The expected text
    // names 1.5 MiB, so the space has to be found without counting the half copy.
    if (smallDisk)
        layer.diskSize = QFileInfo(target).size() + sourceSize + room;
    SaveFile file(target, source);
    file.setFileLayer(&layer);
    rlimit before {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    // Lowers just the soft limit, which can be raised again to its old value later. It bounds the
    // length of each single file, so the 3 MiB source written earlier is not affected.
    limited.rlim_cur = room;
    // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it makes
    // write() fail with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to copy source file to temporary file. "
                                                                         "System reported: \\([1-9]\\d*\\) (?!Unknown error).+")));
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked later: a check that fails returns at once, and the limit and
    // signal handler hold for the whole process, so they are put back first.
    const bool opened = file.open(QIODevice::ReadWrite);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(!opened);
    QCOMPARE(file.error(), QFileDevice::WriteError);
    QVERIFY2(!file.errorString().contains(QLatin1String("Unknown error")), qPrintable(file.errorString()));
    QVERIFY2(!file.errorString().contains(QLatin1String("..")), qPrintable(file.errorString()));
    if (smallDisk) {
        QVERIFY2(file.errorString().endsWith(QStringLiteral(": Not enough free space on 'smalldisk'. Required: %1, "
                                                            "available: %2.")
                                                 .arg(formatDataSize(sourceSize), formatDataSize(room))),
                 qPrintable(file.errorString()));
    } else {
        // With enough room on the disk, a message about space would mislead, so the system's own
        // reason must be given.
        QVERIFY2(!file.errorString().contains(QLatin1String("Not enough free space")), qPrintable(file.errorString()));
    }
    QCOMPARE(readAll(target), QByteArray("old"));
    QCOMPARE(entries(), QStringList({ QStringLiteral("scene.db"), QStringLiteral("working.db") }));
}

void TestSaveFile::sourceIsCopiedOnlyAsFarAsItReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("copyFailsPartWay");
    // A system file that reports no size yields far more than any disk holds.
    QTest::newRow("system file without size, system copy") << "pagemap" << false;
    QTest::newRow("system file without size, copy by reading") << "pagemap" << true;
    QTest::newRow("file that grows meanwhile, system copy") << "grows" << false;
    QTest::newRow("file that grows meanwhile, copy by reading") << "grows" << true;
}

void TestSaveFile::sourceIsCopiedOnlyAsFarAsItReported()
{
    QFETCH(QString, kind);
    QFETCH(bool, copyFailsPartWay);
    const QString target = path(QStringLiteral("scene.db"));
    writeFile(target, "old");
    const QString source = path(QStringLiteral("board.brw"));
    FaultyLayer layer;
    layer.copyFailsPartWay = copyFailsPartWay;
    if (kind == QLatin1String("pagemap")) {
        if (!QFile::exists(QStringLiteral("/proc/self/pagemap")))
            QSKIP("The system has no such file.");
        // The copy is given a link in the test's folder, so the source has an ordinary name while
        // its data come from the system.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/pagemap"), source));
    } else {
        writeFile(source, "0123456789");
        // The source reports 10 bytes when opened and is longer as soon as the first block is
        // asked for. The save must refuse it instead of keeping the first 10 bytes as if they were
        // the whole file.
        layer.growSource = source;
    }
    const QString temporaryName = path(QStringLiteral("scene.%1.db").arg(QCoreApplication::applicationPid()));

    SaveFile file(target, source);
    file.setFileLayer(&layer);
    // An unbounded copy would fill the disk first: a file-size limit stops it early, with another error.
    rlimit before {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    // 64 MiB, far more than the reported sizes of 0 and 10 bytes, so a bounded copy does not come
    // near it.
    limited.rlim_cur = 64 << 20;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The 0 shows that the refusal is the save's own decision: no system call failed, so there is
    // no errno value to report.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to copy source file to temporary file. "
                                                                         "System reported: \\(0\\) Not a regular file\\.$")));
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool opened = file.open(QIODevice::ReadWrite);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(!opened);
    QCOMPARE(file.error(), QFileDevice::WriteError);
    QCOMPARE(file.errorString(), QStringLiteral("Source file %1 can not be copied to %2: Not a regular file.")
                                     .arg(source, temporaryName));
    QVERIFY(!QFileInfo::exists(temporaryName));
    QCOMPARE(readAll(target), QByteArray("old"));
}

void TestSaveFile::cancelStopsTheSourceCopy_data()
{
    QTest::addColumn<bool>("copyFailsPartWay");
    // How often the check says no before it says yes.
    QTest::addColumn<int>("answersBeforeCancel");
    QTest::newRow("cancelled before the copy") << false << 0;
    QTest::newRow("system copy cancelled after a block") << false << 1;
    // Two answers are needed here: the first lets the system's copy start and fail, the second
    // lets one block through by reading, and the third cancels.
    QTest::newRow("copy by reading cancelled after a block") << true << 2;
}

void TestSaveFile::cancelStopsTheSourceCopy()
{
    QFETCH(bool, copyFailsPartWay);
    QFETCH(int, answersBeforeCancel);
    const QString target = path(QStringLiteral("scene.db"));
    writeFile(target, "old");
    // Three blocks of the copy and some more.
    const QString source = path(QStringLiteral("working.db"));
    writeFile(source, QByteArray((25 << 20), 's'));
    const QString temporaryName = path(QStringLiteral("scene.%1.db").arg(QCoreApplication::applicationPid()));

    FaultyLayer layer;
    layer.copyFailsPartWay = copyFailsPartWay;
    SaveFile file(target, source);
    file.setFileLayer(&layer);
    int asked = 0;
    // Compares the count before raising it. With answersBeforeCancel at 1, the first question
    // gives 0 >= 1, no, and the second 1 >= 1, yes, so asked ends at 2. Any question after the yes
    // would make it larger and fail the check below.
    file.setCancelCheck([&] { return asked++ >= answersBeforeCancel; });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to copy source file to temporary file. "
                                                                         "System reported: \\(0\\) Writing aborted")));
    QVERIFY(!file.open(QIODevice::ReadWrite));
    // Asked once a block until it said so, and never again.
    QCOMPARE(asked, answersBeforeCancel + 1);
    QCOMPARE(file.errorString(), QStringLiteral("Source file %1 can not be copied to %2: Writing aborted by application.")
                                     .arg(source, temporaryName));
    QVERIFY(!QFileInfo::exists(temporaryName));
    QCOMPARE(readAll(target), QByteArray("old"));
}

void TestSaveFile::copyReaderGetsTheSourceWhole_data()
{
    QTest::addColumn<bool>("copyFailsPartWay");
    QTest::addColumn<int>("copiedCallsBeforeFailure");
    QTest::newRow("system copy") << false << 0;
    QTest::newRow("copy by reading") << true << 0;
    // Two blocks handed over already, then all again from the start.
    QTest::newRow("copy by reading after two blocks of the system copy") << true << 2;
}

// The copy's reader gets every byte of the source at its offset, and the last pass from the start
// hands the whole source over in order, each byte once, as a hash of it needs.
void TestSaveFile::copyReaderGetsTheSourceWhole()
{
    QFETCH(bool, copyFailsPartWay);
    QFETCH(int, copiedCallsBeforeFailure);
    const QString target = path(QStringLiteral("scene.db"));
    writeFile(target, "old");
    // Three blocks of the system copy and a part of one.
    QByteArray bytes((25 << 20) + 12345, Qt::Uninitialized);
    // The factor varies the bytes from one to the next, in a pattern that would repeat every 256
    // bytes by itself; the shifted index changes it every 8192 bytes.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919) ^ (i >> 13));
    const QString source = path(QStringLiteral("working.db"));
    writeFile(source, bytes);

    FaultyLayer layer;
    layer.copyFailsPartWay = copyFailsPartWay;
    layer.copiedCallsBeforeFailure = copiedCallsBeforeFailure;
    SaveFile file(target, source);
    file.setFileLayer(&layer);
    QList<QPair<qint64, QByteArray>> blocks;
    // The view does not own its bytes, so each block is copied here to be compared after open()
    // has returned.
    file.setCopyReader([&](qint64 offset, QByteArrayView block) { blocks.append({ offset, block.toByteArray() }); });
    QVERIFY(file.open(QIODevice::ReadWrite));
    qsizetype lastPass = -1;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const qint64 offset = blocks.at(i).first;
        QVERIFY(offset >= 0 && offset + blocks.at(i).second.size() <= bytes.size());
        QCOMPARE(blocks.at(i).second, bytes.mid(offset, blocks.at(i).second.size()));
        // A block at offset 0 starts a pass over the source, so the last one found marks where the
        // final pass begins. Blocks before it belong to the copy that was given up.
        if (offset == 0)
            lastPass = i;
    }
    QVERIFY(lastPass >= 0);
    // After two blocks of the system's copy, the final pass starts at index 2. Where the very
    // first call fails, it starts at 0, so the reader must not be given the bytes that the failing
    // call had put into the target.
    QCOMPARE(lastPass > 0, copiedCallsBeforeFailure > 0);
    qint64 handedOver = 0;
    for (qsizetype i = lastPass; i < blocks.size(); ++i) {
        // Each block must start where the one before it ended, which rules out gaps, overlaps and
        // repeats; the total below rules out a missing end.
        QCOMPARE(blocks.at(i).first, handedOver);
        handedOver += blocks.at(i).second.size();
    }
    QCOMPARE(handedOver, qint64(bytes.size()));
    QVERIFY(file.commit(1000));
    QCOMPARE(readAll(target), bytes);
}

void TestSaveFile::fileAtTheTemporaryNameIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    // Whatever its name suggests, a file there may be the user's.
    QTest::newRow("a file") << "file";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a link to a file elsewhere") << "link";
}

void TestSaveFile::fileAtTheTemporaryNameIsLeftAlone()
{
    QFETCH(QString, kind);
    const QString target = path(QStringLiteral("scene.db"));
    writeFile(target, "old");
    const QString source = path(QStringLiteral("working.db"));
    writeFile(source, "new");
    // A second folder, so writing through the link would show in a file outside the one being
    // saved to.
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    writeFile(victim, "precious");
    const QString temporaryName = path(QStringLiteral("scene.%1.db").arg(QCoreApplication::applicationPid()));
    if (kind == QLatin1String("file")) {
        writeFile(temporaryName, "the user's");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(temporaryName));
        writeFile(temporaryName + QStringLiteral("/kept"), "kept");
    } else {
        // The link leads to a file that exists, so opening the temporary name in the usual way
        // would write into that file.
        QVERIFY(QFile::link(victim, temporaryName));
    }

    SaveFile file(target, source);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Written under a name of its own beside the target, never through the link.
    const QString written = file.fileName();
    QVERIFY(written != temporaryName);
    // The name in use is kept as the beginning, and a dot with something more is added to it.
    QVERIFY(written.startsWith(temporaryName + QLatin1Char('.')));
    QCOMPARE(QFileInfo(written).absolutePath(), QFileInfo(target).absolutePath());
    QVERIFY(!QFileInfo(written).isSymLink());
    // Goes to the start of the copy, as the device stands at position 0 after opening: "new"
    // becomes "!ew".
    file.write("!");
    QVERIFY(file.commit(1000));
    QCOMPARE(readAll(target), QByteArray("!ew"));
    QVERIFY(!QFileInfo::exists(written));
    QCOMPARE(readAll(victim), QByteArray("precious"));
    // Whatever had the name first must survive the commit and its cleaning up: the file with its
    // text, the folder with its content, the link with its aim.
    if (kind == QLatin1String("file"))
        QCOMPARE(readAll(temporaryName), QByteArray("the user's"));
    else if (kind == QLatin1String("folder"))
        QCOMPARE(readAll(temporaryName + QStringLiteral("/kept")), QByteArray("kept"));
    else
        QCOMPARE(QFileInfo(temporaryName).symLinkTarget(), victim);
}

void TestSaveFile::symlinkedTargetIsReplacedAtFinalPath()
{
    QTemporaryDir realDir;
    const QString real = realDir.filePath(QStringLiteral("real.data"));
    writeFile(real, "old");
    const QString middle = path(QStringLiteral("middle.link"));
    const QString link = path(QStringLiteral("saved.data"));
    // Two links in a row, so following just one of them would end at another link instead of the
    // file.
    QVERIFY(QFile::link(real, middle));
    QVERIFY(QFile::link(middle, link));

    SaveFile file(link);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The temporary file lies in the folder of the real file, not of the link. The final move then
    // stays within one folder and replaces the file, leaving both links in place.
    QCOMPARE(QFileInfo(file.fileName()).absolutePath(), QFileInfo(real).absolutePath());
    file.write("new");
    QVERIFY(file.commit(1000));

    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo(middle).isSymLink());
    QCOMPARE(readAll(real), QByteArray("new"));
    QCOMPARE(QDir(realDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("real.data")});
}

void TestSaveFile::linkAtNameIsReplacedWhenAsked_data()
{
    QTest::addColumn<QString>("pointsTo");
    QTest::newRow("file elsewhere") << "file";
    // Not writable by others: what the link points to neither refuses the save nor lends its rights.
    QTest::newRow("read-only file elsewhere") << "read-only";
    QTest::newRow("pipe elsewhere") << "pipe";
    QTest::newRow("nothing") << "nothing";
}

void TestSaveFile::linkAtNameIsReplacedWhenAsked()
{
    QFETCH(QString, pointsTo);
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("notes.txt"));
    if (pointsTo == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(victim).constData(), 0600), 0);
    } else if (pointsTo != QLatin1String("nothing")) {
        writeFile(victim, "precious");
        if (pointsTo == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(victim, QFile::ReadOwner));
    }
    const QString link = path(QStringLiteral("holiday.png"));
    QVERIFY(QFile::link(victim, link));
    // Made in the ordinary way, so its permissions show what a new file gets under the present
    // umask. The saved file must match it and not the file behind the link.
    const QString reference = path(QStringLiteral("reference"));
    writeFile(reference, "");

    SaveFile file(link);
    // Takes the link itself as the entry to replace. It is set before open(), which decides in
    // which folder the temporary file is made.
    file.setReplacesLinks(true);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    // Beside the link, in contrast to a save that follows links, where it would lie beside the
    // file pointed to.
    QCOMPARE(QFileInfo(file.fileName()).absolutePath(), QFileInfo(link).absolutePath());
    QCOMPARE(file.write("new"), qint64(3));
    QVERIFY(file.commit(1000));

    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(readAll(link), QByteArray("new"));
    QCOMPARE(QFile::permissions(link), QFile::permissions(reference));
    struct stat info {};
    // Looks at the entry without opening it. Opening a pipe for reading would wait for a writer
    // that never comes, so the content is read only where the entry is a regular file.
    const bool victimThere = ::lstat(QFile::encodeName(victim).constData(), &info) == 0;
    if (pointsTo == QLatin1String("nothing")) {
        QVERIFY(!victimThere);
    } else if (pointsTo == QLatin1String("pipe")) {
        QVERIFY(victimThere && S_ISFIFO(info.st_mode));
    } else {
        QVERIFY(victimThere && S_ISREG(info.st_mode));
        QCOMPARE(readAll(victim), QByteArray("precious"));
    }
    // Hidden and special entries are included, so a temporary file made in the other folder by
    // mistake would be seen.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             pointsTo == QLatin1String("nothing") ? QStringList() : QStringList{QStringLiteral("notes.txt")});
}

void TestSaveFile::permissionsAreKept()
{
    const QString target = path(QStringLiteral("shared.data"));
    writeFile(target, "old");
    // Mode 0641. The execute bit for others cannot come from the usual 0666 less the umask, so a
    // file that has it after the save must have taken it from the old target.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ExeOther));
    // Read back and not taken from the line above, since permissions() also reports the rights of
    // the current user as flags of their own.
    const QFile::Permissions permissions = QFile::permissions(target);

    SaveFile file(target);
    QVERIFY(file.open(QIODevice::ReadWrite));
    file.write("new");
    QVERIFY(file.commit(1000));
    QCOMPARE(QFile::permissions(target), permissions);

    // A new file gets the usual permissions, not the private ones of a temporary file.
    const QString fresh = path(QStringLiteral("fresh.data"));
    writeFile(fresh + QStringLiteral(".reference"), "");
    SaveFile freshFile(fresh);
    QVERIFY(freshFile.open(QIODevice::ReadWrite));
    QVERIFY(freshFile.commit(1000));
    QCOMPARE(QFile::permissions(fresh), QFile::permissions(fresh + QStringLiteral(".reference")));
}

void TestSaveFile::newFilesTakeTheUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("withSource");
    // Written in octal. New files should come out as 0644, 0600 and 0664.
    for (const int mask : { 022, 077, 002 }) {
        QTest::addRow("umask %03o", mask) << mask << false;
        QTest::addRow("umask %03o, copy of a source", mask) << mask << true;
    }
}

// A file the user saves anew is readable by whoever the user's umask lets read new files, also
// when it starts as a copy of a private working file.
void TestSaveFile::newFilesTakeTheUmask()
{
    QFETCH(int, mask);
    QFETCH(bool, withSource);
    const QString source = path(QStringLiteral("working.db"));
    writeFile(source, "0123456789");
    // Mode 0600. Under the mask 022, a save that passed on the source's permissions would give
    // 0600 where 0644 is expected.
    QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner));
    const QString target = path(QStringLiteral("board.brw"));

    const mode_t previous = ::umask(mode_t(mask));
    // The umask holds for the whole process, and a failing check leaves the function at once; the
    // guard puts the old value back in that case. On the normal way the guard is dismissed and the
    // value is put back by hand, before the result is looked at.
    auto restore = qScopeGuard([previous] { ::umask(previous); });
    SaveFile file(target, withSource ? source : QString());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write("new"), qint64(3));
    QVERIFY(file.commit(1000));
    restore.dismiss();
    ::umask(previous);

    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
    // Compared as octal text, so a failure shows the modes in their usual form. For the mask 077
    // that is 0666 & ~077 = 0600.
    QCOMPARE(QString::number(info.st_mode & 07777, 8), QString::number(0666 & ~mask, 8));
}

void TestSaveFile::longNamesAreSaved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withSource");
    QTest::addColumn<bool>("targetExists");
    // Counts units and not bytes: 125 times the two-byte character and the five of ".data" make
    // 250 + 5 = 255 bytes.
    const auto named = [](const QString& unit, int units, const QString& end) -> QString {
        return unit.repeated(units) + end;
    };
    for (const bool withSource : { false, true }) {
        const char* kind = withSource ? ", copy of a source" : "";
        // The name itself fits, but not what is added to it: with a process ID of five digits, 244
        // + 6 for the dot and the ID + 8 for "-journal" are 258 bytes, past a limit of 255.
        QTest::addRow("244 bytes%s", kind) << named(QStringLiteral("n"), 240, QStringLiteral(".brw")) << withSource << false;
        QTest::addRow("250 bytes%s", kind) << named(QStringLiteral("n"), 246, QStringLiteral(".brw")) << withSource << false;
        QTest::addRow("255 bytes%s", kind) << named(QStringLiteral("n"), 251, QStringLiteral(".brw")) << withSource << false;
        QTest::addRow("255 bytes over a file%s", kind)
            << named(QStringLiteral("n"), 251, QStringLiteral(".brw")) << withSource << true;
        // Two bytes a character: the shortened name must not end in half a character.
        QTest::addRow("255 bytes of two-byte characters%s", kind)
            << named(QStringLiteral("\u00e9"), 125, QStringLiteral(".data")) << withSource << false;
        // Four bytes a character, two UTF-16 units each.
        QTest::addRow("255 bytes of four-byte characters%s", kind)
            << named(QStringLiteral("\U0001F5BC"), 62, QStringLiteral(".brw.x")) << withSource << false;
        // Nearly all of the name after its first dot.
        QTest::addRow("255 bytes, a long suffix%s", kind)
            << QStringLiteral("a.") + named(QStringLiteral("s"), 251, QStringLiteral(".z")) << withSource << false;
    }
}

// Every name the file system accepts can be saved: where the temporary name would pass the
// limit on a name's length, a shorter one in the same folder takes its place, with room left for
// the journal of a database opened under it.
void TestSaveFile::longNamesAreSaved()
{
    QFETCH(QString, name);
    QFETCH(bool, withSource);
    QFETCH(bool, targetExists);
    const int limit = FileLayer::system()->nameLengthLimit(m_dir->path());
    // The rows are built around 255 bytes, so on a file system with another limit they would not
    // test the border.
    if (limit != 255)
        QSKIP("The temporary folder's file system has another limit on the length of names.");
    QVERIFY(QFile::encodeName(name).size() <= 255);
    const QString target = path(name);
    if (targetExists)
        writeFile(target, "old");
    const QString source = withSource ? path(QStringLiteral("working.db")) : QString();
    if (withSource)
        writeFile(source, "0123456789");
    // Taken after the source and the old target are written, so the later comparison shows exactly
    // what the save added.
    const QStringList before = entries();

    SaveFile file(target, source);
    QVERIFY2(file.open(QIODevice::ReadWrite), qPrintable(file.errorString()));
    const QFileInfo temporary(file.fileName());
    QCOMPARE(temporary.absolutePath(), QFileInfo(target).absolutePath());
    QVERIFY(temporary.fileName() != name);
    // A database names its journal after its own file with this ending, so the temporary name has
    // to stay 8 bytes below the limit. The length is measured in encoded bytes, as the file system
    // counts it, not in characters.
    QVERIFY2(QFile::encodeName(temporary.fileName() + QStringLiteral("-journal")).size() <= limit,
             qPrintable(temporary.fileName()));
    // A shortened name is still whole text.
    QVERIFY(!temporary.fileName().contains(QChar::ReplacementCharacter));
    // A character cut in half would not come back the same after encoding and decoding.
    QCOMPARE(QFile::decodeName(QFile::encodeName(temporary.fileName())), temporary.fileName());
    if (withSource) {
        // For a save from a source the name can be worked out in advance from the target, the
        // process ID and the limit. Without a source, just the folder and the length are checked.
        QCOMPARE(file.fileName(), SaveFile::temporaryFileName(target, QCoreApplication::applicationPid(), limit));
        // Moves to the end of the ten copied bytes, so the write appends: "0123456789new".
        QVERIFY(file.seek(10));
    }
    QCOMPARE(file.write("new"), qint64(3));
    QVERIFY2(file.commit(1000), qPrintable(file.errorString()));

    QCOMPARE(readAll(target), withSource ? QByteArray("0123456789new") : QByteArray("new"));
    QStringList expected = before;
    if (!targetExists)
        expected.append(name);
    // Both lists are sorted the same way here, because the order of a folder listing need not be
    // that of a plain string sort.
    expected.sort();
    QStringList actual = entries();
    actual.sort();
    QCOMPARE(actual, expected);
}

void TestSaveFile::unrepresentableNamesAreRefused_data()
{
    QTest::addColumn<QByteArray>("rawName");
    QTest::addColumn<bool>("throughLink");
    // The byte E9 starts a sequence of three bytes in UTF-8, but a dot follows it, so decoding
    // puts a replacement character in its place.
    QTest::newRow("a name in Latin-1") << QByteArray("caf\xe9.brw") << false;
    QTest::newRow("a lone continuation byte") << QByteArray("\x80\xff.png") << false;
    QTest::newRow("a link to a name in Latin-1") << QByteArray("caf\xe9.brw") << true;
}

// A name that arrived as bytes that are not UTF-8 holds replacement characters: written as it
// reads, it would make a file of another name. Nothing is written.
void TestSaveFile::unrepresentableNamesAreRefused()
{
    QFETCH(QByteArray, rawName);
    QFETCH(bool, throughLink);
    const QByteArray folder = QFile::encodeName(m_dir->path()) + '/';
    QString target = QFile::decodeName(folder + rawName);
    QVERIFY(target.contains(QChar::ReplacementCharacter));
    if (throughLink) {
        // The link's own name is valid here, and only the name it leads to is not, so the check
        // has to look at the path after links are followed.
        target = path(QStringLiteral("link.brw"));
        // The system call is used because the raw bytes must reach the link unchanged; a QString
        // could not carry them.
        QCOMPARE(::symlink(QByteArray(folder + rawName).constData(), QFile::encodeName(target).constData()), 0);
    }
    const QStringList before = entries();

    for (const bool withSource : { false, true }) {
        const QString source = path(QStringLiteral("working.db"));
        if (withSource)
            writeFile(source, "0123456789");
        SaveFile file(target, withSource ? source : QString());
        QVERIFY(!file.open(QIODevice::ReadWrite));
        QCOMPARE(file.error(), QFileDevice::OpenError);
        QVERIFY2(file.errorString().contains(QLatin1String("not valid UTF-8")), qPrintable(file.errorString()));
        // The source is taken away before the listing is compared, so the same list from before
        // fits both passes.
        if (withSource)
            QVERIFY(QFile::remove(source));
        QCOMPARE(entries(), before);
    }
}

void TestSaveFile::readOnlyTargetFailsOpen()
{
    // Permission bits do not stop the superuser, so the open that must fail here would succeed.
    if (::geteuid() == 0)
        QSKIP("The superuser may write any file.");
    const QString target = path(QStringLiteral("locked.data"));
    writeFile(target, "old");
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadUser));
    SaveFile file(target);
    // Replacing a file by a move needs rights on the folder and not on the file, so the system
    // itself would allow it. The refusal has to come from a check made when opening.
    QVERIFY(!file.open(QIODevice::ReadWrite));
    QCOMPARE(file.errorString(), QStringLiteral("File to overwrite is not writable: %1").arg(target));
    QCOMPARE(entries(), QStringList{QStringLiteral("locked.data")});
}

void TestSaveFile::nodeAtTheNameIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("replacesLinks");
    QTest::addColumn<bool>("withSource");
    QTest::newRow("pipe") << "pipe" << false << false << false;
    QTest::newRow("pipe, saved from a source") << "pipe" << false << false << true;
    QTest::newRow("pipe, links replaced") << "pipe" << false << true << false;
    QTest::newRow("folder") << "folder" << false << false << false;
    QTest::newRow("folder, saved from a source") << "folder" << false << false << true;
    QTest::newRow("link to a pipe") << "pipe" << true << false << false;
    // Where links are replaced, the link is the entry and goes (linkAtNameIsReplacedWhenAsked).
    QTest::newRow("link to a folder, saved from a source") << "folder" << true << false << true;
}

void TestSaveFile::nodeAtTheNameIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(bool, throughLink);
    QFETCH(bool, replacesLinks);
    QFETCH(bool, withSource);
    const QString node = path(QStringLiteral("node.brw"));
    makeNode(kind, node);
    // In the rows with a link, the save is asked for the link's name, and the message must give
    // that name and not the one of the node.
    const QString target = throughLink ? path(QStringLiteral("link.brw")) : node;
    if (throughLink)
        QVERIFY(QFile::link(node, target));
    const QString source = path(QStringLiteral("source.db"));
    if (withSource)
        writeFile(source, "scene");
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
    // The inode number tells whether it is still the same entry; a new one made under the same
    // name would normally have another number.
    const struct stat nodeBefore = entryAt(node);
    const struct stat targetBefore = entryAt(target);

    SaveFile file(target, withSource ? source : QString());
    file.setReplacesLinks(replacesLinks);
    QVERIFY(!file.open(QIODevice::ReadWrite));
    QCOMPARE(file.errorString(), notFileMessage(target));
    // Nothing was made beside it, and the node and the link are the entries they were.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), before);
    QCOMPARE(entryAt(node).st_ino, nodeBefore.st_ino);
    QCOMPARE(entryAt(node).st_mode, nodeBefore.st_mode);
    QCOMPARE(entryAt(target).st_ino, targetBefore.st_ino);
}

void TestSaveFile::nodeThatAppearsBeforeCommitIsKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("targetExisted");
    QTest::newRow("pipe on a free name") << "pipe" << false;
    QTest::newRow("pipe in a file's place") << "pipe" << true;
    QTest::newRow("folder on a free name") << "folder" << false;
    QTest::newRow("folder in a file's place") << "folder" << true;
}

// The name is looked at when the save starts; a node put there while it writes is not replaced at
// the end either.
void TestSaveFile::nodeThatAppearsBeforeCommitIsKept()
{
    QFETCH(QString, kind);
    QFETCH(bool, targetExisted);
    const QString target = path(QStringLiteral("board.brw"));
    if (targetExisted)
        writeFile(target, "old");
    SaveFile file(target);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write("new"), qint64(3));
    // The old file has to go first, since neither a pipe nor a folder can be made on a name that
    // is taken.
    if (targetExisted)
        QVERIFY(QFile::remove(target));
    makeNode(kind, target);
    const struct stat nodeBefore = entryAt(target);

    // A move would put the file in place of a pipe without any error, so commit() has to look at
    // the name again before moving; what open() saw no longer holds.
    QVERIFY(!file.commit(1000));
    QCOMPARE(file.errorString(), notFileMessage(target));
    QCOMPARE(entryAt(target).st_ino, nodeBefore.st_ino);
    QCOMPARE(entryAt(target).st_mode, nodeBefore.st_mode);
    // The save's own file is gone; the node is all that has the name.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("board.brw")});
}

void TestSaveFile::misuseIsRefused()
{
    const QString target = path(QStringLiteral("misuse.data"));
    SaveFile file(target);
    // Refused with a message and a false result; the device can still be opened normally
    // afterwards, as the steps below show.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Assert \\(isOpen\\(\\)\\): \"File is not open\"")));
    QVERIFY(!file.commit(1000));
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("Open mode not specified")));
    QVERIFY(!file.open(QIODevice::NotOpen));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Assert \\(!isOpen\\(\\)\\): \"File already open\"")));
    // The refused second open() must not disturb the first one, which is still pending.
    QVERIFY(!file.open(QIODevice::ReadWrite));
    // Closing is not the way out of a pending save: the device stays open.
    file.close();
    QVERIFY(file.isOpen());
    file.cancelWriting();
    // Cancelling leaves it to commit() to report the failure. The device is still in scope when
    // the folder is checked, so the temporary file has to be gone before the destructor runs.
    QVERIFY(!file.commit(1000));
    QCOMPARE(entries(), QStringList());
}

// Written out instead of using the macro of Qt Test, because the program has a second role as the
// child that killedBeforeCommitKeepsTarget() starts.
int main(int argc, char** argv)
{
    // Checked before Qt Test sees the arguments, which would not know this one. All three must
    // match, so a normal run with options of Qt Test goes on to the tests.
    if (argc == 3 && qstrcmp(argv[1], "--write-and-wait") == 0) {
        QCoreApplication app(argc, argv);
        return writeAndWait(QString::fromLocal8Bit(argv[2]));
    }
    // Has to exist before the tests run, as they ask it for the program's path and the process ID.
    QCoreApplication app(argc, argv);
    TestSaveFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefile.moc"
