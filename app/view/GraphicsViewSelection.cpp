// Which item a click acts on, the three select controls with their rubber band, "Select All", and
// what the canvas does on every change of the selection.
#include "view/GraphicsView.h"

#include "core/GeometryUtils.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "commands/DepthChangeCommand.h"
#include "commands/TransformCommand.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/ItemUtils.h"
#include "tools/CommentDialog.h"
#include "tools/CoordinatePickerDialog.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QRubberBand>
#include <QSet>
#include <cmath>

namespace {

// Null passes through as null, and so does an item that is no QGraphicsObject: qobject_cast needs
// a QObject, which a bare QGraphicsItem is not, hence the detour over toGraphicsObject().
GraphicsItem* asGraphicsItem(QGraphicsItem* item)
{
    QGraphicsObject* object = item ? item->toGraphicsObject() : nullptr;
    return object ? qobject_cast<GraphicsItem*>(object) : nullptr;
}

// The lock mode alone does not tell whether the group is open to the user: the callers treat a
// Closed group with selected children as opened, and test hasSelectedChildren() separately. Null
// and items that are no group give false.
bool isClosedGroup(const GraphicsItem* item)
{
    const auto* group = qobject_cast<const GraphicsGroupItem*>(item);
    return group && group->lockMode() == GraphicsGroupItem::Closed;
}

} // namespace

void GraphicsView::connectSelection()
{
    // The continuous controls share their handlers; the click at their end needs to know which ran.
    for (Action* control : std::as_const(m_selectionControls))
        connect(control, &Action::continuousBegin, this, [this, control] { m_runningSelectControl = control; });
    // The place in m_selectionControls fixes the behavior: 0 replaces the selection, 1 adds with
    // the band and toggles with a click, 2 deselects with both. Reordering the list changes what
    // the controls do.
    Action* select = m_selectionControls.value(0);
    connectControl(select, &GraphicsView::beginSelectItems, &GraphicsView::updateBandSelection,
                   &GraphicsView::endSelectItems);
    for (Action* control : {m_selectionControls.value(1), m_selectionControls.value(2)})
        connectControl(control, &GraphicsView::beginContinuousSelect, &GraphicsView::updateBandSelection,
                       &GraphicsView::endContinuousSelect);
    connectControl(m_namedActions.value(QStringLiteral("Show Color Code")), &GraphicsView::beginColorPick,
                   &GraphicsView::updateColorPick, &GraphicsView::endColorPick);
    connectControl(m_namedActions.value(QStringLiteral("Show Image Coordinate")), &GraphicsView::beginCoordinatePick,
                   &GraphicsView::updateCoordinatePick, &GraphicsView::endCoordinatePick);

    if (Action* all = m_namedActions.value(QStringLiteral("Select All")))
        connect(all, &QAction::triggered, this, &GraphicsView::selectAll);
    if (Action* clear = m_namedActions.value(QStringLiteral("Clear Selection")))
        connect(clear, &QAction::triggered, this, [this] {
            // Tested when the action fires, not when it is connected, so the connection can stay
            // in place while there is no scene.
            if (m_scene)
                m_scene->clearSelection();
        });

    if (m_scene)
        connect(m_scene, &GraphicsScene::itemSelected, this, &GraphicsView::onItemSelected);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &GraphicsView::onApplicationStateChanged);
    // The bands are widgets in viewport pixels but stand for scene rectangles, so each change of
    // the visible area has to place them again.
    connect(this, &GraphicsView::visibleSceneRectChangedInstant, this, &GraphicsView::placeBands);
}

// The base class would select and toggle on a double click, against the select controls.
GraphicsItem* GraphicsView::pickableItemAt(const QPoint& viewportPoint, GraphicsItem* scope) const
{
    // Kept in scene coordinates so that the filter below can map the one point into the
    // coordinates of each candidate before its hitTest().
    const QPointF scenePoint = mapToSceneF(QPointF(viewportPoint));
    auto* top = asGraphicsItem(topmostItemAtPixel(viewportPoint, [&scenePoint](QGraphicsItem* candidate) {
        GraphicsItem* item = asGraphicsItem(candidate);
        return item && (item->interactionFlags() & GraphicsItem::Pickable)
            && item->hitTest(item->mapFromScene(scenePoint));
    }));
    // On a locked canvas the item under the pointer is returned itself; neither closed groups nor
    // the scope change the answer.
    if (!top || m_canvasLocked->value().toBool())
        return top;
    // The empty area of an opened group picks nothing.
    if (isClosedGroup(top) && top->hasSelectedChildren())
        return nullptr;
    return pickableAncestor(top, scope);
}

