#pragma once

#include "scene/GraphicsItem.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QPainterPath>
#include <QPointF>

class QDataStream;

// A drawing: freehand strokes in the item's own coordinates.
class GraphicsDrawItem : public GraphicsItem
{
    Q_OBJECT

public:
    struct Stroke
    {
        QColor color;
        double width = 1.0;
        QPainterPath path;
        QPointF startPoint;
        qint32 penStyle = Qt::SolidLine;

        bool operator==(const Stroke& other) const
        {
            return color == other.color && width == other.width && path == other.path
                && startPoint == other.startPoint && penStyle == other.penStyle;
        }
    };

    GraphicsDrawItem();

    QList<Stroke> strokes() const { return m_strokes; }
    // Recomputes the bounds and repaints.
    void setStrokes(const QList<Stroke>& strokes);

    // Drawings are never arranged and never widen a group.
    InteractionFlags interactionFlags() const override;
    // A drawing annotates its parent: it travels with the parent under geometry commands.
    int parentFollowMode() const override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QList<Stroke> m_strokes;
    QRectF m_bounds;
};

// Stream form: a signed byte version (100), the colour, the width (double), the path, the start
// point and the pen style (signed 32-bit). A first byte below 100 starts an older stroke without
// version byte and pen style.
QDataStream& operator<<(QDataStream& stream, const GraphicsDrawItem::Stroke& stroke);
QDataStream& operator>>(QDataStream& stream, GraphicsDrawItem::Stroke& stroke);

Q_DECLARE_METATYPE(GraphicsDrawItem::Stroke)
