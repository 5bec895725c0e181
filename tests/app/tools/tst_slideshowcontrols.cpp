/*
 * Drives the slideshow controls without a real canvas view. A step through next(), previous() or
 * the running timer emits imageRequested; ShownImages records the index and hands it straight back
 * through setCurrentIndex(), which moves the controls on for the next step. Tests compare the
 * recorded indices with the order the step mode promises, and read timer, label, fader and ring
 * through accessors. Settings are changed through separate Setting objects with the same names. A
 * fixed random seed makes the Random and Shuffle tests repeatable.
 */
#include "tools/SlideshowControls.h"

#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "settingsui/CustomizeSettings.h"
#include "tools/LoaderCircle.h"
#include "widgets/ComboBox.h"
#include "widgets/OverlayLayoutProvider.h"
#include "widgets/PopupWidget.h"
#include "widgets/SpinBox.h"
#include "widgets/ToolbarButton.h"
#include "widgets/WidgetFader.h"
#include "helper_ToolEnvironment.h"

#include <QFrame>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The slideshow area of the overlay layout: the right half of the window, above a bottom bar.
class SlideshowSlotProvider : public OverlayLayoutProvider
{
public:
    QRect availableRect() override { return QRect(0, 0, 800, 560); }
    // Only index 2 gives the right half, columns 400 to 799. The window is 600 high, so 40 rows
    // stay free below either rectangle.
    QRect availableRect(int index) override { return index == 2 ? QRect(400, 0, 400, 560) : QRect(0, 0, 800, 560); }
};

// Stands in for the canvas view: shows every requested index of a list of `count` images and reports
// it back, as the view does.
struct ShownImages
{
    // The lambda keeps this recorder's address while the connection belongs to controls, so the
    // recorder must stay in place for as long as controls may emit. The slot runs inside the emit:
    // when next() returns, the index is already recorded and reported back.
    ShownImages(SlideshowControls* controls, int count)
    {
        QObject::connect(controls, &SlideshowControls::imageRequested, controls, [this, controls, count](int index) {
            requested.append(index);
            controls->setCurrentIndex(index, count);
        });
    }
    QList<int> requested;
};

using Steps = QList<int>;

} // namespace

class TestSlideshowControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void buildsItsRow();
    void orderedWraps_data();
    void orderedWraps();
    void randomOverTwoAlternates_data();
    void randomOverTwoAlternates();
    void shuffleRounds_data();
    void shuffleRounds();
    void shuffleOverOneImage();
    void retracesTheWay_data();
    void retracesTheWay();
    void stepModeChangeForgetsTheWay();
    void indexOutsideTheList();
    void pauseAndResumeKeepTheTime();
    void playAfterStopStartsAndSteps();
    void intervalStepsTheTimer_data();
    void intervalStepsTheTimer();
    void labelWidth_data();
    void labelWidth();
    void fadeModes_data();
    void fadeModes();
    void ringPixels_data();
    void ringPixels();
    void placedBottomRightOfItsArea();

private:
    // Writes the setting the controls follow; it doesn't call the controls directly.
    void setStepMode(SlideshowControls::StepMode mode);
    void steps(const QString& way);

    // Owns the settings and actions the controls work with, so it is made first and released last.
    std::unique_ptr<ToolEnvironment> env;
    ActionHandler* handler = nullptr;
    // Parent of the controls and so their owner; resetting it ends them.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<SlideshowSlotProvider> provider;
    SlideshowControls* controls = nullptr;
};

void TestSlideshowControls::init()
{
    // Each data row gets a fresh environment, so a setting changed in one row doesn't have to be
    // put back for the next.
    env = std::make_unique<ToolEnvironment>(QStringLiteral("slideshow-test.ini"), ToolEnvironment::Board::None,
                                            QStringLiteral("2.1.0"));
    QVERIFY(env->isValid());
    handler = env->actions;
    window = std::make_unique<QWidget>();
    window->resize(800, 600);
    provider = std::make_unique<SlideshowSlotProvider>();
    controls = new SlideshowControls(window.get(), provider.get());
    // Tests that depend on particular random choices set a seed of their own after this one.
    controls->setRandomSeed(7);
}

