/*
 * Turns sideways pointer travel into opacity changes. The constructor saves the starting
 * opacities, updateInteraction changes the items live while noting the values reached, and redo
 * and undo write back one of the two lists. Both lists run parallel to the base's items.
 */
#include "commands/OpacityCommand.h"

#include "scene/GraphicsItem.h"

namespace {
// Opacity per pixel of sideways travel, the single-precision value widened.
const double OpacityPerPixel = double(0.005f);
} // namespace

OpacityCommand::OpacityCommand(QList<GraphicsItem*> items, QPointF startPoint)
    : TransformCommand(std::move(items), startPoint)
    , m_lastPoint(startPoint)
{
    // After the base has ordered the items by depth, so each value stays with its own item.
    for (GraphicsItem* item : std::as_const(m_items))
        m_oldOpacities.append(double(item->itemOpacity()));
    // Starting equal to the old values makes hasChanges false, and redo harmless, until the
    // pointer moves sideways.
    m_newOpacities = m_oldOpacities;
}

OpacityCommand::~OpacityCommand() = default;

void OpacityCommand::updateInteraction(QPointF point)
{
    const double dx = point.x() - m_lastPoint.x();
    if (dx != 0) {
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            // A move of 40 pixels adds 0.2, so 0.5 becomes 0.7. Travel beyond a limit is lost:
            // items at 0.2 and 0.5 that both reach 1 stay equal on the way back.
            double o = double(m_items[i]->itemOpacity()) + dx * OpacityPerPixel;
            o = o < 0 ? 0 : qMin(1.0, o);
            m_items[i]->setItemOpacity(float(o));
            m_newOpacities[i] = o;
        }
    }
    m_lastPoint = point;
}

// Left empty to replace the base's recording, as this command changes no transforms.
void OpacityCommand::recordTransforms()
{
}

bool OpacityCommand::usesViewportCoordinates() const
{
    return true;
}

bool OpacityCommand::finishesWithInteraction() const
{
    return true;
}

void OpacityCommand::redo()
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->setItemOpacity(float(m_newOpacities[i]));
    setDone(true);
}

void OpacityCommand::undo()
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->setItemOpacity(float(m_oldOpacities[i]));
    setDone(false);
}

bool OpacityCommand::hasChanges() const
{
    for (qsizetype i = 0; i < m_newOpacities.size(); ++i) {
        if (!qFuzzyCompare(m_newOpacities[i], m_oldOpacities[i]))
            return true;
    }
    return false;
}

#include "moc_OpacityCommand.cpp"
