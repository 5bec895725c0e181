/*
 * Drives the slideshow of the canvas through its action, its controls and its view, and checks
 * that the three agree. The action starts, resumes or stops it, the view keeps the list of image
 * ids and the shown image, and the controls keep the index, the playing state and the timer. Apart
 * from the test for too few images, the tests start from the same board, change one thing such as
 * an item, an order value or the camera, and compare ids, label and camera. init() builds a new
 * fixture each time, so scene and history do not carry over.
 */
#include "helper_ViewFixture.h"

#include "commands/DeleteCommand.h"
#include "commands/OrderChangeCommand.h"
#include "core/Error.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ToastHandler.h"
#include "tools/SlideshowControls.h"
#include "view/GraphicsView.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Ids = QList<qint64>;

// Where the camera stands.
struct SlideshowCamera
{
    QTransform transform;
    QPoint scroll;
    // The comparison is exact, so even a scroll by one unit between two snapshots makes them
    // differ.
    bool operator==(const SlideshowCamera& other) const
    {
        return transform == other.transform && scroll == other.scroll;
    }
};

SlideshowCamera cameraOf(GraphicsView* view)
{
    return {view->transform(), view->scrollOffset()};
}

// The lookup goes by object name and the result is dereferenced at once, so the label inside the
// controls must keep the name slideshowIndex.
QString slideshowLabel(SlideshowControls* controls)
{
    return controls->findChild<QLabel*>(QStringLiteral("slideshowIndex"))->text();
}

} // namespace

class TestViewSlideshow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test function and, for the data-driven ones,
    // around each row.
    void init();
    void cleanup();

    void chosenImages_data();
    void chosenImages();
    void tooFewImages_data();
    void tooFewImages();
    void actionWhilePlayingStops();
    void actionWhilePausedResumes();
    void timedStepKeepsPlaying();
    void deletions_data();
    void deletions();
    void deletingDownToOneStops();
    void undoneDeleteAddsNothing();
    void orderChangeResorts();
    void panPausesAndLeavesNoWayBack();
    void sceneClearStops();

private:
    // Images 1 and 2 on the top level, then a group 10 holding the images 3 and 4 and a plain item 5.
    void buildBoard();
    void startSlideshow();

    // Owns the setup. The two raw pointers below are taken from it in init() and must not be used
    // after cleanup().
    std::unique_ptr<ViewFixture> f;
    SlideshowControls* controls = nullptr;
    QAction* slideshow = nullptr;
};

void TestViewSlideshow::init()
{
    f = std::make_unique<ViewFixture>(std::function<void(ActionHandler*)>(), nullptr, true);
    f->window->resize(800, 600);
    f->show();
    controls = f->slideshow;
    // A fixed seed makes whatever the controls draw at random repeat from run to run.
    controls->setRandomSeed(1);
    slideshow = f->action(QStringLiteral("Slideshow"));
    // A failed check in init() makes Qt Test skip the test function, so the tests can use the
    // action without checking it.
    QVERIFY(slideshow);
}

void TestViewSlideshow::cleanup()
{
    f.reset();
}

void TestViewSlideshow::buildBoard()
{
    f->addImage(1, QPointF(0, 0));
    f->addImage(2, QPointF(300, 0));
    auto* group = new GraphicsGroupItem;
    group->setId(10);
    for (qint64 id : {3, 4}) {
        auto* image = new GraphicsImageItem(QStringLiteral("picture"));
        image->setId(id);
        image->setImageTransform(QTransform::fromTranslate(-50, -40));
        // Image 3 lands at x = 300 * (3 - 1) = 600 and image 4 at x = 900, both at y = 300, away
        // from the images 1 and 2 at y = 0.
        image->setItemTransform(QTransform::fromTranslate(300.0 * (id - 1), 300));
        image->setParentItem(group);
    }
    auto* plain = new RectItem(5, QRectF(-20, -20, 40, 40));
    plain->setItemTransform(QTransform::fromTranslate(0, 600));
    plain->setParentItem(group);
    // The children already have the group as parent, so this one call brings them into the scene
    // with it.
    f->scene->addItem(group, false);
}

