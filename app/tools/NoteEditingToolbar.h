#pragma once

#include "tools/NoteToolbar.h"

#include <QSizeF>
#include <QTransform>

class ActionState;
class CanvasView;
class GraphicsTextItem;
Q_MOC_INCLUDE("scene/GraphicsTextItem.h")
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

    using NoteToolbar::show;
    // Attaches to the note whose text is edited and shows; null only detaches.
    void show(GraphicsTextItem* note);
    // Detaches and hides.
    void hideToolbar();
    GraphicsTextItem* editedNote() const { return m_note; }
    // Around an interactive resize of the attached note: the size and transform before it, and
    // the resize as one step of the note's own undo stack.
    void rememberNoteGeometry();
    void recordNoteResize();
    // Prepares a note for the canvas: its text control and the default style sheet, and with
    // useLastUsed the style and colours notes were last given. Leaves no step in its undo stack.
    void applyLastUsedStyle(GraphicsTextItem* note, bool useLastUsed);
    // The folder of the current scene file (empty for an untitled scene), for relative links.
    void setSceneDirectory(const QString& folder) { m_sceneDirectory = folder; }
    QString sceneDirectory() const { return m_sceneDirectory; }
    QString defaultTextStyle() const { return m_defaultTextStyle; }
    void setDefaultTextStyle(const QString& styleSheet) { m_defaultTextStyle = styleSheet; }

private:
    void detach();

    GraphicsTextItem* m_note = nullptr;
    QSizeF m_rememberedSize{-1, -1};
    QTransform m_rememberedTransform;
    QString m_sceneDirectory;
    QString m_defaultTextStyle;

    CanvasView* m_view = nullptr;
    ActionState* m_editingText = nullptr;
    ConflictingBindingsActionState* m_editingTextConflict = nullptr;
    PlatformHandler* m_platformHandler = nullptr;
};