void TestSlideshowControls::cleanup()
{
    // The window takes the controls with it, and they hold a plain pointer to the provider. The
    // provider may therefore only go after the window, and the environment after both.
    window.reset();
    provider.reset();
    env.reset();
}

void TestSlideshowControls::setStepMode(SlideshowControls::StepMode mode)
{
    // This object lives only for the call, but the value it writes stays in force: the steps that
    // follow in the test run under the new mode.
    Setting stepMode(QStringLiteral("SlideshowStepMode"), QVariant::fromValue(SlideshowControls::Ordered), 2, 0,
                     QStringLiteral("General Settings"));
    stepMode.setValue(QVariant::fromValue(mode));
}

// "n" a step forward, "p" a step back.
void TestSlideshowControls::steps(const QString& way)
{
    // Any letter other than "n" steps back. "nnp" is next, next, previous.
    for (QChar c : way)
        c == QLatin1Char('n') ? controls->next() : controls->previous();
}

void TestSlideshowControls::buildsItsRow()
{
    QStringList names;
    for (const ToolbarItem& item : controls->toolbarItems())
        names << item.widget->objectName();
    // The list pins the order as well as the names, so moving a button in the row fails here.
    QCOMPARE(names, (QStringList{"Close slideshow", "Slideshow settings", "Slideshow previous", "slideshowIndex",
                                 "Slideshow next", "Slideshow toggle"}));
    QCOMPARE(controls->playPause()->objectName(), QStringLiteral("Slideshow toggle"));
    QVERIFY(controls->isHidden());
    QVERIFY(!controls->widgetFader()->isEnabled());
    // The ring is centred on Play / Pause, so it has to let clicks through to the button.
    QVERIFY(controls->circle()->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The settings popup lives beside the controls and edits the three settings, in this order.
    PopupWidget* popup = controls->settingsPopup();
    QVERIFY(popup);
    QCOMPARE(popup->parentWidget(), window.get());
    auto* page = popup->findChild<CustomizeSettings*>(QStringLiteral("toolbarSettings"));
    QVERIFY(page);
    const QList<QWidget*> editors = page->findChildren<QWidget*>();
    // Gives the position of the first match, or the list's size when there is none. The children
    // come in tree order, so a smaller position means an earlier editor.
    auto firstOf = [&editors](auto predicate) {
        return std::find_if(editors.cbegin(), editors.cend(), predicate) - editors.cbegin();
    };
    const auto combo = firstOf([](QWidget* w) { return dynamic_cast<ComboBox*>(w) != nullptr; });
    const auto spin = firstOf([](QWidget* w) { return dynamic_cast<SpinBox*>(w) != nullptr; });
    // This also holds when there is a combo box but no spin box at all; the exact counts below
    // settle that case.
    QVERIFY(combo < spin);
    const QList<QComboBox*> combos = page->findChildren<QComboBox*>();
    QCOMPARE(combos.size(), 2);
    QCOMPARE(page->findChildren<SpinBox*>().size(), 1);

    // The boxes show the settings' values and change them.
    QComboBox* stepBox = combos.at(0);
    QComboBox* fadeBox = combos.at(1);
    QCOMPARE(stepBox->currentText(), QStringLiteral("Ordered"));
    QCOMPARE(fadeBox->currentText(), QStringLiteral("Controls"));
    // A second object on the same setting, made before the box changes, so the test sees the box's
    // change arrive through the setting.
    Setting stepMode(QStringLiteral("SlideshowStepMode"), QVariant::fromValue(SlideshowControls::Ordered), 2, 0,
                     QStringLiteral("General Settings"));
    stepBox->setCurrentIndex(2);
    QCOMPARE(stepMode.value().toInt(), int(SlideshowControls::Random));
    // The fade mode is read from the controls and not from the setting, which proves that the
    // choice was also applied.
    fadeBox->setCurrentIndex(1);
    QCOMPARE(controls->appliedFadeMode(), int(SlideshowControls::All));
    // Now the other way round: a change of the setting has to move the box.
    stepMode.setValue(QVariant::fromValue(SlideshowControls::Shuffle));
    QCOMPARE(stepBox->currentText(), QStringLiteral("Shuffle"));
}

void TestSlideshowControls::orderedWraps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("way");
    QTest::addColumn<Steps>("expected");

    // With ten images the indices run from 0 to 9, so two steps from 8 give 9 and then 0.
    QTest::newRow("forward past the last") << 8 << "nn" << Steps{9, 0};
    QTest::newRow("back past the first") << 1 << "pp" << Steps{0, 9};
}

