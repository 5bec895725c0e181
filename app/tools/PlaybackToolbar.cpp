#include "tools/PlaybackToolbar.h"

void PlaybackToolbar::setItems(const QList<GraphicsImageItem*>& items)
{
    if (items == m_items)
        return;
    m_items = items;
    if (!m_items.isEmpty())
        showToolbar();
}

void PlaybackToolbar::clearAndHide()
{
    clearItems();
    hideToolbar();
}
