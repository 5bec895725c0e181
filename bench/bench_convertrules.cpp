// Convert-rule costs: a drop of JPEG photos through ImageLoader::load under the default "Large image
// warning" rule (a file-size rule that asks; no photo reaches it) against the same drop without
// rules. Rounds alternate between the two (and which goes first), each over a fresh image cache, and
// the best round of each counts, in wall time and in processor time of the whole process.
// Arguments: [photo count, default 200] [rounds, default 4] [photo width, default 3000].

#include "BenchPhotoFiles.h"
#include "helper_CacheFixture.h"
#include "helper_FakeSceneSerializer.h"
#include "helper_ImageFixtures.h"
#include "images/ImageLoader.h"
#include "images/ImageSizeConvertRule.h"
#include "images/LoadJob.h"
#include "scene/GraphicsItem.h"
#include "scene/ToastHandler.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

class RuleBenchStore : public FakeSceneSerializer
{
public:
    Result<qint64> storeItems(GraphicsItem*, qint64) override { return ++lastId; }
    std::atomic<qint64> lastId { 0 };
};

struct Round
{
    double wallMs = 0;
    double cpuMs = 0;
    int items = 0;
};

Round dropOnce(const LoadSource& source, const ImageUtils::ImageConvertRuleList& rules)
{
    CacheFixture caches;
    RuleBenchStore store;
    QThread toastThread;
    ToastHandler toasts(nullptr, nullptr);
    toasts.moveToThread(&toastThread);
    QThread thread;
    auto* loader = new ImageLoader(store, toasts);
    loader->setConvertRules(rules);
    loader->moveToThread(&thread);
    std::atomic<int> items { 0 };
    QObject::connect(loader, &BaseLoader::itemGenerated, loader, [&items](GraphicsItem* item, LoadJob*) {
        ++items;
        delete item;
    }, Qt::DirectConnection);
    QObject::connect(&thread, &QThread::finished, loader, &QObject::deleteLater);
    thread.start();

    LoadJob job;
    QEventLoop loop;
    QObject::connect(loader, &BaseLoader::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QElapsedTimer timer;
    timer.start();
    const double cpu = processCpuMs();
    QMetaObject::invokeMethod(loader, [loader, source, &job] { loader->load(source, &job); }, Qt::QueuedConnection);
    loop.exec();
    Round round { timer.nsecsElapsed() / 1e6, processCpuMs() - cpu, items.load() };
    thread.quit();
    thread.wait();
    return round;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args.at(1).toInt() : 200;
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 4;
    const int width = args.size() > 3 ? args.at(3).toInt() : 3000;

    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/rulephotos-XXXXXX"));
    const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::photo(width, width * 3 / 4), "JPG", 90);
    LoadSource source;
    for (int i = 0; i < count; ++i) {
        const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(jpegWithComment(jpeg, QByteArray::number(i)));
        source.urls.append(QUrl::fromLocalFile(path));
    }
    std::printf("%d JPEG photos of %dx%d, %.2f MB each; best of %d rounds\n", count, width, width * 3 / 4,
                jpeg.size() / 1e6, rounds);

    // The rule of the "Large image warning" preset.
    const ImageUtils::ImageConvertRuleList warning {
        std::make_shared<ImageUtils::ImageSizeConvertRule>(qint64(20000000), ImageUtils::ImageConvertRule::Ask)
    };
    Round bestPlain { 1e18, 1e18, 0 };
    Round bestWarning { 1e18, 1e18, 0 };
    dropOnce(source, {}); // warms the file cache and the decoders
    for (int round = 0; round < rounds; ++round) {
        // Every other round starts with the rule, so that neither side always runs second.
        Round plain;
        Round warned;
        if (round % 2 == 0) {
            plain = dropOnce(source, {});
            warned = dropOnce(source, warning);
        } else {
            warned = dropOnce(source, warning);
            plain = dropOnce(source, {});
        }
        bestPlain = Round { std::min(bestPlain.wallMs, plain.wallMs), std::min(bestPlain.cpuMs, plain.cpuMs), plain.items };
        bestWarning = Round { std::min(bestWarning.wallMs, warned.wallMs), std::min(bestWarning.cpuMs, warned.cpuMs),
                              warned.items };
        std::printf("round %d: no rules %.0f ms (cpu %.0f), warning %.0f ms (cpu %.0f)\n", round + 1, plain.wallMs,
                    plain.cpuMs, warned.wallMs, warned.cpuMs);
    }
    std::printf("no rules:       %.0f ms wall, %.0f ms cpu, %d items\n", bestPlain.wallMs, bestPlain.cpuMs, bestPlain.items);
    std::printf("large warning:  %.0f ms wall, %.0f ms cpu, %d items\n", bestWarning.wallMs, bestWarning.cpuMs,
                bestWarning.items);
    std::printf("ratio warning/no rules: wall %.3f, cpu %.3f\n", bestWarning.wallMs / bestPlain.wallMs,
                bestWarning.cpuMs / bestPlain.cpuMs);
    return 0;
}
