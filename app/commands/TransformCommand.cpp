/*
 * Moves items during a gesture and turns the outcome into one undo step. init sorts the items and
 * stores their start transforms, applyToItem multiplies each increment into the working transforms
 * and sets the items at once, and recordTransforms reads back where they ended. redo sets those
 * global transforms again through setAllItems, whereas undo puts back the stored own transforms.
 * The transform lists match m_items by index, so its order must not change after init. When an
 * item is set to a global transform, compensateChildren uses kind to decide which children stay
 * put.
 */
#include "commands/TransformCommand.h"

#include "commands/ItemTreeFunctions.h"
#include "core/GeometryUtils.h"
#include "core/SoftAssert.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsItem.h"
#include "scene/ItemUtils.h"

#include <QCoreApplication>
#include <cmath>

namespace {

// The two limits only pick the message in applyItemTransform; nothing is clamped against them
// here.
constexpr double MaximumAxisLength = 2147483.0;
// The single-precision 1e-6 that the sanitiser holds axes to.
constexpr double MinimumAxisLength = 9.999999974752427e-7;

} // namespace

TransformCommand::TransformCommand()
    : ItemBaseCommand({})
{
}

TransformCommand::TransformCommand(QList<GraphicsItem*> items, QPointF startPoint)
    : ItemBaseCommand({})
{
    init(std::move(items), startPoint);
}

// The tolerance grows with the values: around 1000, a difference of up to about 1e-9 passes.
bool TransformCommand::fuzzyEqual(double a, double b)
{
    return std::abs(a - b) * 1000000000000. <= std::min(std::abs(a), std::abs(b));
}

bool TransformCommand::fuzzyEqual(const QTransform& a, const QTransform& b)
{
    return fuzzyEqual(a.m11(), b.m11()) && fuzzyEqual(a.m12(), b.m12())
        && fuzzyEqual(a.m13(), b.m13()) && fuzzyEqual(a.m21(), b.m21())
        && fuzzyEqual(a.m22(), b.m22()) && fuzzyEqual(a.m23(), b.m23())
        && fuzzyEqual(a.m31(), b.m31()) && fuzzyEqual(a.m32(), b.m32())
        && fuzzyEqual(a.m33(), b.m33());
}

void TransformCommand::init(QList<GraphicsItem*> items, QPointF startPoint)
{
    m_items = std::move(items);
    m_startPoint = startPoint;
    m_bounds = itemsBoundingRect(m_items);
    // Parents before their children: a parent's change moves its children before their own entries
    // set them.
    sortByDepth(m_items, false);
    m_listed = QSet<GraphicsItem*>(m_items.cbegin(), m_items.cend());
    m_startTransforms.clear();
    m_startTransforms.reserve(m_items.size());
    for (const GraphicsItem* item : std::as_const(m_items))
        m_startTransforms.append(item->globalTransform());
    m_workingTransforms = m_startTransforms;
    rememberStartPlaces();

    const QPointF pivot = m_hasCustomPivot ? m_customPivot : m_bounds.center();
    // The item's own frame is used only when there is exactly one item, so first() has an entry;
    // an empty list gets a plain translation.
    if (m_hasCustomPivot || m_items.size() != 1 || m_pivotMode != 1)
        m_pivotFrame = QTransform::fromTranslate(pivot.x(), pivot.y());
    else
        m_pivotFrame = m_startTransforms.first();
}

void TransformCommand::setCustomPivot(QPointF point)
{
    m_customPivot = point;
    m_hasCustomPivot = true;
}

void TransformCommand::updateInteraction(QPointF)
{
}

