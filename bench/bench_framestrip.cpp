// Opening the frame strip of a 200-frame 1000 x 1000 GIF as the user waits for it: from the press of
// the frames button until the strip is shown with its thumbnails, beside the floor of decoding every
// frame once with the same decoder.
#include "BenchTiming.h"
#include "BenchStallMeter.h"
#include "helper_CacheFixture.h"
#include "helper_GifWriter.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "images/GifDecoder.h"
#include "images/GifFrameState.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageResources.h"
#include "images/MovieCache.h"
#include "images/ResourceLoader.h"
#include "resources/ApplicationResources.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "tools/FramesListView.h"
#include "tools/FramesPopupWidget.h"
#include "tools/PlaybackToolbar.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QThreadPool>

#include <cstdio>
#include <memory>

namespace {

// The number of frames written to the GIF, and also the row count the strip's model must reach
// before the thumbnails count as complete.
constexpr int frameCount = 200;
constexpr int side = 1000;

// Full frames whose colours move from frame to frame, so every frame is decoded whole.
QByteArray largeGif()
{
    // Red equals the index, so all 256 entries differ. Entry 100 is (100, 44, 155), as 300 wraps
    // to 44.
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.append(qRgb(i, (i * 3) % 256, 255 - i));
    QList<GifTestFrame> frames;
    for (int f = 0; f < frameCount; ++f) {
        GifTestFrame frame;
        frame.width = side;
        frame.height = side;
        frame.delay = 4;
        // One palette index per pixel, row by row: 1,000,000 entries a frame. All 200 frames stay
        // in memory until makeGif has encoded them.
        frame.pixels.resize(side * side);
        // Diagonal bands made of 8 x 8 blocks, moved on by three palette entries per frame. At x
        // 80, y 16 in frame 2 the index is 10 + 2 + 6 = 18.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                frame.pixels[y * side + x] = quint8((x / 8 + y / 8 + f * 3) % 256);
        frames.append(std::move(frame));
    }
    return makeGif(QSize(side, side), palette, 0, frames);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    registerApplicationResources();
    auto fixture = std::make_unique<CacheFixture>();
    QThreadPool pool;
    ResourceLoader loader(&pool);
    // The loader and the action handler are set as global instances before the scene and the
    // toolbar are built, and are cleared again at the end of main, before the local objects behind
    // them go.
    ImageResources::setResourceLoader(&loader);
    ActionHandler actions(&app);
    ActionHandler::setInstance(&actions);
    // The toolbar's two conditions ask for these states to be true, so they are created that way;
    // no selection code runs here to set them.
    ActionState* supports = actions.createActionState(QStringLiteral("Selection Supports Playback"), true);
    ActionState* single = actions.createActionState(QStringLiteral("Single Item Selected"), true);
    GridHandler grid;
    auto scene = std::make_unique<GraphicsScene>(nullptr, nullptr, &grid);
    auto window = std::make_unique<QWidget>();
    window->resize(1200, 800);
    auto* toolbar = new PlaybackToolbar(window.get(), nullptr, ActionCondition(supports, true),
                                        ActionCondition(single, true));
    window->show();
    mustHappen(QTest::qWaitForWindowExposed(window.get()), "the window's showing");

    const QByteArray gif = largeGif();
    std::printf("GIF: %d frames of %d x %d, %.1f MB\n", frameCount, side, side, gif.size() / 1e6);

    // The floor: every frame decoded once, in order, by the same decoder.
    QBuffer buffer;
    buffer.setData(gif);
    GifDecoder decoder(&buffer);
    QElapsedTimer clock;
    clock.start();
    GifFrameState state;
    // The same state object goes through all seeks in rising order, so this is the cost of playing
    // the GIF through once, without jumps.
    for (int i = 0; i < decoder.frameCount(); ++i)
        decoder.seek(state, i, DecodeContext());
    const double decodeMs = clock.nsecsElapsed() / 1e6;

    ImageData data;
    data.format = QStringLiteral("GIF");
    data.data = gif;
    data.source = QStringLiteral("anim.gif");
    auto* item = new GraphicsImageItem(QStringLiteral("item"));
    item->setImage(fixture->movies->cacheMovie(data).value());
    item->setId(1);
    scene->addItem(item, false);
    // Painting starts the movie's load.
    QImage canvas(64, 64, QImage::Format_RGB32);
    QPainter painter(&canvas);
    QStyleOptionGraphicsItem option;
    // No view paints the item here, so the exposed area a view would fill in is set by hand.
    option.exposedRect = item->boundingRect();
    item->paint(&painter, &option, nullptr);
    painter.end();
    // The load is over before the clock restarts, so it doesn't count towards opening the strip.
    // The wait runs the event loop, which lets queued results arrive.
    mustHappen(QTest::qWaitFor([item]() { return !item->isRequestPending(); }, 60000), "the movie's load");
    item->setPlaybackState(GraphicsImageItem::Paused);
    // The strip is opened with the movie paused halfway through its 200 frames, not at the start.
    item->setCurrentFrame(100);
    toolbar->setTargetRect(QRectF(400, 100, 400, 300));
    toolbar->setItems(QList<GraphicsImageItem*>{item});
    // The toolbar has to be on screen first, or its own showing would be part of the measured
    // time.
    mustHappen(QTest::qWaitFor([toolbar]() { return toolbar->isVisible(); }, 10000), "the toolbar's showing");

    StallMeter meter;
    meter.start();
    // Both openMs and allMs count from here, so the second includes the first.
    clock.restart();
    toolbar->framesAction()->trigger();
    mustHappen(QTest::qWaitFor([toolbar]() { return toolbar->framesPopup()->isVisible(); }, 60000),
               "the frame strip's showing");
    FramesListView* strip = toolbar->framesView();
    // repaint() paints at once where update() would only queue it, so the strip's first painting
    // falls within openMs.
    strip->viewport()->repaint();
    const double openMs = clock.nsecsElapsed() / 1e6;
    // Thumbnails made after the strip shows count until the last visible one is in.
    const bool thumbnails = QTest::qWaitFor(
        [toolbar]() {
            // Goes over all rows, whether scrolled into view or not. A model without rows passes
            // the loop, hence the comparison with frameCount: 150 finished rows out of 200 still
            // mean waiting.
            QStandardItemModel* model = toolbar->framesModel();
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->index(row, 0).data(Qt::DecorationRole).value<QImage>().isNull())
                    return false;
            return model->rowCount() == frameCount;
        },
        60000);
    mustHappen(thumbnails, "every visible thumbnail");
    const double allMs = clock.nsecsElapsed() / 1e6;
    meter.stop();

    std::printf("decode every frame once (floor): %.0f ms\n", decodeMs);
    std::printf("open the strip until shown: %.0f ms (goal 500 ms)\n", openMs);
    std::printf("until every thumbnail is in: %.0f ms\n", allMs);
    std::printf("longest GUI-thread stall meanwhile: %.0f ms\n", meter.longest);

    // The order matters: first the widgets and the scene with its item, then the pool's running
    // tasks, then the events those tasks posted to this thread, which are delivered while the
    // loader still exists. The fixture with the movie cache goes last.
    window.reset();
    scene.reset();
    pool.waitForDone();
    QCoreApplication::sendPostedEvents();
    ImageResources::setResourceLoader(nullptr);
    ActionHandler::setInstance(nullptr);
    fixture.reset();
    return 0;
}
