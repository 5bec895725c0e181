#include "tools/GroupToolbar.h"

#include "scene/GraphicsGroupItem.h"

void GroupToolbar::setItems(const QList<GraphicsGroupItem*>& groups)
{
    if (groups == m_items)
        return;
    m_items = groups;
    if (!m_items.isEmpty())
        showToolbar();
}

void GroupToolbar::hideToolbar()
{
    m_items.clear();
    ViewToolbar::hideToolbar();
}
