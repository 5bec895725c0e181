#pragma once

#include "widgets/WidgetFaderDelegate.h"

#include <QPointer>

class ShadowAndOpacityEffect;

// Fades a widget through its ShadowAndOpacityEffect. Without a shadow the effect is switched
// off while nothing fades, so the widget is painted without the offscreen pass.
class GraphicsEffectFaderDelegate : public WidgetFaderDelegate
{
    Q_OBJECT
public:
    // Without an effect the delegate makes its own, as its child; the caller installs it.
    explicit GraphicsEffectFaderDelegate(QObject* parent, ShadowAndOpacityEffect* effect = nullptr);

    void setOpacity(double opacity) override;
    double opacity() override;
    void setEffectEnabled(bool enabled) override;
    void setShadow(double blurRadius, QPointF offset, QColor color) override;

    ShadowAndOpacityEffect* effect() const { return shadowEffect; }

private:
    // The widget owns an installed effect and may delete it first.
    QPointer<ShadowAndOpacityEffect> shadowEffect;
};
