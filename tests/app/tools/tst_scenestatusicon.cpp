/*
 * Checks the status icon laid over a view: its size, its corner, when it shows, what it paints and
 * when its tooltip appears. A test changes the CanvasLocked and SceneStatusIconPlacement settings
 * or the "Images Loading" state, then reads the icon back through its accessors or through grab(),
 * which paints it into an image. Visibility is polled, because the icon fades and needs the event
 * loop to get there. The settings handler lives for the whole run, while the action handler, view
 * and icon are built in init() and torn down in cleanup().
 */
#include "BrimlowVersion.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "resources/ApplicationResources.h"
#include "tools/SceneStatusIcon.h"
#include "widgets/OverlayLayoutProvider.h"
#include "widgets/ToolTip.h"
#include "widgets/ToolTipHandler.h"
#include "widgets/WidgetFader.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Hands the icon a rectangle that a test can move. Changing area alone tells nobody, so the test
// has to emit availableRectChanged() afterwards.
class FixedLayoutProvider : public OverlayLayoutProvider
{
public:
    QRect area{10, 20, 300, 200};
    QRect availableRect() override { return area; }
    QRect availableRect(int) override { return area; }
};

// How many pixels of the icon's image are near the colour.
int pixelsNear(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel must differ by less than 40, which leaves room for antialiasing: (220,
            // 30, 30) is near (255, 0, 0), but (215, 0, 0), off by exactly 40, is not. Pixels with
            // an alpha of 128 or less are skipped, so faint edges and the empty background don't
            // count.
            if (c.alpha() > 128 && qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
                && qAbs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, not just around every test function, so
// each row gets an icon of its own.
class TestSceneStatusIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Sends QStandardPaths lookups to test locations, away from the user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        registerApplicationResources();
        QVERIFY(settingsFolder.isValid());
        // The path is set before the handler is made, so that the handler comes up on a file of
        // this run.
        SettingsHandler::setSettingsFilePath(settingsFolder.filePath(QStringLiteral("status.ini")));
        settings = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
        settingsHandler = settings.get();
    }

    void init()
    {
        // Installed as the instance before the state and the icon are made, so that a lookup
        // through the class finds this row's handler.
        actions = new ActionHandler(qApp);
        ActionHandler::setInstance(actions);
        loading = actions->createActionState(QStringLiteral("Images Loading"), false);
        toolTips = new ToolTipHandler(qApp);
        // The provider outlives the row, and placements() moves its area by (5, 7). Without this
        // the next row would start at (15, 27).
        provider.area = QRect(10, 20, 300, 200);
        view = std::make_unique<QWidget>();
        view->resize(400, 300);
        icon = new SceneStatusIcon(view.get(), toolTips, &provider, loading);
        // The tests write through these two objects. The icon is never handed them and follows
        // through the settings' names. The callbacks are empty because nothing here has to react.
        Setting::createConnected(locked, QStringLiteral("CanvasLocked"), false, 2, 0,
                                 QStringLiteral("General Settings"), QVariantMap(), this, [](auto, auto) {});
        // Placement 3 is the bottom right corner, so that is where the icon appears in tests that
        // don't set a placement.
        Setting::createConnected(placement, QStringLiteral("SceneStatusIconPlacement"), 3, 2, 0,
                                 QStringLiteral("General Settings"), QVariantMap(), this, [](auto, auto) {});
        view->show();
        // A child widget only counts as visible once its window is shown, and every later
        // isVisible() check depends on that.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    void cleanup()
    {
        // The values go back to their defaults while the objects still exist. The settings handler
        // outlasts the row, and a lock left on would carry over into the next one.
        locked->reset();
        placement->reset();
        locked.reset();
        placement.reset();
        // The view goes first: its icon was given toolTips and loading, so both have to outlive
        // it.
        view.reset();
        delete toolTips;
        ActionHandler::setInstance(nullptr);
        delete actions;
    }

    void cleanupTestCase()
    {
        // The global is cleared before the handler is destroyed, so that it never points at a dead
        // object.
        settingsHandler = nullptr;
        settings.reset();
    }

    // The side is the icon size plus twice each padding. The rows imply defaults of 20, 5 and 10:
    // 20 + 2 * 5 + 2 * 10 = 50. Padding 0 leaves 40, icon padding 2 gives 20 + 10 + 4 = 34, and
    // icon size 30 gives 60.
    void sizeFollowsProperties_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("side");
        QTest::newRow("defaults") << QByteArray() << 0 << 50;
        QTest::newRow("padding 0") << QByteArray("padding") << 0 << 40;
        QTest::newRow("icon padding 2") << QByteArray("iconPadding") << 2 << 34;
        QTest::newRow("icon size 30") << QByteArray("iconSize") << 30 << 60;
    }

    void sizeFollowsProperties()
    {
        QFETCH(QByteArray, property);
        QFETCH(int, value);
        QFETCH(int, side);
        // setProperty() returns false for a name that isn't a declared property, so a renamed
        // property fails here instead of quietly becoming a dynamic one. The empty name leaves the
        // defaults alone.
        if (!property.isEmpty())
            QVERIFY(icon->setProperty(property.constData(), value));
        QCOMPARE(icon->size(), QSize(side, side));
        // Equal minimum and maximum sizes keep a layout or a resize() from changing the side.
        QCOMPARE(icon->minimumSize(), QSize(side, side));
        QCOMPARE(icon->maximumSize(), QSize(side, side));
    }

    void placements_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<QPoint>("topLeft");
        // Right and bottom are the inclusive edges of the 300 x 200 area at (10, 20): 309 and 219.
        QTest::newRow("top left") << 0 << QPoint(10, 20);
        // The side is taken off the inclusive edge: 309 - 50 = 259 and 219 - 50 = 169. The icon
        // then covers columns 259 to 308, and column 309 stays free.
        QTest::newRow("top right") << 1 << QPoint(259, 20);
        QTest::newRow("bottom left") << 2 << QPoint(10, 169);
        QTest::newRow("bottom right") << 3 << QPoint(259, 169);
    }

    void placements()
    {
        QFETCH(int, where);
        QFETCH(QPoint, topLeft);
        placement->setValue(where);
        // The icon needs a reason to show before its place can be checked; the lock is one.
        locked->setValue(true);
        QTRY_VERIFY(icon->isVisible());
        QTRY_COMPARE(icon->geometry(), QRect(topLeft, QSize(50, 50)));
        // The area moves: the icon follows.
        provider.area.translate(5, 7);
        Q_EMIT provider.availableRectChanged();
        QTRY_COMPARE(icon->geometry(), QRect(topLeft + QPoint(5, 7), QSize(50, 50)));
    }

    void visibility_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<bool>("isLocked");
        QTest::addColumn<bool>("isLoading");
        QTest::addColumn<bool>("shown");
        QTest::newRow("neither") << 3 << false << false << false;
        QTest::newRow("locked") << 3 << true << false << true;
        QTest::newRow("loading") << 3 << false << true << true;
        QTest::newRow("both") << 0 << true << true << true;
        // Placement 4 overrides both reasons to show, alone or together.
        QTest::newRow("don't show, locked") << 4 << true << false << false;
        QTest::newRow("don't show, loading") << 4 << false << true << false;
        QTest::newRow("don't show, both") << 4 << true << true << false;
    }

    void visibility()
    {
        QFETCH(int, where);
        QFETCH(bool, isLocked);
        QFETCH(bool, isLoading);
        QFETCH(bool, shown);
        placement->setValue(where);
        locked->setValue(isLocked);
        loading->setValue(isLoading);
        // The decision is read at once, without the event loop; only the widget's visibility may
        // lag behind it.
        QCOMPARE(icon->wantsToShow(), shown);
        if (shown) {
            QTRY_VERIFY(icon->isVisible());
        } else {
            // The icon starts out hidden, so the check below would pass immediately. The wait
            // gives a wrongly started show time to become visible.
            QTest::qWait(50);
            QTRY_VERIFY(!icon->isVisible());
        }
        // Turning both off again hides it.
        locked->setValue(false);
        loading->setValue(false);
        QTRY_VERIFY(!icon->isVisible());
    }

    void drawsPadlockAndSpinner_data()
    {
        QTest::addColumn<bool>("isLocked");
        QTest::addColumn<bool>("isLoading");
        QTest::newRow("padlock alone") << true << false;
        QTest::newRow("spinner alone") << false << true;
        QTest::newRow("padlock inside the spinner") << true << true;
    }

    void drawsPadlockAndSpinner()
    {
        QFETCH(bool, isLocked);
        QFETCH(bool, isLoading);
        QPalette palette = icon->palette();
        // Set before loading starts, because the spinner keeps the colour it was loaded with.
        palette.setColor(QPalette::Text, QColor(255, 0, 0));
        icon->setPalette(palette);
        locked->setValue(isLocked);
        loading->setValue(isLoading);
        // A half-faded icon could be too transparent for pixelsNear() to count.
        QTRY_VERIFY(icon->isVisible() && !icon->fader()->isFading());
        const QImage image = icon->grab().toImage();
        QCOMPARE(icon->isSpinnerLoaded(), isLoading);
        // The padlock fills the middle (inside the icon padding); the ring runs round the edge.
        const QImage middle = image.copy(QRect(20, 20, 10, 10));
        QImage ring = image;
        // Blanks pixels 15 to 34 both ways, which is the padlock's square at the default sizes: 5
        // of padding, 10 of icon padding, then 20 of icon. Red that is left belongs to the ring.
        for (int y = 15; y < 35; ++y) {
            for (int x = 15; x < 35; ++x)
                ring.setPixelColor(x, y, Qt::transparent);
        }
        // The middle has 100 pixels, of which more than 20 must be red when locked. Comparing with
        // the flag also proves the opposite: a lone spinner leaves the middle clear, and a lone
        // padlock leaves the ring clear.
        QCOMPARE(pixelsNear(middle, QColor(255, 0, 0)) > 20, isLocked);
        QCOMPARE(pixelsNear(ring, QColor(255, 0, 0)) > 5, isLoading);
    }

    void spinnerColourFollowsEachLoadingPhase()
    {
        QPalette palette = icon->palette();
        palette.setColor(QPalette::Text, QColor(255, 0, 0));
        icon->setPalette(palette);
        loading->setValue(true);
        QTRY_VERIFY(icon->isVisible() && !icon->fader()->isFading());
        QImage image = icon->grab().toImage();
        QVERIFY(pixelsNear(image, QColor(255, 0, 0)) > 5);
        QSvgRenderer* first = icon->spinnerRenderer();
        QVERIFY(first);
        QVERIFY(first->animated());

        // Within a phase the ring keeps its colour.
        palette.setColor(QPalette::Text, QColor(0, 0, 255));
        icon->setPalette(palette);
        image = icon->grab().toImage();
        QCOMPARE(pixelsNear(image, QColor(0, 0, 255)), 0);

        loading->setValue(false);
        // Paints the icon once with loading off. The second phase then begins without a loaded
        // spinner and has to take the palette's colour anew, which is blue by now.
        icon->grab();
        QVERIFY(!icon->isSpinnerLoaded());
        loading->setValue(true);
        QTRY_VERIFY(icon->isVisible() && !icon->fader()->isFading());
        image = icon->grab().toImage();
        QVERIFY(pixelsNear(image, QColor(0, 0, 255)) > 5);
        QCOMPARE(pixelsNear(image, QColor(255, 0, 0)), 0);
    }

    void spinnerStopsWhenHiddenOrLoaded_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("loadingAfter");
        // The icon fades out and hides before the paint that would notice the end of loading.
        QTest::newRow("loading ends, hidden before a paint") << "end, hide" << false;
        QTest::newRow("hidden, then loading ends") << "hide, end" << false;
        // The user turns the icon off while images still load.
        QTest::newRow("hidden by its placement while loading") << "placement" << true;
        QTest::newRow("loading ends while shown") << "end" << false;
    }

    // An animated renderer left alive keeps waking the process for as long as the window is open.
    void spinnerStopsWhenHiddenOrLoaded()
    {
        QFETCH(QString, order);
        QFETCH(bool, loadingAfter);
        loading->setValue(true);
        QTRY_VERIFY(icon->isVisible() && !icon->fader()->isFading());
        icon->grab();
        QSvgRenderer* renderer = icon->spinnerRenderer();
        QVERIFY(renderer && renderer->animated());
        // The timer that drives the renderer's animation is watched through a QPointer, which
        // turns null if the timer is deleted along with its renderer. The plain renderer pointer
        // must not be used once loading has ended or the icon is hidden.
        const QPointer<QTimer> frames = renderer->findChild<QTimer*>();
        QVERIFY(frames && frames->isActive());

        if (order == QLatin1String("end, hide")) {
            loading->setValue(false);
            icon->hide();
        } else if (order == QLatin1String("hide, end")) {
            icon->hide();
            loading->setValue(false);
        } else if (order == QLatin1String("placement")) {
            placement->setValue(int(SceneStatusIcon::Hidden));
        } else {
            loading->setValue(false);
        }
        QTRY_VERIFY(!icon->isVisible());
        // The test forces no paint after the change, so the spinner has to be dropped even when
        // the icon is never painted again.
        QCOMPARE(icon->isSpinnerLoaded(), false);
        // Either outcome will do: the timer is gone with its renderer, or it still exists but has
        // stopped.
        QVERIFY(!frames || !frames->isActive());
        // Nothing of the icon is left running.
        for (QTimer* timer : icon->findChildren<QTimer*>())
            QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));

        // Shown again while images load, it spins again.
        if (loadingAfter) {
            // Loading was never switched off in this row, so bringing the icon back to a corner is
            // enough to start the spinner again.
            placement->setValue(int(SceneStatusIcon::BottomRight));
            QTRY_VERIFY(icon->isVisible() && !icon->fader()->isFading());
            icon->grab();
            QVERIFY(icon->isSpinnerLoaded());
        }
    }

    void hoverTipOnlyWhileLocked_data()
    {
        QTest::addColumn<bool>("isLocked");
        QTest::addColumn<bool>("isLoading");
        QTest::newRow("locked") << true << false;
        QTest::newRow("loading only") << false << true;
    }

    void hoverTipOnlyWhileLocked()
    {
        QFETCH(bool, isLocked);
        QFETCH(bool, isLoading);
        icon->setToolTipText(QStringLiteral("Canvas locked, unlock with Ctrl + R."));
        locked->setValue(isLocked);
        loading->setValue(isLoading);
        QTRY_VERIFY(icon->isVisible());
        QCOMPARE(icon->hoverTimer()->interval(), 300);
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), icon->mapToGlobal(QPointF(10, 10)));
        QCoreApplication::sendEvent(icon, &enter);
        // The timer starts in both rows. The lock only decides whether a tip comes up when it runs
        // out.
        QVERIFY(icon->hoverTimer()->isActive());
        // Once the delay has run out, however late a busy machine lets the timer fire.
        QTRY_VERIFY_WITH_TIMEOUT(!icon->hoverTimer()->isActive(), 3000);
        ToolTip* tip = toolTips->toolTip();
        // The text is compared too, so that another tip from the same handler can't pass for the
        // icon's.
        const bool shown = tip && tip->isVisible() && tip->text() == icon->toolTipText();
        QCOMPARE(shown, isLocked);

        // The pointer resting on the icon makes the system ask for the icon's own tooltip, which
        // it has none of: the tip the icon showed stays.
        QHelpEvent rest(QEvent::ToolTip, QPoint(10, 10), icon->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(icon, &rest);
        QCoreApplication::processEvents();
        tip = toolTips->toolTip();
        // A tip that is fading out is still visible, so the fader is checked as well to tell
        // staying from leaving.
        const bool stays = tip && tip->isVisible() && !tip->widgetFader()->isFading()
            && tip->text() == icon->toolTipText();
        QCOMPARE(stays, isLocked);

        // Leaving before the delay shows nothing.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(icon, &enter);
        QCoreApplication::sendEvent(icon, &leave);
        QVERIFY(!icon->hoverTimer()->isActive());
    }

private:
    QTemporaryDir settingsFolder;
    std::unique_ptr<SettingsHandler> settings;
    ActionHandler* actions = nullptr;
    ActionState* loading = nullptr;
    ToolTipHandler* toolTips = nullptr;
    // Declared before the view and passed to the icon by address, so it has to outlive every icon.
    FixedLayoutProvider provider;
    std::unique_ptr<QWidget> view;
    SceneStatusIcon* icon = nullptr;
    std::unique_ptr<Setting> locked;
    std::unique_ptr<Setting> placement;
};

QTEST_MAIN(TestSceneStatusIcon)
#include "tst_scenestatusicon.moc"
