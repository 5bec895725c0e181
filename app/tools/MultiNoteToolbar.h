#pragma once

#include "tools/NoteToolbar.h"

#include <QList>
#include <QMetaObject>

#include <functional>
#include <memory>

class BaseCommand;
class GraphicsTextItem;
Q_MOC_INCLUDE("scene/GraphicsTextItem.h")

// The toolbar over selected notes that are not being edited. Every control changes all of them at
// once as one undoable command; the toolbar shows the formatting of the last note, and copies
// and pastes text formatting with the note background through the clipboard.
class MultiNoteToolbar : public NoteToolbar
{
    Q_OBJECT

public:
    MultiNoteToolbar(QWidget* parent, OverlayLayoutProvider* provider, CommandHandler* commandHandler);
    ~MultiNoteToolbar() override;

    // The selected notes the toolbar serves; shown while it has some. A colour still previewed on
    // the notes held so far is committed to them first.
    void setItems(const QList<GraphicsTextItem*>& notes);
    QList<GraphicsTextItem*> items() const { return m_items; }
    // Forgets the notes and hides.
    void hideToolbar();

    void copyFormatting();
    void pasteFormatting();

protected:
    void updateColor(const QColor& color, ColorType type) override;
    void applyColor(const QColor& color, const QColor& shownColor, ColorType type) override;

private:
    void createActions();
    void buildRow() override;
    void forgetItems();
    void refresh();
    // Runs one change over all the notes as one command: the command reads their state before,
    // the change is made, and executing it reads the state after. Whether it was recorded.
    template <typename Command>
    bool changeNotes(const std::function<void(GraphicsTextItem*)>& change);
    // The same for a change of the whole text of each note.
    bool changeAllText(const std::function<void(GraphicsTextItem*)>& change);
    void giveFocusBack();

    QList<GraphicsTextItem*> m_items;
    // Opened by the first live colour update of a choice, executed when the choice is committed.
    std::unique_ptr<BaseCommand> m_pendingColorCommand;
    QMetaObject::Connection m_refreshAfterCommands;
    Action* m_copyFormattingAction = nullptr;
    Action* m_pasteFormattingAction = nullptr;
    Action* m_textColorAction = nullptr;
    Action* m_highlightColorAction = nullptr;
    Action* m_backgroundColorAction = nullptr;
    Action* m_clearFormattingAction = nullptr;
    Action* m_settingsAction = nullptr;
};
