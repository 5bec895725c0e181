#pragma once

#include "tools/ViewToolbar.h"

#include <QList>

class CommandHandler;
class GraphicsGroupItem;
Q_MOC_INCLUDE("scene/GraphicsGroupItem.h")

// The toolbar over selected groups.
class GroupToolbar : public ViewToolbar
{
    Q_OBJECT

public:
    GroupToolbar(QWidget* parent, CommandHandler* commandHandler, OverlayLayoutProvider* provider)
        : ViewToolbar(parent, provider)
        , m_commandHandler(commandHandler)
    {
    }

    // The selected groups the toolbar serves; shown while it has some.
    void setItems(const QList<GraphicsGroupItem*>& groups);
    QList<GraphicsGroupItem*> items() const { return m_items; }
    // Forgets the groups and hides.
    void hideToolbar();

private:
    CommandHandler* m_commandHandler = nullptr;
    QList<GraphicsGroupItem*> m_items;
};
