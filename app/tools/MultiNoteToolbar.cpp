#include "tools/MultiNoteToolbar.h"

#include "scene/GraphicsTextItem.h"

void MultiNoteToolbar::setItems(const QList<GraphicsTextItem*>& notes)
{
    if (notes == m_items)
        return;
    m_items = notes;
    if (!m_items.isEmpty())
        showToolbar();
}

void MultiNoteToolbar::hideToolbar()
{
    m_items.clear();
    ViewToolbar::hideToolbar();
}
