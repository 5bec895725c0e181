#pragma once

#include "commands/NormalizeScale.h"
#include "commands/TransformCommand.h"

// Scales items, each about its own origin, so that they share one measure: the average over the
// items or the first item's. Nested items are left to their ancestors.
class NormalizeScaleCommand : public TransformCommand
{
public:
    NormalizeScaleCommand(QList<GraphicsItem*> items, NormalizeScale::ResizeRule rule, NormalizeScale::SizeSource source);

    // Does the whole change, then records it.
    void recordTransforms() override;

private:
    double measure(const GraphicsItem* item) const;

    NormalizeScale::ResizeRule m_rule;
    NormalizeScale::SizeSource m_source;
    GraphicsItem* m_firstItem = nullptr;
};
