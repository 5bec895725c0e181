/*
 * Runs a fade-out from opacity 1 to 0 as one property animation on the delegate and plays the same
 * animation backward to fade in. The idle timer, application deactivation and the pointer entering
 * a chosen area all end in fade(FadeOut), while input seen by the event filter leads to wake(),
 * which skips the animation and shows the target opaque at once. onAnimationFinished() closes a
 * fade: it switches the effect off, hides a target that has faded out and reports the direction.
 * An idle time-out has to be set before the flags or the enabling that start its timer.
 */
#include "widgets/WidgetFader.h"

#include "widgets/GraphicsEffectFaderDelegate.h"
#include "widgets/ShadowAndOpacityEffect.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QInputEvent>
#include <QPropertyAnimation>
#include <QTimer>

namespace {
// setGraphicsEffect() hands the effect to the target, which deletes any graphics effect it had
// before.
WidgetFaderDelegate* installEffectDelegate(QWidget* target)
{
    auto* delegate = new GraphicsEffectFaderDelegate(target);
    delegate->effect()->setWidget(target);
    target->setGraphicsEffect(delegate->effect());
    return delegate;
}
}

// The helper runs as an argument, so the effect is already installed when the other constructor
// first uses the delegate.
WidgetFader::WidgetFader(QWidget* target)
    : WidgetFader(target, installEffectDelegate(target))
{
}

// The target becomes the QObject parent, so the fader is destroyed with it. The delegate must not
// be null, as it is used at once; this constructor installs no graphics effect itself.
WidgetFader::WidgetFader(QWidget* target, WidgetFaderDelegate* delegate)
    : QObject(target)
    , target(target)
    , faderDelegate(delegate)
{
    faderDelegate->setOpacity(1.0);
    faderDelegate->setEffectEnabled(true);
    faderDelegate->setShadow(0, QPointF(0, 0), QColor(0, 0, 0, 100));

    // The delegate usually is a child of the target and goes first when the target is destroyed;
    // a fade running then must not finish into it. Connected before the animation watches it.
    connect(faderDelegate, &QObject::destroyed, this, [this]() {
        // The animation may not exist yet, since this connection is made before it is created.
        if (animation)
            disconnect(animation, nullptr, this, nullptr);
        faderDelegate = nullptr;
    });

    timer = new QTimer(this);
    timer->setSingleShot(true);
    // An interval of 0 counts as no time-out: idleTimerActive() stays false until setIdleTimeout()
    // sets a positive one.
    timer->setInterval(0);
    connect(timer, &QTimer::timeout, this, &WidgetFader::onIdleTimeout);

    // The animation writes the delegate's "opacity" property, which calls the virtual
    // setOpacity(), so it drives any kind of delegate.
    animation = new QPropertyAnimation(faderDelegate, "opacity", this);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setDuration(250);
    connect(animation, &QPropertyAnimation::finished, this, &WidgetFader::onAnimationFinished);

    // The target itself is watched from the start, so it does not idle away under a resting
    // pointer.
    watchedObjects.append(target);
}

bool WidgetFader::isFading() const
{
    return animation->state() == QAbstractAnimation::Running;
}

void WidgetFader::showTarget()
{
    // isVisible() is also false when only an ancestor is hidden, so the signal can go out for a
    // target that was not hidden itself.
    if (target && !target->isVisible()) {
        Q_EMIT aboutToShow();
        // A slot of aboutToShow() may delete the target, hence the second test of the guarded
        // pointer.
        if (target)
            target->show();
    }
}

