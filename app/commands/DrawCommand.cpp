/*
 * Undo and redo swap whole stroke lists: the constructor keeps the one before, the first redo just
 * reads the one after.
 */
#include "commands/DrawCommand.h"

DrawCommand::DrawCommand(GraphicsDrawItem* item)
    : ItemBaseCommand({ item })
    , m_drawItem(item)
    , m_before(item->strokes())
{
}

void DrawCommand::redo()
{
    if (m_firstRedo) {
        m_firstRedo = false;
        m_after = m_drawItem->strokes();
    } else {
        m_drawItem->setStrokes(m_after);
    }
    setDone(true);
}

void DrawCommand::undo()
{
    m_drawItem->setStrokes(m_before);
    setDone(false);
}

#include "moc_DrawCommand.cpp"
