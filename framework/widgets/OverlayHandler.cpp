/*
 * Follows one foreign window through a tracker and turns the tracker's events into signals.
 * start() sets the tracker listening; the first acceptable activation picks the target, and from
 * then on activations only move the focus flag, while change and destroy events for other windows
 * are dropped. A targetWindow of 0 means nothing is attached, and targetDestroyed bars a second
 * attachment.
 */
#include "widgets/OverlayHandler.h"

#include "core/ErrorCodes.h"
#include "platform/ForeignWindowTracker.h"


namespace {
OverlayHandler::TrackerFactory& trackerFactory()
{
    static OverlayHandler::TrackerFactory factory;
    return factory;
}

} // namespace

OverlayHandler::OverlayHandler(QObject* parent, quint64 ownWindow)
    : QObject(parent)
    , ownWindow(ownWindow)
{
    // The factory is consulted once, here, so a replacement affects only handlers constructed
    // later. The handler owns the tracker as its child.
    tracker = trackerFactory() ? trackerFactory()() : createForeignWindowTracker();
    tracker->setParent(this);
    connect(tracker, &ForeignWindowTracker::windowActivated, this, &OverlayHandler::onActivated);
    connect(tracker, &ForeignWindowTracker::windowChanged, this, &OverlayHandler::onChanged);
    connect(tracker, &ForeignWindowTracker::windowDestroyed, this, &OverlayHandler::onDestroyed);
}

OverlayHandler::~OverlayHandler()
{
    // Children are deleted in the QObject destructor, after this body, so the tracker can still be
    // called here.
    if (targetWindow)
        tracker->detach();
}

void OverlayHandler::setTrackerFactory(TrackerFactory factory)
{
    trackerFactory() = std::move(factory);
}

void OverlayHandler::start()
{
    const QString failure = tracker->start(ownWindow);
    if (!failure.isEmpty())
        Q_EMIT errorEncountered(Error(ErrorCodes::filerr, {failure}));
}

void OverlayHandler::onActivated(quint64 window, bool candidate)
{
    if (targetWindow || !candidate || window == ownWindow) {
        // Focus tracking of the attached window.
        if (!targetWindow)
            return;
        if (window == targetWindow && !targetFocused) {
            targetFocused = true;
            Q_EMIT windowFocusChanged(true);
        } else if (window != targetWindow && targetFocused) {
            targetFocused = false;
            Q_EMIT windowFocusChanged(false);
        }
        return;
    }
    if (targetDestroyed)
        return;
    QRect geometry;
    if (!tracker->clientGeometry(window, &geometry))
        return; // Not readable: wait for the next window the user activates.
    // The members are updated before the signals go out, so a slot asking target() or
    // isTargetFocused() gets the new values.
    targetWindow = window;
    lastShowState = tracker->showState(window);
    tracker->attach(window);
    targetFocused = true;
    Q_EMIT foundOverlayWindow(tracker->title(window), geometry);
    Q_EMIT windowGeometryChanged(geometry, FollowTarget);
}

void OverlayHandler::onChanged(quint64 window)
{
    if (!targetWindow || window != targetWindow)
        return;
    QRect geometry;
    if (!tracker->clientGeometry(window, &geometry))
        return;
    const int state = tracker->showState(window);
    if (state == ForeignWindowTracker::Minimized) {
        Q_EMIT windowMinimized();
    } else {
        // Missing focus outranks a changed show state. A return from minimised counts as plain
        // following: lastShowState is still Minimized then, so a focused target keeps FollowTarget
        // although the state differs.
        UpdateOffsetMode mode = FollowTarget;
        if (!targetFocused)
            mode = TargetUnfocused;
        else if (state != lastShowState && lastShowState != ForeignWindowTracker::Minimized)
            mode = ShowStateChanged;
        Q_EMIT windowGeometryChanged(geometry, mode);
    }
    lastShowState = state;
}

void OverlayHandler::onDestroyed(quint64 window)
{
    if (!targetWindow || window != targetWindow)
        return;
    targetDestroyed = true;
    tracker->detach();
    targetWindow = 0;
    Q_EMIT windowDestroyed();
}

#include "moc_OverlayHandler.cpp"
