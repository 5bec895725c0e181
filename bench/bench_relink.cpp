// Relinking 1,000 missing items that share one file to one new 24-megapixel photo: how often the
// file is decoded, and the longest stall of the GUI thread from the start of the job until its
// results are applied and committed (goal: under 50 ms). The count is the first argument (1000).

#include "../tests/app/tools/helper_FileDialogAnswer.h"
#include "BenchStallMeter.h"
#include "helper_CacheFixture.h"
#include "helper_TestLoadScheduler.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/ErrorCodes.h"
#include "history/CommandHandler.h"
#include "imagemanagement/RelinkHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageConvertRule.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "tools/PlatformHandler.h"

#include <QApplication>
#include <QAtomicInt>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPainter>
#include <QThreadPool>

#include <cstdio>

namespace {

// Counts how often the rules are asked, a fixed number of times per decode of one photo.
class DecodeCounter : public ImageUtils::ImageConvertRule
{
public:
    // Answers NoAction whatever the metrics, so counting asks for no conversion of the picture.
    ConvertAction check(ImageConvertMetrics&) override
    {
        // Atomic, so that calls from several threads are not lost; relaxed order is enough because
        // the count publishes no other data.
        decodes.fetchAndAddRelaxed(1);
        return NoAction;
    }
    QAtomicInt decodes;
};

QImage photo24()
{
    // A new QImage holds undefined pixels; the gradient below covers the whole area before the
    // patches go on top.
    QImage image(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 6000, 4000);
    gradient.setColorAt(0, QColor(30, 80, 160));
    gradient.setColorAt(1, QColor(220, 160, 60));
    painter.fillRect(image.rect(), gradient);
    // The moduli keep each 90 by 60 patch inside the picture: x stays below 5900 and y below 3900.
    // Patch 16 has x = 5968 % 5900 = 68.
    for (int i = 0; i < 400; ++i)
        painter.fillRect(QRect((i * 373) % 5900, (i * 211) % 3900, 90, 60), QColor::fromHsv(i % 360, 200, 230));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is no number converts to 0 and is raised to 1, so "abc" relinks one item.
    const int count = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 1000;

    CacheFixture caches;
    QThreadPool pool;
    ResourceLoader resources(&pool);
    ImageResources::setResourceLoader(&resources);
    ActionHandler::setInstance(new ActionHandler(&app));
    TestLoadScheduler scheduler;
    GridHandler grid;
    CommandHandler commands;
    GraphicsScene scene(nullptr, &commands, &grid);
    QWidget parent;
    PlatformHandler platform(&parent);
    ToastHandler toasts(&parent, nullptr);
    ActionState imagesLoading(nullptr, QStringLiteral("Images Loading"), false);
    ActionState singleImage(nullptr, QStringLiteral("Single Image Selected"), false);
    RelinkHandler handler(&parent, &commands, scheduler, &scene, &platform, &toasts, ActionHandler::instance(),
                          &imagesLoading, &singleImage);
    auto counter = std::make_shared<DecodeCounter>();
    // The handler and the calibration below share this one counter, so both counts are in the same
    // unit.
    handler.setConvertRules({ counter });

    const QString photo = caches.folder.filePath(QStringLiteral("photo.jpg"));
    // The calibration decodes this second file, so that photo.jpg is still unread when the relink
    // starts.
    const QString twin = caches.folder.filePath(QStringLiteral("twin.jpg"));
    const QImage picture = photo24();
    if (!picture.save(photo, "JPEG", 90) || !picture.save(twin, "JPEG", 90)) {
        std::printf("writing the photo failed\n");
        return 1;
    }
    // How often one decode asks the rules: the photo's twin cached once as a linked file.
    int checksPerDecode = 1;
    {
        ImageData calibration;
        calibration.source = twin;
        calibration.origin = twin;
        calibration.format = QStringLiteral("jpg");
        calibration.linked = 1;
        ImageCache::CacheOptions options;
        options.rules = { counter };
        const Result<ResourceHandle> cached = cacheImageData(calibration, options, DecodeContext());
        // Takes the calibration's count and resets it to 0 in one step, so the relink counts from
        // zero. The minimum of 1 keeps the division in the report valid.
        checksPerDecode = qMax(1, counter->decodes.fetchAndStoreRelaxed(0));
        if (!cached) {
            std::printf("caching the twin failed\n");
            return 1;
        }
    }

    // The missing items, as a board opened after their file went away shows them.
    ImageData missing;
    missing.data = Fixtures::gradientPng(40, 30);
    missing.format = QStringLiteral("PNG");
    missing.source = QStringLiteral("/gone/photo.jpg");
    ResourceHandle shared = caches.images->cacheImage(missing, {}, DecodeContext()).value();
    // The error is set before the handle goes to the items, which all receive this same handle.
    shared.setError(Error(Error::Recoverable, ErrorCodes::imgdatafileerr, QList<QVariant>{ missing.source }));
    QList<GraphicsImageItem*> items;
    for (int i = 0; i < count; ++i) {
        auto* image = new GraphicsImageItem(QStringLiteral("photo"));
        image->setId(i + 1);
        image->setImage(shared);
        // Rows of 40 items, 50 apart across and 40 down: item 85 lands at (250, 80).
        image->setPos((i % 40) * 50, (i / 40) * 40);
        scene.addItem(image, false);
        items.append(image);
    }

    // Registered before relinkMissingImage asks for the file. The call to accept goes by name
    // because QFileDialog declares it protected.
    answerNextFileDialog([photo](QFileDialog* dialog) {
        dialog->selectFile(photo);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    StallMeter stalls;
    QElapsedTimer clock;
    bool started = false;
    // Measuring starts with the job, so the time spent choosing the file is left out.
    QObject::connect(handler.relinker(), &BaseLoader::started, &app, [&] {
        stalls.start();
        clock.start();
        started = true;
    });
    if (!handler.relinkMissingImage(items)) {
        std::printf("no file chosen\n");
        return 1;
    }
    // An undoable command marks the commit. Pumping events here lets results queued for the GUI
    // thread be applied.
    while (!commands.canUndo())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    stalls.stop();
    const double total = clock.nsecsElapsed() / 1e6;

    int shown = 0;
    for (GraphicsImageItem* image : std::as_const(items))
        shown += image->canRenderImage() ? 1 : 0;
    // If one decode asks the rules 3 times, a relink count of 3 is reported as 3 / 3 = 1 decode.
    std::printf("relink %d items to one 6000x4000 photo: %d decode(s), longest GUI stall %.1f ms (goal < 50), "
                "job to commit %.0f ms, %d items show it%s\n",
                count, counter->decodes.loadRelaxed() / checksPerDecode, stalls.longest, total, shown, started ? "" : " (no start seen)");
    scene.clearScene();
    // No event loop is running through exec, and processEvents leaves deferred deletions pending,
    // so they are sent by hand while the objects above still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Locals are destroyed in reverse order, the loader before its pool, so the pool must be idle
    // first.
    pool.waitForDone();
    // Drops the global pointer before the local loader it refers to is destroyed.
    ImageResources::setResourceLoader(nullptr);
    return 0;
}
