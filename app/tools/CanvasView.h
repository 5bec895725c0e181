#pragma once

#include <QList>
#include <Qt>

class GraphicsItem;
class GraphicsTextItem;
class QColor;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QString;
class QTransform;
class QWidget;

// What the canvas tools reach of the canvas view, which sits above them and builds most of them.
// The view implements it; the tools never include the view itself.
class CanvasView
{
public:
    virtual ~CanvasView() = default;

    // The view's widget: the Qt parent of the tools that live on the canvas.
    virtual QWidget* canvasWidget() = 0;

    // Scene to view-widget coordinates, through the view transform and the scroll offset, without
    // rounding.
    virtual QPointF mapFromSceneF(const QPointF& point) const = 0;
    virtual QRectF mapRectFromSceneF(const QRectF& rect) const = 0;
    // View-widget to scene coordinates, the inverse of mapFromSceneF.
    virtual QPointF mapToSceneF(const QPointF& point) const = 0;
    // The view's transform (zoom and rotation, no scrolling).
    virtual QTransform viewTransform() const = 0;
    // The colour of the selection frame.
    virtual QColor itemSelectionColor() const = 0;
    // Gives a note made outside the note tools its text control and the notes' default style; with
    // applyLastUsed also the last used style, font and colours (note, applyLastUsed). A view without
    // note tools leaves the note as it is.
    virtual void applyDefaultTextStyle(GraphicsTextItem*, bool) { }
    // The viewport's cursor rendered from the SVG under the transform; an empty path unsets it.
    virtual void setCursorIcon(const QString& svgPath, const QTransform& transform, int hotX, int hotY) = 0;
    // The group into which new items go, or null for the top level.
    virtual GraphicsItem* parentForNewItem() const = 0;
    // The items whose shapes meet the viewport rectangle, as the mode says.
    virtual QList<GraphicsItem*> itemsInViewportRect(const QRect& rect, Qt::ItemSelectionMode mode) const = 0;
    // Opens the item as a double click on the canvas does: a note starts its text editing, a
    // drawing its drawing edit, an image whose file is missing reports that, any other item is
    // focused. False only when the item is already being edited. A view without item editing
    // leaves the item as it is.
    virtual bool editItem(GraphicsItem*) { return true; }
    // Ends the editing of a note, a drawing or a crop.
    virtual void finishEditing() { }
    // The topmost item a press at this viewport point would act on, or null.
    virtual GraphicsItem* pickableItemAt(const QPoint&) const { return nullptr; }
    // Whether a gizmo handle takes the pointer ("Using Gizmo Conflict" holds true).
    virtual bool isUsingGizmo() const { return false; }
};
