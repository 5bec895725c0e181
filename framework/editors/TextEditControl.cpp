/*
 * Wraps Qt's private rich-text control so that a note's keys, check boxes, links, lists and
 * incoming text follow the editor's own rules. Events enter at processEvent, which offers them to
 * the check-box handling, then to the special keys, and passes the rest to the wrapped control.
 * Commands read the control's cursor as a copy and edit the document through it, or set the format
 * of the next typed text through the control. Small pieces of state link one event to the next:
 * the pressed check box, the list just made by a shortcut and the last character format before the
 * document was emptied.
 */
#include "editors/TextEditControl.h"

#include "core/FileUtils.h"
#include "reading/RichTextLimits.h"
#include "core/SoftAssert.h"
#include "editors/CharFormatClipboard.h"
#include "editors/IncomingText.h"
#include "editors/RestrictedTextDocument.h"
#include "editors/TextListEditing.h"

#include <QClipboard>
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

// Compares the target as well as the anchor flag, so two adjoining links with different targets
// count as separate runs.
bool isLinkTo(const QTextCharFormat& format, const QString& href)
{
    return format.isAnchor() && format.anchorHref() == href;
}

// Takes away the colour and underline that setLink gives a link along with the anchor, since
// otherwise the text would go on looking like a link.
void stripLink(QTextCharFormat& format)
{
    format.setAnchor(false);
    format.setAnchorHref(QString());
    format.clearForeground();
    format.setUnderlineStyle(QTextCharFormat::NoUnderline);
}

// The control of a note: drops and the context menu's paste reach the document through
// insertFromMimeData, which reads outside markup as Qt's own paste would.
class NoteTextControl : public QWidgetTextControl
{
public:
    using QWidgetTextControl::QWidgetTextControl;

protected:
    // A true result means that the text has already been inserted through the cursor, and Qt's own
    // paste must not run as well. The cursor is a copy, so it is handed back to the control and
    // scrolled into view here.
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

} // namespace

// Makes its own control as a child, so the control lives as long as this object.
TextEditControl::TextEditControl(QObject* parent)
    : QObject(parent)
    , control(new NoteTextControl(this))
{
    setupControl();
}

// Works on a control made elsewhere, such as the one inside a QTextEdit. It is not reparented
// here, so it may outlive this object, which the queued call in onContentsChange has to allow for.
TextEditControl::TextEditControl(QObject* parent, QWidgetTextControl* control)
    : QObject(parent)
    , control(control)
{
    setupControl();
}

TextEditControl::~TextEditControl() = default;

// Returns null for a null text edit or when no control is a direct child. The search stays at
// direct children so that a control of some nested widget is not taken.
QWidgetTextControl* TextEditControl::controlOf(QTextEdit* textEdit)
{
    return textEdit ? textEdit->findChild<QWidgetTextControl*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Puts a RestrictedTextDocument in place of the control's document, carrying over its settings and
// content. Does nothing when the document is already of that type, so a second call keeps the text
// and its undo history.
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
    // A document whose one block is an empty list item still reports itself empty, so the list is
    // tested separately; without that test the item would be lost. Copying the content must not be
    // something the user can undo, hence the cleared stacks.
    if (!old->isEmpty() || old->blockCount() > 1 || old->firstBlock().textList()) {
        QTextCursor(doc).insertFragment(QTextDocumentFragment(old));
        doc->clearUndoRedoStacks();
    }
    // Set after the content is copied, because the insertion itself marks the new document as
    // modified.
    doc->setModified(old->isModified());
    // A text edit must hear of the new document itself to lay it out and keep its wrap mode.
    if (auto* edit = qobject_cast<QTextEdit*>(control->parent()))
        edit->setDocument(doc);
    else
        control->setDocument(doc); // deletes the old document when the control owned it
}

