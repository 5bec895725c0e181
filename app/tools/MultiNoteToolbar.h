#pragma once

#include "tools/NoteToolbar.h"

// The toolbar over several selected notes.
class MultiNoteToolbar : public NoteToolbar
{
    Q_OBJECT

public:
    MultiNoteToolbar(QWidget* parent, OverlayLayoutProvider* provider, CommandHandler* commandHandler)
        : NoteToolbar(parent, provider, commandHandler)
    {
    }
};
