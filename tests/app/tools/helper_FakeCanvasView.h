#pragma once

#include "tools/CanvasView.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QTransform>

// A canvas view without a canvas: scene and view coordinates coincide, and the items it was asked
// to open are recorded.
class FakeCanvasView : public CanvasView
{
public:
    QWidget* canvasWidget() override { return nullptr; }
    QPointF mapFromSceneF(const QPointF& point) const override { return point; }
    QPointF mapToSceneF(const QPointF& point) const override { return point; }
    void setCursorIcon(const QString&, const QTransform&, int, int) override { }
    GraphicsItem* parentForNewItem() const override { return nullptr; }
    QList<GraphicsItem*> itemsInViewportRect(const QRect&, Qt::ItemSelectionMode) const override { return {}; }
    QRectF mapRectFromSceneF(const QRectF& rect) const override { return rect; }
    QTransform viewTransform() const override { return QTransform(); }
    QColor itemSelectionColor() const override { return Qt::red; }
    bool editItem(GraphicsItem* item) override
    {
        edited.append(item);
        return true;
    }

    QList<GraphicsItem*> edited;
};
