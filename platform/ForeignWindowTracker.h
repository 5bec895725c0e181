#pragma once

#include <QObject>
#include <QRect>
#include <QString>

// Follows windows of other programs through the window system for the overlay mode: which
// window becomes active, and the geometry, minimisation and destruction of the one attached.
// Geometries are in logical pixels of the program's screens.
class ForeignWindowTracker : public QObject
{
    Q_OBJECT
public:
    enum ShowState
    {
        Normal = 1,
        Minimized = 2,
        Maximized = 3
    };

    using QObject::QObject;

    // Starts listening; ownWindow is never a candidate. Empty on success, else why the window
    // system cannot be followed here.
    virtual QString start(quint64 ownWindow) = 0;
    // Follows the window's geometry, show state and destruction from now on.
    virtual void attach(quint64 window) = 0;
    virtual void detach() = 0;
    // The window's title; empty when it has none.
    virtual QString title(quint64 window) const = 0;
    // The window's client area; false when it cannot be read.
    virtual bool clientGeometry(quint64 window, QRect* geometry) const = 0;
    virtual int showState(quint64 window) const = 0;

Q_SIGNALS:
    // A window became the active one; candidate is false for the desktop, docks, panels and the
    // program's own window.
    void windowActivated(quint64 window, bool candidate);
    // The attached window moved, was resized or changed its show state.
    void windowChanged(quint64 window);
    void windowDestroyed(quint64 window);
};

// The tracker of the running window system: X11 under the xcb platform, else one that reports
// that it is unavailable.
ForeignWindowTracker* createForeignWindowTracker();