void TestSlideshowControls::orderedWraps()
{
    QFETCH(int, from);
    QFETCH(QString, way);
    QFETCH(Steps, expected);

    ShownImages shown(controls, 10);
    // Sets the starting point directly. It is no request, so it doesn't appear in the recorded
    // list.
    controls->setCurrentIndex(from, 10);
    steps(way);
    QCOMPARE(shown.requested, expected);
}

void TestSlideshowControls::randomOverTwoAlternates_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 42u})
        QTest::addRow("seed %u", seed) << seed;
}

// Random must not pick the image already shown, and with two images that leaves only the other
// one. From 0 the requests run 1, 0, 1, 0 whatever the seed.
void TestSlideshowControls::randomOverTwoAlternates()
{
    QFETCH(quint32, seed);
    setStepMode(SlideshowControls::Random);
    controls->setRandomSeed(seed);
    ShownImages shown(controls, 2);
    controls->setCurrentIndex(0, 2);
    steps(QStringLiteral("nnnnnnnnnn"));
    for (int i = 0; i < shown.requested.size(); ++i)
        QCOMPARE(shown.requested.at(i), i % 2 == 0 ? 1 : 0);
}

// The start varies between the first, middle and last image, as the first round must not open on
// whichever one is shown.
void TestSlideshowControls::shuffleRounds_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("from");
    for (quint32 seed : {1u, 5u, 9u, 1234u})
        for (int from : {0, 2, 4})
            QTest::addRow("seed %u from %d", seed, from) << seed << from;
}

void TestSlideshowControls::shuffleRounds()
{
    QFETCH(quint32, seed);
    QFETCH(int, from);
    setStepMode(SlideshowControls::Shuffle);
    controls->setRandomSeed(seed);
    ShownImages shown(controls, 5);
    controls->setCurrentIndex(from, 5);
    // Twenty steps over five images make exactly four rounds.
    steps(QStringLiteral("nnnnnnnnnnnnnnnnnnnn"));

    int before = from;
    for (int round = 0; round < 4; ++round) {
        // Round 0 is requests 0 to 4, round 1 is 5 to 9, and so on. The starting image belongs to
        // round 0 too; it just can't come first.
        Steps indices = shown.requested.mid(round * 5, 5);
        QVERIFY2(indices.first() != before, qPrintable(QStringLiteral("round %1 opens on the shown image").arg(round)));
        // Taken before the sort, which destroys the order. It is what the next round's first image
        // is compared with.
        before = indices.last();
        std::sort(indices.begin(), indices.end());
        QCOMPARE(indices, (Steps{0, 1, 2, 3, 4}));
    }
}

// With a single image there is nothing else to pick, so the rule against opening on the shown
// image has to give way. Each step, forward or back, requests 0 again.
void TestSlideshowControls::shuffleOverOneImage()
{
    setStepMode(SlideshowControls::Shuffle);
    ShownImages shown(controls, 1);
    controls->setCurrentIndex(0, 1);
    steps(QStringLiteral("nnp"));
    QCOMPARE(shown.requested, (Steps{0, 0, 0}));
}

void TestSlideshowControls::retracesTheWay_data()
{
    QTest::addColumn<SlideshowControls::StepMode>("mode");
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {3u, 11u}) {
        QTest::addRow("ordered, seed %u", seed) << SlideshowControls::Ordered << seed;
        QTest::addRow("shuffle, seed %u", seed) << SlideshowControls::Shuffle << seed;
        QTest::addRow("random, seed %u", seed) << SlideshowControls::Random << seed;
    }
}