// Shared by both constructors. The guard has to run first: the options and the contentsChange
// connection below belong to one document object and would be lost with the old one if it were
// replaced afterwards.
void TextEditControl::setupControl()
{
    guardDocument();
    qRegisterMetaType<QTextCharFormat>();
    control->setAcceptRichText(true);
    control->setTextInteractionFlags(Qt::TextEditorInteraction);

    QTextDocument* doc = control->document();
    // The option is a copy, so it takes effect when it is set back on the document.
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(20);
    doc->setDefaultTextOption(option);
    doc->setIndentWidth(20);
    doc->setDocumentMargin(16);

    connect(control, &QWidgetTextControl::textChanged, this, &TextEditControl::textChanged);
    connect(control, &QWidgetTextControl::currentCharFormatChanged, this, &TextEditControl::onCurrentCharFormatChanged);
    // Any move of the cursor ends the time in which Backspace takes back a list shortcut as a
    // whole.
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

// Replaces the whole content. Markup past the limits is shown as plain text instead of being
// parsed; anything else goes on to setMeasuredHtml.
void TextEditControl::setHtml(const QString& html)
{
    // Stored and streamed text comes from outside as pasted text does: it is measured before Qt
    // parses it.
    if (const std::optional<QString> plain = IncomingText::plainTextPastLimits(html, "Formatted text")) {
        control->setPlainText(*plain);
        return;
    }
    setMeasuredHtml(html);
}

// Expects markup that has already been measured, as setHtml does. It takes one of three ways:
// markup that cannot make tables is set directly, markup that might is first parsed in a scratch
// document, and when frames are found there they are removed and the cleaned HTML is set.
void TextEditControl::setMeasuredHtml(const QString& html)
{
    // Tables from outside must not reach the laid-out document (see IncomingText::withoutFrames).
    // Markup of which Qt can make no table keeps the single parse; a stray cell makes one too.
    if (!RichTextLimits::mayMakeTables(html)) {
        control->setHtml(html);
        return;
    }
    // The scratch document has no view and takes the default font and style sheet of the real one,
    // because both affect how the HTML is read and written back.
    RestrictedTextDocument scratch;
    scratch.setDefaultFont(document()->defaultFont());
    scratch.setDefaultStyleSheet(document()->defaultStyleSheet());
    scratch.setHtml(html);
    // The first parse found no frame, so the original markup is used and is spared the trip
    // through toHtml.
    if (scratch.rootFrame()->childFrames().isEmpty()) {
        control->setHtml(html);
        return;
    }
    QTextCursor cursor(&scratch);
    // In one edit block: Qt rescans all frames after each edit.
    cursor.beginEditBlock();
    IncomingText::removeFrames(cursor, -1, scratch.characterCount());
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
    // Returns an invalid block when no box lies under the position, which is in document
    // coordinates. Hidden blocks and blocks not yet laid out are passed over, since they have no
    // drawn box.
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
        // The box is a square as high as the first line. With the line starting at x 40 and 18
        // high, it covers x 22 to 40 in left-to-right text; in right-to-left text it starts at the
        // line's right end instead.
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

// The cursor keeps its position and drops its anchor. It is a copy, so the control must be given
// it back.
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

// The saved cursor belongs to the document and is moved along by later edits, so it still marks
// the same text when restoreCursor brings it back.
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

// Runs the function with the whole text selected, so that the commands acting on the selection
// reach everything. The earlier selection is not brought back here; a caller that needs it can use
// saveCursor before and restoreCursor after.
void TextEditControl::applyToAll(const std::function<void()>& function)
{
    SOFT_ASSERT(function, QStringLiteral("applyToAll needs a function"));
    if (!function)
        return;
    selectAll();
    function();
    clearSelection();
}

// Qt reports the format of the character before the cursor. For a selection from 5 to 9 with the
// cursor at 5 that would be character 4, outside the selection, so the copy moves to 6 and reads
// character 5. The control's own selection is untouched.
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

// An empty document whose one paragraph is a list item or is indented is not blank, because it
// still shows something the user made.
bool TextEditControl::isBlank() const
{
    const QTextCursor cursor = control->textCursor();
    return document()->isEmpty() && !cursor.currentList() && cursor.blockFormat().indent() == 0;
}

// Changes one property and leaves the others as they are. With a selection the selected text
// changes; without one, the format of the next typed text does.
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
    // Clearing properties has no effect on this empty modifier; it is the list passed to
    // rewriteCharFormat that takes the other size properties off the text.
    setFormatPixelSize(modifier, pixelSize);
    rewriteCharFormat(modifier, {QTextFormat::FontPointSize, QTextFormat::HeadingLevel, QTextFormat::FontSizeAdjustment});
}

// Merges just the properties that were explicitly set on the font, so a font made with a family
// alone leaves the size and weight of the text as they were.
void TextEditControl::setFont(const QFont& font)
{
    QTextCharFormat modifier;
    modifier.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    control->mergeCurrentCharFormat(modifier);
}

// An invalid colour means no colour of its own: the property is removed, and the text follows the
// default colour again. Merging an empty value could not do that.
void TextEditControl::setTextColor(const QColor& color)
{
    if (!color.isValid()) {
        rewriteCharFormat(QTextCharFormat(), {QTextFormat::ForegroundBrush});
        return;
    }
    mergeCharProperty(QTextFormat::ForegroundBrush, QBrush(color));
}

// As with the text colour, an invalid colour removes the highlight instead of painting one.
void TextEditControl::setTextHighlightColor(const QColor& color)
{
    if (!color.isValid()) {
        rewriteCharFormat(QTextCharFormat(), {QTextFormat::BackgroundBrush});
        return;
    }
    mergeCharProperty(QTextFormat::BackgroundBrush, QBrush(color));
}

// Merges the modifier into the existing formats and then removes the listed properties, so a
// property in both ends up removed. Without a selection this changes the format for the next typed
// text.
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
    // A separate cursor does the edits, so the user's selection stays in place, and the edit block
    // makes them one undo step. Formatting does not change the text's length, so start and end
    // stay valid throughout.
    QTextCursor editor(document());
    editor.beginEditBlock();
    for (int position = start; position < end;) {
        const QTextCharFormat format = formatOfCharacter(position);
        // Finds the end of the stretch that shares one format. In a selection from 3 to 8 with
        // characters 3 and 4 bold and the rest plain, the first pass rewrites 3 to 5 and the
        // second 5 to 8.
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

// Takes the paragraph out of its list before resetting the block format: leaving the list adds the
// list's indent to the block, and the reset then clears that too. The edit block makes it one undo
// step.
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
    CharFormatClipboard::copy(control->currentCharFormat());
}

// Does nothing when the clipboard holds no character format.
void TextEditControl::pasteFormat()
{
    if (const std::optional<QTextCharFormat> format = CharFormatClipboard::paste())
        control->setCurrentCharFormat(*format);
}

bool TextEditControl::paste()
{
    return insertFromClipboard(false);
}

bool TextEditControl::pastePlainText()
{
    return insertFromClipboard(true);
}

// Returns true when some text stayed in the document, and false when there was nothing to insert
// or the clean-up removed it all.
bool TextEditControl::insertFromClipboard(bool plainText)
{
    const QMimeData* mimeData = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!mimeData)
        return false;
    const QTextDocumentFragment fragment = IncomingText::fragmentOf(mimeData, plainText, document());
    // An empty fragment leaves the selection as it is.
    if (fragment.isEmpty())
        return false;
    QTextCursor cursor = control->textCursor();
    // Taken before the insertion, which replaces the selection. With 4 to 7 selected and ten
    // characters inserted, the cursor ends at 14 and the range 4 to 14 is normalized.
    const int start = cursor.selectionStart();
    cursor.insertFragment(fragment);
    normalizeFormats(start, cursor.position());
    // The cursor follows the clean-up's removals: past the start, something stayed.
    return cursor.position() > start;
}

