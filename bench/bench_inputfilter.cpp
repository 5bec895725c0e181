// Cost of the application-wide input filter with many registered actions, and of a state change
// that many actions depend on.
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>
#include <cstdio>

namespace {

// Hands key presses and releases straight to eventFilter, past Qt's own event delivery, so the
// figure is the filter's cost alone. One round is two events, hence the division by 2 * rounds:
// 20,000 rounds average over 40,000 events. Rounds must be above 0.
double nanosecondsPerEvent(ActionHandler& handler, QWidget* target, int key, Qt::KeyboardModifiers modifiers,
                           int rounds)
{
    // Gives the events of a run strictly rising timestamps, 2 and 3 in the first round, so that no
    // two of them carry the same time.
    quint64 timestamp = 1;
    QElapsedTimer timer;
    qint64 elapsed = 0;
    for (int i = 0; i < rounds; ++i) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        press.setTimestamp(++timestamp);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        release.setTimestamp(++timestamp);
        // Started after both events are built, so their construction isn't counted. The processing
        // of posted events below falls outside the measured span too.
        timer.start();
        handler.eventFilter(target, &press);
        handler.eventFilter(target, &release);
        elapsed += timer.nsecsElapsed();
        // The posted continuous steps are not part of the filter's own cost.
        if (i % 64 == 0)
            QCoreApplication::processEvents();
    }
    // Up to 63 rounds may have passed since the last processing in the loop. Their posted events
    // are cleared here so that they don't run into the next measurement.
    QCoreApplication::processEvents();
    return double(elapsed) / (2.0 * rounds);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ActionHandler handler(&app);
    QWidget window;
    auto* target = new QWidget(&window);
    window.show();

    const Qt::KeyboardModifiers modifierChoices[] = {Qt::NoModifier, Qt::ControlModifier, Qt::AltModifier,
                                                     Qt::ShiftModifier | Qt::ControlModifier};
    int fired = 0;
    Action* last = nullptr;
    for (int i = 0; i < 1000; ++i) {
        const Qt::KeyboardModifiers modifiers = modifierChoices[i % 4];
        // Four modifier choices times 24 keys, F1 to F24, make 96 different inputs, so the 1,000
        // actions share them, about ten to an input. Action 5, for example, gets Ctrl+F2, and
        // action 96 has the same input as action 0.
        const int key = Qt::Key_F1 + (i / 4) % 24;
        const QString name = QStringLiteral("Action %1").arg(i);
        last = handler.createAction(name, TrString("Bench", "Action"), &window,
                                    ActionBinding(QKeySequence(QKeyCombination(modifiers, Qt::Key(key))), Qt::NoButton,
                                                  Qt::WindowShortcut, TriggerAction),
                                    ActionCondition(), {}, TrString());
        QObject::connect(last, &QAction::triggered, [&fired] { ++fired; });
    }
    // One more with an input no other action uses, registered last: the filter walks every action
    // before it finds this one.
    last = handler.createAction(QStringLiteral("Last"), TrString("Bench", "Action"), &window,
                                ActionBinding(QKeySequence(QKeyCombination(Qt::MetaModifier | Qt::AltModifier, Qt::Key_F24)),
                                              Qt::NoButton, Qt::WindowShortcut, TriggerAction),
                                ActionCondition(), {}, TrString());
    QObject::connect(last, &QAction::triggered, [&fired] { ++fired; });
    // Reads the keys back from the action, so the event sent below follows the binding if that is
    // changed above.
    const QKeyCombination lastKeys = last->binding(0).keySequence()[0];

    const int rounds = 20000;
    // Meta+Z is bound to no action here, so this run and the next go through the filter without a
    // match.
    nanosecondsPerEvent(handler, target, Qt::Key_Z, Qt::MetaModifier, rounds / 10); // warm-up
    const double none = nanosecondsPerEvent(handler, target, Qt::Key_Z, Qt::MetaModifier, rounds);
    // The same number of rounds as before, now with a match. The trigger count printed with the
    // result shows whether the event really fired; a 0 there would mean that the figure measures
    // something else.
    const double firing =
        nanosecondsPerEvent(handler, target, int(lastKeys.key()), lastKeys.keyboardModifiers(), rounds);
    std::printf("input filter, 1001 actions, event matching nothing: %.0f ns per event\n", none);
    std::printf("input filter, 1001 actions, event firing the last registered action: %.0f ns per event "
                "(%d triggers)\n",
                firing, fired);

    // The starting value false matters for the toggle loop below.
    ActionState state(&app, QStringLiteral("Bench State"), false);
    for (int i = 0; i < 300; ++i) {
        // These share one key, since no key event is sent any more. What counts is that their
        // conditions refer to the same state, so a change concerns all 300.
        handler.createAction(QStringLiteral("Dependent %1").arg(i), TrString("Bench", "Dependent"), &window,
                             ActionBinding(QKeySequence(Qt::Key_F1), TriggerAction), ActionCondition(&state, false),
                             {}, TrString());
    }
    const int toggles = 2000;
    QElapsedTimer timer;
    timer.start();
    // Starts with true against the initial false and then alternates, so each of the 2,000 calls
    // is a real change and not a repeat of the current value.
    for (int i = 0; i < toggles; ++i)
        state.setValue(i % 2 == 0);
    // Nanoseconds per toggle; the division by 1000 in the output turns them into microseconds.
    const double perToggle = double(timer.nsecsElapsed()) / toggles;
    std::printf("state toggle with 300 dependent actions: %.1f us per toggle\n", perToggle / 1000.0);
    return 0;
}
