#include "tools/MultiNoteToolbar.h"

void MultiNoteToolbar::setItems(const QList<GraphicsTextItem*>& notes)
{
    takeItems(m_items, notes);
}

void MultiNoteToolbar::hideToolbar()
{
    m_items.clear();
    ViewToolbar::hideToolbar();
}