bool TextEditControl::insertMarkupPastLimits(const QMimeData* source, QTextCursor& cursor)
{
    return IncomingText::insertMarkupPastLimits(source, cursor);
}

void TextEditControl::normalizeFormats(int from, int to)
{
    IncomingText::normalizeFormats(control->textCursor(), from, to);
}

// Leaves the pixel size as the one size in the format, since a point size, heading level or size
// adjustment beside it would compete with it.
void TextEditControl::setFormatPixelSize(QTextCharFormat& format, int pixelSize)
{
    format.setProperty(QTextFormat::FontPixelSize, pixelSize);
    format.clearProperty(QTextFormat::FontPointSize);
    format.clearProperty(QTextFormat::HeadingLevel);
    format.clearProperty(QTextFormat::FontSizeAdjustment);
}

// While a content change waits for its check, the new format is passed on but not remembered. The
// format from before the change is what checkEmptiedFormat may have to restore.
void TextEditControl::onCurrentCharFormatChanged(const QTextCharFormat& format)
{
    if (!contentsChangePending)
        lastCharFormat = format;
    Q_EMIT currentCharFormatChanged(format);
}

// The signal arrives in the middle of an edit, when changing formats is too early, so the check is
// queued until control returns to the event loop.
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

// Keeps the typing format when the text is emptied. After bold text is deleted to the last
// character, Qt may fall back to another format; the remembered one is set again, so the next
// typed text is bold too.
void TextEditControl::checkEmptiedFormat(int position)
{
    const QTextCursor cursor = control->textCursor();
    QTextCharFormat current = cursor.charFormat();
    if (!lastCharFormat.properties().isEmpty() && !cursor.isNull() && position == 0 && lastCharFormat != current
        && document()->isEmpty()) {
        control->setCurrentCharFormat(lastCharFormat);
        current = lastCharFormat;
    }
    // Remembering starts again here, after any restoring, with the format now in force as the one
    // to keep.
    lastCharFormat = current;
    contentsChangePending = false;
}