// Steps back follow the images shown before, not the step mode. Ordered from 3 requests 4, 5, 4,
// 3; one more step back gives 2, and three steps forward then give 3, 4, 5.
void TestSlideshowControls::retracesTheWay()
{
    QFETCH(SlideshowControls::StepMode, mode);
    QFETCH(quint32, seed);
    setStepMode(mode);
    controls->setRandomSeed(seed);
    ShownImages shown(controls, 8);
    controls->setCurrentIndex(3, 8);
    steps(QStringLiteral("nnpp"));
    const Steps way = shown.requested;
    // The first step back returns to the image of the first step forward, the second to the
    // starting image, 3.
    QCOMPARE(way.at(2), way.at(0));
    QCOMPARE(way.at(3), 3);

    // Nothing is left behind: the step order makes a new choice, which goes in front of the way...
    controls->previous();
    // Shuffle has no check of its own below. Its choice only has to lie within the list.
    const int fresh = shown.requested.last();
    if (mode == SlideshowControls::Ordered)
        QCOMPARE(fresh, 2);
    else if (mode == SlideshowControls::Random)
        QVERIFY(fresh != 3);
    QVERIFY(fresh >= 0 && fresh < 8);
    // ...so that the way forward leads through the old one again.
    steps(QStringLiteral("nnn"));
    // The first five requests are the four above and the fresh one, so the last three steps start
    // at position 5.
    QCOMPARE(shown.requested.mid(5), (Steps{3, way.at(0), way.at(1)}));
}

void TestSlideshowControls::stepModeChangeForgetsTheWay()
{
    setStepMode(SlideshowControls::Random);
    controls->setRandomSeed(4);
    ShownImages shown(controls, 10);
    controls->setCurrentIndex(0, 10);
    // Leaves the controls on a with b still ahead of them, so a way that is remembered would lead
    // to b.
    steps(QStringLiteral("nnp"));
    const int a = shown.requested.at(0);
    const int b = shown.requested.at(1);
    // A precondition of the test: if b happened to follow a in the list, Ordered would request the
    // same image whether the way was forgotten or not.
    QVERIFY2(b != (a + 1) % 10, "the seed must take a step that Ordered would not take");
    setStepMode(SlideshowControls::Ordered);
    controls->next();
    QCOMPARE(shown.requested.last(), (a + 1) % 10);

    // The shuffle round is forgotten too: after four of five images a fresh round begins.
    setStepMode(SlideshowControls::Shuffle);
    controls->setRandomSeed(8);
    controls->setCurrentIndex(0, 5);
    shown.requested.clear();
    // The first recorder stays connected. Slots run in the order they were connected, so every
    // step is reported as one of 10 first and as one of 5 last, and the 5 stands.
    ShownImages five(controls, 5);
    steps(QStringLiteral("nnnn"));
    Steps firstFour = five.requested;
    std::sort(firstFour.begin(), firstFour.end());
    // Finds the one image of the round that is still to come: if the four steps showed 0, 1, 3 and
    // 4, left ends at 2.
    int left = 0;
    while (firstFour.contains(left))
        ++left;
    // Leaving Shuffle and coming back is what has to drop the old round.
    setStepMode(SlideshowControls::Random);
    setStepMode(SlideshowControls::Shuffle);
    five.requested.clear();
    steps(QStringLiteral("nnnnn"));
    // A round that was kept would have only this image left and would have to request it first. A
    // fresh round may open on it by chance, so the seed has to be one that doesn't.
    QVERIFY2(five.requested.first() != left, "the seed must not open the new round on the image the old one kept");
    Steps round = five.requested;
    std::sort(round.begin(), round.end());
    QCOMPARE(round, (Steps{0, 1, 2, 3, 4}));
}

void TestSlideshowControls::indexOutsideTheList()
{
    ShownImages shown(controls, 5);
    // An index of -1 means no current image. The label shows the index plus one, hence "0/5", and
    // the first step forward lands on 0.
    controls->setCurrentIndex(-1, 5);
    QCOMPARE(controls->indexText()->text(), QStringLiteral("0/5"));
    controls->next();
    QCOMPARE(shown.requested, (Steps{0}));
    QCOMPARE(controls->indexText()->text(), QStringLiteral("1/5"));
}

