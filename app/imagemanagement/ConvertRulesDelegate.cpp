/*
 * Paints a table cell through the base delegate, first narrowing the painter's clip for cells at
 * either end of a row.
 */
#include "imagemanagement/ConvertRulesDelegate.h"

#include <QPainter>
#include <QPainterPath>

ConvertRulesDelegate::ConvertRulesDelegate(QObject* parent, const QList<int>& columnTypes)
    : ItemViewDelegate(parent, columnTypes)
{
}

void ConvertRulesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The rounded shape reaches past the cell on its inner side, so only the outer corners curve.
    constexpr int reach = 100;
    constexpr qreal radius = 14;
    const bool first = index.column() == 0;
    const bool last = index.model() && index.column() == index.model()->columnCount(index.parent()) - 1;
    if (first || last) {
        QPainterPath shape;
        // A first cell 40 pixels high gives a band 32 high that runs 100 past its right edge, so
        // its right corners curve out of sight. A sole column is both first and last, gets no
        // reach and shows all four corners rounded.
        const QRect band = option.rect.adjusted(first ? 0 : -reach, 4, first ? reach : 0, -4);
        shape.addRoundedRect(band, radius, radius);
        painter->save();
        painter->setClipPath(shape);
    }
    ItemViewDelegate::paint(painter, option, index);
    if (first || last) {
        painter->setClipping(false);
        painter->restore();
    }
}

#include "moc_ConvertRulesDelegate.cpp"
