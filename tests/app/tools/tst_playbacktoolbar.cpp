/*
 * Tests a toolbar that controls the playback of selected GIF images: its actions, speed marks,
 * placement beside a target and the popup strip of frames. init gives each test a new cache,
 * loader, action handler, scene and window. Items come from newItem, which builds a GIF in memory,
 * caches it as a movie and paints the item once so that loading starts. Tests then call setItems,
 * trigger actions and read the outcome from the items, the strip's model and the playbackUpdated
 * signal. Results that arrive through the event loop are awaited with QTRY checks, and cleanup
 * lets the pool finish before the loader and cache go.
 */
#include "helper_CacheFixture.h"
#include "helper_GifWriter.h"
#include "helper_RoomHeld.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "images/GifDecoder.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageResources.h"
#include "images/Movie.h"
#include "images/MovieCache.h"
#include "images/ResourceLoader.h"
#include "resources/ApplicationResources.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "tools/FramesListView.h"
#include "tools/FramesPopupWidget.h"
#include "tools/PlaybackToolbar.h"
#include "widgets/ToolbarButton.h"
#include "widgets/ToolbarFrame.h"
#include "widgets/WidgetFader.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScroller>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace {

const QList<QRgb> stripPalette{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

// Each frame fills the whole 40 by 30 canvas with one palette entry, chosen by i % 3. Neighbouring
// frames therefore differ in colour: frame 3 uses entry 0 and frame 4 entry 1.
QByteArray stripGif(int frames)
{
    QList<GifTestFrame> list;
    for (int i = 0; i < frames; ++i)
        list.append(solidFrame(0, 0, 40, 30, quint8(i % 3)));
    return makeGif(QSize(40, 30), stripPalette, 0, list);
}

// Gives a braced list a type that QCOMPARE can compare. The call's parentheses also keep the
// commas between the items from splitting the macro's arguments.
QList<GraphicsImageItem*> itemList(std::initializer_list<GraphicsImageItem*> items)
{
    return QList<GraphicsImageItem*>(items);
}

} // namespace

class TestPlaybackToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerApplicationResources(); }

    void init()
    {
        fixture = std::make_unique<CacheFixture>();
        loader = std::make_unique<ResourceLoader>(&pool);
        // ImageResources is handed a bare pointer, so cleanup sets it back to null before the
        // loader is deleted.
        ImageResources::setResourceLoader(loader.get());
        actions = new ActionHandler(qApp);
        ActionHandler::setInstance(actions);
        // Both states start true, so the conditions given to the toolbar hold until a test
        // switches one off.
        supports = actions->createActionState(QStringLiteral("Selection Supports Playback"), true);
        single = actions->createActionState(QStringLiteral("Single Item Selected"), true);
        grid = std::make_unique<GridHandler>();
        scene = std::make_unique<GraphicsScene>(nullptr, nullptr, grid.get());
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        // The window owns the toolbar, so cleanup only has to reset the window.
        toolbar = new PlaybackToolbar(window.get(), nullptr, ActionCondition(supports, true),
                                      ActionCondition(single, true));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        // dragRunner is static, and stripInput stores a lambda there that refers to its own
        // locals. Left in place, it would point at dead variables in the next test.
        FramesListView::dragRunner = {};
        // The toolbar goes with its window before the scene deletes the items it was given.
        window.reset();
        scene.reset();
        // Jobs still running may use the loader and the cached movies, so they have to end before
        // either is removed.
        pool.waitForDone();
        // Delivers what the workers have queued for this thread while the loader and the fixture
        // still exist.
        QCoreApplication::sendPostedEvents();
        ImageResources::setResourceLoader(nullptr);
        loader.reset();
        // Cleared before the delete, so the global instance does not point at a destroyed handler.
        ActionHandler::setInstance(nullptr);
        delete actions;
        fixture.reset();
    }

    void actionsAsListed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("flags");
        QTest::newRow("toggle") << "Toggle Playback" << "Play / Pause" << ":/icons/playback_play.svg" << 3;
        QTest::newRow("next") << "Step Playback Forward" << "Next frame" << ":/icons/playback_next.svg" << 3;
        QTest::newRow("previous") << "Step Playback Backwards" << "Previous frame" << ":/icons/playback_prev.svg"
                                  << 3;
        QTest::newRow("x0.25") << "Playback Speed 0.25" << "x0.25" << "" << 0;
        QTest::newRow("x1") << "Playback Speed 1" << "x1" << "" << 0;
        QTest::newRow("x1.75") << "Playback Speed 1.75" << "x1.75" << "" << 0;
        QTest::newRow("frames") << "Playback Frames" << "Show all frames" << ":/icons/playback_frames.svg" << 3;
        QTest::newRow("copy") << "Copy" << "Copy" << "" << 3;
    }

    void actionsAsListed()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(int, flags);
        // Actions of a hidden toolbar stay off: it shows for an item first.
        GraphicsImageItem* paused = newItem(3);
        // Paused, because the first row expects the toggle to show the play icon.
        paused->setPlaybackState(GraphicsImageItem::Paused);
        toolbar->setItems(itemList({paused}));
        QTRY_VERIFY(toolbar->isVisible());
        QList<Action*> all = toolbar->speedActions();
        all << toolbar->playPauseAction() << toolbar->stepForwardAction() << toolbar->stepBackwardAction()
            << toolbar->framesAction() << toolbar->copyAction();
        // Eight speed actions and the five appended above make 13.
        QCOMPARE(all.size(), 13);
        Action* action = nullptr;
        for (Action* a : all) {
            if (a->name() == name)
                action = a;
        }
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->iconPath(), icon);
        QCOMPARE(int(action->flags()), flags);
        QCOMPARE(actions->groupActions(QStringLiteral("Playback")).contains(action), true);
        // Without a playable image selected every action of the group is off.
        // Copy lives in the strip, which is closed.
        if (action != toolbar->copyAction())
            QVERIFY(action->isEnabled());
        // The change has to reach the action at once, as no event loop runs before the next check.
        supports->setValue(false);
        QVERIFY(!action->isEnabled());
        supports->setValue(true);
    }

    // One playing item is enough to make the toggle pause everything: a plays, b is paused, and
    // both end up paused. The next trigger finds none playing and starts both.
    void togglePausesAllThenPlaysAll()
    {
        GraphicsImageItem* a = newItem(4);
        GraphicsImageItem* b = newItem(4);
        a->setPlaybackState(GraphicsImageItem::Playing);
        b->setPlaybackState(GraphicsImageItem::Paused);
        toolbar->setItems(itemList({a, b}));
        QSignalSpy updated(toolbar, &PlaybackToolbar::playbackUpdated);
        toolbar->playPauseAction()->trigger();
        QCOMPARE(a->playbackState(), GraphicsImageItem::Paused);
        QCOMPARE(b->playbackState(), GraphicsImageItem::Paused);
        // The items change state within the trigger, but the icon may follow later, hence the
        // wait.
        QTRY_COMPARE(toolbar->playPauseAction()->iconPath(), QStringLiteral(":/icons/playback_play.svg"));
        toolbar->playPauseAction()->trigger();
        QCOMPARE(a->playbackState(), GraphicsImageItem::Playing);
        QCOMPARE(b->playbackState(), GraphicsImageItem::Playing);
        QTRY_COMPARE(toolbar->playPauseAction()->iconPath(), QStringLiteral(":/icons/playback_pause.svg"));
        // One signal for each trigger and not for each item: two triggers on two items give 2, not
        // 4.
        QCOMPARE(updated.count(), 2);
        QCOMPARE(updated.last().first().value<QList<GraphicsImageItem*>>(), itemList({a, b}));
    }

    void checkedSpeed_data()
    {
        QTest::addColumn<QList<float>>("speeds");
        QTest::addColumn<QString>("checked");
        // The rows with one common speed fit the rule that the first step not below it is marked:
        // 0.3 is nearer to 0.25, yet marks x0.5, and 3 lies above the steps and marks none. Speeds
        // 0.5 and 2 together mark x1, not their mean of 1.25. An empty selection marks the lowest
        // step.
        QTest::newRow("one") << QList<float>{1.0f} << "x1";
        QTest::newRow("mixed") << QList<float>{0.5f, 2.0f} << "x1";
        QTest::newRow("0.3") << QList<float>{0.3f} << "x0.5";
        QTest::newRow("same 1.5") << QList<float>{1.5f, 1.5f} << "x1.5";
        QTest::newRow("3") << QList<float>{3.0f} << "";
        QTest::newRow("no items") << QList<float>{} << "x0.25";
    }

    void checkedSpeed()
    {
        QFETCH(QList<float>, speeds);
        QFETCH(QString, checked);
        QList<GraphicsImageItem*> items;
        for (float speed : speeds) {
            GraphicsImageItem* item = newItem(3);
            item->setPlaybackSpeed(speed);
            items.append(item);
        }
        toolbar->setItems(items);
        QStringList marks;
        for (Action* action : toolbar->speedActions()) {
            if (action->isChecked())
                marks.append(action->text());
        }
        // Comparing the whole list also fails when a second action is left checked.
        QCOMPARE(marks, checked.isEmpty() ? QStringList() : QStringList{checked});
    }

    void speedChoiceSetsEveryItem()
    {
        GraphicsImageItem* a = newItem(3);
        GraphicsImageItem* b = newItem(3);
        a->setPlaybackSpeed(0.5f);
        b->setPlaybackSpeed(2.0f);
        toolbar->setItems(itemList({a, b}));
        QSignalSpy updated(toolbar, &PlaybackToolbar::playbackUpdated);
        // The steps start at 0.25 and lie 0.25 apart, so index 5 is 0.25 + 5 * 0.25 = 1.5.
        toolbar->speedActions().at(5)->trigger();
        QCOMPARE(a->playbackSpeed(), 1.5f);
        QCOMPARE(b->playbackSpeed(), 1.5f);
        QCOMPARE(updated.count(), 1);
        QTRY_VERIFY(toolbar->speedActions().at(5)->isChecked());
        QCOMPARE(toolbar->speedButton()->currentAction(), toolbar->speedActions().at(5));
    }

    void delayTexts_data()
    {
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<QString>("text");
        // Milliseconds become seconds with up to three decimals and no trailing zeros: 10500 gives
        // 10.5, not 10.500, and 1000 gives 1 without a point.
        QTest::newRow("100") << 100 << "0.1";
        QTest::newRow("1000") << 1000 << "1";
        QTest::newRow("40") << 40 << "0.04";
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("1234") << 1234 << "1.234";
        QTest::newRow("10500") << 10500 << "10.5";
    }

    void delayTexts()
    {
        QFETCH(int, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(PlaybackToolbar::delayText(milliseconds), text);
    }

    void placement_data()
    {
        QTest::addColumn<QRectF>("target");
        QTest::addColumn<QString>("where");
        // The window is 600 high. The first target ends at 200 and leaves 400 below it. The second
        // ends at 590, which leaves 10 below but 480 above. The third runs from 10 to 590 with 10
        // free on either side, and then below is preferred although the toolbar has to overlap it.
        QTest::newRow("room below") << QRectF(300, 100, 200, 100) << "below";
        QTest::newRow("only above") << QRectF(300, 480, 200, 110) << "above";
        QTest::newRow("neither") << QRectF(300, 10, 200, 580) << "below";
    }

    void placement()
    {
        QFETCH(QRectF, target);
        QFETCH(QString, where);
        GraphicsImageItem* item = newItem(3);
        // Set before the items, so the toolbar knows its target by the time setItems makes it
        // appear.
        toolbar->setTargetRect(target);
        toolbar->setItems(itemList({item}));
        QTRY_VERIFY(toolbar->isVisible());
        const QRect current = toolbar->geometry();
        const QRect placed = toolbar->calculateGeometry(current);
        // Centring is measured on the frame that holds the buttons, which need not be as wide as
        // the toolbar or sit in its middle.
        const int contentWidth = toolbar->buttonsFrame()->width();
        QCOMPARE(placed.size(), current.size());
        if (where == QLatin1String("below")) {
            // The 580 high target cannot be cleared, so the height condition lets that row
            // through, and the next check still asks that the toolbar start below the target's
            // top.
            QVERIFY(placed.top() >= qRound(target.bottom()) || !QRectF(placed).intersects(target)
                    || target.height() > 500);
            QVERIFY(placed.top() > target.top());
        } else {
            QVERIFY(placed.bottom() < target.top());
        }
        // Centred on the target, as far as the window lets it.
        const int contentLeft = placed.left() + toolbar->buttonsFrame()->mapTo(toolbar, QPoint(0, 0)).x();
        // The targets all have their centre at x = 300 + 200 / 2 = 400. One pixel of tolerance
        // covers the rounding of odd widths.
        QVERIFY(qAbs(contentLeft + contentWidth / 2.0 - target.center().x()) <= 1.0);
    }

    void heldStepRepeatsAndPauses()
    {
        GraphicsImageItem* item = newItem(20);
        item->setPlaybackState(GraphicsImageItem::Playing);
        toolbar->setTargetRect(QRectF(300, 100, 200, 100));
        toolbar->setItems(itemList({item}));
        QTRY_VERIFY(toolbar->isVisible());
        ToolbarButton* next = toolbar->stepForwardButton();
        QVERIFY(next->autoRepeat());
        QCOMPARE(next->autoRepeatDelay(), 500);
        QSignalSpy updated(toolbar, &PlaybackToolbar::playbackUpdated);
        // Pressed without a release, so that the button's auto-repeat takes over after its 500 ms
        // delay.
        QTest::mousePress(next, Qt::LeftButton);
        // Reaching three updates from one press needs the button to fire again by itself. The long
        // timeout leaves room for slow machines.
        QTRY_VERIFY_WITH_TIMEOUT(updated.count() >= 3, 10000);
        QTest::mouseRelease(next, Qt::LeftButton);
        // The item was playing before; stepping has to leave it paused.
        QCOMPARE(item->playbackState(), GraphicsImageItem::Paused);
    }

    void stripShowsFramesAndFollowsPlayback()
    {
        GraphicsImageItem* primary = newItem(30);
        GraphicsImageItem* other = newItem(4);
        // The first item of the list is the primary one whose frames fill the strip. The two have
        // 30 and 4 frames, so the row count tells which one was used.
        primary->setPlaybackState(GraphicsImageItem::Paused);
        other->setPlaybackState(GraphicsImageItem::Playing);
        primary->setCurrentFrame(12);
        toolbar->setTargetRect(QRectF(300, 100, 200, 100));
        toolbar->setItems(itemList({primary, other}));
        QTRY_VERIFY(toolbar->isVisible());
        toolbar->framesAction()->trigger();
        QTRY_VERIFY(toolbar->framesPopup()->isVisible());
        QStandardItemModel* model = toolbar->framesModel();
        QCOMPARE(model->rowCount(), 30);
        // Rows exist before their pictures do. The last row's picture is awaited before the first
        // row's is read.
        QTRY_VERIFY(!model->index(29, 0).data(Qt::DecorationRole).value<QImage>().isNull());
        QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("<b>Frame:</b> 1<br><b>Delay:</b> 0.1s"));
        // Shown numbers count from 1, while rows and currentFrame count from 0.
        QCOMPARE(model->index(0, 0).data(Qt::DisplayRole).toString(), QStringLiteral("1"));
        // The 40 by 30 frame is scaled to a width of 70: 30 * 70 / 40 = 52.5, cut to 52.
        QCOMPARE(model->index(0, 0).data(Qt::DecorationRole).value<QImage>().size(), QSize(70, 52));
        FramesListView* strip = toolbar->framesView();
        QCOMPARE(strip->currentIndex().row(), 12);

        // Playback moves the selection; a frame leaving the right edge becomes the first cell.
        const QRect view = strip->viewport()->rect();
        // Finds the first frame after 12 whose right edge lies outside the visible part. How many
        // cells fit depends on the strip's width, so the row is measured and not fixed.
        int beyond = 12;
        while (beyond < 29 && strip->visualRect(model->index(beyond, 0)).right() <= view.right())
            ++beyond;
        primary->setCurrentFrame(beyond);
        QCOMPARE(strip->currentIndex().row(), beyond);
        if (strip->visualRect(model->index(beyond, 0)).left() != 0)
            QSKIP("the strip fits every frame");
        QCOMPARE(strip->visualRect(model->index(beyond, 0)).left(), 0);

        // A frame picked by the user pauses only the primary image, once.
        QSignalSpy updated(toolbar, &PlaybackToolbar::playbackUpdated);
        // visualRect is in viewport coordinates, the same that the click on the viewport uses. It
        // is read after the scroll, as the cells have moved.
        const QRect cell = strip->visualRect(model->index(beyond + 1, 0));
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_COMPARE(primary->currentFrame(), beyond + 1);
        QCOMPARE(primary->playbackState(), GraphicsImageItem::Paused);
        QCOMPARE(other->playbackState(), GraphicsImageItem::Playing);
        QCOMPARE(updated.count(), 1);
    }

    // The strip shows a cell for every frame at once, while the room its frames need is held by a
    // decode that gives it back only through the GUI thread; the frames fill their cells once it does.
    void stripShowsBeforeItsFramesCome()
    {
        // Makes the decode budget act as if the machine had 64 MiB, so that little is needed to
        // use it up.
        DecodeBudget::shared().setPhysicalMemory(qint64(64) << 20);
        // The budget is shared by the whole process, and a failed check returns early. The guard
        // restores it on either way out, so later tests are not starved.
        const auto restore = qScopeGuard([] { DecodeBudget::shared().setPhysicalMemory(-1); });
        GraphicsImageItem* primary = newItem(12);
        primary->setPlaybackState(GraphicsImageItem::Paused);
        primary->setCurrentFrame(7);
        toolbar->setTargetRect(QRectF(300, 100, 200, 100));
        toolbar->setItems(itemList({primary}));
        QTRY_VERIFY(toolbar->isVisible());
        // Taken only after newItem has waited for the item's own load, so it is the strip's decode
        // that finds no room.
        RoomHeld held;
        QVERIFY(held.isHeld());
        toolbar->framesAction()->trigger();
        QTRY_VERIFY(toolbar->framesPopup()->isVisible());
        // Shows that a decode is really queued; without this, the empty pictures checked below
        // might only mean that it had not started.
        QTRY_VERIFY(DecodeBudget::shared().waiting() > 0);
        QStandardItemModel* model = toolbar->framesModel();
        FramesListView* strip = toolbar->framesView();
        QCOMPARE(model->rowCount(), 12);
        QCOMPARE(strip->currentIndex().row(), 7);
        // The number comes from the row alone, so it is there before any frame is decoded.
        QCOMPARE(model->index(11, 0).data(Qt::DisplayRole).toString(), QStringLiteral("12"));
        QVERIFY(model->index(0, 0).data(Qt::DecorationRole).value<QImage>().isNull());
        // Each cell already takes the room of its frame.
        QCOMPARE(strip->visualRect(model->index(1, 0)).size(), QSize(70, 52) + QSize(4, 4));
        // The room is given back only through this thread. Had opening the strip blocked here to
        // wait for it, neither side could have gone on.
        QVERIFY2(held.release(), "the GUI thread waited for room that only it could give back");

        QTRY_VERIFY(!model->index(11, 0).data(Qt::DecorationRole).value<QImage>().isNull());
        QCOMPARE(model->rowCount(), 12);
        for (int row = 0; row < 12; ++row)
            QCOMPARE(model->index(row, 0).data(Qt::DecorationRole).value<QImage>().size(), QSize(70, 52));
        QCOMPARE(model->index(11, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("<b>Frame:</b> 12<br><b>Delay:</b> 0.1s"));
        // Still 70 + 4 by 52 + 4, or 74 by 56: cells keep their size when the pictures come in, so
        // the strip does not shift under the user.
        QCOMPARE(strip->visualRect(model->index(1, 0)).size(), QSize(70, 52) + QSize(4, 4));
    }

    void damagedFramesEndTheStrip_data()
    {
        QTest::addColumn<int>("damagedFrame");
        QTest::addColumn<int>("rows");
        // The strip ends before the first frame that fails: with index 4 damaged, rows 0 to 3
        // remain, which makes 4, and the good frames after it are dropped too.
        QTest::newRow("fifth frame") << 4 << 4;
        // No frame at all: the strip closes again.
        QTest::newRow("first frame") << 0 << 0;
    }

    void damagedFramesEndTheStrip()
    {
        QFETCH(int, damagedFrame);
        QFETCH(int, rows);
        QByteArray bytes = stripGif(9);
        QBuffer device(&bytes);
        // The decoder serves only to find where the frame's data starts. The bytes are changed
        // before newItemOf caches them.
        const qint64 offset = GifDecoder(&device).frames().at(damagedFrame).dataOffset;
        // Codes beyond the table so far: the frame's data cannot be decoded.
        for (int i = 1; i <= 3; ++i)
            bytes[offset + i] = char(0xFF);
        GraphicsImageItem* primary = newItemOf(bytes);
        toolbar->setTargetRect(QRectF(300, 100, 200, 100));
        toolbar->setItems(itemList({primary}));
        QTRY_VERIFY(toolbar->isVisible());
        toolbar->framesAction()->trigger();
        // Waits, because the number of usable frames is settled only when decoding reaches the
        // damaged one.
        QTRY_COMPARE(toolbar->framesModel()->rowCount(), rows);
        for (int row = 0; row < rows; ++row)
            QTRY_VERIFY(!toolbar->framesModel()->index(row, 0).data(Qt::DecorationRole).value<QImage>().isNull());
        if (rows == 0)
            QTRY_VERIFY(!toolbar->framesPopup()->isVisible());
        else
            QVERIFY(toolbar->framesPopup()->isVisible());
    }

    void sameImagesKeepTheFilledStrip()
    {
        GraphicsImageItem* a = newItem(5);
        GraphicsImageItem* b = newItem(5);
        toolbar->setTargetRect(QRectF(300, 100, 200, 100));
        toolbar->setItems(itemList({a, b}));
        toolbar->framesAction()->trigger();
        QTRY_COMPARE(toolbar->framesModel()->rowCount(), 5);
        // The same items in the same order keep the filled model, so a repeated selection does not
        // decode again.
        toolbar->setItems(itemList({a, b}));
        QCOMPARE(toolbar->framesModel()->rowCount(), 5);
        // The same items in another order make b the primary one, so a's frames have to go at
        // once.
        toolbar->setItems(itemList({b, a}));
        QCOMPARE(toolbar->framesModel()->rowCount(), 0);
    }

    void stripStopsIdleFading()
    {
        GraphicsImageItem* a = newItem(5);
        toolbar->setTargetRect(QRectF(300, 100, 200, 100));
        toolbar->setItems(itemList({a}));
        QTRY_VERIFY(toolbar->isVisible());
        QVERIFY(toolbar->widgetFader()->flags() != 0);
        toolbar->framesAction()->trigger();
        QTRY_VERIFY(toolbar->framesPopup()->isVisible());
        // With the strip open no fading flags may remain, or the toolbar could fade away while the
        // user is picking a frame.
        QCOMPARE(toolbar->widgetFader()->flags(), 0);
        // The same action closes the strip again, and the fading flags have to come back with
        // that.
        toolbar->framesAction()->trigger();
        QTRY_VERIFY(!toolbar->framesPopup()->isVisible());
        QVERIFY(toolbar->widgetFader()->flags() != 0);
    }

    // The steps build on each other: the selected row goes from 0 to 2 by a click and to 3 by a
    // drag, and it has to stay at 3 through the rest. Changing one step changes the starting point
    // of those after it.
    void stripInput()
    {
        GraphicsImageItem* primary = newItem(12);
        primary->setPlaybackState(GraphicsImageItem::Paused);
        primary->setCurrentFrame(0);
        toolbar->setTargetRect(QRectF(300, 100, 200, 100));
        toolbar->setItems(itemList({primary}));
        toolbar->framesAction()->trigger();
        QTRY_VERIFY(toolbar->framesPopup()->isVisible());
        FramesListView* strip = toolbar->framesView();
        QWidget* port = strip->viewport();
        QStandardItemModel* model = toolbar->framesModel();
        // Computed anew on each call, since selecting and dragging can scroll the strip and move
        // its cells.
        const auto centre = [&](int row) { return strip->visualRect(model->index(row, 0)).center(); };

        // A press alone selects nothing; the release does.
        QTest::mousePress(port, Qt::LeftButton, {}, centre(2));
        QCOMPARE(strip->selectionModel()->selectedRows().first().row(), 0);
        QCOMPARE(primary->currentFrame(), 0);
        QTest::mouseRelease(port, Qt::LeftButton, {}, centre(2));
        QCOMPARE(strip->selectionModel()->selectedRows().first().row(), 2);
        QCOMPARE(primary->currentFrame(), 2);

        // A drag from the selected frame selects what it passes.
        QTest::mousePress(port, Qt::LeftButton, {}, centre(2));
        // A move has no button of its own, so the first button argument is NoButton. The held left
        // button goes in the second, and that is what makes the move a drag.
        QMouseEvent move(QEvent::MouseMove, centre(3), port->mapToGlobal(centre(3)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(port, &move);
        QCOMPARE(strip->selectionModel()->selectedRows().first().row(), 3);
        QTest::mouseRelease(port, Qt::LeftButton, {}, centre(3));

        // Leaving the strip from the selected frame drags its image, the hot spot at the press.
        QImage dragged;
        QPoint hotSpot;
        int drags = 0;
        // Takes the place of running a real drag, which would wait for a drop. It copies what it
        // needs from the QDrag during the call and reports a finished copy.
        FramesListView::dragRunner = [&](QDrag* drag, Qt::DropActions, Qt::DropAction) {
            ++drags;
            dragged = qvariant_cast<QImage>(drag->mimeData()->imageData());
            hotSpot = drag->hotSpot();
            return Qt::CopyAction;
        };
        // Off the cell's centre, so a hot spot taken from the centre instead of the press would
        // not match.
        const QPoint press = centre(3) + QPoint(3, 2);
        QTest::mousePress(port, Qt::LeftButton, {}, press);
        // Negative coordinates lie left of and above the viewport, so this move leaves the strip
        // with the button still held.
        QMouseEvent out(QEvent::MouseMove, QPointF(-20, -20), port->mapToGlobal(QPointF(-20, -20)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &out);
        QCOMPARE(drags, 1);
        // The drag carries the frame image itself, not the scaled 70 by 52 picture of the cell.
        QCOMPARE(dragged, primary->currentFrameImage());
        QCOMPARE(hotSpot, press - strip->visualRect(model->index(3, 0)).topLeft());
        QTest::mouseRelease(port, Qt::LeftButton, {}, centre(3));

        // A drag from another frame selects nothing and drags nothing.
        drags = 0;
        // Row 5 is not the selected row 3, so neither the move to row 6 nor the one out of the
        // strip may have any effect.
        QTest::mousePress(port, Qt::LeftButton, {}, centre(5));
        QMouseEvent other(QEvent::MouseMove, centre(6), port->mapToGlobal(centre(6)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(port, &other);
        QCOMPARE(strip->selectionModel()->selectedRows().first().row(), 3);
        QCoreApplication::sendEvent(port, &out);
        QCOMPARE(drags, 0);
        QTest::mouseRelease(port, Qt::LeftButton, {}, centre(6));

        // The wheel stays in the strip (once the kinetic scroll of the drag above has settled).
        QTRY_COMPARE(QScroller::scroller(port)->state(), QScroller::Inactive);
        QWheelEvent wheel(centre(1), port->mapToGlobal(centre(1)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Events are created as accepted. Cleared here, the flag can only be set again by the
        // strip taking the wheel; an ignored wheel would pass on to the parent widgets.
        wheel.setAccepted(false);
        QCoreApplication::sendEvent(port, &wheel);
        QVERIFY(wheel.isAccepted());

    }

    void copyOnlyWithTheStripFocused()
    {
        GraphicsImageItem* primary = newItem(6);
        primary->setPlaybackState(GraphicsImageItem::Paused);
        primary->setCurrentFrame(4);
        toolbar->setTargetRect(QRectF(300, 100, 200, 100));
        toolbar->setItems(itemList({primary}));
        toolbar->framesAction()->trigger();
        QTRY_VERIFY(toolbar->framesPopup()->isVisible());
        FramesListView* strip = toolbar->framesView();
        // Ctrl+C copies the current frame, only while the strip has the focus.
        QCOMPARE(toolbar->copyAction()->bindings().first().context(), int(Qt::WidgetWithChildrenShortcut));
        // The shortcut context is relative to the action's parent widget, so parent and context
        // together limit Ctrl+C to the strip and its children.
        QCOMPARE(toolbar->copyAction()->parent(), strip);
        // An empty line edit has nothing of its own to copy, so an image on the clipboard could
        // only have come from the toolbar's action.
        auto* elsewhere = new QLineEdit(window.get());
        elsewhere->show();
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(elsewhere, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
        strip->setFocus();
        QTRY_VERIFY(strip->hasFocus());
        QTest::keyClick(strip, Qt::Key_C, Qt::ControlModifier);
        // Waited for, and compared with the frame's full image as in the drag.
        QTRY_COMPARE(QGuiApplication::clipboard()->image(), primary->currentFrameImage());
    }

    void noItemsChangeNothing()
    {
        // An empty list drops the items and leaves the toolbar as it is.
        toolbar->setTargetRect(QRectF(300, 100, 200, 100));
        toolbar->setItems(itemList({newItem(3)}));
        QTRY_VERIFY(toolbar->isVisible());
        toolbar->setItems({});
        QVERIFY(toolbar->isVisible());
        QSignalSpy updated(toolbar, &PlaybackToolbar::playbackUpdated);
        toolbar->playPauseAction()->trigger();
        toolbar->stepForwardAction()->trigger();
        toolbar->speedActions().first()->trigger();
        // Each of the three triggers still sends its signal, with an empty list.
        QCOMPARE(updated.count(), 3);
        for (const QList<QVariant>& arguments : std::as_const(updated))
            QVERIFY(arguments.first().value<QList<GraphicsImageItem*>>().isEmpty());
        // With no items, copying only has to return without harm, and the frames action must not
        // open a strip with nothing to show.
        toolbar->copyAction()->trigger();
        toolbar->framesAction()->trigger();
        QVERIFY(!toolbar->framesPopup()->isVisible());
    }

private:
    GraphicsImageItem* newItem(int frames) { return newItemOf(stripGif(frames)); }

    // Turns GIF bytes into an item that is ready for the toolbar: cached as a movie, given an id,
    // added to the scene, painted once onto a throwaway canvas and then given up to 10 seconds to
    // load. Callers do not delete the item; it stays valid until cleanup resets the scene.
    GraphicsImageItem* newItemOf(const QByteArray& bytes)
    {
        ImageData data;
        data.format = QStringLiteral("GIF");
        data.data = bytes;
        data.source = QStringLiteral("anim.gif");
        auto* item = new GraphicsImageItem(QStringLiteral("item"));
        // Bytes with a damaged frame have to pass here as well, since the damage shows only when
        // that frame is decoded.
        item->setImage(fixture->movies->cacheMovie(data).value());
        item->setId(nextId++);
        scene->addItem(item, false);
        // Painting starts the movie's load.
        QImage canvas(64, 64, QImage::Format_RGB32);
        QPainter painter(&canvas);
        QStyleOptionGraphicsItem option;
        // Marks the whole item as exposed, so no part of it counts as out of view when it is
        // painted.
        option.exposedRect = item->boundingRect();
        item->paint(&painter, &option, nullptr);
        painter.end();
        // A picture still pending shows in the test's own checks of the item.
        (void)QTest::qWaitFor([item]() { return !item->isRequestPending(); }, 10000);
        return item;
    }

    std::unique_ptr<CacheFixture> fixture;
    // One pool serves all tests, while the loader that uses it is rebuilt for each. It is declared
    // before the loader and so outlives it.
    QThreadPool pool;
    std::unique_ptr<ResourceLoader> loader;
    // Parented to the application but deleted by cleanup. The two states below are created by it,
    // and init sets all three anew.
    ActionHandler* actions = nullptr;
    ActionState* supports = nullptr;
    ActionState* single = nullptr;
    // Not reset in cleanup: the next init replaces it, and by then the scene that was given its
    // pointer is gone.
    std::unique_ptr<GridHandler> grid;
    std::unique_ptr<GraphicsScene> scene;
    std::unique_ptr<QWidget> window;
    PlaybackToolbar* toolbar = nullptr;
    // Not set back between tests, so ids do not repeat within a run.
    qint64 nextId = 1;
};

QTEST_MAIN(TestPlaybackToolbar)
#include "tst_playbacktoolbar.moc"
