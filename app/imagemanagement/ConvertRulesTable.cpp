/*
 * Sets up a table without headers, grid or selection whose cells are painted by its own delegate.
 * Look values are kept in the view and pushed to the delegate, followed by a repaint. Mouse events
 * are stopped before the base class can act on them as edits.
 */
#include "imagemanagement/ConvertRulesTable.h"

#include "imagemanagement/ConvertRulesDelegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

ConvertRulesTable::ConvertRulesTable()
    : QTableView(nullptr)
{
    look.columnSpacing = 5;
    // Text centred in "If", the comparison and "then"; the other cells hold widgets.
    rulesDelegate = new ConvertRulesDelegate(this, { ItemViewDelegate::TextCenter, ItemViewDelegate::Empty,
                                                     ItemViewDelegate::TextCenter, ItemViewDelegate::Empty,
                                                     ItemViewDelegate::TextCenter, ItemViewDelegate::Empty,
                                                     ItemViewDelegate::Empty });
    setItemDelegate(rulesDelegate);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(10);
    setShowGrid(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(40);
    // Comes last because it needs the delegate to exist and the column spacing to be set.
    applyLook();
}

ConvertRulesTable::~ConvertRulesTable() = default;

int ConvertRulesTable::rowsWidth() const
{
    int width = 2 * frameWidth();
    // Without a model the loop ends at once, leaving just the frame's width.
    for (int column = 0; model() && column < model()->columnCount(); ++column)
        width += sizeHintForColumn(column);
    if (verticalScrollBar()->maximum() > 0)
        width += verticalScrollBar()->sizeHint().width();
    return width;
}

bool ConvertRulesTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The base class also forwards mouse events to the delegate from here, which NoEditTriggers
    // alone would not stop. Calls without an event still go through.
    if (event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                  || event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove))
        return false;
    return QTableView::edit(index, trigger, event);
}

void ConvertRulesTable::applyLook()
{
    rulesDelegate->setLook(look);
    viewport()->update();
}


#include "moc_ConvertRulesTable.cpp"
