#pragma once

#include "commands/ItemBaseCommand.h"

#include <QColor>

class GraphicsGroupItem;

// The fill colour of groups. Built after the picker has shown the colour live: the caller passes the
// colours the groups had before, and the groups already show the new one.
class GroupColorCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    GroupColorCommand(QList<GraphicsGroupItem*> groups, QList<QColor> oldColors, QColor color);

    void redo() override;
    // A group without a kept colour falls back to the scene's item background (an invalid colour).
    void undo() override;
    bool hasChanges() const override;

private:
    QList<GraphicsGroupItem*> m_groups;
    QList<QColor> m_oldColors;
    QColor m_color;
};
