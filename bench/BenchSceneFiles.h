#pragma once

// Large scene files for the benchmarks of reading and opening them.
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "files/SaveFileLoader.h"
#include "scene/BigRational.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/SceneStateData.h"
#include "storage/VariantCodec.h"
#include "transfer/LocalServer.h"

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QString>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

constexpr qint64 blockSize = 4 * 1024 * 1024;
constexpr qint64 targetSize = qint64(2) * 1024 * 1024 * 1024;

inline QByteArray randomBlock(qint64 size)
{
    QByteArray block(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    generator.fillRange(reinterpret_cast<quint32*>(block.data()), size / 4);
    return block;
}

// A PNG of noise of about the given size: incompressible, and decodable as a real picture.
inline QByteArray noisePng(qint64 size, QSize& dimensions)
{
    const int side = std::max(16, int(std::sqrt(double(size) / 3)));
    QImage image(side, side, QImage::Format_RGB888);
    QRandomGenerator generator(7);
    for (int y = 0; y < side; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < side * 3; ++x)
            line[x] = uchar(generator.generate());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    dimensions = image.size();
    return bytes;
}

// A scene database of images, written without a journal. With imageItems, every image is shown
// by a top-level image item of its own, laid out in a grid, and the scene has a view state: a
// scene as a user keeps it. Without, one item shows nothing and the images are raw bytes.
inline bool makeSceneDatabase(SceneSerializerSqlite& serializer, const QString& path, int images, qint64 imageSize,
                              bool imageItems = false)
{
    QFile(path).open(QIODevice::WriteOnly);
    if (serializer.migrate(path).hasError())
        return false;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        ok = ok && query.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
        ok = ok && query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        ok = ok && query.exec(QStringLiteral("BEGIN"));
        QSize size;
        const QByteArray block = imageItems ? noisePng(imageSize, size) : randomBlock(imageSize);
        if (imageItems) {
            const int columns = int(std::ceil(std::sqrt(double(images))));
            query.prepare(QStringLiteral("INSERT INTO metadata (id, application_version, scene_rect, view_transform, "
                                         "horizontal_scroll, vertical_scroll) VALUES (0, '2.1.0', ?, ?, 0, 0)"));
            query.bindValue(0, variantToString(QVariant(QRectF(0, 0, columns * (size.width() + 50.0),
                                                               columns * (size.height() + 50.0)))));
            query.bindValue(1, variantToString(QVariant(QTransform::fromScale(0.05, 0.05))));
            ok = ok && query.exec();
            QSqlQuery items(db);
            QSqlQuery kinds(db);
            items.prepare(QStringLiteral("INSERT INTO items (id, name, transform, sort_order, z, parent) "
                                         "VALUES (?, ?, ?, ?, ?, -1)"));
            kinds.prepare(QStringLiteral("INSERT INTO items_images (id, image, image_transform, flags) "
                                         "VALUES (?, ?, 'invalid', 0)"));
            for (int i = 0; ok && i < images; ++i) {
                const QTransform place = QTransform::fromTranslate((i % columns) * (size.width() + 50.0),
                                                                   (i / columns) * (size.height() + 50.0));
                items.bindValue(0, i);
                items.bindValue(1, QStringLiteral("image %0").arg(i));
                items.bindValue(2, variantToString(QVariant(place)));
                items.bindValue(3, variantToString(QVariant::fromValue(BigRational(double(i + 1)))));
                items.bindValue(4, double(i));
                kinds.bindValue(0, i);
                kinds.bindValue(1, i + 1);
                ok = items.exec() && kinds.exec();
            }
            query.prepare(QStringLiteral("INSERT INTO images (id, source, format, source_type, data, width, height) "
                                         "VALUES (?, ?, 'PNG', 1, ?, ?, ?)"));
        } else {
            ok = ok && query.exec(QStringLiteral("INSERT INTO items (id, name) VALUES (1, 'bench')"));
            ok = ok && query.exec(QStringLiteral("INSERT INTO metadata (id, application_version) VALUES (1, '2.1.0')"));
            query.prepare(QStringLiteral("INSERT INTO images (id, data) VALUES (?, ?)"));
        }
        for (int i = 0; ok && i < images; ++i) {
            query.bindValue(0, i + 1);
            if (imageItems) {
                query.bindValue(1, QStringLiteral("/pictures/%0.png").arg(i + 1));
                query.bindValue(2, block);
                query.bindValue(3, size.width());
                query.bindValue(4, size.height());
            } else {
                query.bindValue(1, block);
            }
            ok = query.exec();
        }
        ok = ok && query.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return ok;
}

// Every image belongs to an item, so that the clean-up of a save keeps them all and finds nothing
// to compact.
inline bool referenceImages(const QString& path)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refs"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        ok = ok && query.exec(QStringLiteral("INSERT INTO items (id, name) SELECT id + 10, 'image' FROM images"));
        ok = ok && query.exec(QStringLiteral("INSERT INTO items_images (id, image) SELECT id + 10, id FROM images"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refs"));
    return ok;
}

// A scene database of the images, each referenced by an item, made the serializer's working
// database as a load leaves it.
inline bool makeWorkingScene(SceneSerializerSqlite& serializer, const QString& made, int images)
{
    if (!makeSceneDatabase(serializer, made, images, targetSize / images) || !referenceImages(made)) {
        std::fprintf(stderr, "Could not make the scene database.\n");
        return false;
    }
    const QString working = serializer.tempDbPath();
    serializer.close();
    QFile::remove(working);
    if (!QFile::rename(made, working)) {
        std::fprintf(stderr, "Could not place the working database.\n");
        return false;
    }
    return true;
}

inline double since(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The step's time in milliseconds, or -1 when it fails.
template<typename F>
double timed(F&& step)
{
    QElapsedTimer timer;
    timer.start();
    if (!step())
        return -1;
    return since(timer);
}

// The time md5sum takes over the file, in milliseconds.
inline double md5sumMs(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(QStringLiteral("md5sum"), { path });
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}


// A 2 GB "1.10" stream file of 1,000 image sections of random bytes, with its section table and
// checksum.
inline bool makeLegacyStream(const QString& path)
{
    constexpr int sections = 1000;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    QDataStream stream(&file);
    stream.setVersion(19);
    SaveFileLoader::HeaderPositions positions;
    if (!SaveFileLoader::writeHeader(stream, QStringLiteral("1.10"), QStringLiteral("2.1.0"), sections, sections,
                                     SceneStateData(), QByteArray(), positions))
        return false;
    const QByteArray block = randomBlock(targetSize / sections);
    QList<SaveFileLoader::ImageSection> table;
    for (int i = 0; i < sections; ++i) {
        SaveFileLoader::ImageSection section { i + 1, file.pos(), 0 };
        if (file.write(block) != block.size())
            return false;
        section.end = file.pos();
        table.append(section);
    }
    const qint64 tableOffset = file.pos();
    for (const auto& section : table)
        stream << section.itemId << section.start << section.end;
    file.seek(positions.tableOffset);
    stream << tableOffset;
    file.seek(positions.checkedStart);
    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray buffer(blockSize, Qt::Uninitialized);
    qint64 length = 0;
    while ((length = file.read(buffer.data(), blockSize)) > 0)
        hash.addData(QByteArrayView(buffer.constData(), length));
    file.seek(positions.checksum);
    stream << QString::fromLatin1(hash.result().toHex());
    return stream.status() == QDataStream::Ok;
}

// A temporary folder below the parent (the system's when empty) with a settings file of its own
// that keeps the local server's temporary root inside it, and a loader over that server's scene
// database. ok is false when the folder cannot be made or lacks the free space asked for.
struct SceneFileBench
{
    SceneFileBench(const QString& parent, qint64 neededBytes)
        : dir(parent.isEmpty() ? QString() : parent + QStringLiteral("/bench-XXXXXX"))
    {
        if (!dir.isValid())
            return;
        if (QStorageInfo(dir.path()).bytesAvailable() < neededBytes) {
            std::fprintf(stderr, "Not enough free space in %s.\n", qPrintable(dir.path()));
            return;
        }
        SettingsHandler::setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
        settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
        settingsHandler = settings.get();
        Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
            .setValue(dir.path());
        server = std::make_unique<LocalServer>(pool);
        serializer = std::make_unique<SceneSerializerSqlite>(*server);
        loader = std::make_unique<SaveFileLoader>(nullptr, serializer.get());
        ok = true;
    }
    ~SceneFileBench()
    {
        loader.reset();
        serializer.reset();
        server.reset();
    }

    QTemporaryDir dir;
    std::unique_ptr<SettingsHandler> settings;
    QThreadPool pool;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<SceneSerializerSqlite> serializer;
    std::unique_ptr<SaveFileLoader> loader;
    bool ok = false;
};
