/*
 * Drives an ActionHandler with a seeded stream of presses, releases, moves, visibility changes,
 * resets and deletions, and judges it only by the signals its actions emit. randomInput builds a
 * window and twelve actions, then takes 300 random steps. Monitor listens to each created action
 * and turns signals that arrive out of order into text, which the test checks after each step.
 * Some actions also carry a slot that changes states, deletes actions or restarts the handler
 * while a signal is being delivered. At the end the input is released and both the handler and
 * Monitor must agree that nothing is still running.
 */
#include "helper_HandlerFixture.h"

#include "actions/ActionState.h"

#include <QRandomGenerator>
#include <QVBoxLayout>
#include <functional>

// Random but repeatable input against a changing set of actions. Whatever happens, at most one
// exclusive continuous action runs, no action begins twice or ends without having begun, and once
// the input is let go every live action has ended.
class TestHandlerModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with randomInput by the _data suffix and runs the test once per row.
    void randomInput_data();
    void randomInput();
};

namespace {

// Keeps its own record of which actions run, built from signals alone, so it doesn't depend on the
// handler's bookkeeping. Violations are collected rather than asserted because QVERIFY inside a
// slot would only leave that slot.
struct Monitor
{
    // True between begin and end, false when idle. Destroyed actions have no entry, so each key
    // points to a live action.
    QHash<Action*, bool> begun;
    QSet<Action*> hovers;
    QStringList violations;

    // Hover actions may run beside another action and are left out: one hover and one blocking
    // action both begun give 1, not 2.
    int exclusiveBegun() const
    {
        int n = 0;
        for (auto it = begun.constBegin(); it != begun.constEnd(); ++it) {
            if (it.value() && !hovers.contains(it.key()))
                ++n;
        }
        return n;
    }

    void watch(Action* action, bool hover)
    {
        begun.insert(action, false);
        if (hover)
            hovers.insert(action);
        QObject::connect(action, &Action::continuousBegin, action, [this, action](Action::ContinuousUpdateData, Action*) {
            if (begun.value(action))
                violations.append(action->name() + " began twice");
            // Marked before counting, so the action that has just begun is included in the total.
            begun[action] = true;
            if (exclusiveBegun() > 1)
                violations.append(QStringLiteral("two exclusive actions active when %1 began").arg(action->name()));
        });
        QObject::connect(action, &Action::continuousUpdate, action, [this, action](Action::ContinuousUpdateData) {
            if (!begun.value(action))
                violations.append(action->name() + " updated while not active");
        });
        QObject::connect(action, &Action::continuousEnd, action, [this, action](Action::ContinuousUpdateData, Action*) {
            if (!begun.value(action))
                violations.append(action->name() + " ended without beginning");
            begun[action] = false;
        });
        // A deleted action is never told that it ended; it simply stops counting.
        QObject::connect(action, &QObject::destroyed, [this, action] {
            // By now only the QObject part of the action is left, so the pointer serves purely as
            // a key and must not be dereferenced.
            begun.remove(action);
            hovers.remove(action);
        });
    }
};

} // namespace

