// The press-and-drag controls of the canvas: each drag builds one TransformCommand in the view's
// active-command slot, feeds it the pointer and commits it to the history when the drag ends, so
// that a drag is one undo step however often its modifiers change on the way.
#include "view/GraphicsView.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "commands/CropCommand.h"
#include "commands/CropPanCommand.h"
#include "commands/CropZoomCommand.h"
#include "commands/FlipCommand.h"
#include "commands/GizmoCropCommand.h"
#include "commands/MoveCommand.h"
#include "commands/OpacityCommand.h"
#include "commands/OrderChangeCommand.h"
#include "commands/RotateCommand.h"
#include "commands/ScaleCommand.h"
#include "commands/TextChangeCommand.h"
#include "core/Setting.h"
#include "history/CommandGroupScope.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"
#include "tools/NoteEditingToolbar.h"
#include "tools/TransformGizmo.h"
#include "view/CameraMath.h"

#include <QRubberBand>
#include <QUuid>

// Puts a command into the slot that the updates feed. A command already there is finished first:
// it goes to the history, or is deleted when there is no command handler. updateStarted is sent
// only when the slot was empty, so replacing one command by another counts as the same
// interaction.
void GraphicsView::setActiveCommand(TransformCommand* command)
{
    if (!command || command == m_activeCommand)
        return;
    if (TransformCommand* previous = m_activeCommand) {
        previous->recordTransforms();
        // The slot changes before the old command is executed, because onCommandsExecuted looks at
        // it to tell whether a rotation or scale is still running.
        m_activeCommand = command;
        if (m_commandHandler)
            m_commandHandler->execute(previous);
        else
            delete previous;
        return;
    }
    m_activeCommand = command;
    Q_EMIT updateStarted();
}

void GraphicsView::commitActiveCommand()
{
    // Commands that outlive a drag stay in the slot; endGizmoControl relies on this when it looks
    // for the text or crop command after committing.
    if (TransformCommand* command = m_activeCommand; command && command->finishesWithInteraction())
        finishCommand(command);
    // While the gizmo is in use, selecting items stays as it is set; otherwise the end of a drag
    // allows it again.
    if (!m_usingGizmoConflict->value().toBool())
        m_selectingItemsConflict->setValue(true);
    // The band belongs to the crop selection, which has no end handler of its own and is cleaned
    // up here.
    m_selectionBand->hide();
    updateOverlays(false, nullptr);
}

void GraphicsView::updateActiveCommand(const Action::ContinuousUpdateData& data)
{
    if (!m_activeCommand)
        return;
    // The command chooses the coordinates it is fed. The point given at its creation has to be in
    // the same space, which is what the viewportPoint column in connectControlsAndOverlays
    // settles.
    QPointF point = viewport()->mapFromGlobal(data.pos);
    if (!m_activeCommand->usesViewportCoordinates())
        point = mapToSceneF(point);
    m_activeCommand->updateInteraction(point);
    bool keepGizmo = false;
    // Items turned individually share no common frame, so the gizmo is then refitted by
    // updateOverlays like after any other change.
    if (m_usingGizmoConflict->value().toBool() && !(m_gizmoModeFlags & GizmoIndividual)) {
        if (auto* rotate = dynamic_cast<RotateCommand*>(m_activeCommand)) {
            // The gizmo turns with the items instead of being refitted around their new bounds.
            m_gizmo->setTransform(m_gizmoRotationBase * rotate->pivotFrame());
            updateGizmoCursor();
            keepGizmo = true;
        }
    }
    updateOverlays(keepGizmo, nullptr);
}

void GraphicsView::resetInteraction()
{
    m_hoveredItemId = GraphicsItem::InvalidId;
    m_hoveredSelectedItemId = GraphicsItem::InvalidId;
    m_hoveringSelectedItemConflict->setValue(false);
    m_pressOnEditor = false;
    // The fraction left over from earlier scrolling belongs to the old position and must not shift
    // the next step.
    m_scrollRemainder = QPointF();
    if (ActionHandler* handler = ActionHandler::instance())
        handler->restartContinuousActions();
}

