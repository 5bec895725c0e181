// Note markup through the check that measures it before Qt's rich-text reader is given it, in
// each way a document reads it, and through its plain-text stand-in. What must hold: the plain
// text keeps its bounds; markup the check calls free of tables makes none in Qt's reader; and what
// the check lets through, Qt reads into no more pictures, no longer lists and no deeper lists than
// the bounds allow.
//
// Seeds from a note written by the editor and small fixtures: BRIMLOW_FUZZ_WRITE_SEEDS=corpus
// ./fuzz_richtextlimits, then ./fuzz_richtextlimits corpus -max_len=65536 -timeout=10

#include "helper_FuzzSupport.h"

#include "reading/ParsingDocument.h"
#include "reading/RichTextLimits.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>

#include <cstdlib>

namespace {

// A note as the editor writes it: paragraphs, a list, a table, a picture and character formats.
QByteArray editorNote()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Title"));
    cursor.insertBlock();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("bold & <sharp>"), bold);
    cursor.insertList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("one"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("two"));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertTable(2, 2);
    cursor.insertText(QStringLiteral("cell"));
    cursor.movePosition(QTextCursor::End);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("data:image/png;base64,iVBORw0KGgo="));
    cursor.insertImage(picture);
    return document.toHtml().toUtf8();
}

QList<QByteArray> seeds()
{
    return {
        editorNote(),
        "<ul><li>a</li><li>b<ol><li>c</li></ol></li></ul>",
        // List items spelled as Qt's reader reads them and simpler scans do not.
        "<ul><li\xC2\xA0>a</li\xC2\xA0><li\xC2\xA0>b</li\xC2\xA0></ul>",
        "<ul><l&#105;>a</l&#105;><l&#x69;>b</l&#x69;></ul>",
        "<ul><li=>a</li=><li=>b</li=></ul>",
        "<table border=1><tr><td>a</td><th>b</th></tr></table><td>stray</td>",
        "<html><head><style>p { color: red } ul li { margin: 2px }</style></head>"
        "<body><p style=\"font-size:20pt\">x<br>y</p><img src=\"a.png\"><a href=\"#x\">link</a></body></html>",
        "<!-- comment --><pre>  kept  \n  lines </pre>&amp;&lt;&#x1F600;&nbsp;<script>hidden</script>",
    };
}

// Whether Qt's reader made anything past the bounds the check promises for what it lets through.
bool beyondBounds(const QTextDocument& document)
{
    qsizetype pictures = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                pictures += it.fragment().length();
        }
    }
    qint64 listWork = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextList* list = block.textList();
        // Each list counted once, at its first item.
        if (list && list->item(0) == block)
            listWork += qint64(list->count()) * list->count();
    }
    return pictures > RichTextLimits::maxPictures || listWork > RichTextLimits::maxListWork;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzTarget(argc, argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString plain = RichTextLimits::plainText(html);
    const QStringList lines = plain.split(QLatin1Char('\n'));
    if (plain.size() > RichTextLimits::maxPlainTextLength || lines.size() > RichTextLimits::maxPlainTextLines)
        std::abort();
    for (const QString& line : lines) {
        if (line.size() > RichTextLimits::maxPlainTextLineLength + 1)
            std::abort();
    }
    const bool tables = RichTextLimits::mayMakeTables(html);
    RichTextLimits::excess(html, RichTextLimits::LoadsNamedStyleSheets);
    RichTextLimits::excess(html, RichTextLimits::LaysOutTables);
    if (!RichTextLimits::excess(html).isEmpty())
        return 0;
    ParsingDocument document;
    document.setHtml(html);
    if (!tables && document.rootFrame()->childFrames().size() > 0) {
        for (QTextFrame* frame : document.rootFrame()->childFrames()) {
            if (qobject_cast<QTextTable*>(frame))
                std::abort();
        }
    }
    if (beyondBounds(document))
        std::abort();
    return 0;
}
