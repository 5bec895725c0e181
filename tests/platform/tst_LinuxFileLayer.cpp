// Moving files with the system's layer within one file system and onto another (a memory file
// system under /dev/shm): the destination is replaced whole, takes the source's mode, and nothing
// is left beside it when the move fails.
#include "platform/LinuxFileLayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.setPermissions(mode);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestLinuxFileLayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moveAnywhere_data()
    {
        QTest::addColumn<bool>("otherFileSystem");
        QTest::addColumn<bool>("destinationExists");
        QTest::addColumn<bool>("destinationFolderExists");
        QTest::addColumn<bool>("moves");
        QTest::newRow("same file system, new") << false << false << true << true;
        QTest::newRow("same file system, replacing") << false << true << true << true;
        QTest::newRow("other file system, new") << true << false << true << true;
        QTest::newRow("other file system, replacing") << true << true << true << true;
        QTest::newRow("other file system, no folder") << true << false << false << false;
    }

    void moveAnywhere()
    {
        QFETCH(bool, otherFileSystem);
        QFETCH(bool, destinationExists);
        QFETCH(bool, destinationFolderExists);
        QFETCH(bool, moves);
        if (otherFileSystem && !QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            QSKIP("needs a writable /dev/shm");
        QTemporaryDir disk;
        QTemporaryDir memory(QStringLiteral("/dev/shm/brimlow-layer-XXXXXX"));
        QVERIFY(disk.isValid() && memory.isValid());
        const QString source = (otherFileSystem ? memory.path() : disk.path()) + QStringLiteral("/new.bin");
        const QString folder = disk.filePath(destinationFolderExists ? QStringLiteral("lib") : QStringLiteral("gone"));
        if (destinationFolderExists)
            QVERIFY(QDir().mkpath(folder));
        const QString destination = folder + QStringLiteral("/data.bin");
        const QByteArray bytes = QByteArray(300000, 'n') + "end";
        const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
            | QFileDevice::WriteUser | QFileDevice::ExeUser;
        QVERIFY(writeFile(source, bytes, mode));
        if (destinationExists)
            QVERIFY(writeFile(destination, "old", QFileDevice::ReadOwner | QFileDevice::ReadUser));

        LinuxFileLayer layer;
        const int error = layer.moveFileAnywhere(source, destination);
        if (!moves) {
            QCOMPARE(error, ENOENT);
            QCOMPARE(readFile(source), bytes);
            QCOMPARE(QDir(memory.path()).entryList(QDir::Files), QStringList{"new.bin"});
            return;
        }
        QCOMPARE(error, 0);
        QCOMPARE(readFile(destination), bytes);
        QCOMPARE(QFile::permissions(destination), mode);
        QVERIFY(!QFileInfo::exists(source));
        // No copy stays beside the destination.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"data.bin"});
    }

    // What holds the destination's name decides whether a move may replace it: a regular file or
    // a link goes, anything else stays as it was and the move fails saying so.
    void moveReplacesOnlyFilesAndLinks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("replaces");
        QTest::newRow("free name") << "none" << true;
        QTest::newRow("regular file") << "file" << true;
        QTest::newRow("link to a file") << "link" << true;
        QTest::newRow("link to nothing") << "dangling" << true;
        QTest::newRow("pipe") << "fifo" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("empty folder") << "emptyfolder" << false;
    }

    void moveReplacesOnlyFilesAndLinks()
    {
        QFETCH(QString, kind);
        QFETCH(bool, replaces);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = dir.filePath(QStringLiteral("new.bin"));
        const QString destination = dir.filePath(QStringLiteral("target"));
        const QString other = dir.filePath(QStringLiteral("other"));
        QVERIFY(writeFile(source, "new", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(writeFile(other, "other", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QByteArray target = QFile::encodeName(destination);
        if (kind == QLatin1String("file"))
            QVERIFY(writeFile(destination, "old", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(other, destination));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("missing")), destination));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(target.constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(destination + QStringLiteral("/inside")));
        else if (kind == QLatin1String("emptyfolder"))
            QVERIFY(QDir().mkpath(destination));
        struct stat before = {};
        const bool existed = ::lstat(target.constData(), &before) == 0;

        LinuxFileLayer layer;
        const int error = layer.moveFile(source, destination);
        struct stat after = {};
        QCOMPARE(::lstat(target.constData(), &after), 0);
        if (replaces) {
            QCOMPARE(error, 0);
            QVERIFY(S_ISREG(after.st_mode));
            QCOMPARE(readFile(destination), QByteArray("new"));
            QVERIFY(!QFileInfo::exists(source));
            // A link is replaced as a name: what it led to keeps its content.
            QCOMPARE(readFile(other), QByteArray("other"));
            return;
        }
        QVERIFY(layer.isNotFile(error));
        QVERIFY(!layer.errorText(error).isEmpty());
        QVERIFY(existed);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(readFile(source), QByteArray("new"));
    }

    void writableAsTheSystemSays()
    {
        LinuxFileLayer layer;
        QTemporaryDir dir;
        QVERIFY(layer.isWritable(dir.path()));
        QVERIFY(!layer.isWritable(dir.filePath(QStringLiteral("missing"))));
    }
};

QTEST_GUILESS_MAIN(TestLinuxFileLayer)
#include "tst_LinuxFileLayer.moc"