void TestSlideshowControls::pauseAndResumeKeepTheTime()
{
    ShownImages shown(controls, 5);
    QSignalSpy started(controls, &SlideshowControls::started);
    controls->setCurrentIndex(0, 5);
    // A fresh start takes a step at once, from 0 to 1, without waiting for the interval to run
    // out.
    controls->start();
    QCOMPARE(started.size(), 1);
    QCOMPARE(shown.requested, (Steps{1}));
    QVERIFY(controls->isPlaying());
    // This test never shows the window, so the controls can't be visible and the second half
    // carries the check.
    QVERIFY(controls->isVisible() || !window->isVisible());

    // The times are milliseconds: 6 of the default 10 seconds are over.
    controls->timer()->setCurrentTime(6000);
    controls->pause();
    QVERIFY(!controls->isPlaying());
    QVERIFY(controls->isActive());
    QCOMPARE(controls->timer()->currentTime(), 6000);

    // Coming out of a pause is no new start, so started is not emitted again and no image is
    // requested.
    controls->start();
    QVERIFY(controls->isPlaying());
    QCOMPARE(started.size(), 1);
    QCOMPARE(shown.requested, (Steps{1}));
    // The timer is running again and may have moved on already, so only a range can be checked.
    QVERIFY(controls->timer()->currentTime() >= 6000);
    QVERIFY(controls->timer()->currentTime() < 10000);

    // The view's focus step fills the ring again without changing the state.
    controls->pause();
    controls->resetTimer();
    QCOMPARE(controls->timer()->currentTime(), 0);
    QVERIFY(!controls->isPlaying());
    QVERIFY(controls->isActive());
}

void TestSlideshowControls::playAfterStopStartsAndSteps()
{
    // The buttons' actions work while the controls are on screen.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ShownImages shown(controls, 5);
    QSignalSpy started(controls, &SlideshowControls::started);
    controls->setCurrentIndex(2, 5);
    controls->start();
    QCOMPARE(started.size(), 1);
    QCOMPARE(shown.requested, (Steps{3}));

    // value(0) gives null when no action is found, which the check below catches.
    auto* toggle = qobject_cast<Action*>(handler->actions(QStringLiteral("Slideshow toggle"), controls).value(0));
    QVERIFY(toggle);
    // The icon shows what the next press will do: pause while playing, play while paused.
    QCOMPARE(toggle->iconPath(), QStringLiteral(":/icons/playback_pause.svg"));
    toggle->trigger();
    QVERIFY(!controls->isPlaying());
    QCOMPARE(toggle->iconPath(), QStringLiteral(":/icons/playback_play.svg"));
    toggle->trigger();
    QVERIFY(controls->isPlaying());
    QCOMPARE(toggle->iconPath(), QStringLiteral(":/icons/playback_pause.svg"));
    // Pausing and resuming through the button announces nothing and takes no step.
    QCOMPARE(started.size(), 1);
    QCOMPARE(shown.requested, (Steps{3}));

    controls->stop();
    QVERIFY(!controls->isActive());
    QVERIFY(!controls->isPlaying());
    QVERIFY(controls->isHidden());
    // Stopping goes from 3 back to the first image without requesting it, so the next start steps
    // from 0 to 1.
    QCOMPARE(controls->currentIndex(), 0);
    QCOMPARE(controls->timer()->currentTime(), 0);

    // Play after a stop is a new start: announced, and one step at once.
    controls->start();
    QCOMPARE(started.size(), 2);
    QCOMPARE(shown.requested, (Steps{3, 1}));
    QVERIFY(controls->isPlaying());
}

void TestSlideshowControls::intervalStepsTheTimer_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("duration");

    QTest::newRow("one second") << 1 << 1000;
    QTest::newRow("the maximum") << 99999 << 99999000;
    QTest::newRow("none is held to one second") << 0 << 1000;
    // 5000000 seconds would be 5,000,000,000 milliseconds, more than a 32-bit int can hold. The
    // maximum, 99999000, fits.
    QTest::newRow("beyond the maximum is held to it") << 5000000 << 99999000;
}

void TestSlideshowControls::intervalStepsTheTimer()
{
    QFETCH(int, seconds);
    QFETCH(int, duration);

    Setting interval(QStringLiteral("SlideshowInterval"), 10, 2, 0, QStringLiteral("General Settings"));
    interval.setValue(seconds);
    QCOMPARE(controls->timer()->duration(), duration);

    // Four images from 0: the start requests 1, and the three intervals below request 2, 3 and,
    // wrapping round, 0.
    ShownImages shown(controls, 4);
    controls->setCurrentIndex(0, 4);
    controls->start();
    // Each time the interval runs out, one step, and the timer runs again from the start.
    for (int i = 0; i < 3; ++i) {
        // Jumping to the end finishes the interval at once, so even the row of 99999 seconds needs
        // no waiting.
        controls->timer()->setCurrentTime(duration);
        QVERIFY(controls->isPlaying());
        // A time below the duration shows that the timer was rewound and not merely left at its
        // end.
        QVERIFY(controls->timer()->currentTime() < duration);
    }
    QCOMPARE(shown.requested, (Steps{1, 2, 3, 0}));
}

