#pragma once

#include "scene/GraphicsGroupItem.h"
#include "tools/ViewToolbar.h"

#include <QList>
#include <memory>

class CommandHandler;
class Setting;

// The toolbar over selected groups. It remembers the look of the last group the user worked on,
// which a new group takes.
class GroupToolbar : public ViewToolbar
{
    Q_OBJECT
    // What a group without a colour of its own shows, from the application style sheet.
    Q_PROPERTY(QColor groupBackgroundColor MEMBER m_groupBackgroundColor)

public:
    GroupToolbar(QWidget* parent, CommandHandler* commandHandler, OverlayLayoutProvider* provider);
    ~GroupToolbar() override;

    // Invalid while no colour was remembered.
    QColor lastBackgroundColor() const;
    GraphicsGroupItem::LockMode lastLockMode() const;

    // The selected groups the toolbar serves; shown while it has some.
    void setItems(const QList<GraphicsGroupItem*>& groups);
    QList<GraphicsGroupItem*> items() const { return m_items; }
    // Forgets the groups and hides.
    void hideToolbar();
    QColor groupBackgroundColor() const { return m_groupBackgroundColor; }

private:
    QColor m_groupBackgroundColor = QColor(0, 0, 0);
    CommandHandler* m_commandHandler = nullptr;
    std::unique_ptr<Setting> m_lastBackgroundColor;
    std::unique_ptr<Setting> m_lastLockMode;
    QList<GraphicsGroupItem*> m_items;
};
