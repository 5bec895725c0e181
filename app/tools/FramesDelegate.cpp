/*
 * Paints a frame's cell in layers: the thumbnail or a faint placeholder inside a rounded clip,
 * then the number badge, then the selection or hover outline. Padding, corner radius and outline
 * colours are read from the toolbar at paint time, and sizeHint reads the same padding, so the two
 * stay in step. The model supplies the image, the label and the size of a frame that has no image
 * yet.
 */
#include "tools/FramesDelegate.h"

#include "editors/ColorUtils.h"
#include "tools/PlaybackToolbar.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

FramesDelegate::FramesDelegate(PlaybackToolbar* toolbar, QObject* parent)
    : QStyledItemDelegate(parent)
    , owner(toolbar)
{
}

void FramesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int padding = owner->framePadding();
    const int radius = owner->frameCornerRadius();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    const QRect cell = option.rect.adjusted(padding, padding, -padding, -padding);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(cell), radius, radius);
    painter->setClipPath(clip);
    const QImage thumbnail = index.data(Qt::DecorationRole).value<QImage>();
    if (!thumbnail.isNull()) {
        painter->drawImage(cell.topLeft(), thumbnail);
    } else {
        // A frame still being composed: its cell shows faintly until it comes.
        QColor pending = painter->pen().color();
        pending.setAlphaF(0.08f);
        painter->fillPath(clip, pending);
    }

    // Replaces the rounded clip, which would cut the outer half of the outline: a 3 pixel pen
    // centred on the cell's edge reaches 1.5 pixels into the padding.
    painter->setClipRect(option.rect);
    const QString label = index.data(Qt::DisplayRole).toString();
    QFont font = painter->font();
    font.setPointSize(7);
    font.setWeight(QFont::Bold);
    QRect box = QFontMetrics(option.font).tightBoundingRect(label).adjusted(-3, -3, 3, 3);
    box.moveBottomRight(cell.bottomRight());
    QColor badge = contrastTextColor(painter->pen().color());
    badge.setAlphaF(0.5);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badge);
    painter->drawRoundedRect(QRectF(box), radius / 2.0, radius / 2.0);
    // Brings back the caller's pen for the label, since the badge's colour was derived from that
    // pen. The clip is undone with it and has to be set again.
    painter->restore();
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(font);
    painter->drawText(box, Qt::AlignCenter, label);

    if (option.state & QStyle::State_Selected) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(owner->frameSelectedColor(), 3));
        painter->drawRoundedRect(QRectF(cell), radius, radius);
    } else if (option.state & QStyle::State_MouseOver) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(owner->frameHoverColor(), 2));
        painter->drawRoundedRect(QRectF(cell), radius, radius);
    }
    painter->restore();
}

QSize FramesDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QImage thumbnail = index.data(Qt::DecorationRole).value<QImage>();
    const int padding = owner->framePadding();
    // A frame still being composed takes the room it will fill.
    const QSize size = thumbnail.isNull() ? index.data(Qt::SizeHintRole).toSize() : thumbnail.size();
    // Adds what paint takes off: with padding 4 a 100 by 60 thumbnail asks for 108 by 68, and
    // paint's cell is 100 by 60 again.
    return size + QSize(2 * padding, 2 * padding);
}

#include "moc_FramesDelegate.cpp"