QPainterPath GraphicsView::pixelInScene(const QPoint& viewportPoint) const
{
    // Built as the framework's own point query builds it, so that an item whose edge the pixel
    // only touches is found or missed the same way.
    QPainterPath pixel;
    // Up to TxScale the view does not rotate or shear, so a pixel stays an upright rectangle in
    // the scene: at scale 2 without an offset, pixel (10, 10) becomes a 0.5 by 0.5 square at (5,
    // 5). A rotated or sheared pixel needs the polygon branch.
    const QTransform view = viewportTransform();
    if (view.type() <= QTransform::TxScale) {
        pixel.addRect(view.inverted().mapRect(QRectF(viewportPoint, QSizeF(1, 1))));
    } else {
        pixel.addPolygon(mapToScene(QRect(viewportPoint, QSize(1, 1))));
        pixel.closeSubpath();
    }
    return pixel;
}

// Builds the pixel path for a single test. To test several items against one pixel, build the path
// once with pixelInScene() and pass it to the other overload.
bool GraphicsView::shapeHoldsPixel(const QGraphicsItem* item, const QPoint& viewportPoint) const
{
    return shapeHoldsPixel(item, pixelInScene(viewportPoint));
}

bool GraphicsView::shapeHoldsPixel(const QGraphicsItem* item, const QPainterPath& pixel)
{
    // The pixel is brought into the item's coordinates, where its shape is defined. For an item
    // that is only moved, subtracting the offset does it without an inversion: with the item at
    // (100, 50), scene point (105, 55) becomes (5, 5).
    const QTransform toScene = item->sceneTransform();
    const QPainterPath local = toScene.type() <= QTransform::TxTranslate
        ? pixel.translated(-toScene.dx(), -toScene.dy())
        : toScene.inverted().map(pixel);
    return item->collidesWithPath(local, Qt::IntersectsItemShape);
}

// Climbs to the outermost closed, Pickable group around the item, stopping below the scope or the
// nearest opened group. For an image in closed group A inside closed group B, the result is B
// while nothing is selected; once A is selected, B counts as opened and the result is A. Groups
// that are not closed are stepped over without ending the climb.
GraphicsItem* GraphicsView::pickableAncestor(GraphicsItem* item, GraphicsItem* scope) const
{
    GraphicsItem* result = item;
    for (GraphicsItem* ancestor = item ? item->parentGraphicsItem() : nullptr; ancestor && ancestor != scope;
         ancestor = ancestor->parentGraphicsItem()) {
        if (!isClosedGroup(ancestor))
            continue;
        if (ancestor->hasSelectedChildren())
            break;
        if (ancestor->interactionFlags() & GraphicsItem::Pickable)
            result = ancestor;
    }
    return result;
}

// Keeps the order in which items() returns its matches and drops what is not a GraphicsItem.
// Groups and their children are both in the result, so callers have to sort out which of them
// counts.
QList<GraphicsItem*> GraphicsView::itemsInViewportRect(const QRect& rect, Qt::ItemSelectionMode mode) const
{
    QList<GraphicsItem*> result;
    const QList<QGraphicsItem*> found = items(rect, mode);
    result.reserve(found.size());
    for (QGraphicsItem* item : found)
        if (GraphicsItem* graphicsItem = asGraphicsItem(item))
            result.append(graphicsItem);
    return result;
}

void GraphicsView::refreshHoveredItem(const QPointF& viewportPoint)
{
    // Inside an entered group the climb stops below that group, so its children can be hovered one
    // by one.
    GraphicsItem* scope = m_scene ? m_scene->itemById(m_enteredGroupId) : nullptr;
    GraphicsItem* hovered = pickableItemAt(nearestPixel(viewportPoint), scope);
    m_hoveredItemId = hovered ? hovered->getId() : GraphicsItem::InvalidId;
    // Holds either the hovered id or InvalidId, and the conflict state has to follow it. Whoever
    // changes one must set the other, as updateBandSelection() does.
    m_hoveredSelectedItemId = hovered && hovered->isSelected() ? m_hoveredItemId : GraphicsItem::InvalidId;
    m_hoveringSelectedItemConflict->setValue(m_hoveredSelectedItemId != GraphicsItem::InvalidId);
}

