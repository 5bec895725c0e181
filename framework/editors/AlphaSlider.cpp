/*
 * Paints a fade from a checkerboard to the opaque colour and maps between alpha and horizontal
 * position. indicatorCenter() turns the current alpha into the ring's place, and colorAt() turns a
 * place back into an alpha. Both leave a ring radius free at each end, as the painted fade does,
 * so the three must change together.
 */
#include "editors/AlphaSlider.h"

#include "editors/ColorIndicator.h"
#include "editors/ColorUtils.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

AlphaSlider::AlphaSlider(QWidget* parent)
    : ColorGradientWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
}

void AlphaSlider::setBorderRadius(int radius)
{
    cornerRadius = radius;
    update();
}

QSize AlphaSlider::sizeHint() const
{
    return QSize(200, 2 * ringRadius);
}

QPoint AlphaSlider::indicatorCenter() const
{
    // With ring radius 10 and width 220, alpha 128 gives x = 10 + 200 * 128 / 255 = 110; integer
    // division makes colorAt() read 127 there.
    return QPoint(ringRadius + (width() - 2 * ringRadius) * qMax(current.alpha(), 0) / 255, height() / 2);
}

void AlphaSlider::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    const int r = ringRadius;
    QColor opaque = current;
    opaque.setAlpha(255);
    if (w > 0 && (gradient.isNull() || gradient.size() != size() || gradientRgb != opaque.rgb())) {
        QImage image(w, h, QImage::Format_RGB32);
        const int cell = qMax(r / 2, 1);
        const int span = qMax(w - 2 * r, 1);
        for (int i = 0; i < h; ++i) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(i));
            for (int j = 0; j < w; ++j) {
                // Light where column and row fall in the same part of their period r, which yields
                // alternating squares.
                const bool light = (r > 0 ? (j % r < cell) == (i % r < cell) : true);
                const QColor board = light ? checkerboardColor() : QColor(Qt::white);
                if (j < r)
                    line[j] = board.rgb();
                else if (j > w - r)
                    line[j] = opaque.rgb();
                else
                    line[j] = mixColors(board, opaque, qBound(0, (j - r) * 255 / span, 255) / 255.0).rgb();
            }
        }
        gradient = QPixmap::fromImage(image);
        gradientRgb = opaque.rgb();
    }

    QPainter painter(this);
    QPainterPath clip;
    clip.addRoundedRect(rect(), cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPixmap(0, 0, gradient);
    drawColorIndicator(painter, this, indicatorCenter(), r, QColor());
}

QColor AlphaSlider::colorAt(const QPoint& position) const
{
    const int span = width() - 2 * ringRadius;
    // Without room for the ring to travel no alpha can be derived, and a zero span would divide by
    // zero below.
    if (span <= 0)
        return QColor();
    QColor color = current;
    color.setAlpha(qBound(0, (position.x() - ringRadius) * 255 / span, 255));
    return color;
}

#include "moc_AlphaSlider.cpp"
