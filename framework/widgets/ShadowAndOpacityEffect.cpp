#include "widgets/ShadowAndOpacityEffect.h"

#include "widgets/ShadowBlur.h"

#include <QPainter>
#include <QPixmap>

ShadowAndOpacityEffect::ShadowAndOpacityEffect(QObject* parent)
    : QGraphicsEffect(parent)
{
}

void ShadowAndOpacityEffect::setOpacity(double opacity)
{
    opacity = qBound(0.0, opacity, 1.0);
    if (qFuzzyCompare(opacity, effectOpacity))
        return;
    effectOpacity = opacity;
    update();
    Q_EMIT opacityChanged(opacity);
}

void ShadowAndOpacityEffect::setOffset(const QPointF& offset)
{
    if (offset == effectOffset)
        return;
    effectOffset = offset;
    updateBoundingRect();
    Q_EMIT offsetChanged(offset);
}

void ShadowAndOpacityEffect::setXOffset(double x)
{
    setOffset(QPointF(x, effectOffset.y()));
}

void ShadowAndOpacityEffect::setYOffset(double y)
{
    setOffset(QPointF(effectOffset.x(), y));
}

void ShadowAndOpacityEffect::setBlurRadius(double blurRadius)
{
    if (qFuzzyCompare(blurRadius, radius))
        return;
    radius = blurRadius;
    updateBoundingRect();
    Q_EMIT blurRadiusChanged(blurRadius);
}

void ShadowAndOpacityEffect::setColor(const QColor& color)
{
    if (color == shadowColor)
        return;
    shadowColor = color;
    update();
    Q_EMIT colorChanged(color);
}

QRectF ShadowAndOpacityEffect::boundingRectFor(const QRectF& rect) const
{
    return rect.united(rect.translated(effectOffset).adjusted(-radius, -radius, radius, radius));
}

void ShadowAndOpacityEffect::draw(QPainter* painter)
{
    QPoint sourceOffset;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &sourceOffset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (pixmap.isNull())
        return;

    const qreal previousOpacity = painter->opacity();
    const QTransform previousTransform = painter->worldTransform();
    painter->setOpacity(effectOpacity);
    painter->setWorldTransform(QTransform());

    if (!effectOffset.isNull() || radius > 0) {
        const QImage source = pixmap.toImage();
        const qreal dpr = pixmap.devicePixelRatio();
        const QPoint offset = (effectOffset * dpr).toPoint();
        const double deviceRadius = radius * dpr;
        // Widgets are rendered afresh for every paint, so their pixels decide whether the shadow of
        // the last paint still fits.
        if (cachedShadow.isNull() || offset != cachedOffset || deviceRadius != cachedRadius
            || shadowColor != cachedColor || source.size() != cachedSource.size() || source != cachedSource) {
            cachedShadow = shadowImage(source, offset, deviceRadius, shadowColor);
            cachedSource = source;
            cachedOffset = offset;
            cachedRadius = deviceRadius;
            cachedColor = shadowColor;
            ++builds;
        }
        painter->drawImage(sourceOffset, cachedShadow);
    }
    painter->drawPixmap(sourceOffset, pixmap);

    painter->setOpacity(previousOpacity);
    painter->setWorldTransform(previousTransform);
}
