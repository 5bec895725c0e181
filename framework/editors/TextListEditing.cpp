/*
 * Makes blocks into bulleted, numbered or check-list items, moves them between levels and reads
 * their kind back. It keeps no state: everything lives in the list and block formats of the
 * document. The typed shortcut and the explicit style change both end in applyListStyle, so a list
 * made either way gets the same formats. Edits of several steps run in one edit block, so the
 * document undoes them together.
 */
#include "editors/TextListEditing.h"

#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace {

struct ListPattern {
    QString text;
    int kind;
};

} // namespace

void TextListEditing::applyListStyle(int kind, QTextListFormat format, QTextCursor& cursor)
{
    // Kinds 1 and 3 share the disc style; only the block's marker tells them apart, so the marker
    // must be set along with the list.
    if (kind == 1 || kind == 3)
        format.setStyle(QTextListFormat::ListDisc);
    else if (kind == 2)
        format.setStyle(QTextListFormat::ListDecimal);
    cursor.createList(format);
    // Read after createList, because the block format also holds the block's link to its list:
    // setting a copy taken earlier would take the block out of the new list.
    QTextBlockFormat blockFormat = cursor.blockFormat();
    blockFormat.setMarker(kind == 3 ? QTextBlockFormat::MarkerType::Unchecked : QTextBlockFormat::MarkerType::NoMarker);
    cursor.setBlockFormat(blockFormat);
}

int TextListEditing::listStyle(const QTextCursor& cursor)
{
    const QTextList* list = cursor.currentList();
    if (!list)
        return 0;
    // Tested before the style, since a check list would otherwise read as bulleted.
    if (cursor.blockFormat().marker() != QTextBlockFormat::MarkerType::NoMarker)
        return 3;
    return list->format().style() == QTextListFormat::ListDecimal ? 2 : 1;
}

void TextListEditing::setListStyle(QTextCursor cursor, int kind)
{
    if (kind < 0 || kind > 3)
        return;
    cursor.beginEditBlock();
    if (kind != 0) {
        QTextListFormat format;
        // Starting from the present list's format keeps the level: a bullet at indent 3 becomes a
        // number at indent 3.
        if (const QTextList* list = cursor.currentList())
            format = list->format();
        else
            format.setIndent(1);
        applyListStyle(kind, format, cursor);
    } else {
        // A fresh format has no link to a list and no marker, so setting it takes the block out of
        // its list; of the old block format only the indent is carried over.
        QTextBlockFormat format;
        format.setIndent(cursor.blockFormat().indent());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

void TextListEditing::changeListIndent(QTextCursor cursor, int delta)
{
    cursor.beginEditBlock();
    if (const QTextList* list = cursor.currentList()) {
        QTextListFormat format = list->format();
        const int target = format.indent() + delta;
        // A list item never goes below the first level.
        if (target >= 1) {
            QTextCursor above = cursor;
            above.clearSelection();
            // On the first line the move fails and the cursor stays in its own item. That list's
            // indent differs from the target for any delta but 0, so a new list is made.
            above.movePosition(QTextCursor::Up);
            QTextList* aboveList = above.currentList();
            if (aboveList && aboveList->format().indent() == target) {
                // Joining the list above continues its numbering instead of starting again at 1.
                aboveList->add(cursor.block());
            } else {
                format.setIndent(target);
                cursor.createList(format);
            }
        }
    } else {
        QTextBlockFormat format = cursor.blockFormat();
        format.setIndent(std::max(0, format.indent() + delta));
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

void TextListEditing::toggleCheckState(const QTextBlock& block)
{
    if (!block.isValid())
        return;
    QTextBlockFormat format = block.blockFormat();
    if (format.marker() == QTextBlockFormat::MarkerType::Unchecked)
        format.setMarker(QTextBlockFormat::MarkerType::Checked);
    else if (format.marker() == QTextBlockFormat::MarkerType::Checked)
        format.setMarker(QTextBlockFormat::MarkerType::Unchecked);
    QTextCursor(block).setBlockFormat(format);
}

bool TextListEditing::applyListShortcut(QTextCursor cursor)
{
    static const ListPattern patterns[] = {{QStringLiteral("*"), 1},
                                           {QStringLiteral("1."), 2},
                                           {QStringLiteral("[ ]"), 3},
                                           {QStringLiteral("[]"), 3}};
    const int position = cursor.position();
    const int blockStart = cursor.block().position();
    if (position == blockStart)
        return false;

    const QTextDocument* doc = cursor.document();
    QString read;
    int kind = 0;
    int counted = 0;
    // Reads backwards from the cursor, growing the text while it is still the end of some pattern.
    // For "1." it reads ".", then "1.", which matches whole and gives kind 2.
    for (int at = position - 1; at >= blockStart; --at) {
        const QChar character = doc->characterAt(at);
        // Once a pattern has matched, only white space may stand before it in the line. It is
        // counted too, so "  *" removes three characters, while "a*" is refused.
        if (kind) {
            if (character == QChar(0x0A))
                break;
            if (!character.isSpace())
                return false;
            ++counted;
            continue;
        }
        read.prepend(character);
        ++counted;
        const ListPattern* candidate = nullptr;
        // Chosen anew for each character: "]" first fits "[ ]", but with "[" before it only "[]"
        // still fits.
        for (const ListPattern& pattern : patterns) {
            if (pattern.text.endsWith(read)) {
                candidate = &pattern;
                break;
            }
        }
        if (!candidate)
            return false;
        if (candidate->text == read)
            kind = candidate->kind;
    }
    // The text can run out in the middle of a pattern, as with a lone ".".
    if (!kind)
        return false;

    cursor.beginEditBlock();
    cursor.setPosition(position - counted);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QTextListFormat format;
    format.setIndent(1);
    applyListStyle(kind, format, cursor);
    cursor.endEditBlock();
    return true;
}
