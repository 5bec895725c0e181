#include "tools/GroupToolbar.h"

void GroupToolbar::setItems(const QList<GraphicsGroupItem*>& groups)
{
    takeItems(m_items, groups);
}

void GroupToolbar::hideToolbar()
{
    m_items.clear();
    ViewToolbar::hideToolbar();
}
