#include "editors/TextEditControl.h"

#include "core/FileUtils.h"
#include "reading/RichTextLimits.h"
#include "core/SoftAssert.h"
#include "editors/RestrictedTextDocument.h"

#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QDebug>
#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>

// The only file that sees Qt's private text control.
#include <QtWidgets/private/qwidgettextcontrol_p.h>

#include <algorithm>
#include <optional>

namespace {

const QString richTextMimeType = QStringLiteral("application/x-qrichtext");

const QString formatMimeType = QStringLiteral("brimlow/textformat");
// Qt 5.13 to 5.15: the encoding the character-format clipboard has always used.
constexpr int formatStreamVersion = QDataStream::Qt_5_13;

bool isLinkTo(const QTextCharFormat& format, const QString& href)
{
    return format.isAnchor() && format.anchorHref() == href;
}

void stripLink(QTextCharFormat& format)
{
    format.setAnchor(false);
    format.setAnchorHref(QString());
    format.clearForeground();
    format.setUnderlineStyle(QTextCharFormat::NoUnderline);
}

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

// Removes those frames whole, with their contents; returns the number of characters removed.
int removeFrames(QTextCursor& cursor, int from, int to)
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
QTextDocumentFragment withoutFrames(const QTextDocumentFragment& fragment)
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

// The plain text that stands for markup Qt could not parse and lay out in time, logged with what
// the markup passed; nothing when it is within bounds.
std::optional<QString> plainTextPastLimits(const QString& html, const char* what,
                                           int reading = RichTextLimits::NoteReading)
{
    const QString excess = RichTextLimits::excess(html, reading);
    if (excess.isEmpty())
        return std::nullopt;
    qWarning().noquote() << QStringLiteral("%1 holds %2: its text is taken without formatting.")
                                .arg(QLatin1String(what), excess);
    return RichTextLimits::plainText(html);
}

// The control of a note: drops and the context menu's paste reach the document through
// insertFromMimeData, which reads outside markup as Qt's own paste would.
class NoteTextControl : public QWidgetTextControl
{
public:
    using QWidgetTextControl::QWidgetTextControl;

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        QTextCursor cursor = textCursor();
        if (!TextEditControl::insertMarkupPastLimits(source, cursor)) {
            QWidgetTextControl::insertFromMimeData(source);
            return;
        }
        setTextCursor(cursor);
        ensureCursorVisible();
    }
};

// Walks a payload before Qt reads it. Qt's stream readers trust the counts a stream claims (a
// polygon of two billion points in sixty bytes grinds through memory, lists nested some thousand
// deep overflow the stack), so only what a character format holds is let through: scalars,
// texts, byte arrays, text lists, colours, plain brushes and shallow lists of those, inside a
// QTextCharFormat or alone. Type ids and sizes are those of stream version 19.
class FormatPayloadCheck
{
public:
    explicit FormatPayloadCheck(const QByteArray& bytes)
        : stream(bytes)
        , left(bytes.size())
    {
        stream.setVersion(formatStreamVersion);
    }

    bool accepts()
    {
        quint32 type = 0;
        if (!header(&type))
            return false;
        if (type != userType)
            return value(type, 0);
        // A user type: only the character format, as its name, then its type and property map.
        quint32 nameLength = 0;
        if (!count(&nameLength) || nameLength != sizeof("QTextCharFormat") || !take(nameLength))
            return false;
        QByteArray name(int(nameLength), Qt::Uninitialized);
        stream.readRawData(name.data(), int(nameLength));
        quint32 properties = 0;
        if (name != QByteArray("QTextCharFormat", sizeof("QTextCharFormat")) || !skip(4) || !count(&properties))
            return false;
        for (quint32 i = 0; i < properties; ++i) {
            if (!skip(4) || !variant(1))
                return false;
        }
        return true;
    }

private:
    static constexpr quint32 userType = 1024;
    static constexpr int maximumDepth = 3;