// Processing events after the trigger lets work queued by the start run before a test looks at the
// camera or pans. A failed check here returns from this helper only: the calling test goes on, but
// is recorded as failed.
void TestViewSlideshow::startSlideshow()
{
    slideshow->trigger();
    QVERIFY(controls->isPlaying());
    QCoreApplication::processEvents();
}

void TestViewSlideshow::chosenImages_data()
{
    QTest::addColumn<Ids>("selection");
    QTest::addColumn<Ids>("expected");

    const Ids all{1, 2, 3, 4};
    // The plain item 5 is in the group too, but only images enter the list.
    QTest::newRow("a selected group shows its images") << Ids{10} << Ids{3, 4};
    QTest::newRow("selected images show those, in stacking order") << Ids{4, 1} << Ids{1, 4};
    QTest::newRow("one selected image shows all images") << Ids{2} << all;
    QTest::newRow("nothing selected shows all images") << Ids{} << all;
    // A lone group or two selected images narrow the list. A group mixed with an image does not,
    // so the slideshow falls back to the whole scene.
    QTest::newRow("a group with one image beside it shows all images") << Ids{10, 1} << all;
}

void TestViewSlideshow::chosenImages()
{
    QFETCH(Ids, selection);
    QFETCH(Ids, expected);

    buildBoard();
    f->select(selection);
    startSlideshow();
    QCOMPARE(f->view->slideshowIds(), expected);
    QVERIFY(slideshow->isChecked());
    QVERIFY(controls->isActive());
    // A new slideshow steps at once from its first image to the next.
    QCOMPARE(controls->currentIndex(), 1);
    QCOMPARE(f->view->currentImageId(), expected.at(1));
    // The index counts from 0 and the label from 1: index 1 reads "2/2" for the two images of
    // group 10 and "2/4" for the full list.
    QCOMPARE(slideshowLabel(controls), QStringLiteral("2/%1").arg(expected.size()));
}

void TestViewSlideshow::tooFewImages_data()
{
    QTest::addColumn<int>("images");
    QTest::newRow("one image") << 1;
    QTest::newRow("no image") << 0;
}

// The selected item 5 is no image and narrows nothing, so the images of the scene count: 1 or 0
// here, where a slideshow needs two.
void TestViewSlideshow::tooFewImages()
{
    QFETCH(int, images);

    f->scene->addItem(new RectItem(5), false);
    for (int i = 0; i < images; ++i)
        f->addImage(1 + i, QPointF(0, 0));
    f->select({5});
    QSignalSpy errors(f->toasts, &ToastHandler::errorQueued);
    slideshow->trigger();
    // Triggering a checkable action toggles it, so a refused start has to leave it unchecked
    // again.
    QVERIFY(!slideshow->isChecked());
    QVERIFY(!controls->isActive());
    QVERIFY(f->view->slideshowIds().isEmpty());
    QCOMPARE(errors.size(), 1);
    // The first argument of the first recorded emission is the Error, unpacked from its QVariant.
    QCOMPARE(errors.first().first().value<Error>().message(), QStringLiteral("Not enough images for slideshow."));
}

// A second trigger while playing ends the slideshow altogether: the list is emptied and the
// controls are hidden, which a pause does not do.
void TestViewSlideshow::actionWhilePlayingStops()
{
    buildBoard();
    startSlideshow();
    slideshow->trigger();
    QVERIFY(!controls->isActive());
    QVERIFY(controls->isHidden());
    QVERIFY(!slideshow->isChecked());
    QVERIFY(f->view->slideshowIds().isEmpty());
}

