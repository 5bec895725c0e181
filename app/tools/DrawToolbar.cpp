#include "tools/DrawToolbar.h"

#include "scene/GraphicsDrawItem.h"

void DrawToolbar::startDrawing(GraphicsDrawItem* drawing)
{
    m_currentItemId = drawing ? drawing->getId() : -1;
    show();
    raise();
}

void DrawToolbar::stopDrawing()
{
    // Each stay in drawing mode starts a drawing of its own unless it is given one.
    m_currentItemId = -1;
    hide();
}
