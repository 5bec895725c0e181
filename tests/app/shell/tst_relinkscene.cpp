/*
 * Moves a folder of linked pictures between two openings of a saved board and drives the relink
 * window until the pictures are found again. The single test uses three main windows in turn, made
 * by the fixture and held in one QPointer, so what a later window shows has to come from the saved
 * file. Saving and loading go through the window's SaveLoadHandler, and the helpers return once
 * its finished signal has arrived and loading has ended. File dialogs are answered by a callback
 * that has to be set before the action that opens them.
 */
#include "../images/helper_OutsideTempFolder.h"
#include "../tools/helper_FileDialogAnswer.h"
#include "helper_MainWindowFixture.h"

#include "actions/ActionState.h"
#include "core/Setting.h"
#include "files/SaveLoadHandler.h"
#include "imagemanagement/RelinkDialog.h"
#include "imagemanagement/RelinkHandler.h"
#include "imagemanagement/RelinkTableDelegate.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsScene.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "view/GraphicsView.h"
#include "widgets/DialogButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps the order of graphicsItems() and skips items that are not images, because qobject_cast
// gives null for them.
QList<GraphicsImageItem*> relinkSceneImages(GraphicsScene* scene)
{
    QList<GraphicsImageItem*> images;
    for (GraphicsItem* item : scene->graphicsItems())
        if (auto* image = qobject_cast<GraphicsImageItem*>(item))
            images.append(image);
    return images;
}

} // namespace

