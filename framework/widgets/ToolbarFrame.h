#pragma once

#include <QFrame>

class Toolbar;

// The buttons row of a toolbar; its size hint is the toolbar's whole row.
class ToolbarFrame : public QFrame
{
    Q_OBJECT
public:
    explicit ToolbarFrame(Toolbar* toolbar);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The size hint QFrame itself would give.
    QSize frameSizeHint() const { return QFrame::sizeHint(); }

private:
    Toolbar* toolbar;
};
