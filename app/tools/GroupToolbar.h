#pragma once

#include "tools/ViewToolbar.h"

class CommandHandler;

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

private:
    CommandHandler* m_commandHandler = nullptr;
};
