#pragma once

#include "widgets/ItemViewDelegate.h"

// The recovery dialog's table: name, state icon and Restore button, with the restoring entry's
// spinner drawn over its busy button.
class AutoSaveSelectTableDelegate : public ItemViewDelegate
{
    Q_OBJECT
public:
    explicit AutoSaveSelectTableDelegate(QObject* parent);
    ~AutoSaveSelectTableDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
