#pragma once

#include "commands/TextPropertyChangeCommand.h"

// The text of several notes.
class TextHtmlChangeCommand : public TextPropertyChangeCommand<QString>
{
    Q_OBJECT

public:
    explicit TextHtmlChangeCommand(QList<GraphicsTextItem*> notes);
};
