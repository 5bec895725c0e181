#pragma once

#include "tools/NoteToolbar.h"

class ActionState;
class CanvasView;
class ConflictingBindingsActionState;
class PlatformHandler;

// The toolbar over the note whose text is being edited.
class NoteEditingToolbar : public NoteToolbar
{
    Q_OBJECT

public:
    NoteEditingToolbar(QWidget* parent, CanvasView* view, OverlayLayoutProvider* provider, ActionState* editingText,
                       ConflictingBindingsActionState* editingTextConflict, PlatformHandler* platformHandler,
                       CommandHandler* commandHandler)
        : NoteToolbar(parent, provider, commandHandler)
        , m_view(view)
        , m_editingText(editingText)
        , m_editingTextConflict(editingTextConflict)
        , m_platformHandler(platformHandler)
    {
    }

private:
    CanvasView* m_view = nullptr;
    ActionState* m_editingText = nullptr;
    ConflictingBindingsActionState* m_editingTextConflict = nullptr;
    PlatformHandler* m_platformHandler = nullptr;
};
