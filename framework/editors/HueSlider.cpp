/*
 * Paints a strip of hues and turns a position on it into a colour. The strip is inset by
 * ringRadius at both ends so that the indicator fits; painting, indicatorCenter and colorAt share
 * this geometry and must change together. The gradient pixmap is kept between paints.
 */
#include "editors/HueSlider.h"

#include "editors/ColorIndicator.h"
#include "editors/ColorUtils.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

HueSlider::HueSlider(QWidget* parent)
    : ColorGradientWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
}

void HueSlider::setBorderRadius(int radius)
{
    cornerRadius = radius;
    update();
}

QSize HueSlider::sizeHint() const
{
    return QSize(200, 2 * ringRadius);
}

QPoint HueSlider::indicatorCenter() const
{
    const int g = width() - 2 * ringRadius;
    // QColor reports hue -1 for greys; they get the ring at the left end.
    const int hue = qMax(current.hue(), 0);
    // On a strip 200 pixels wide, hue 90 lies 50 pixels in.
    int x = ringRadius + g * hue / 360;
    // Hue 0 and 360 are one colour: a drag that ended at the right end keeps the ring there.
    if (hue == 0 && lastMousePos.x() > width() / 2)
        x = ringRadius + g;
    return QPoint(x, height() / 2);
}

void HueSlider::paintEvent(QPaintEvent*)
{
    const int r = ringRadius;
    const int g = width() - 2 * r;
    const int h = height();
    if (g > 0 && (gradient.isNull() || gradient.size() != QSize(g, h))) {
        QImage image(g, h, QImage::Format_RGB32);
        for (int i = 0; i < g; ++i) {
            const QRgb rgb = QColor::fromHsv(i * 360 / g, 255, 255).rgb();
            for (int y = 0; y < h; ++y)
                image.setPixel(i, y, rgb);
        }
        gradient = QPixmap::fromImage(image);
        ++builds;
    }

    QPainter painter(this);
    QPainterPath clip;
    clip.addRoundedRect(rect(), cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    // Both ends of the strip meet red, so red margins continue it without a seam.
    painter.fillRect(rect(), QColor::fromHsv(0, 255, 255));
    if (g > 0)
        painter.drawPixmap(r, 0, gradient);
    drawColorIndicator(painter, this, indicatorCenter(), r, QColor::fromHsv(qMax(current.hue(), 0), 255, 255));
}

QColor HueSlider::colorAt(const QPoint& position) const
{
    const int g = width() - 2 * ringRadius;
    if (g <= 0)
        return QColor();
    int hue = qBound(0, (position.x() - ringRadius) * 360 / g, 360);
    // fromHsv takes hues up to 359, so the right end wraps to the same red.
    if (hue == 360)
        hue = 0;
    return QColor::fromHsv(hue, current.hsvSaturation(), current.value(), current.alpha());
}

#include "moc_HueSlider.cpp"
