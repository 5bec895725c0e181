#include "scene/GraphicsDrawItem.h"

#include <QDataStream>
#include <QIODevice>
#include <QPainter>
#include <QPen>

namespace {

constexpr qint8 strokeVersion = 100;

} // namespace

GraphicsDrawItem::GraphicsDrawItem() = default;

void GraphicsDrawItem::setStrokes(const QList<Stroke>& strokes)
{
    prepareGeometryChange();
    m_strokes = strokes;
    QRectF bounds;
    for (const Stroke& stroke : std::as_const(m_strokes)) {
        const qreal half = stroke.width / 2.0;
        bounds |= stroke.path.boundingRect().adjusted(-half, -half, half, half);
    }
    m_bounds = bounds;
    update();
}

QRectF GraphicsDrawItem::boundingRect() const
{
    return m_bounds;
}

void GraphicsDrawItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (const Stroke& stroke : std::as_const(m_strokes)) {
        QPen pen(stroke.color, stroke.width, Qt::PenStyle(stroke.penStyle), Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(stroke.path);
    }
    painter->restore();
}

QDataStream& operator<<(QDataStream& stream, const GraphicsDrawItem::Stroke& stroke)
{
    stream << strokeVersion << stroke.color << stroke.width << stroke.path << stroke.startPoint << stroke.penStyle;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, GraphicsDrawItem::Stroke& stroke)
{
    stroke = GraphicsDrawItem::Stroke();
    qint8 version = 0;
    QIODevice* device = stream.device();
    char first = 0;
    if (device && device->peek(&first, 1) == 1 && qint8(first) >= strokeVersion)
        stream >> version;
    stream >> stroke.color >> stroke.width >> stroke.path >> stroke.startPoint;
    if (version >= strokeVersion)
        stream >> stroke.penStyle;
    return stream;
}

GraphicsItem::InteractionFlags GraphicsDrawItem::interactionFlags() const
{
    if (isLocked() && !isSelected())
        return {};
    return Pickable | Selectable;
}

int GraphicsDrawItem::parentFollowMode() const
{
    return 1;
}
