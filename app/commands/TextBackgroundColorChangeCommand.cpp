/*
 * Supplies the shared text property command with the notes and a getter and setter for their
 * background colour, adding no other logic.
 */
#include "commands/TextBackgroundColorChangeCommand.h"

TextBackgroundColorChangeCommand::TextBackgroundColorChangeCommand(QList<GraphicsTextItem*> notes)
    : TextPropertyChangeCommand(
        std::move(notes), [](GraphicsTextItem* note) { return note->backgroundColor(); },
        [](GraphicsTextItem* note, QColor value) { note->setBackgroundColor(value); })
{
}

#include "moc_TextBackgroundColorChangeCommand.cpp"