// Makes the topmost group under the press the scope of the band, provided it is Open or has
// selected children. The scope is left as it was when no group qualifies, which is why both end
// handlers reset it.
void GraphicsView::enterBandGroupScope(const QPointF& globalStart)
{
    const QPoint p = nearestPixel(viewport()->mapFromGlobal(globalStart));
    const QPointF scenePoint = mapToSceneF(QPointF(p));
    QGraphicsItem* found = topmostItemAtPixel(p, [&scenePoint](QGraphicsItem* candidate) {
        auto* group = qobject_cast<GraphicsGroupItem*>(asGraphicsItem(candidate));
        return group && (group->interactionFlags() & GraphicsItem::Pickable)
            && group->hitTest(group->mapFromScene(scenePoint))
            && (group->lockMode() == GraphicsGroupItem::Open || group->hasSelectedChildren());
    });
    if (found)
        m_bandGroupScope = qobject_cast<GraphicsGroupItem*>(asGraphicsItem(found));
}

void GraphicsView::activateSelection()
{
    // With nothing selected, no command without items reaches the command handler. The flag is off
    // while a playing slideshow shows its next image.
    if (!m_activateSelectedImages || !m_scene || !m_commandHandler || m_scene->selectionCount() == 0)
        return;
    m_commandHandler->execute(createCommand<DepthChangeCommand>(m_commandHandler, m_scene, m_scene->selection(), 0));
}

// Returns true only for a fresh press. Coming from another select control, the running band and
// its update simply go on; coming from a move control, selecting is suppressed and the handler is
// asked to match the position again. Callers must leave the selection alone on false.
bool GraphicsView::beginSelection(const Action::ContinuousUpdateData& data, Action* from)
{
    if (from && m_selectionControls.contains(from))
        return false;
    const QPointF start = mapToSceneF(viewport()->mapFromGlobal(data.startPos));
    m_selectionBandRect = QRectF(start, start);
    if (from && m_moveControls.contains(from)) {
        m_selectingItemsConflict->setValue(false);
        m_selectSuppressed = true;
        if (ActionHandler* handler = ActionHandler::instance())
            handler->updateContinuousPosition(data);
        return false;
    }
    m_bandStarted = false;
    // Remembers that updateStarted() went out, so that endSelection() sends exactly one
    // updateFinished() for it.
    m_selectUpdateStarted = true;
    Q_EMIT updateStarted();
    return true;
}

void GraphicsView::beginSelectItems(const Action::ContinuousUpdateData& data, Action* from)
{
    if (!beginSelection(data, from) || !m_scene)
        return;
    // The hover as it stands at the press decides what the press selects.
    refreshHoveredItem(viewport()->mapFromGlobal(data.startPos));
    if (m_hoveredItemId == GraphicsItem::InvalidId) {
        // Has to run before the selection is cleared: a closed group qualifies as scope only
        // through its selected children. From then on the scope stands in for the lost selection
        // and keeps the group's children selectable by the band.
        enterBandGroupScope(data.startPos);
        m_scene->clearSelection();
        return;
    }
    // Pressing an item that is already selected keeps the others selected too, since a drag may
    // move them all. endSelectItems() narrows the selection to this item if no drag followed.
    GraphicsItem* hovered = m_scene->itemById(m_hoveredItemId);
    if (m_hoveredSelectedItemId == GraphicsItem::InvalidId)
        m_scene->selectOnly(hovered);
    else if (hovered)
        hovered->setSelected(true);
    activateSelection();
}

void GraphicsView::beginContinuousSelect(const Action::ContinuousUpdateData& data, Action* from)
{
    if (!beginSelection(data, from))
        return;
    refreshHoveredItem(viewport()->mapFromGlobal(data.startPos));
    enterBandGroupScope(data.startPos);
}

