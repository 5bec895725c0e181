/*
 * Builds a popup around one PopupMenuContent, which receives the actions and does the layout,
 * painting and triggering.
 */
#include "widgets/PopupMenu.h"

#include "widgets/PopupMenuContent.h"

PopupMenu::PopupMenu(QWidget* parent, QObject* target)
    : PopupWidget(parent, target)
{
    menu = new PopupMenuContent(this);
    // Hovering needs move events without a pressed button.
    menu->setMouseTracking(true);
    addWidget(menu);
}

void PopupMenu::addAction(QAction* action)
{
    menu->appendAction(action);
}

#include "moc_PopupMenu.cpp"
