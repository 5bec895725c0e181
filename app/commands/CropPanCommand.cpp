/*
 * Slides pictures under their crops by adding each pointer step to the image transforms, live
 * during the drag; redo and undo then just set the end or start list.
 */
#include "commands/CropPanCommand.h"

#include "commands/CropCommand.h"
#include "images/GraphicsImageItem.h"

CropPanCommand::CropPanCommand(QList<GraphicsItem*> items, QPointF start)
    : m_lastPoint(start)
{
    init(imageItemsOf(items), start);
    for (GraphicsItem* item : std::as_const(m_items))
        m_startImageTransforms.append(asImage(item)->imageTransform());
    m_endImageTransforms = m_startImageTransforms;
}

CropPanCommand::~CropPanCommand() = default;

void CropPanCommand::updateInteraction(QPointF point)
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        GraphicsItem* item = m_items[i];
        // Subtracting two mapped points drops the item's position but keeps its scale and
        // rotation: at scale 2, a pointer step of 10 becomes 5 in the item.
        const QPointF delta = item->mapFromScene(point) - item->mapFromScene(m_lastPoint);
        m_endImageTransforms[i] = m_endImageTransforms[i] * QTransform::fromTranslate(delta.x(), delta.y());
        asImage(item)->setImageTransform(m_endImageTransforms[i]);
    }
    m_lastPoint = point;
}

// Empty because the items themselves do not move.
void CropPanCommand::recordTransforms()
{
}

void CropPanCommand::redo()
{
    setCrops(m_items, {}, m_endImageTransforms);
    setDone(true);
}

void CropPanCommand::undo()
{
    setCrops(m_items, {}, m_startImageTransforms);
    setDone(false);
}

bool CropPanCommand::hasChanges() const
{
    return m_startImageTransforms != m_endImageTransforms;
}

#include "moc_CropPanCommand.cpp"
