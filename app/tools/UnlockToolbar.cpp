#include "tools/UnlockToolbar.h"

void UnlockToolbar::showForItem(qint64 itemId)
{
    m_itemId = itemId;
    show();
}

void UnlockToolbar::hideToolbar()
{
    m_itemId = -1;
    hide();
}