    bool take(qint64 bytes)
    {
        if (bytes < 0 || bytes > left)
            return false;
        left -= bytes;
        return true;
    }
    bool skip(qint64 bytes) { return take(bytes) && stream.skipRawData(int(bytes)) == bytes; }
    // A count is believed only when that many of the smallest items still fit.
    bool count(quint32* value, qint64 itemSize = 1)
    {
        if (!take(4))
            return false;
        stream >> *value;
        return *value == 0xffffffff || qint64(*value) * itemSize <= left;
    }
    bool header(quint32* type)
    {
        if (!take(5))
            return false;
        qint8 isNull = 0;
        stream >> *type >> isNull;
        return true;
    }
    bool variant(int depth)
    {
        quint32 type = 0;
        return header(&type) && value(type, depth);
    }
    bool sized(qint64 itemSize)
    {
        quint32 length = 0;
        return count(&length, itemSize) && (length == 0xffffffff || skip(qint64(length) * itemSize));
    }
    bool value(quint32 type, int depth)
    {
        switch (type) {
        case 1: // bool
            return skip(1);
        case 2: // int
        case 3: // unsigned int
            return skip(4);
        case 4: // long long
        case 5: // unsigned long long
        case 6: // double
        case 38: // float, written in double precision
            return skip(8);
        case 10: // QString
        case 12: // QByteArray
            return sized(1);
        case 11: { // QStringList
            quint32 items = 0;
            if (!count(&items, 4))
                return false;
            for (quint32 i = 0; i < items; ++i) {
                if (!sized(1))
                    return false;
            }
            return true;
        }
        case 9: { // QVariantList
            quint32 items = 0;
            if (depth >= maximumDepth || !count(&items, 5))
                return false;
            for (quint32 i = 0; i < items; ++i) {
                if (!variant(depth + 1))
                    return false;
            }
            return true;
        }
        case 67: // QColor
            return skip(11);
        case 66: { // QBrush: style, colour, transform; no texture or gradient
            if (!take(1))
                return false;
            quint8 style = 0;
            stream >> style;
            return style != Qt::TexturePattern && style != Qt::LinearGradientPattern
                && style != Qt::RadialGradientPattern && style != Qt::ConicalGradientPattern && skip(11 + 72);
        }
        default:
            return false;
        }
    }

    QDataStream stream;
    qint64 left;
};

struct ListPattern {
    QString text;
    int kind;
};

} // namespace

TextEditControl::TextEditControl(QObject* parent)
    : QObject(parent)
    , control(new NoteTextControl(this))
{
    setupControl();
}

TextEditControl::TextEditControl(QObject* parent, QWidgetTextControl* control)
    : QObject(parent)
    , control(control)
{
    setupControl();
}

TextEditControl::~TextEditControl() = default;