void TestViewSlideshow::actionWhilePausedResumes()
{
    buildBoard();
    startSlideshow();
    controls->pause();
    const SlideshowCamera paused = cameraOf(f->view);
    // Both spies are created after the start and the pause, so they count only what resuming
    // emits. A resume must neither request an image nor announce a new start.
    QSignalSpy requests(controls, &SlideshowControls::imageRequested);
    QSignalSpy started(controls, &SlideshowControls::started);
    slideshow->trigger();
    QVERIFY(controls->isPlaying());
    QVERIFY(slideshow->isChecked());
    QCOMPARE(requests.size(), 0);
    QCOMPARE(started.size(), 0);
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the commas
    // inside the braces.
    QCOMPARE(f->view->slideshowIds(), (Ids{1, 2, 3, 4}));
    QCOMPARE(controls->currentIndex(), 1);
    QVERIFY(cameraOf(f->view) == paused);
}

void TestViewSlideshow::timedStepKeepsPlaying()
{
    buildBoard();
    // Switched on before the start, so that the check below can show that stepping leaves this
    // setting as it was.
    f->view->setActivateSelectedImages(true);
    startSlideshow();
    QCOMPARE(f->view->currentImageId(), 2);
    // Moving the timer to its full duration brings on the timed step at once, without waiting in
    // real time.
    controls->timer()->setCurrentTime(controls->timer()->duration());
    QCOMPARE(f->view->currentImageId(), 3);
    QCOMPARE(slideshowLabel(controls), QStringLiteral("3/4"));
    // The step's own camera move is no reason to pause.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(controls->isPlaying());
    QVERIFY(f->view->activateSelectedImages());
    QVERIFY(!f->history->canUndo());
}

// Numbers for the id columns are written as qint64(...) because Qt Test checks each value against
// the type of its column, and a bare literal is an int.
void TestViewSlideshow::deletions_data()
{
    QTest::addColumn<int>("stepsBefore");
    QTest::addColumn<Ids>("deleted");
    QTest::addColumn<Ids>("list");
    QTest::addColumn<qint64>("current");
    QTest::addColumn<QString>("label");
    QTest::addColumn<qint64>("next");

    // The slideshow runs over 1, 2, 3, 4 and shows 2 (after the given further steps).
    QTest::newRow("the shown image: the one after it")
        << 0 << Ids{2} << Ids{1, 3, 4} << qint64(3) << "2/3" << qint64(4);
    // With 2 and 3 gone the next survivor is 4, now last at index 1, so the following step wraps
    // round to 1.
    QTest::newRow("the shown image and the one after it")
        << 0 << Ids{2, 3} << Ids{1, 4} << qint64(4) << "2/2" << qint64(1);
    QTest::newRow("the shown last image: the first") << 2 << Ids{4} << Ids{1, 2, 3} << qint64(1) << "1/3" << qint64(2);
    // Image 2 stays shown, but its index drops from 1 to 0 because an image before it left the
    // list.
    QTest::newRow("another image") << 0 << Ids{1} << Ids{2, 3, 4} << qint64(2) << "1/3" << qint64(3);
    QTest::newRow("a group with images") << 0 << Ids{10} << Ids{1, 2} << qint64(2) << "2/2" << qint64(1);
}

void TestViewSlideshow::deletions()
{
    QFETCH(int, stepsBefore);
    QFETCH(Ids, deleted);
    QFETCH(Ids, list);
    QFETCH(qint64, current);
    QFETCH(QString, label);
    QFETCH(qint64, next);

    buildBoard();
    startSlideshow();
    // Each step moves on from image 2, so two steps reach 4, the end of the list.
    for (int i = 0; i < stepsBefore; ++i)
        controls->next();
    QCoreApplication::processEvents();
    // Taken after the events have run, so that a camera move still pending from the steps is not
    // put down to the deletion.
    const SlideshowCamera before = cameraOf(f->view);
    f->history->execute(new DeleteCommand(f->scene, f->scene->itemsByIds(deleted)));
    QCOMPARE(f->view->slideshowIds(), list);
    QCOMPARE(f->view->currentImageId(), current);
    QCOMPARE(slideshowLabel(controls), label);
    QVERIFY(controls->isPlaying());
    // The list changed under the shown image; the camera stays until the next step.
    QVERIFY(cameraOf(f->view) == before);
    controls->next();
    QCOMPARE(f->view->currentImageId(), next);
}

