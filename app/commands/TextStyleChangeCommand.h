#pragma once

#include "commands/TextPropertyChangeCommand.h"

// The style of several notes.
class TextStyleChangeCommand : public TextPropertyChangeCommand<GraphicsTextItem::NoteStyle>
{
    Q_OBJECT

public:
    explicit TextStyleChangeCommand(QList<GraphicsTextItem*> notes);
};
