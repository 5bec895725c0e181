// The program killed while it imports a folder of photos: every image row whose item was handed
// out longer ago than the scene's flush interval is in the autosave file, which SQLite accepts.
// The test runs itself as the child that imports and is killed.

#include "helper_StorageTest.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageLoader.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "storage/DbFlushScheduler.h"
#include "scene/ToastHandler.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <cstdio>

namespace {

const char importChildFlag[] = "--import-child";
constexpr int photoCount = 50;
constexpr int killAfter = 30;
// The child hands out one item every so often, so that the first rows are older than the flush
// interval when it is killed.
constexpr int itemPaceMs = 100;

int runImportChild(const QString& root, const QString& photos)
{
    useTemporaryRoot(root);
    QThreadPool pool;
    LocalServer server(pool);
    SceneSerializerSqlite serializer(server);
    std::printf("path %s\n", qPrintable(serializer.tempDbPath()));
    std::fflush(stdout);
    ImageCache cache(server, serializer);
    cache.setCacheMode(ImageCache::OnDisk);
    ImageResources::setImageCache(&cache);
    ToastHandler toasts(nullptr, nullptr);
    std::unique_ptr<QThread> loaderThread(QThread::create([&] {
        ImageLoader loader(serializer, toasts);
        loader.setEmbedLocalFiles(1);
        QObject::connect(&loader, &BaseLoader::itemGenerated, &loader, [](GraphicsItem* item, LoadJob*) {
            if (auto* image = qobject_cast<GraphicsImageItem*>(item))
                std::printf("stored %lld\n", static_cast<long long>(image->imageHandle().resourceId()));
            std::fflush(stdout);
            // Kept: the release of an image's last handle marks its row deleted.
            QThread::msleep(itemPaceMs);
        }, Qt::DirectConnection);
        LoadSource source;
        source.urls = { QUrl::fromLocalFile(photos) };
        LoadJob job;
        loader.load(source, &job);
    }));
    loaderThread->start();
    loaderThread->wait();
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}

QByteArray photoJpeg(int index)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((index * 37) % 360, 180, 200));
    QPainter painter(&image);
    painter.fillRect(QRect((index * 12) % 600, (index * 7) % 440, 40, 40), Qt::black);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpg").write(image);
    return bytes;
}

} // namespace

class TestImportCrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedImportKeepsOlderImageRows()
    {
        QTemporaryDir root;
        const QString photos = root.filePath(QStringLiteral("photos"));
        QVERIFY(QDir().mkpath(photos));
        for (int i = 0; i < photoCount; ++i) {
            QFile file(QStringLiteral("%1/img_%2.jpg").arg(photos).arg(i, 3, 10, QLatin1Char('0')));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(photoJpeg(i)) > 0);
        }

        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(), { importChildFlag, root.path(), photos });
        QVERIFY(child.waitForStarted(10000));

        QString path;
        struct Reported
        {
            qint64 id;
            qint64 atMs;
        };
        QList<Reported> reported;
        QElapsedTimer timer;
        timer.start();
        readChildLines(child, [&](const QString& line) {
            if (line.startsWith("path "))
                path = line.mid(5);
            else if (line.startsWith("stored "))
                reported.append(Reported { line.mid(7).toLongLong(), timer.elapsed() });
            return reported.size() < killAfter;
        }, 120000);
        QVERIFY2(reported.size() >= killAfter, "the child did not import");
        child.kill(); // SIGKILL: no clean-up of any kind
        const qint64 killedAt = timer.elapsed();
        QVERIFY(child.waitForFinished(10000));

        PlainDb plain(path); // read-write, so that a hot journal is rolled back
        QVERIFY(plain.isOpen());
        QCOMPARE(plain.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        const QStringList rows = plain.column("SELECT id FROM images");
        int older = 0;
        for (const Reported& item : std::as_const(reported)) {
            if (killedAt - item.atMs <= DbFlushScheduler::flushDelayMs)
                continue;
            ++older;
            QVERIFY2(rows.contains(QString::number(item.id)), qPrintable(QStringLiteral("row %1 lost").arg(item.id)));
        }
        QVERIFY(older > 0);
    }
};

int main(int argc, char** argv)
{
    if (argc >= 4 && qstrcmp(argv[1], importChildFlag) == 0) {
        QApplication app(argc, argv);
        return runImportChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    TestImportCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ImportCrash.moc"
