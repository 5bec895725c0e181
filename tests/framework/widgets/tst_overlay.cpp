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
    QRect calculateGeometry(const QRect&) override
    {
        ++calculations;
        QWidget* followed = targetWidget();
        if (!followed || !parentWidget())
            return QRect();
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
    QRect calculateGeometry(const QRect&) override { return OverlayPanel::calculateGeometry(QRect(50, 50, 100, 60)); }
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

private:
    std::unique_ptr<QWidget> window;
    QWidget* target = nullptr;
};

void TestOverlay::init()
{
    window = std::make_unique<QWidget>();
    window->resize(400, 300);
    target = new QWidget(window.get());
    target->setGeometry(10, 10, 100, 100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestOverlay::cleanup()
{
    window.reset();
}

void TestOverlay::oneComputationPerPass()
{
    CornerOverlay overlay(window.get(), target);
    overlay.show();
    QCOMPARE(overlay.calculations, 1);
    QCOMPARE(overlay.geometry(), QRect(90, 10, 20, 10));
    for (int i = 1; i <= 10; ++i)
        target->resize(100 + i, 100);
    QCOMPARE(overlay.calculations, 1);
    QCoreApplication::processEvents();
    QCOMPARE(overlay.calculations, 2);
    QCOMPARE(overlay.geometry(), QRect(100, 10, 20, 10));
    QCoreApplication::processEvents();
    QCOMPARE(overlay.calculations, 2);
}

void TestOverlay::hiddenOverlayComputesNothing()
{
    CornerOverlay overlay(window.get(), target);
    target->move(30, 30);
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
    container->show();
    CornerOverlay overlay(window.get(), inner);
    overlay.show();
    QCOMPARE(overlay.geometry(), QRect(140, 110, 20, 10));
    inner->move(20, 20);
    QTRY_COMPARE(overlay.geometry(), QRect(150, 120, 20, 10));
    const int before = overlay.calculations;
    // Moves of the window are followed as well.
    window->move(window->pos() + QPoint(5, 5));
    QTRY_VERIFY(overlay.calculations > before);
}

void TestOverlay::targetDestroyedFallsBackToParent()
{
    CornerOverlay overlay(window.get(), target);
    overlay.show();
    delete target;
    target = nullptr;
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
    QCOMPARE(overlay.calculations, after);
    target->setParent(window.get());
}

void TestOverlay::windowOverlayWatchesOnlyTarget()
{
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

    QTest::newRow("on the margin") << 10 << QPoint(3, 30) << true;
    QTest::newRow("inside the content") << 10 << QPoint(30, 30) << false;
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
    panel.widgetFader()->fade(WidgetFader::FadeIn);
    QVERIFY(panel.isVisible());
    QVERIFY(panel.contentWidget()->isVisible());
}

QTEST_MAIN(TestOverlay)
#include "tst_overlay.moc"
