/*
 * Gives cells in column 1 a fixed size hint; other columns use QStyledItemDelegate's directly.
 */
#include "settingsui/KeyBinderItemViewDelegate.h"

QSize KeyBinderItemViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() == 1)
        return QSize(200, 30);
    return QStyledItemDelegate::sizeHint(option, index);
}

#include "moc_KeyBinderItemViewDelegate.cpp"
