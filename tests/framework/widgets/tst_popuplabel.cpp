/*
 * Checks how PopupLabel shows, replaces, queues and drops messages over a window. A message passed
 * to showMessage is shown at once, replaces the current one or waits in the queue, depending on
 * its category, on a running fade and on whether the window is hidden. The tests steer time
 * through the fader's property animation: they jump to its end to bring up the next message, or
 * pause it at a chosen moment to read the opacity.
 */
#include "widgets/PopupLabel.h"
#include "widgets/WidgetFader.h"

#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// A popup label over a shown window. Fades are ended by hand (the fader's own end signal after
// its content is hidden), so nothing here waits for time to pass.
class TestPopupLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Run around each data row too, so the label always starts with an empty queue.
    void init();
    void cleanup();

    void sameCategoryReplacesAtOnce();
    void otherCategoryWaitsForTheFadeOut();
    void sameTextAndDetailQueuedTwiceKeepsOneWithTheNewerFields();
    void holdsThenFadesOverTheLast300Ms_data();
    void holdsThenFadesOverTheLast300Ms();
    void waitsWhileTheWindowIsHidden();
    void messageBeforeTheFirstShowComesWithTheWindow();
    void untimedMessageStaysUntilTheNextOne();
    void clearDropsEverything();

private:
    void finishFade();
    QPropertyAnimation* animation() const;

    std::unique_ptr<QWidget> window;
    // Owned by the window, which deletes it.
    PopupLabel* label = nullptr;
};