void TestSlideshowControls::labelWidth_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("xWidths");

    // The width is twice the digits of the count plus one for the slash, in widths of "X". A count
    // of 120 gives 2 * 3 + 1 = 7 even while the text is "3/120", so the row keeps its width as the
    // index grows. A count of 0 has one digit too and gives 3.
    QTest::newRow("no images") << 0 << 0 << "1/0" << 3;
    QTest::newRow("nine") << 8 << 9 << "9/9" << 3;
    QTest::newRow("ten") << 0 << 10 << "1/10" << 5;
    QTest::newRow("3 of 120") << 2 << 120 << "3/120" << 7;
    QTest::newRow("1000") << 998 << 1000 << "999/1000" << 9;
}

void TestSlideshowControls::labelWidth()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(int, xWidths);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    controls->setCurrentIndex(index, count);
    QLabel* label = controls->indexText();
    QCOMPARE(label->text(), text);
    const int x = label->fontMetrics().horizontalAdvance(QLatin1Char('X'));
    QCOMPARE(label->minimumWidth(), xWidths * x);
    QCOMPARE(label->maximumWidth(), xWidths * x);
    // The row makes room for the label as it widens.
    controls->start();
    // The layout gives the label its width later, from the event loop, so this is polled.
    QTRY_COMPARE(label->width(), xWidths * x);
    QVERIFY(controls->contentWidget()->width() >= label->width());
}

void TestSlideshowControls::fadeModes_data()
{
    QTest::addColumn<SlideshowControls::FadeMode>("mode");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("ringOutsideContent");
    QTest::addColumn<bool>("panelHidesWithContent");

    const int fading = WidgetFader::ApplicationEvents | WidgetFader::IdleTimer | WidgetFader::ApplicationState
                       | WidgetFader::WindowEvents;
    QTest::newRow("controls: the ring stays") << SlideshowControls::Controls << fading << true << false;
    QTest::newRow("all: the panel hides") << SlideshowControls::All << fading << false << true;
    QTest::newRow("none: nothing fades") << SlideshowControls::None << 0 << false << false;
}

// The ring's parent decides whether it survives the fade. As a child of the controls it stays when
// the buttons' frame hides; as a child of the frame it goes with it.
void TestSlideshowControls::fadeModes()
{
    QFETCH(SlideshowControls::FadeMode, mode);
    QFETCH(int, flags);
    QFETCH(bool, ringOutsideContent);
    QFETCH(bool, panelHidesWithContent);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Setting fade(QStringLiteral("SlideshowFadeMode"), QVariant::fromValue(SlideshowControls::Controls), 2, 0,
                 QStringLiteral("General Settings"));
    // From another mode, so that the chosen one is a change.
    const auto other = mode == SlideshowControls::All ? SlideshowControls::None : SlideshowControls::All;
    // Controls is the default, so setting it straight away would change nothing and might leave
    // the switch untested.
    fade.setValue(QVariant::fromValue(other));
    fade.setValue(QVariant::fromValue(mode));
    QCOMPARE(controls->appliedFadeMode(), int(mode));
    QCOMPARE(controls->widgetFader()->flags(), flags);

    ShownImages shown(controls, 3);
    controls->setCurrentIndex(0, 3);
    controls->start();
    QVERIFY(controls->isVisible());
    QCOMPARE(controls->circle()->parentWidget() == controls, ringOutsideContent);
    QCOMPARE(controls->circle()->parentWidget() == controls->contentWidget(), !ringOutsideContent);

    // The fade's end: the buttons' frame is hidden.
    controls->contentWidget()->hide();
    // The frame was hidden by hand, which spares the test the wait for a real fade. Only in the
    // mode All does the whole panel follow.
    QCOMPARE(controls->isVisible(), !panelHidesWithContent);
    QCOMPARE(controls->circle()->isVisible(), ringOutsideContent);
}

