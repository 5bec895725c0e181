/*
 * Exercises widget fading from three sides: when a fade starts, reverses and ends, what triggers
 * or cancels one, and how the shadow effect draws and caches its image. Qt Test runs init() before
 * each test and each data row, which builds a shown window with a target, a recording delegate and
 * a fader. Tests then drive the fader through fade(), wake(), flags or simulated events, and read
 * the results from the delegate, the target's visibility and signal spies. The shadow tests make
 * their own widgets or images instead, because they need real pixels.
 */
#include "widgets/GraphicsEffectFaderDelegate.h"
#include "widgets/ShadowAndOpacityEffect.h"
#include "widgets/ShadowBlur.h"
#include "widgets/WidgetFader.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {
// A delegate that only records, so fades can be checked without painting.
class RecordingDelegate : public WidgetFaderDelegate
{
public:
    using WidgetFaderDelegate::WidgetFaderDelegate;
    // Stores the value unclamped and untouched, so a test reads back exactly what the fader last
    // asked for, and can also write current itself to fake a fade's progress.
    void setOpacity(double value) override { current = value; }
    double opacity() override { return current; }
    void setEffectEnabled(bool enabled) override { effectOn = enabled; }
    // Starts opaque, matching a target that is shown and has not been faded yet.
    double current = 1;
    bool effectOn = false;
};

// Fills its whole area with one colour, so a sampled pixel inside it has a known value and
// changing fill changes the pixels without changing the size.
class PaintedFrame : public QWidget
{
public:
    using QWidget::QWidget;
    QColor fill = Qt::white;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), fill);
    }
};

// Counts delivered resize events, not geometry changes: Qt holds the event back while a widget is
// hidden, so the count shows whether something forced it out early.
class ResizeCountingWidget : public QWidget
{
public:
    using QWidget::QWidget;
    int resizes = 0;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        ++resizes;
        QWidget::resizeEvent(event);
    }
};
}

// Qt Test calls each private slot as a test, except init() and cleanup(), which wrap the tests,
// and the slots ending in _data, which supply rows to the test of the same name.
class TestFader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fadeConditions_data();
    void fadeConditions();
    void fadeOutHidesAndFadeInShows();
    void fadeInReversesRunningFadeOut();
    void fadeOutReversesFadeInJustBegun();
    void targetDestroyedMidFade();
    void idleTimeoutRespectsWatchedWidgets();
    void disabledFaderRunsNoIdleTimer();
    void inputWakes();
    void deactivationFadesOut();
    void stateConnectionIsMadeOnce();
    void destroyedWidgetsAreSkipped();
    void fadeDelayHoldsOpacity();
    void effectProperties();
    void shadowImage_data();
    void shadowImage();
    void shadowIsCachedUntilSomethingChanges();
    void paintingLeavesHiddenWidgetsUnresized();

private:
    // Owns the widget tree. The target is its child, so resetting this pointer deletes the target
    // too.
    std::unique_ptr<QWidget> window;
    QWidget* target = nullptr;
    RecordingDelegate* delegate = nullptr;
    WidgetFader* fader = nullptr;
};

// The window must be exposed before a test starts, since the fade rules depend on the target being
// visible; a failed check here makes Qt Test skip the test body.
void TestFader::init()
{
    window = std::make_unique<QWidget>();
    window->resize(300, 200);
    target = new QWidget(window.get());
    target->setGeometry(10, 10, 50, 50);
    delegate = new RecordingDelegate(target);
    fader = new WidgetFader(target, delegate);
    // Short enough for tests to wait for a complete fade; tests that must catch a fade midway set
    // a longer duration.
    fader->setFadeDuration(20);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestFader::cleanup()
{
    // The raw member pointers are not cleared here, so they must not be used until the next init()
    // assigns them again.
    window.reset();
}

void TestFader::fadeConditions_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("starts");

    QTest::newRow("out of a hidden target") << true << 1.0 << int(WidgetFader::FadeOut) << false;
    QTest::newRow("out at opacity 0") << false << 0.0 << int(WidgetFader::FadeOut) << false;
    QTest::newRow("out of a shown target") << false << 1.0 << int(WidgetFader::FadeOut) << true;
    QTest::newRow("in of a shown opaque target") << false << 1.0 << int(WidgetFader::FadeIn) << false;
    QTest::newRow("in of a hidden target") << true << 0.0 << int(WidgetFader::FadeIn) << true;
    QTest::newRow("in of a half faded target") << false << 0.5 << int(WidgetFader::FadeIn) << true;
}