// Takes a cursor position, so it reads the character before it, or the one after it at the start
// of a block with text. The position is clamped: for the text abc the count is 4 and the last
// position is 3.
QTextCharFormat TextEditControl::formatAt(int position) const
{
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    return cursor.charFormat();
}

// Takes the index of a character, unlike formatAt, which takes a cursor position. An index outside
// the document gives an empty format.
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
            // The object index ties a format to one object in the document. Without it, stretches
            // that otherwise have the same format compare as equal.
            format.clearProperty(QTextFormat::ObjectIndex);
            return format;
        }
    }
    return QTextCharFormat();
}

void TextEditControl::applyListStyle(int kind, QTextListFormat format, QTextCursor& cursor)
{
    TextListEditing::applyListStyle(kind, format, cursor);
}

int TextEditControl::listStyle() const
{
    return TextListEditing::listStyle(control->textCursor());
}

void TextEditControl::setListStyle(int kind)
{
    TextListEditing::setListStyle(control->textCursor(), kind);
}

void TextEditControl::changeListIndent(int delta)
{
    TextListEditing::changeListIndent(control->textCursor(), delta);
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
        // The offset turns the position in the item or widget into document coordinates, in which
        // blockWithMarkerAt measures.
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
    // The press just notes which box it hit and still goes to the control, which places the
    // cursor. The toggle waits for the release.
    if (press) {
        pressedMarkerBlock = blockWithMarkerAt(position);
        return false;
    }
    // The control toggles boxes only while its text is editable, so it handles the release without
    // that flag, which is put back at once.
    control->setTextInteractionFlags(flags & ~Qt::TextEditable);
    control->processEvent(event, offset, widget);
    control->setTextInteractionFlags(flags);
    // The note is cleared before it is used, so a later release cannot use it again. The press and
    // the release must hit the same box: pressing one and letting go elsewhere changes nothing.
    const QTextBlock pressed = pressedMarkerBlock;
    pressedMarkerBlock = QTextBlock();
    if (pressed.isValid() && blockWithMarkerAt(position) == pressed)
        toggleCheckState(pressed);
    // The control has already had this release, so processEvent must not send it a second time.
    return true;
}

void TextEditControl::toggleCheckState(const QTextBlock& block)
{
    TextListEditing::toggleCheckState(block);
}

// Sets, changes or, with an empty target, removes a link. A selection takes the link format as a
// whole; without one, a cursor in a link changes that link, and a cursor elsewhere inserts the
// target as its own text.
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
        // Selects the text just inserted, backwards from its end, so that the link format covers
        // it and nothing else.
        cursor.setPosition(start, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
        cursor.endEditBlock();
        return;
    }
    // The whole run of the link around the cursor takes the new target, or stops being a link.
    const QString href = current.anchorHref();
    const int position = cursor.position();
    const QTextBlock block = cursor.block();
    // Picks the character whose format charFormat reported: the one after the cursor at the start
    // of a block with text, otherwise the one before it.
    const int seed = (position == block.position() && block.length() > 1) ? position : position - 1;
    int first = seed;
    while (first > 0 && isLinkTo(formatOfCharacter(first - 1), href))
        --first;
    // The end is exclusive. For a link on characters 5 to 8 with the cursor at 7, the seed is 6,
    // first goes down to 5 and last stops at 9. The limit leaves out the document's final
    // separator.
    int last = seed + 1;
    const int limit = document()->characterCount() - 1;
    while (last < limit && isLinkTo(formatOfCharacter(last), href))
        ++last;
    cursor.setPosition(first);
    cursor.setPosition(last, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
}

