#pragma once

#include "widgets/ItemViewDelegate.h"

// The rules table's delegate: the first and the last cell of a row are clipped to rounded ends,
// so that a hovered row reads as one band.
class ConvertRulesDelegate : public ItemViewDelegate
{
    Q_OBJECT

public:
    ConvertRulesDelegate(QObject* parent, const QList<int>& columnTypes);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
