/*
 * Paints two kinds of preview row, told apart by item data: a row with a non-empty old value is
 * drawn here as old value, arrow and new value, and any other row is left to the base class, after
 * a warning icon has taken its share of the width if the row asks for one. sizeHint makes the same
 * distinction, so both must keep using the same test.
 */
#include "imagemanagement/ImageManagementPreviewDelegate.h"

#include <QFontMetrics>
#include <QPainter>

ImageManagementPreviewDelegate::ImageManagementPreviewDelegate(QObject* parent)
    : ItemViewDelegate(parent, { TextLeft })
{
}

ImageManagementPreviewDelegate::~ImageManagementPreviewDelegate() = default;

QSize ImageManagementPreviewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize hint = ItemViewDelegate::sizeHint(option, index);
    // A change row has no display text for the base class to measure, so its width comes from the
    // new value; the height stays that of the base.
    if (!index.data(OldValueRole).toString().isEmpty()) {
        const QString newText = index.data(NewValueRole).toString();
        hint.setWidth(QFontMetrics(option.font).horizontalAdvance(newText) + 120);
    }
    return hint;
}

void ImageManagementPreviewDelegate::paintTextCell(QPainter* painter, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index, Qt::Alignment alignment) const
{
    const QString oldText = index.data(OldValueRole).toString();
    if (!oldText.isEmpty()) {
        QRect rect = option.rect;
        const QFontMetrics metrics = painter->fontMetrics();
        const QPen pen = painter->pen();
        painter->setPen(oldColor);
        painter->drawText(rect, int(alignment) | Qt::TextSingleLine,
                          metrics.elidedText(oldText, Qt::ElideRight, OldValueWidth));
        painter->setPen(pen);

        // setLeft() keeps the right edge, so the rectangle shrinks as it moves. In a cell starting
        // at x = 10 the old value ends by 110, the arrow spans 122 to 142 and the new value starts
        // at 154.
        rect.setLeft(rect.left() + ArrowOffset);
        QRect arrowRect = rect;
        arrowRect.setWidth(ArrowWidth);
        if (!arrowIcon)
            arrowIcon.emplace(QStringLiteral(":/icons/long_arrow_right.svg"));
        arrowIcon->paint(painter, option.palette.color(QPalette::Text), QRectF(arrowRect), 0, true);

        rect.setLeft(rect.left() + NewValueOffset - ArrowOffset);
        painter->setPen(textColor(option, index));
        // In a cell narrower than the new value's offset the remaining width is negative, hence
        // the lower bound of 0 for eliding.
        painter->drawText(rect, int(alignment) | Qt::TextSingleLine,
                          metrics.elidedText(index.data(NewValueRole).toString(), Qt::ElideRight, qMax(0, rect.width())));
        painter->setPen(pen);
        return;
    }

    QStyleOptionViewItem cell = option;
    if (index.data(WarningRole).toBool()) {
        QRect iconRect = option.rect;
        // QRect::right() is the last pixel inside, hence the + 1. For a cell from 0 to 199 the
        // icon starts at 180 and the name may run to 167, which leaves the gap of 12.
        iconRect.setLeft(iconRect.right() + 1 - WarningIconWidth);
        if (!warningIcon)
            warningIcon.emplace(QStringLiteral(":/icons/warning_circle.svg"));
        warningIcon->paint(painter, warnColor, QRectF(iconRect), 0, true);
        cell.rect.setRight(iconRect.left() - 1 - WarningGap);
    }
    ItemViewDelegate::paintTextCell(painter, cell, index, alignment);
}

#include "moc_ImageManagementPreviewDelegate.cpp"
