#pragma once

#include <QString>
#include <QStringView>

// How much markup Qt's rich-text parser and text layout are given. Both run on the GUI thread and
// some of their work grows with the square of what they read: nesting (each element walks its
// ancestors), the items of one list, the pictures of a document, style-sheet selectors against
// elements. A note, comment or window text from outside (a scene file, the clipboard, another
// instance, a server) is therefore measured first by a linear scan of our own, and markup past any
// of these bounds is shown as its plain text instead. The bounds lie far above what the program's
// own editor writes for large notes (a handful of nesting levels, a few elements a paragraph, no
// pictures, one style sheet of four rules) and where Qt still parses and lays out the most they let
// through in about a second.
//
// The scan errs on the side of the larger figure wherever the markup could be read two ways:
// whatever it lets through, Qt reads as no deeper, longer or larger.
class RichTextLimits
{
public:
    static constexpr qsizetype maxMarkupLength = qsizetype(4) << 20;
    static constexpr qsizetype maxTextLength = qsizetype(2) << 20;
    // A paragraph is laid out and drawn as a whole each time it is painted.
    static constexpr qsizetype maxLineLength = qsizetype(256) << 10;
    static constexpr int maxDepth = 256;
    static constexpr qsizetype maxElements = 65536;
    static constexpr qsizetype maxPictures = 256;
    // The items of each list, squared and summed: every item is placed among those before it.
    static constexpr qint64 maxListWork = qint64(16) << 20;
    // Style-sheet selectors times the elements and their ancestors: every selector is tried on
    // every element, and a rule that matches is carried down to all that lies inside it.
    static constexpr qint64 maxStyleWork = qint64(8) << 20;
    // The plain text that stands for markup past the bounds.
    static constexpr qsizetype maxPlainTextLength = qsizetype(1) << 20;
    static constexpr qsizetype maxPlainTextLines = 65536;
    static constexpr qsizetype maxPlainTextLineLength = 16384;

    // Laid out as they are, tables cost Qt a layout of their contents for every table around
    // them: at most this deep, and each element inside one counts elementTableWork characters.
    static constexpr int maxLaidOutTableDepth = 4;
    static constexpr qint64 elementTableWork = 64;
    static constexpr qint64 maxTableWork = qint64(2) << 20;

    // What the document that reads the markup does beyond parsing it.
    enum Reading {
        // A note's or comment's document: it takes tables out before it lays the text out, and
        // loads no style sheet the markup names.
        NoteReading = 0x0,
        // Loads the style sheets the markup names (a <link>, an @import), which the scan cannot
        // count: markup that names one, or could, is past the bounds.
        LoadsNamedStyleSheets = 0x1,
        // Lays out the tables as they are: each character and element inside tables counts once
        // for each table it lies in and the one around that, twice, and so on.
        LaysOutTables = 0x2,
    };

    // The first bound the markup passes, in words for the log ("elements nested more than 256
    // deep"); empty when it is within all of them. With LaysOutTables, markup within the other
    // bounds that could hold tables is parsed by Qt, without layout, to measure the tables it makes
    // (Qt also makes them of stray cells, without a <table>).
    static QString excess(QStringView html, int reading = NoteReading);

    // Whether Qt could make a table of the markup: false means it surely makes none.
    static bool mayMakeTables(QStringView html);

    // The visible text of the markup, read without Qt: tags dropped, entities decoded, white space
    // collapsed, a line for each paragraph, list item, row or break. At most maxPlainTextLength
    // characters in at most maxPlainTextLines lines of at most maxPlainTextLineLength (longer ones
    // are broken), so that the plain text itself is quick to lay out and draw; what is cut ends
    // in "…".
    static QString plainText(QStringView html);
};
