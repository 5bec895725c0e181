#pragma once

#include "reading/RichTextLimits.h"

#include <QString>
#include <QTextDocumentFragment>

#include <optional>

class QMimeData;
class QTextCursor;
class QTextDocument;

// Text that comes into a note from outside (pasted, dropped or stored markup) on its way to the
// laid-out document: measured before Qt parses it, its plain text taken in its place past the
// bounds, its tables and other frames removed, and its formats brought to what notes keep.
class IncomingText
{
public:
    // The plain text that stands for markup Qt could not parse and lay out in time, logged with
    // what the markup passed; nothing when it is within bounds.
    static std::optional<QString> plainTextPastLimits(const QString& html, const char* what,
                                                      int reading = RichTextLimits::NoteReading);
    // Removes every frame that begins inside the range whole, with its contents; returns the
    // number of characters removed.
    static int removeFrames(QTextCursor& cursor, int from, int to);
    // The fragment without its tables.
    static QTextDocumentFragment withoutFrames(const QTextDocumentFragment& fragment);
    // What a paste of the data into the document brings, as rich text unless plainText; an empty
    // fragment when the data holds nothing a text takes.
    static QTextDocumentFragment fragmentOf(const QMimeData* mimeData, bool plainText, QTextDocument* document);
    // Markup in the data, as Qt's own drop and paste would read it, that passes what Qt parses
    // and lays out in time: its plain text goes in at the cursor and true is returned. False
    // leaves the data to Qt.
    static bool insertMarkupPastLimits(const QMimeData* source, QTextCursor& cursor);
    // Cleans up the formats of the cursor's document between from and to (to below 1: its end),
    // joined to the cursor's previous edit block.
    static void normalizeFormats(QTextCursor cursor, int from, int to);
};
