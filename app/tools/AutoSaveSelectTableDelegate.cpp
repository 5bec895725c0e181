/*
 * Paints a cell through the base delegate first and then, in the button column of a row that is
 * restoring, draws the spinner of the entry found through the model's role on top.
 */
#include "tools/AutoSaveSelectTableDelegate.h"

#include "tools/AutoSaveRecoveryDialog.h"

#include <QPainter>
#include <QSvgRenderer>

AutoSaveSelectTableDelegate::AutoSaveSelectTableDelegate(QObject* parent)
    : ItemViewDelegate(parent, { TextLeft, TextLeft, Button })
{
}

AutoSaveSelectTableDelegate::~AutoSaveSelectTableDelegate() = default;

void AutoSaveSelectTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    ItemViewDelegate::paint(painter, option, index);
    if (index.column() != 2)
        return;
    const auto* entry = static_cast<const AutoSaveRecoveryDialog::AutoSaveRestoreEntry*>(
        index.data(AutoSaveRecoveryDialog::EntryRole).value<void*>());
    if (!entry || !entry->restorable || !entry->restoring || !entry->spinner)
        return;
    const QRect cell = option.rect;
    const int side = cell.height() - 8;
    if (side <= 0)
        return;
    // A square centred in the cell, 4 pixels from top and bottom: a cell 100 wide and 28 high
    // gives side 20 and an offset of 36 + 4 = 40 from the left.
    const QRectF target(cell.left() + (cell.width() - cell.height()) / 2 + 4, cell.top() + 4, side, side);
    entry->spinner->render(painter, target);
}

#include "moc_AutoSaveSelectTableDelegate.cpp"
