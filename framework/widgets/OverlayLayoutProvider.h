#pragma once

#include <QObject>
#include <QRect>

// Through this the application tells overlays the area they may use, in the coordinates of the
// overlays' parent widget.
class OverlayLayoutProvider : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QRect availableRect() = 0;
    virtual QRect availableRect(int index) = 0;

Q_SIGNALS:
    void availableRectChanged();
};
