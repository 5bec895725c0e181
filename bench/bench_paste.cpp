// Pasting: 100 items of 100 pictures in the copying instance itself (the copied handles are
// reused), and the same across two instances, where every picture travels over the local server
// from the copying instance (the image tests' paste_peer) into this one's cache and scene database.

#include "helper_SceneLoaderRig.h"

#include "images/GraphicsImageItem.h"
#include "images/LoadJob.h"
#include "images/LocalServer.h"
#include "images/PasteLoader.h"
#include "scene/GraphicsItem.h"
#include "storage/SceneSerializerSqlite.h"

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QPainterPath>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int itemCount = 100;

QList<GraphicsItem*> sourceItems()
{
    QList<GraphicsItem*> items;
    for (int i = 0; i < itemCount; ++i) {
        auto* item = new GraphicsImageItem(QStringLiteral("item %1").arg(i));
        item->setId(i + 1);
        QPainterPath crop;
        crop.addRect(-32, -32, 64, 64);
        item->setCropPath(crop);
        item->setImageTransform(QTransform::fromTranslate(-32, -32));
        item->setItemTransform(QTransform::fromTranslate(i % 10 * 70, i / 10 * 70));
        items.append(item);
    }
    return items;
}

QByteArray clipboard(ItemStreamLoader& stream, const QString& key, const QList<GraphicsItem*>& items)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << key << qint32(items.size()) << QRectF(0, 0, 700, 700);
    stream.writeItems(out, items, 0);
    return bytes;
}

double pasteOnce(SceneLoaderRig& rig, PasteLoader* loader, const QByteArray& data, int& pasted)
{
    QElapsedTimer timer;
    timer.start();
    LoadJob* job = nullptr;
    const bool ended = rig.runJob([loader, data](LoadJob* j) { loader->paste(data, QPointF(), j); }, &job, 600000);
    const double ms = timer.nsecsElapsed() / 1e6;
    const QList<GraphicsItem*> items = rig.takeGenerated();
    pasted = ended ? int(items.size()) : -1;
    qDeleteAll(items);
    return ms;
}

void sameInstance()
{
    SceneLoaderRig rig;
    auto* loader = new PasteLoader(rig.itemStream, *rig.server, *rig.serializer, *rig.toasts);
    rig.adopt(loader);
    QMap<qint64, ResourceHandle> copied;
    for (int i = 0; i < itemCount; ++i) {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 3, 200, 200));
        copied.insert(i + 1, rig.cachePicture(picture, QStringLiteral("/p%1.png").arg(i)).value());
    }
    loader->setCopiedImages(copied);
    const QList<GraphicsItem*> items = sourceItems();
    const QByteArray data = clipboard(rig.itemStream, rig.server->serverKey(), items);
    QList<double> times;
    int pasted = 0;
    for (int round = 0; round < 7; ++round)
        times.append(pasteOnce(rig, loader, data, pasted));
    std::sort(times.begin(), times.end());
    std::printf("paste in one instance, %d items of %d pictures: median %.1f ms, best %.1f ms (%d pasted; goal < 200 ms)\n",
                itemCount, itemCount, times[times.size() / 2], times.first(), pasted);
    qDeleteAll(items);
}

void acrossInstances(int pictureSide)
{
    SceneLoaderRig rig;
    auto* loader = new PasteLoader(rig.itemStream, *rig.server, *rig.serializer, *rig.toasts);
    rig.adopt(loader);

    QStringList arguments { rig.temporaryRoot(), QStringLiteral("serve") };
    QStringList pictures;
    for (int i = 0; i < itemCount; ++i)
        pictures.append(QStringLiteral("noise%1x%1").arg(pictureSide));
    arguments.append(pictures.join(QLatin1Char(',')));
    for (int i = 0; i < itemCount; ++i)
        arguments.append(QStringLiteral("%1:%2").arg(i + 1).arg(i));
    QProcess peer;
    peer.start(QStringLiteral(BRIMLOW_BIN_DIR "/paste_peer"), arguments);
    QString key;
    QByteArray out;
    while (key.isEmpty() && peer.waitForReadyRead(600000)) {
        out += peer.readAllStandardOutput();
        if (out.startsWith("key "))
            key = QString::fromLatin1(out.mid(4, 32));
    }
    if (key.isEmpty()) {
        std::printf("the copying instance did not start: %s\n", peer.readAllStandardError().constData());
        return;
    }
    const QList<GraphicsItem*> items = sourceItems();
    const QByteArray data = clipboard(rig.itemStream, key, items);
    int pasted = 0;
    const double ms = pasteOnce(rig, loader, data, pasted);
    // Each record carries the PNG of the noise, stored without compression.
    const double bytes = double(itemCount) * pictureSide * pictureSide * 4;
    std::printf("paste across two instances, %d pictures of %dx%d noise (%.0f MB): %.0f ms, %.1f MB/s (%d pasted)\n",
                itemCount, pictureSide, pictureSide, bytes / 1e6, ms, bytes / 1e6 / (ms / 1000.0), pasted);
    qDeleteAll(items);
    peer.closeWriteChannel();
    if (!peer.waitForFinished(30000))
        peer.kill();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    sameInstance();
    acrossInstances(512);
    return 0;
}
