// Showing the recent scenes panel of the empty canvas over 20 recent scenes of 1 GiB each, half of
// them scene databases and half behind a "2.1" stream header that carries the thumbnail, until the
// first full paint of its cards. Goal: 100 ms. Each showing reads the cards and the thumbnails
// afresh; the bytes the process read meanwhile show that a thumbnail read touches only the header
// or the metadata row. The files are sparse, made in a temporary folder (the first argument chooses
// its parent) and removed afterwards; the page cache is dropped for them before each showing.
#include "BenchSceneFiles.h"
#include "helper_RecentScenes.h"
#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "files/EmptySceneWidget.h"
#include "files/RecentFilesDelegate.h"
#include "files/RecentFilesHandler.h"
#include "files/RecentFilesListView.h"
#include "files/RecentFilesWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int sceneCount = 20;
constexpr qint64 sceneSize = qint64(1) << 30;
constexpr int rounds = 8;

QByteArray thumbnailJpeg(int seed)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 37) % 360, 160, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

bool storeThumbnail(const QString& path, const QByteArray& jpeg)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("thumbnail"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        ok = db.open() && query.prepare(QStringLiteral("UPDATE metadata SET thumbnail = ?"));
        query.bindValue(0, jpeg);
        ok = ok && query.exec();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("thumbnail"));
    return ok;
}

// A scene of 1 GiB whose pages past the small database are a hole in the file.
bool makeScene(SceneFileBench& bench, const QString& path, int seed, bool behindHeader)
{
    const QByteArray jpeg = thumbnailJpeg(seed);
    if (!makeSceneDatabase(*bench.serializer, path, 1, 4096) || !storeThumbnail(path, jpeg))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.resize(sceneSize))
        return false;
    return !behindHeader || bench.loader->moveDatabaseHeadBehindHeader(&file, jpeg).isOk();
}

void dropCache(const QStringList& paths)
{
    for (const QString& path : paths) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SceneFileBench bench(app.arguments().value(1), 256 << 20);
    if (!bench.ok)
        return 1;
    ActionHandler actions(nullptr);
    ActionHandler::setInstance(&actions);

    QStringList paths;
    for (int i = 0; i < sceneCount; ++i) {
        const QString path = bench.dir.filePath(QStringLiteral("scene %1.brw").arg(i, 2, 10, QLatin1Char('0')));
        if (!makeScene(bench, path, i, i % 2 == 1)) {
            std::fprintf(stderr, "Making %s failed.\n", qPrintable(path));
            return 1;
        }
        paths << path;
    }
    Setting(QStringLiteral("NumOfRecentFiles"), 5, 2, 0, QStringLiteral("General Settings")).setValue(sceneCount);
    for (int i = 0; i < sceneCount; ++i)
        Setting(QStringLiteral("RecentFiles%1").arg(i), QString(), 0, 1, QStringLiteral("General Settings"))
            .setValue(paths.at(i));

    QWidget viewport;
    viewport.resize(1200, 800);
    viewport.show();
    if (!QTest::qWaitForWindowExposed(&viewport))
        return 1;
    // What the program has done before its empty canvas first shows: drawn text and decoded a
    // picture.
    {
        QLabel label(QStringLiteral("Warm-up text"), &viewport);
        label.show();
        label.repaint();
        QImage::fromData(thumbnailJpeg(0), "JPG");
    }
    {
        RecentFilesHandler handler(&viewport);
        auto* hint = new EmptySceneWidget(&viewport, &handler);
        hint->hide();
        RecentFilesWidget* panel = hint->recentFilesWidget();
        RecentFilesListView* view = panel->listView();

        QList<double> times;
        qint64 largestRead = 0;
        int thumbnails = 0;
        // The first round also pays for what the process does once: it is reported apart.
        for (int round = 0; round < rounds; ++round) {
            dropCache(paths);
            QCoreApplication::processEvents();
            const qint64 before = processBytesRead();
            QElapsedTimer timer;
            timer.start();
            hint->show();
            // The delayed layout of the cards, then one paint of everything visible.
            QCoreApplication::processEvents();
            view->viewport()->repaint();
            times << timer.nsecsElapsed() / 1e6;
            largestRead = std::max(largestRead, processBytesRead() - before);
            thumbnails = panel->delegate()->thumbnailReads();
            if (panel->model()->rowCount() != sceneCount || thumbnails == 0) {
                std::fprintf(stderr, "The panel showed %d cards and read %d thumbnails.\n", panel->model()->rowCount(),
                             thumbnails);
                return 1;
            }
            hint->hide();
        }
        const double first = times.takeFirst();
        std::sort(times.begin(), times.end());
        std::printf("recent scenes panel, %d scenes of %.2f GB (%d behind a stream header), %d thumbnails painted per showing\n",
                    sceneCount, sceneSize / 1e9, sceneCount / 2, thumbnails);
        std::printf("first showing in the process: %.1f ms\n", first);
        std::printf("show to first full paint: best %.1f ms  median %.1f ms  worst %.1f ms  (goal 100 ms)\n",
                    times.first(), times.at(times.size() / 2), times.last());
        std::printf("bytes read per showing: at most %.1f KiB\n", largestRead / 1024.0);
        delete hint;
    }
    ActionHandler::setInstance(nullptr);
    for (const QString& path : paths)
        QFile::remove(path);
    return 0;
}
