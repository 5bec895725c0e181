// The widgets that follow the selection over the canvas (the transform gizmo, the item toolbars,
// the unlock toolbar), the hover test that lets a gizmo handle take a press before the selection
// does, and the gizmo cursors that turn with the gizmo.
#include "view/GraphicsView.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "commands/GizmoCropCommand.h"
#include "commands/TextChangeCommand.h"
#include "core/GeometryUtils.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "tools/GizmoHandleEdges.h"
#include "tools/GroupToolbar.h"
#include "tools/MultiNoteToolbar.h"
#include "tools/NoteEditingToolbar.h"
#include "tools/PlaybackToolbar.h"
#include "tools/TransformGizmo.h"
#include "tools/UnlockToolbar.h"
#include "view/CameraMath.h"
#include "widgets/SvgIcon.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QSet>
#include <cmath>

namespace {

const QString rotateCursor = QStringLiteral(":/cursors/rotate.svg");
const QString scaleCursor = QStringLiteral(":/cursors/scale.svg");

} // namespace

void GraphicsView::connectOverlayReactions()
{
    auto refresh = [this] { updateOverlays(false, nullptr); };
    connect(m_gizmo, &TransformGizmo::settingsUpdated, this, refresh);
    connect(m_editingDrawing, &ActionState::stateChanged, this, refresh);
    connect(m_editingCropping, &ActionState::stateChanged, this, refresh);
    connect(this, &GraphicsView::updateStarted, this, [this] {
        // The toolbars make way for the drag; the gizmo too, unless it is the tool of an edit.
        const bool note = activeTextCommand() != nullptr;
        updateItemToolbars(!note);
        if (!note && !activeCropCommand())
            m_gizmo->hideGizmo();
    });
    connect(this, &GraphicsView::updateFinished, this, [this] {
        updateItemToolbars(false);
        showGizmoIfPlaceable(isGizmoActive());
    });
}

void GraphicsView::updateOverlays()
{
    updateOverlays(false, nullptr);
}

void GraphicsView::updateOverlays(bool keepGizmoTransform, ViewToolbar* toolbar)
{
    if (!m_scene || !m_gizmo)
        return;
    const QList<GraphicsItem*> selection = m_scene->selection();
    QRectF selectionBounds;
    if (m_activeCommand) {
        for (const GraphicsItem* item : selection)
            selectionBounds |= item->globalBoundingRect();
    }
    // During a drag only the selection moves: the whole scene is measured again only when the
    // selection leaves the scene rectangle. Inside the visible-rectangle notification a grown
    // scene rectangle would not be announced again, and the view would keep scrolling within the
    // old one; the scene's own deferred update brings it then.
    const bool sceneRectCovers = m_activeCommand && m_scene->sceneRect().contains(selectionBounds);
    if (!m_notifyInProgress && !sceneRectCovers)
        m_scene->updateSceneRect();
    const bool locked = m_canvasLocked->value().toBool();
    const bool placeGizmoNow = !keepGizmoTransform && !locked && isGizmoActive();

    ViewToolbar* target = nullptr;
    for (ViewToolbar* candidate : std::as_const(m_itemToolbars)) {
        if (candidate == toolbar || candidate->isVisible()) {
            target = candidate;
            break;
        }
    }

    QRectF rect;
    QTransform transform;
    if (placeGizmoNow || target) {
        if (selection.size() == 1) {
            GraphicsItem* item = selection.first();
            rect = item->boundingRect();
            auto* image = qobject_cast<GraphicsImageItem*>(item);
            if (image && m_editingCropping->value().toBool())
                rect = image->cropPath().boundingRect();
            transform = item->globalTransform();
        } else {
            rect = selectionBounds;
            if (!m_activeCommand) {
                for (const GraphicsItem* item : selection)
                    rect |= item->globalBoundingRect();
            }
            const QPointF centre = rect.center();
            rect.translate(-centre);
            transform = QTransform::fromTranslate(centre.x(), centre.y());
        }
        if (target) {
            // The toolbars live on the view's parent; the viewport is where the rectangle is mapped.
            QWidget* parent = target->parentWidget();
            const QPoint offset = parent ? viewport()->mapTo(parent, QPoint(0, 0)) : QPoint();
            target->setTargetRect(mapRectFromSceneF(transform.mapRect(rect)).translated(offset));
        }
    }
    if (!keepGizmoTransform) {
        if (placeGizmoNow)
            placeGizmo(rect, transform);
        else
            placeGizmo(QRectF(), QTransform());
    }
    if (m_unlockToolbar)
        m_unlockToolbar->hideToolbar();
    // The item action handlers' sorting direction starts over with every refresh.
    m_arrangeDirection = 0;
}