void TestFader::fadeConditions()
{
    QFETCH(bool, hidden);
    QFETCH(double, opacity);
    QFETCH(int, direction);
    QFETCH(bool, starts);
    target->setVisible(!hidden);
    delegate->current = opacity;
    // Reset so that a true value afterwards can come only from the fade() call below.
    delegate->effectOn = false;
    fader->fade(WidgetFader::FadeDirection(direction));
    QCOMPARE(fader->isFading(), starts);
    QCOMPARE(delegate->effectOn, starts);
    // Holds for the row where no fade starts as well, because that target is visible already.
    if (direction == WidgetFader::FadeIn)
        QVERIFY(target->isVisible());
}

void TestFader::fadeOutHidesAndFadeInShows()
{
    QSignalSpy finished(fader, &WidgetFader::finishedFading);
    QSignalSpy aboutToShow(fader, &WidgetFader::aboutToShow);
    fader->fade(WidgetFader::FadeOut);
    // The fade runs on the event loop, so the result is polled for; the finished signal carries
    // the direction that ended.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<WidgetFader::FadeDirection>(), WidgetFader::FadeOut);
    QVERIFY(target->isHidden());
    QCOMPARE(delegate->current, 0.0);
    // The effect is needed just while a fade runs and is switched off at the end.
    QVERIFY(!delegate->effectOn);

    fader->fade(WidgetFader::FadeIn);
    // No waiting here: fade() announces and shows the target before it returns, and the opacity
    // climbs afterwards.
    QCOMPARE(aboutToShow.size(), 1);
    QVERIFY(target->isVisible());
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(finished.last().first().value<WidgetFader::FadeDirection>(), WidgetFader::FadeIn);
    QCOMPARE(delegate->current, 1.0);
    QVERIFY(target->isVisible());
}

void TestFader::fadeInReversesRunningFadeOut()
{
    // At 100 seconds the fade barely moves between the two calls, so the opacity must still be
    // near 1 when the direction turns.
    fader->setFadeDuration(100000);
    fader->fade(WidgetFader::FadeOut);
    QVERIFY(fader->isFading());
    fader->fade(WidgetFader::FadeIn);
    QVERIFY(fader->isFading());
    // Reversed from where it was, not restarted from transparent.
    QVERIFY(delegate->current > 0.9);
    // Waking ends the running fade at once at full opacity, long before the 100 seconds are up.
    fader->wake();
    QVERIFY(!fader->isFading());
    QCOMPARE(delegate->current, 1.0);
}

// The start conditions apply to a fader at rest. While a fade runs, the opposite request must turn
// it round even if the opacity already equals the requested end; if it were declined, the fade-in
// would run on and leave the target visible.
void TestFader::fadeOutReversesFadeInJustBegun()
{
    target->hide();
    delegate->current = 0;
    fader->setFadeDuration(100);
    fader->fade(WidgetFader::FadeIn);
    QVERIFY(fader->isFading());
    // Still transparent when the widget is asked to go again.
    delegate->current = 0;
    fader->fade(WidgetFader::FadeOut);
    QTRY_VERIFY(!fader->isFading());
    QVERIFY(target->isHidden());

    // And the other way round: a fade-out still at full opacity turns round too.
    fader->fade(WidgetFader::FadeIn);
    QTRY_VERIFY(!fader->isFading());
    QVERIFY(target->isVisible());
    fader->fade(WidgetFader::FadeOut);
    QVERIFY(fader->isFading());
    // Fading in a shown target at opacity 1 would be declined at rest, yet here the fade-out is
    // still running and would hide the target if it were not reversed.
    delegate->current = 1;
    fader->fade(WidgetFader::FadeIn);
    QTRY_VERIFY(!fader->isFading());
    QVERIFY(target->isVisible());
}

void TestFader::targetDestroyedMidFade()
{
    // With the effect delegate the target owns, as every faded widget has it.
    auto* widget = new QWidget(window.get());
    widget->show();
    auto* ownFader = new WidgetFader(widget);
    ownFader->setFadeDuration(100000);
    ownFader->fade(WidgetFader::FadeOut);
    QVERIFY(ownFader->isFading());
    QSignalSpy finished(ownFader, &WidgetFader::finishedFading);
    // Deleting the widget must not report a finished fade. The fader is not touched after this
    // point; the spy keeps its own list and can still be read.
    delete widget;
    QCOMPARE(finished.count(), 0);
}

