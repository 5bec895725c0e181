#pragma once

#include "editors/TextEditControl.h"

#include <QKeyEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// Key input as a note item would feed it: QTest's key codes in key events sent to processEvent.
namespace typing {

// Returns whether the control accepted the key.
inline bool press(TextEditControl& control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    event.setAccepted(true);
    control.processEvent(&event, QPointF(), nullptr);
    return event.isAccepted();
}

inline void type(TextEditControl& control, const QString& text)
{
    for (const QChar character : text) {
        const char ascii = character.toLatin1();
        if (ascii == '\n')
            press(control, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else if (ascii == '\t')
            press(control, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        else
            press(control, QTest::asciiToKey(ascii), Qt::NoModifier, QString(character));
    }
}

inline void moveTo(TextEditControl& control, int position)
{
    // Through the key path, so that the control reports the move as a user's would be.
    press(control, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < position; ++i)
        press(control, Qt::Key_Right);
}

// The format of the character at the position (not of the one before it).
inline QTextCharFormat formatOf(const QTextDocument* document, int position)
{
    const QTextBlock block = document->findBlock(position);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    }
    return QTextCharFormat();
}

} // namespace typing
