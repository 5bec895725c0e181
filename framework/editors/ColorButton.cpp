/*
 * Paints a push button as a colour swatch kept in an image. The image is built on first paint and
 * again after a new colour or size; other paints reuse it, and the style draws its push button
 * over it.
 */
#include "editors/ColorButton.h"

#include "editors/ColorIndicator.h"
#include "editors/ColorUtils.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

ColorButton::ColorButton(const QColor& color)
    : current(color)
{
}

void ColorButton::setColor(const QColor& color)
{
    current = color;
    swatch = QImage();
}

void ColorButton::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    if (w > 0 && (swatch.isNull() || swatch.size() != size())) {
        swatch = QImage(w, h, QImage::Format_RGB32);
        QColor opaque = current;
        opaque.setAlpha(255);
        const double t = current.alphaF();
        for (int i = 0; i < h; ++i) {
            auto* line = reinterpret_cast<QRgb*>(swatch.scanLine(i));
            for (int j = 0; j < w; ++j) {
                const QColor board = (i % 6 < 3) == (j % 6 < 3) ? checkerboardColor() : QColor(Qt::white);
                // The split is a 45-degree line from the top right corner, whatever the height: at
                // width 60, row 20 turns translucent from column 41 on.
                line[j] = (j + i > w ? mixColors(board, current, t) : opaque).rgb();
            }
        }
    }

    QPainter painter(this);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect().adjusted(1, 1, -1, -1)), cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(0, 0, swatch);
    // The style draws over the whole button, not within the rounded clip.
    painter.setClipRect(rect());
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

#include "moc_ColorButton.cpp"
