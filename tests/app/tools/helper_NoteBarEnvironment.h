#pragma once

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "core/SettingsHandler.h"
#include "history/CommandHandler.h"
#include "widgets/OverlayLayoutProvider.h"

#include "helper_ToolEnvironment.h"

#include "scene/GraphicsTextItem.h"
#include "tools/NoteEditingToolbar.h"

#include <QCoreApplication>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWidget>

#include <memory>

// What the note toolbars need around them: a private, empty settings file, the process's action
// handler with the view's two editing states (both true: a note is being edited), and an overlay
// layout of the given area. Torn down in the reverse order.
class NoteBarEnvironment
{
public:
    class Layout : public OverlayLayoutProvider
    {
    public:
        explicit Layout(const QRect& area)
            : area(area)
        {
        }
        QRect availableRect() override { return area; }
        QRect availableRect(int) override { return area; }

    private:
        QRect area;
    };

    NoteBarEnvironment(const QString& settingsName, const QRect& area)
        : tools(settingsName)
        , handler(tools.actions)
        , provider(area)
    {
        editing = handler->createActionState(QStringLiteral("Editing Text"), true);
        conflict =
            handler->createActionState<ConflictingBindingsActionState>(QStringLiteral("Editing Text Conflict"), true);
    }

    // A shown window of the size that takes the keyboard focus, as the view's parent does.
    static std::unique_ptr<QWidget> makeWindow(int width, int height)
    {
        auto window = std::make_unique<QWidget>();
        window->resize(width, height);
        window->setFocusPolicy(Qt::StrongFocus);
        window->show();
        return window;
    }

    // A note with this text and no undo steps, all of it selected, attached to the toolbar, which
    // has refreshed from it.
    static std::unique_ptr<GraphicsTextItem> attachNote(NoteEditingToolbar* toolbar, const QString& html)
    {
        auto note = std::make_unique<GraphicsTextItem>();
        note->ensureControl();
        note->setHtml(html);
        note->document()->clearUndoRedoStacks();
        note->selectAll();
        toolbar->show(note.get());
        QCoreApplication::processEvents();
        return note;
    }

    // Undoes the whole history and counts its steps.
    static int undoAll(CommandHandler* history)
    {
        int steps = 0;
        while (history->canUndo() && steps < 100) {
            history->undo();
            ++steps;
        }
        return steps;
    }

    NoteBarEnvironment(const NoteBarEnvironment&) = delete;
    NoteBarEnvironment& operator=(const NoteBarEnvironment&) = delete;

    ToolEnvironment tools;
    ActionHandler* handler = nullptr;
    Layout provider;
    ActionState* editing = nullptr;
    ConflictingBindingsActionState* conflict = nullptr;
};
