/*
 * Paints a square of saturation and brightness for one hue and turns positions in it into colours.
 * squareSide and squareOffset give the geometry that painting, indicatorCenter and colorAt share,
 * so the ring lands near the point that was pressed. The image is kept until the size or the hue
 * changes.
 */
#include "editors/SaturationBrightnessPicker.h"

#include "editors/ColorIndicator.h"
#include "editors/ColorUtils.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {
int clamp255(int v)
{
    return qBound(0, v, 255);
}
}

SaturationBrightnessPicker::SaturationBrightnessPicker(QWidget* parent)
    : ColorGradientWidget(parent)
{
}

QSize SaturationBrightnessPicker::sizeHint() const
{
    return QSize(250, 250);
}

int SaturationBrightnessPicker::squareSide() const
{
    return qMin(width(), height()) - 2 * ringRadius;
}

int SaturationBrightnessPicker::squareOffset() const
{
    // Spare width is split evenly; in a taller widget the square stays at the top.
    return qMax(width() - height(), 0) / 2;
}

int SaturationBrightnessPicker::definedHue() const
{
    // QColor gives greys hue -1; red stands in.
    return qMax(current.hsvHue(), 0);
}

QPoint SaturationBrightnessPicker::indicatorCenter() const
{
    const int s = squareSide();
    const int r = ringRadius;
    return QPoint(squareOffset() + r + current.hsvSaturation() * s / 255, r + (255 - current.value()) * s / 255);
}

void SaturationBrightnessPicker::paintEvent(QPaintEvent*)
{
    const int s = squareSide();
    const int hue = definedHue();
    if (s > 0 && (gradient.isNull() || gradient.size() != QSize(s, s) || gradientHue != hue)) {
        QImage image(s, s, QImage::Format_RGB32);
        for (int i = 0; i < s; ++i) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(i));
            const int value = clamp255(255 - i * 255 / s);
            for (int n = 0; n < s; ++n)
                line[n] = QColor::fromHsv(hue, clamp255(n * 255 / s), value, 255).rgb();
        }
        gradient = QPixmap::fromImage(image);
        gradientHue = hue;
        ++builds;
    }

    QPainter painter(this);
    painter.translate(squareOffset(), 0);
    if (s > 0)
        painter.drawPixmap(ringRadius, ringRadius, gradient);
    painter.resetTransform();
    QColor fill = current;
    // The ring shows an opaque fill even for a transparent colour.
    fill.setAlpha(255);
    drawColorIndicator(painter, this, indicatorCenter(), ringRadius, fill);
}

QColor SaturationBrightnessPicker::colorAt(const QPoint& position) const
{
    const int s = squareSide();
    if (s <= 0)
        return QColor();
    const int r = ringRadius;
    const int x = position.x() - squareOffset();
    // With s at 200, a point 50 pixels below the square's top gives -63 + 255 = 192, the value
    // painted in that row.
    const int value = clamp255((r - position.y()) * 255 / s + 255);
    const int saturation = clamp255((x - r) * 255 / s);
    return QColor::fromHsv(definedHue(), saturation, value, current.alpha());
}

#include "moc_SaturationBrightnessPicker.cpp"
