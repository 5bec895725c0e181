#pragma once

#include "scene/GraphicsItem.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QPainterPath>
#include <QPointF>

#include <array>

class QDataStream;

// A freehand drawing: an ordered list of strokes in the item's own coordinates, plus the stroke the
// drawing tool is drawing now. The canvas view, not the item, handles pointer input.
class GraphicsDrawItem : public GraphicsItem
{
    Q_OBJECT

public:
    enum PenStyle : qint32 {
        Solid = 0,
        Dotted = 1,
        Arrow = 2,
    };

    struct Stroke
    {
        QColor color;
        double width = 5.0;
        QPainterPath path;
        QPointF start;
        // Set once the stroke has been started or read from a stream.
        bool valid = false;
        qint32 penStyle = Solid;

        // An empty path, a single element or two elements at one point.
        bool isDot() const;

        bool operator==(const Stroke& other) const
        {
            return color == other.color && width == other.width && path == other.path && start == other.start
                && valid == other.valid && penStyle == other.penStyle;
        }
    };

    // The widths the drawing tool gives a stroke. A pen of width 0 (a hairline) is kept as well:
    // painting handles it, and files may hold it.
    static constexpr double MinStrokeWidth = 0.00001;
    static constexpr double MaxStrokeWidth = 32768.0;

    GraphicsDrawItem();

    QString typeName() const override;
    QString displayName() const override;
    QString iconPath() const override;
    bool hitTest(const QPointF& localPoint) const override;
    // Drawings are never arranged and never widen a group.
    InteractionFlags interactionFlags() const override;
    // A drawing annotates its parent: it travels with the parent under geometry commands.
    int parentFollowMode() const override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The drawing tool writes the stroke being drawn directly.
    Stroke& currentStroke() { return m_current; }
    QList<Stroke> strokes() const { return m_strokes; }
    // Ends an edit of the last stroke, recomputes the bounds and repaints. The strokes may come from
    // a damaged or hostile file: each passes usableStroke first, and what it changes is logged.
    void setStrokes(const QList<Stroke>& strokes);
    // Brings a stroke's width into the tool's range; false for a stroke no painting can draw (a
    // width that is no number or infinite, a start point or path coordinate that is not usable).
    static bool usableStroke(Stroke& stroke);
    // Stores the current stroke (over the last one while editing it) and starts a fresh path with
    // the same colour, width, style and start. The bounds are the caller's to update.
    void commitStroke();
    void editLastStroke();
    void cancelStrokeEdit();
    bool isEditingLastStroke() const { return m_editingLast; }
    void removeStroke(int index);
    bool isEmpty() const { return m_strokes.isEmpty(); }
    // The drawing tool grows the rect this way while a stroke is drawn.
    void setBoundingRect(const QRectF& rect);
    // The union of the stored strokes' bounds; unchanged when there are none.
    void updateBoundingRect();

    static QRectF strokeBoundingRect(const Stroke& stroke);
    static QRectF arrowHeadBounds(const Stroke& stroke);
    // Tip, barb 1 and barb 2 of the head at the path's end; all zero when there is no direction.
    static std::array<QPointF, 3> arrowHead(const QPainterPath& path, double width);

    // The index of the first stored stroke that the pointer segment a-b touches, or -1.
    int strokeIndexAt(QPointF a, QPointF b) const;

    // Whether the segment a-b, widened by radius, touches the path (a equal to b tests a point).
    static bool pathHit(const QPainterPath& path, QPointF a, QPointF b, double radius);
    // The coarse filter: whether the segment may touch the rect.
    static bool segmentMayCrossRect(QPointF a, QPointF b, const QRectF& rect);

private:
    void drawStroke(QPainter* painter, const Stroke& stroke, const QRectF& clip) const;

    QRectF m_rect { 0, 0, 1, 1 };
    bool m_editingLast = false;
    Stroke m_current;
    QList<Stroke> m_strokes;
};

// Stream form: a signed byte version (100), the colour, the width (double), the path, the start
// point and the pen style (signed 32-bit). A first byte below 100 is the colour spec of an older
// record without version byte and pen style. Reading marks the stroke valid.
QDataStream& operator<<(QDataStream& stream, const GraphicsDrawItem::Stroke& stroke);
QDataStream& operator>>(QDataStream& stream, GraphicsDrawItem::Stroke& stroke);
// A 32-bit count and the records. A damaged list reads as empty.
QDataStream& operator<<(QDataStream& stream, const QList<GraphicsDrawItem::Stroke>& strokes);
QDataStream& operator>>(QDataStream& stream, QList<GraphicsDrawItem::Stroke>& strokes);

Q_DECLARE_METATYPE(GraphicsDrawItem::Stroke)
