// New items coming onto the canvas through the main window: drops, files handed over from
// outside and the "Open images" dialog run real jobs of the image loader over real files; the end
// of a job turns its items into one undo step with their order values, selection and packing.
#include "helper_MainWindowFixture.h"

#include "actions/Action.h"
#include "actions/ActionState.h"
#include "commands/AlignCommand.h"
#include "core/Setting.h"
#include "files/SaveFileLoader.h"
#include "files/SaveLoadHandler.h"
#include "history/CommandHandler.h"
#include "imagemanagement/CopyPasteHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/LoadJob.h"
#include "images/LoadSource.h"
#include "online/AnalyticsHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"
#include "scene/Toast.h"
#include "settingsui/MainFrame.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "view/GraphicsView.h"
#include "widgets/PopupLabel.h"
#include "widgets/RichTextLabel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Pictures of different sizes, so that an arrangement has something to arrange.
QStringList writeDropPictures(const QString& folder, int count)
{
    // Either every path or none comes back: a failed save returns an empty list, never a shorter
    // one, so a caller that compares the size notices it.
    QStringList paths;
    // Creates missing parent folders too and succeeds when the folder is already there. One test
    // passes a subfolder that does not exist yet, the others the temporary directory itself.
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        // Width and height grow with the index, so no two pictures share a size: 20x16, 30x22,
        // 40x28, 50x34 for the first four.
        QImage picture(20 + 10 * i, 16 + 6 * i, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(40 * i, 200, 200));
        const QString path = QDir(folder).filePath(QStringLiteral("picture%1.png").arg(i));
        if (!picture.save(path))
            return {};
        paths << path;
    }
    return paths;
}

// Keeps the order of the paths. The URLs have to be local file URLs, as a file manager's drop
// would carry them.
QList<QUrl> dropUrls(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    return urls;
}

// The note comes back with neither parent nor scene, so the caller has to hand it to a scene, a
// parent item or a job. Ids are given by the caller and must differ within one test, since items
// are looked up by id.
GraphicsTextItem* pastedNote(qint64 id, const QString& text)
{
    auto* note = new GraphicsTextItem();
    note->setId(id);
    note->setPlainText(text);
    return note;
}

} // namespace

// Each private slot is a test, and a slot of the same name ending in _data supplies its rows. The
// tests share only the fixture and the current window, both renewed around each row. Most of them
// reach into the window through MainWindowTestAccess, either to drive a step by hand or to read
// state that the window does not show.
class TestDrops : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture fixture;
    // A QPointer turns null when the window is destroyed, so cleanup can tell whether there is
    // still one to wait for, even in a test that deletes its window and creates another.
    QPointer<MainWindow> window;

    // The check returns from this helper only: with an unknown name the test is marked as failed
    // and nothing is dereferenced, but the calling test runs on.
    void setSetting(const char* name, const QVariant& value)
    {
        Setting* setting = MainWindowTestAccess::applicationSetting(*window, QString::fromLatin1(name));
        QVERIFY2(setting, name);
        setting->setValue(value);
    }

    // The window as a user has it: shown, so that drops land where the view shows them.
    void showWindow()
    {
        window->resize(900, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // Emits the view's own signal instead of simulating a drag, so the path from the signal
    // onwards is the real one. The mime data lives on the stack, so receivers must take what they
    // need during the emission. The position is in view coordinates, not scene coordinates.
    void dropFiles(const QList<QUrl>& urls, QPointF viewPos)
    {
        QMimeData data;
        data.setUrls(urls);
        Q_EMIT MainWindowTestAccess::view(*window)->dropRequested(&data, viewPos);
    }

    // Keeps the event loop running until no load is left, for at most 30 seconds. It returns at
    // once if nothing is loading, so it must follow the call that starts the load. A timeout
    // returns from this helper only and leaves the test marked as failed.
    void waitForLoads() { QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000); }

    // Works on a copy and gives a fixed order, so that the tests need not rely on the order in
    // which the scene lists its items.
    QList<GraphicsItem*> sortedById(QList<GraphicsItem*> items) const
    {
        std::sort(items.begin(), items.end(),
                  [](GraphicsItem* a, GraphicsItem* b) { return a->getId() < b->getId(); });
        return items;
    }

    // Looks at the queue first, because a message still waiting there is newer than the one on
    // show. The result is category, text, detail and icon path, the same order as the expected
    // lists in refusalsSayWhy_data, or an empty list when there is no message at all.
    QStringList lastPopup() const
    {
        PopupLabel* popup = MainWindowTestAccess::frame(*window)->popupLabel();
        if (!popup->queuedMessages().isEmpty()) {
            const PopupMessage& message = popup->queuedMessages().constLast();
            return {message.category, message.text, message.detail, message.iconPath};
        }
        if (popup->shownText().isEmpty())
            return {};
        return {popup->shownCategory(), popup->shownText(), popup->shownDetail(), popup->shownIconPath()};
    }

    // Searches all widgets of the application, so a toast is found without knowing its parent and
    // whether or not it is visible. The raw text still holds its markup, which is why the expected
    // notices contain tags and escaped characters.
    QStringList toastTexts() const
    {
        QStringList texts;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* toast = qobject_cast<Toast*>(widget))
                texts << toast->message()->rawText();
        return texts;
    }

