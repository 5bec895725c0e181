#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>

// Applies a fader's opacity (and a shadow) to whatever the fader fades.
class WidgetFaderDelegate : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
public:
    using QObject::QObject;

    virtual void setOpacity(double opacity) = 0;
    virtual double opacity() = 0;
    // On while a fade runs, off otherwise.
    virtual void setEffectEnabled(bool enabled) = 0;
    virtual void setShadow(double blurRadius, QPointF offset, QColor color);
};
