#pragma once

#include "commands/TransformCommand.h"

#include <QPainterPath>

class GraphicsImageItem;

// Edits the crop of one image with the crop gizmo's handles while the image shows itself
// uncropped. Edge flags of a handle: 1 top, 2 right, 4 bottom, 8 left, two of them a corner, 0 the
// whole window. The window stays inside the whole picture and at least a hundredth of its start
// size wide and tall; with an aspect ratio the partner edge follows. The item moves with the
// window's centre, so the crop stays centred on the item's origin; the picture does not move.
// The end of a pointer drag does not finish it: the view commits or cancels it when the gizmo
// closes.
class GizmoCropCommand : public TransformCommand
{
    Q_OBJECT

public:
    explicit GizmoCropCommand(GraphicsImageItem* image);
    ~GizmoCropCommand() override;

    GraphicsImageItem* imageItem() const { return m_image; }
    // anchor: the scene point of the fixed opposite edge or corner; point: where the drag began.
    void beginHandleDrag(int edges, QPointF anchor, QPointF point);
    // Width over height; a negative ratio keeps the current one, 0 leaves it free.
    void setAspectRatio(double ratio);

    void updateInteraction(QPointF point) override;
    void recordTransforms() override;
    void redo() override;
    void undo() override;
    bool hasChanges() const override;
    bool finishesWithInteraction() const override;
    int kind() const override;

private:
    // With an aspect ratio, sets the partner side of a dragged edge from the dragged side's length,
    // capped by the picture and placed so the fixed point keeps its relative place (rel, from the
    // drag's start corner s0); returns the length the dragged side gives back for the cap.
    double fitPartner(QRectF& rect, double length, bool partnerIsWidth, const QRectF& limits, QPointF s0,
                      QPointF rel) const;

    GraphicsImageItem* m_image;
    QPainterPath m_startCropPath;
    QTransform m_startImageTransform;
    double m_minCropSize = 0;
    QPainterPath m_endCropPath;
    QTransform m_endImageTransform;
    int m_edges = 0;
    QPointF m_handleAnchor;
    QRectF m_dragStartRect;
    QPointF m_dragStartTopLeft;
    QPointF m_grabOffset;
    double m_aspectRatio = 0;
};
