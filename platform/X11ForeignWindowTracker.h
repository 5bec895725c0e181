#pragma once

#include "platform/ForeignWindowTracker.h"

#include <QHash>

class QSocketNotifier;
struct xcb_connection_t;

// Other programs' windows on X11, through a connection of its own: the root window's
// _NET_ACTIVE_WINDOW tells which window the user activated (by clicking it), and the attached
// window's structure and property events tell its moves, show state and destruction.
class X11ForeignWindowTracker : public ForeignWindowTracker
{
    Q_OBJECT
public:
    explicit X11ForeignWindowTracker(QObject* parent = nullptr);
    ~X11ForeignWindowTracker() override;

    QString start(quint64 ownWindow) override;
    void attach(quint64 window) override;
    void detach() override;
    QString title(quint64 window) const override;
    bool clientGeometry(quint64 window, QRect* geometry) const override;
    int showState(quint64 window) const override;

private:
    quint32 atom(const char* name) const;
    quint32 activeWindow() const;
    bool isCandidate(quint32 window) const;
    QList<quint32> atomList(quint32 window, quint32 property) const;
    QByteArray textProperty(quint32 window, quint32 property, quint32 type) const;
    void readEvents();

    xcb_connection_t* connection = nullptr;
    QSocketNotifier* notifier = nullptr;
    quint32 root = 0;
    quint32 own = 0;
    quint32 target = 0;
    quint32 lastActive = 0;
    mutable QHash<QByteArray, quint32> atoms;
};
