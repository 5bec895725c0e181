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

namespace {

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

bool makeStaleFile(const QString& path, bool old)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("partial");
    file.flush();
    if (old)
        return file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    return true;
}

} // namespace

class TestStaleSaveCopies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removesOnlyCopiesOfEndedSaves()
    {
        QTemporaryDir dir;
        const qint64 ended = endedProcessId();
        QVERIFY(ended > 0);
        const QString dead = QString::number(ended);
        const QString own = QString::number(QCoreApplication::applicationPid());
        const QString scene = dir.filePath(QStringLiteral("scene.brw"));
        QVERIFY(makeStaleFile(scene, true));

        const QString stale = dir.filePath(QStringLiteral("scene.%0.brw").arg(dead));
        const QStringList kept = {
            QStringLiteral("scene.%0.brw").arg(own),        // a save of this process
            QStringLiteral("scene.1.brw"),                  // a running process (init)
            QStringLiteral("scene.%0.brw.bak").arg(dead),   // not the exact pattern
            QStringLiteral("scene.%0x.brw").arg(dead),
            QStringLiteral("other.%0.brw").arg(dead),       // a copy of another scene
            QStringLiteral("scene.%0.png").arg(dead),
        };
        QVERIFY(makeStaleFile(stale, true));
        for (const QString& name : kept)
            QVERIFY(makeStaleFile(dir.filePath(name), true));
        // Still being written, perhaps from another machine.
        const QString recent = dir.filePath(QStringLiteral("scene.%0.brw").arg(ended + 1000000));
        QVERIFY(makeStaleFile(recent, false));
        // A folder of the pattern is nobody's save.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("scene.%0.brw").arg(ended + 2000000)));

        QCOMPARE(StaleSaveCopies::removeBeside(scene), QStringList { stale });
        QVERIFY(!QFile::exists(stale));
        for (const QString& name : kept)
            QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
        QVERIFY(QFile::exists(recent));
        QVERIFY(QFile::exists(scene));
    }

    void aLinkedSceneCleansBesideItsTarget()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
        const QString target = dir.filePath(QStringLiteral("real/scene.brw"));
        QVERIFY(makeStaleFile(target, true));
        const QString link = dir.filePath(QStringLiteral("link.brw"));
        QVERIFY(QFile::link(target, link));
        const QString stale = dir.filePath(QStringLiteral("real/scene.%0.brw").arg(endedProcessId()));
        QVERIFY(makeStaleFile(stale, true));

        QCOMPARE(StaleSaveCopies::removeBeside(link), QStringList { stale });
    }

    // The copy of a name near the length limit has a shortened name of its own.
    void removesTheShortenedCopyOfALongName()
    {
        QTemporaryDir dir;
        const int limit = FileLayer::system()->nameLengthLimit(dir.path());
        const QString scene = dir.filePath(QStringLiteral("n").repeated(limit - 4) + QStringLiteral(".brw"));
        QVERIFY(makeStaleFile(scene, true));
        const qint64 ended = endedProcessId();
        QVERIFY(ended > 0);
        const QString stale = SaveFile::temporaryFileName(scene, ended, limit);
        QVERIFY(stale != scene);
        // A save of this process, and a shortened name of another length.
        const QStringList kept = { SaveFile::temporaryFileName(scene, QCoreApplication::applicationPid(), limit),
                                   dir.filePath(QStringLiteral("n").repeated(10) + QStringLiteral(".%0.brw").arg(ended)) };
        QVERIFY(makeStaleFile(stale, true));
        for (const QString& path : kept)
            QVERIFY(makeStaleFile(path, true));

        QCOMPARE(StaleSaveCopies::removeBeside(scene), QStringList { stale });
        for (const QString& path : kept)
            QVERIFY(QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestStaleSaveCopies)
#include "tst_stalesavecopies.moc"
