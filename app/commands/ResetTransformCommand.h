#pragma once

#include "commands/TransformCommand.h"

// Removes scale, rotation and mirroring from items; each keeps its position.
class ResetTransformCommand : public TransformCommand
{
public:
    explicit ResetTransformCommand(QList<GraphicsItem*> items);

    // Does the whole change, then records it.
    void recordTransforms() override;
};