void GraphicsView::updateBandSelection(const Action::ContinuousUpdateData& data)
{
    ActionHandler* handler = ActionHandler::instance();
    if (!m_scene)
        return;
    if (!m_bandStarted) {
        m_bandStarted = true;
        m_selectingItemsConflict->setValue(false);
        // Looked up again because the press may have selected the item after refreshHoveredItem()
        // ran. Without this, dragging an item that was unselected before the press would not count
        // as a drag over the selection.
        GraphicsItem* hovered = m_scene->itemById(m_hoveredItemId);
        m_hoveredSelectedItemId = hovered && hovered->isSelected() ? m_hoveredItemId : GraphicsItem::InvalidId;
        m_hoveringSelectedItemConflict->setValue(m_hoveredSelectedItemId != GraphicsItem::InvalidId);
        // With the select controls out of the way, a drag over the selection is a move.
        Action* other = handler ? handler->matchingContinuousAction() : nullptr;
        if (other && other != handler->activeContinuousAction()) {
            m_selectSuppressed = true;
            handler->updateContinuousPosition(data);
            return;
        }
        m_selectingItemsConflict->setValue(true);
    }
    if (m_selectSuppressed)
        return;

    // Only this corner follows the pointer, so the rectangle may have a negative size: from (100,
    // 100) to (60, 80) it is -40 by -20. It is normalized for display to 40 by 20 at (60, 80).
    m_selectionBandRect.setBottomRight(mapToSceneF(viewport()->mapFromGlobal(data.pos)));
    if (m_selectionBand->isHidden())
        m_selectionBand->show();
    m_selectionBand->setGeometry(mapRectFromSceneF(m_selectionBandRect.normalized()).toAlignedRect());

    // A straight drag can leave the band without width or height; 30 by 0 pixels is searched as 30
    // by 1.
    QRect r(m_selectionBand->pos(), m_selectionBand->size().expandedTo(QSize(1, 1)));
    QList<GraphicsItem*> candidates = itemsInViewportRect(r, Qt::IntersectsItemShape);
    sortByDepth(candidates, false);

    const QList<GraphicsItem*> selected = m_scene->selection();
    // Starts as the whole selection and loses each item the band accepts. With A and B selected
    // and the band over B and C, only A is left: "Select Items" deselects it, the continuous
    // controls keep it.
    QSet<GraphicsItem*> leftovers(selected.cbegin(), selected.cend());
    Action* active = handler ? handler->activeContinuousAction() : nullptr;
    // The test for a null action matters: value(2) is null when the list is shorter, and two nulls
    // would compare equal and turn selecting into deselecting.
    const bool deselect = active && active == m_selectionControls.value(2);
    GraphicsItem* scope = m_bandGroupScope.data();
    m_scene->changeSelection(candidates.size() + leftovers.size(), [&] {
        for (GraphicsItem* candidate : std::as_const(candidates)) {
            if (!(candidate->interactionFlags() & GraphicsItem::Selectable))
                continue;
            // A band drawn inside a group also touches the group and the groups around it. They
            // are skipped so that the children are selected instead.
            if (scope && (candidate == scope || scope->isDescendantOf(candidate)))
                continue;
            // An item inside a closed group is represented by that group, so only candidates that
            // a click would pick as themselves are taken.
            if (pickableAncestor(candidate, scope) != candidate)
                continue;
            leftovers.remove(candidate);
            candidate->setSelected(!deselect);
        }
        // "Select Items" replaces the selection; the continuous controls keep what left the band.
        if (active && active == m_selectionControls.value(0))
            for (GraphicsItem* item : std::as_const(leftovers))
                item->setSelected(false);
    });
}

void GraphicsView::endSelection()
{
    m_selectSuppressed = false;
    m_selectionBand->hide();
    // A select control that handed the press straight back to a running move never started an
    // update; finishing one here would bring the toolbars and the gizmo back in the middle of the move.
    if (m_selectUpdateStarted) {
        m_selectUpdateStarted = false;
        Q_EMIT updateFinished();
    }
}

void GraphicsView::endSelectItems(const Action::ContinuousUpdateData&, Action* to)
{
    m_bandGroupScope = nullptr;
    // Another select control takes over the same drag, so the band stays visible and the update
    // stays open; beginSelection() skips its setup in the same case.
    if (to && m_selectionControls.contains(to))
        return;
    if (!m_selectSuppressed && m_scene) {
        // A click on a selected item leaves it alone selected.
        if (m_hoveredSelectedItemId != GraphicsItem::InvalidId && !m_bandStarted)
            m_scene->selectOnly(m_scene->itemById(m_hoveredSelectedItemId));
        activateSelection();
    }
    endSelection();
}

