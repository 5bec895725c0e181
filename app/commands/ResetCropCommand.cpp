/*
 * Undoes cropping by giving each image a full-size crop path centred on its origin and moving the
 * item to make up for it. The constructor saves the starting crops and image transforms; the base
 * handles the item transforms. Since redo computes from the live state, it relies on undo having
 * restored that state.
 */
#include "commands/ResetCropCommand.h"

#include "commands/CropCommand.h"
#include "core/GeometryUtils.h"
#include "images/GraphicsImageItem.h"

ResetCropCommand::ResetCropCommand(QList<GraphicsItem*> items)
{
    init(imageItemsOf(items), QPointF(0, 0));
    // Read after init, so both lists follow the order of m_items.
    for (GraphicsItem* item : std::as_const(m_items)) {
        m_startCropPaths.append(asImage(item)->cropPath());
        m_startImageTransforms.append(asImage(item)->imageTransform());
    }
}

ResetCropCommand::~ResetCropCommand() = default;

void ResetCropCommand::redo()
{
    for (GraphicsItem* item : std::as_const(m_items)) {
        GraphicsImageItem* image = asImage(item);
        if (!image->canRenderImage())
            continue;
        const double w = image->size().width();
        const double h = image->size().height();
        const QTransform imageTransform = image->imageTransform();
        // The picture's centre in item coordinates. A 100 by 80 picture shifted by (-20, -40)
        // gives (30, 0); with the crop centred on the origin, the item moves by 30 along its x
        // axis and the picture stays put in the scene.
        const QPointF q = imageTransform.map(QPointF(w / 2, h / 2));
        const QPointF c = image->cropPath().boundingRect().center();
        applyItemTransform(item, linearPart(imageTransform) * QTransform::fromTranslate(q.x() - c.x(), q.y() - c.y())
                                     * item->globalTransform());
        QPainterPath full;
        full.addRect(QRectF(-w / 2, -h / 2, w, h));
        image->setCropPath(full);
        image->setImageTransform(QTransform::fromTranslate(-w / 2, -h / 2));
    }
    // Only the first run records; later ones repeat the loop for the crops and keep that record.
    if (!m_recorded) {
        TransformCommand::recordTransforms();
        m_recorded = true;
    }
    TransformCommand::redo();
}

void ResetCropCommand::undo()
{
    setCrops(m_items, m_startCropPaths, m_startImageTransforms);
    TransformCommand::undo();
}

bool ResetCropCommand::hasChanges() const
{
    // Compares the live state with the start, so it is meaningful only after redo.
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const GraphicsImageItem* image = asImage(m_items[i]);
        if (image->cropPath() != m_startCropPaths[i] || image->imageTransform() != m_startImageTransforms[i])
            return true;
    }
    return false;
}

#include "moc_ResetCropCommand.cpp"
