/*
 * Puts the hint of an empty scene into a plain window and checks which parts it shows at a given
 * size, where it lies and which requests it passes on. init() makes the recent-files fixture and
 * the window; a test then makes the handler and the hint, mostly through makeHint(), and cleanup()
 * takes them down in the reverse order. Sizes are set on the window, not on the hint, and the
 * event queue is run before geometry is read. The drawing's text is checked on an EmptySceneIcon
 * of its own, without a parent.
 */
#include "helper_RecentScenes.h"
#include "helper_RecordingDevice.h"

#include "core/Setting.h"
#include "files/EmptySceneIcon.h"
#include "files/EmptySceneWidget.h"
#include "files/RecentFilesHandler.h"
#include "files/RecentFilesListView.h"
#include "files/RecentFilesWidget.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <memory>

namespace {

// The widget must have a layout: a null one would be dereferenced here.
QMargins marginsOf(QWidget* widget)
{
    return widget->layout()->contentsMargins();
}

} // namespace

class TestEmptyScene : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RecentScenesFixture> fixture;
    std::unique_ptr<QWidget> viewport;
    std::unique_ptr<RecentFilesHandler> handler;
    // Null in a test that makes no hint, such as drawingText(); cleanup() may delete it all the
    // same.
    EmptySceneWidget* hint = nullptr;

    // The recent file is stored before the handler and the hint are made, so both start with the
    // list already filled.
    void makeHint(bool withRecent)
    {
        if (withRecent)
            fixture->storeRecent({fixture->makeFile(QStringLiteral("a.brw"))});
        handler = std::make_unique<RecentFilesHandler>(viewport.get());
        hint = new EmptySceneWidget(viewport.get(), handler.get());
        hint->show();
        QCoreApplication::processEvents();
    }

    // Finds a part by its place in the hint's box layout, so the indexes must follow the order in
    // which the layout is filled. A name that is not in the table gives QHash's default, 0, and so
    // the upper gap.
    QWidget* child(const char* name) const
    {
        auto* layout = static_cast<QBoxLayout*>(hint->layout());
        const QHash<QString, int> indexes{{"upper", 0}, {"drawing", 1}, {"browse", 2}, {"middle", 3}, {"lower", 4}};
        return layout->itemAt(indexes.value(QString::fromLatin1(name)))->widget();
    }

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<RecentScenesFixture>();
        QVERIFY(fixture->isValid());
        viewport = std::make_unique<QWidget>();
        viewport->resize(800, 600);
        viewport->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewport.get()));
    }

    // The hint goes before the handler it was given, and both before the window they were made
    // with. Deleting the hint first also takes it out of its parent's children, so the window does
    // not delete it again.
    void cleanup()
    {
        delete hint;
        hint = nullptr;
        handler.reset();
        viewport.reset();
        fixture.reset();
    }

    void parts_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("withRecent");
        QTest::addColumn<bool>("setting");
        // Which parts show, as "drawing browse gaps lowerGap panel panelBrowse"; and the second line.
        QTest::addColumn<QString>("parts");
        // The second line is "or" in the rows where a Browse button shows, be it the hint's own or
        // the panel's, and empty in those without one.
        QTest::addColumn<QString>("second");
        QTest::newRow("170 x 500, no recent") << QSize(170, 500) << false << true << "drawing" << "";
        // One pixel wider than the row above brings the Browse button in, and one pixel less in
        // height, in the row below, takes it away again.
        QTest::newRow("171 x 271, no recent") << QSize(171, 271) << false << true << "drawing browse" << "or";
        QTest::newRow("171 x 270, no recent") << QSize(171, 270) << false << true << "drawing" << "";
        QTest::newRow("600 x 500") << QSize(600, 500) << true << true << "drawing gaps panel panelBrowse" << "or";
        // Between 600 and 560 wide the Browse button moves from the panel to the hint itself.
        QTest::newRow("560 x 500") << QSize(560, 500) << true << true << "drawing browse gaps panel" << "or";
        // With less height the drawing and its gaps give way first; the panel stays and the lower
        // gap appears.
        QTest::newRow("600 x 400") << QSize(600, 400) << true << true << "lowerGap panel panelBrowse" << "or";
        QTest::newRow("600 x 500, panel off") << QSize(600, 500) << true << false << "drawing browse" << "or";
        QTest::newRow("220 x 500, panel too narrow") << QSize(220, 500) << true << true << "drawing browse" << "or";
    }

    // Sizes reach the hint as its viewport's resizes.
    void parts()
    {
        QFETCH(QSize, size);
        QFETCH(bool, withRecent);
        QFETCH(bool, setting);
        QFETCH(QString, parts);
        QFETCH(QString, second);
        makeHint(withRecent);
        // Set on both kinds of row, so that none depends on the value it finds.
        hint->recentFilesWidget()->showSetting()->setValue(setting);
        viewport->resize(size);
        QCoreApplication::processEvents();

        QStringList shown;
        if (!child("drawing")->isHidden())
            shown << QStringLiteral("drawing");
        if (!hint->browseButton()->isHidden())
            shown << QStringLiteral("browse");
        // The two gaps come and go together, so the one word "gaps" stands for both.
        QCOMPARE(child("upper")->isHidden(), child("middle")->isHidden());
        if (!child("upper")->isHidden())
            shown << QStringLiteral("gaps");
        if (!child("lower")->isHidden())
            shown << QStringLiteral("lowerGap");
        RecentFilesWidget* panel = hint->recentFilesWidget();
        if (!panel->isHidden())
            shown << QStringLiteral("panel");
        // isHidden() tells of the widget's own state only, so a button in a hidden panel would
        // still count as shown without the first test.
        if (!panel->isHidden() && !panel->browseButton()->isHidden())
            shown << QStringLiteral("panelBrowse");
        // The words are appended in the order the rows use, since the lists are compared as joined
        // text.
        QCOMPARE(shown.join(QLatin1Char(' ')), parts);
        QCOMPARE(hint->drawing()->secondLine(), second);
        QCOMPARE(hint->drawing()->firstLine(), QStringLiteral("Drag and drop images here"));
    }

    // No event is processed between a change of the setting and the checks, so the hint has to lay
    // out again within setValue().
    void settingChangeLaysOutAgain()
    {
        makeHint(true);
        RecentFilesWidget* panel = hint->recentFilesWidget();
        QVERIFY(panel->isVisible());
        panel->showSetting()->setValue(false);
        QVERIFY(panel->isHidden());
        QVERIFY(hint->browseButton()->isVisible());
        panel->showSetting()->setValue(true);
        QVERIFY(panel->isVisible());
    }

    void panelShowsWhole_data()
    {
        QTest::addColumn<QString>("path");
        // The program started with a file: the hint never showed before New scene.
        QTest::newRow("new scene after a start with a file") << "hidden first";
        // A board was open and is closed again.
        QTest::newRow("board closed") << "shown, hidden";
        // A scene joins an empty list while the hint shows.
        QTest::newRow("list changes") << "list changes";
    }

    // The hint is sized for the panel's caption, cards and Browse button, each shown whole.
    void panelShowsWhole()
    {
        QFETCH(QString, path);
        if (path != QLatin1String("list changes"))
            fixture->storeRecent({fixture->makeFile(QStringLiteral("a.brw")), fixture->makeFile(QStringLiteral("b.brw"))});
        handler = std::make_unique<RecentFilesHandler>(viewport.get());
        hint = new EmptySceneWidget(viewport.get(), handler.get());
        RecentFilesWidget* panel = hint->recentFilesWidget();
        if (path == QLatin1String("hidden first")) {
            // Hidden before the event queue has run once, so that the first real showing is the
            // one by setHintShown().
            hint->hide();
            QCoreApplication::processEvents();
            hint->setHintShown(true);
        } else if (path == QLatin1String("shown, hidden")) {
            hint->setHintShown(true);
            QCoreApplication::processEvents();
            QVERIFY(panel->isVisible());
            hint->setHintShown(false);
            QCoreApplication::processEvents();
            hint->setHintShown(true);
        } else {
            hint->setHintShown(true);
            QCoreApplication::processEvents();
            // With no recent files the panel stays away even though the hint shows.
            QVERIFY(panel->isHidden());
            handler->addRecentFile(fixture->makeFile(QStringLiteral("a.brw")));
            handler->addRecentFile(fixture->makeFile(QStringLiteral("b.brw")));
            // The panel's request for a new size is emitted by hand, once both files are in the
            // list.
            Q_EMIT panel->adjustSizeRequested();
        }
        // What the user sees once the queue has run, with no resize to lay out again.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();

        QVERIFY(panel->isVisible());
        QCOMPARE(panel->model()->rowCount(), 2);
        QVERIFY(hint->rect().contains(panel->geometry()));
        auto* caption = panel->findChild<QLabel*>(QStringLiteral("recentCaption"));
        QVERIFY(caption && caption->isVisible());
        QCOMPARE(caption->text(), QStringLiteral("Recent"));
        // A label narrower than its size hint would cut its text; the same holds for the button
        // below.
        QVERIFY2(caption->width() >= caption->sizeHint().width(), qPrintable(QString::number(caption->width())));
        QPushButton* browse = panel->browseButton();
        QVERIFY(browse->isVisible());
        QVERIFY2(browse->width() >= browse->sizeHint().width(), qPrintable(QString::number(browse->width())));
        QVERIFY(panel->rect().contains(browse->geometry()));
        RecentFilesListView* view = panel->listView();
        QVERIFY(view->isVisible());
        for (int row = 0; row < 2; ++row) {
            // visualRect() is in the coordinates of the view's viewport, so it is compared with
            // that rectangle and not with the view's.
            const QRect card = view->visualRect(view->model()->index(row, 0));
            QVERIFY2(view->viewport()->rect().contains(card), qPrintable(QStringLiteral("card %1").arg(row)));
        }
    }

    void marginsAndPlace_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("margin");
        // The margin is a tenth of the width, rounded down and at most 20: 150 gives 15, 199 gives
        // 19, and from 200 on it is 20. The height has no part in it, as the last row shows: 150
        // high would give 15, but 20 is expected.
        QTest::newRow("150 wide") << QSize(150, 500) << 15;
        QTest::newRow("199 wide") << QSize(199, 500) << 19;
        QTest::newRow("200 wide") << QSize(200, 500) << 20;
        QTest::newRow("800 wide") << QSize(800, 700) << 20;
        QTest::newRow("short") << QSize(800, 150) << 20;
    }

    void marginsAndPlace()
    {
        QFETCH(QSize, size);
        QFETCH(int, margin);
        makeHint(true);
        viewport->resize(size);
        QCoreApplication::processEvents();
        const QRect place = hint->geometry();
        QVERIFY(viewport->rect().contains(place));
        QCOMPARE(place.center(), viewport->rect().center());
        // Within the room, at the size the parts ask for.
        QCOMPARE(place.width(), std::min(size.width(), hint->sizeHint().width()));
        QCOMPARE(place.height(), std::min(size.height(), hint->sizeHint().height()));
        QCOMPARE(marginsOf(hint), QMargins(margin, margin, margin, margin));
    }

    void forwardsRequests()
    {
        makeHint(true);
        // Narrower than the 560 at which parts_data() has the hint's own Browse button showing,
        // since that is the button clicked below.
        viewport->resize(500, 600);
        QCoreApplication::processEvents();
        QSignalSpy browse(hint, &EmptySceneWidget::browseRequested);
        QSignalSpy load(hint, &EmptySceneWidget::loadRequested);
        QTest::mouseClick(hint->browseButton(), Qt::LeftButton);
        QCOMPARE(browse.size(), 1);

        RecentFilesListView* view = hint->recentFilesWidget()->listView();
        // The card has no valid rectangle until the view has laid out its items, so the event loop
        // runs until it has.
        QTRY_VERIFY(view->visualRect(view->model()->index(0, 0)).isValid());
        const QRect card = view->visualRect(view->model()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(card.center().x(), card.bottom() - 10));
        QCOMPARE(load.size(), 1);
        QCOMPARE(load.first().first().toString(), fixture->path(QStringLiteral("a.brw")));
    }

    void drawingText_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("text");
        QTest::newRow("natural size") << 1.0 << true;
        // The text is drawn only above a scale of 0.7; at exactly 0.7 it is already gone.
        QTest::newRow("just above 0.7") << 0.705 << true;
        QTest::newRow("0.7") << 0.7 << false;
        QTest::newRow("0.3") << 0.3 << false;
    }

    // The drawing is scaled as a whole to its widget's height here (the widget is wide enough):
    // the height that gives the scale comes from the block of picture and lines.
    void drawingText()
    {
        QFETCH(double, scale);
        QFETCH(bool, text);
        EmptySceneIcon icon(nullptr);
        icon.setFirstLine(QStringLiteral("Drag and drop images here"));
        icon.setSecondLine(QStringLiteral("or"));
        const QFontMetricsF metrics(icon.font());
        const double block = 100 + 10 + 2 * metrics.height() + 10;
        const int height = text ? int(std::ceil(block * scale)) : int(std::floor(block * scale));
        icon.resize(2000, height);

        RecordingDevice device(icon.size());
        QPainter painter(&device);
        icon.render(&painter);
        painter.end();
        QCOMPARE(!device.texts.isEmpty(), text);
        // The picture is there either way.
        QImage image(icon.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; without the fill they would be counted as ink.
        image.fill(Qt::transparent);
        icon.render(&image);
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ink += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
        QVERIFY(ink > 100);
    }
};

QTEST_MAIN(TestEmptyScene)
#include "tst_emptyscene.moc"
