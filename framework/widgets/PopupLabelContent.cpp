/*
 * Paints one message from left to right: background, icon, text, detail. PopupLabel writes the
 * message into the public members and calls update(); the colours and spacings are read from the
 * owner at each paint, so nothing is cached here.
 */
#include "widgets/PopupLabelContent.h"

#include "widgets/PopupLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

PopupLabelContent::PopupLabelContent(PopupLabel* owner)
    : owner(owner)
{
}

PopupLabelContent::~PopupLabelContent() = default;

void PopupLabelContent::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = contentsRect();
    QPainterPath path;
    path.addRoundedRect(QRectF(area), owner->borderRadius, owner->borderRadius);
    const QPen previous = painter.pen();
    // An unset QColor is invalid, which here means no border, and below no fill.
    painter.setPen(owner->borderColor.isValid() ? QPen(owner->borderColor) : QPen(Qt::NoPen));
    if (owner->backgroundColor.isValid())
        painter.fillPath(path, owner->backgroundColor);
    painter.drawPath(path);
    painter.setPen(previous);

    QRect iconRect = area;
    iconRect.setLeft(iconRect.left() + owner->labelHMargin);
    // The icon takes a square as high as the area.
    iconRect.setWidth(iconRect.height());
    if (icon.isValid())
        icon.paint(&painter, palette().color(QPalette::Text), QRectF(iconRect), owner->iconPadding, true);

    // QRect::right() is the last pixel inside, hence the + 1. In an area 60 high starting at 0,
    // the icon covers 11 to 70 and the text starts at 70 + 1 + 15 = 86.
    QRectF textRect(QPointF(iconRect.right() + 1 + owner->labelPadding, area.top()),
                    QPointF(area.right() + 1, area.bottom() + 1));
    QFont font = painter.font();
    font.setWeight(QFont::Weight(700));
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::Text));
    const QTextOption option(Qt::AlignVCenter);
    painter.drawText(textRect, text, option);
    font.setWeight(QFont::Weight(400));
    painter.setFont(font);
    textRect.setLeft(textRect.left() + painter.fontMetrics().horizontalAdvance(text) + owner->labelSpacing);
    painter.drawText(textRect, detail, option);
    // QFrame::paintEvent is not called, so the frame is drawn here, on top of the rest.
    drawFrame(&painter);
}
