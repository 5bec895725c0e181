#pragma once

#include <QTextBlock>
#include <QTextCursor>
#include <QTextListFormat>

// The list and check-list rules of note text, applied at a cursor. List kinds: 0 none,
// 1 bulleted, 2 numbered, 3 check list.
class TextListEditing
{
public:
    static int listStyle(const QTextCursor& cursor);
    static void setListStyle(QTextCursor cursor, int kind);
    // Moves the cursor's list item a level in or out, joining a list of that level just above;
    // a block outside lists changes its indent.
    static void changeListIndent(QTextCursor cursor, int delta);
    static void applyListStyle(int kind, QTextListFormat format, QTextCursor& cursor);
    static void toggleCheckState(const QTextBlock& block);
    // Turns a list pattern ("*", "1.", "[ ]") typed at the start of the cursor's block into a
    // list of its kind; false when the block begins with none.
    static bool applyListShortcut(QTextCursor cursor);
};
