// The update check as the user waits for it, against the online tests' responder on 127.0.0.1:
// from the check's start to the offered message for a reply listing 10,000 files to install
// (goal: under 50 ms more than the floor, the same check with a reply of one file), and the longest
// stall of the GUI event loop while the message's 20 images (800 x 400 PNG) load, beside the same
// check with 20 images of one pixel.
#include "BenchStallMeter.h"
#include "BenchTempRoot.h"
#include "helper_StatsServer.h"

#include "actions/ActionHandler.h"
#include "core/LoggingHandler.h"
#include "online/AutoUpdater.h"
#include "transfer/LocalServer.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSignalSpy>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>

namespace {

// Builds the whole reply in memory before any timing starts, so making it costs the measured check
// nothing. The floor and the large reply differ only in the number of entries, the image replies
// only in the message's HTML.
QByteArray offerReply(int files, const QString& html)
{
    QJsonArray entries;
    for (int i = 0; i < files; ++i) {
        // One arg call fills both places of %1: index 7 gives lib/plugins/module7/library7.so, so
        // no two entries share a path.
        const QString path = QStringLiteral("lib/plugins/module%1/library%1.so").arg(i);
        // Of 10,000 entries, remainder 1 makes 200 links and remainder 2 makes 200 deletions,
        // leaving 9,600 with a checksum. A reply of one file has index 0 only, which is a checksum
        // entry.
        if (i % 50 == 1)
            entries.append(QJsonArray{path, QStringLiteral("lib/library.so"), QStringLiteral("link")});
        else if (i % 50 == 2)
            entries.append(QJsonArray{path, QStringLiteral("force"), QStringLiteral("delete")});
        else
            entries.append(QJsonArray{path, QStringLiteral("0123456789abcdef0123456789abcdef")});
    }
    QJsonObject reply{{QStringLiteral("version"), QStringLiteral("2.2.0")},
                      {QStringLiteral("message"), html},
                      {QStringLiteral("updatefiles"), entries},
                      {QStringLiteral("messagebuttons"),
                       QJsonArray{QJsonObject{{QStringLiteral("label"), QStringLiteral("Update")},
                                              {QStringLiteral("action"), QStringLiteral("accept")},
                                              {QStringLiteral("role"), QStringLiteral("primary")}}}}};
    // The JSON writer escapes the quotes of the HTML's img tags, so the message can be passed in
    // as it is.
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

QByteArray picture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Seeds 0 to 19 give hues 0 to 323, each a different background.
    image.fill(QColor::fromHsv(seed * 17 % 360, 160, 200));
    QPainter painter(&image);
    // The remainders keep both ends of each line inside the picture. At a width of 1 they are all
    // 0, so the same code also draws the one-pixel image.
    for (int i = 0; i < 200; ++i)
        painter.drawLine((i * 37 + seed) % width, 0, (i * 53) % width, height - 1);
    // Ends the painting before the image is encoded, not when the painter goes out of scope.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Both figures are in milliseconds. The order of the fields matters, as runs are also built from
// plain brace lists.
struct Run
{
    double milliseconds = 0;
    double longestStall = 0;
};

// One check from its start to the offered message.
Run offerOnce(LocalServer& server, LoggingHandler& logging, const QString& url)
{
    // A new updater for each run, while the server and the log are shared by all of them.
    AutoUpdater updater(server, logging, nullptr);
    // Connected before the check starts, so the signal cannot be missed.
    QSignalSpy offered(&updater, &AutoUpdater::updateAvailable);
    StallMeter meter;
    QElapsedTimer clock;
    meter.start();
    clock.start();
    updater.checkForUpdates(QString(), url, QString(), AutoUpdater::ClearSkipVersion);
    // Runs the event loop until the signal comes or 60 seconds pass. After a timeout the run still
    // counts, with about 60,000 ms, and the line printed below tells of it.
    offered.wait(60000);
    // The clock is read before the meter stops, so stopping it is not part of the time.
    Run run{clock.nsecsElapsed() / 1e6, 0};
    meter.stop();
    run.longestStall = meter.longest;
    if (offered.isEmpty())
        std::printf("  (no offer arrived)\n");
    return run;
}

// The median of five runs, by wall time and by stall.
Run median(LocalServer& server, LoggingHandler& logging, const QString& url)
{
    QList<double> times;
    QList<double> stalls;
    for (int round = 0; round < 5; ++round) {
        const Run run = offerOnce(server, logging, url);
        times << run.milliseconds;
        stalls << run.longestStall;
    }
    // Each list is sorted by itself, so the two medians at index 2 of 0 to 4 may come from
    // different runs.
    std::sort(times.begin(), times.end());
    std::sort(stalls.begin(), stalls.end());
    return {times.at(2), stalls.at(2)};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchTempRoot root;
    ActionHandler::setInstance(new ActionHandler(&app));
    // Declared before the server that is given it, and so destroyed after it.
    QThreadPool pool;
    LocalServer server(pool);
    LoggingHandler logging;

    StatsServer service;
    service.add(QStringLiteral("/small.php"), offerReply(1, QStringLiteral("<p>New</p>")));
    // Kept in a variable because its size is printed with the result.
    const QByteArray large = offerReply(10000, QStringLiteral("<p>New</p>"));
    service.add(QStringLiteral("/large.php"), large);
    QString big;
    QString tiny;
    for (int i = 0; i < 20; ++i) {
        service.add(QStringLiteral("/big%1.png").arg(i), picture(800, 400, i));
        service.add(QStringLiteral("/tiny%1.png").arg(i), picture(1, 1, i));
        // The addresses contain the responder's base, so it has to exist before these messages are
        // put together.
        big += QStringLiteral("<img src=\"%1/big%2.png\">").arg(service.base()).arg(i);
        tiny += QStringLiteral("<img src=\"%1/tiny%2.png\">").arg(service.base()).arg(i);
    }
    // Both image replies list one file, which keeps the cost of a long file list out of the stall
    // figures.
    service.add(QStringLiteral("/bigimages.php"), offerReply(1, big));
    service.add(QStringLiteral("/tinyimages.php"), offerReply(1, tiny));

    const Run floor = median(server, logging, service.base() + QStringLiteral("/small.php"));
    const Run files = median(server, logging, service.base() + QStringLiteral("/large.php"));
    std::printf("reply of 10,000 update files (%lld bytes): %.1f ms to the offer, floor (1 file) %.1f ms, "
                "difference %.1f ms (goal under 50), median of 5\n",
                static_cast<long long>(large.size()), files.milliseconds, floor.milliseconds,
                files.milliseconds - floor.milliseconds);
    std::printf("  longest GUI stall meanwhile: %.1f ms (floor %.1f ms)\n", files.longestStall, floor.longestStall);

    // The floor makes the same number of image requests, so what differs is the size of the
    // pictures.
    const Run tinyImages = median(server, logging, service.base() + QStringLiteral("/tinyimages.php"));
    const Run bigImages = median(server, logging, service.base() + QStringLiteral("/bigimages.php"));
    std::printf("20 message images of 800 x 400: longest GUI stall %.1f ms, %.1f ms to the offer; floor (20 images "
                "of one pixel) %.1f ms stall, %.1f ms to the offer; median of 5\n",
                bigImages.longestStall, bigImages.milliseconds, tinyImages.longestStall, tinyImages.milliseconds);
    // The goals are only printed for comparison; missing one does not change the exit code.
    return 0;
}
