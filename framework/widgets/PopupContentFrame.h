#pragma once

#include <QFrame>
#include <QSize>

// A popup's content frame; a popup squeezed by its parent forces a smaller size on it.
class PopupContentFrame : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;

    void setForcedSize(const QSize& size) { forcedSize = size; }
    QSize sizeHint() const override { return forcedSize.isValid() ? forcedSize : QFrame::sizeHint(); }

private:
    QSize forcedSize;
};
