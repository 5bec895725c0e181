/*
 * Checks where overlay widgets, panels and notifications place themselves, and how often they work
 * that out. Small subclasses replace the geometry or the available area with known values, so that
 * positions can be compared exactly. Changes to a target are gathered and answered in a later pass
 * of the event loop, so the tests run or poll the loop before reading a geometry. init() builds a
 * new window and target before each test and cleanup() destroys them.
 */
#include "widgets/Notification.h"
#include "widgets/OverlayLayoutProvider.h"
#include "widgets/OverlayPanel.h"
#include "widgets/OverlayWidget.h"
#include "widgets/WidgetFader.h"

#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {
// Sits in the top-right corner of what it follows and counts its computations.
class CornerOverlay : public OverlayWidget
{
public:
    using OverlayWidget::OverlayWidget;
    // The count goes up before the early return, so a pass is counted even when there is no target
    // or no parent to place against.
    QRect calculateGeometry(const QRect&) override
    {
        ++calculations;
        QWidget* followed = targetWidget();
        if (!followed || !parentWidget())
            return QRect();
        // Goes through global coordinates because the target need not be a direct child of the
        // overlay's parent. A target at (10, 10) of 100 by 100 has its corner at (110, 10), which
        // gives the rectangle (90, 10, 20, 10).
        const QPoint corner = parentWidget()->mapFromGlobal(followed->mapToGlobal(QPoint(followed->width(), 0)));
        return QRect(corner - QPoint(20, 0), QSize(20, 10));
    }
    int calculations = 0;
};

// A panel whose content sits at a fixed place.
class FixedPanel : public OverlayPanel
{
public:
    using OverlayPanel::OverlayPanel;
    // Ignores the rectangle it is given and passes its own to the base class, which adds the
    // shadow. A shadow of 10 turns it into (40, 40, 120, 80).
    QRect calculateGeometry(const QRect&) override { return OverlayPanel::calculateGeometry(QRect(50, 50, 100, 60)); }
};

// An area the test moves by hand.
class FixedArea : public OverlayLayoutProvider
{
public:
    QRect availableRect() override { return area; }
    QRect availableRect(int) override { return area; }
    // As large as the test window. Changing it tells nobody, so the test must emit
    // availableRectChanged() itself.
    QRect area{0, 0, 400, 300};
};

// A notification whose row holds one fixed-size block.
class BlockNotification : public Notification
{
public:
    BlockNotification(QWidget* parent, OverlayLayoutProvider* provider, int height)
        : Notification(parent, provider)
    {
        // Without padding the content is exactly the block, 100 by the given height, and the
        // expected places follow from that alone.
        setPadding(0);
        auto* block = new QWidget(rowFrame());
        block->setFixedSize(100, height);
        rowBoxLayout()->addWidget(block);
    }
};

class ClickCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        // An accepted press stops here instead of going on to the parent, so it counts for one
        // widget.
        event->accept();
    }
};
}

class TestOverlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void oneComputationPerPass();
    void hiddenOverlayComputesNothing();
    void followsMovesOfTheWindowAndTarget();
    void targetDestroyedFallsBackToParent();
    void reparentedTargetIsFollowed();
    void windowOverlayWatchesOnlyTarget();
    void shadowMarginPassesClicks_data();
    void shadowMarginPassesClicks();
    void panelHidesWithFadedContent();
    void notificationsStackUpwards();
    void notificationsFollowMarginAndArea();
    void notificationStyle();

private:
    std::unique_ptr<QWidget> window;
    // Belongs to the window. A test that deletes it has to null it, and one that moves it to
    // another parent has to bring it back.
    QWidget* target = nullptr;
};

