#pragma once

#include "widgets/ItemViewDelegate.h"

// The key binder's delegate: the kit's delegate with a wide, fixed cell for the global marker.
class KeyBinderItemViewDelegate : public ItemViewDelegate
{
    Q_OBJECT
public:
    using ItemViewDelegate::ItemViewDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
