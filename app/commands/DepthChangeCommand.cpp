#include "commands/DepthChangeCommand.h"

#include "commands/ItemTreeFunctions.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"

#include <bit>
#include <cmath>
#include <cstdint>

DepthChangeCommand::DepthChangeCommand(GraphicsScene* scene, QList<GraphicsItem*> items, int direction)
    : ItemBaseCommand({})
    , m_requestedItems(std::move(items))
    , m_scene(scene)
    , m_direction(direction)
{
    m_requestedItems.removeAll(nullptr);
    sortByZValue(m_requestedItems);
}

DepthChangeCommand::~DepthChangeCommand() = default;

void DepthChangeCommand::redo()
{
    if (m_recorded) {
        for (qsizetype j = 0; j < m_items.size(); ++j)
            m_items[j]->setZValue(m_newZ[j]);
    } else {
        // An empty list has no reference value: it changes nothing.
        if (m_scene && !m_requestedItems.isEmpty()) {
            if (m_direction == 0)
                bringToFront(m_requestedItems);
            else if (m_direction == 1)
                sendToBack(m_requestedItems);
        }
        m_newZ.clear();
        m_newZ.reserve(m_items.size());
        for (const GraphicsItem* item : std::as_const(m_items))
            m_newZ.append(item->zValue());
        m_recorded = true;
    }
    setDone(true);
}

void DepthChangeCommand::undo()
{
    for (qsizetype j = 0; j < m_items.size(); ++j)
        m_items[j]->setZValue(m_oldZ[j]);
    setDone(false);
}

bool DepthChangeCommand::hasChanges() const
{
    if (m_newZ.size() != m_oldZ.size())
        return true;
    for (qsizetype j = 0; j < m_newZ.size(); ++j) {
        if (std::bit_cast<std::uint64_t>(m_newZ[j]) != std::bit_cast<std::uint64_t>(m_oldZ[j]))
            return true;
    }
    return false;
}

bool DepthChangeCommand::anyUncovered(const QList<GraphicsItem*>& items, bool (*test)(double, double),
                                      double reference) const
{
    // Top-level items of this scene, each listed once, head subtrees that do not overlap: the items
    // passing the test outside them are then those of the whole scene less those inside, counted
    // without a set of every item. The list is sorted by z, so a repeated item would sit beside an
    // equal z value; a list with equal (or undefined) z values takes the general way.
    const auto disjoint = [this, &items] {
        for (qsizetype i = 0; i < items.size(); ++i) {
            const GraphicsItem* item = items.at(i);
            const double z = item->zValue();
            if (item->parentItem() || item->scene() != m_scene || std::isnan(z)
                || (i > 0 && items.at(i - 1)->zValue() == z))
                return false;
        }
        return true;
    };
    if (disjoint()) {
        qsizetype inside = 0;
        QList<GraphicsItem*> parents;
        for (GraphicsItem* item : items) {
            if (item->childItems().isEmpty())
                inside += test(item->zValue(), reference) ? 1 : 0;
            else
                parents.append(item);
        }
        forEachItemRecursive(parents, [&](GraphicsItem* item) { inside += test(item->zValue(), reference) ? 1 : 0; });
        qsizetype passing = 0;
        for (const GraphicsItem* item : m_scene->graphicsItems())
            passing += test(item->zValue(), reference) ? 1 : 0;
        return passing > inside;
    }
    QSet<GraphicsItem*> covered;
    forEachItemRecursive(items, [&covered](GraphicsItem* item) { covered.insert(item); });
    const QList<GraphicsItem*> all = m_scene->graphicsItems();
    for (const GraphicsItem* item : all) {
        if (!covered.contains(const_cast<GraphicsItem*>(item)) && test(item->zValue(), reference))
            return true;
    }
    return false;
}

void DepthChangeCommand::bringToFront(QList<GraphicsItem*> items)
{
    const double reference = items.first()->zValue();
    if (!anyUncovered(items, [](double z, double ref) { return z >= ref; }, reference))
        return;
    // Ancestors are raised too, outermost first, so that the items come out on top of the board
    // and not only among their siblings.
    double counter = m_scene->topZ();
    forEachByHierarchyDepth<GraphicsItem>(
        items,
        [&](GraphicsItem* item) {
            m_items.append(item);
            m_oldZ.append(item->zValue());
            counter += 1;
            item->setZValue(counter);
        },
        GraphicsItemDepthDirection::ShallowFirst);
    m_scene->setTopZ(counter);
}

void DepthChangeCommand::sendToBack(QList<GraphicsItem*> items)
{
    const double reference = items.last()->zValue();
    if (!anyUncovered(items, [](double z, double ref) { return z <= ref; }, reference))
        return;
    const QSet<GraphicsItem*> listed(items.cbegin(), items.cend());
    double counter = m_scene->bottomZ();
    forEachByHierarchyDepth<GraphicsItem>(
        items,
        [&](GraphicsItem* item) {
            if (!listed.contains(item))
                return;
            m_items.append(item);
            m_oldZ.append(item->zValue());
            item->setZValue(counter);
            counter -= 1;
        },
        GraphicsItemDepthDirection::ShallowFirst);
    m_scene->setBottomZ(counter);
}

#include "moc_DepthChangeCommand.cpp"
