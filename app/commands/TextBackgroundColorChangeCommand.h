#pragma once

#include "commands/TextPropertyChangeCommand.h"

// The background colour of several notes.
class TextBackgroundColorChangeCommand : public TextPropertyChangeCommand<QColor>
{
    Q_OBJECT

public:
    explicit TextBackgroundColorChangeCommand(QList<GraphicsTextItem*> notes);
};
