/*
 * Cuts image items down to a dragged rectangle and holds the helpers that other crop commands
 * share. The pointer only moves the rectangle's corner; recordTransforms does the cropping and
 * stores the end state in lists parallel to m_items. Redo and undo write back the end or start
 * lists, then leave the item transforms to the base class.
 */
#include "commands/CropCommand.h"

#include "core/GeometryUtils.h"
#include "images/GraphicsImageItem.h"

QList<GraphicsItem*> imageItemsOf(const QList<GraphicsItem*>& items)
{
    QList<GraphicsItem*> images;
    for (GraphicsItem* item : items) {
        if (qobject_cast<GraphicsImageItem*>(item))
            images.append(item);
    }
    return images;
}

GraphicsImageItem* asImage(GraphicsItem* item)
{
    // The cast is unchecked, so the item must have passed the filter in imageItemsOf.
    return static_cast<GraphicsImageItem*>(item);
}

void setCrops(const QList<GraphicsItem*>& items, const QList<QPainterPath>& paths,
              const QList<QTransform>& imageTransforms)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        GraphicsImageItem* image = asImage(items[i]);
        // A list may be shorter than items or empty, which leaves that property of the remaining
        // images untouched.
        if (i < imageTransforms.size())
            image->setImageTransform(imageTransforms[i]);
        if (i < paths.size())
            image->setCropPath(paths[i]);
    }
}

CropCommand::CropCommand(QList<GraphicsItem*> items, QPointF start)
    : m_cornerPoint(start)
{
    init(imageItemsOf(items), start);
    // Recorded after init has ordered the items by depth, so each entry stays with its own item.
    for (GraphicsItem* item : std::as_const(m_items)) {
        m_startCropPaths.append(asImage(item)->cropPath());
        m_startImageTransforms.append(asImage(item)->imageTransform());
    }
}

CropCommand::~CropCommand() = default;

int CropCommand::kind() const
{
    return 1;
}

void CropCommand::updateInteraction(QPointF point)
{
    m_cornerPoint = point;
}

void CropCommand::recordTransforms()
{
    m_endCropPaths.clear();
    m_endImageTransforms.clear();
    QPainterPath rectangle;
    // The drag may run in any direction: from (50, 40) to (10, 20) the raw width is -40, and
    // normalizing gives a 40 by 20 rectangle at (10, 20).
    rectangle.addRect(QRectF(m_startPoint, m_cornerPoint).normalized());
    for (GraphicsItem* item : std::as_const(m_items)) {
        GraphicsImageItem* image = asImage(item);
        QPainterPath region = item->mapFromScene(rectangle);
        const QPainterPath crop = image->cropPath();
        const bool intersects = region.intersects(crop);
        if (intersects)
            region = region.intersected(crop);
        if (intersects || crop.contains(region)) {
            const QTransform g = item->globalTransform();
            // From here r takes old item coordinates to new ones: first the rotation part, then a
            // shift that puts the new crop's centre where the old one was. With centres at (0, 0)
            // and (30, 10) the shift is (-30, -10). The item receives the inverse of r and the
            // image receives r, so the two cancel and the picture stays put.
            QTransform r = rotationPart(g);
            region = r.map(region);
            const QPointF d = crop.boundingRect().center() - region.boundingRect().center();
            region.translate(d);
            r = r * QTransform::fromTranslate(d.x(), d.y());
            applyItemTransform(item, r.inverted() * g);
            image->setCropPath(region);
            image->setImageTransform(image->imageTransform() * r);
        }
        // Items the rectangle missed are recorded too, which keeps the lists in step with m_items.
        m_endCropPaths.append(image->cropPath());
        m_endImageTransforms.append(image->imageTransform());
    }
    TransformCommand::recordTransforms();
}

void CropCommand::redo()
{
    setCrops(m_items, m_endCropPaths, m_endImageTransforms);
    TransformCommand::redo();
}

void CropCommand::undo()
{
    setCrops(m_items, m_startCropPaths, m_startImageTransforms);
    TransformCommand::undo();
}

bool CropCommand::hasChanges() const
{
    if (m_startCropPaths != m_endCropPaths)
        return true;
    return m_startImageTransforms != m_endImageTransforms;
}

#include "moc_CropCommand.cpp"