void TransformCommand::applyToItem(QTransform increment)
{
    const QTransform pivotInverse = m_pivotFrame.inverted();
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const QTransform& working = m_workingTransforms[i];
        // Read left to right, this enters the pivot frame, applies the increment and comes back:
        // scaling by 2 about x 100 takes 110 to 10, then 20, then 120.
        const QTransform target = m_transformAboutPivot ? working * pivotInverse * increment * m_pivotFrame
                                                        : increment * working;
        // Keeps the target as asked for even if the item stopped at a size limit, so later
        // increments do not build on the limited value.
        m_workingTransforms[i] = target;
        applyItemTransform(m_items[i], target);
    }
    // Changed only after the loop, because every item of this step must use the frame that
    // pivotInverse came from.
    m_pivotFrame = m_pivotMode == 1 ? increment * m_pivotFrame : m_pivotFrame * increment;
}

void TransformCommand::recordTransforms()
{
    m_targetTransforms.clear();
    m_targetTransforms.reserve(m_items.size());
    // Read from the items and not from the working transforms, so that a size limit is part of the
    // result.
    for (const GraphicsItem* item : std::as_const(m_items))
        m_targetTransforms.append(item->globalTransform());
}

bool TransformCommand::usesViewportCoordinates() const
{
    return false;
}

bool TransformCommand::finishesWithInteraction() const
{
    return true;
}

int TransformCommand::kind() const
{
    return 3;
}

void TransformCommand::applyItemTransform(GraphicsItem* item, const QTransform& target)
{
    const QTransform old = item->globalTransform();
    item->setGlobalTransform(target);
    // Read back because the item may not have taken the target in full.
    const QTransform now = item->globalTransform();
    if (!fuzzyEqual(now, target)) {
        const double length = std::hypot(target.m11(), target.m12());
        if (length >= MaximumAxisLength)
            Q_EMIT commandMessage(
                QCoreApplication::translate("TransformCommand", "Reached maximum size, please scale down your images."));
        else if (length <= MinimumAxisLength)
            Q_EMIT commandMessage(
                QCoreApplication::translate("TransformCommand", "Reached minimum size, please scale up your images."));
    }
    // Uses the change that really happened, not the one asked for. When an item scaled by 2 moves
    // 5 in the scene, delta is a shift of 2.5 in its own coordinates.
    compensateChildren(item, now * old.inverted());
}

void TransformCommand::setItemGlobalPosition(GraphicsItem* item, QPointF position)
{
    applyItemTransform(item, withTranslation(item->globalTransform(), position));
}

void TransformCommand::compensateChildren(GraphicsItem* item, const QTransform& delta)
{
    const int k = kind();
    const bool groupParent = item->childFollowMode() == 1;
    const QList<GraphicsItem*> children = item->childGraphicsItems(false);
    for (GraphicsItem* child : children) {
        const bool listed = isListed(child);
        if (child->parentFollowMode() == 1 && k != 1)
            continue;
        switch (k) {
        case 1:
            compensateChild(child, delta);
            break;
        case 2:
            if (listed) {
                compensateChild(child, delta);
            } else if (!groupParent) {
                // The child follows; its listed descendants still keep their place.
                const QTransform own = child->transform();
                // The child's global transform goes from own * parent to own * delta * parent. Put
                // in front of the old one, that change is own * delta * inverse of own.
                compensateChildren(child, own * delta * own.inverted());
            }
            break;
        case 3:
            if (!listed && !groupParent)
                compensateChild(child, delta);
            break;
        default:
            break;
        }
    }
}

// The inverse cancels the parent's change: when an unscaled parent moves 5 right, a child at own x
// 20 goes to 15 and stays in place. m_changed lets setAllItems include such children when it
// updates the groups.
void TransformCommand::compensateChild(GraphicsItem* child, const QTransform& delta)
{
    child->setItemTransform(child->transform() * delta.inverted());
    m_changed.insert(child);
}

