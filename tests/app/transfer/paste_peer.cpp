// The copying instance for the paste tests: a process of its own with a local server, a scene
// database, an image cache and a paste loader that serves the pictures of a copy. It prints
// "key <key>" once it serves, "served <errors>" when a serving job ends and "notice <code>
// <details>" for each error notice; it ends when its standard input closes.
//
//   paste_peer <temporary folder> <mode> <pictures> <item id>:<picture>...
//
// pictures is a comma list of WxH sizes of smooth pictures, or noiseWxH of noise stored without
// compression ("large" is such a picture of about 20 MB). Modes: serve;
// failread:<picture> (reading that picture's row fails); hold:<picture> (reading it waits until
// the file "go" exists in the temporary folder); version (answers as an older program);
// zero (announces no images and sends a record all the same).

#include "BrimlowVersion.h"
#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/MovieCache.h"
#include "scene/ToastHandler.h"
#include "storage/SceneSerializerSqlite.h"
#include "transfer/ItemStreamLoader.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalServer.h"
#include "transfer/PasteLoader.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class PeerSerializer : public SceneSerializerSqlite
{
public:
    using SceneSerializerSqlite::SceneSerializerSqlite;

    Result<ImageData> getImage(qint64 imageId) override
    {
        if (!beforeRead(imageId))
            return injectedFailure();
        return SceneSerializerSqlite::getImage(imageId);
    }

    std::atomic<qint64> failingId { -2 };
    std::atomic<qint64> heldId { -2 };
    QString goFile;

private:
    static Error injectedFailure()
    {
        return Error(ErrorCodes::sqliteerr, QList<QVariant> { QStringLiteral("injected read failure") });
    }

    // False when the read is to fail; a held read waits first.
    bool beforeRead(qint64 imageId)
    {
        if (imageId == failingId.load())
            return false;
        if (imageId == heldId.load()) {
            for (int i = 0; i < 600 && !QFile::exists(goFile); ++i)
                QThread::msleep(50);
        }
        return true;
    }
};

QByteArray pictureBytes(const QString& description, int seed)
{
    QImage image;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (description == QLatin1String("large") || description.startsWith(QLatin1String("noise"))) {
        // Noise stored without compression: "large" is about 20 MB of PNG.
        const QStringList parts = description.mid(5).split(QLatin1Char('x'));
        image = description == QLatin1String("large") ? QImage(2600, 2000, QImage::Format_ARGB32)
                                               : QImage(parts.value(0).toInt(), parts.value(1).toInt(), QImage::Format_ARGB32);
        QRandomGenerator random(quint32(seed + 1));
        for (int y = 0; y < image.height(); ++y)
            random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.width());
        writer.setQuality(100);
    } else {
        const QStringList parts = description.split(QLatin1Char('x'));
        image = QImage(parts.value(0).toInt(), parts.value(1).toInt(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, seed * 37 % 256));
    }
    writer.write(image);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: paste_peer <folder> <mode> <pictures> <item id>:<picture>...\n");
        return 1;
    }
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier, &app]() {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            notifier->setEnabled(false);
            app.quit();
        }
    });

    const QString folder = args[1];
    const QString mode = args[2].section(QLatin1Char(':'), 0, 0);
    const int modePicture = args[2].section(QLatin1Char(':'), 1, 1).toInt();
    const QStringList pictures = args[3].split(QLatin1Char(','), Qt::SkipEmptyParts);

    QTemporaryDir settingsFolder;
    SettingsHandler::setSettingsFilePath(settingsFolder.filePath(QStringLiteral("peer.ini")));
    SettingsHandler settings(QString::fromLatin1(brimlowVersion));
    settingsHandler = &settings;
    Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
        .setValue(folder);

    QThreadPool pool;
    LocalServer server(pool);
    PeerSerializer serializer(server);
    serializer.goFile = folder + QStringLiteral("/go");
    ImageCache images(server, serializer);
    MovieCache movies(serializer);
    ImageResources::setImageCache(&images);
    ImageResources::setMovieCache(&movies);
    ItemStreamLoader streamLoader;
    ToastHandler toasts(nullptr, nullptr);
    QObject::connect(
        &toasts, &ToastHandler::errorQueued, &app,
        [](Error error) { say(QStringLiteral("notice %1 %2").arg(error.codeName()).arg(error.details().size())); },
        Qt::DirectConnection);

    QThread loaderThread;
    auto* loader = new PasteLoader(streamLoader, server, serializer, toasts);
    loader->moveToThread(&loaderThread);
    QObject::connect(&loaderThread, &QThread::finished, loader, &QObject::deleteLater);
    QObject::connect(
        loader, &BaseLoader::finished, loader,
        [](LoadJob* job) { say(QStringLiteral("served %1").arg(job->errors.size())); }, Qt::DirectConnection);
    loaderThread.start();

    // The database writes images off the GUI thread, as the loaders do.
    QList<ResourceHandle> handles;
    QThread* caching = QThread::create([&]() {
        for (const QString& description : pictures) {
            ImageData record;
            record.data = pictureBytes(description, int(handles.size()));
            record.format = QStringLiteral("PNG");
            record.origin = record.source = QStringLiteral("/pictures/%1.png").arg(handles.size());
            Result<ResourceHandle> handle = cacheImageData(record, ImageCache::CacheOptions(), DecodeContext());
            if (handle.hasError()) {
                say(QStringLiteral("cache failed ") + handle.error().codeName());
                return;
            }
            handles.append(handle.value());
        }
    });
    caching->start();
    caching->wait();
    delete caching;
    if (handles.size() != pictures.size())
        return 2;

    QMap<qint64, ResourceHandle> copied;
    for (const QString& pair : args.mid(4)) {
        const qint64 itemId = pair.section(QLatin1Char(':'), 0, 0).toLongLong();
        copied.insert(itemId, handles.value(pair.section(QLatin1Char(':'), 1, 1).toInt()));
    }
    loader->setCopiedImages(copied);
    if (mode == QLatin1String("failread"))
        serializer.failingId = handles.value(modePicture).resourceId();
    if (mode == QLatin1String("hold"))
        serializer.heldId = handles.value(modePicture).resourceId();
    if (mode == QLatin1String("version") || mode == QLatin1String("zero")) {
        // Registered later under the same name, this answer replaces the loader's.
        server.registerCommand(QStringLiteral("requestPasteData"), &app,
                               [mode](QByteArray, LocalCommandHandler* handler) {
                                   QByteArray header;
                                   QDataStream out(&header, QIODevice::WriteOnly);
                                   out.setVersion(QDataStream::Qt_5_15);
                                   const bool older = mode == QLatin1String("version");
                                   out << (older ? QStringLiteral("1.9") : QStringLiteral("2.0")) << qint32(older ? 3 : 0);
                                   handler->write(header);
                                   if (!older) {
                                       QByteArray record;
                                       QDataStream stray(&record, QIODevice::WriteOnly);
                                       stray.setVersion(QDataStream::Qt_5_15);
                                       ImageData data;
                                       data.data = "stray";
                                       stray << data << quint32(1) << qint64(1);
                                       handler->write(record);
                                   }
                                   Q_EMIT handler->finishExpected();
                                   QObject::connect(handler, &LocalCommandHandler::done, handler,
                                                    &LocalCommandHandler::finish);
                               });
    }

    say(QStringLiteral("key ") + server.serverKey());
    const int result = app.exec();
    loaderThread.quit();
    loaderThread.wait();
    ImageResources::setImageCache(nullptr);
    ImageResources::setMovieCache(nullptr);
    return result;
}
