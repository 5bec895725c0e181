/*
 * Drives a real main window through saving and exporting, then checks the files on disk. Each test
 * saves generated pictures into a temporary folder, opens them through the window's file request
 * and waits until the expected items are in the scene and loading has ended. Saves and exports
 * finish later, so the tests wait on a signal or on the loading state before reading results.
 * Dialogs are answered by a hook that fills in the path, presses Export and, through a shared
 * list, records the title it saw.
 */
#include "helper_MainWindowFixture.h"

#include "export/ImageExportSettingsWidget.h"
#include "export/ImageExporter.h"
#include "files/SaveLoadHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "storage/SceneThumbnail.h"
#include "view/GraphicsView.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/LineEdit.h"
#include "widgets/ModalAnswerHook.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Checks on this colour allow a margin (red above 180, green below 70), so slight changes from
// scaling or drawing do not fail them.
const QColor pictureRed(210, 30, 30);

// Takes exactly two opaque greys, 24 or 29 in all three channels. There is no tolerance: a pixel
// of 24, 24, 25 is refused.
bool isExportGrey(QRgb pixel)
{
    const int r = qRed(pixel);
    return qAlpha(pixel) == 255 && r == qGreen(pixel) && r == qBlue(pixel) && (r == 24 || r == 29);
}

} // namespace

// The window's export actions and the thumbnail of its save, through a real window, real files and
// the real loader thread.
class TestExportActions : public QObject
{
    Q_OBJECT

    MainWindowFixture fixture;
    // Turns null if the window is destroyed during a test, which makes the delete in cleanup()
    // harmless.
    QPointer<MainWindow> window;
    // Made anew for each test and data row, so names such as "red.png" and "out" can be reused
    // without meeting old files.
    std::unique_ptr<QTemporaryDir> dir;
    // Filled by the dialog hooks. Comparing it with a one-entry list also proves that exactly one
    // confirm dialog was answered.
    QStringList titles;

    // Returns false when the picture cannot be written or does not arrive within 30 s. The picture
    // is twice as wide as high, so shown whole in a square thumbnail it leaves background at the
    // corners.
    bool openPicture()
    {
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(pictureRed);
        const QString path = dir->filePath(QStringLiteral("red.png"));
        if (!picture.save(path))
            return false;
        window->handleOpenFileRequest({ QUrl::fromLocalFile(path) });
        // Both conditions are needed: the item can be in the scene while the load is still
        // running.
        return QTest::qWaitFor(
            [this] { return MainWindowTestAccess::scene(*window)->graphicsItems().size() == 1 && !window->isLoading(); }, 30000);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(fixture.setUp());
        window = fixture.createWindow();
        dir = std::make_unique<QTemporaryDir>();
        titles.clear();
    }

    void cleanup()
    {
        // The hooks capture locals of the test function by reference. Those are gone by now, so
        // the hook is dropped before anything else can open a dialog.
        ModalAnswerHook::set({});
        delete window.data();
        dir.reset();
        fixture.tearDown();
    }

