/*
 * Paints an icon with up to two centred text lines below it, as one block scaled to the widget.
 * The setters store a line and ask for a repaint only when the text changed. paintEvent measures
 * the block in unscaled units first, because the scale depends on its full size.
 */
#include "files/EmptySceneIcon.h"

#include "scene/PaintUtils.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

EmptySceneIcon::EmptySceneIcon(QWidget* parent)
    : QFrame(parent)
    , icon(QStringLiteral(":/icons/empty_scene.svg"))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void EmptySceneIcon::setFirstLine(const QString& text)
{
    if (lines[0] == text)
        return;
    lines[0] = text;
    update();
}

void EmptySceneIcon::setSecondLine(const QString& text)
{
    if (lines[1] == text)
        return;
    lines[1] = text;
    update();
}

void EmptySceneIcon::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor color = palette().color(QPalette::Disabled, QPalette::WindowText);

    // The icon is brought to a height of 100 with its proportions kept: 300 by 200 becomes 150 by
    // 100. Without a usable size it is a square of 100.
    const QSize natural = icon.size(color);
    const QSizeF iconSize = natural.isValid() && natural.height() > 0
                                ? QSizeF(double(natural.width()) / natural.height() * 100.0, 100.0)
                                : QSizeF(100.0, 100.0);

    const QFontMetricsF metrics(font());
    QRectF block(QPointF(0, 0), iconSize);
    block.setHeight(block.height() + 10);
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        block.setWidth(std::max(block.width(), metrics.horizontalAdvance(line)));
        block.setHeight(block.height() + metrics.height());
    }
    block.setHeight(block.height() + 10);
    block.moveCenter(QPointF(0, 0));

    painter.translate(QRectF(rect()).center());
    const double scale = fitScale(&painter, block, QRectF(rect()));

    icon.paint(&painter, color, QRectF(-iconSize.width() / 2, block.top(), iconSize.width(), iconSize.height()), 0,
               true);

    painter.setPen(color);
    QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    QRectF textRect = block.translated(0, iconSize.height() + 10);
    drawTextIfLegible(&painter, textRect, lines[0], option, scale);
    if (!lines[1].isEmpty()) {
        textRect.translate(0, metrics.height());
        drawTextIfLegible(&painter, textRect, lines[1], option, scale);
    }
}

#include "moc_EmptySceneIcon.cpp"
