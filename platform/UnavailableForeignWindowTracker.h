#pragma once

#include "platform/ForeignWindowTracker.h"

// Where the window system offers no way to follow other programs' windows.
class UnavailableForeignWindowTracker : public ForeignWindowTracker
{
    Q_OBJECT
public:
    using ForeignWindowTracker::ForeignWindowTracker;

    QString start(quint64 ownWindow) override;
    void attach(quint64) override {}
    void detach() override {}
    QString title(quint64) const override { return QString(); }
    bool clientGeometry(quint64, QRect*) const override { return false; }
    int showState(quint64) const override { return Normal; }
};
