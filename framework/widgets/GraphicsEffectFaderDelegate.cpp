#include "widgets/GraphicsEffectFaderDelegate.h"

#include "widgets/ShadowAndOpacityEffect.h"

GraphicsEffectFaderDelegate::GraphicsEffectFaderDelegate(QObject* parent, ShadowAndOpacityEffect* effect)
    : WidgetFaderDelegate(parent)
    , shadowEffect(effect ? effect : new ShadowAndOpacityEffect(this))
{
}

void GraphicsEffectFaderDelegate::setOpacity(double opacity)
{
    if (shadowEffect)
        shadowEffect->setOpacity(opacity);
}

double GraphicsEffectFaderDelegate::opacity()
{
    return shadowEffect ? shadowEffect->opacity() : 1.0;
}

void GraphicsEffectFaderDelegate::setEffectEnabled(bool enabled)
{
    // With a shadow the effect stays on: it draws the shadow.
    if (shadowEffect && shadowEffect->blurRadius() == 0)
        shadowEffect->setEnabled(enabled);
}

void GraphicsEffectFaderDelegate::setShadow(double blurRadius, QPointF offset, QColor color)
{
    if (!shadowEffect)
        return;
    shadowEffect->setBlurRadius(blurRadius);
    shadowEffect->setOffset(offset);
    shadowEffect->setColor(color);
    // Without a shadow the effect is only needed while a fade runs.
    if (blurRadius > 0)
        shadowEffect->setEnabled(true);
    else if (shadowEffect->opacity() >= 1.0)
        shadowEffect->setEnabled(false);
}

#include "moc_GraphicsEffectFaderDelegate.cpp"
