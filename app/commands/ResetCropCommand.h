#pragma once

#include "commands/TransformCommand.h"

#include <QPainterPath>

// Shows the whole picture of image items again, centred on each item's origin; any rotation or
// scale that a crop moved into the image transform goes back into the item. Executed at once: the
// first redo makes the change and records it.
class ResetCropCommand : public TransformCommand
{
    Q_OBJECT

public:
    explicit ResetCropCommand(QList<GraphicsItem*> items);
    ~ResetCropCommand() override;

    void redo() override;
    void undo() override;
    bool hasChanges() const override;

private:
    QList<QPainterPath> m_startCropPaths;
    QList<QTransform> m_startImageTransforms;
    bool m_recorded = false;
};
