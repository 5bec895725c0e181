#pragma once

#include "scene/GraphicsTextItem.h"

#include <QAbstractUndoItem>

// A note-style change on a note's own text undo stack. The note appends it and then runs the
// document's undo and redo: the first undo only clears the pending state, the redo applies the new
// style. A change that is not undoable gets one more (inert) undo and a cleared redo stack, which
// leaves no trace of the item.
class NoteStyleUndoItem : public QAbstractUndoItem
{
public:
    NoteStyleUndoItem(GraphicsTextItem* note, GraphicsTextItem::NoteStyle oldStyle,
                      GraphicsTextItem::NoteStyle newStyle, bool undoable);

    void undo() override;
    void redo() override;

private:
    GraphicsTextItem* m_note;
    GraphicsTextItem::NoteStyle m_oldStyle;
    GraphicsTextItem::NoteStyle m_newStyle;
    bool m_undoable;
    bool m_pending = true;
};