    void saveStoresAThumbnail()
    {
        QVERIFY(openPicture());
        const QString scenePath = dir->filePath(QStringLiteral("board.brw"));
        // Connected before the save starts, so the signal cannot be missed.
        QSignalSpy saved(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::saveFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->save(scenePath);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
        QVERIFY(saved.first().at(2).toBool());
        const QImage thumbnail = readSceneThumbnail(scenePath);
        QCOMPARE(thumbnail.size(), QSize(256, 256));
        // The picture in the middle, the export colours (not the window's theme) around it.
        const QRgb middle = thumbnail.pixel(128, 128);
        QVERIFY2(qRed(middle) > 180 && qGreen(middle) < 70, qPrintable(QString::number(middle, 16)));
        for (const QPoint& corner : { QPoint(0, 0), QPoint(255, 0), QPoint(0, 255), QPoint(255, 255) })
            QVERIFY2(isExportGrey(thumbnail.pixel(corner)), qPrintable(QString::number(thumbnail.pixel(corner), 16)));
    }

    void exportActionsWriteThePicture_data()
    {
        QTest::addColumn<bool>("selectedOnly");
        QTest::addColumn<QString>("title");
        QTest::newRow("scene") << false << "Export scene";
        QTest::newRow("selection") << true << "Export selected as scene";
    }

    void exportActionsWriteThePicture()
    {
        QFETCH(bool, selectedOnly);
        QFETCH(QString, title);
        QVERIFY(openPicture());
        // Selected in both rows, so only the flag differs; with a single item, both exports must
        // show the same picture.
        MainWindowTestAccess::scene(*window)->graphicsItems().first()->setSelected(true);
        const QString target = dir->filePath(QStringLiteral("exported.png"));
        QString proposed;
        // Returns true only for a dialog it has answered; any other kind is left alone with false.
        ModalAnswerHook::set([&](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            titles << confirm->title().sourceText;
            auto* edit = confirm->contentWidget()->findChild<LineEdit*>();
            // Read before setText() below replaces the proposal with the test's own path.
            proposed = QFileInfo(edit->text()).fileName();
            edit->setText(target);
            confirm->buttonByText(QStringLiteral("Export"))->click();
            return true;
        });
        MainWindowTestAccess::exportScene(*window, selectedOnly);
        // The file may exist before it is completely written, so the end of loading is awaited as
        // well.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target) && !window->isLoading(), 30000);
        QCOMPARE(titles, QStringList { title });
        // A new scene is proposed under the name its title shows.
        QVERIFY2(proposed.startsWith(QStringLiteral("Untitled")), qPrintable(proposed));
        QImage written;
        QVERIFY(written.load(target));
        QVERIFY(!written.isNull());
        const QRgb middle = written.pixel(written.width() / 2, written.height() / 2);
        QVERIFY2(qRed(middle) > 180 && qGreen(middle) < 70, qPrintable(QString::number(middle, 16)));
    }

    // The view paints a picture larger than itself in parts while the export draws it on the
    // loader thread: each export holds the whole picture, whatever the view was painting then.
    void imageExportIsWholeWhileTheViewPaints()
    {
        // The colour encodes the position, so a missing or shifted part shows up. Pixel (300, 600)
        // gets red 44, green 88 and blue 40 * 1 + 10 * 2 = 60. Blue peaks at 190, within a byte.
        QImage picture(1200, 900, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, 40 * (x / 256) + 10 * (y / 256)));
        }
        const QString path = dir->filePath(QStringLiteral("pattern.png"));
        QVERIFY(picture.save(path));
        window->handleOpenFileRequest({ QUrl::fromLocalFile(path) });
        QVERIFY(QTest::qWaitFor(
            [this] { return MainWindowTestAccess::scene(*window)->graphicsItems().size() == 1 && !window->isLoading(); },
            30000));
        window->resize(700, 500);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        GraphicsView* view = MainWindowTestAccess::view(*window);
        // Without zoom the 1200 x 900 picture exceeds the 700 x 500 window.
        view->setTransform(QTransform());
        view->centerOn(MainWindowTestAccess::scene(*window)->graphicsItems().first());

