/*
 * Shared groundwork for the fuzz targets: process start-up, seed writing, input files on disk,
 * small paint runs and a loader for scene file headers. A target's initializer calls
 * startFuzzTarget once, which sets the environment, creates the application and then either writes
 * the seeds and exits or returns so that fuzzing begins. The remaining functions serve the seed
 * makers and the single runs. What must outlast one run, such as the application, the input folder
 * and the loader, is held in function statics.
 */
#include "helper_FuzzSupport.h"

#include "core/SettingsHandler.h"
#include "files/SaveFileLoader.h"
#include "storage/VariantCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sqlite3.h>

void writeFuzzSeedsIfAsked(QList<QByteArray> (*makeSeeds)())
{
    const QString folder = qEnvironmentVariable("BRIMLOW_FUZZ_WRITE_SEEDS");
    if (folder.isEmpty())
        return;
    const QList<QByteArray> seeds = makeSeeds();
    QDir().mkpath(folder);
    for (qsizetype i = 0; i < seeds.size(); ++i) {
        QFile file(QDir(folder).filePath(QStringLiteral("seed-%0").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(seeds[i]) != seeds[i].size())
            std::exit(1);
    }
    std::exit(0);
}

void startFuzzTarget(int* argc, char*** argv, QList<QByteArray> (*seeds)())
{
    // Qt picks its platform plugin while the application is constructed, so this has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The scene databases and files of every run lie in memory where it can, in a folder that goes
    // when the fuzzer ends: SQLite's syncs and journals on a disk took most of each run of the
    // targets that load scenes.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        static QTemporaryDir inMemory(QStringLiteral("/dev/shm/brimlow-fuzz-XXXXXX"));
        if (inMemory.isValid())
            qputenv("TMPDIR", QFile::encodeName(inMemory.path()));
    }
    // Rejected input is the normal case; its log lines would only slow the fuzzer down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QGuiApplication application(*argc, *argv);
    // As the program runs: decodes are bounded by the program's own checks, not by Qt's cap.
    QImageReader::setAllocationLimit(0);
    registerSceneValueTypes();
    // Comes last because seed makers may need the application, as one that builds a QTextDocument
    // does; when seeds are asked for, this call does not return.
    writeFuzzSeedsIfAsked(seeds);
}

QByteArray databaseFileBytes(const QByteArray& statements)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seed.db"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // Execution stops at the first failing statement and the earlier ones stay, so a seed whose
    // last insert hits a view still yields a database.
    sqlite3_exec(db, statements.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void paintPath(const QPainterPath& path, const QPen& pen)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::gray);
    painter.drawPath(path);
}

void paintStrokes(const QList<GraphicsDrawItem::Stroke>& strokes)
{
    GraphicsDrawItem item;
    item.setStrokes(strokes);
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter, nullptr, nullptr);
    const QRectF bounds = item.boundingRect();
    // Bounds of 128 by 32 give 0.5, so the strokes fill 64 by 16 pixels; bounds of zero size give
    // infinity, and the second painting is skipped.
    const double scale = 64 / std::max(bounds.width(), bounds.height());
    if (std::isfinite(scale) && scale > 0) {
        // Points are moved first and scaled second, which puts the top left corner of the bounds
        // at the origin.
        painter.setTransform(QTransform::fromScale(scale, scale).translate(-bounds.left(), -bounds.top()));
        item.paint(&painter, nullptr, nullptr);
    }
}

QString fuzzInputFile(const QString& name, const uint8_t* data, size_t size)
{
    static QTemporaryDir* dir = new QTemporaryDir;
    const QString path = dir->filePath(name);
    QFile file(path);
    // Each run reuses the path, and truncating keeps the tail of a longer earlier input out of
    // this one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        return QString();
    return path;
}

SaveFileLoader& sceneHeaderLoader()
{
    // Initialized before the loader below, so the global settings handler is already set when the
    // loader is constructed.
    static const bool settingsReady = []() {
        static QTemporaryDir settingsDir;
        SettingsHandler::setSettingsFilePath(settingsDir.filePath(QStringLiteral("fuzz.ini")));
        static SettingsHandler handler(QStringLiteral("2.1.0"));
        handler.setWriteDisabled(true);
        settingsHandler = &handler;
        return true;
    }();
    Q_UNUSED(settingsReady);
    static SaveFileLoader instance(nullptr, nullptr);
    return instance;
}
