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
