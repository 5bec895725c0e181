// "Manage images" on a board of 10,000 image items over 1,000 distinct pictures: planning the
// changes and filling the preview (goal: under 100 ms together), beside the floor of one bare pass
// over the items' pictures; then the preview rebuilds that a 100-item selection sweep causes while
// the dialog is open, all in one pass of the event loop and one pass per selection.

#include "helper_CacheFixture.h"
#include "helper_TestLoadScheduler.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/Setting.h"
#include "history/CommandHandler.h"
#include "imagemanagement/ImageChangePlanning.h"
#include "imagemanagement/ImageManagementDialog.h"
#include "imagemanagement/ImageManagementHandler.h"
#include "imagemanagement/ImageManagementPreview.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageItemFilter.h"
#include "images/ImageResources.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "tools/PlatformHandler.h"
#include "widgets/Frame.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>

namespace {

// Builds one board and measures it in two ways. First collectImageChanges and the preview's
// setChanges are called directly, seven times over, and the medians are printed. Then an
// ImageManagementHandler works on the same scene, and the difference in its previewRebuilds
// counter shows how many rebuilds a selection sweep causes when events are processed once at the
// end or after each item.
double medianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    // The list must not be empty. Seven values give the fourth smallest; an even number gives the
    // upper of the two in the middle.
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the application is constructed, because Qt picks its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pictures = 1000;
    const int itemsPerPicture = 10;
    const int runs = 7;

    CacheFixture caches;
    QThreadPool pool;
    ResourceLoader resources(&pool);
    ImageResources::setResourceLoader(&resources);
    GridHandler grid;
    CommandHandler commands;
    GraphicsScene scene(nullptr, &commands, &grid);
    qint64 nextId = 1;
    QList<GraphicsImageItem*> items;
    for (int p = 0; p < pictures; ++p) {
        QImage pixels(8, 6, QImage::Format_RGB32);
        // Gives each picture a colour of its own, so that no two encode to the same data: picture
        // 999 gets red 231 and green 3.
        pixels.fill(QColor::fromRgb(p % 256, p / 256, 40));
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        pixels.save(&png, "PNG");
        ImageData data;
        data.format = QStringLiteral("PNG");
        data.data = png.data();
        const ResourceHandle handle = caches.images->cacheImage(data, {}, DecodeContext()).value();
        for (int i = 0; i < itemsPerPicture; ++i) {
            auto* item = new GraphicsImageItem(QStringLiteral("picture %1").arg(p));
            item->setId(nextId++);
            // Ten items share one handle, which makes 10,000 items over 1,000 resources.
            item->setImage(handle);
            scene.addItem(item, false);
            items.append(item);
        }
    }

    ImageManagement::Options options;
    options.optimize = true;
    options.format = QStringLiteral("JPG");
    ImageManagementPreview preview(nullptr);
    QList<double> floors;
    QList<double> plans;
    QList<double> previews;
    qsizetype planned = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QHash<qint64, int> counts;
        for (GraphicsImageItem* image : filterImageItems(scene.graphicsItems()))
            ++counts[image->imageHandle().resourceId()];
        floors.append(timer.nsecsElapsed() / 1e6);
        // Confirms that the board holds as many distinct resources as intended; with any other
        // number the figures would describe another case, so the program ends before printing
        // them.
        if (counts.size() != pictures)
            return 1;

        timer.restart();
        ImageManagement::PreviewStats stats;
        // Fills the stats through the pointer as well; setChanges needs both results from the same
        // planning.
        const QList<ImageManagement::ImageChange> changes = collectImageChanges(options, scene, &stats);
        plans.append(timer.nsecsElapsed() / 1e6);
        timer.restart();
        // The preview is the same object in each run, so from the second run on the call meets the
        // content of the run before.
        preview.setChanges(changes, stats);
        previews.append(timer.nsecsElapsed() / 1e6);
        planned = changes.size();
    }
    const double plan = medianOf(plans);
    const double fill = medianOf(previews);
    std::printf("items %lld, pictures %d, planned changes %lld\n", qlonglong(items.size()), pictures, qlonglong(planned));
    std::printf("floor (one pass over the items' pictures): %.2f ms\n", medianOf(floors));
    // The total is the sum of two medians, which may come from different runs.
    std::printf("collectImageChanges: %.2f ms, setChanges: %.2f ms, together %.2f ms (goal < 100 ms)\n", plan, fill,
                plan + fill);

    // The handler with its dialog open over the same board.
    ActionHandler::setInstance(new ActionHandler(&app));
    TestLoadScheduler scheduler;
    QWidget parent;
    PlatformHandler platform(&parent);
    ToastHandler toasts(nullptr, nullptr);
    QWidget window;
    auto* frame = new Frame();
    frame->setupUi(&window, TrString("Bench", "Board"));
    ActionState loading(nullptr, QStringLiteral("Images Loading"), false);
    {
        // Stored before the handler is made, so that it finds the option switched on as in the
        // options planned above. The block ends this Setting's life first.
        Setting optimize(QStringLiteral("Optimize images"), false, 0, false, QStringLiteral("ManageImages"));
        optimize.setValue(true);
    }
    // Declared after everything it is given by reference, and therefore destroyed before it.
    ImageManagementHandler handler(&parent, scheduler, scene, caches.serializer, toasts,
                                   *ActionHandler::instance(), &loading, platform, commands, *frame);
    handler.modifyImages();
    // Lets the work caused by opening run now, so that its rebuilds are not counted in the sweep.
    QCoreApplication::processEvents();

    int before = handler.previewRebuilds();
    QElapsedTimer sweep;
    sweep.start();
    for (int i = 0; i < 100; ++i)
        items.at(i * itemsPerPicture)->setSelected(true);
    // The only event pass of this sweep: rebuilds that were queued by the 100 changes run here,
    // inside the measured time.
    QCoreApplication::processEvents();
    const double onePass = sweep.nsecsElapsed() / 1e6;
    const int onePassRebuilds = handler.previewRebuilds() - before;

    // The second sweep has to start with nothing selected, as the first did. The rebuild that
    // clearing may cause is processed before the counter is read again.
    scene.clearSelection();
    QCoreApplication::processEvents();
    before = handler.previewRebuilds();
    sweep.restart();
    for (int i = 0; i < 100; ++i) {
        items.at(i * itemsPerPicture)->setSelected(true);
        // A pass after every single change keeps the rebuilds from being gathered into one.
        QCoreApplication::processEvents();
    }
    const double perPass = sweep.nsecsElapsed() / 1e6;
    const int perPassRebuilds = handler.previewRebuilds() - before;
    std::printf("100-item selection sweep in one pass: %d rebuild(s), %.1f ms\n", onePassRebuilds, onePass);
    // The lower bound of 1 avoids a division by zero when no rebuild was counted.
    std::printf("100-item selection sweep, one pass per item: %d rebuilds, %.1f ms (%.2f ms per rebuild)\n",
                perPassRebuilds, perPass, perPass / qMax(1, perPassRebuilds));

    // The dialog is closed and its events are processed while the scene it describes still has its
    // items.
    if (handler.dialog())
        handler.dialog()->close();
    QCoreApplication::processEvents();
    scene.clearScene();
    // The global loader is a local of main, so it is unset before that is destroyed, but after the
    // scene has let go of its items.
    ImageResources::setResourceLoader(nullptr);
    return 0;
}