void WidgetFader::fade(FadeDirection direction)
{
    if (!faderEnabled || !target || !faderDelegate)
        return;
    if (direction == FadeOut) {
        // A fade-in that has just begun is still at opacity 0 but must turn round, or a widget
        // asked to show and hide again at once would end up shown.
        const bool fadingIn = isFading() && animation->direction() == QAbstractAnimation::Backward;
        if (target->isHidden() || (faderDelegate->opacity() <= 0 && !fadingIn))
            return;
    } else {
        // Likewise a fade-out that has just begun is still opaque.
        const bool fadingOut = isFading() && animation->direction() == QAbstractAnimation::Forward;
        // Decided before showTarget(), which changes the hidden state. A target hidden while at
        // opacity 1 therefore still fades in: starting backward sets the animation to its end,
        // opacity 0.
        const bool proceed = target->isHidden() || faderDelegate->opacity() < 1 || fadingOut;
        showTarget();
        if (!proceed)
            return;
    }
    animation->setDirection(direction == FadeIn ? QAbstractAnimation::Backward : QAbstractAnimation::Forward);
    faderDelegate->setEffectEnabled(true);
    // A running fade only turns round, from the opacity it has reached.
    if (animation->state() != QAbstractAnimation::Running)
        animation->start();
}

void WidgetFader::fadeOutIfAllowed()
{
    // The checks for an enabled fader, a living target and a living delegate are all in fade().
    fade(FadeOut);
}

void WidgetFader::resetOpacity()
{
    if (!faderDelegate)
        return;
    faderDelegate->setEffectEnabled(false);
    // Stopped before the opacity is set, or the next animation step would overwrite it. A fade-out
    // stopped midway does not reach onAnimationFinished(), so the target is not hidden afterwards.
    animation->stop();
    if (faderDelegate->opacity() != 1.0) {
        faderDelegate->setOpacity(1.0);
        animation->setCurrentTime(0);
    }
}

void WidgetFader::wake()
{
    // Made opaque before it is shown, because a finished fade-out leaves the opacity at 0.
    resetOpacity();
    showTarget();
    if (idleTimerActive())
        timer->start();
}

void WidgetFader::wakeIfEnabled()
{
    if (faderEnabled)
        wake();
}

bool WidgetFader::idleTimerActive() const
{
    return (activityFlags & IdleTimer) && timer->interval() > 0;
}

void WidgetFader::restartIdleTimer()
{
    if (idleTimerActive())
        timer->start();
}

void WidgetFader::onAnimationFinished()
{
    faderDelegate->setEffectEnabled(false);
    // Forward is the 1 to 0 run, that is a fade-out.
    const bool fadedOut = animation->direction() == QAbstractAnimation::Forward;
    if (fadedOut && target)
        target->hide();
    Q_EMIT finishedFading(fadedOut ? FadeOut : FadeIn);
}

void WidgetFader::setEnabled(bool enabled)
{
    // Enabling twice does not restart the idle countdown. Disabling leaves a running fade and the
    // current opacity alone.
    if (enabled == faderEnabled)
        return;
    faderEnabled = enabled;
    // A disabled fader ignores its idle time-out: the timer would only wake the process.
    if (enabled && idleTimerActive())
        timer->start();
    else
        timer->stop();
}

void WidgetFader::setFlags(int flags)
{
    activityFlags = flags;
    if (idleTimerActive() && faderEnabled)
        timer->start();
    else
        timer->stop();

    // One connection whatever the number of calls.
    if (flags & ApplicationState) {
        if (!stateConnection)
            stateConnection = connect(qApp, &QGuiApplication::applicationStateChanged, this,
                                      &WidgetFader::onApplicationStateChanged);
    } else if (stateConnection) {
        disconnect(stateConnection);
        stateConnection = {};
    }

    QWidget* window = target ? target->window() : nullptr;
    if (flags & ApplicationEvents) {
        qApp->installEventFilter(this);
        // The application filter already sees events of the target and the window; filters left on
        // them would handle each event twice.
        if (target)
            target->removeEventFilter(this);
        if (window)
            window->removeEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        if (target) {
            if (flags & TargetEvents)
                target->installEventFilter(this);
            else
                target->removeEventFilter(this);
        }
        // When the target is its own window, the branch above has settled its filter and this one
        // must not change it again.
        if (window && window != target) {
            if (flags & WindowEvents)
                window->installEventFilter(this);
            else
                window->removeEventFilter(this);
        }
    }
}