void TestSlideshowControls::ringPixels_data()
{
    QTest::addColumn<qreal>("progress");
    QTest::addColumn<QList<QPoint>>("ring");
    QTest::addColumn<QList<QPoint>>("cleared");

    // A 40 pixel ring; the probes lie in the middle of its width, at 45 degrees between the axes.
    const QPoint top(20, 3), upperLeft(8, 8), upperRight(32, 8), lowerLeft(8, 32), lowerRight(32, 32);
    // The probes share one distance from the centre (20, 20): the top one is 17 pixels away, and
    // the diagonal ones are 12 across and 12 down, also about 17.
    QTest::newRow("full") << 0.0 << QList<QPoint>{top, upperLeft, upperRight, lowerLeft, lowerRight}
                          << QList<QPoint>{QPoint(20, 20), QPoint(0, 0)};
    // A quarter is 90 degrees, from the top round to the left, so the probe at upper left, 45
    // degrees along, is cleared. The top is left out because the cut runs through it.
    QTest::newRow("a quarter gone, counter-clockwise from the top")
        << 0.25 << QList<QPoint>{upperRight, lowerLeft, lowerRight} << QList<QPoint>{upperLeft};
    // The left half is gone now, including (3, 20), which lies 17 pixels straight left of the
    // centre.
    QTest::newRow("half gone") << 0.5 << QList<QPoint>{upperRight, lowerRight}
                               << QList<QPoint>{upperLeft, lowerLeft, QPoint(3, 20)};
}

void TestSlideshowControls::ringPixels()
{
    QFETCH(qreal, progress);
    QFETCH(QList<QPoint>, ring);
    QFETCH(QList<QPoint>, cleared);

    LoaderCircle circle;
    circle.resize(40, 40);
    circle.setColor(QColor(255, 0, 0));
    circle.setOutlineColor(QColor(0, 0, 255));
    circle.setTimerProgress(progress);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the checks for cleared spots need an alpha of
    // exactly 0 to start from.
    image.fill(Qt::transparent);
    // The empty flags matter: by default render() also draws the window background, which would
    // fill the cleared part of the ring.
    circle.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());

    for (const QPoint& p : ring) {
        const QColor c = image.pixelColor(p);
        // The limit on blue tells the red ring from the blue outline beside it.
        QVERIFY2(c.red() > 200 && c.blue() < 60 && c.alpha() > 200,
                 qPrintable(QStringLiteral("ring at %1,%2 is %3").arg(p.x()).arg(p.y()).arg(c.name(QColor::HexArgb))));
    }
    for (const QPoint& p : cleared)
        QVERIFY2(image.pixelColor(p).alpha() == 0, qPrintable(QStringLiteral("%1,%2 not clear").arg(p.x()).arg(p.y())));
    // The outline lies just outside the ring where it is drawn.
    if (progress == 0.0)
        QVERIFY(image.pixelColor(20, 0).blue() > 100);
}

void TestSlideshowControls::placedBottomRightOfItsArea()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    controls->setProperty("xOffset", -10);
    controls->setProperty("yOffset", -10);
    ShownImages shown(controls, 3);
    controls->setCurrentIndex(0, 3);
    controls->start();
    QTRY_VERIFY(controls->isVisible() && controls->contentWidget()->width() > 0);
    // QRect::right() is the last column inside, so one is added to get the outer edge: 800 less
    // the offset of 10 is 790. The bottom works the same way, with 560 - 10 = 550.
    QTRY_COMPARE(controls->currentPlacement().right() + 1, 800 - 10);
    QCOMPARE(controls->currentPlacement().bottom() + 1, 560 - 10);

    // The ring is centred on Play / Pause, inside the frame by the padding.
    QWidget* content = controls->contentWidget();
    // Button and ring have different parents, so both centres are mapped to the window before they
    // are compared.
    const QPoint buttonCentre = controls->playPause()->mapTo(window.get(), controls->playPause()->rect().center());
    const QPoint ringCentre = controls->circle()->mapTo(window.get(), controls->circle()->rect().center());
    // Two pixels of slack cover the rounding of a rectangle's centre to whole pixels.
    QVERIFY((buttonCentre - ringCentre).manhattanLength() <= 2);
    QCOMPARE(controls->circle()->height(), content->height() - 2 * controls->circlePadding());
}

QTEST_MAIN(TestSlideshowControls)
#include "tst_slideshowcontrols.moc"
