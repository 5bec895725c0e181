#include "tools/PlaybackToolbar.h"

void PlaybackToolbar::setItems(const QList<GraphicsImageItem*>& items)
{
    takeItems(m_items, items);
}

void PlaybackToolbar::clearAndHide()
{
    clearItems();
    hideToolbar();
}
