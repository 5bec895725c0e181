/*
 * Zooms pictures by scaling the items themselves and then shrinking their crop paths to match, so
 * the crop windows hold still while the pictures grow. Every pointer step builds on the bounds,
 * last point and end lists left by the step before. Redo and undo set the crops and image
 * transforms first, then let the base class handle the items.
 */
#include "commands/CropZoomCommand.h"

#include "commands/CropCommand.h"
#include "images/GraphicsImageItem.h"
#include "scene/ItemUtils.h"

CropZoomCommand::CropZoomCommand(QList<GraphicsItem*> items, QPointF start)
    : TransformCommand(imageItemsOf(items), start)
    , m_lastPoint(start)
    , m_zoomAnchor(start)
{
    for (GraphicsItem* item : std::as_const(m_items)) {
        m_startImageTransforms.append(asImage(item)->imageTransform());
        m_startCropPaths.append(asImage(item)->cropPath());
    }
    m_endImageTransforms = m_startImageTransforms;
    m_endCropPaths = m_startCropPaths;
    // Each item scales about its own origin, the centre of its crop.
    setTransformAboutPivot(false);
}

CropZoomCommand::~CropZoomCommand() = default;

void CropZoomCommand::updateInteraction(QPointF point)
{
    QList<QPointF> anchors;
    QList<QTransform> oldGlobals;
    for (GraphicsItem* item : std::as_const(m_items)) {
        // Both lists must be filled before the scaling below, since they describe the items as
        // they were.
        anchors.append(item->mapFromScene(m_zoomAnchor));
        oldGlobals.append(item->globalTransform());
    }
    // Horizontal motion only.
    const double dx = point.x() - m_lastPoint.x();
    const double halfWidth = m_bounds.width() / 2;
    // With bounds 400 wide, a step of 50 gives 250 / 200 = 1.25. A zero step skips the division,
    // which also covers bounds of no width.
    const double k = dx == 0 ? 1.0 : (halfWidth + dx) / halfWidth;
    // Dragging left by more than half the bounds would turn the picture inside out.
    if (k > 0) {
        applyToItem(QTransform::fromScale(k, k));
        // Measured while the items are scaled and their crops not yet shrunk back, so the next
        // factor is relative to the zoomed width.
        m_bounds = itemsBoundingRect(m_items);
    }
    m_lastPoint = point;

    for (qsizetype i = 0; i < m_items.size(); ++i) {
        GraphicsItem* item = m_items[i];
        GraphicsImageItem* image = asImage(item);
        // Leads from old item coordinates through the scene to new ones; after scaling by 2 it
        // halves the crop path, which cancels the growth on the canvas.
        const QTransform x = oldGlobals[i] * item->globalTransform().inverted();
        m_endCropPaths[i] = x.map(m_endCropPaths[i]);
        image->setCropPath(m_endCropPaths[i]);
        // An anchor at 40 in the item lies at 20 after doubling, so the picture shifts by -20 to
        // bring the same point back under it.
        const QPointF shift = item->mapFromScene(m_zoomAnchor) - anchors[i];
        m_endImageTransforms[i] = m_endImageTransforms[i] * QTransform::fromTranslate(shift.x(), shift.y());
        image->setImageTransform(m_endImageTransforms[i]);
    }
}

void CropZoomCommand::redo()
{
    setCrops(m_items, m_endCropPaths, m_endImageTransforms);
    TransformCommand::redo();
}

void CropZoomCommand::undo()
{
    setCrops(m_items, m_startCropPaths, m_startImageTransforms);
    TransformCommand::undo();
}

bool CropZoomCommand::hasChanges() const
{
    if (m_startImageTransforms != m_endImageTransforms)
        return true;
    return m_startCropPaths != m_endCropPaths;
}

#include "moc_CropZoomCommand.cpp"