void TestFader::idleTimeoutRespectsWatchedWidgets()
{
    fader->setIdleTimeout(5000);
    fader->setFlags(WidgetFader::IdleTimer);
    QVERIFY(fader->idleTimer()->isActive());

    auto* watched = new QWidget(window.get());
    watched->setGeometry(100, 100, 50, 50);
    watched->show();
    fader->addWatchedObject(watched);

    // The pointer over a watched widget restarts the timer instead of fading.
    QCursor::setPos(watched->mapToGlobal(QPoint(25, 25)));
    // Some platforms ignore setPos(), and the rest of the test means nothing unless the pointer
    // really is over the watched widget.
    if (!watched->rect().contains(watched->mapFromGlobal(QCursor::pos())))
        QSKIP("The platform does not move the pointer");
    // Fires the time-out by name instead of waiting five seconds; timeout is a private signal of
    // QTimer, so it cannot be emitted directly from here.
    QMetaObject::invokeMethod(fader->idleTimer(), "timeout");
    QVERIFY(!fader->isFading());
    QVERIFY(fader->idleTimer()->isActive());

    // Inside the 300 by 200 window but clear of the watched widget, which spans 100 to 149 in both
    // directions, so the next time-out may fade.
    QCursor::setPos(window->mapToGlobal(QPoint(290, 5)));
    QMetaObject::invokeMethod(fader->idleTimer(), "timeout");
    QVERIFY(fader->isFading());
}

// A disabled fader ignores its idle time-out; its timer running would only wake the process.
void TestFader::disabledFaderRunsNoIdleTimer()
{
    fader->setIdleTimeout(5000);
    fader->setEnabled(false);
    fader->setFlags(WidgetFader::IdleTimer);
    QVERIFY(!fader->idleTimer()->isActive());
    fader->setEnabled(true);
    QVERIFY(fader->idleTimer()->isActive());
    fader->setEnabled(false);
    QVERIFY(!fader->idleTimer()->isActive());
    // Enabled again without the idle timer among its flags, it starts none.
    fader->setFlags(WidgetFader::TargetEvents);
    fader->setEnabled(true);
    QVERIFY(!fader->idleTimer()->isActive());
}

void TestFader::inputWakes()
{
    fader->setFlags(WidgetFader::ApplicationEvents);
    fader->fade(WidgetFader::FadeOut);
    QTRY_VERIFY(target->isHidden());

    // Input in another window does not count.
    QWidget other;
    // The key goes through the same application object as input to the target's window, so the
    // fader has to tell the windows apart.
    other.show();
    QTest::keyClick(&other, Qt::Key_A);
    QVERIFY(target->isHidden());

    QTest::keyClick(window.get(), Qt::Key_A);
    QVERIFY(target->isVisible());
    // Checked without waiting: input restores full opacity immediately instead of fading in.
    QCOMPARE(delegate->current, 1.0);
}

void TestFader::deactivationFadesOut()
{
    fader->setFlags(WidgetFader::ApplicationState);
    // Emits the application's own signal, so the test does not depend on the window system moving
    // focus.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(fader->isFading());
    fader->wake();
    // With the flag cleared, the same signal must no longer start a fade, even though it was
    // connected before.
    fader->setFlags(0);
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!fader->isFading());
}

void TestFader::stateConnectionIsMadeOnce()
{
    for (int i = 0; i < 3; ++i)
        fader->setFlags(WidgetFader::ApplicationState | WidgetFader::IdleTimer);
    QSignalSpy finished(fader, &WidgetFader::finishedFading);
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QTRY_COMPARE(finished.size(), 1);
    // Longer than two 20 ms fades, so a second finish caused by a repeated connection would have
    // time to show up.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
}

