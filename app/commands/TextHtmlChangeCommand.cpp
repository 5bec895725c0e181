/*
 * Supplies the getter and setter with which TextPropertyChangeCommand reads and puts back each
 * note's whole HTML.
 */
#include "commands/TextHtmlChangeCommand.h"

TextHtmlChangeCommand::TextHtmlChangeCommand(QList<GraphicsTextItem*> notes)
    : TextPropertyChangeCommand(
        std::move(notes), [](GraphicsTextItem* note) { return note->toHtml(); },
        [](GraphicsTextItem* note, QString value) { note->setHtml(value); })
{
}

#include "moc_TextHtmlChangeCommand.cpp"
