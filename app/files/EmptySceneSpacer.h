#pragma once

#include <QFrame>
#include <QSize>

// A gap of the empty-scene hint that gives way first when room is short: fixed size hints and
// nothing to paint.
class EmptySceneSpacer : public QFrame
{
    Q_OBJECT

public:
    EmptySceneSpacer(QWidget* parent, const QSize& sizeHint, const QSize& minimumSizeHint);

    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return minimumHint; }

private:
    QSize hint;
    QSize minimumHint;
};
