#pragma once

#include "core/Error.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>

class ForeignWindowTracker;

// Attaches the program's window to a window of another program: the next window the user
// activates becomes the target, and its geometry, focus, minimisation and destruction are
// reported. At most one target per handler; after it is destroyed nothing is attached again.
class OverlayHandler : public QObject
{
    Q_OBJECT
public:
    enum UpdateOffsetMode
    {
        FollowTarget = 0,
        ShowStateChanged = 1,
        TargetUnfocused = 2
    };
    Q_ENUM(UpdateOffsetMode)

    using TrackerFactory = std::function<ForeignWindowTracker*()>;

    OverlayHandler(QObject* parent, quint64 ownWindow);
    ~OverlayHandler() override;

    // Where the window system's trackers come from; tests install a fake. An empty factory
    // restores the platform's own.
    static void setTrackerFactory(TrackerFactory factory);

    // Listens for the user's choice; a platform without tracking reports errorEncountered.
    void start();
    quint64 target() const { return targetWindow; }
    bool isTargetFocused() const { return targetFocused; }

Q_SIGNALS:
    void foundOverlayWindow(QString windowTitle, QRect geometry);
    void windowGeometryChanged(QRect geometry, OverlayHandler::UpdateOffsetMode updateOffset);
    void windowFocusChanged(bool focused);
    void windowMinimized();
    void windowDestroyed();
    void errorEncountered(Error error);

private:
    void onActivated(quint64 window, bool candidate);
    void onChanged(quint64 window);
    void onDestroyed(quint64 window);

    ForeignWindowTracker* tracker = nullptr;
    quint64 ownWindow = 0;
    quint64 targetWindow = 0;
    bool targetFocused = false;
    bool targetDestroyed = false;
    int lastShowState = 0;
};
