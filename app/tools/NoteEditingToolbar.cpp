#include "tools/NoteEditingToolbar.h"

#include "scene/GraphicsTextItem.h"
#include "scene/NoteSizeUndoItem.h"

#include <QTextDocument>

void NoteEditingToolbar::show(GraphicsTextItem* note)
{
    m_note = note;
    if (note)
        showToolbar();
}

void NoteEditingToolbar::hideToolbar()
{
    m_note = nullptr;
    ViewToolbar::hideToolbar();
}

void NoteEditingToolbar::rememberNoteGeometry()
{
    if (!m_note)
        return;
    m_rememberedSize = m_note->fixedSize();
    m_rememberedTransform = m_note->transform();
}

void NoteEditingToolbar::recordNoteResize()
{
    // An automatically sized note has no fixed size to record.
    if (m_note && (m_rememberedSize.width() > -1 || m_rememberedSize.height() > -1))
        m_note->document()->appendUndoItem(new NoteSizeUndoItem(m_note, m_rememberedSize, m_rememberedTransform));
    m_rememberedSize = QSizeF(-1, -1);
}