void TestFader::destroyedWidgetsAreSkipped()
{
    auto* watched = new QWidget(window.get());
    auto* area = new QWidget(window.get());
    fader->addWatchedObject(watched);
    fader->setFadeTarget(area);
    fader->setIdleTimeout(10);
    fader->setFlags(WidgetFader::IdleTimer | WidgetFader::ApplicationEvents);
    // Both widgets are still registered with the fader when they go; the time-out and the key
    // press below make it walk through what it has stored.
    delete watched;
    delete area;
    QMetaObject::invokeMethod(fader->idleTimer(), "timeout");
    QTest::keyClick(window.get(), Qt::Key_B);
    // The key press may wake the target and the 10 ms timer then fade it again, so either stage of
    // that fade is accepted.
    QTRY_VERIFY(target->isHidden() || fader->isFading());
}

void TestFader::fadeDelayHoldsOpacity()
{
    fader->setFadeDuration(2000);
    // The delay is part of the duration, not added to it: the opacity holds for 1700 ms and the
    // change takes the remaining 300 ms.
    fader->setFadeDelay(1700);
    auto* animation = fader->findChild<QVariantAnimation*>();
    QVERIFY(animation);
    animation->setCurrentTime(1600);
    QCOMPARE(animation->currentValue().toDouble(), 1.0);
    // 150 ms into the 300 ms of change, hence an opacity of about 0.5.
    animation->setCurrentTime(1850);
    QVERIFY(qAbs(animation->currentValue().toDouble() - 0.5) < 0.01);
    animation->setCurrentTime(2000);
    QCOMPARE(animation->currentValue().toDouble(), 0.0);
}

void TestFader::effectProperties()
{
    ShadowAndOpacityEffect effect;
    QSignalSpy opacity(&effect, &ShadowAndOpacityEffect::opacityChanged);
    // Clamped to 1.0, which is the opacity already in force, so no change is signalled; -1 below
    // becomes 0.0 and signals once.
    effect.setOpacity(1.5);
    QCOMPARE(effect.opacity(), 1.0);
    QCOMPARE(opacity.size(), 0);
    effect.setOpacity(-1);
    QCOMPARE(effect.opacity(), 0.0);
    QCOMPARE(opacity.size(), 1);
    effect.setXOffset(3);
    QCOMPARE(effect.offset(), QPointF(3, 8));
    effect.setBlurRadius(4);
    // The source rectangle joined with its shadow. Moved by (3, 8) and grown by 4 on each side,
    // the shadow spans x from -1 to 17 and y from 4 to 22; the source pulls the top up to 0,
    // giving 18 by 22.
    QCOMPARE(effect.boundingRectFor(QRectF(0, 0, 10, 10)), QRectF(-1, 0, 18, 22));
}

void TestFader::shadowImage_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<double>("radius");

    QTest::newRow("blurred") << QPoint(0, 0) << 10.0;
    QTest::newRow("offset only") << QPoint(5, 3) << 0.0;
    QTest::newRow("both") << QPoint(-4, 6) << 6.0;
}

void TestFader::shadowImage()
{
    QFETCH(QPoint, offset);
    QFETCH(double, radius);
    QImage source(120, 100, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the image is read. The shape covers columns 30 to 89 and rows 30 to 69.
    QPainter(&source).fillRect(QRect(30, 30, 60, 40), Qt::white);

    const QColor color(10, 20, 30, 100);
    // The leading colons are needed because the test method of the same name hides the free
    // function.
    const QImage shadow = ::shadowImage(source, offset, radius, color);
    QCOMPARE(shadow.size(), source.size());
    // Allows for rounding in premultiplied storage: at alpha 100, blue 30 is held as 12, which
    // converts back to about 30.6.
    auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2
               && qAbs(a.alpha() - b.alpha()) <= 1;
    };
    const QPoint centre = QPoint(60, 50) + offset;
    // Inside the shape the shadow has the colour, far outside it nothing.
    QVERIFY2(near(shadow.pixelColor(centre), color), qPrintable(shadow.pixelColor(centre).name(QColor::HexArgb)));
    QCOMPARE(shadow.pixelColor(60 + offset.x(), 95).alpha(), 0);
    QCOMPARE(shadow.pixelColor(2, 50 + offset.y()).alpha(), 0);
    if (radius > 0) {
        // The edge is soft and symmetric about the shape.
        const int left = shadow.pixelColor(30 + offset.x(), 50 + offset.y()).alpha();
        const int right = shadow.pixelColor(89 + offset.x(), 50 + offset.y()).alpha();
        QVERIFY(left > 0 && left < 100);
        QVERIFY(qAbs(left - right) <= 1);
        QVERIFY(shadow.pixelColor(28 + offset.x(), 50 + offset.y()).alpha() > 0);
    } else {
        QVERIFY(near(shadow.pixelColor(30 + offset.x(), 50 + offset.y()), color));
        QCOMPARE(shadow.pixelColor(29 + offset.x(), 50 + offset.y()).alpha(), 0);
    }
}

