#include "editors/IncomingText.h"

#include "core/FileUtils.h"
#include "editors/RestrictedTextDocument.h"
#include "editors/TextEditControl.h"

#include <QDebug>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

namespace {

const QString richTextMimeType = QStringLiteral("application/x-qrichtext");

int pointsToPixels(double points)
{
    return int(points / 0.75 + 0.49999999999999);
}

// Every frame that begins inside the range, outermost only: tables, and the empty frame Qt gives
// each image it reads from HTML.
void collectFrames(QTextFrame* frame, int from, int to, QList<QTextFrame*>* frames)
{
    const QList<QTextFrame*> children = frame->childFrames();
    for (QTextFrame* child : children) {
        if (child->firstPosition() > from && child->firstPosition() <= to)
            frames->append(child);
        else
            collectFrames(child, from, to, frames);
    }
}

} // namespace

int IncomingText::removeFrames(QTextCursor& cursor, int from, int to)
{
    QList<QTextFrame*> frames;
    collectFrames(cursor.document()->rootFrame(), from, to, &frames);
    int removed = 0;
    for (auto it = frames.crbegin(); it != frames.crend(); ++it) {
        const int first = (*it)->firstPosition() - 1;
        const int last = (*it)->lastPosition() + 1;
        cursor.setPosition(first);
        cursor.setPosition(last, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        removed += last - first;
    }
    return removed;
}

// The fragment without its tables. They would go in the clean-up anyway, but Qt lays nested
// tables out in time exponential in their depth, so they must not reach a laid-out document: a
// pasted page of a few dozen nested tables would hang the program. The scratch document has no
// layout.
QTextDocumentFragment IncomingText::withoutFrames(const QTextDocumentFragment& fragment)
{
    RestrictedTextDocument scratch;
    QTextCursor cursor(&scratch);
    cursor.insertFragment(fragment);
    if (scratch.rootFrame()->childFrames().isEmpty())
        return fragment;
    // In one edit block: Qt rescans all frames after each edit, which would make this quadratic.
    cursor.beginEditBlock();
    removeFrames(cursor, -1, scratch.characterCount());
    cursor.endEditBlock();
    cursor.select(QTextCursor::Document);
    return cursor.selection();
}

std::optional<QString> IncomingText::plainTextPastLimits(const QString& html, const char* what, int reading)
{
    const QString excess = RichTextLimits::excess(html, reading);
    if (excess.isEmpty())
        return std::nullopt;
    qWarning().noquote() << QStringLiteral("%1 holds %2: its text is taken without formatting.")
                                .arg(QLatin1String(what), excess);
    return RichTextLimits::plainText(html);
}

QTextDocumentFragment IncomingText::fragmentOf(const QMimeData* mimeData, bool plainText, QTextDocument* document)
{
    QTextDocumentFragment fragment;
    // Pasted markup is measured before Qt reads it; past the bounds its plain text is pasted.
    const auto fromHtml = [document](const QString& html) {
        if (const std::optional<QString> plain = plainTextPastLimits(html, "Pasted text"))
            return QTextDocumentFragment::fromPlainText(*plain);
        return withoutFrames(QTextDocumentFragment::fromHtml(html, document));
    };
    if (!plainText && mimeData->hasFormat(richTextMimeType)) {
        fragment = fromHtml(QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />")
                            + QString::fromUtf8(mimeData->data(richTextMimeType)));
    } else if (plainText || !mimeData->hasHtml()) {
        const QString text = mimeData->text();
        if (text.isNull())
            return QTextDocumentFragment();
        if (!plainText && looksLikeUrl(text)) {
            const QString escaped = text.toHtmlEscaped();
            fragment = QTextDocumentFragment::fromHtml(QStringLiteral("<a href=\"") + escaped + QStringLiteral("\">")
                                                           + escaped + QStringLiteral("</a>"),
                                                       document);
        } else {
            fragment = QTextDocumentFragment::fromPlainText(text);
        }
    } else {
        fragment = fromHtml(mimeData->html());
    }
    return fragment;
}

bool IncomingText::insertMarkupPastLimits(const QMimeData* source, QTextCursor& cursor)
{
    // The markup Qt's own insertion would read, in its order.
    QString html;
    if (source && source->hasFormat(richTextMimeType))
        html = QString::fromUtf8(source->data(richTextMimeType));
    else if (source && source->hasHtml())
        html = source->html();
    if (html.isEmpty())
        return false;
    // Qt's own insertion keeps the tables, which the document then lays out as they are.
    const std::optional<QString> plain = plainTextPastLimits(html, "Dropped or pasted text", RichTextLimits::LaysOutTables);
    if (!plain)
        return false;
    cursor.insertText(*plain);
    return true;
}

void IncomingText::normalizeFormats(QTextCursor cursor, int from, int to)
{
    QTextDocument* doc = cursor.document();
    if (to < 1) {
        const QTextBlock last = doc->lastBlock();
        to = last.position() + last.length();
    }
    cursor.joinPreviousEditBlock();

    // Tables and other frames that came in with the text go whole, with their contents.
    to -= removeFrames(cursor, from, to);

    for (QTextBlock block = doc->findBlock(std::max(0, from)); block.isValid() && block.position() < to;
         block = block.next()) {
        const QList<QTextLayout::FormatRange> ranges = block.textFormats();
        for (auto it = ranges.crbegin(); it != ranges.crend(); ++it) {
            const int first = block.position() + it->start;
            if (first > to)
                continue;
            const QTextCharFormat& format = it->format;
            cursor.setPosition(first);
            cursor.setPosition(first + it->length, QTextCursor::KeepAnchor);
            if (format.isFrameFormat() || format.isImageFormat() || format.isTableFormat()
                || format.isTableCellFormat()) {
                cursor.removeSelectedText();
                to -= it->length;
            } else if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0) {
                // Set rather than merged: a merge would keep the point size beside the pixel size,
                // and the point size is what the stored HTML would carry.
                QTextCharFormat converted = format;
                TextEditControl::setFormatPixelSize(converted, pointsToPixels(format.fontPointSize()));
                cursor.setCharFormat(converted);
            }
        }
        QTextBlockFormat blockFormat = block.blockFormat();
        if (blockFormat.nonBreakableLines()) {
            blockFormat.setNonBreakableLines(false);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(blockFormat);
        }
    }
    cursor.endEditBlock();
}
