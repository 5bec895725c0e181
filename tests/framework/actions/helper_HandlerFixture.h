/*
 * Support for tests that send input to a widget and watch what an action makes of it. A widget
 * counts the key and mouse events that reach it, a log stores an action's continuous signals in
 * order, and small helpers build bindings and send keys. The log has to be attached to the action
 * before the input is sent, since it sees only signals emitted after that.
 */
#pragma once

#include "actions/Action.h"
#include "actions/ActionHandler.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

// A widget that records what reached it, so a test can tell a consumed event from a delivered one.
class RecordingWidget : public QWidget
{
public:
    explicit RecordingWidget(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        // A plain widget has no focus policy, so it could not take focus by click or Tab.
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
    }
    int keyPresses = 0;
    int keyReleases = 0;
    int mousePresses = 0;
    int mouseReleases = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        ++keyPresses;
        // Accepting keeps the event from going on to the parent. sendKey then returns true here
        // too, so only the counter shows that the widget got the key.
        e->accept();
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        ++keyReleases;
        e->accept();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        ++mousePresses;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        ++mouseReleases;
        e->accept();
    }
};

// Records the continuous signals of one action and checks that they alternate properly.
struct ContinuousLog
{
    struct Entry
    {
        char kind; // 'b' begin, 'u' update, 'e' end
        Action::ContinuousUpdateData data;
        // The action passed along with a begin or an end; null for updates.
        Action* other;
    };
    QList<Entry> entries;
    int begins = 0;
    int ends = 0;
    bool active = false;
    // Stays set once a begin arrives while active or an end arrives while not active.
    bool brokenPairing = false;

    // The connections hold a pointer to this log and last as long as the action, so the log must
    // outlive every signal the action still emits.
    void watch(Action* action)
    {
        QObject::connect(action, &Action::continuousBegin, action,
                         [this](Action::ContinuousUpdateData d, Action* from) {
                             if (active)
                                 brokenPairing = true;
                             active = true;
                             ++begins;
                             entries.append({'b', d, from});
                         });
        QObject::connect(action, &Action::continuousUpdate, action, [this](Action::ContinuousUpdateData d) {
            entries.append({'u', d, nullptr});
        });
        QObject::connect(action, &Action::continuousEnd, action, [this](Action::ContinuousUpdateData d, Action* to) {
            if (!active)
                brokenPairing = true;
            active = false;
            ++ends;
            entries.append({'e', d, to});
        });
    }
    // The order of signals as one string: a begin, two updates and an end give "buue".
    QString kinds() const
    {
        QString s;
        for (const Entry& e : entries)
            s.append(QLatin1Char(e.kind));
        return s;
    }
    // Drops the entries only. The counters and the active flag stay, so an end after a clear still
    // pairs with its begin.
    void clear() { entries.clear(); }
};

// Sends a key event straight to a widget through the application, as a focused widget gets it.
inline bool sendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    bool autoRepeat = false)
{
    // Each event gets a later time than the one before, starting at 1001.
    static quint64 timestamp = 1000;
    // Printable ASCII keys carry their lower case text, even with Shift: Qt::Key_A (0x41) gives
    // "a". Others, such as Qt::Key_Escape, carry none.
    const QString text = (key >= 0x20 && key < 0x7f) ? QString(QChar(key)).toLower() : QString();
    QKeyEvent event(type, key, modifiers, 0, 0, 0, text, autoRepeat);
    event.setTimestamp(++timestamp);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

inline ActionBinding keyBinding(QKeySequence keys, int context = Qt::WindowShortcut, ActionType type = TriggerAction)
{
    return ActionBinding(keys, Qt::NoButton, context, type);
}

// Unlike keyBinding, this defaults to a continuous action.
inline ActionBinding buttonBinding(Qt::MouseButtons buttons, QKeySequence keys = QKeySequence(),
                                   int context = Qt::WindowShortcut, ActionType type = ContinuousAction)
{
    return ActionBinding(keys, buttons, context, type);
}
