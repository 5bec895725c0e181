// The window's command-line commands through its executor, with a real window, real files and the
// real loader thread.
#include "helper_MainWindowFixture.h"

#include "core/Setting.h"
#include "export/CommandLineExecutor.h"
#include "export/ImageExporter.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "storage/SceneThumbnail.h"
#include "view/GraphicsView.h"
#include "widgets/ModalAnswerHook.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QThread>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

// Each test gets its own window and a temporary folder that is also the current folder, so
// relative names in commands, such as out or board.brw, land there and vanish with it. Dialogs
// that reach the hook are recorded by class name, which lets a test assert that a command asked
// nothing.
class TestWindowCommands : public QObject
{
    Q_OBJECT

    MainWindowFixture fixture;
    // Turns null if the window is destroyed earlier, so the delete in cleanup() cannot hit a
    // dangling pointer.
    QPointer<MainWindow> window;
    std::unique_ptr<QTemporaryDir> dir;
    QStringList questions;
    // The folder the program ran in before the test, read before init() changes it and restored by
    // cleanup().
    QString startFolder;

    // Returns the full path, or an empty string when the save fails, so callers check isEmpty().
    // The suffix picks the format, and a subfolder in the name must already exist: the save does
    // not create it.
    QString writePicture(const QString& name, QSize size, const QColor& color)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(color);
        const QString path = dir->filePath(name);
        return picture.save(path) ? path : QString();
    }

    // Each string is one command with its parameters split by semicolons, and several strings run
    // in order. A load is not finished when this returns, so callers follow it with
    // waitForItems().
    void run(const QStringList& commandLine) { MainWindowTestAccess::commandLineExecutor(*window)->executeCommandLine(commandLine); }

    // Keeps the event loop running for up to 30 seconds. The count must match exactly and the
    // window must be done loading, because an item can be in the scene before the load has ended.
    // False means the time ran out.
    bool waitForItems(int count)
    {
        return QTest::qWaitFor(
            [&] { return MainWindowTestAccess::scene(*window)->graphicsItems().size() == count && !window->isLoading(); }, 30000);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(fixture.setUp());
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        startFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir->path()));
        window = fixture.createWindow();
        questions.clear();
        // Set after the window exists and the list is cleared, so only dialogs of the test itself
        // count. The hook captures this object, which is why cleanup() takes it back.
        ModalAnswerHook::set([this](QDialog* dialog) {
            questions << dialog->metaObject()->className();
            return true;
        });
    }

    void cleanup()
    {
        // The hook goes first, so nothing the window does while closing is recorded. The current
        // folder is left before the temporary one is removed, since some platforms refuse to
        // delete a folder that is in use.
        ModalAnswerHook::set({});
        delete window.data();
        QDir::setCurrent(startFolder);
        dir.reset();
        fixture.tearDown();
    }

    void exportSceneRenderOptions_data()
    {
        // The first row pins the combined value as a plain number, so a change to the enum's
        // values fails here, while the rows written with enum names would follow it.
        QTest::addColumn<QVariantList>("flags");
        QTest::addColumn<int>("options");
        // Background, borders, children, as the command's parameters follow each other.
        QTest::newRow("defaults") << QVariantList { true, true, true } << 19;
        QTest::newRow("no background") << QVariantList { false, true, true }
                                       << int(ImageExporter::Borders | ImageExporter::Children);
        QTest::newRow("background only") << QVariantList { true, false, false } << int(ImageExporter::Background);
        QTest::newRow("nothing") << QVariantList { false, false, false } << 0;
    }

    void exportSceneRenderOptions()
    {
        QFETCH(QVariantList, flags);
        QFETCH(int, options);
        // The three flags follow the file name and two numbers, so they sit at indexes 3 to 5 of
        // the parameters.
        QCOMPARE(MainWindowTestAccess::exportSceneRenderOptions(QVariantList { QStringLiteral("out.png"), -1, -1 } + flags),
                 options);
    }

    void loadCentresOnTheSnappedPoint_data()
    {
        QTest::addColumn<QString>("coordinates");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QPointF>("centre");
        QTest::newRow("no coordinates") << QString() << false << QPointF(0, 0);
        QTest::newRow("no coordinates, snapping") << QString() << true << QPointF(0, 0);
        QTest::newRow("given coordinates") << QStringLiteral(";100;200") << false << QPointF(100, 200);
        // With cells of 32, 100 lies at 3.125 cells and goes to 3 * 32 = 96, and 200 lies at 6.25
        // cells and goes to 6 * 32 = 192. The string brings its own leading semicolon because it
        // is appended straight to the file name.
        QTest::newRow("given coordinates, snapping") << QStringLiteral(";100;200") << true << QPointF(96, 192);
    }

    void loadCentresOnTheSnappedPoint()
    {
        QFETCH(QString, coordinates);
        QFETCH(bool, snap);
        QFETCH(QPointF, centre);
        MainWindowTestAccess::gridHandler(*window)->setSnapCellSize(32);
        MainWindowTestAccess::gridHandler(*window)->setSnapEnabled(snap);
        QCOMPARE(MainWindowTestAccess::view(*window)->transform(), QTransform());
        QVERIFY(!writePicture(QStringLiteral("a.png"), QSize(60, 40), Qt::red).isEmpty());
        // A relative path names a file of the folder the program runs in.
        run({ QStringLiteral("load;a.png") + coordinates });
        QVERIFY(waitForItems(1));
        // The centre is what snaps, not the corner: a 60 by 40 picture centred on (96, 192) has
        // its corner at (66, 172), which is off the grid.
        QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().first()->sceneBoundingRect().center(), centre);
        // One step in the history for the load, and no question.
        QVERIFY(MainWindowTestAccess::commandHandler(*window)->canUndo());
        QCOMPARE(questions, QStringList());
    }

    void exportImagesReplacesExistingFiles()
    {
        // A remembered "keep both" answers the image-exists question; the command asks none.
        MainWindowTestAccess::applicationSetting(*window, QStringLiteral("ExportImageReplace"))->setValue(QStringLiteral("Keep both"));
        const QString source = writePicture(QStringLiteral("a.png"), QSize(60, 40), Qt::red);
        QVERIFY(!source.isEmpty());
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("out")));
        QVERIFY(!writePicture(QStringLiteral("out/a.png"), QSize(5, 5), Qt::green).isEmpty());
        // Both commands go in at once, so the export has to wait for the load; the scene is empty
        // until then.
        run({ QStringLiteral("load;") + source, QStringLiteral("exportImages;out") });
        QVERIFY(waitForItems(1));
        // The old file is 5 pixels wide and the loaded picture 60, so the width tells them apart.
        // A file that cannot be read gives a null image of width 0, and the wait goes on.
        QVERIFY(QTest::qWaitFor([&] { return QImage(dir->filePath(QStringLiteral("out/a.png"))).width() == 60; },
                                30000));
        QVERIFY(QTest::qWaitFor([&] { return !window->isLoading(); }, 30000));
        // A single name shows that the file was replaced and no second copy was kept beside it.
        QCOMPARE(QDir(dir->filePath(QStringLiteral("out"))).entryList(QDir::Files), QStringList { "a.png" });
        QCOMPARE(questions, QStringList());
    }

    // The save renders its thumbnail on the image exporter before the scene file loader writes.
    // However long the render waits, the next command runs only once the file is written.
    void saveWaitsForItsThumbnail()
    {
        const QString source = writePicture(QStringLiteral("a.png"), QSize(60, 40), Qt::red);
        run({ QStringLiteral("load;") + source });
        QVERIFY(waitForItems(1));
        QVERIFY(QTest::qWaitFor([&] { return !window->isLoading(); }, 30000));
        // Checks a precondition: with thumbnails off, the save would have no render to wait for.
        const Setting generate(QStringLiteral("GenerateThumbnails"), true, 2, 0, QStringLiteral("General Settings"));
        QVERIFY(generate.value().toBool());

        // The loader thread is busy for longer than a loader is given to start its job; never for
        // good, so that a window that wrongly waits for it on the GUI thread is not stuck.
        auto release = std::make_shared<std::atomic<bool>>(false);
        // The check below comes about 500 ms after the start limit, so some 1000 ms remain before
        // the block would end by itself.
        const int busyMs = CommandLineExecutor::loaderStartTimeoutMs + 1500;
        // Queued onto the exporter's thread ahead of the save, so the thumbnail render has to line
        // up behind it. The flag is shared by value, so it stays valid even if a failed check
        // leaves the test early.
        QMetaObject::invokeMethod(
            MainWindowTestAccess::imageExporter(*window),
            [release, busyMs] {
                QElapsedTimer clock;
                clock.start();
                while (!*release && clock.elapsed() < busyMs)
                    QThread::msleep(10);
            },
            Qt::QueuedConnection);
        const QString path = dir->filePath(QStringLiteral("board.brw"));
        run({ QStringLiteral("save;board.brw"), QStringLiteral("clearScene") });
        QTest::qWait(CommandLineExecutor::loaderStartTimeoutMs + 500);
        // The item still being there shows that clearScene has not run, although the start limit
        // has passed.
        QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().size(), 1);
        *release = true;
        QVERIFY(QTest::qWaitFor([&] { return MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty() && !window->isLoading(); },
                                30000));
        QVERIFY(!MainWindowTestAccess::commandLineExecutor(*window)->hasFailures());

        // The file holds the picture and its thumbnail.
        QVERIFY(!readSceneThumbnail(path).isNull());
        // Had the scene been cleared before the write, the file would bring back no item and the
        // wait would time out.
        run({ QStringLiteral("load;") + path });
        QVERIFY(waitForItems(1));
        QCOMPARE(questions, QStringList());
    }

    void clearSceneAsksNothing()
    {
        const QString source = writePicture(QStringLiteral("a.png"), QSize(60, 40), Qt::red);
        run({ QStringLiteral("load;") + source });
        QVERIFY(waitForItems(1));
        QVERIFY(MainWindowTestAccess::commandHandler(*window)->canUndo());
        run({ QStringLiteral("clearScene") });
        QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());
        // Clearing drops the history too, so the load that could be undone a moment ago no longer
        // can.
        QVERIFY(!MainWindowTestAccess::commandHandler(*window)->canUndo());
        QCOMPARE(questions, QStringList());
    }
};

QTEST_MAIN(TestWindowCommands)
#include "tst_windowcommands.moc"