        const QString folder = dir->filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(folder));
        const QString written = QDir(folder).filePath(QStringLiteral("1.png"));
        for (int round = 0; round < 40; ++round) {
            // Otherwise a round that wrote nothing would pass on the file of the round before.
            QFile::remove(written);
            MainWindowTestAccess::imageExporter(*window)->exportAllImages(folder, true, QStringLiteral("%1"),
                                                                         QStringLiteral("Board"), true);
            // The view goes on painting while the export runs, as it does while its picture is made.
            QDeadlineTimer hang(60000);
            // Relies on isLoading() being true as soon as the export call returns. repaint()
            // paints at once, and processEvents() lets the export's completion reach the window.
            while (window->isLoading() && !hang.hasExpired()) {
                view->viewport()->repaint();
                QCoreApplication::processEvents();
            }
            QVERIFY(!window->isLoading());
            QImage exported;
            QVERIFY2(exported.load(written), qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(exported.size(), picture.size());
            exported = exported.convertToFormat(QImage::Format_ARGB32);
            // Counts every bad pixel instead of stopping at the first, so the message tells a
            // small flaw from a missing part. Differences of up to 2 per channel pass.
            int wrong = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb got = exported.pixel(x, y);
                    const QRgb want = picture.pixel(x, y);
                    if (qAlpha(got) != 255 || qAbs(qRed(got) - qRed(want)) > 2 || qAbs(qGreen(got) - qGreen(want)) > 2
                        || qAbs(qBlue(got) - qBlue(want)) > 2)
                        ++wrong;
                }
            }
            QVERIFY2(wrong == 0, qPrintable(QStringLiteral("round %1: %2 pixels wrong").arg(round).arg(wrong)));
        }
    }

    // "selected" holds item names, "expected" the files in name order. A selected group stands for
    // all its images unless one of its children is selected too; then only that child is exported.
    void imageExportTakesTheSelectedGroupsContents_data()
    {
        QTest::addColumn<bool>("selectedOnly");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all images") << false << QStringList() << QStringList { "a.png", "b.png", "c.png" };
        QTest::newRow("a group without selected children")
            << true << QStringList { "group" } << QStringList { "b.png", "c.png" };
        QTest::newRow("a group with a selected child")
            << true << QStringList { "group", "b" } << QStringList { "b.png" };
        QTest::newRow("an image beside the group") << true << QStringList { "a" } << QStringList { "a.png" };
    }

    void imageExportTakesTheSelectedGroupsContents()
    {
        QFETCH(bool, selectedOnly);
        QFETCH(QStringList, selected);
        QFETCH(QStringList, expected);
        QList<QUrl> files;
        for (const char* name : { "a", "b", "c" }) {
            // Widths run 40, 41, 42 as the list grows, so no two files have the same content.
            QImage picture(40 + files.size(), 20, QImage::Format_RGB32);
            picture.fill(pictureRed);
            const QString path = dir->filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
            QVERIFY(picture.save(path));
            files << QUrl::fromLocalFile(path);
        }
        window->handleOpenFileRequest(files);
        QVERIFY(QTest::qWaitFor(
            [this] { return MainWindowTestAccess::scene(*window)->graphicsItems().size() == 3 && !window->isLoading(); }, 30000));
        auto* group = new GraphicsGroupItem;
        group->setName(QStringLiteral("group"));
        MainWindowTestAccess::scene(*window)->addItem(group, false);
        QHash<QString, GraphicsItem*> byName { { QStringLiteral("group"), group } };
        for (GraphicsItem* item : MainWindowTestAccess::scene(*window)->graphicsItems()) {
            byName.insert(item->name(), item);
            // Leaves "a" beside the group and keeps the group from becoming its own parent. Items
            // are expected to carry their file's name without the suffix.
            if (item != group && item->name() != QLatin1String("a"))
                item->setParentItem(group);
        }
        MainWindowTestAccess::scene(*window)->clearSelection();
        // Each name in a data row must match an item: value() gives null for an unknown one, and
        // the call would crash.
        for (const QString& name : selected)
            byName.value(name)->setSelected(true);

        const QString folder = dir->filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(folder));
        ModalAnswerHook::set([&](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            titles << confirm->title().sourceText;
            auto* page = qobject_cast<ImageExportSettingsWidget*>(confirm->contentWidget());
            if (page)
                page->pathEdit()->setText(folder);
            confirm->buttonByText(QStringLiteral("Export"))->click();
            return true;
        });
        MainWindowTestAccess::exportImages(*window, selectedOnly);
        QVERIFY(QTest::qWaitFor([this] { return !window->isLoading(); }, 30000));
        QCOMPARE(titles, QStringList { "Export images" });
        // Compares the whole folder, so a surplus file fails as much as a missing one.
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    }
};

QTEST_MAIN(TestExportActions)
#include "tst_exportactions.moc"
