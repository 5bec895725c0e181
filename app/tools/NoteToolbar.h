#pragma once

#include "tools/ViewToolbar.h"

class CommandHandler;

// The toolbar of notes: the base of the toolbars of one edited note and of several notes.
class NoteToolbar : public ViewToolbar
{
    Q_OBJECT

public:
    NoteToolbar(QWidget* parent, OverlayLayoutProvider* provider, CommandHandler* commandHandler)
        : ViewToolbar(parent, provider)
        , m_commandHandler(commandHandler)
    {
    }

protected:
    CommandHandler* commandHandler() const { return m_commandHandler; }

private:
    CommandHandler* m_commandHandler = nullptr;
};
