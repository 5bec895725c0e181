// The strokes of drawing mode: the drawing they go into, the freehand pen with its smoothing,
// lines, polylines, ellipses and rectangles, the eraser, and each finished one as an undo step.
#include "tools/DrawToolbar.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "commands/AddCommand.h"
#include "commands/DeleteCommand.h"
#include "commands/DrawCommand.h"
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/GeometryUtils.h"
#include "core/Setting.h"
#include "history/CommandGroupScope.h"
#include "history/CommandHandler.h"
#include "images/SceneSerializer.h"
#include "platform/CurveFitter.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ToastHandler.h"
#include "tools/CanvasView.h"

#include <QLineF>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ErrorNoticeTimeout = 5000;
// On-screen distances, in pixels, that decide whether a shape's vertex or corner counts.
constexpr double ShapeSnapDistance = 5;
// Compared with the sum of the horizontal and vertical distance, not with the length of the drag:
// 6 across and 5 down make 11, which is enough to fix a direction.
constexpr double StraightLineThreshold = 10;
const QString closeCursor = QStringLiteral(":/cursors/cross_close.svg");

// The tolerance is relative, about 12 significant digits, so 1000 and 1000.0000000005 count as
// equal. Near zero it gives no slack: 0 and 1e-15 differ, since the smaller magnitude is 0.
bool fuzzyEqual(double a, double b)
{
    return a == b || std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool fuzzyEqualRects(const QRectF& a, const QRectF& b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y()) && fuzzyEqual(a.width(), b.width())
        && fuzzyEqual(a.height(), b.height());
}

// Global screen position to a drawing's own coordinates and back. The chain (widget, view
// transform and scroll, item transform) is affine, so it is taken once as three mapped points.
struct AffineMap
{
    // The image of the reference point from, while x and y are the images of a step of one pixel
    // right and down. With origin (10, 20), x (0.5, 0), y (0, 0.5) and from (100, 100), the global
    // point (104, 102) maps to (12, 21).
    QPointF origin;
    QPointF x;
    QPointF y;
    QPointF from;

    QPointF map(const QPointF& p) const { return origin + x * (p.x() - from.x()) + y * (p.y() - from.y()); }
};

} // namespace

// Looks the drawing up by its id on every call instead of keeping a pointer. Callers must handle
// null: it comes back without a scene, before the first stroke, and when the id no longer leads to
// a drawing.
GraphicsDrawItem* DrawToolbar::currentItem() const
{
    if (!m_scene || m_currentItemId == -1)
        return nullptr;
    return qobject_cast<GraphicsDrawItem*>(m_scene->itemById(m_currentItemId));
}

// Goes from screen to canvas widget, to scene, to item; itemToGlobal takes the same steps
// backwards. Both need a view and an item, which the callers check.
QPointF DrawToolbar::globalToItem(GraphicsDrawItem* item, const QPointF& global) const
{
    QWidget* canvas = m_view->canvasWidget();
    return item->mapFromScene(m_view->mapToSceneF(canvas->mapFromGlobal(global)));
}

QPointF DrawToolbar::itemToGlobal(GraphicsDrawItem* item, const QPointF& local) const
{
    QWidget* canvas = m_view->canvasWidget();
    return canvas->mapToGlobal(m_view->mapFromSceneF(item->mapToScene(local)));
}

// Measures in screen pixels rather than in the drawing's units, so the snap distance feels the
// same at any zoom.
double DrawToolbar::screenDistance(GraphicsDrawItem* item, const QPointF& a, const QPointF& b) const
{
    return QLineF(itemToGlobal(item, a), itemToGlobal(item, b)).length();
}

// Only ever enlarges the bounds; a caller that wants them to shrink again sets a smaller rectangle
// first, as setLineEnd does. A width of 4 at (10, 10) adds the square from (6, 6) to (14, 14).
void DrawToolbar::growBounds(GraphicsDrawItem* item, const QPointF& point, const QRectF& drawn)
{
    const GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    const double w = stroke.width;
    const QRectF before = item->boundingRect();
    QRectF rect = before | QRectF(point.x() - w, point.y() - w, 2 * w, 2 * w);
    rect |= GraphicsDrawItem::arrowHeadBounds(stroke);
    rect |= drawn;
    if (!fuzzyEqualRects(rect, before))
        item->setBoundingRect(rect);
    // Needed even when the bounds stay the same, because the stroke may have changed inside them.
    item->update();
}