private Q_SLOTS:
    // Qt Test calls this before every data row, so each row starts with a window of its own and
    // usage counts or undo steps of one row cannot reach the next.
    void init()
    {
        QVERIFY(fixture.setUp());
        window = fixture.createWindow();
    }

    // Running loads are given time to end before the window goes, so that no job is left working
    // for a deleted window.
    void cleanup()
    {
        if (window)
            waitForLoads();
        delete window.data();
        // No bookkeeping went wrong on the way (a job finished unstarted, an add without command).
        const QStringList asserts = fixture.asserts;
        // The asserts were copied before the teardown and are checked after it, because a failing
        // check returns at once and would otherwise skip the teardown.
        fixture.tearDown();
        QVERIFY2(asserts.isEmpty(), qPrintable(asserts.join(QLatin1Char('\n'))));
    }

    // Both rows expect the same outcome: a folder given as a single URL yields the same three
    // items as its files given one by one.
    void droppedFilesBecomeOneUndoStepAtTheDropPoint_data()
    {
        QTest::addColumn<bool>("asFolder");
        QTest::newRow("a folder") << true;
        QTest::newRow("several files") << false;
    }

    // Dropped files show at the drop point while they load and enter the history together: one
    // undo takes them all away, one redo brings them back, and a saved board opens with them
    // where they were dropped.
    void droppedFilesBecomeOneUndoStepAtTheDropPoint()
    {
        QFETCH(bool, asFolder);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("pictures"));
        const QStringList paths = writeDropPictures(folder, 3);
        QCOMPARE(paths.size(), 3);
        showWindow();
        // Selecting new items would also pack them, which moves them away from the drop point that
        // this test compares with.
        setSetting("SelectNew", false);
        QVERIFY(window->isSceneCleared());

        const QPointF dropPos(300, 200);
        // Repeats the steps a drop goes through: round to a whole view pixel, map to the scene,
        // then snap with the current view transform. It is worked out before the drop, while the
        // view is as the drop will find it.
        const QPointF expected =
            MainWindowTestAccess::gridHandler(*window)->snapPoint(MainWindowTestAccess::view(*window)->mapToScene(dropPos.toPoint()), MainWindowTestAccess::view(*window)->transform());
        dropFiles(asFolder ? QList<QUrl>{QUrl::fromLocalFile(folder)} : dropUrls(paths), dropPos);
        waitForLoads();

        const QList<GraphicsItem*> items = sortedById(MainWindowTestAccess::scene(*window)->graphicsItems());
        QCOMPARE(items.size(), 3);
        // The ids are kept because they identify the items after undo and redo, and again after
        // the board is loaded into another window.
        QList<qint64> ids;
        for (GraphicsItem* item : items) {
            QVERIFY(qobject_cast<GraphicsImageItem*>(item));
            QCOMPARE(item->position(), expected);
            ids << item->getId();
        }
        QVERIFY(!window->isSceneCleared());
        // The drop is counted once, however many files it brought.
        QCOMPARE(MainWindowTestAccess::analyticsHandler(*window)->usage(QStringLiteral("LoadSource/Dropped")).interface, 1);

        // One step: after one undo nothing is left to undo.
        QVERIFY(MainWindowTestAccess::commandHandler(*window)->canUndo());
        MainWindowTestAccess::commandHandler(*window)->undo();
        QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());
        QVERIFY(!MainWindowTestAccess::commandHandler(*window)->canUndo());
        MainWindowTestAccess::commandHandler(*window)->redo();
        QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().size(), 3);
        for (qint64 id : ids)
            QCOMPARE(MainWindowTestAccess::scene(*window)->itemById(id)->position(), expected);

        const QString scenePath = dir.filePath(QStringLiteral("dropped.brw"));
        // The spy is made before the save starts, so the signal is caught even if it comes during
        // the call. The third argument, at index 2, tells whether it worked.
        QSignalSpy saved(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::saveFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->save(scenePath);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
        QVERIFY(saved.first().at(2).toBool());
        waitForLoads();
        // The first window is gone before the second one opens, so the positions checked below can
        // only come from the saved file.
        delete window.data();

        window = fixture.createWindow();
        QSignalSpy loaded(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->load(scenePath);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
        QVERIFY(loaded.first().at(2).toBool());
        waitForLoads();
        QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().size(), 3);
        for (qint64 id : ids) {
            GraphicsItem* item = MainWindowTestAccess::scene(*window)->itemById(id);
            QVERIFY(item);
            QCOMPARE(item->position(), expected);
        }
    }

    void selectNewSelectsAndPacks_data()
    {
        QTest::addColumn<bool>("selectNew");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    // With "SelectNew" the loaded items end selected and packed without overlapping, the packing
    // inside the same undo step; without it nothing is selected and the items stay at the drop
    // point.
    void selectNewSelectsAndPacks()
    {
        QFETCH(bool, selectNew);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList paths = writeDropPictures(dir.path(), 4);
        showWindow();
        setSetting("SelectNew", selectNew);
        // Fixed here so that the result does not hang on whatever value the setting would
        // otherwise have.
        setSetting("SelectNewPackMethod", 0);
        // Something selected before the drop is not selected after it.
        auto* earlier = pastedNote(900, QStringLiteral("earlier"));
        // Added straight to the scene and not through a load, so it belongs to no undo step and is
        // the one item left after the undo at the end.
        MainWindowTestAccess::scene(*window)->addItem(earlier, false);
        earlier->setSelected(true);

        const QPointF dropPos(450, 350);
        const QPointF dropPoint =
            MainWindowTestAccess::gridHandler(*window)->snapPoint(MainWindowTestAccess::view(*window)->mapToScene(dropPos.toPoint()), MainWindowTestAccess::view(*window)->transform());
        dropFiles(dropUrls(paths), dropPos);
        waitForLoads();

        QList<GraphicsItem*> images;
        for (GraphicsItem* item : MainWindowTestAccess::scene(*window)->graphicsItems())
            if (qobject_cast<GraphicsImageItem*>(item))
                images << item;
        QCOMPARE(images.size(), 4);
        QVERIFY(!earlier->isSelected());
        // With the setting off, all four images lie on the same point, so the overlap check
        // further down would fail for them; this branch ends the test before it.
        if (!selectNew) {
            QVERIFY(MainWindowTestAccess::scene(*window)->selection().isEmpty());
            for (GraphicsItem* item : std::as_const(images))
                QCOMPARE(item->position(), dropPoint);
            return;
        }
        QCOMPARE(MainWindowTestAccess::scene(*window)->selectionCount(), 4);
        for (GraphicsItem* item : std::as_const(images)) {
            QVERIFY(item->isSelected());
            // An empty rectangle intersects nothing, so without this check the comparison below
            // could pass for images that have no size.
            QVERIFY(!item->globalBoundingRect().isEmpty());
        }
        // Compares each pair once: four images give six pairs.
        for (int i = 0; i < images.size(); ++i)
            for (int j = i + 1; j < images.size(); ++j)
                QVERIFY2(!images[i]->globalBoundingRect().intersects(images[j]->globalBoundingRect()),
                         qPrintable(QStringLiteral("items %1 and %2 overlap").arg(i).arg(j)));
        QVERIFY(qobject_cast<AlignCommand*>(MainWindowTestAccess::commandHandler(*window)->lastCommand()));
        // The packing is part of the drop's step.
        MainWindowTestAccess::commandHandler(*window)->undo();
        QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems(), QList<GraphicsItem*>{earlier});
    }

    // Arranging live once per event-loop pass lays the items out exactly as arranging after every
    // single item would.
    void liveArrangementOncePerPassKeepsTheLayout()
    {
        // Two jobs receive the same five texts from the same placement position. One has its
        // queued calls delivered after every note, the other only after the last, and the notes
        // must end at the same positions pair by pair.
        showWindow();
        setSetting("SelectNew", true);
        MainWindowTestAccess::placementPosition(*window) = QPointF(130, -70);
        const QStringList texts = {QStringLiteral("a"), QStringLiteral("a much longer note"), QStringLiteral("mid"),
                                   QStringLiteral("the widest note of the whole lot"), QStringLiteral("b")};
        // Adds and places the notes one by one, as the loader would, and returns them in the order
        // of the texts. Only queued calls to the window are delivered, by filtering on MetaCall,
        // so the test itself decides where one event-loop pass ends and no other event interferes.
        auto deliver = [this, &texts](LoadJob* job, qint64 firstId, bool passPerItem) {
            QList<GraphicsItem*> notes;
            for (int i = 0; i < texts.size(); ++i) {
                GraphicsTextItem* note = pastedNote(firstId + i, texts[i]);
                MainWindowTestAccess::addGeneratedItem(*window, job, note);
                MainWindowTestAccess::placeGeneratedItem(*window, job, note);
                notes << note;
                if (passPerItem)
                    QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
            }
            // For the job without a pass per item this is the only delivery, so all five notes are
            // arranged in one go.
            QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
            return notes;
        };
        LoadJob perItemJob;
        LoadJob perPassJob;
        // The id ranges 100 to 104 and 200 to 204 stay apart, because the notes of the first job
        // are still in the scene when the second delivers its own.
        const QList<GraphicsItem*> perItem = deliver(&perItemJob, 100, true);
        const QList<GraphicsItem*> perPass = deliver(&perPassJob, 200, false);
        // The jobs live on the stack and never emit finished here, so their entries are removed by
        // hand; otherwise the window would keep keys pointing to jobs that no longer exist.
        MainWindowTestAccess::jobItems(*window).remove(&perItemJob);
        MainWindowTestAccess::jobItems(*window).remove(&perPassJob);

        // The notes were arranged, not left on top of each other.
        QVERIFY(perItem[0]->position() != perItem[1]->position());
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(perPass[i]->position(), perItem[i]->position());
    }

    // A paint that comes right after the scheduler takes an item in (the window system asks for
    // frames when it likes) finds it placed and arranged: no new item shows for a frame in the
    // middle of the screen, over the picture there, nor where the loader left it.
    void paintAfterAnItemArrivesFindsItArranged()
    {
        showWindow();
        setSetting("SelectNew", true);
        MainWindowTestAccess::placementPosition(*window) = QPointF(50, 40);
        LoadJob job;
        MainWindowTestAccess::connectImageLoadJob(*window, &job);
        GraphicsTextItem* first = pastedNote(300, QStringLiteral("the first note, already in view"));
        MainWindowTestAccess::addGeneratedItem(*window, &job, first);
        // Lets the first note be arranged, so that its position is settled before it is recorded.
        QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
        const QPointF firstAt = first->position();

        GraphicsTextItem* second = pastedNote(301, QStringLiteral("the second"));
        // Unlike the first note, this one gets no delivery of queued calls before the paint, so an
        // arrangement that waited for the event loop would come too late.
        MainWindowTestAccess::addGeneratedItem(*window, &job, second);
        // repaint paints synchronously, before control returns to the event loop, and so stands
        // for the frame that the window system asks for at an awkward moment.
        MainWindowTestAccess::view(*window)->viewport()->repaint();
        // The entries go before the comparisons, because a failing comparison returns at once and
        // the job on the stack would vanish while the window still held its address.
        MainWindowTestAccess::jobItems(*window).remove(&job);
        MainWindowTestAccess::placingJobs(*window).remove(&job);

        QCOMPARE(first->position(), firstAt);
        QVERIFY(second->position() != MainWindowTestAccess::placementPosition(*window));
        QVERIFY(!first->globalBoundingRect().intersects(second->globalBoundingRect()));
    }

    // A loaded note shows at its natural size on screen whatever the zoom: its own transform
    // undoes the view's scale, and it sits at the drop point.
    void loadedNoteIgnoresTheZoom()
    {
        showWindow();
        setSetting("SelectNew", false);
        MainWindowTestAccess::view(*window)->setViewTransform(QTransform::fromScale(2, 2), false);
        MainWindowTestAccess::placementPosition(*window) = QPointF(40, -24);
        LoadJob job;
        GraphicsTextItem* note = pastedNote(70, QStringLiteral("zoomed"));
        MainWindowTestAccess::addGeneratedItem(*window, &job, note);
        MainWindowTestAccess::placeGeneratedItem(*window, &job, note);
        MainWindowTestAccess::jobItems(*window).remove(&job);
        // The view's scale of 2 is undone by a scale of 1/2 = 0.5, while the translation stays 40,
        // -24, since the placement position is given in scene units.
        QCOMPARE(note->transform(), QTransform(0.5, 0, 0, 0.5, 40, -24));
        // In numbers: a note 100 units wide covers 50 scene units after its own scale, and the
        // view's factor of 2 makes that 100 pixels again.
        QCOMPARE(MainWindowTestAccess::view(*window)->transform().mapRect(note->sceneBoundingRect()).size(),
                 note->boundingRect().size());
    }

    void repairedItemsArrangedUnlessCancelled_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("finished") << false;
        QTest::newRow("cancelled") << true;
    }

    // The items a repair load yields without their layout are laid out when the load ends, not
    // when it was cancelled.
    void repairedItemsArrangedUnlessCancelled()
    {
        QFETCH(bool, cancelled);
        showWindow();
        auto* job = new LoadJob();
        MainWindowTestAccess::connectSceneFileJob(*window, job);
        QList<GraphicsItem*> notes;
        for (int i = 0; i < 3; ++i) {
            GraphicsTextItem* note = pastedNote(80 + i, QStringLiteral("repaired %1").arg(i));
            // The notes get the default text style before they enter the scene, and none is given
            // a position, so they start on top of each other.
            MainWindowTestAccess::view(*window)->applyDefaultTextStyle(note, false);
            MainWindowTestAccess::scene(*window)->addItem(note, false);
            QVERIFY(!note->boundingRect().isEmpty());
            // The note is already in the scene when the signal is emitted; the signal only links
            // it to the job, so that the end of the job knows which items to arrange.
            Q_EMIT MainWindowTestAccess::saveFileLoader(*window)->partialItemGenerated(note, job);
            notes << note;
        }
        // finished is emitted in both rows, so the cancelled state of the job is the only
        // difference between them, and it has to be set first.
        if (cancelled)
            job->cancel();
        Q_EMIT job->finished();
        // The entry is taken out while the pointer is still valid, before the job is deleted.
        MainWindowTestAccess::partialJobItems(*window).remove(job);
        delete job;
        bool overlapping = false;
        for (int i = 0; i < notes.size(); ++i)
            for (int j = i + 1; j < notes.size(); ++j)
                overlapping |= notes[i]->globalBoundingRect().intersects(notes[j]->globalBoundingRect());
        // One comparison serves both rows: after a normal end no pair may overlap, and after a
        // cancel the notes must still lie where they started, so at least one pair does.
        QCOMPARE(overlapping, cancelled);
    }

    // Halves are expected to round away from zero: -0.5 becomes -1 and 10.5 becomes 11, where
    // cutting off the fraction would give 0 and 10. In the last row 20.2 goes down to 20 and -30.7
    // to -31.
    void dropPointIsRoundedThenSnapped_data()
    {
        QTest::addColumn<QPointF>("dropPos");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("snap");
        QTest::newRow("between pixels, snapping") << QPointF(-0.5, 10.5) << QPoint(-1, 11) << true;
        QTest::newRow("between pixels, no snapping") << QPointF(-0.5, 10.5) << QPoint(-1, 11) << false;
        QTest::newRow("inside a pixel, no snapping") << QPointF(20.2, -30.7) << QPoint(20, -31) << false;
    }

    void dropPointIsRoundedThenSnapped()
    {
        QFETCH(QPointF, dropPos);
        QFETCH(QPoint, pixel);
        QFETCH(bool, snap);
        showWindow();
        MainWindowTestAccess::gridHandler(*window)->setSnapCellSize(16);
        MainWindowTestAccess::gridHandler(*window)->setSnapEnabled(snap);
        // Zoomed, so that whole view pixels fall between scene units and snapping shows.
        MainWindowTestAccess::view(*window)->setViewTransform(QTransform::fromScale(1.5, 1.5), false);

        const QPointF mapped = MainWindowTestAccess::view(*window)->mapToScene(pixel);
        // An empty source is enough, because only the placement position that dropAt works out is
        // looked at.
        MainWindowTestAccess::dropAt(*window, LoadSource(), dropPos);
        const QPointF placed = MainWindowTestAccess::placementPosition(*window);
        if (!snap) {
            QCOMPARE(placed, mapped);
            return;
        }
        // Makes sure that the mapped point is not on the grid by chance, as the comparison below
        // would then hold even without snapping.
        QVERIFY(placed != mapped);
        QCOMPARE(placed, MainWindowTestAccess::gridHandler(*window)->snapPoint(mapped, MainWindowTestAccess::view(*window)->transform()));
    }

    // The popup column lists category, text, detail and icon path in the order lastPopup returns
    // them. A modal dialog is expected to give the same message as a locked canvas.
    void refusalsSayWhy_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QStringList>("popup");
        QTest::newRow("canvas locked")
            << "locked" << QStringList{"Canvas", "Canvas locked", "CTRL+R", ":/yf/icons/lock.svg"};
        QTest::newRow("modal dialog") << "modal" << QStringList{"Canvas", "Canvas locked", "CTRL+R", ":/yf/icons/lock.svg"};
        QTest::newRow("loading") << "loading"
                                 << QStringList{"Canvas", "Please wait, still loading...", "", ":/icons/warning.svg"};
    }

    // A refused drop loads nothing and tells why, with the key that unlocks the canvas.
    void refusalsSayWhy()
    {
        QFETCH(QString, cause);
        QFETCH(QStringList, popup);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList paths = writeDropPictures(dir.path(), 1);
        showWindow();
        // Declared outside the branches so that it stays open until the drop has been refused; in
        // the other rows it is never shown.
        QDialog modal;
        if (cause == QLatin1String("locked")) {
            MainWindowTestAccess::canvasLockedSetting(*window)->setValue(true);
        } else if (cause == QLatin1String("modal")) {
            modal.setWindowModality(Qt::ApplicationModal);
            modal.show();
            QTRY_VERIFY(QApplication::activeModalWidget());
        } else {
            // The loading state is set by hand with no job behind it, and updateCanvasLock is
            // called after each such change so that the canvas lock follows it.
            MainWindowTestAccess::loadingState(*window)->setValue(true);
            window->updateCanvasLock();
        }
        // Removes messages that came up while the refusal was being prepared, so that lastPopup
        // can only return what the drop caused.
        MainWindowTestAccess::frame(*window)->popupLabel()->clear();
        dropFiles(dropUrls(paths), QPointF(100, 100));
        QCOMPARE(lastPopup(), popup);
        QCOMPARE(MainWindowTestAccess::runningJobs(*window).size(), 0);
        QCOMPARE(MainWindowTestAccess::analyticsHandler(*window)->usage(QStringLiteral("LoadSource/Dropped")).interface, 0);
        // The modal and loading causes are ended and pending events run before the scene is
        // checked. A refused drop is not kept for later, unlike files that arrive through
        // handleOpenFileRequest.
        modal.hide();
        MainWindowTestAccess::loadingState(*window)->setValue(false);
        window->updateCanvasLock();
        QCoreApplication::processEvents();
        QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());
    }

    // The named column tells whether the notice about an unread drop is expected. In the last row
    // the list is empty as well, but the text arrived, so an item is made and no notice shown.
    void dropThatCameEmptyIsNamed_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("inTime");
        QTest::addColumn<bool>("named");
        QTest::newRow("list") << "text/uri-list" << QString() << true;
        QTest::newRow("picture") << "application/x-qt-image" << QString() << true;
        QTest::newRow("page") << "text/html" << QString() << true;
        QTest::newRow("list, text in time") << "text/uri-list" << "a note" << false;
    }

    // Data a drop offered but handed over empty (under X11 what came after the transfer's few
    // seconds) is named as unread, and loads nothing; what came in time still loads.
    void dropThatCameEmptyIsNamed()
    {
        QFETCH(QString, format);
        QFETCH(QString, inTime);
        QFETCH(bool, named);
        showWindow();
        QMimeData data;
        // The format is listed as offered while its data is empty, which is how a transfer that
        // did not arrive in time looks to the receiver.
        data.setData(format, QByteArray());
        if (!inTime.isEmpty())
            data.setText(inTime);
        // Has to be registered before the drop. Qt Test also fails the test if the announced
        // warning never comes, so this checks that the warning is given.
        if (named)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The drop offered %1 ").arg(format)));
        Q_EMIT MainWindowTestAccess::view(*window)->dropRequested(&data, QPointF(100, 100));
        waitForLoads();
        const QString notice = QStringLiteral(
            "Nothing could be read from the drop:<br>the program it came from handed over no data.<br>Try dropping again.");
        if (named) {
            QTRY_VERIFY(toastTexts().contains(notice));
            QCOMPARE(MainWindowTestAccess::runningJobs(*window).size(), 0);
            QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());
        } else {
            QTRY_COMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().size(), 1);
            QVERIFY(!toastTexts().contains(notice));
        }
    }

    void openedFilesWaitWhileRefused_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("canvas locked, then unlocked") << "locked";
        QTest::newRow("modal dialog, then closed") << "modal";
        QTest::newRow("another load running, then ended") << "loading";
    }

    // Files another instance hands over while the canvas refuses new items are not lost: the
    // other instance was told they would open, so they open once the refusal ends.
    void openedFilesWaitWhileRefused()
    {
        QFETCH(QString, cause);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList paths = writeDropPictures(dir.path(), 3);
        showWindow();
        setSetting("SelectNew", false);
        QDialog modal;
        // Counts the items in the scene at the end: the two files handed over, plus the earlier
        // drop in the loading row.
        int expected = 2;
        if (cause == QLatin1String("locked")) {
            MainWindowTestAccess::canvasLockedSetting(*window)->setValue(true);
        } else if (cause == QLatin1String("modal")) {
            modal.setWindowModality(Qt::ApplicationModal);
            modal.show();
            QTRY_VERIFY(QApplication::activeModalWidget());
        } else {
            // A real load is still running when the files arrive.
            dropFiles({QUrl::fromLocalFile(paths[2])}, QPointF(50, 50));
            // Checked before the event loop runs again, so that the hand-overs below surely meet a
            // load in progress.
            QVERIFY(window->isLoading());
            expected = 3;
        }
        // Two hand-overs while refused: both wait, in order.
        window->handleOpenFileRequest({QUrl::fromLocalFile(paths[0])});
        window->handleOpenFileRequest({QUrl::fromLocalFile(paths[1])});
        QCOMPARE(MainWindowTestAccess::waitingFiles(*window).size(), 2);
        // Left out for the loading row, where the earlier drop may add its own item as soon as
        // events are processed.
        if (cause != QLatin1String("loading")) {
            QCoreApplication::processEvents();
            QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());
            QVERIFY(!window->isLoading());
        }

        if (cause == QLatin1String("locked"))
            MainWindowTestAccess::canvasLockedSetting(*window)->setValue(false);
        else if (cause == QLatin1String("modal"))
            modal.hide();
        // Both conditions are needed: the items can be in the scene while their job is still
        // ending, and the undo step is only complete after that.
        QTRY_VERIFY_WITH_TIMEOUT(MainWindowTestAccess::scene(*window)->graphicsItems().size() == expected && !window->isLoading(), 30000);
        QVERIFY(MainWindowTestAccess::waitingFiles(*window).isEmpty());
        // Together at the placement of the hand-over, apart from an earlier drop.
        QList<QPointF> opened;
        for (GraphicsItem* item : MainWindowTestAccess::scene(*window)->graphicsItems())
            if (item->source() != paths[2])
                opened << item->position();
        // Both files share one placement position, which needs SelectNew to be off, as packing
        // would move them apart. The earlier drop is left out by its source path.
        QCOMPARE(opened, QList<QPointF>(2, MainWindowTestAccess::placementPosition(*window)));
        // Both handed-over files are one load: one undo step.
        MainWindowTestAccess::commandHandler(*window)->undo();
        // Leaves 0 items, or 1 in the loading row, because the earlier drop is a step of its own.
        QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().size(), expected - 2);
    }

    // "Open images" cancelled in its dialog still counts and runs a job, which adds nothing.
    void openImagesCancelledRunsAnEmptyJob()
    {
        // The dialog holds control inside loadImages until it is closed, so the timer must already
        // be running and does its work from within the dialog's event loop. It tries every 10 ms,
        // since the dialog may not be up at the first tick, and leaves other modal widgets alone.
        QTimer rejecter;
        connect(&rejecter, &QTimer::timeout, this, [] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        rejecter.start(10);
        // Set up before the call, like the session count, so that nothing the empty job does early
        // is missed.
        QSignalSpy done(window, &MainWindow::loaderDone);
        const int sessions = window->loadSessionCount();
        window->loadImages();
        rejecter.stop();
        QCOMPARE(MainWindowTestAccess::analyticsHandler(*window)->usage(QStringLiteral("LoadSource/Loaded")).interface, 1);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
        QCOMPARE(window->loadSessionCount(), sessions + 1);
        QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());
        QVERIFY(!MainWindowTestAccess::commandHandler(*window)->canUndo());
    }

    // Between two bounds the three notes divide the gap evenly: from 1 to 2 the step is 1/4,
    // giving 5/4, 3/2 and 7/4. Without an upper bound, written as -1, they go up in whole steps:
    // 5, 6 and 7 after 4.
    void positionedPasteGoesBetweenOrderValues_data()
    {
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::addColumn<bool>("underImage");
        QTest::addColumn<QList<int>>("numerators");
        QTest::addColumn<QList<int>>("denominators");
        QTest::newRow("between 1 and 2") << 1 << 2 << false << QList<int>{5, 3, 7} << QList<int>{4, 2, 4};
        QTest::newRow("after 4, no upper bound") << 4 << -1 << false << QList<int>{5, 6, 7} << QList<int>{1, 1, 1};
        QTest::newRow("between 1 and 2 under an image") << 1 << 2 << true << QList<int>{5, 3, 7} << QList<int>{4, 2, 4};
    }

    void positionedPasteGoesBetweenOrderValues()
    {
        QFETCH(int, lower);
        QFETCH(int, upper);
        QFETCH(bool, underImage);
        QFETCH(QList<int>, numerators);
        QFETCH(QList<int>, denominators);
        GraphicsImageItem* image = nullptr;
        if (underImage) {
            image = new GraphicsImageItem(QStringLiteral("holder"));
            image->setId(50);
            MainWindowTestAccess::scene(*window)->addItem(image, false);
        }
        auto* job = new LoadJob();
        // Marks the job as a paste before any item arrives, so that its end is handled as a paste
        // and not as a plain load.
        Q_EMIT MainWindowTestAccess::copyPasteHandler(*window)->pasteStarted(job);
        QList<QPointF> before;
        QList<GraphicsItem*> notes;
        for (int i = 0; i < 3; ++i) {
            GraphicsTextItem* note = pastedNote(60 + i, QStringLiteral("pasted %1").arg(i));
            MainWindowTestAccess::addGeneratedItem(*window, job, note);
            // The positions differ, (0, 0), (10, -5) and (20, -10), so the check below shows that
            // the notes move together and keep their arrangement.
            note->setPosition(QPointF(10 * i, -5 * i));
            before << note->position();
            notes << note;
        }
        // Sets by hand what a paste at a chosen place leaves behind: the flag, the parent, which
        // is null for the top level, and the two bounds. All of it must be there before finished
        // is emitted, which is when it is used.
        MainWindowTestAccess::pendingInsertion(*window) = true;
        MainWindowTestAccess::insertionParent(*window) = image;
        MainWindowTestAccess::insertionLowerBound(*window) = BigRational(lower);
        MainWindowTestAccess::insertionUpperBound(*window) = BigRational(upper);
        Q_EMIT job->finished();
        delete job;

        // The flag is used up by this paste, so the next one does not land between the same
        // bounds.
        QVERIFY(!MainWindowTestAccess::pendingInsertion(*window));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(notes[i]->orderValue(), BigRational(BigInteger(numerators[i]), BigInteger(denominators[i])));
            QCOMPARE(notes[i]->parentGraphicsItem(), image);
            // Every note is shifted by 20 in both directions, for example from (10, -5) to (30,
            // 15), and the global position is the same with or without the image as parent.
            QCOMPARE(notes[i]->globalPosition(), before[i] + QPointF(20, 20));
        }
        MainWindowTestAccess::commandHandler(*window)->undo();
        for (GraphicsItem* note : std::as_const(notes))
            QVERIFY(!note->scene());
        MainWindowTestAccess::commandHandler(*window)->redo();
        // Redo has to bring back the parent and the shift as well, which shows that both belong to
        // the same step as the adding.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(notes[i]->parentGraphicsItem(), image);
            QCOMPARE(notes[i]->globalPosition(), before[i] + QPointF(20, 20));
        }
    }

    // Notes are parented only if three things hold together: the setting is on, the selection
    // leads to an image, and nothing but notes was pasted. Each row expecting false breaks one of
    // them.
    void pastedNotesGoUnderTheSelectedHolder_data()
    {
        // What is selected when the paste starts: an image in a group, a note on that image, a
        // note at the top level (nothing holds children above it), or nothing.
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("autoParent");
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<bool>("parented");
        QTest::newRow("image in a group") << "image" << true << false << true;
        QTest::newRow("note on the image") << "child note" << true << false << true;
        QTest::newRow("setting off") << "image" << false << false << false;
        QTest::newRow("top-level note") << "loose note" << true << false << false;
        QTest::newRow("nothing selected") << "" << true << false << false;
        QTest::newRow("not only notes pasted") << "image" << true << true << false;
    }

    void pastedNotesGoUnderTheSelectedHolder()
    {
        QFETCH(QString, selected);
        QFETCH(bool, autoParent);
        QFETCH(bool, withImage);
        QFETCH(bool, parented);
        showWindow();
        setSetting("AutoParentPastedNotes", autoParent);
        setSetting("SelectNew", false);
        auto* group = new GraphicsGroupItem();
        group->setId(1);
        // Markup in a name is shown as text in the notice.
        auto* image = new GraphicsImageItem(QStringLiteral("<b>Board</b> & co"));
        image->setId(2);
        // Builds a chain of group, image and note. Only the group is added to the window below,
        // and its children come along with it.
        image->setParentItem(group);
        GraphicsTextItem* childNote = pastedNote(3, QStringLiteral("on the image"));
        childNote->setParentItem(image);
        GraphicsTextItem* looseNote = pastedNote(4, QStringLiteral("loose"));
        MainWindowTestAccess::addGeneratedItem(*window, nullptr, group);
        MainWindowTestAccess::addGeneratedItem(*window, nullptr, looseNote);
        // The setup items were added under a null job; dropping that entry keeps them out of the
        // bookkeeping of the paste that follows.
        MainWindowTestAccess::jobItems(*window).remove(nullptr);
        // An empty name is not in the table, so value returns null and nothing gets selected.
        const QHash<QString, GraphicsItem*> selectable = {
            {QStringLiteral("image"), image}, {QStringLiteral("child note"), childNote},
            {QStringLiteral("loose note"), looseNote}};
        if (GraphicsItem* item = selectable.value(selected))
            item->setSelected(true);

        // The new notes go after the last child the image has.
        const BigRational afterLastChild = childNote->orderValue() + BigRational(1);
        auto* job = new LoadJob();
        // Emitted after the selection is made, because what is selected when the paste starts
        // decides the parent.
        Q_EMIT MainWindowTestAccess::copyPasteHandler(*window)->pasteStarted(job);
        QList<GraphicsItem*> pasted = {pastedNote(10, QStringLiteral("one")), pastedNote(11, QStringLiteral("two"))};
        if (withImage) {
            auto* pastedImage = new GraphicsImageItem(QStringLiteral("pasted"));
            pastedImage->setId(12);
            pasted << pastedImage;
        }
        for (GraphicsItem* item : std::as_const(pasted))
            MainWindowTestAccess::addGeneratedItem(*window, job, item);
        Q_EMIT job->finished();
        delete job;

        // Both notes are expected to get the same order value, one above the last child, and not
        // two successive ones.
        for (GraphicsItem* item : std::as_const(pasted)) {
            QCOMPARE(item->parentGraphicsItem(), parented ? image : nullptr);
            if (parented)
                QCOMPARE(item->orderValue(), afterLastChild);
        }
        const QString notice = QStringLiteral("Parented to &lt;b&gt;Board&lt;/b&gt; &amp; co.");
        if (parented) {
            QTRY_VERIFY(toastTexts().contains(notice));
        } else {
            // Gives a notice that was only queued the chance to appear before its absence is
            // checked.
            QCoreApplication::processEvents();
            QVERIFY(toastTexts().isEmpty());
        }
        // One step, the parenting in it.
        MainWindowTestAccess::commandHandler(*window)->undo();
        for (GraphicsItem* item : std::as_const(pasted))
            QVERIFY(!item->scene());
        // Nothing is left to undo, so the parenting made no step of its own, and neither did the
        // items added during the setup.
        QVERIFY(!MainWindowTestAccess::commandHandler(*window)->canUndo());
    }
};

// Provides the main function with a QApplication, which the widgets need. The moc include after it
// is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDrops)
#include "tst_drops.moc"