// Wires each control to the same cycle: begin fills the command slot, update feeds the pointer to
// it and end commits it. Where a handler also takes an Action, it is read as the control the drag
// comes from or goes to, which is how a change of modifiers is told from a real start or end.
void GraphicsView::connectControlsAndOverlays()
{
    // The names have to match the keys of m_namedActions exactly, since a failed lookup gives
    // null.
    auto control = [this](const char* name) { return m_namedActions.value(QString::fromLatin1(name)); };
    using Data = Action::ContinuousUpdateData;
    auto update = [this](Data data) { updateActiveCommand(data); };
    auto commit = [this](Data, Action*) { commitActiveCommand(); };

    // The position in this list is the snap mode handed to beginMove, so the order has to agree
    // with the modes of MoveCommand.
    m_moveControls = {control("Move Item"), control("Axis Snapped Move Item"), control("Neighbour Snapped Move Item")};
    for (int mode = 0; mode < 3; ++mode) {
        Action* move = m_moveControls[mode];
        connect(move, &Action::continuousBegin, this,
                [this, mode](Data data, Action* from) { beginMove(data, from, mode); });
        connect(move, &Action::continuousEnd, this, [this](Data, Action* to) { endMove(to); });
        // Only the control with this mode looks for a group to drop into; the other two feed the
        // command alone.
        if (mode == MoveCommand::SnapToGrid)
            connect(move, &Action::continuousUpdate, this, [this](Data data) { updateFreeMove(data); });
        else
            connect(move, &Action::continuousUpdate, this, update);
    }

    for (const char* name : {"Rotate", "Snapped Rotate"}) {
        // The first letter alone separates the two names, so renaming either control affects the
        // snapping.
        const bool snap = name[0] == 'S';
        Action* rotate = control(name);
        connect(rotate, &Action::continuousBegin, this,
                [this, snap](Data data, Action* from) { beginRotate(data, from, snap); });
        connect(rotate, &Action::continuousUpdate, this, update);
        connect(rotate, &Action::continuousEnd, this, [this](Data, Action* to) { endRotate(to); });
    }

    // The controls whose command is made from the selection and the begin point alone.
    using Factory = TransformCommand* (*)(GraphicsView*, const QList<GraphicsItem*>&, QPointF);
    struct SimpleControl
    {
        const char* name;
        // Picks viewport or scene coordinates for the begin point. It has to agree with
        // usesViewportCoordinates of the command made in the row, or the first update would
        // measure against a point in another space.
        bool viewportPoint;
        Factory factory;
    };
    static const SimpleControl simpleControls[] = {
        {"Scale", false,
         [](GraphicsView* view, const QList<GraphicsItem*>& items, QPointF at) -> TransformCommand* {
             // A scale started without the gizmo has no handle to take anchors from, so default
             // ones are passed; beginGizmoControl fills them in.
             ScaleCommand::Anchors anchors;
             return createCommand<ScaleCommand>(view->m_commandHandler, view, items, at, view->m_gridHandler, anchors);
         }},
        {"Flip", true,
         [](GraphicsView* view, const QList<GraphicsItem*>& items, QPointF at) -> TransformCommand* {
             return createCommand<FlipCommand>(view->m_commandHandler, items, at);
         }},
        {"Change Opacity", true,
         [](GraphicsView* view, const QList<GraphicsItem*>& items, QPointF at) -> TransformCommand* {
             return createCommand<OpacityCommand>(view->m_commandHandler, items, at);
         }},
        {"Pan Cropping", false,
         [](GraphicsView* view, const QList<GraphicsItem*>& items, QPointF at) -> TransformCommand* {
             return createCommand<CropPanCommand>(view->m_commandHandler, items, at);
         }},
        {"Zoom Cropping", false,
         [](GraphicsView* view, const QList<GraphicsItem*>& items, QPointF at) -> TransformCommand* {
             return createCommand<CropZoomCommand>(view->m_commandHandler, items, at);
         }},
    };
    for (const SimpleControl& row : simpleControls) {
        Action* action = control(row.name);
        const bool viewportPoint = row.viewportPoint;
        const Factory factory = row.factory;
        connect(action, &Action::continuousBegin, this, [this, viewportPoint, factory](Data data, Action*) {
            // Without a scene the slot stays as it was, and with an empty slot the updates that
            // follow do nothing.
            if (!m_scene)
                return;
            const QPointF at = viewportPoint ? beginViewportPoint(data) : beginScenePoint(data);
            setActiveCommand(factory(this, m_scene->selection(), at));
        });
        connect(action, &Action::continuousUpdate, this, update);
        connect(action, &Action::continuousEnd, this, commit);
    }

    Action* cropSelection = control("Crop Selection");
    connect(cropSelection, &Action::continuousBegin, this, [this](Data data, Action*) { beginCropSelection(data); });
    connect(cropSelection, &Action::continuousUpdate, this, [this](Data data) { updateCropSelection(data); });
    connect(cropSelection, &Action::continuousEnd, this, commit);

    // The position in this list is the control kind. It has to follow the enumeration from
    // GizmoTransform to GizmoMove, which also selects the row of the mode table in
    // beginGizmoControl.
    m_gizmoControls = {control("Transform Gizmo"), control("Snapped Transform Gizmo"), control("Center Transform Gizmo"),
                       control("Individual Transform Gizmo"), control("Transform Gizmo Move")};
    for (int kind = GizmoTransform; kind <= GizmoMove; ++kind) {
        Action* gizmoControl = m_gizmoControls[kind];
        connect(gizmoControl, &Action::continuousBegin, this,
                [this, kind](Data data, Action* from) { beginGizmoControl(data, from, kind); });
        connect(gizmoControl, &Action::continuousUpdate, this, update);
        connect(gizmoControl, &Action::continuousEnd, this, [this](Data, Action* to) { endGizmoControl(to); });
    }
    m_colorCodeControl = control("Show Color Code");
    m_imageCoordinateControl = control("Show Image Coordinate");

    connectOverlayReactions();
}