void GraphicsView::updateItemToolbars(bool hideAll)
{
    if (!m_scene)
        return;
    QList<GraphicsImageItem*> playback;
    QList<GraphicsGroupItem*> groups;
    QList<GraphicsTextItem*> notes;
    if (!m_canvasLocked->value().toBool() && !hideAll) {
        // A selection mostly holds runs of one kind: the kind is looked into once per run rather
        // than cast for every item, which on a selection of a whole large board adds up.
        const QList<GraphicsItem*> selection = m_scene->selection();
        QSet<const QMetaObject*> types;
        const QMetaObject* runType = nullptr;
        bool runIsImage = false;
        for (GraphicsItem* item : selection) {
            const QMetaObject* type = item->metaObject();
            if (type != runType) {
                runType = type;
                runIsImage = type->inherits(&GraphicsImageItem::staticMetaObject);
                types.insert(type);
            }
            if (runIsImage && static_cast<GraphicsImageItem*>(item)->isPlaybackActive())
                playback.append(static_cast<GraphicsImageItem*>(item));
        }
        if (types.size() == 1) {
            const QMetaObject* type = *types.cbegin();
            if (type->inherits(&GraphicsGroupItem::staticMetaObject)) {
                for (GraphicsItem* item : selection)
                    groups.append(static_cast<GraphicsGroupItem*>(item));
            } else if (type->inherits(&GraphicsTextItem::staticMetaObject)) {
                for (GraphicsItem* item : selection)
                    notes.append(static_cast<GraphicsTextItem*>(item));
            }
        }
    }

    m_selectionSupportsPlayback->setValue(!playback.isEmpty());
    TextChangeCommand* text = activeTextCommand();
    const bool multiNote = !m_editingText->value().toBool() && !notes.isEmpty();
    if (!playback.isEmpty() || !groups.isEmpty() || multiNote || (text && !hideAll))
        createOverlayToolbars();
    else if (!m_noteEditingToolbar)
        return; // none to show, and none made to hide
    if (!playback.isEmpty()) {
        updateOverlays(false, m_playbackToolbar);
        m_playbackToolbar->setItems(playback);
    } else {
        m_playbackToolbar->clearAndHide();
    }
    if (!groups.isEmpty()) {
        updateOverlays(false, m_groupToolbar);
        m_groupToolbar->setItems(groups);
    } else {
        m_groupToolbar->hideToolbar();
    }
    if (multiNote) {
        updateOverlays(false, m_multiNoteToolbar);
        m_multiNoteToolbar->setItems(notes);
    } else {
        m_multiNoteToolbar->hideToolbar();
    }
    if (text && !hideAll) {
        updateOverlays(false, m_noteEditingToolbar);
        m_noteEditingToolbar->show(text->note());
    } else {
        m_noteEditingToolbar->hideToolbar();
    }
}

void GraphicsView::placeGizmo(const QRectF& rect, const QTransform& transform)
{
    m_gizmo->setRectAndTransform(rect, transform);
    const bool note = m_editingText->value().toBool();
    const bool cropping = m_editingCropping->value().toBool();
    m_gizmo->setHandleShape(note ? TransformGizmo::Square : cropping ? TransformGizmo::CropBar : TransformGizmo::Circle);
    m_gizmo->setFeatures((note || cropping) ? TransformGizmo::Scale : TransformGizmo::Scale | TransformGizmo::Rotate);
    // The hit test runs only between drags; during one (every update of a move places the gizmo)
    // the pointer's place is not asked of the window system.
    const ActionHandler* handler = ActionHandler::instance();
    const bool dragging = handler && handler->activeContinuousAction();
    // A selection made without a drag (select all, a new note) ends in no drag that would show
    // the gizmo; it appears with its rectangle. A command that hid it for its run (a drag, a
    // wheel scale) shows it again when it finishes; only an edit keeps it up meanwhile.
    const bool editing = activeTextCommand() || activeCropCommand();
    if (rect.isValid() && m_gizmo->isHidden() && !dragging && (!m_activeCommand || editing))
        showGizmoIfPlaceable(isGizmoActive());
    // The pointer's place is asked only for a gizmo on screen: a hidden one has no handle to take
    // it, and every change of the view places the gizmo, selection or not.
    const bool hitTest = !m_pressOnEditor && !dragging && !m_gizmo->isHidden();
    updateGizmoHover(hitTest ? QPointF(mapFromGlobal(QCursor::pos())) : QPointF(), QGuiApplication::keyboardModifiers());
}

