/*
 * Undoes and redoes changes to a note by calling the note's own methods with values held since
 * construction. The items keep a plain pointer and never check it, so the note must outlive them.
 */
#include "scene/GraphicsTextItem.h"
#include "scene/NoteBackgroundUndoItem.h"
#include "scene/NoteSizeUndoItem.h"
#include "scene/NoteStyleUndoItem.h"

NoteBackgroundUndoItem::NoteBackgroundUndoItem(GraphicsTextItem* note, const QColor& oldColor, const QColor& newColor)
    : m_note(note)
    , m_oldColor(oldColor)
    , m_newColor(newColor)
{
}

void NoteBackgroundUndoItem::undo()
{
    m_note->setBackgroundColor(m_oldColor);
}

void NoteBackgroundUndoItem::redo()
{
    m_note->setBackgroundColor(m_newColor);
}

NoteSizeUndoItem::NoteSizeUndoItem(GraphicsTextItem* note, const QSizeF& oldFixedSize, const QTransform& oldTransform)
    : m_note(note)
    , m_oldFixedSize(oldFixedSize)
    , m_newFixedSize(note->fixedSize())
    , m_oldTransform(oldTransform)
    , m_newTransform(note->transform())
{
}

void NoteSizeUndoItem::undo()
{
    // The transform is set after the size, so the recorded placement is what stands at the end.
    m_note->setFixedSize(m_oldFixedSize);
    m_note->setItemTransform(m_oldTransform);
}

void NoteSizeUndoItem::redo()
{
    m_note->setFixedSize(m_newFixedSize);
    m_note->setItemTransform(m_newTransform);
}

NoteStyleUndoItem::NoteStyleUndoItem(GraphicsTextItem* note, GraphicsTextItem::NoteStyle oldStyle,
                                     GraphicsTextItem::NoteStyle newStyle, bool undoable)
    : m_note(note)
    , m_oldStyle(oldStyle)
    , m_newStyle(newStyle)
    , m_undoable(undoable)
{
}

void NoteStyleUndoItem::undo()
{
    // An undoable change runs undo (clears pending), redo (new style), undo (old style). Otherwise
    // every undo lands in the else branch and the old style is never applied.
    if (m_undoable && !m_pending)
        m_note->applyNoteStyle(m_oldStyle);
    else
        m_pending = false;
}

void NoteStyleUndoItem::redo()
{
    m_note->applyNoteStyle(m_newStyle);
}