bool GraphicsView::isMoveControl(const Action* action) const
{
    return action && m_moveControls.contains(action);
}

// Gives -1 for null and for an action outside the gizmo controls, so a negative kind means that
// the drag comes from or goes to something else.
int GraphicsView::gizmoControlKind(const Action* action) const
{
    return action ? int(m_gizmoControls.indexOf(action)) : -1;
}

QPointF GraphicsView::beginViewportPoint(const Action::ContinuousUpdateData& data) const
{
    return viewport()->mapFromGlobal(data.pos);
}

QPointF GraphicsView::beginScenePoint(const Action::ContinuousUpdateData& data) const
{
    return mapToSceneF(beginViewportPoint(data));
}

// A text command whose note is gone counts as none, so callers may use note() without another
// check. activeCropCommand treats its image item in the same way.
TextChangeCommand* GraphicsView::activeTextCommand() const
{
    auto* command = qobject_cast<TextChangeCommand*>(m_activeCommand);
    return command && command->note() ? command : nullptr;
}

GizmoCropCommand* GraphicsView::activeCropCommand() const
{
    auto* command = qobject_cast<GizmoCropCommand*>(m_activeCommand);
    return command && command->imageItem() ? command : nullptr;
}

void GraphicsView::beginMove(const Action::ContinuousUpdateData& data, Action* from, int snapMode)
{
    // endMove leaves the command in the slot when one move control hands over to another, so it is
    // found here and the drag remains one undo step.
    if (auto* move = dynamic_cast<MoveCommand*>(m_activeCommand); move && isMoveControl(from)) {
        // A change of modifiers re-anchors the running move instead of starting another one.
        move->setSnapMode(snapMode);
        return;
    }
    if (!m_scene)
        return;
    setActiveCommand(createCommand<MoveCommand>(m_commandHandler, this, m_scene, m_scene->selection(),
                                                beginScenePoint(data), m_gridHandler, snapMode));
}

void GraphicsView::updateFreeMove(const Action::ContinuousUpdateData& data)
{
    // The setting is read at each update, so a change takes effect in the middle of a drag.
    if (m_dragDropIntoGroup->boolValue())
        detectDropTarget(viewport()->mapFromGlobal(data.pos));
    updateActiveCommand(data);
}

