#pragma once

#include "widgets/WidgetFaderDelegate.h"

#include <QPointer>

class QWidget;

// A fader delegate that only keeps the opacity for the widget's own painting and repaints the
// widget when it changes; no graphics effect, no shadow.
class SimpleFaderDelegate : public WidgetFaderDelegate
{
    Q_OBJECT
public:
    explicit SimpleFaderDelegate(QWidget* widget);

    void setOpacity(double opacity) override;
    double opacity() override { return m_opacity; }
    void setEffectEnabled(bool) override {}
    void setShadow(double, QPointF, QColor) override {}

private:
    double m_opacity = 1.0;
    QPointer<QWidget> m_widget;
};