// Resets the current stroke and leaves its path empty: adding the first moveTo is up to the
// caller.
void DrawToolbar::startStroke(GraphicsDrawItem* item, const QPointF& localStart)
{
    GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    // As wide on the screen as the chosen width in pixels, whatever the zoom and the drawing's scale.
    const QTransform unscale =
        scalePart(item->sceneTransform()).inverted() * scalePart(m_view->viewTransform()).inverted();
    // The length a horizontal unit vector has after both scales are undone. With the view at 2 and
    // the drawing at 1 it is 0.5, so a chosen width of 6 becomes 3 units before clamping.
    double factor = vectorLength(QPointF(unscale.m11(), unscale.m12()));
    if (!std::isfinite(factor))
        factor = 1;
    stroke.width = std::clamp(m_lastPenWidth->doubleValue() * factor, GraphicsDrawItem::MinStrokeWidth,
                              GraphicsDrawItem::MaxStrokeWidth);
    // This has to follow the clamp: std::clamp hands NaN through, because comparisons with NaN are
    // false.
    if (!std::isfinite(stroke.width))
        stroke.width = 5;
    QColor color = QColor::fromString(m_lastPenColor->stringValue());
    stroke.color = color.isValid() ? color : QColor::fromString(defaultPenColor);
    int style = m_lastPenStyle->intValue();
    if (currentTool() == DrawTool::Shape) {
        // Shapes draw in the style the toolbar shows, and ellipses and rectangles carry no arrow.
        style = m_actions.value(QStringLiteral("Pen style dotted"))->isChecked()  ? GraphicsDrawItem::Dotted
              : m_actions.value(QStringLiteral("Pen style arrow"))->isChecked()   ? GraphicsDrawItem::Arrow
                                                                                  : GraphicsDrawItem::Solid;
        if (currentShape() != Line && style == GraphicsDrawItem::Arrow)
            style = GraphicsDrawItem::Solid;
    }
    // The setting may hold any integer, so it is forced into the range of the styles; a stored 7
    // becomes 2.
    stroke.penStyle = std::clamp(style, 0, 2);
    stroke.start = localStart;
    // From here on the stroke counts as under way: penEnd and shapeRelease commit only a valid
    // stroke, and shapePress starts a new one only when this is false.
    stroke.valid = true;
    stroke.path = QPainterPath();
}

// Stores a new drawing before it enters the scene, so that it has its id by then. Until storing
// succeeds the item belongs to this method, which deletes it on failure; the caller then gets null
// and must drop the press.
GraphicsDrawItem* DrawToolbar::drawItemForPress(const QPointF& globalPos)
{
    if (GraphicsDrawItem* item = currentItem())
        return item;
    if (!m_scene || !m_view)
        return nullptr;

    auto* item = new GraphicsDrawItem;
    // One item unit is one screen pixel at the zoom of the moment.
    const QPointF scenePos = m_view->mapToSceneF(m_view->canvasWidget()->mapFromGlobal(globalPos));
    item->setItemTransform(withTranslation(m_view->viewTransform().inverted(), scenePos));
    GraphicsItem* parent = m_view->parentForNewItem();

    // Having no serializer is treated like a failed store and takes the same path to the notice.
    const Result<qint64> stored = m_serializer ? m_serializer->storeItems(item, GraphicsItem::InvalidId)
                                               : Result<qint64>(Error(ErrorCodes::adddrawerr));
    if (stored.hasError()) {
        delete item;
        Error error = stored.error();
        // The notice leads with the drawing error and keeps the cause beneath it, without wrapping
        // that error in itself.
        if (error.code() != ErrorCodes::adddrawerr)
            error.wrap(ErrorCodes::adddrawerr);
        if (m_toastHandler)
            m_toastHandler->queueError(error, noticeOptions(ErrorNoticeTimeout));
        return nullptr;
    }
    item->setId(stored.value());
    if (parent)
        item->move(item->orderValue(), parent);
    m_scene->addItem(item, true);
    // Later calls find the drawing through this id and go on in it instead of making another.
    m_currentItemId = item->getId();
    m_scene->updateSceneRect();
    return item;
}

