#pragma once

#include "commands/TransformCommand.h"

#include "scene/GraphicsTextItem.h"

#include <QColor>
#include <QSizeF>
#include <QString>

class CommandView;
class GridHandler;

// One whole editing of one note, from its start to its end, resizes included. The view makes it its
// active command when editing starts and finishes it (recordTransforms, then execute) when editing
// ends; the end of a resize drag does not finish it.
//
// While it is active, an auto-sized note that grows as the user types is shifted by half the growth
// so that its top-left corner stays put (the note is centred on its origin).
class TextChangeCommand : public TransformCommand
{
    Q_OBJECT

public:
    TextChangeCommand(GraphicsTextItem* note, CommandView* view, GridHandler* gridHandler);

    GraphicsTextItem* note() const { return m_note; }

    void redo() override;
    void undo() override;
    bool hasChanges() const override;
    // One step of a resize drag, at a scene point.
    void updateInteraction(QPointF point) override;
    void recordTransforms() override;
    bool finishesWithInteraction() const override;
    // Children of the note keep their place on the board when the note moves.
    int kind() const override;

    // The view calls this at a gizmo handle press (edges as the transform gizmo numbers them: 1 top,
    // 2 right, 4 bottom, 8 left), and with edges 0 when the drag ends. anchor is the scene point of
    // the opposite edge or corner, which stays fixed.
    void beginResize(int edges, QPointF anchor, QPointF point);
    // The note's text in the command's present state.
    QString currentHtml() const;

private:
    void contentGrew();
    void applyValues(const QString& html, const QColor& background, GraphicsTextItem::NoteStyle style,
                     const QSizeF& fixedSize);

    GraphicsTextItem* m_note;
    QString m_startHtml;
    QColor m_startBackgroundColor;
    GraphicsTextItem::NoteStyle m_startStyle;
    QString m_endHtml;
    QColor m_endBackgroundColor;
    GraphicsTextItem::NoteStyle m_endStyle;
    QSizeF m_startFixedSize;
    QSizeF m_endFixedSize;
    QSizeF m_lastContentSize;
    int m_resizeEdges = 0;
    QPointF m_resizeAnchor;
    QSizeF m_resizeStartSize;
    bool m_firstRedo = true;
    QPointF m_resizeGrabPoint;
    CommandView* m_view;
    GridHandler* m_gridHandler;
};