QWidgetTextControl* TextEditControl::controlOf(QTextEdit* textEdit)
{
    return textEdit ? textEdit->findChild<QWidgetTextControl*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TextEditControl::guardDocument()
{
    QTextDocument* old = control->document();
    if (qobject_cast<RestrictedTextDocument*>(old))
        return;
    auto* doc = new RestrictedTextDocument(control);
    doc->setDefaultFont(old->defaultFont());
    doc->setDefaultStyleSheet(old->defaultStyleSheet());
    doc->setDefaultTextOption(old->defaultTextOption());
    doc->setDefaultCursorMoveStyle(old->defaultCursorMoveStyle());
    doc->setDocumentMargin(old->documentMargin());
    doc->setIndentWidth(old->indentWidth());
    doc->setUseDesignMetrics(old->useDesignMetrics());
    doc->setBaseUrl(old->baseUrl());
    doc->setTextWidth(old->textWidth());
    doc->setMaximumBlockCount(old->maximumBlockCount());
    doc->setUndoRedoEnabled(old->isUndoRedoEnabled());
    if (!old->isEmpty() || old->blockCount() > 1 || old->firstBlock().textList()) {
        QTextCursor(doc).insertFragment(QTextDocumentFragment(old));
        doc->clearUndoRedoStacks();
    }
    doc->setModified(old->isModified());
    // A text edit must hear of the new document itself to lay it out and keep its wrap mode.
    if (auto* edit = qobject_cast<QTextEdit*>(control->parent()))
        edit->setDocument(doc);
    else
        control->setDocument(doc); // deletes the old document when the control owned it
}

void TextEditControl::setupControl()
{
    guardDocument();
    qRegisterMetaType<QTextCharFormat>();
    control->setAcceptRichText(true);
    control->setTextInteractionFlags(Qt::TextEditorInteraction);

    QTextDocument* doc = control->document();
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(20);
    doc->setDefaultTextOption(option);
    doc->setIndentWidth(20);
    doc->setDocumentMargin(16);

    connect(control, &QWidgetTextControl::textChanged, this, &TextEditControl::textChanged);
    connect(control, &QWidgetTextControl::currentCharFormatChanged, this, &TextEditControl::onCurrentCharFormatChanged);
    connect(control, &QWidgetTextControl::cursorPositionChanged, this, [this] {
        listJustCreated = false;
        Q_EMIT cursorPositionChanged();
    });
    connect(control, &QWidgetTextControl::selectionChanged, this, &TextEditControl::selectionChanged);
    connect(control, &QWidgetTextControl::updateRequest, this, &TextEditControl::updateRequest);
    connect(control, &QWidgetTextControl::documentSizeChanged, this, &TextEditControl::documentSizeChanged);
    connect(control, &QWidgetTextControl::visibilityRequest, this, &TextEditControl::cursorVisibilityRequested);
    connect(doc, &QTextDocument::contentsChange, this, &TextEditControl::onContentsChange);
}

QVariant TextEditControl::inputMethodQuery(Qt::InputMethodQuery query, const QVariant& argument) const
{
    return control->inputMethodQuery(query, argument);
}

QTextDocument* TextEditControl::document() const
{
    return control->document();
}

QTextCursor TextEditControl::textCursor() const
{
    return control->textCursor();
}

QRectF TextEditControl::cursorRect() const
{
    return control->cursorRect();
}

QSizeF TextEditControl::size() const
{
    return control->size();
}

QString TextEditControl::toHtml() const
{
    return control->toHtml();
}

QString TextEditControl::toPlainText() const
{
    return control->toPlainText();
}

void TextEditControl::setHtml(const QString& html)
{
    // Stored and streamed text comes from outside as pasted text does: it is measured before Qt
    // parses it.
    if (const std::optional<QString> plain = plainTextPastLimits(html, "Formatted text")) {
        control->setPlainText(*plain);
        return;
    }
    setMeasuredHtml(html);
}

void TextEditControl::setMeasuredHtml(const QString& html)
{
    // Tables from outside must not reach the laid-out document (see withoutFrames). Markup of
    // which Qt can make no table keeps the single parse; a stray cell makes one too.
    if (!RichTextLimits::mayMakeTables(html)) {
        control->setHtml(html);
        return;
    }
    RestrictedTextDocument scratch;
    scratch.setDefaultFont(document()->defaultFont());
    scratch.setDefaultStyleSheet(document()->defaultStyleSheet());
    scratch.setHtml(html);
    if (scratch.rootFrame()->childFrames().isEmpty()) {
        control->setHtml(html);
        return;
    }
    QTextCursor cursor(&scratch);
    // In one edit block: Qt rescans all frames after each edit.
    cursor.beginEditBlock();
    removeFrames(cursor, -1, scratch.characterCount());
    cursor.endEditBlock();
    control->setHtml(scratch.toHtml());
}

void TextEditControl::setPlainText(const QString& text)
{
    control->setPlainText(text);
}

void TextEditControl::selectAll()
{
    control->selectAll();
}

void TextEditControl::copy()
{
    control->copy();
}

void TextEditControl::cut()
{
    control->cut();
}

QPalette TextEditControl::palette() const
{
    return control->palette();
}

void TextEditControl::setPalette(const QPalette& palette)
{
    control->setPalette(palette);
}

void TextEditControl::setFocus(bool focus, Qt::FocusReason reason)
{
    control->setFocus(focus, reason);
}

QTextCursor TextEditControl::cursorForPosition(const QPointF& position) const
{
    return control->cursorForPosition(position);
}

QString TextEditControl::anchorAt(const QPointF& position) const
{
    return control->anchorAt(position);
}

// The box is drawn left of the block's first line, one line high and wide. The text control's own
// test places it at a list indent of 40 pixels, where notes indent by 20, and so over the text.
QTextBlock TextEditControl::blockWithMarkerAt(const QPointF& position) const
{
    const QTextDocument* doc = control->document();
    const QAbstractTextDocumentLayout* documentLayout = doc->documentLayout();
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next()) {
        if (block.blockFormat().marker() == QTextBlockFormat::MarkerType::NoMarker || !block.isVisible())
            continue;
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            continue;
        const QRectF blockRect = documentLayout->blockBoundingRect(block);
        if (position.y() < blockRect.top() || position.y() >= blockRect.bottom())
            continue;
        const QTextLine line = layout->lineAt(0);
        const QPointF origin = layout->position() + line.position();
        const qreal size = line.height();
        const bool rightToLeft = block.textDirection() == Qt::RightToLeft;
        const qreal left = rightToLeft ? origin.x() + line.width() : origin.x() - size;
        if (QRectF(left, origin.y(), size, size).contains(position))
            return block;
    }
    return QTextBlock();
}