void WidgetFader::setFadeDuration(int ms)
{
    animation->setDuration(ms);
}

int WidgetFader::fadeDuration() const
{
    return animation->duration();
}

void WidgetFader::setIdleTimeout(int ms)
{
    timer->setInterval(ms);
}

void WidgetFader::setFadeTarget(QWidget* area)
{
    fadeTarget = area;
}

void WidgetFader::addWatchedObject(QWidget* widget)
{
    watchedObjects.append(widget);
}

void WidgetFader::setShadow(double blurRadius, QPointF offset, QColor color)
{
    if (faderDelegate)
        faderDelegate->setShadow(blurRadius, offset, color);
}

void WidgetFader::setFadeDelay(int ms)
{
    const int duration = animation->duration();
    QVariantAnimation::KeyValues values;
    values.append({0.0, 1.0});
    // With a duration of 250 and a delay of 100, step is 0.4: the opacity holds at 1 for 100 ms
    // and falls to 0 in the remaining 150. The step is a fraction of the duration at the time of
    // the call, so set the duration first. A delay of 0, or one as long as the duration, adds no
    // hold.
    const float step = duration > 0 ? float(ms) / float(duration) : 0.0f;
    if (step > 0 && step < 1)
        values.append({double(step), 1.0});
    values.append({1.0, 0.0});
    animation->setKeyValues(values);
}

bool WidgetFader::pointerOver(QWidget* widget)
{
    return widget && widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(QCursor::pos()));
}

void WidgetFader::onIdleTimeout()
{
    if (!faderEnabled)
        return;
    for (const QPointer<QWidget>& watched : std::as_const(watchedObjects)) {
        // A watched widget that has been deleted reads as null and counts as not under the
        // pointer.
        if (pointerOver(watched)) {
            timer->start();
            return;
        }
    }
    fadeOutIfAllowed();
}

void WidgetFader::onApplicationStateChanged(Qt::ApplicationState state)
{
    // The application states are separate bits, so this passes for Inactive but not for Hidden or
    // Suspended.
    if (faderEnabled && (state & Qt::ApplicationInactive))
        fadeOutIfAllowed();
}

bool WidgetFader::eventFilter(QObject* watched, QEvent* event)
{
    // Every path returns false: the filter only observes, and events go on to their receivers.
    if (!faderEnabled || !target)
        return false;
    if (watched == target && (activityFlags & TargetEvents)) {
        if (event->type() == QEvent::Enter) {
            wake();
            // wake() has just started the timer; it stays off while the pointer is inside and
            // starts again on Leave.
            if (idleTimerActive())
                timer->stop();
        } else if (event->type() == QEvent::Leave) {
            restartIdleTimer();
        }
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* ownWindow = parent() && parent()->isWidgetType() ? static_cast<QWidget*>(parent())->window() : nullptr;
    // An application-wide filter also sees other windows and objects that are not widgets; only
    // events within the target's own window count.
    if (!widget || widget->window() != ownWindow)
        return false;

    if (!pointerOver(fadeTarget)) {
        if (activityFlags & ApplicationEvents) {
            const bool input = dynamic_cast<QInputEvent*>(event) != nullptr;
            // A HoverLeave is an input event too, but the pointer going away is no reason to wake.
            if ((event->type() == QEvent::Gesture || input) && event->type() != QEvent::HoverLeave)
                wake();
        } else if (activityFlags & WindowEvents) {
            if (event->type() == QEvent::Leave && widget->isWindow() && target->isVisible()
                && (QGuiApplication::applicationState() & Qt::ApplicationInactive))
                fadeOutIfAllowed();
        }
        return false;
    }
    // Reached on each event while the pointer is over the chosen area. Repeated calls do not
    // restart a running fade-out.
    if (target->isVisible() && !pointerOver(target))
        fadeOutIfAllowed();
    return false;
}

#include "moc_WidgetFader.cpp"