// Finds the group that would take the dragged items and highlights it. A cheap pass over the
// bounds comes first; only when some unselected group lies under the pointer is the scene queried
// for the exact stacking.
void GraphicsView::detectDropTarget(const QPointF& viewportPoint)
{
    if (!m_scene)
        return;
    const QPoint at(nearestInt(viewportPoint.x()), nearestInt(viewportPoint.y()));
    // Most drags pass over no group at all: a look at the groups' bounds spares the query of the
    // scene's index, which the moving selection keeps out of date, at every update.
    const QPointF scenePoint = mapToSceneF(QPointF(at));
    bool nearGroup = false;
    const QList<GraphicsItem*> all = m_scene->graphicsItems();
    for (const GraphicsItem* item : all) {
        if (qobject_cast<const GraphicsGroupItem*>(item) && !item->isSelected()
            && item->globalBoundingRect().contains(scenePoint)) {
            nearGroup = true;
            break;
        }
    }
    if (!nearGroup) {
        setDropTargetGroup(nullptr);
        return;
    }
    // The list runs from the topmost item down, so the first group that qualifies is the uppermost
    // one under the pointer.
    const QList<QGraphicsItem*> under = items(at);
    GraphicsGroupItem* candidate = nullptr;
    GraphicsItem* firstSelected = nullptr;
    for (QGraphicsItem* qItem : under) {
        auto* item = dynamic_cast<GraphicsItem*>(qItem);
        if (!item)
            continue;
        if (!firstSelected && item->isSelected())
            firstSelected = item;
        auto* group = qobject_cast<GraphicsGroupItem*>(item);
        // A selected group, or one inside a selected item, travels with the drag and cannot
        // receive it.
        if (!candidate && group && !group->isSelected() && !group->hasSelectedAncestor())
            candidate = group;
        if (candidate && firstSelected)
            break;
    }
    if (candidate) {
        // The pointer need not be over a dragged item; the first selected item then stands for the
        // selection in the parent test below.
        if (!firstSelected) {
            const QList<GraphicsItem*> selection = m_scene->selection();
            firstSelected = selection.isEmpty() ? nullptr : selection.first();
        }
        // Dropping the items into the group they already sit in, or into one around it, is no drop.
        GraphicsItem* parent = firstSelected ? firstSelected->parentGraphicsItem() : nullptr;
        if (parent && (parent == candidate || parent->isDescendantOf(candidate)))
            candidate = nullptr;
    }
    setDropTargetGroup(candidate);
}

// Moves the highlight to the given group, or clears it for null. The target is kept as an id and
// looked up again, so a group removed in the meantime is simply not found instead of leaving a
// dangling pointer.
void GraphicsView::setDropTargetGroup(GraphicsItem* group)
{
    auto* target = qobject_cast<GraphicsGroupItem*>(group);
    if (m_dropTargetId != GraphicsItem::InvalidId && m_scene) {
        auto* previous = qobject_cast<GraphicsGroupItem*>(m_scene->itemById(m_dropTargetId));
        if (previous && previous != target)
            previous->setHighlighted(false);
    }
    m_dropTargetId = GraphicsItem::InvalidId;
    if (target) {
        target->setHighlighted(true);
        m_dropTargetId = target->getId();
    }
}

// Ends the move unless another move control takes over. The commit comes first, so that the items
// are at their final position in the history before the command that reparents them.
void GraphicsView::endMove(Action* to)
{
    if (!isMoveControl(to)) {
        // The move and the drop into a group are undone together.
        CommandGroupScope scope(m_commandHandler, this, QUuid::createUuid());
        commitActiveCommand();
        auto* group = m_scene && m_dropTargetId != GraphicsItem::InvalidId
                          ? qobject_cast<GraphicsGroupItem*>(m_scene->itemById(m_dropTargetId))
                          : nullptr;
        if (group && m_commandHandler) {
            QList<GraphicsItem*> dropped = m_scene->selection();
            // Items inside another selected item travel with it.
            removeNestedItems(dropped);
            // The group itself can be selected only when the detection found it through a selected
            // ancestor; it never goes into itself.
            dropped.removeIf([group](const GraphicsItem* item) { return item == group || group->isDescendantOf(item); });
            if (!dropped.isEmpty()) {
                const QList<GraphicsItem*> children = m_scene->orderedChildren(group);
                // The order range starts at the last child of the group and is as long as the
                // number of dropped items. With a last order of 4 and three items it runs from 4
                // to 7, and in an empty group from 0 to 3.
                const BigRational start = children.isEmpty() ? BigRational(0) : children.last()->orderValue();
                m_commandHandler->execute(createCommand<OrderChangeCommand>(
                    m_commandHandler, m_scene, dropped, group, start, start + BigRational(int(dropped.size()))));
            }
        }
    }
    // The target is also cleared when another move control takes over. One that does not look for
    // groups would otherwise keep an old target alive, and the final release would drop the items
    // into it.
    setDropTargetGroup(nullptr);
}

void GraphicsView::beginRotate(const Action::ContinuousUpdateData& data, Action* from, bool snap)
{
    auto* rotate = dynamic_cast<RotateCommand*>(m_activeCommand);
    // The counterpart of the control that begins. A drag coming from it changes the snapping of
    // the running rotation; any other start makes a new command.
    const Action* other = m_namedActions.value(snap ? QStringLiteral("Rotate") : QStringLiteral("Snapped Rotate"));
    if (rotate && from && from == other) {
        rotate->setSnap(snap);
        return;
    }
    if (!m_scene)
        return;
    auto* command = createCommand<RotateCommand>(m_commandHandler, m_scene->selection(), beginScenePoint(data));
    command->setSnap(snap);
    setActiveCommand(command);
}