void GraphicsView::endContinuousSelect(const Action::ContinuousUpdateData&, Action* to)
{
    m_bandGroupScope = nullptr;
    if (to && m_selectionControls.contains(to))
        return;
    if (!m_selectSuppressed && m_scene && m_hoveredItemId != GraphicsItem::InvalidId && !m_bandStarted) {
        if (GraphicsItem* clicked = m_scene->itemById(m_hoveredItemId)) {
            // Control 2 only ever deselects, while the other one toggles. The control is read from
            // m_runningSelectControl, which was recorded when it began.
            const bool deselect = m_runningSelectControl && m_runningSelectControl == m_selectionControls.value(2);
            clicked->setSelected(deselect ? false : !clicked->isSelected());
        }
    }
    activateSelection();
    endSelection();
}

void GraphicsView::selectAll()
{
    if (!m_scene)
        return;
    QList<GraphicsItem*> candidates;
    if (m_scene->selectionCount() > 0) {
        const QList<GraphicsItem*> selected = m_scene->selection();
        // The last selected item decides which group is meant when the selection spans several.
        GraphicsItem* parent = selected.last()->parentGraphicsItem();
        // Inside an opened group, "all" means the group's children.
        if (parent && isClosedGroup(parent) && (parent->interactionFlags() & GraphicsItem::Pickable)
            && parent->hasSelectedChildren())
            candidates = parent->childGraphicsItems(false);
    }
    if (candidates.isEmpty())
        candidates = m_scene->graphicsItems();
    candidates.removeIf([](GraphicsItem* item) { return !(item->interactionFlags() & GraphicsItem::Selectable); });
    m_scene->setItemsSelected(candidates, true);
}

// Takes ownership: the command goes to the handler or is deleted, so callers must not use it
// afterwards. It must not be null. The transforms are recorded before execution, and
// updateFinished() follows in either case.
void GraphicsView::finishCommand(TransformCommand* command)
{
    if (m_activeCommand == command)
        m_activeCommand = nullptr;
    command->recordTransforms();
    if (m_commandHandler)
        m_commandHandler->execute(command);
    else
        delete command;
    Q_EMIT updateFinished();
}

// The action states and ids are updated at once, so bindings see the new selection immediately.
// Toolbars, overlays and the comment dialog wait for one queued refresh, however many changes
// arrive before the event loop runs it.
void GraphicsView::onItemSelected()
{
    if (!m_scene)
        return;
    const qsizetype count = m_scene->selectionCount();
    GraphicsItem* first = count > 0 ? m_scene->firstSelectedItem() : nullptr;
    m_hasSelection->setValue(count > 0);
    m_singleItemSelected->setValue(count == 1);
    m_singleImageSelected->setValue(count == 1 && qobject_cast<GraphicsImageItem*>(first));
    m_currentImageId = first ? first->getId() : GraphicsItem::InvalidId;
    m_enteredGroupId = GraphicsItem::InvalidId;

    setEditingNote(nullptr);
    setCroppingItem(nullptr, true);

    if (!m_selectionRefreshQueued) {
        m_selectionRefreshQueued = true;
        QMetaObject::invokeMethod(this, &GraphicsView::refreshAfterSelection, Qt::QueuedConnection);
    }
}

void GraphicsView::refreshAfterSelection()
{
    updateItemToolbars(false);
    updateOverlays();
    if (m_commentDialog && m_commentDialog->isVisible() && m_scene) {
        // Saved before the dialog moves on to another item. With none or several items selected,
        // the dialog is saved but keeps what it shows.
        m_commentDialog->saveComment();
        if (m_scene->selectionCount() == 1)
            m_commentDialog->showComment(m_scene->firstSelectedItem());
    }
    m_selectionRefreshQueued = false;
}

void GraphicsView::onApplicationStateChanged(Qt::ApplicationState state)
{
    m_touchNavigating->setValue(false);
    // Losing the focus during navigation keeps the selection; otherwise it is cleared.
    if (state == Qt::ApplicationInactive && !m_navigating->value().toBool() && m_scene)
        m_scene->clearSelection();
    else if (state == Qt::ApplicationActive) {
        updateOverlays();
        refreshGizmo();
    }
}

// Hidden bands are skipped, as their rectangles are left over from an earlier drag. Rounding goes
// outward so that the band covers each pixel it touches: from 10.4 to 20.2 it spans 10 to 21, a
// width of 11.
void GraphicsView::placeBands()
{
    if (m_selectionBand->isVisible())
        m_selectionBand->setGeometry(mapRectFromSceneF(m_selectionBandRect.normalized()).toAlignedRect());
    if (m_coordinateBand->isVisible())
        m_coordinateBand->setGeometry(mapRectFromSceneF(m_coordinateBandRect.normalized()).toAlignedRect());
}