void TestFader::shadowIsCachedUntilSomethingChanges()
{
    QWidget parent;
    parent.resize(200, 200);
    auto* panel = new PaintedFrame(&parent);
    panel->setGeometry(40, 40, 100, 80);
    auto* effect = new ShadowAndOpacityEffect;
    effect->setBlurRadius(8);
    effect->setOffset(QPointF(0, 0));
    panel->setGraphicsEffect(effect);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    auto paint = [&] {
        QImage image(parent.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        parent.render(&image);
        return image;
    };
    const QImage first = paint();
    // Showing the window may already have built the shadow, so later counts are compared with this
    // one and not with fixed numbers.
    const int builds = effect->shadowBuilds();
    QVERIFY(builds >= 1);
    // The shadow shows outside the panel, the panel itself above it.
    QVERIFY(first.pixelColor(38, 80) != QColor(Qt::black));
    QCOMPARE(first.pixelColor(90, 80), QColor(Qt::white));
    paint();
    QCOMPARE(effect->shadowBuilds(), builds);

    effect->setColor(QColor(255, 0, 0, 200));
    paint();
    QCOMPARE(effect->shadowBuilds(), builds + 1);
    effect->setBlurRadius(4);
    paint();
    QCOMPARE(effect->shadowBuilds(), builds + 2);
    // The offset is worked into the shadow image itself, so moving the shadow costs a rebuild just
    // as a new colour or radius does.
    effect->setOffset(QPointF(3, 3));
    paint();
    QCOMPARE(effect->shadowBuilds(), builds + 3);
    panel->resize(90, 80);
    paint();
    QCOMPARE(effect->shadowBuilds(), builds + 4);
    // New pixels of the same size, such as a shape that changed, are a new source too.
    panel->fill = QColor(0, 0, 255, 128);
    paint();
    QCOMPARE(effect->shadowBuilds(), builds + 5);
    paint();
    QCOMPARE(effect->shadowBuilds(), builds + 5);
}

// The shadow renders its widget, which in Qt sends the pending resize events of the whole
// window; hidden widgets must get theirs only when shown, and then still be laid out.
void TestFader::paintingLeavesHiddenWidgetsUnresized()
{
    // This local window, and the local fader below, hide the fixture's members of the same names.
    QWidget window;
    window.resize(200, 200);
    auto* panel = new PaintedFrame(&window);
    panel->setGeometry(40, 40, 100, 80);
    auto* hidden = new ResizeCountingWidget(&window);
    auto* layout = new QVBoxLayout(hidden);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* inner = new ResizeCountingWidget(hidden);
    layout->addWidget(inner);
    hidden->setGeometry(10, 10, 60, 50);
    // An explicit hide() is needed, because window.show() would otherwise show this child along
    // with the others.
    hidden->hide();
    auto* fader = new WidgetFader(panel);
    fader->setShadow(8, QPointF(0, 0), QColor(0, 0, 0, 100));
    auto* effect = qobject_cast<ShadowAndOpacityEffect*>(panel->graphicsEffect());
    QVERIFY(effect);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Paints synchronously, so the shadow has been rendered by the time the counts are checked.
    window.repaint();
    QVERIFY(effect->shadowBuilds() >= 1);
    QCOMPARE(hidden->resizes, 0);
    QCOMPARE(inner->resizes, 0);

    hidden->show();
    // Exactly one event each: the held-back resize arrives on showing, and the layout, having no
    // margins, then gives the inner widget the full 60 by 50.
    QCOMPARE(hidden->resizes, 1);
    QCOMPARE(inner->resizes, 1);
    QCOMPARE(inner->geometry(), QRect(0, 0, 60, 50));
    // The panel's own pixels and shadow are unchanged by holding the others back.
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    window.render(&image);
    QCOMPARE(image.pixelColor(90, 80), QColor(Qt::white));
    QVERIFY(image.pixelColor(38, 80) != QColor(Qt::black));
}

// Supplies a main() with a QApplication, which the widgets and the qApp signals need. The moc
// include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFader)
#include "tst_fader.moc"