void TextEditControl::drawContents(QPainter* painter, const QRectF& clip)
{
    control->drawContents(painter, clip, nullptr);
}

void TextEditControl::clearSelection()
{
    QTextCursor cursor = control->textCursor();
    cursor.clearSelection();
    control->setTextCursor(cursor, false);
}

void TextEditControl::clearUndoRedoStacks()
{
    document()->clearUndoRedoStacks(QTextDocument::UndoAndRedoStacks);
}

void TextEditControl::saveCursor()
{
    savedCursor = control->textCursor();
}

void TextEditControl::restoreCursor()
{
    // A cursor never saved, or saved in a document since replaced, would leave the control without one.
    if (savedCursor.isNull() || savedCursor.document() != document())
        return;
    control->setTextCursor(savedCursor, false);
}

QString TextEditControl::selectedText() const
{
    return control->textCursor().selectedText();
}

void TextEditControl::applyToAll(const std::function<void()>& function)
{
    SOFT_ASSERT(function, QStringLiteral("applyToAll needs a function"));
    if (!function)
        return;
    selectAll();
    function();
    clearSelection();
}

QTextCharFormat TextEditControl::charFormat() const
{
    QTextCursor cursor = control->textCursor();
    if (cursor.hasSelection() && cursor.selectionStart() == cursor.position())
        cursor.setPosition(cursor.position() + 1);
    return cursor.charFormat();
}

QTextBlockFormat TextEditControl::blockFormat() const
{
    return control->textCursor().blockFormat();
}

bool TextEditControl::isBlank() const
{
    const QTextCursor cursor = control->textCursor();
    return document()->isEmpty() && !cursor.currentList() && cursor.blockFormat().indent() == 0;
}

void TextEditControl::mergeCharProperty(int property, const QVariant& value)
{
    QTextCharFormat modifier;
    modifier.setProperty(property, value);
    control->mergeCurrentCharFormat(modifier);
}

void TextEditControl::setBold(bool bold)
{
    mergeCharProperty(QTextFormat::FontWeight, int(bold ? QFont::Bold : QFont::Normal));
}

void TextEditControl::setItalic(bool italic)
{
    mergeCharProperty(QTextFormat::FontItalic, italic);
}

void TextEditControl::setUnderline(bool underline)
{
    mergeCharProperty(QTextFormat::TextUnderlineStyle,
                      int(underline ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline));
}

void TextEditControl::setStrikeOut(bool strikeOut)
{
    mergeCharProperty(QTextFormat::FontStrikeOut, strikeOut);
}

void TextEditControl::setFontPixelSize(int pixelSize)
{
    // Merged, point size and relative sizes taken away too: left beside the pixel size, the point
    // size would be what the stored HTML keeps, and the note would reopen in its old size.
    QTextCharFormat modifier;
    setFormatPixelSize(modifier, pixelSize);
    rewriteCharFormat(modifier, {QTextFormat::FontPointSize, QTextFormat::HeadingLevel, QTextFormat::FontSizeAdjustment});
}

void TextEditControl::setFont(const QFont& font)
{
    QTextCharFormat modifier;
    modifier.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    control->mergeCurrentCharFormat(modifier);
}

void TextEditControl::setTextColor(const QColor& color)
{
    if (!color.isValid()) {
        rewriteCharFormat(QTextCharFormat(), {QTextFormat::ForegroundBrush});
        return;
    }
    mergeCharProperty(QTextFormat::ForegroundBrush, QBrush(color));
}

