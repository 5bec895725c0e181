#include "commands/ResetTransformCommand.h"

#include "scene/GraphicsItem.h"

ResetTransformCommand::ResetTransformCommand(QList<GraphicsItem*> items)
    : TransformCommand(std::move(items), QPointF())
{
}

void ResetTransformCommand::recordTransforms()
{
    // Positions are read before any item changes: a listed child moves with its listed parent's
    // reset first and would otherwise keep that moved position.
    QList<QPointF> positions;
    positions.reserve(m_items.size());
    for (const GraphicsItem* item : std::as_const(m_items))
        positions.append(item->globalPosition());
    for (qsizetype i = 0; i < m_items.size(); ++i)
        applyItemTransform(m_items[i], QTransform::fromTranslate(positions[i].x(), positions[i].y()));
    TransformCommand::recordTransforms();
}
