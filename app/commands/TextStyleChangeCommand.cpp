/*
 * Supplies TextPropertyChangeCommand with the getter and setter for note styles; the setter passes
 * the same false to setNoteStyle as TextChangeCommand.
 */
#include "commands/TextStyleChangeCommand.h"

TextStyleChangeCommand::TextStyleChangeCommand(QList<GraphicsTextItem*> notes)
    : TextPropertyChangeCommand(
        std::move(notes), [](GraphicsTextItem* note) { return note->noteStyle(); },
        [](GraphicsTextItem* note, GraphicsTextItem::NoteStyle value) { note->setNoteStyle(value, false); })
{
}

#include "moc_TextStyleChangeCommand.cpp"