class TestRelinkScene : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture fixture;
    // Turns null as soon as the window is deleted, which is how cleanup() knows whether one is
    // still open.
    QPointer<MainWindow> window;

    void waitForLoads() { QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000); }

    void openWindow()
    {
        window = fixture.createShownWindow();
        QVERIFY(window);
    }

    void closeWindow()
    {
        // Pending loads have to end before the window goes. The delete also clears the QPointer,
        // so cleanup() does not delete the window again.
        waitForLoads();
        delete window.data();
    }

    void save(const QString& path)
    {
        // The spy has to exist before save() is called, or a signal sent during the call would not
        // be counted.
        QSignalSpy saved(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::saveFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->save(path);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
        QVERIFY(saved.first().at(2).toBool());
        waitForLoads();
    }

    void load(const QString& path)
    {
        // Same order as in save(): spy first, then the call. The wait after the signal lets
        // callers read the scene once isLoading() is false.
        QSignalSpy loaded(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->load(path);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
        QVERIFY(loaded.first().at(2).toBool());
        waitForLoads();
    }

private Q_SLOTS:
    void init() { QVERIFY(fixture.setUp()); }

    void cleanup()
    {
        // A window is still open when a test stopped at a failed check, or when it ended without
        // closing its last one, as the relink test does.
        if (window)
            closeWindow();
        // Copied before tearDown() and checked after it, because a failing QVERIFY2 returns at
        // once and would leave the fixture standing.
        const QStringList asserts = fixture.asserts;
        fixture.tearDown();
        QVERIFY2(asserts.isEmpty(), qPrintable(asserts.join(QLatin1Char('\n'))));
    }

    // A board of linked pictures whose folder was moved opens with the pictures missing; relinking
    // the folder in the relink window, saving and opening again shows them all from the new place.
    void relinkedFolderSurvivesSaveAndOpen()
    {
        // Outside the temporary folder, whose files are always embedded.
        const std::unique_ptr<QTemporaryDir> outside = makeFolderOutsideTemp(QStringLiteral(".brimlow-relink-XXXXXX"));
        if (!outside)
            QSKIP("no writable folder outside the temporary folder");
        QTemporaryDir& dir = *outside;
        const QString pictures = dir.filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(pictures + QStringLiteral("/sub")));
        const QStringList names{ QStringLiteral("a.png"), QStringLiteral("sub/b.png") };
        // Widths 20 and 21 and hues 0 and 90 make the two pictures different files.
        for (int i = 0; i < names.size(); ++i) {
            QImage image(20 + i, 10, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(90 * i, 200, 200));
            QVERIFY(image.save(pictures + QLatin1Char('/') + names[i]));
        }
        const QString scenePath = dir.filePath(QStringLiteral("board.brw"));

        openWindow();
        // Has to be set before the drop, so that the pictures come in as links to their files.
        MainWindowTestAccess::applicationSetting(*window, QStringLiteral("Embed Local Files"))->setValue(false);
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(pictures + QStringLiteral("/a.png")),
                       QUrl::fromLocalFile(pictures + QStringLiteral("/sub/b.png")) });
        // Sends the view's own signal in place of a real drag, with the two file addresses as its
        // data.
        Q_EMIT MainWindowTestAccess::view(*window)->dropRequested(&data, QPointF(300, 200));
        waitForLoads();
        QCOMPARE(relinkSceneImages(MainWindowTestAccess::scene(*window)).size(), 2);
        for (GraphicsImageItem* image : relinkSceneImages(MainWindowTestAccess::scene(*window)))
            QVERIFY(image->isLinked());
        save(scenePath);
        closeWindow();

        // Both the parent folder and the folder's own name change. QDir::rename does not create
        // "store", so it is made first.
        const QString moved = dir.filePath(QStringLiteral("store/renamed"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("store"))));
        QVERIFY(QDir().rename(pictures, moved));

        openWindow();
        load(scenePath);
        // The list of missing items may fill after the load has finished, so it is polled and not
        // read once.
        QTRY_VERIFY_WITH_TIMEOUT(MainWindowTestAccess::relinkHandler(*window)->missingItems().size() == 2, 30000);
        QVERIFY(MainWindowTestAccess::relinkHandler(*window)->missingImagesState()->value().toBool());
        MainWindowTestAccess::relinkHandler(*window)->relinkMissingImages();
        RelinkDialog* relink = MainWindowTestAccess::relinkHandler(*window)->dialog();
        QVERIFY(relink);
        // Row 0 stands for the whole old folder: column 1 shows its path and column 2 is the cell
        // whose button is pressed below. That one press has to bring back sub/b.png as well as
        // a.png.
        const QModelIndex folderRow = relink->model()->index(0, 2);
        QCOMPARE(relink->model()->index(0, 1).data().toString(), pictures + QLatin1Char('/'));
        // Set before the button press, which opens the dialog. The slot is invoked by name because
        // accept() is protected in QFileDialog.
        answerNextFileDialog([moved](QFileDialog* dialog) {
            dialog->setDirectory(moved);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        Q_EMIT relink->delegate()->buttonPressed(folderRow);
        waitForLoads();
        QTRY_VERIFY_WITH_TIMEOUT(relinkSceneImages(MainWindowTestAccess::scene(*window)).first()->canRenderImage()
                                     && relinkSceneImages(MainWindowTestAccess::scene(*window)).last()->canRenderImage(),
                                 30000);
        relink->doneButton()->click();
        QVERIFY(!MainWindowTestAccess::relinkHandler(*window)->isRelinking());
        save(scenePath);
        closeWindow();

        openWindow();
        load(scenePath);
        const QList<GraphicsImageItem*> images = relinkSceneImages(MainWindowTestAccess::scene(*window));
        QCOMPARE(images.size(), 2);
        // Waits for both loads to finish, so that canRenderImage() below tells the final result.
        QTRY_VERIFY_WITH_TIMEOUT(images.first()->isLoadFinished() && images.last()->isLoadFinished(), 30000);
        QStringList sources;
        for (GraphicsImageItem* image : images) {
            QVERIFY(image->canRenderImage());
            QVERIFY(image->isLinked());
            sources.append(image->source());
        }
        // The order of the items in the scene does not matter here, so the paths are sorted before
        // the comparison.
        sources.sort();
        QCOMPARE(sources, (QStringList{ moved + QStringLiteral("/a.png"), moved + QStringLiteral("/sub/b.png") }));
        QVERIFY(MainWindowTestAccess::relinkHandler(*window)->missingItems().isEmpty());
    }
};

QTEST_MAIN(TestRelinkScene)
#include "tst_relinkscene.moc"