bool GraphicsView::isGizmoActive() const
{
    const bool wanted = m_gizmoEnabled || m_editingText->value().toBool() || m_editingCropping->value().toBool();
    return wanted && !m_editingDrawing->value().toBool();
}

bool GraphicsView::updateGizmoHover(const QPointF& viewportPoint, Qt::KeyboardModifiers)
{
    if (!isGizmoActive())
        return false;
    ActionHandler* handler = ActionHandler::instance();
    Action* running = handler ? handler->activeContinuousAction() : nullptr;
    if (!running && !m_pressOnEditor) {
        // A hidden gizmo shows no handle to aim at, so none of its handles takes the pointer.
        const GizmoHandle handle = m_gizmo->isHidden() ? GizmoHandle() : m_gizmo->updateHoveredHandle(viewportPoint);
        if (handle.edges != 0) {
            m_selectingItemsConflict->setValue(false);
            m_gizmoHandle = handle;
            m_usingGizmoConflict->setValue(true);
            updateGizmoCursor();
            return true;
        }
        m_gizmoHandle.edges = 0;
    }
    if (gizmoControlKind(running) >= 0)
        return true;
    if (running != m_colorCodeControl && running != m_imageCoordinateControl)
        setCursorIcon(QString(), QTransform(), -1, -1);
    m_usingGizmoConflict->setValue(false);
    // A drag of another control keeps the selection controls out of its way: were they let in
    // again here, a change of modifiers in the middle of a move would hand the drag to them.
    if (!running)
        m_selectingItemsConflict->setValue(true);
    return false;
}

void GraphicsView::updateGizmoCursor()
{
    if (!m_usingGizmoConflict->value().toBool())
        return;
    const QTransform transform = m_gizmo->transform();
    constexpr double step = M_PI / 4;
    const double base = angleBetween(upVector(), snapDirection(upDirection(transform), step));
    const int octant = std::max(0, int(gizmoHandleEdges.indexOf(m_gizmoHandle.edges)));
    const double angle = isMirrored(transform) ? base - octant * step : base + (octant - 2) * step;
    QTransform turn;
    turn.rotateRadians(angle);
    setCursorIcon(m_gizmoHandle.rotation ? rotateCursor : scaleCursor, turn, -1, -1);
}

void GraphicsView::setGizmoEnabled(bool enabled)
{
    m_gizmoEnabled = enabled;
    updateOverlays(false, nullptr);
    updateItemToolbars(false);
    showGizmoIfPlaceable(isGizmoActive());
}

void GraphicsView::refreshGizmo()
{
    updateItemToolbars(false);
    showGizmoIfPlaceable(isGizmoActive());
}

// Shown when active rather than only when enabled in the settings: an edited note and a gizmo crop
// keep their gizmo whatever the setting says, and a refresh must not leave them without it.
void GraphicsView::showGizmoIfPlaceable(bool active)
{
    if (active && m_gizmo->rect().isValid())
        m_gizmo->showGizmo();
}

void GraphicsView::setCursorIcon(const QString& svgPath, const QTransform& transform, int hotX, int hotY)
{
    QWidget* target = viewport();
    if (svgPath.isEmpty()) {
        m_cursorIconKey.clear();
        if (target->testAttribute(Qt::WA_SetCursor))
            target->unsetCursor();
        return;
    }
    // The hover asks again at every move over a handle; the SVG is rendered only when the cursor
    // changes.
    const QString key = QStringLiteral("%1|%2,%3,%4,%5,%6,%7|%8,%9")
                            .arg(svgPath)
                            .arg(transform.m11())
                            .arg(transform.m12())
                            .arg(transform.m21())
                            .arg(transform.m22())
                            .arg(transform.dx())
                            .arg(transform.dy())
                            .arg(hotX)
                            .arg(hotY);
    if (key == m_cursorIconKey && target->testAttribute(Qt::WA_SetCursor))
        return;
    m_cursorIconKey = key;
    target->setCursor(QCursor(renderSvgCursor(this, svgPath, transform), hotX, hotY));
}

void GraphicsView::updateHover(const QPointF& viewportPoint, Qt::KeyboardModifiers modifiers)
{
    const bool onHandle = updateGizmoHover(viewportPoint, modifiers);
    const ActionHandler* handler = ActionHandler::instance();
    if (onHandle || (handler && handler->activeContinuousAction()))
        return;
    refreshHoveredItem(viewportPoint);
}

