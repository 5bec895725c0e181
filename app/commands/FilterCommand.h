#pragma once

#include "commands/ItemBaseCommand.h"

class GraphicsImageItem;

// Switches bits of the image flags (bilinear sampling, grayscale) over a selection of images: when
// every image has all bits of the mask they are cleared on all, otherwise set on all. Other bits
// stay as they are; undo gives each image its own earlier flags back.
class FilterCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    FilterCommand(QList<GraphicsImageItem*> images, int mask);
    ~FilterCommand() override;

    void redo() override;
    void undo() override;

private:
    QList<GraphicsImageItem*> m_imageItems;
    QList<int> m_oldFlags;
    int m_mask = 0;
    bool m_allSet = true;
};
