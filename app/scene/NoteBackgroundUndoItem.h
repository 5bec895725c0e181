#pragma once

#include <QAbstractUndoItem>
#include <QColor>

class GraphicsTextItem;

// A background-colour change on a note's own text undo stack, so that it undoes in step with the
// typing around it.
class NoteBackgroundUndoItem : public QAbstractUndoItem
{
public:
    NoteBackgroundUndoItem(GraphicsTextItem* note, const QColor& oldColor, const QColor& newColor);

    void undo() override;
    void redo() override;

private:
    GraphicsTextItem* m_note;
    QColor m_oldColor;
    QColor m_newColor;
};