void TextEditControl::setTextHighlightColor(const QColor& color)
{
    if (!color.isValid()) {
        rewriteCharFormat(QTextCharFormat(), {QTextFormat::BackgroundBrush});
        return;
    }
    mergeCharProperty(QTextFormat::BackgroundBrush, QBrush(color));
}

void TextEditControl::rewriteCharFormat(const QTextCharFormat& modifier, const QList<int>& removed)
{
    const auto rewritten = [&](QTextCharFormat format) {
        format.merge(modifier);
        for (const int property : removed)
            format.clearProperty(property);
        return format;
    };
    QTextCursor cursor = control->textCursor();
    if (!cursor.hasSelection()) {
        control->setCurrentCharFormat(rewritten(control->currentCharFormat()));
        return;
    }
    // A merge can only add properties, so each stretch of one format is rewritten as a whole.
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextCursor editor(document());
    editor.beginEditBlock();
    for (int position = start; position < end;) {
        const QTextCharFormat format = formatOfCharacter(position);
        int next = position + 1;
        while (next < end && formatOfCharacter(next) == format)
            ++next;
        editor.setPosition(position);
        editor.setPosition(next, QTextCursor::KeepAnchor);
        editor.setCharFormat(rewritten(format));
        position = next;
    }
    editor.endEditBlock();
}

void TextEditControl::setAlignment(Qt::Alignment alignment)
{
    QTextCursor cursor = control->textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    format.setAlignment(alignment);
    cursor.setBlockFormat(format);
}

void TextEditControl::clearFormatting()
{
    QTextCursor cursor = control->textCursor();
    cursor.beginEditBlock();
    if (QTextList* list = cursor.currentList())
        list->remove(cursor.block());
    // Through the control, so that without a selection the next typed text is plain too.
    control->setCurrentCharFormat(QTextCharFormat());
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.endEditBlock();
}

void TextEditControl::copyFormat()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(formatStreamVersion);
    stream << QVariant::fromValue(control->currentCharFormat());
    auto* mimeData = new QMimeData;
    mimeData->setData(formatMimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(mimeData, QClipboard::Clipboard);
}

void TextEditControl::pasteFormat()
{
    const QMimeData* mimeData = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!mimeData || !mimeData->hasFormat(formatMimeType))
        return;
    const QByteArray bytes = mimeData->data(formatMimeType);
    if (!FormatPayloadCheck(bytes).accepts())
        return;
    QDataStream stream(bytes);
    stream.setVersion(formatStreamVersion);
    QVariant value;
    stream >> value;
    // A truncated or foreign payload may still leave a half-read value behind.
    if (stream.status() != QDataStream::Ok || !value.isValid())
        return;
    control->setCurrentCharFormat(qvariant_cast<QTextCharFormat>(value));
}

bool TextEditControl::paste()
{
    return insertFromClipboard(false);
}

bool TextEditControl::pastePlainText()
{
    return insertFromClipboard(true);
}

bool TextEditControl::insertFromClipboard(bool plainText)
{
    const QMimeData* mimeData = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!mimeData)
        return false;
    QTextDocumentFragment fragment;
    // Pasted markup is measured before Qt reads it; past the bounds its plain text is pasted.
    const auto fromHtml = [this](const QString& html) {
        if (const std::optional<QString> plain = plainTextPastLimits(html, "Pasted text"))
            return QTextDocumentFragment::fromPlainText(*plain);
        return withoutFrames(QTextDocumentFragment::fromHtml(html, document()));
    };
    if (!plainText && mimeData->hasFormat(richTextMimeType)) {
        fragment = fromHtml(QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />")
                            + QString::fromUtf8(mimeData->data(richTextMimeType)));
    } else if (plainText || !mimeData->hasHtml()) {
        const QString text = mimeData->text();
        if (text.isNull())
            return false;
        if (!plainText && looksLikeUrl(text)) {
            const QString escaped = text.toHtmlEscaped();
            fragment = QTextDocumentFragment::fromHtml(QStringLiteral("<a href=\"") + escaped + QStringLiteral("\">")
                                                           + escaped + QStringLiteral("</a>"),
                                                       document());
        } else {
            fragment = QTextDocumentFragment::fromPlainText(text);
        }
    } else {
        fragment = fromHtml(mimeData->html());
    }

    // An empty fragment leaves the selection as it is.
    if (fragment.isEmpty())
        return false;
    QTextCursor cursor = control->textCursor();
    const int start = cursor.selectionStart();
    cursor.insertFragment(fragment);
    normalizeFormats(start, cursor.position());
    // The cursor follows the clean-up's removals: past the start, something stayed.
    return cursor.position() > start;
}