void TestHandlerModel::randomInput_data()
{
    QTest::addColumn<quint32>("seed");
    // The seed is in the row name, so a failing sequence can be run again by itself.
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestHandlerModel::randomInput()
{
    QFETCH(quint32, seed);
    // Every choice draws from this one generator, so adding or removing a single draw changes all
    // that follows for the same seed.
    QRandomGenerator random(seed);
    auto settle = [] {
        // Handling one event can post another; further rounds give those a chance to run too.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };

    // Everything the actions' receivers touch outlives the window that owns the actions.
    ActionState stateA(nullptr, "A", false);
    ActionState stateB(nullptr, "B", false);
    Monitor monitor;
    // Entries are never removed. A QPointer turns null when its action dies, so picks from this
    // list may be null.
    QList<QPointer<Action>> actions;
    ActionHandler handler(nullptr);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The margin leaves a strip where no child widget lies, so points such as (5, 5) hit the
    // window itself.
    layout->setContentsMargins(20, 20, 20, 20);
    QList<RecordingWidget*> widgets;
    for (int i = 0; i < 3; ++i) {
        auto* w = new RecordingWidget(&window);
        w->setMinimumSize(80, 60);
        layout->addWidget(w);
        widgets.append(w);
    }
    window.setMouseTracking(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow* handle = window.windowHandle();
    QWindow elsewhere;
    elsewhere.resize(40, 40);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));

    const QList<Qt::MouseButton> buttonChoices{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    int created = 0;

    std::function<void()> createOne = [&] {
        const int kind = random.bounded(4);
        const QString name = QStringLiteral("a%1").arg(created++);
        RecordingWidget* parent = widgets.at(random.bounded(int(widgets.size())));
        ActionCondition condition;
        if (random.bounded(3) == 0)
            condition = ActionCondition(random.bounded(2) ? &stateA : &stateB, false);
        // The second draw may repeat the first: left then left stays left, left then right gives
        // both.
        Qt::MouseButtons buttons = buttonChoices.at(random.bounded(3));
        if (random.bounded(3) == 0)
            buttons |= buttonChoices.at(random.bounded(3));
        const QKeySequence keys = random.bounded(4) == 0 ? QKeySequence(Qt::Key_Space) : QKeySequence();
        Action::ActionFlags flags;
        ActionBinding binding;
        if (kind == 0) {
            flags = Action::Hover;
            binding = ActionBinding(QKeySequence(), Qt::NoButton, Qt::WidgetWithChildrenShortcut, ContinuousAction);
        } else if (kind == 1) {
            flags = Action::Blocking;
            binding = ActionBinding(keys, buttons, Qt::WindowShortcut, ContinuousAction);
        } else if (kind == 2) {
            binding = ActionBinding(keys, buttons, Qt::WindowShortcut, ContinuousAction);
        } else {
            binding = ActionBinding(keys, buttons, Qt::WindowShortcut, TriggerAction);
        }
        Action* action =
            handler.createAction(name, TrString("T", name), parent, binding, condition, flags, TrString());
        actions.append(action);
        // Must come before disturb is connected: slots run in connection order, so the monitor
        // notes the begin before disturb can cause further signals.
        monitor.watch(action, kind == 0);
        // Receivers that disturb the registry in the middle of its signals.
        const int mischief = random.bounded(6);
        // mischief and action are copied because they are gone when createOne returns, long before
        // the signal fires. Values 4 and 5 do nothing, which leaves about a third of the actions
        // undisturbed.
        auto disturb = [&, mischief, action] {
            if (mischief == 0) {
                stateA.setValue(!stateA.value().toBool());
            } else if (mischief == 1 && !actions.isEmpty()) {
                QPointer<Action> victim = actions.at(random.bounded(int(actions.size())));
                // The sender is spared, since it is still emitting; its own removal is covered by
                // the deleteLater branch.
                if (victim && victim != action)
                    delete victim.data();
            } else if (mischief == 2) {
                action->deleteLater();
            } else if (mischief == 3) {
                handler.restartContinuousActions();
            }
        };
        if (kind == 3)
            connect(action, &QAction::triggered, action, disturb);
        else
            connect(action, &Action::continuousBegin, action, disturb);
    };
    for (int i = 0; i < 12; ++i)
        createOne();

    auto randomPoint = [&] {
        if (random.bounded(5) == 0)
            return QPoint(5, 5);
        RecordingWidget* w = widgets.at(random.bounded(int(widgets.size())));
        // Offsets reach at most (69, 49), inside the 80 by 60 minimum size.
        return w->mapTo(&window, QPoint(random.bounded(1, 70), random.bounded(1, 50)));
    };

    Qt::MouseButtons held;
    bool spaceDown = false;
    QPoint pointer(5, 5);
    for (int step = 0; step < 300; ++step) {
        switch (random.bounded(11)) {
        case 0:
        case 1: {
            const Qt::MouseButton b = buttonChoices.at(random.bounded(3));
            // A button already down is not pressed again; the step then does nothing.
            if (!(held & b)) {
                QTest::mousePress(handle, b, {}, pointer);
                held |= b;
            }
            break;
        }
        case 2:
        case 3: {
            const Qt::MouseButton b = buttonChoices.at(random.bounded(3));
            if (held & b) {
                QTest::mouseRelease(handle, b, {}, pointer);
                held &= ~b;
            }
            break;
        }
        case 4:
        case 5:
            pointer = randomPoint();
            QTest::mouseMove(handle, pointer);
            break;
        case 6:
            if (spaceDown)
                QTest::keyRelease(handle, Qt::Key_Space);
            else
                QTest::keyPress(handle, Qt::Key_Space);
            spaceDown = !spaceDown;
            break;
        case 7:
            // held and spaceDown stay as they are, so a release can arrive after the reset for a
            // press made before it.
            handler.resetInput();
            break;
        case 8: {
            RecordingWidget* w = widgets.at(random.bounded(int(widgets.size())));
            w->setVisible(!w->isVisible());
            break;
        }
        case 9: {
            QPointer<Action> victim = actions.at(random.bounded(int(actions.size())));
            // Deleting a null pointer is harmless, so a stale pick just adds an action. A live
            // victim may be running at this moment.
            delete victim.data();
            createOne();
            break;
        }
        case 10:
            if (random.bounded(2)) {
                stateB.setValue(!stateB.value().toBool());
            } else if (held) {
                // A release the application never sees.
                const Qt::MouseButton b = buttonChoices.at(random.bounded(3));
                if (held & b) {
                    // held is cleared although the main window got no release, so its next event
                    // for this button can be a second press.
                    QTest::mouseRelease(&elsewhere, b, {}, QPoint(5, 5));
                    held &= ~b;
                }
            }
            break;
        }
        // Settling only now and then lets pending work overlap with later steps.
        if (random.bounded(3) == 0)
            settle();
        QVERIFY2(monitor.violations.isEmpty(), qPrintable(monitor.violations.join(QStringLiteral("; "))));
        QVERIFY(monitor.exclusiveBegun() <= 1);
    }

    // Let go of everything.
    for (Qt::MouseButton b : buttonChoices) {
        if (held & b)
            QTest::mouseRelease(handle, b, {}, pointer);
    }
    if (spaceDown)
        QTest::keyRelease(handle, Qt::Key_Space);
    for (RecordingWidget* w : widgets)
        w->show();
    settle();
    // Inside the margin, so the pointer is over none of the widgets and hover has reason to end.
    QTest::mouseMove(handle, QPoint(3, 3));
    settle();
    // Buttons whose release went to the other window are no longer in held, so the loop above
    // skipped them; the reset covers those.
    handler.resetInput();
    settle();
    // A different point from the last, so this is a real move after the reset.
    QTest::mouseMove(handle, QPoint(4, 4));
    settle();

    QVERIFY2(monitor.violations.isEmpty(), qPrintable(monitor.violations.join(QStringLiteral("; "))));
    // Checks the handler's own view; the loop below checks what the signals said, hover actions
    // included.
    QCOMPARE(handler.activeContinuousAction(), nullptr);
    for (auto it = monitor.begun.constBegin(); it != monitor.begun.constEnd(); ++it)
        QVERIFY2(!it.value(), qPrintable(it.key()->name() + " never ended"));
}

QTEST_MAIN(TestHandlerModel)
#include "tst_handler_model.moc"