void GraphicsView::endRotate(Action* to)
{
    // Passing between the two rotate controls keeps the command in the slot for beginRotate to
    // pick up.
    if (to && (to == m_namedActions.value(QStringLiteral("Rotate"))
               || to == m_namedActions.value(QStringLiteral("Snapped Rotate"))))
        return;
    commitActiveCommand();
}

void GraphicsView::beginCropSelection(const Action::ContinuousUpdateData& data)
{
    if (!m_scene)
        return;
    const QPointF start = beginScenePoint(data);
    // The rectangle starts with no size at the press point, the same point that the command
    // receives.
    m_cropSelectionRect = QRectF(start, start);
    setActiveCommand(createCommand<CropCommand>(m_commandHandler, m_scene->selection(), m_cropSelectionRect.topLeft()));
}

void GraphicsView::updateCropSelection(const Action::ContinuousUpdateData& data)
{
    // One corner stays at the press point, so a drag up or to the left gives a negative size and
    // the band needs the normalized form.
    m_cropSelectionRect.setBottomRight(mapToSceneF(viewport()->mapFromGlobal(data.pos)));
    // The rectangle is kept in scene coordinates and mapped at each update, so the band stays on
    // the same part of the scene if the camera moves during the drag.
    const QRect shown = mapRectFromSceneF(m_cropSelectionRect.normalized()).toAlignedRect();
    m_selectionBand->setGeometry(shown);
    if (m_selectionBand->isHidden())
        m_selectionBand->show();
    updateActiveCommand(data);
}

// Stores the gizmo's placement with the current rotation taken out: base = gizmo * inverse(frame).
// updateActiveCommand then sets base * frame, which gives back the present placement at first and
// turns it with the items from there. Without a running rotation nothing changes.
void GraphicsView::captureGizmoRotationBase()
{
    if (auto* rotate = dynamic_cast<RotateCommand*>(m_activeCommand))
        m_gizmoRotationBase = m_gizmo->transform() * rotate->pivotFrame().inverted();
}

