#pragma once

#include "scene/GraphicsGroupItem.h"
#include "tools/ViewToolbar.h"

#include <memory>

class CommandHandler;
class Setting;

// The toolbar over selected groups. It remembers the look of the last group the user worked on,
// which a new group takes.
class GroupToolbar : public ViewToolbar
{
    Q_OBJECT

public:
    GroupToolbar(QWidget* parent, CommandHandler* commandHandler, OverlayLayoutProvider* provider);
    ~GroupToolbar() override;

    // Invalid while no colour was remembered.
    QColor lastBackgroundColor() const;
    GraphicsGroupItem::LockMode lastLockMode() const;

private:
    CommandHandler* m_commandHandler = nullptr;
    std::unique_ptr<Setting> m_lastBackgroundColor;
    std::unique_ptr<Setting> m_lastLockMode;
};