bool DrawToolbar::lastCommandAddsItem(GraphicsDrawItem* item) const
{
    // The history's last command is that of its newest group whether or not it is undone: only a
    // done add of this very drawing may take the stroke into its undo step.
    const auto* add = qobject_cast<AddCommand*>(m_commandHandler->lastCommand());
    return add && add->isDone() && add->items().contains(item);
}

void DrawToolbar::commitStroke(GraphicsDrawItem* item)
{
    if (!m_commandHandler)
        return;
    // Must be asked before execute, which makes the stroke's own command the last one.
    const bool afterItsAdd = lastCommandAddsItem(item);
    // The command is built while the drawing is still in its old state; the drawing changes next,
    // and then the command is executed. commitShape and eraseStep keep the same order.
    auto* command = new DrawCommand(item);
    connect(command, &BaseCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
    item->commitStroke();
    m_commandHandler->execute(command);
    // The first stroke of a new drawing shares the undo step of its add, so one undo takes back
    // both rather than leaving an empty drawing.
    if (afterItsAdd)
        m_commandHandler->joinLastCommandGroup();
}

// --- Freehand pen ---

void DrawToolbar::penBegin(const Update& data, Action* from)
{
    applyAndCloseColorDialog();
    ActionHandler* handler = ActionHandler::instance();
    // 0 is freehand. The straight pen starts at 1 and moves to 2 with its first position, where it
    // waits for a direction; 3 is horizontal and 4 is vertical.
    m_straightState = handler && handler->activeContinuousAction() == m_drawStraightUpdate ? 1 : 0;
    const bool continued = from && (from == m_drawUpdate || from == m_drawStraightUpdate);
    if (!continued) {
        m_basePath = QPainterPath();
        m_rawPoints.clear();
        // Without a drawing there is nothing to draw into, and the updates that follow end in
        // addStrokePoint's own check for one.
        if (!drawItemForPress(data.startPos))
            return;
        addStrokePoint(data.startPos);
        return;
    }
    // Shift pressed or released during the drag: the new part goes on from the end of the stroke
    // so far, where the pointer is now.
    if (GraphicsDrawItem* item = currentItem())
        m_basePath = item->currentStroke().path;
    // penEnd has emptied the raw points, so the fit for this part covers only new positions and is
    // appended to m_basePath.
    addStrokePoint(data.pos);
}

void DrawToolbar::penUpdate(const Update& data)
{
    addStrokePoint(data.pos);
}

void DrawToolbar::penEnd(const Update& data, Action* to)
{
    // Comes before the reset below, since the last position still has to be handled in the mode of
    // the drag.
    addStrokePoint(data.pos);
    m_straightState = 0;
    m_rawPoints.clear();
    // The other pen action takes over in mid-drag: the stroke stays uncommitted, and penBegin
    // picks up its path.
    if (to && (to == m_drawUpdate || to == m_drawStraightUpdate))
        return;
    GraphicsDrawItem* item = currentItem();
    // A tap without movement is committed too. Its stroke has a start but an empty path, since the
    // path is filled only by a straight segment or by a fit of three points.
    if (item && item->currentStroke().valid)
        commitStroke(item);
    m_basePath = QPainterPath();
}

void DrawToolbar::addStrokePoint(const QPointF& globalPos)
{
    GraphicsDrawItem* item = currentItem();
    if (!item || !m_view)
        return;
    GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    QPointF point;
    bool fitted = false;

    if (m_straightState != 0) {
        QPointF q = globalToItem(item, globalPos);
        if (m_straightState == 1) {
            // The first position only arms the mode. The line is drawn from the end of m_basePath
            // once a later position has moved far enough from it.
            m_straightState = 2;
        } else if (m_basePath.elementCount() > 0) {
            const QPointF end = m_basePath.elementAt(m_basePath.elementCount() - 1);
            if (m_straightState == 2) {
                const QPointF e = itemToGlobal(item, end);
                const double dx = std::abs(globalPos.x() - e.x());
                const double dy = std::abs(globalPos.y() - e.y());
                if (dx + dy <= StraightLineThreshold)
                    return;
                // Chosen once and kept until the pen action ends. With dx 8 and dy 3 the sum 11
                // passes the threshold and the line is horizontal; equal distances make it
                // vertical.
                m_straightState = dx > dy ? 3 : 4;
            }
            if (m_straightState == 3)
                q.setY(end.y());
            else
                q.setX(end.x());
            // Starts again from the fixed part, so the new segment replaces the one of the
            // previous move instead of adding to it.
            stroke.path = m_basePath;
            // A straight line written as a curve with both handles on its end point, which keeps
            // the path made of curves like the freehand parts.
            stroke.path.cubicTo(q, q, q);
        }
        point = q;
    } else {
        // Coordinates lie flat as x, y pairs, so point i is at 2i and 2i + 1; the curve fitter
        // reads the same layout.
        m_rawPoints.push_back(globalPos.x());
        m_rawPoints.push_back(globalPos.y());
        const std::size_t count = m_rawPoints.size() / 2;
        if (count >= 2) {
            double* last = &m_rawPoints[2 * count - 2];
            const double* previous = &m_rawPoints[2 * count - 4];
            if (fuzzyEqual(last[0], previous[0]) && fuzzyEqual(last[1], previous[1])) {
                // A repeated position brings nothing new, so it is taken out again before it can
                // reach the fit.
                m_rawPoints.resize(m_rawPoints.size() - 2);
                return;
            }
            if (m_smoothingOn) {
                // Moves only part of the way from the stored previous point, which is itself
                // smoothed. With factor 0.2, a previous x of 100 and a pointer at 110 give 102,
                // and a second sample at 110.5 or so closes in further; the line trails the
                // pointer.
                last[0] = m_smoothingFactor * last[0] + (1 - m_smoothingFactor) * previous[0];
                last[1] = m_smoothingFactor * last[1] + (1 - m_smoothingFactor) * previous[1];
            }
        }
        const QPointF newest(m_rawPoints[2 * count - 2], m_rawPoints[2 * count - 1]);
        point = globalToItem(item, newest);
        if (count >= 3) {
            // All positions of this part are fitted afresh, so earlier curves may still change
            // shape. That is why the path below is rebuilt from m_basePath.
            const std::vector<CurveFitter::Knot> knots = CurveFitter::fit(m_rawPoints.data(), count, m_fitError);
            // The fitted knots are global; the chain to the drawing is affine, so it is mapped once.
            const QPointF from = knots.empty() ? QPointF() : knots.front().point;
            const AffineMap map{globalToItem(item, from), globalToItem(item, from + QPointF(1, 0)) - globalToItem(item, from),
                                globalToItem(item, from + QPointF(0, 1)) - globalToItem(item, from), from};
            stroke.path = m_basePath;
            // Joins neighbouring knots, so 4 knots give 3 curves, and none or one give none.
            // Writing k + 1 on the left avoids subtracting from an unsigned size of 0.
            for (std::size_t k = 0; k + 1 < knots.size(); ++k)
                stroke.path.cubicTo(map.map(knots[k].handleAfter), map.map(knots[k + 1].handleBefore),
                                    map.map(knots[k + 1].point));
            fitted = true;
        }
    }

    if (!fitted && m_basePath.elementCount() == 0) {
        // The first position of a new stroke starts it.
        startStroke(item, globalToItem(item, globalPos));
        // Later positions see that the base path is no longer empty and do not start the stroke
        // again; the segments and fits are appended to this point.
        m_basePath.moveTo(stroke.start);
        point = stroke.start;
    }
    // The refitted curve may bend out past the newest point (within the fit error of the points
    // it stands for), and a thin pen's square around the point may not reach that far.
    growBounds(item, point, GraphicsDrawItem::strokeBoundingRect(stroke));
}

// --- Shapes ---

bool DrawToolbar::straightShapeActive() const
{
    const ActionHandler* handler = ActionHandler::instance();
    if (!handler)
        return false;
    // During a drag the straight action itself is the active one; the check below covers a shape
    // that follows the pointer with no button held.
    if (handler->activeContinuousAction() == m_drawShapeStraight)
        return true;
    // Every live pointer-motion action runs whatever keys are held: the straight one counts only
    // while its Shift is down.
    return handler->activeHoverActionList().contains(m_drawShapeStraightUpdate)
        && handler->continuousInputState().modifiers.testFlag(Qt::ShiftModifier);
}

// True when the last vertex lies within the snap distance of the first on screen. It takes at
// least three points, so a lone segment cannot close on itself.
bool DrawToolbar::hasClosingPoint(GraphicsDrawItem* item) const
{
    const QPainterPath& path = item->currentStroke().path;
    const int n = path.elementCount();
    return n > 2 && screenDistance(item, path.elementAt(n - 1), path.elementAt(0)) < ShapeSnapDistance;
}

bool DrawToolbar::isBigEnough(GraphicsDrawItem* item) const
{
    // Measured to the dragged corner: a rectangle's path ends on the corner where it starts.
    const GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    return stroke.path.elementCount() > 1 && screenDistance(item, m_shapeCorner, stroke.start) > ShapeSnapDistance;
}

// Compares paths only, not colour, width or style. commitShape uses it to avoid a step that
// changes nothing, and setLineEnd to tell whether the last vertex is still loose.
bool DrawToolbar::differsFromLastStroke(GraphicsDrawItem* item) const
{
    const QList<GraphicsDrawItem::Stroke> strokes = item->strokes();
    return strokes.isEmpty() || strokes.last().path != item->currentStroke().path;
}

// Stores the current stroke as an undo step if it is worth one, and otherwise drops the edit. A
// first point always qualifies; a line needs a last segment longer than the snap distance, an
// ellipse or rectangle a corner that far from its start.
void DrawToolbar::commitShape(GraphicsDrawItem* item)
{
    const GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    // Taken before the commit, because stroke is a reference to the item's current stroke and the
    // count is needed again afterwards.
    const int n = stroke.path.elementCount();
    const Shape shape = currentShape();
    bool worth = n < 2;
    if (!worth && shape != Line)
        worth = isBigEnough(item);
    else if (!worth)
        worth = screenDistance(item, stroke.path.elementAt(n - 2), stroke.path.elementAt(n - 1)) > ShapeSnapDistance;

    if (worth && differsFromLastStroke(item) && m_commandHandler) {
        const bool afterItsAdd = lastCommandAddsItem(item);
        BaseCommand* last = m_commandHandler->lastCommand();
        const auto* lastDraw = qobject_cast<DrawCommand*>(last);
        // A re-edited ellipse or rectangle stays one undo step with the stroke it re-edits.
        const bool reEdit = item->isEditingLastStroke() && shape != Line && n > 1 && lastDraw && lastDraw->isDone()
                         && lastDraw->items().contains(item);
        m_executingOwnCommand = true;
        auto* command = new DrawCommand(item);
        connect(command, &BaseCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
        // Turns null if the command is destroyed, so finishShape can never compare against a
        // dangling pointer.
        const QPointer<BaseCommand> guard(command);
        item->commitStroke();
        m_commandHandler->execute(command);
        m_executingOwnCommand = false;
        if (afterItsAdd || reEdit)
            m_commandHandler->joinLastCommandGroup();
        if (n < 2)
            m_firstVertexCommand = guard;
    } else {
        item->cancelStrokeEdit();
    }
    // shapeHoverBegin compares against this count to notice that strokes were added or removed in
    // the meantime.
    m_strokeCountAtShapeStart = int(item->strokes().size());
}

void DrawToolbar::shapePress(const Update& data, Action* from)
{
    applyAndCloseColorDialog();
    if (data.doubleClick) {
        finishShape();
        return;
    }
    // Shift pressed or released in mid-drag swaps the two shape actions; the shape under way
    // simply goes on.
    if (from && (from == m_drawShape || from == m_drawShapeStraight))
        return;
    GraphicsDrawItem* item = drawItemForPress(data.startPos);
    if (!item)
        return;
    const QPointF q = globalToItem(item, data.startPos);
    GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    // A stroke that is already valid is a shape following the pointer, and this press continues
    // it.
    if (!stroke.valid) {
        m_strokeCountAtShapeStart = int(item->strokes().size());
        startStroke(item, q);
        stroke.path.moveTo(q);
        m_shapeCorner = q;
    }
    // The bounds without the part that is about to move; the move methods start from them again
    // each time.
    m_itemRectAtShapeStart = item->boundingRect();
    if (currentShape() == Line) {
        // A click fixes the vertex under it as an undo step, then reopens the stroke so that the
        // next move can add another vertex.
        commitShape(item);
        item->editLastStroke();
    }
    growBounds(item, q);
}

void DrawToolbar::shapeMove(const Update& data)
{
    GraphicsDrawItem* item = currentItem();
    if (!item)
        return;
    // Between clicks the stroke may be closed, so the last one is reopened; if there is none to
    // reopen, there is nothing to move.
    if (!item->currentStroke().valid)
        item->editLastStroke();
    if (!item->currentStroke().valid)
        return;
    if (currentShape() == Line)
        setLineEnd(data.pos, data.startPos, true);
    else
        setShapeCorner(data.pos);
}

void DrawToolbar::shapeHoverBegin(const Update& data)
{
    GraphicsDrawItem* item = currentItem();
    // A different number of strokes means that the drawing changed since the last commit, for
    // example by an undo, and the shape must not go on from there.
    if (!item || item->strokes().size() != m_strokeCountAtShapeStart)
        finishShape();
    else
        shapeMove(data);
}

void DrawToolbar::setLineEnd(const QPointF& globalPos, const QPointF& globalAnchor, bool addingAllowed)
{
    GraphicsDrawItem* item = currentItem();
    if (!item)
        return;
    GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    const int n = stroke.path.elementCount();
    if (n == 0)
        return;
    QPointF q = globalToItem(item, globalPos);
    // A path that differs from the stored one ends in a loose vertex, which is moved; an equal
    // path gets a new one. After a click at A the path is [A], the first move makes it [A, B], and
    // further moves shift B until a click stores it.
    const bool moveLast = !addingAllowed || (differsFromLastStroke(item) && n > 1);
    if (straightShapeActive()) {
        // From the vertex the segment starts at: the one before the rubber-band vertex, or the
        // last stored one when a new vertex is about to be added.
        const QPointF base = n < 2 ? (moveLast ? globalToItem(item, globalAnchor) : QPointF(stroke.path.elementAt(0)))
                           : moveLast ? QPointF(stroke.path.elementAt(n - 2))
                                      : QPointF(stroke.path.elementAt(n - 1));
        const QPointF v = q - base;
        // The pointer is projected onto the nearest multiple of 45 degrees. An offset of (10, 8)
        // snaps to the diagonal and becomes (9, 9).
        const QPointF d = snapDirection(v, M_PI / 4);
        q = base + (v.x() * d.x() + v.y() * d.y()) * d;
    }
    if (moveLast) {
        stroke.path.setElementPositionAt(n - 1, q.x(), q.y());
    } else {
        stroke.path.lineTo(q);
        // lineTo adds nothing when the point equals the last one. Once a vertex is added, the
        // segment before it is fixed and its bounds become the new starting point.
        if (stroke.path.elementCount() > n)
            m_itemRectAtShapeStart = item->boundingRect();
    }
    if (m_view)
        m_view->setCursorIcon(hasClosingPoint(item) ? closeCursor : crossCursor, QTransform(), 16, 16);
    // Back to the bounds of the fixed part first, or they would keep covering every place the
    // loose end has been.
    item->setBoundingRect(m_itemRectAtShapeStart);
    growBounds(item, q);
}

void DrawToolbar::setShapeCorner(const QPointF& globalPos)
{
    GraphicsDrawItem* item = currentItem();
    if (!item)
        return;
    GraphicsDrawItem::Stroke& stroke = item->currentStroke();
    const QPointF t = stroke.start;
    QPointF c = globalToItem(item, globalPos);
    if (straightShapeActive() && c != t) {
        // A circle or a square, as large as the larger extent of the drag.
        const double dx = c.x() - t.x();
        const double dy = c.y() - t.y();
        // The sign of the shorter side is kept, so the shape stays in the quadrant of the drag:
        // from (0, 0), a corner at (30, -12) becomes (30, -30).
        if (std::abs(dx) > std::abs(dy))
            c.setY(t.y() + std::copysign(std::abs(dx), dy));
        else
            c.setX(t.x() + std::copysign(std::abs(dy), dx));
    }
    m_shapeCorner = c;
    // Normalized because the drag may go left or up from the start, which would give a negative
    // width or height.
    const QRectF rect = QRectF(t, c).normalized();
    QPainterPath path;
    if (currentShape() == Ellipse)
        path.addEllipse(rect);
    else
        path.addRect(rect);
    stroke.path = path;
    const double w = stroke.width;
    // Computed from the bounds at the press instead of through growBounds, so they shrink again
    // when the shape does.
    QRectF bounds = m_itemRectAtShapeStart | rect.adjusted(-w, -w, w, w);
    bounds |= GraphicsDrawItem::arrowHeadBounds(stroke);
    if (!fuzzyEqualRects(bounds, item->boundingRect()))
        item->setBoundingRect(bounds);
    item->update();
}

void DrawToolbar::shapeRelease(const Update&, Action* to)
{
    if (to && (to == m_drawShape || to == m_drawShapeStraight))
        return;
    GraphicsDrawItem* item = currentItem();
    if (!item)
        return;
    // A copy, since commitShape and editLastStroke change the item's current stroke while its old
    // start and path are still needed below.
    const GraphicsDrawItem::Stroke stroke = item->currentStroke();
    if (!stroke.valid)
        return;
    // Asked before the commit, which may end or replace the current stroke this reads.
    const bool closed = currentShape() == Line && hasClosingPoint(item);
    const bool straight = straightShapeActive();
    commitShape(item);
    bool done = true;
    if (currentShape() == Line) {
        item->editLastStroke();
        if (closed) {
            const QPointF first = stroke.path.elementAt(0);
            // Moves the last vertex onto the first; passing false rules out adding one.
            setLineEnd(itemToGlobal(item, first), QPointF(), false);
            GraphicsDrawItem::Stroke& edited = item->currentStroke();
            // Writes the first vertex's exact coordinates, free of the rounding from the trip to
            // the screen and back. With the straight mode on, the snapped position stays.
            if (!straight && edited.path.elementCount() > 0)
                edited.path.setElementPositionAt(edited.path.elementCount() - 1, first.x(), first.y());
            commitShape(item);
            if (m_view)
                m_view->setCursorIcon(crossCursor, QTransform(), 16, 16);
        }
        // An open polyline goes on after the release: its next vertex follows the pointer.
        done = closed;
    } else {
        // A click without a drag: the shape follows the pointer until the next click.
        const bool bigEnough = stroke.path.elementCount() > 1
                            && screenDistance(item, m_shapeCorner, stroke.start) > ShapeSnapDistance;
        if (!bigEnough) {
            item->editLastStroke();
            done = false;
        }
    }
    // Set before the restart, so that the continuous actions start again under the new state.
    m_drawingShapeState->setValue(!done);
    if (ActionHandler* handler = ActionHandler::instance())
        handler->restartContinuousActions();
}

void DrawToolbar::finishShape()
{
    if (!m_drawingShapeState || !m_drawingShapeState->value().toBool())
        return;
    // Cleared before anything else, so a call that comes in during the restart returns at the
    // check above.
    m_drawingShapeState->setValue(false);
    if (ActionHandler* handler = ActionHandler::instance())
        handler->restartContinuousActions();
    GraphicsDrawItem* item = currentItem();
    if (!item || !item->isEditingLastStroke())
        return;
    // Drops the vertex that still follows the pointer; the ones stored by clicks remain.
    item->cancelStrokeEdit();
    // A shape that never got past its first point leaves nothing: its own step is taken back, and
    // no other (an earlier stroke, or a step already undone, stays as it is).
    BaseCommand* last = m_commandHandler ? m_commandHandler->lastCommand() : nullptr;
    const QList<GraphicsDrawItem::Stroke> strokes = item->strokes();
    // Checking last for null matters: the remembered command may be gone as well, and two nulls
    // would match.
    if (last && last == m_firstVertexCommand && qobject_cast<DrawCommand*>(last) && last->isDone()
        && !strokes.isEmpty() && strokes.last().path.elementCount() < 2) {
        m_commandHandler->undo();
        // Without this, a redo could bring the one-point shape back.
        m_commandHandler->discardRedoHistory();
    }
}

// --- Eraser ---

void DrawToolbar::eraseBegin(const Update& data)
{
    applyAndCloseColorDialog();
    eraseStep(data);
}

void DrawToolbar::eraseStep(const Update& data)
{
    if (!m_view || !m_commandHandler)
        return;
    QWidget* canvas = m_view->canvasWidget();
    const QPointF a = canvas->mapFromGlobal(data.lastPos);
    const QPointF b = canvas->mapFromGlobal(data.pos);
    // Corners included, so the rectangle is at least one pixel wide and high.
    const QPoint pa = nearestPixel(a);
    const QPoint pb = nearestPixel(b);
    // From (5, 5) to (8, 3) this gives the corners (5, 3) and (8, 5), 4 pixels wide and 3 high. It
    // only narrows down the drawings; the stroke itself is found below along the pointer's path.
    const QRect rect(QPoint(std::min(pa.x(), pb.x()), std::min(pa.y(), pb.y())),
                     QPoint(std::max(pa.x(), pb.x()), std::max(pa.y(), pb.y())));
    QList<GraphicsDrawItem*> drawings;
    for (GraphicsItem* item : m_view->itemsInViewportRect(rect, Qt::IntersectsItemShape))
        if (auto* drawing = qobject_cast<GraphicsDrawItem*>(item))
            drawings.append(drawing);
    // Leaves before the group is opened, so a move over empty canvas does not touch the history.
    if (drawings.isEmpty())
        return;

    // Groups what this one pointer step erases, across all the drawings it crosses.
    CommandGroupScope scope(m_commandHandler, this, QUuid::createUuid());
    for (GraphicsDrawItem* drawing : std::as_const(drawings)) {
        const int index = drawing->strokeIndexAt(globalToItem(drawing, data.lastPos), globalToItem(drawing, data.pos));
        if (index < 0)
            continue;
        auto* command = new DrawCommand(drawing);
        connect(command, &BaseCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
        drawing->removeStroke(index);
        m_commandHandler->execute(command);
        // A drawing that has lost its last stroke is deleted within the same group, so the stroke
        // and the drawing come back together on undo.
        if (drawing->isEmpty()) {
            auto* remove = new DeleteCommand(m_scene, drawing);
            connect(remove, &BaseCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
            m_commandHandler->execute(remove);
        }
    }
    scope.end();
}

void DrawToolbar::heldEraserBegin(Action* from)
{
    // Coming from the eraser's own action, the remembered tool is left as it is.
    if (from == m_eraseUpdate)
        return;
    m_toolBeforeHeldEraser = int(currentTool());
    m_drawToolState->setValue(int(DrawTool::Eraser));
}

void DrawToolbar::heldEraserEnd(Action* to, Action* other)
{
    // A switch to the other action keeps the eraser on. 0 means that no tool is remembered, so
    // there is nothing to return to.
    if (to == other || m_toolBeforeHeldEraser == 0)
        return;
    // Cleared before the state changes, so a second end does not set the tool again.
    const int tool = std::exchange(m_toolBeforeHeldEraser, 0);
    m_drawToolState->setValue(tool);
}