void TestViewSlideshow::deletingDownToOneStops()
{
    buildBoard();
    startSlideshow();
    // This leaves 1, 2 and 4, enough to go on. The second deletion leaves only 4, which ends the
    // slideshow.
    f->history->execute(new DeleteCommand(f->scene, f->scene->itemsByIds({3})));
    QVERIFY(controls->isActive());
    f->history->execute(new DeleteCommand(f->scene, f->scene->itemsByIds({1, 2})));
    QVERIFY(!controls->isActive());
    QVERIFY(!slideshow->isChecked());
    QVERIFY(f->view->slideshowIds().isEmpty());
}

// Undo brings image 4 back to the scene but not to the running list. The redo then deletes an
// image the list no longer holds, which must change nothing.
void TestViewSlideshow::undoneDeleteAddsNothing()
{
    buildBoard();
    startSlideshow();
    f->history->execute(new DeleteCommand(f->scene, f->scene->itemsByIds({4})));
    QCOMPARE(f->view->slideshowIds(), (Ids{1, 2, 3}));
    f->history->undo();
    QVERIFY(f->scene->itemById(4));
    QCOMPARE(f->view->slideshowIds(), (Ids{1, 2, 3}));
    QCOMPARE(slideshowLabel(controls), QStringLiteral("2/3"));
    f->history->redo();
    QCOMPARE(f->view->slideshowIds(), (Ids{1, 2, 3}));
    QVERIFY(controls->isActive());
}

void TestViewSlideshow::orderChangeResorts()
{
    buildBoard();
    startSlideshow();
    QCOMPARE(f->view->currentImageId(), 2);
    // Image 1 goes above the group.
    GraphicsItem* group = f->scene->itemById(10);
    // The new order value lies between the group's value and that value plus 1, so image 1 comes
    // after the group's images 3 and 4. Image 2 stays shown while its index goes from 1 to 0.
    f->history->execute(new OrderChangeCommand(f->scene, f->scene->itemsByIds({1}), nullptr, group->orderValue(),
                                               group->orderValue() + BigRational(1)));
    QCOMPARE(f->view->slideshowIds(), (Ids{2, 3, 4, 1}));
    QCOMPARE(f->view->currentImageId(), 2);
    QCOMPARE(slideshowLabel(controls), QStringLiteral("1/4"));
    controls->next();
    QCOMPARE(f->view->currentImageId(), 3);
}

void TestViewSlideshow::panPausesAndLeavesNoWayBack()
{
    buildBoard();
    startSlideshow();
    QCoreApplication::processEvents();
    QVERIFY(controls->isPlaying());

    f->view->scrollBy(QPointF(60, 45));
    // QTRY_VERIFY keeps processing events until the check holds, so the pause may arrive after
    // scrollBy() has returned.
    QTRY_VERIFY(!controls->isPlaying());
    QVERIFY(controls->isActive());
    QVERIFY(slideshow->isChecked());

    // A manual step works while paused and must not start playing again.
    controls->next();
    QCOMPARE(f->view->currentImageId(), 3);
    QVERIFY(!controls->isPlaying());
    const SlideshowCamera onImage = cameraOf(f->view);
    // Focusing the shown image again keeps it: there is no view from before the step to return to.
    f->view->focusImageById(3);
    QVERIFY(cameraOf(f->view) == onImage);
}

// Clearing the scene directly, without a DeleteCommand from the test, must end the slideshow just
// the same: inactive, unchecked and with an empty list.
void TestViewSlideshow::sceneClearStops()
{
    buildBoard();
    startSlideshow();
    f->scene->clearScene();
    QVERIFY(!controls->isActive());
    QVERIFY(!slideshow->isChecked());
    QVERIFY(f->view->slideshowIds().isEmpty());
}

// QTEST_MAIN supplies main(). The moc output is included below because the class with Q_OBJECT is
// declared in this .cpp file.
QTEST_MAIN(TestViewSlideshow)
#include "tst_viewslideshow.moc"