// Keeps text typed at the edge of a link from becoming part of it, by giving the control the
// format of nearby text that is no link. Returns true when it changed the format, false away from
// links and inside one.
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
    // Walks back to a position whose format is no link. With a link on characters 3 to 6 that ends
    // the text and the cursor at 7, it stops at 3, which reads character 2.
    while (start > 0 && formatAt(start).isAnchor())
        --start;
    QTextCharFormat format = formatAt(start);
    // A link at the very start of the document has no text before it to copy from, so its own
    // format is used with the link taken off.
    if (start == 0)
        stripLink(format);
    control->setCurrentCharFormat(format);
    return true;
}

bool TextEditControl::tryListShortcut()
{
    if (!TextListEditing::applyListShortcut(control->textCursor()))
        return false;
    // Set after the shortcut is applied, because a cursor move during that change would clear the
    // flag.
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
            // An ignored event goes on to the parents, where the actions bound to these keys can
            // take it.
            event->ignore();
            return;
        }
    }

    QTextCursor cursor = control->textCursor();
    // Tab and Backtab change the level of a list item when the cursor is at its start or something
    // is selected. Elsewhere in an item they keep their usual meaning in the control.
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
        // Read again, because the earlier copy does not know the format just set on the control.
        cursor = control->textCursor();
        if (QTextList* list = cursor.currentList(); list && cursor.block().text().isEmpty()) {
            cursor.beginEditBlock();
            list->remove(cursor.block()); // adds the list's indent to the block's
            QTextBlockFormat format = cursor.blockFormat();
            // Enter on an empty item ends the list for that paragraph. An item of a list with
            // indent 2 gets indent 2 on leaving it and ends at 1; the lower bound keeps the indent
            // from going negative.
            format.setIndent(std::max(0, format.indent() - 1));
            cursor.setBlockFormat(format);
            cursor.endEditBlock();
            event->accept();
            return;
        }
    } else if (key->matches(QKeySequence::InsertLineSeparator)) {
        resetFormatAtLinkEdge();
    } else if (key->key() == Qt::Key_Space) {
        // The order matters: at the edge of a link the space is typed as plain text and no
        // shortcut is tried. When a shortcut does apply, it uses up the space, which is then not
        // inserted.
        if (!resetFormatAtLinkEdge() && !control->textCursor().hasSelection() && tryListShortcut()) {
            event->accept();
            return;
        }
    } else if (key->key() == Qt::Key_Backspace
               && !(key->modifiers() & ~(Qt::ShiftModifier | Qt::GroupSwitchModifier))) {
        // Backspace with other modifiers, such as Ctrl, does not come here and keeps its meaning
        // in the control.
        event->accept();
        QTextList* list = cursor.currentList();
        if (list && cursor.atBlockStart() && !cursor.hasSelection()) {
            if (listJustCreated) {
                // Gives back the typed pattern and its space as plain text.
                control->undo();
                // The undo has changed the document, so the cursor is read again before the space
                // is put back.
                QTextCursor after = control->textCursor();
                after.beginEditBlock();
                after.insertText(QStringLiteral(" "));
                after.endEditBlock();
            } else {
                cursor.beginEditBlock();
                // The paragraph leaves the list but keeps its place on the page through the indent
                // it takes over. From a list with indent 1, the first Backspace removes the
                // marker, the second the indent, and the third joins the paragraph to the one
                // before.
                list->remove(cursor.block());
                cursor.endEditBlock();
            }
        } else if (cursor.atBlockStart() && !cursor.hasSelection() && cursor.blockFormat().indent() > 0) {
            QTextBlockFormat format = cursor.blockFormat();
            format.setIndent(format.indent() - 1);
            cursor.setBlockFormat(format);
        } else {
            // Deletes the selection when there is one, otherwise the character before the cursor.
            cursor.deletePreviousChar();
        }
        return;
    }
    // Keys that fell through the branches above, some with the link format already reset, get the
    // control's usual handling here.
    control->processEvent(event, offset, widget);
}

#include "moc_TextEditControl.cpp"
