/*
 * Declares a fader that lives as a child of its target and works through a replaceable delegate.
 * Callers configure it with flags and time-outs, then call fade() for an animated change or wake()
 * for an immediate one.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class QPropertyAnimation;
class QTimer;
class WidgetFaderDelegate;

// Fades a widget out and in, hides it when a fade-out ends and shows it before a fade-in, and
// fades it out by itself on idle, on deactivation or over a chosen area, waking it on input.
class WidgetFader : public QObject
{
    Q_OBJECT
public:
    enum FadeDirection
    {
        FadeIn = 0,
        FadeOut = 1
    };
    Q_ENUM(FadeDirection)

    enum ActivityFlag
    {
        // Values are single bits to be combined, for example 0x5 for TargetEvents with IdleTimer.
        TargetEvents = 0x1,
        ApplicationEvents = 0x2,
        IdleTimer = 0x4,
        ApplicationState = 0x8,
        WindowEvents = 0x10
    };

    explicit WidgetFader(QWidget* target);
    WidgetFader(QWidget* target, WidgetFaderDelegate* delegate);

    void fade(FadeDirection direction);
    // Works on a disabled fader too; wakeIfEnabled() is the variant that checks.
    void wake();
    void wakeIfEnabled();
    void resetOpacity();
    bool isFading() const;

    void setFlags(int flags);
    int flags() const { return activityFlags; }
    void setFadeDuration(int ms);
    int fadeDuration() const;
    // Does not start the timer by itself.
    void setIdleTimeout(int ms);
    void setFadeTarget(QWidget* area);
    void addWatchedObject(QWidget* widget);
    void setShadow(double blurRadius, QPointF offset, QColor color);
    void setFadeDelay(int ms);
    void setEnabled(bool enabled);
    bool isEnabled() const { return faderEnabled; }

    WidgetFaderDelegate* delegate() const { return faderDelegate; }
    QTimer* idleTimer() const { return timer; }

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void aboutToShow();
    void finishedFading(WidgetFader::FadeDirection direction);

private:
    void onIdleTimeout();
    void onApplicationStateChanged(Qt::ApplicationState state);
    void onAnimationFinished();
    void fadeOutIfAllowed();
    void showTarget();
    void restartIdleTimer();
    bool idleTimerActive() const;
    static bool pointerOver(QWidget* widget);

    // Guarded, because slots run during a show may delete the target.
    QPointer<QWidget> target;
    QList<QPointer<QWidget>> watchedObjects;
    QPropertyAnimation* animation = nullptr;
    // Set to null when the delegate is destroyed, so test it before use.
    WidgetFaderDelegate* faderDelegate = nullptr;
    int activityFlags = 0;
    // While the pointer is over this widget, filtered events fade the target out instead of waking
    // it.
    QPointer<QWidget> fadeTarget;
    QTimer* timer = nullptr;
    bool faderEnabled = true;
    // Kept so that setFlags() can tell whether it is connected and can disconnect again.
    QMetaObject::Connection stateConnection;
};
