#pragma once

#include "tools/ViewToolbar.h"

#include <QColor>

class CommandHandler;

// The toolbar of notes: the base of the toolbars of one edited note and of several notes.
class NoteToolbar : public ViewToolbar
{
    Q_OBJECT
    // Theme colours from the application style sheet: the colour links get, and what the
    // toolbar shows for text and notes that have no colour of their own.
    Q_PROPERTY(QColor linkColor MEMBER m_linkColor)
    Q_PROPERTY(QColor noteTextColor MEMBER m_noteTextColor)
    Q_PROPERTY(QColor noteBackgroundColor MEMBER m_noteBackgroundColor)

public:
    NoteToolbar(QWidget* parent, OverlayLayoutProvider* provider, CommandHandler* commandHandler)
        : ViewToolbar(parent, provider)
        , m_commandHandler(commandHandler)
    {
    }

    QColor linkColor() const { return m_linkColor; }
    QColor noteTextColor() const { return m_noteTextColor; }
    QColor noteBackgroundColor() const { return m_noteBackgroundColor; }

protected:
    CommandHandler* commandHandler() const { return m_commandHandler; }

private:
    QColor m_linkColor;
    QColor m_noteTextColor = QColor(0, 0, 0);
    QColor m_noteBackgroundColor = QColor(0, 0, 0);
    CommandHandler* m_commandHandler = nullptr;
};
