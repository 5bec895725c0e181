#pragma once

#include "history/BaseCommand.h"

#include <QList>
#include <QSet>

class GraphicsItem;

// The base of every command on scene items: the items the command works on, and the items whose
// transform it changed as a side effect (groups re-centred on their children, and those groups'
// direct children). The scene database records both when it writes a command.
//
// Items belong to the scene; a command only points at them (the add and delete commands own theirs
// while they are out of the scene).
class ItemBaseCommand : public BaseCommand
{
    Q_OBJECT

public:
    explicit ItemBaseCommand(QList<GraphicsItem*> items);

    QList<GraphicsItem*> items() const { return m_items; }
    // The side-effect items, in no particular order.
    QList<GraphicsItem*> changedItems() const;

protected:
    // Some commands pass an empty list and fill this in their own constructor.
    QList<GraphicsItem*> m_items;
    // Filled by redo and undo.
    QSet<GraphicsItem*> m_changed;
};
