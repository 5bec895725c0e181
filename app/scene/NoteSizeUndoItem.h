#pragma once

#include <QAbstractUndoItem>
#include <QSizeF>
#include <QTransform>

class GraphicsTextItem;

// A fixed-size change (with the transform that kept the note in place) on a note's own text undo
// stack. The new values are read from the note when the item is made, after the change.
class NoteSizeUndoItem : public QAbstractUndoItem
{
public:
    NoteSizeUndoItem(GraphicsTextItem* note, const QSizeF& oldFixedSize, const QTransform& oldTransform);

    void undo() override;
    void redo() override;

private:
    GraphicsTextItem* m_note;
    QSizeF m_oldFixedSize;
    QSizeF m_newFixedSize;
    QTransform m_oldTransform;
    QTransform m_newTransform;
};