bool TextEditControl::insertMarkupPastLimits(const QMimeData* source, QTextCursor& cursor)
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

void TextEditControl::normalizeFormats(int from, int to)
{
    QTextDocument* doc = document();
    if (to < 1) {
        const QTextBlock last = doc->lastBlock();
        to = last.position() + last.length();
    }
    QTextCursor cursor = control->textCursor();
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
                setFormatPixelSize(converted, pointsToPixels(format.fontPointSize()));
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

void TextEditControl::setFormatPixelSize(QTextCharFormat& format, int pixelSize)
{
    format.setProperty(QTextFormat::FontPixelSize, pixelSize);
    format.clearProperty(QTextFormat::FontPointSize);
    format.clearProperty(QTextFormat::HeadingLevel);
    format.clearProperty(QTextFormat::FontSizeAdjustment);
}

void TextEditControl::onCurrentCharFormatChanged(const QTextCharFormat& format)
{
    if (!contentsChangePending)
        lastCharFormat = format;
    Q_EMIT currentCharFormatChanged(format);
}

void TextEditControl::onContentsChange(int position, int removed, int added)
{
    contentsChangePending = true;
    // Dropped with the control; the guard covers a borrowed control that outlives this object.
    QPointer<TextEditControl> self(this);
    QMetaObject::invokeMethod(
        control,
        [self, position] {
            if (self)
                self->checkEmptiedFormat(position);
        },
        Qt::QueuedConnection);
}

void TextEditControl::checkEmptiedFormat(int position)
{
    const QTextCursor cursor = control->textCursor();
    QTextCharFormat current = cursor.charFormat();
    if (!lastCharFormat.properties().isEmpty() && !cursor.isNull() && position == 0 && lastCharFormat != current
        && document()->isEmpty()) {
        control->setCurrentCharFormat(lastCharFormat);
        current = lastCharFormat;
    }
    lastCharFormat = current;
    contentsChangePending = false;
}

QTextCharFormat TextEditControl::formatAt(int position) const
{
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    return cursor.charFormat();
}

QTextCharFormat TextEditControl::formatOfCharacter(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return QTextCharFormat();
    // A paragraph separator carries the character format of the block it opens.
    if (position == block.position() + block.length() - 1) {
        const QTextBlock next = block.next();
        return next.isValid() ? next.charFormat() : block.charFormat();
    }
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position)) {
            QTextCharFormat format = fragment.charFormat();
            format.clearProperty(QTextFormat::ObjectIndex);
            return format;
        }
    }
    return QTextCharFormat();
}

void TextEditControl::applyListStyle(int kind, QTextListFormat format, QTextCursor& cursor)
{
    if (kind == 1 || kind == 3)
        format.setStyle(QTextListFormat::ListDisc);
    else if (kind == 2)
        format.setStyle(QTextListFormat::ListDecimal);
    cursor.createList(format);
    QTextBlockFormat blockFormat = cursor.blockFormat();
    blockFormat.setMarker(kind == 3 ? QTextBlockFormat::MarkerType::Unchecked : QTextBlockFormat::MarkerType::NoMarker);
    cursor.setBlockFormat(blockFormat);
}

int TextEditControl::listStyle() const
{
    const QTextCursor cursor = control->textCursor();
    const QTextList* list = cursor.currentList();
    if (!list)
        return 0;
    if (cursor.blockFormat().marker() != QTextBlockFormat::MarkerType::NoMarker)
        return 3;
    return list->format().style() == QTextListFormat::ListDecimal ? 2 : 1;
}