void TransformCommand::rememberStartPlaces()
{
    m_startPlaces.clear();
    QSet<GraphicsItem*> remembered;
    const auto remember = [&](GraphicsItem* item) {
        if (!remembered.contains(item)) {
            remembered.insert(item);
            m_startPlaces.append({item, item->transform()});
        }
    };
    QSet<GraphicsItem*> ancestorsSeen;
    for (GraphicsItem* item : std::as_const(m_items)) {
        remember(item);
        const QList<GraphicsItem*> descendants = item->childGraphicsItems(true);
        for (GraphicsItem* descendant : descendants)
            remember(descendant);
        for (GraphicsItem* ancestor = item->parentGraphicsItem(); ancestor; ancestor = ancestor->parentGraphicsItem()) {
            // An earlier climb passed this ancestor, so the chain above it has been walked too.
            if (ancestorsSeen.contains(ancestor))
                break;
            ancestorsSeen.insert(ancestor);
            remember(ancestor);
            if (qobject_cast<GraphicsGroupItem*>(ancestor)) {
                const QList<GraphicsItem*> children = ancestor->childGraphicsItems(false);
                for (GraphicsItem* child : children)
                    remember(child);
            }
        }
    }
}

void TransformCommand::restoreStartPlaces()
{
    // Own transforms are set as they were, not recomputed through a parent's inverse, and groups
    // are not re-centred again: the board comes back bit for bit, even where a group was never
    // centred on its children.
    QList<GraphicsItem*> restored;
    for (const Place& place : std::as_const(m_startPlaces)) {
        // Compared exactly and not with fuzzyEqual, since even a tiny drift must be taken back.
        // Items already in place are neither set nor marked as changed.
        const QTransform now = place.item->transform();
        if (now.m11() == place.own.m11() && now.m12() == place.own.m12() && now.m21() == place.own.m21()
            && now.m22() == place.own.m22() && now.dx() == place.own.dx() && now.dy() == place.own.dy()
            && now.m13() == place.own.m13() && now.m23() == place.own.m23() && now.m33() == place.own.m33())
            continue;
        place.item->setTransform(place.own);
        restored.append(place.item);
        if (!isListed(place.item))
            m_changed.insert(place.item);
    }
    // Deepest groups come first, so that an outer group measures inner groups that are already up
    // to date.
    forEachByHierarchyDepth<GraphicsGroupItem>(
        restored, [](GraphicsGroupItem* group) { group->updateBounds(); }, GraphicsItemDepthDirection::DeepFirst);
}

void TransformCommand::setAllItems(const QList<QTransform>& transforms)
{
    for (qsizetype j = 0; j < m_items.size(); ++j) {
        GraphicsItem* item = m_items[j];
        // Read inside the loop, because the entry of a parent may have moved this item just
        // before.
        const QTransform old = item->globalTransform();
        item->setGlobalTransform(transforms[j]);
        compensateChildren(item, transforms[j] * old.inverted());
    }
    QList<GraphicsItem*> touched = m_items;
    touched.append(m_changed.values());
    updateParentGroups(touched, m_changed);
}

void TransformCommand::redo()
{
    // Without a full set of targets the present placement becomes the result, which keeps the
    // indexing in setAllItems valid.
    if (m_targetTransforms.size() != m_items.size()) {
        SOFT_ASSERT(false, "Transform command executed before its result was recorded");
        recordTransforms();
    }
    // A virtual call: a subclass may count other changes, as TextChangeCommand does with text and
    // size.
    if (!hasChanges()) {
        // A gesture that changed nothing is dropped once executed: the board goes back to how it
        // was, and no group is re-centred behind an entry that cannot be undone.
        restoreStartPlaces();
        setDone(true);
        return;
    }
    setAllItems(m_targetTransforms);
    setDone(true);
}

void TransformCommand::undo()
{
    restoreStartPlaces();
    setDone(false);
}

bool TransformCommand::hasChanges() const
{
    // Empty before recordTransforms and for a command without items.
    if (m_targetTransforms.isEmpty())
        return false;
    for (qsizetype i = 0; i < m_targetTransforms.size(); ++i) {
        if (!fuzzyEqual(m_targetTransforms[i], m_startTransforms[i]))
            return true;
    }
    return false;
}

#include "moc_TransformCommand.cpp"
