#include "commands/FilterCommand.h"

#include "images/GraphicsImageItem.h"

FilterCommand::FilterCommand(QList<GraphicsImageItem*> images, int mask)
    : ItemBaseCommand({})
    , m_imageItems(std::move(images))
    , m_mask(mask)
{
    for (GraphicsImageItem* image : std::as_const(m_imageItems)) {
        m_items.append(image);
        const int flags = image->imageFlags();
        m_oldFlags.append(flags);
        // With an empty mask "all set" means "no image has any flag", which redo leaves alone.
        m_allSet = m_allSet && (mask != 0 ? (flags & mask) == mask : flags == 0);
    }
}

FilterCommand::~FilterCommand() = default;

void FilterCommand::redo()
{
    for (GraphicsImageItem* image : std::as_const(m_imageItems)) {
        // Read again each time, so a redo after an undo gives the same result.
        const int flags = image->imageFlags();
        image->setImageFlags(m_allSet ? flags & ~m_mask : flags | m_mask);
    }
    setDone(true);
}

void FilterCommand::undo()
{
    for (qsizetype i = 0; i < m_imageItems.size(); ++i)
        m_imageItems[i]->setImageFlags(m_oldFlags.value(i));
    setDone(false);
}

#include "moc_FilterCommand.cpp"