void TextEditControl::setListStyle(int kind)
{
    if (kind < 0 || kind > 3)
        return;
    QTextCursor cursor = control->textCursor();
    cursor.beginEditBlock();
    if (kind != 0) {
        QTextListFormat format;
        if (const QTextList* list = cursor.currentList())
            format = list->format();
        else
            format.setIndent(1);
        applyListStyle(kind, format, cursor);
    } else {
        QTextBlockFormat format;
        format.setIndent(cursor.blockFormat().indent());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

void TextEditControl::changeListIndent(int delta)
{
    QTextCursor cursor = control->textCursor();
    cursor.beginEditBlock();
    if (const QTextList* list = cursor.currentList()) {
        QTextListFormat format = list->format();
        const int target = format.indent() + delta;
        // A list item never goes below the first level.
        if (target >= 1) {
            QTextCursor above = cursor;
            above.clearSelection();
            above.movePosition(QTextCursor::Up);
            QTextList* aboveList = above.currentList();
            if (aboveList && aboveList->format().indent() == target) {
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

void TextEditControl::indent()
{
    changeListIndent(1);
}

void TextEditControl::unindent()
{
    changeListIndent(-1);
}

// While a note is edited its check boxes are clicked here, with the box where it is drawn: the text
// control would toggle a box on a click on the text beside it, so its own toggling is kept out.
bool TextEditControl::processMarkerClick(QEvent* event, const QPointF& offset, QWidget* widget)
{
    const QEvent::Type type = event->type();
    Qt::MouseButton button = Qt::NoButton;
    QPointF position;
    if (type == QEvent::GraphicsSceneMousePress || type == QEvent::GraphicsSceneMouseRelease) {
        const auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
        button = mouse->button();
        position = mouse->pos() + offset;
    } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        button = mouse->button();
        position = mouse->position() + offset;
    } else {
        return false;
    }
    const Qt::TextInteractionFlags flags = control->textInteractionFlags();
    if (button != Qt::LeftButton || !(flags & Qt::TextEditable))
        return false;
    const bool press = type == QEvent::GraphicsSceneMousePress || type == QEvent::MouseButtonPress;
    if (press) {
        pressedMarkerBlock = blockWithMarkerAt(position);
        return false;
    }
    control->setTextInteractionFlags(flags & ~Qt::TextEditable);
    control->processEvent(event, offset, widget);
    control->setTextInteractionFlags(flags);
    const QTextBlock pressed = pressedMarkerBlock;
    pressedMarkerBlock = QTextBlock();
    if (pressed.isValid() && blockWithMarkerAt(position) == pressed)
        toggleCheckState(pressed);
    return true;
}

void TextEditControl::toggleCheckState(const QTextBlock& block)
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

void TextEditControl::setLink(const QString& target, const QColor& color)
{
    const QTextCharFormat current = charFormat();
    QTextCharFormat format = current;
    if (!target.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(target);
        format.setForeground(QBrush(color));
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    } else {
        stripLink(format);
    }

    QTextCursor cursor = control->textCursor();
    if (cursor.hasSelection()) {
        control->setCurrentCharFormat(format);
        return;
    }
    if (!current.isAnchor()) {
        if (target.isEmpty())
            return;
        const int start = cursor.position();
        cursor.beginEditBlock();
        cursor.insertText(target);
        cursor.setPosition(start, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
        cursor.endEditBlock();
        return;
    }
    // The whole run of the link around the cursor takes the new target, or stops being a link.
    const QString href = current.anchorHref();
    const int position = cursor.position();
    const QTextBlock block = cursor.block();
    const int seed = (position == block.position() && block.length() > 1) ? position : position - 1;
    int first = seed;
    while (first > 0 && isLinkTo(formatOfCharacter(first - 1), href))
        --first;
    int last = seed + 1;
    const int limit = document()->characterCount() - 1;
    while (last < limit && isLinkTo(formatOfCharacter(last), href))
        ++last;
    cursor.setPosition(first);
    cursor.setPosition(last, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
}

bool TextEditControl::resetFormatAtLinkEdge()
{
    const QTextCursor cursor = control->textCursor();
    const int position = cursor.position();
    const QTextCharFormat probe = (cursor.hasSelection() && cursor.selectionStart() == position)
                                      ? formatAt(position + 1)
                                      : formatAt(position);
    if (!probe.isAnchor())
        return false;
    const QString href = probe.anchorHref();
    const int count = document()->characterCount();

    int start = position;
    if (position + 1 < count) {
        if (!isLinkTo(formatAt(position + 1), href)) {
            start = position + 1;
        } else if (position >= 1) {
            if (isLinkTo(formatAt(position - 1), href))
                return false; // inside the link
            start = position - 1;
        } else {
            start = position + 1;
        }
    }
    while (start > 0 && formatAt(start).isAnchor())
        --start;
    QTextCharFormat format = formatAt(start);
    if (start == 0)
        stripLink(format);
    control->setCurrentCharFormat(format);
    return true;
}

bool TextEditControl::tryListShortcut()
{
    static const ListPattern patterns[] = {{QStringLiteral("*"), 1},
                                           {QStringLiteral("1."), 2},
                                           {QStringLiteral("[ ]"), 3},
                                           {QStringLiteral("[]"), 3}};
    QTextCursor cursor = control->textCursor();
    const int position = cursor.position();
    const int blockStart = cursor.block().position();
    if (position == blockStart)
        return false;

    const QTextDocument* doc = document();
    QString read;
    int kind = 0;
    int counted = 0;
    for (int at = position - 1; at >= blockStart; --at) {
        const QChar character = doc->characterAt(at);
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
    listJustCreated = true;
    return true;
}

void TextEditControl::processEvent(QEvent* event, const QPointF& offset, QWidget* widget)
{
    if (processMarkerClick(event, offset, widget))
        return;
    if (event->type() != QEvent::KeyPress) {
        control->processEvent(event, offset, widget);
        return;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Left to the clients' own actions, so that their bindings and the history decide.
    static const QKeySequence::StandardKey clientCommands[] = {QKeySequence::SelectAll, QKeySequence::Copy,
                                                               QKeySequence::Undo,      QKeySequence::Redo,
                                                               QKeySequence::Cut,       QKeySequence::Paste};
    for (const QKeySequence::StandardKey command : clientCommands) {
        if (key->matches(command)) {
            event->ignore();
            return;
        }
    }

    QTextCursor cursor = control->textCursor();
    const bool changesItem = (cursor.atBlockStart() || cursor.hasSelection()) && cursor.currentList();
    if (key->key() == Qt::Key_Tab) {
        if (changesItem) {
            changeListIndent(1);
            event->accept();
            return;
        }
        resetFormatAtLinkEdge();
    } else if (key->key() == Qt::Key_Backtab) {
        if (changesItem) {
            changeListIndent(-1);
            event->accept();
            return;
        }
    } else if (key->matches(QKeySequence::InsertParagraphSeparator)) {
        resetFormatAtLinkEdge();
        cursor = control->textCursor();
        if (QTextList* list = cursor.currentList(); list && cursor.block().text().isEmpty()) {
            cursor.beginEditBlock();
            list->remove(cursor.block()); // adds the list's indent to the block's
            QTextBlockFormat format = cursor.blockFormat();
            format.setIndent(std::max(0, format.indent() - 1));
            cursor.setBlockFormat(format);
            cursor.endEditBlock();
            event->accept();
            return;
        }
    } else if (key->matches(QKeySequence::InsertLineSeparator)) {
        resetFormatAtLinkEdge();
    } else if (key->key() == Qt::Key_Space) {
        if (!resetFormatAtLinkEdge() && !control->textCursor().hasSelection() && tryListShortcut()) {
            event->accept();
            return;
        }
    } else if (key->key() == Qt::Key_Backspace
               && !(key->modifiers() & ~(Qt::ShiftModifier | Qt::GroupSwitchModifier))) {
        event->accept();
        QTextList* list = cursor.currentList();
        if (list && cursor.atBlockStart() && !cursor.hasSelection()) {
            if (listJustCreated) {
                // Gives back the typed pattern and its space as plain text.
                control->undo();
                QTextCursor after = control->textCursor();
                after.beginEditBlock();
                after.insertText(QStringLiteral(" "));
                after.endEditBlock();
            } else {
                cursor.beginEditBlock();
                list->remove(cursor.block());
                cursor.endEditBlock();
            }
        } else if (cursor.atBlockStart() && !cursor.hasSelection() && cursor.blockFormat().indent() > 0) {
            QTextBlockFormat format = cursor.blockFormat();
            format.setIndent(format.indent() - 1);
            cursor.setBlockFormat(format);
        } else {
            cursor.deletePreviousChar();
        }
        return;
    }
    control->processEvent(event, offset, widget);
}

#include "moc_TextEditControl.cpp"