// Qt Test calls this before every test function and every data row, so the counts and places start
// from the same window.
void TestOverlay::init()
{
    window = std::make_unique<QWidget>();
    window->resize(400, 300);
    target = new QWidget(window.get());
    target->setGeometry(10, 10, 100, 100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Panel geometry of a notification's content rectangle: grown by the shadow of 10.
static QRect panelRect(int x, int y, int width, int height)
{
    // For a block of 100 by 30 at (290, 260) this gives (280, 250, 120, 50).
    return QRect(x - 10, y - 10, width + 20, height + 20);
}

void TestOverlay::notificationsStackUpwards()
{
    FixedArea area;
    auto* first = new BlockNotification(window.get(), &area, 30);
    auto* second = new BlockNotification(window.get(), &area, 40);
    auto* third = new BlockNotification(window.get(), &area, 50);
    // Shown newest first: each still takes its place by order of construction.
    third->show();
    second->show();
    first->show();
    // Notifications find their places in the event loop, so the geometries are read after it has
    // run.
    QCoreApplication::processEvents();
    // Content 10 px from the corner; each higher one a shadow margin above the one below.
    QCOMPARE(first->geometry(), panelRect(290, 260, 100, 30));
    // The lowest one sits at x = 400 - 100 - 10 = 290 and y = 300 - 30 - 10 = 260. The next goes
    // to 260 - 40 - 10 = 210, the third to 210 - 50 - 10 = 150.
    QCOMPARE(second->geometry(), panelRect(290, 260 - 40 - 10, 100, 40));
    QCOMPARE(third->geometry(), panelRect(290, 150, 100, 50));

    // A hidden notification gives up its place. The second moves down to 300 - 40 - 10 = 250 and
    // the third to 190.
    first->hide();
    QCoreApplication::processEvents();
    QCOMPARE(second->geometry(), panelRect(290, 250, 100, 40));
    QCOMPARE(third->geometry(), panelRect(290, 250 - 50 - 10, 100, 50));

    // Shown again, the first gets back the lowest place. Deleting the second closes the gap, which
    // leaves the third at 200.
    first->show();
    delete second;
    QCoreApplication::processEvents();
    QCOMPARE(first->geometry(), panelRect(290, 260, 100, 30));
    QCOMPARE(third->geometry(), panelRect(290, 260 - 50 - 10, 100, 50));
    // The window owns the notifications and outlives the area they refer to, so they are deleted
    // while the area still exists.
    delete first;
    delete third;
}

void TestOverlay::notificationsFollowMarginAndArea()
{
    FixedArea area;
    BlockNotification note(window.get(), &area, 30);
    note.show();
    QCoreApplication::processEvents();
    note.setMargin(20);
    QCoreApplication::processEvents();
    // 400 - 100 - 20 = 280 and 300 - 30 - 20 = 250.
    QCOMPARE(note.geometry(), panelRect(280, 250, 100, 30));
    area.area = QRect(0, 40, 300, 200);
    Q_EMIT area.availableRectChanged();
    QCoreApplication::processEvents();
    // The area now ends at x = 300 and y = 40 + 200 = 240, which gives 300 - 100 - 20 = 180 and
    // 240 - 30 - 20 = 190.
    QCOMPARE(note.geometry(), panelRect(180, 190, 100, 30));
}

void TestOverlay::notificationStyle()
{
    FixedArea area;
    // The base class itself, as BlockNotification sets the padding to 0 and would hide the
    // default.
    Notification note(window.get(), &area);
    QCOMPARE(note.rowBoxLayout()->contentsMargins(), QMargins(20, 20, 20, 20));
    QCOMPARE(note.rowBoxLayout()->spacing(), 14);
    QCOMPARE(note.fadeDuration(), 500);
    note.setPadding(6);
    note.setSpacing(3);
    QCOMPARE(note.rowBoxLayout()->contentsMargins(), QMargins(6, 6, 6, 6));
    QCOMPARE(note.rowBoxLayout()->spacing(), 3);
}

void TestOverlay::cleanup()
{
    window.reset();
}

void TestOverlay::oneComputationPerPass()
{
    CornerOverlay overlay(window.get(), target);
    overlay.show();
    // show() computes the place at once, without waiting for the event loop, so an overlay does
    // not first appear in the wrong spot.
    QCOMPARE(overlay.calculations, 1);
    QCOMPARE(overlay.geometry(), QRect(90, 10, 20, 10));
    for (int i = 1; i <= 10; ++i)
        target->resize(100 + i, 100);
    // Ten resizes have only scheduled a pass. The next turn of the event loop answers all of them
    // with one computation.
    QCOMPARE(overlay.calculations, 1);
    QCoreApplication::processEvents();
    QCOMPARE(overlay.calculations, 2);
    // The target is now 110 wide: 10 + 110 - 20 = 100.
    QCOMPARE(overlay.geometry(), QRect(100, 10, 20, 10));
    QCoreApplication::processEvents();
    // Moving the overlay must not schedule another pass, or the two would feed each other without
    // end.
    QCOMPARE(overlay.calculations, 2);
}

void TestOverlay::hiddenOverlayComputesNothing()
{
    CornerOverlay overlay(window.get(), target);
    target->move(30, 30);
    // False tells the caller that nothing was scheduled. The missed move is made up for by show(),
    // which finds the target at 30 + 100 - 20 = 110.
    QVERIFY(!overlay.scheduleGeometryUpdate());
    QCoreApplication::processEvents();
    QCOMPARE(overlay.calculations, 0);
    overlay.show();
    QCOMPARE(overlay.calculations, 1);
    QCOMPARE(overlay.geometry(), QRect(110, 30, 20, 10));
}

void TestOverlay::followsMovesOfTheWindowAndTarget()
{
    auto* container = new QWidget(window.get());
    container->setGeometry(100, 100, 200, 150);
    auto* inner = new QWidget(container);
    inner->setGeometry(10, 10, 50, 50);
    // The window is already visible, and children added later stay hidden until they are shown.
    // This shows the inner widget too.
    container->show();
    CornerOverlay overlay(window.get(), inner);
    overlay.show();
    QCOMPARE(overlay.geometry(), QRect(140, 110, 20, 10));
    inner->move(20, 20);
    QTRY_COMPARE(overlay.geometry(), QRect(150, 120, 20, 10));
    const int before = overlay.calculations;
    // Moves of the window are followed as well.
    window->move(window->pos() + QPoint(5, 5));
    // The overlay keeps its place relative to the window, so only the count can show that the move
    // was noticed.
    QTRY_VERIFY(overlay.calculations > before);
}

void TestOverlay::targetDestroyedFallsBackToParent()
{
    CornerOverlay overlay(window.get(), target);
    overlay.show();
    delete target;
    target = nullptr;
    // The parent takes over as target at once. In a window 400 wide the corner then gives x = 380,
    // and 480 after the resize.
    QCOMPARE(overlay.targetWidget(), window.get());
    QTRY_COMPARE(overlay.geometry(), QRect(380, 0, 20, 10));
    window->resize(500, 300);
    QTRY_COMPARE(overlay.geometry(), QRect(480, 0, 20, 10));
}

void TestOverlay::reparentedTargetIsFollowed()
{
    CornerOverlay overlay(window.get(), target);
    overlay.show();
    QWidget other;
    other.resize(200, 200);
    target->setParent(&other);
    // setParent() hides the widget it moves, so the target has to be shown again.
    target->show();
    other.show();
    const int before = overlay.calculations;
    other.move(other.pos() + QPoint(7, 7));
    QTRY_VERIFY(overlay.calculations > before);
    // The old window's moves no longer matter.
    QCoreApplication::processEvents();
    const int after = overlay.calculations;
    window->resize(410, 300);
    QCoreApplication::processEvents();
    // The overlay is still a child of the old window, but with the target gone from there its
    // resize needs no new computation.
    QCOMPARE(overlay.calculations, after);
    // Goes back before the other window is destroyed at the end of the test, as that would delete
    // the target with it.
    target->setParent(window.get());
}

void TestOverlay::windowOverlayWatchesOnlyTarget()
{
    // Without a parent calculateGeometry() returns an empty rectangle, but it still counts, and
    // the count is what this test reads.
    CornerOverlay overlay(nullptr, target);
    overlay.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    overlay.show();
    const int before = overlay.calculations;
    window->resize(420, 300);
    QCoreApplication::processEvents();
    QCOMPARE(overlay.calculations, before);
    target->resize(120, 100);
    QTRY_VERIFY(overlay.calculations > before);
}

void TestOverlay::shadowMarginPassesClicks_data()
{
    QTest::addColumn<int>("shadow");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("reachesBeneath");

    // The click is measured from the panel's corner at (40, 40), so it lands at (43, 70), left of
    // the content that starts at x = 50.
    QTest::newRow("on the margin") << 10 << QPoint(3, 30) << true;
    QTest::newRow("inside the content") << 10 << QPoint(30, 30) << false;
    // Without a shadow the panel starts at (50, 50), and the same click lands at (53, 80), inside
    // the content.
    QTest::newRow("no shadow") << 0 << QPoint(3, 30) << false;
}

void TestOverlay::shadowMarginPassesClicks()
{
    QFETCH(int, shadow);
    QFETCH(QPoint, click);
    QFETCH(bool, reachesBeneath);
    auto* beneath = new ClickCounter(window.get());
    beneath->setGeometry(0, 0, 400, 300);
    beneath->show();
    FixedPanel panel(window.get(), nullptr);
    panel.setDropShadow(shadow);
    auto* content = new ClickCounter(panel.contentWidget());
    panel.contentWidget()->layout()->addWidget(content);
    panel.show();
    panel.raise();
    QCOMPARE(panel.geometry(), QRect(50 - shadow, 50 - shadow, 100 + 2 * shadow, 60 + 2 * shadow));

    // mouseClick() delivers to whatever widget it is given. Asking the window for the child at
    // this point is what brings the panel's click-through margin into play.
    QWidget* hit = window->childAt(panel.geometry().topLeft() + click);
    QVERIFY(hit);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window.get(), panel.geometry().topLeft() + click));
    QCOMPARE(beneath->presses, reachesBeneath ? 1 : 0);
    QCOMPARE(content->presses, reachesBeneath ? 0 : 1);
    delete beneath;
}

void TestOverlay::panelHidesWithFadedContent()
{
    FixedPanel panel(window.get(), nullptr);
    panel.setFadeDuration(10);
    panel.show();
    panel.fadeOut();
    QTRY_VERIFY(panel.isHidden());
    // Fades in through the fader, not through the panel. The panel has to show itself at once,
    // since content inside a hidden parent stays invisible.
    panel.widgetFader()->fade(WidgetFader::FadeIn);
    QVERIFY(panel.isVisible());
    QVERIFY(panel.contentWidget()->isVisible());
}

QTEST_MAIN(TestOverlay)
#include "tst_overlay.moc"
