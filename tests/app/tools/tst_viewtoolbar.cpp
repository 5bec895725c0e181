#include "tools/ViewToolbar.h"

#include "widgets/OverlayLayoutProvider.h"
#include "widgets/WidgetFader.h"

#include <QtTest>

namespace {
// The free overlay area as the main window would report it.
class FakeLayoutProvider : public OverlayLayoutProvider
{
public:
    QRect area;

    QRect availableRect() override { return area; }
    QRect availableRect(int) override { return area; }
    void setArea(const QRect& rect)
    {
        area = rect;
        Q_EMIT availableRectChanged();
    }
};

// A toolbar as the note and group toolbars are styled: offsets of -5, the default shadow margin.
ViewToolbar* makeToolbar(QWidget* parent, OverlayLayoutProvider* provider)
{
    auto* toolbar = new ViewToolbar(parent, provider);
    toolbar->setProperty("xOffset", -5);
    toolbar->setProperty("yOffset", -5);
    auto* content = new QWidget;
    content->setFixedSize(120, 30);
    toolbar->addWidget(content);
    return toolbar;
}

// The visible panel, without the shadow margin.
QRect panelOf(ViewToolbar* toolbar)
{
    const int m = toolbar->dropShadow();
    return toolbar->geometry().adjusted(m, m, -m, -m);
}
}

class TestViewToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void freeAreaChangeMovesVisibleToolbar();
    void targetSetWhileHiddenAppliesAtShow();
    void faderOnlyWhileShown();

private:
    std::unique_ptr<QWidget> window;
    std::unique_ptr<FakeLayoutProvider> provider;
};

void TestViewToolbar::init()
{
    window = std::make_unique<QWidget>();
    window->resize(800, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    provider = std::make_unique<FakeLayoutProvider>();
    // A title bar of 40 pixels takes the top of the window.
    provider->area = QRect(0, 40, 800, 560);
}

void TestViewToolbar::cleanup()
{
    window.reset();
    provider.reset();
}

// Expected positions of the panel's top-left corner; -1 in y stands for "15 pixels above the
// target". The free area keeps a padding of 10: x from 10 to 790, y from 50 to 590.
void TestViewToolbar::placement_data()
{
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("none set yet") << QRectF() << 10 << 50;
    QTest::newRow("ordinary") << QRectF(200.4, 300.6, 100, 80) << 195 << -1;
    QTest::newRow("near the top edge goes below") << QRectF(200, 60, 100, 80) << 195 << 155;
    QTest::newRow("taller than the free area stays above") << QRectF(200, 0, 100, 700) << 195 << 50;
    QTest::newRow("near the right edge") << QRectF(760, 300, 100, 80) << 790 - 120 << -1;
    QTest::newRow("near the left edge") << QRectF(-40, 300, 100, 80) << 10 << -1;
}

void TestViewToolbar::placement()
{
    QFETCH(QRectF, target);
    QFETCH(int, x);
    QFETCH(int, y);

    ViewToolbar* toolbar = makeToolbar(window.get(), provider.get());
    if (!target.isNull())
        toolbar->setTargetRect(target);
    toolbar->showToolbar();
    QVERIFY(toolbar->isVisible());

    const QRect panel = panelOf(toolbar);
    QCOMPARE(panel.size(), QSize(120, 30));
    if (y < 0)
        y = qRound(target.top()) - 15 - panel.height();
    QCOMPARE(panel.topLeft(), QPoint(x, y));
    QVERIFY(provider->area.adjusted(10, 10, -10, -10).contains(panel));
}

void TestViewToolbar::freeAreaChangeMovesVisibleToolbar()
{
    ViewToolbar* toolbar = makeToolbar(window.get(), provider.get());
    toolbar->setTargetRect(QRectF(200, 300, 100, 80));
    toolbar->showToolbar();
    QCOMPARE(panelOf(toolbar).topLeft(), QPoint(195, 255));

    // A main toolbar now takes the top 280 pixels: the room above the items is gone.
    provider->setArea(QRect(0, 280, 800, 320));
    QTRY_COMPARE(panelOf(toolbar).topLeft(), QPoint(195, 395));

    // Moving the target of the visible toolbar moves it too, by one queued relayout.
    toolbar->setTargetRect(QRectF(300, 450, 100, 80));
    toolbar->setTargetRect(QRectF(400, 450, 100, 80));
    QTRY_COMPARE(panelOf(toolbar).topLeft(), QPoint(395, 405));
}

void TestViewToolbar::targetSetWhileHiddenAppliesAtShow()
{
    ViewToolbar* toolbar = makeToolbar(window.get(), provider.get());
    toolbar->setTargetRect(QRectF(200, 300, 100, 80));
    toolbar->showToolbar();
    toolbar->hideToolbar();
    const QRect before = toolbar->geometry();

    toolbar->setTargetRect(QRectF(500, 400, 100, 80));
    QCoreApplication::processEvents();
    QCOMPARE(toolbar->geometry(), before);
    QVERIFY(toolbar->isHidden());

    toolbar->showToolbar();
    QCOMPARE(panelOf(toolbar).topLeft(), QPoint(495, 355));
}

void TestViewToolbar::faderOnlyWhileShown()
{
    ViewToolbar* toolbar = makeToolbar(window.get(), provider.get());
    QVERIFY(toolbar->isHidden());
    QVERIFY(!toolbar->widgetFader()->isEnabled());

    toolbar->showToolbar();
    QVERIFY(toolbar->widgetFader()->isEnabled());

    toolbar->hideToolbar();
    QVERIFY(toolbar->isHidden());
    QVERIFY(!toolbar->widgetFader()->isEnabled());
    // A fade request no longer brings it back.
    toolbar->widgetFader()->fade(WidgetFader::FadeIn);
    QVERIFY(toolbar->isHidden());
}

QTEST_MAIN(TestViewToolbar)
#include "tst_viewtoolbar.moc"