void TestPopupLabel::init()
{
    window = std::make_unique<QWidget>();
    window->resize(500, 400);
    label = new PopupLabel(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// The label dies with the window, so the pointer is cleared to keep it from dangling.
void TestPopupLabel::cleanup()
{
    window.reset();
    label = nullptr;
}

// Searched for on each call, so the tests get the animation the fader holds at that moment. The
// result is null if there is none.
QPropertyAnimation* TestPopupLabel::animation() const
{
    return label->widgetFader()->findChild<QPropertyAnimation*>();
}

// Brings the current message to its end, after which the label shows the next one in the queue or
// hides.
void TestPopupLabel::finishFade()
{
    QPropertyAnimation* running = animation();
    QVERIFY(running);
    // Reaching the full duration stops a running animation, and Qt then emits finished just as if
    // the time had passed.
    running->setCurrentTime(running->duration());
    // Lets queued follow-up work run before the caller looks at the label.
    QCoreApplication::processEvents();
}

void TestPopupLabel::sameCategoryReplacesAtOnce()
{
    label->showMessage("Always on bottom", "Always on bottom enabled", "CTRL+SHIFT+B", ":/yf/icons/alwaysonbottom_on.svg", 2000);
    QVERIFY(label->isVisible());
    // One animation covers the whole display time, so the fader counts as fading even while the
    // label is still opaque.
    QVERIFY(label->widgetFader()->isFading());
    // Same category as the message on display: it takes over without waiting and never enters the
    // queue.
    label->showMessage("Always on bottom", "Always on bottom disabled", "CTRL+SHIFT+B", ":/yf/icons/alwaysonbottom_off.svg", 2000);
    QCOMPARE(label->shownText(), QString("Always on bottom disabled"));
    QCOMPARE(label->shownIconPath(), QString(":/yf/icons/alwaysonbottom_off.svg"));
    QVERIFY(label->queuedMessages().isEmpty());
}

void TestPopupLabel::otherCategoryWaitsForTheFadeOut()
{
    label->showMessage("Always on bottom", "Always on bottom enabled", "B", ":/yf/icons/alwaysonbottom_on.svg", 2000);
    label->showMessage("Window", "Window locked", "L", ":/yf/icons/lock.svg", 2000);
    QCOMPARE(label->shownText(), QString("Always on bottom enabled"));
    QCOMPARE(label->queuedMessages().size(), 1);
    // The first message ends and the queued one takes its place, so the label stays visible.
    finishFade();
    QCOMPARE(label->shownCategory(), QString("Window"));
    QCOMPARE(label->shownText(), QString("Window locked"));
    QVERIFY(label->isVisible());
    QVERIFY(label->queuedMessages().isEmpty());
    // With the queue empty, the end of the second message hides the label.
    finishFade();
    QVERIFY(label->isHidden());
}

void TestPopupLabel::sameTextAndDetailQueuedTwiceKeepsOneWithTheNewerFields()
{
    label->showMessage("A", "First", "1", ":/yf/icons/check.svg", 2000);
    label->showMessage("B", "Waiting", "2", ":/yf/icons/lock.svg", 2000);
    // Matches the waiting entry in text and detail, so that entry takes over the new icon and
    // duration instead of being followed by a duplicate.
    label->showMessage("B", "Waiting", "2", ":/yf/icons/unlock.svg", 500);
    QCOMPARE(label->queuedMessages().size(), 1);
    QCOMPARE(label->queuedMessages().first().iconPath, QString(":/yf/icons/unlock.svg"));
    QCOMPARE(label->queuedMessages().first().durationMs, 500);
    finishFade();
    QCOMPARE(label->shownIconPath(), QString(":/yf/icons/unlock.svg"));
    // The updated duration is the one that drives the display: 500, not the 2000 queued first.
    QCOMPARE(animation()->duration(), 500);
}

// With a duration of 2000 the fade begins at 2000 - 300 = 1700, which is the last moment expected
// to be fully opaque; 1850 is halfway through it.
void TestPopupLabel::holdsThenFadesOverTheLast300Ms_data()
{
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("start") << 0 << true;
    QTest::newRow("middle") << 1000 << true;
    QTest::newRow("fade starts") << 1700 << true;
    QTest::newRow("fading") << 1850 << false;
    QTest::newRow("end") << 2000 << false;
}

void TestPopupLabel::holdsThenFadesOverTheLast300Ms()
{
    QFETCH(int, elapsed);
    QFETCH(bool, opaque);
    label->showMessage("Maximize", "Maximize enabled", "CTRL+F", ":/yf/icons/maximize_on.svg", 2000);
    QPropertyAnimation* running = animation();
    QCOMPARE(running->duration(), 2000);
    // Paused first, so that real time cannot move the animation between setting the moment and
    // reading its value.
    running->pause();
    running->setCurrentTime(elapsed);
    QCOMPARE(qFuzzyCompare(running->currentValue().toDouble(), 1.0), opaque);
}

// Hiding the window suspends the label: a message sent meanwhile is queued although nothing is on
// display, and comes up once the window is back.
void TestPopupLabel::waitsWhileTheWindowIsHidden()
{
    window->hide();
    QVERIFY(label->isSuspended());
    label->showMessage("Window", "Window locked", "L", ":/yf/icons/lock.svg", 2000);
    QVERIFY(label->isHidden());
    QCOMPARE(label->queuedMessages().size(), 1);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(!label->isSuspended());
    QCOMPARE(label->shownText(), QString("Window locked"));
    QVERIFY(label->isVisible());
}

// Uses its own window because the one from init() has already been shown.
void TestPopupLabel::messageBeforeTheFirstShowComesWithTheWindow()
{
    // A window being built has never been hidden: the label takes the message at once.
    QWidget building;
    building.resize(500, 400);
    auto* early = new PopupLabel(&building);
    early->showMessage("Canvas", "Canvas locked", "R", ":/yf/icons/lock.svg", 2000);
    building.show();
    QVERIFY(QTest::qWaitForWindowExposed(&building));
    QCOMPARE(early->shownCategory(), QString("Canvas"));
    QCOMPARE(early->shownText(), QString("Canvas locked"));
    QVERIFY(early->isVisible());
}

void TestPopupLabel::untimedMessageStaysUntilTheNextOne()
{
    // A duration of -1 starts no fade, so the message has no end of its own.
    label->showMessage("Overlay", "Click on a window to attach Brimlow", "", ":/yf/icons/alwaysontop_on.svg", -1);
    QVERIFY(label->isVisible());
    QVERIFY(!label->widgetFader()->isFading());
    label->showMessage("Window", "Window locked", "L", ":/yf/icons/lock.svg", 2000);
    // The category differs, yet the new message does not wait: there is no running fade to wait
    // for.
    QCOMPARE(label->shownText(), QString("Window locked"));
    QVERIFY(label->queuedMessages().isEmpty());
}

// One message is on display and one is waiting, so both kinds of state have to go, along with the
// running fade.
void TestPopupLabel::clearDropsEverything()
{
    label->showMessage("A", "First", "1", ":/yf/icons/check.svg", 2000);
    label->showMessage("B", "Second", "2", ":/yf/icons/check.svg", 2000);
    label->clear();
    QVERIFY(label->isHidden());
    QVERIFY(label->queuedMessages().isEmpty());
    QVERIFY(!label->widgetFader()->isFading());
}

QTEST_MAIN(TestPopupLabel)
#include "tst_popuplabel.moc"