// Starts or retargets a drag on a gizmo handle. A text note being edited is resized, a crop in
// progress has its edge moved, a running rotation or scale takes on the new mode, and otherwise a
// new command is made for the selection.
void GraphicsView::beginGizmoControl(const Action::ContinuousUpdateData& data, Action* from, int kind)
{
    m_gizmoHandle = m_gizmo->currentHandle();
    const GizmoHandle& handle = m_gizmoHandle;
    const QPointF centre = (handle.point + handle.oppositePoint) / 2;
    m_gizmoAnchor = handle.oppositePoint;
    // Scaling normally holds the point opposite the handle still. For a handle at (100, 50) and an
    // opposite point at (0, 50), the centre variants hold (50, 50) instead.
    if (kind == GizmoCentreTransform || (kind == GizmoSnappedTransform && !handle.rotation))
        m_gizmoAnchor = centre;
    // By control: the flags on a rotate handle, then on a scale handle.
    static const int modeFlags[5][2] = {
        {0, 0},
        {GizmoSnapped, GizmoSnapped | GizmoIndividual},
        {GizmoAboutCentre | GizmoIndividual, GizmoAboutCentre},
        {GizmoSnapped | GizmoIndividual, GizmoIndividual},
        {0, 0},
    };
    // The row comes from the control and the column from the handle, so one modifier can mean
    // different things. Row 2 gives GizmoAboutCentre with GizmoIndividual on a rotate handle, but
    // GizmoAboutCentre alone on a scale handle.
    const int mode = modeFlags[kind][handle.rotation ? 0 : 1];
    const QPointF scenePoint = beginScenePoint(data);
    m_pressOnEditor = true;

    if (TextChangeCommand* text = activeTextCommand()) {
        // The geometry has to be remembered before the resize begins; recordNoteResize in
        // endGizmoControl closes the pair.
        if (m_noteEditingToolbar && m_noteEditingToolbar->isVisible())
            m_noteEditingToolbar->rememberNoteGeometry();
        text->beginResize(handle.edges, m_gizmoAnchor, scenePoint);
        updateItemToolbars(true);
        return;
    }
    if (GizmoCropCommand* crop = activeCropCommand()) {
        crop->beginHandleDrag(handle.edges, handle.oppositePoint, scenePoint);
        // Snapping is tested first, so a mode with both flags gives -1; GizmoIndividual alone
        // gives 1 and neither gives 0.
        crop->setAspectRatio((mode & GizmoSnapped) ? -1 : (mode & GizmoIndividual) ? 1 : 0);
        m_gizmo->hideGizmo();
        return;
    }
    // A drag that comes from another gizmo control is a change of modifiers. The running command
    // is adjusted in place, which keeps the drag a single undo step.
    const bool fromGizmo = gizmoControlKind(from) >= 0;
    if (fromGizmo) {
        if (auto* rotate = dynamic_cast<RotateCommand*>(m_activeCommand)) {
            rotate->setSnap(mode & GizmoSnapped);
            rotate->setTransformAboutPivot(!(mode & GizmoIndividual));
            if ((mode & GizmoIndividual) != (m_gizmoModeFlags & GizmoIndividual)) {
                // Turning together and turning individually do not share a starting state, so the
                // rotation starts over at the pointer. The gizmo is then refitted, and its base is
                // captured last because it is read from the refitted gizmo.
                rotate->restartAt(scenePoint);
                m_gizmoModeFlags = mode;
                updateOverlays(false, nullptr);
                captureGizmoRotationBase();
            }
            m_gizmoModeFlags = mode;
            m_gizmo->hideGizmo();
            return;
        }
        if (auto* scale = dynamic_cast<ScaleCommand*>(m_activeCommand)) {
            // The mode may have moved the fixed point between the opposite side and the centre, so
            // the running scale gets new anchors.
            scale->setAnchors({m_gizmoAnchor, handle.point, handle.oppositePoint, true});
            scale->setTransformAboutPivot(!(mode & GizmoIndividual));
            m_gizmoModeFlags = mode;
            m_gizmo->hideGizmo();
            return;
        }
    }
    // Off every handle (the pointer left the gizmo before the press was seen) there is nothing
    // to turn or pull.
    if (!m_scene || handle.edges == 0)
        return;
    TransformCommand* command = nullptr;
    if (handle.rotation) {
        auto* rotate = createCommand<RotateCommand>(m_commandHandler, m_scene->selection(), scenePoint);
        rotate->setSnap(mode & GizmoSnapped);
        command = rotate;
    } else {
        ScaleCommand::Anchors anchors{m_gizmoAnchor, handle.point, handle.oppositePoint, true};
        command = createCommand<ScaleCommand>(m_commandHandler, this, m_scene->selection(), scenePoint, m_gridHandler,
                                              anchors);
    }
    setActiveCommand(command);
    command->setTransformAboutPivot(!(mode & GizmoIndividual));
    m_gizmoModeFlags = mode;
    // The capture reads the active command, so it has to come after setActiveCommand; for a scale
    // it does nothing.
    captureGizmoRotationBase();
    m_gizmo->hideGizmo();
}

void GraphicsView::endGizmoControl(Action* to)
{
    // The press that began on a handle is over; the hover test may look at the handles again.
    if (gizmoControlKind(to) < 0)
        m_pressOnEditor = false;
    // A running rotation or scale is carried over to the next gizmo control without a commit.
    // Every other case goes through the commit, which leaves text and crop commands in the slot if
    // they do not finish with the interaction.
    const bool retarget = gizmoControlKind(to) >= 0
                          && (dynamic_cast<RotateCommand*>(m_activeCommand)
                              || dynamic_cast<ScaleCommand*>(m_activeCommand));
    if (!retarget) {
        commitActiveCommand();
        m_gizmoModeFlags = 0;
    }
    if (TextChangeCommand* text = activeTextCommand()) {
        // Zero edges end the resize, so later updates no longer pull on the note.
        text->beginResize(0, QPointF(), QPointF());
        updateItemToolbars(false);
        showGizmoIfPlaceable(isGizmoActive());
        // The note toolbar may not exist yet, so the toolbars are created before it is used below.
        createOverlayToolbars();
        m_noteEditingToolbar->show(text->note());
        m_noteEditingToolbar->recordNoteResize();
    } else if (activeCropCommand()) {
        updateItemToolbars(false);
        // A crop shows its gizmo whatever the gizmo setting says; only the drag hid it.
        showGizmoIfPlaceable(isGizmoActive());
    }
}
