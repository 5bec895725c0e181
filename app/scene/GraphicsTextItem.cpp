/*
 * A note on the board whose text lives in a text control and its QTextDocument. Until
 * ensureControl() makes the control, the setters store their values in pending fields and the
 * getters answer from those; ensureControl() then replays them into the control and empties the
 * undo history. From there on, size changes of the document flow into m_rect, which the item draws
 * centred on its own origin, while the control counts from the top left corner, so points and
 * rectangles passing between the two are shifted by controlOffset(). Input reaches the control
 * while the note is being edited. Painting draws the control directly or copies one of a few
 * cached images chosen by zoom, which changes to the text, size, style or colours discard.
 */
#include "scene/GraphicsTextItem.h"

#include "core/GeometryUtils.h"
#include "reading/HtmlUtils.h"
#include "reading/RichTextLimits.h"
#include "editors/RestrictedTextDocument.h"
#include "editors/TextEditControl.h"
#include "scene/GraphicsScene.h"
#include "scene/NoteSizeUndoItem.h"
#include "scene/NoteStyleUndoItem.h"

#include <QDebug>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsSceneEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QWidget>

#include <cmath>

namespace {

// Used in two ways: limitAutoWidth() takes it as the greatest width itself, pasteRoutine() as the
// greatest growth over the width before the paste.
constexpr double MaxAutoWidthGrowth = 800;
// Larger than the text of any note grows to (some half a million lines), small enough that layout
// and painting stay exact.
constexpr double MaxFixedExtent = 1e7;
// In pixels of the scene's font, not in characters.
constexpr int ElidedNameWidth = 500;

// The comparison is relative, so rounding noise from layout does not count as a change of size.
// Two zeros compare equal, but zero against any other value differs.
bool sizeDiffers(const QSizeF& a, const QSizeF& b)
{
    return !qFuzzyCompare(a.width(), b.width()) || !qFuzzyCompare(a.height(), b.height());
}

} // namespace

// ItemUsesExtendedStyleOption makes the framework fill in the exact exposedRect that paint()
// relies on. ItemAcceptsInputMethod is left out on purpose of isEditing(), which reads that flag:
// a new note starts out not being edited.
GraphicsTextItem::GraphicsTextItem()
{
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemUsesExtendedStyleOption);
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
    setInputMethodHints(Qt::ImhMultiLine);
}

GraphicsTextItem::~GraphicsTextItem() = default;

QString GraphicsTextItem::typeName() const
{
    return QCoreApplication::translate("GraphicsTextItem", "Note");
}

// A name given to the note wins. Otherwise the name is derived from the first line of the text and
// kept until the text changes or the caches are invalidated. Without a control there is no
// document to read, so the name is returned even when empty.
QString GraphicsTextItem::displayName() const
{
    if (!name().isEmpty() || !m_control)
        return name();
    if (m_displayNameCache.isEmpty()) {
        QString text = document()->firstBlock().text();
        // A block can still hold line separators, such as the soft break U+2028. Each pass cuts at
        // its own separator, so the earliest one decides: "a", U+2028, "b", newline, "c" becomes
        // "a", U+2028, "b" and then "a".
        for (const QChar separator : {QChar(u'\n'), QChar(0x2028), QChar(0x2029)}) {
            const qsizetype at = text.indexOf(separator);
            if (at >= 0)
                text.truncate(at);
        }
        // Outside a scene there is no font to measure with, and the line is kept at full length.
        if (GraphicsScene* scene = graphicsScene())
            text = QFontMetrics(scene->font()).elidedText(text, Qt::ElideRight, ElidedNameWidth);
        // A first line of blanks names the note with nothing; only an empty one gets the kind's name.
        m_displayNameCache = text.isEmpty() ? QCoreApplication::translate("GraphicsTextItem", "Note") : text.trimmed();
    }
    return m_displayNameCache;
}

QString GraphicsTextItem::iconPath() const
{
    return QStringLiteral(":/icons/textfields.svg");
}

QString GraphicsTextItem::source() const
{
    return toHtml();
}

// Centred on the item's origin: a note of 200 by 100 spans -100 to 100 across and -50 to 50 down.
// Any change of m_rect's size therefore needs prepareGeometryChange() first.
QRectF GraphicsTextItem::boundingRect() const
{
    return QRectF(-m_rect.width() / 2, -m_rect.height() / 2, m_rect.width(), m_rect.height());
}

// Added to a point of the item it gives the control's coordinates; subtracted it leads back.
QPointF GraphicsTextItem::controlOffset() const
{
    return QPointF(m_rect.width() / 2, m_rect.height() / 2);
}

// --- values kept pending without a control ---

void GraphicsTextItem::setHtml(const QString& html)
{
    // Markup comes from a scene file, the clipboard, another instance or the history: measured
    // first, wherever the note is made, so that Qt never parses or lays out what it could not do
    // in time. Past the bounds the note keeps its text and loses its formatting.
    if (const QString excess = RichTextLimits::excess(html); !excess.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Note %1 holds %2: it shows its text without formatting.")
                                    .arg(getId())
                                    .arg(excess);
        setPlainText(RichTextLimits::plainText(html));
        return;
    }
    if (!m_control) {
        // Pending markup is what the control will show, so a pending plain text is over; left
        // behind, it would be read back as the note's text after an undo set the markup.
        m_pendingHtml = html;
        m_pendingPlainText.clear();
        return;
    }
    // The markup passed the bounds above, so it goes to the control without being measured again
    // here.
    m_control->setMeasuredHtml(html);
    invalidateCache();
}

void GraphicsTextItem::setPlainText(const QString& text)
{
    if (!m_control) {
        // The text set last is the note's text: pending markup left behind would be read back
        // instead of it and shown when the control is made.
        m_pendingPlainText = text;
        m_pendingHtml.clear();
        return;
    }
    m_control->setPlainText(text);
    invalidateCache();
}

// Without a control, pending markup is returned as it was set, without the pending font size or
// colour. Pending plain text is wrapped in a span carrying those two, so that they are not lost
// when the note is saved or copied before it was shown.
QString GraphicsTextItem::toHtml() const
{
    if (m_control)
        return m_control->toHtml();
    if (!m_pendingHtml.isEmpty())
        return m_pendingHtml;
    QString style;
    if (m_pendingFontSize >= 0)
        style += QStringLiteral("font-size:%1px;").arg(m_pendingFontSize);
    if (m_pendingTextColor.isValid())
        style += QStringLiteral("color:%1;").arg(m_pendingTextColor.name(QColor::HexArgb));
    // The text goes into markup: escaped, with its line breaks kept as breaks.
    QString text = m_pendingPlainText.toHtmlEscaped();
    // The pair has to go first: replaced one character at a time, a single Windows line end would
    // become two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    text.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
}

QString GraphicsTextItem::toPlainText() const
{
    if (m_control)
        return m_control->toPlainText();
    // The markup may come from a scene file: nothing it names is read for its text.
    if (m_pendingPlainText.isEmpty() && !m_pendingHtml.isEmpty())
        return plainTextFromHtml(m_pendingHtml);
    return m_pendingPlainText;
}

// Sets the size of the whole text by way of the selection, so a selection made before is gone
// afterwards. Without a control the size waits in m_pendingFontSize, where a negative value means
// that none was set.
void GraphicsTextItem::setFontSize(int pixelSize)
{
    if (!m_control) {
        m_pendingFontSize = pixelSize;
        return;
    }
    m_control->selectAll();
    m_control->setFontPixelSize(pixelSize);
    m_control->clearSelection();
}

void GraphicsTextItem::setNoteStyle(NoteStyle style, bool undoable)
{
    if (!m_control) {
        m_pendingStyle = style;
        return;
    }
    if (style == m_style)
        return;
    QTextDocument* doc = document();
    // Appending records the item without running it. The undo and redo that follow make the
    // document call it, and this is how the new style takes effect; the method itself does not
    // touch m_style.
    doc->appendUndoItem(new NoteStyleUndoItem(this, m_style, style, undoable));
    doc->undo();
    doc->redo();
    if (!undoable) {
        // The step is taken back and dropped from the redo stack, so the history offers no undo
        // for this change. The item was told so through its undoable argument.
        doc->undo();
        doc->clearUndoRedoStacks(QTextDocument::RedoStack);
    }
}

GraphicsTextItem::NoteStyle GraphicsTextItem::noteStyle() const
{
    return m_control ? m_style : m_pendingStyle;
}

// Stores the style and sets the document's margin. The cached images are dropped even if the size
// stays the same, because drawNote() also picks the corner radius by style.
void GraphicsTextItem::applyNoteStyle(NoteStyle style)
{
    m_style = style;
    if (m_control)
        document()->setDocumentMargin(style == Compact ? 4 : 16);
    clearRenderCache();
    update();
}

// Colours the text that has no colour of its own. Without a control even an invalid colour is
// stored, which clears a pending one; with a control an invalid colour changes nothing.
void GraphicsTextItem::setTextColor(const QColor& color)
{
    if (!m_control) {
        m_pendingTextColor = color;
        return;
    }
    if (!color.isValid())
        return;
    QTextDocument* doc = document();
    QTextCursor cursor(doc);
    // Joined to the edit before it, so that one undo takes back both.
    cursor.joinPreviousEditBlock();
    QTextCharFormat colored;
    colored.setForeground(QBrush(color));
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next()) {
        // The ranges are a copy, so merging formats below does not disturb the loop. Their starts
        // count from the beginning of the block, hence the block's position is added.
        const QList<QTextLayout::FormatRange> ranges = block.textFormats();
        for (const QTextLayout::FormatRange& range : ranges) {
            // A colour set on part of the text stays. Text coloured by an earlier call of this
            // method has the property too and is passed over as well.
            if (range.format.hasProperty(QTextFormat::ForegroundBrush))
                continue;
            cursor.setPosition(block.position() + range.start);
            cursor.setPosition(block.position() + range.start + range.length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(colored);
        }
    }
    cursor.endEditBlock();
}

QColor GraphicsTextItem::textColor() const
{
    if (!m_control)
        return m_pendingTextColor;
    // The text at the control's top left corner speaks for the whole note. The result is an
    // invalid colour when that text has none of its own.
    const QTextCharFormat format = m_control->cursorForPosition(QPointF(0, 0)).charFormat();
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
}

// A side of -1 is left to the text. The size kept may differ from the one asked for, as it is
// fitted to the laid-out text, so callers should read fixedSize() afterwards.
void GraphicsTextItem::setFixedSize(const QSizeF& wanted)
{
    // A size that is no number or infinite (only a damaged or hostile file holds one) leaves the
    // note free to size itself; a finite one is held within what painting and layout can use.
    QSizeF requested = wanted;
    if (!std::isfinite(wanted.width()) || !std::isfinite(wanted.height())) {
        qWarning().noquote() << QStringLiteral("Note %0: a fixed size that is not finite was ignored.").arg(getId());
        requested = QSizeF(-1, -1);
    } else if (std::max(std::abs(wanted.width()), std::abs(wanted.height())) > MaxFixedExtent) {
        qWarning().noquote() << QStringLiteral("Note %0: its fixed size was brought within %1.").arg(getId()).arg(MaxFixedExtent);
        // Both sides are clamped, and an unset side survives it: 30000000 by -1 becomes 10000000
        // by -1.
        requested = QSizeF(std::clamp(wanted.width(), -1.0, MaxFixedExtent), std::clamp(wanted.height(), -1.0, MaxFixedExtent));
    }
    if (!m_control) {
        m_pendingFixedSize = requested;
        return;
    }
    QTextDocument* doc = document();
    // Setting the text width lays the document out and reports its new size at once. The flag
    // makes updateGeometry() ignore those reports, so that m_rect changes once, below, with the
    // final size.
    m_sizing = true;
    prepareGeometryChange();
    doc->setTextWidth(requested.width());
    // Stored before measuring because contentSize() reads it. Asked for 100 by 300 with a word 140
    // wide and text 200 high, the note is fixed at 140 by 300; were the text 350 high, the height
    // would become -1 and follow the text.
    m_fixedSize = requested;
    if (m_fixedSize.width() > -1) {
        // A fixed width never goes below the text's own width; a height the text already fills is
        // left to the text.
        const double width = contentSize().width();
        const double height = doc->size().height() >= requested.height() ? -1 : requested.height();
        m_fixedSize = QSizeF(width, height);
        // Laid out again at the width really used, which can be greater than the one asked for.
        doc->setTextWidth(width);
    }
    const QSizeF size = contentSize();
    // The cached images are scaled from the note's size and would be stretched over the new one.
    if (sizeDiffers(size, m_rect.size()))
        clearRenderCache();
    m_rect.setSize(size);
    Q_EMIT geometryChanged();
    Q_EMIT fixedSizeChanged();
    update();
    m_sizing = false;
}

QSizeF GraphicsTextItem::fixedSize() const
{
    return m_control ? m_fixedSize : m_pendingFixedSize;
}

void GraphicsTextItem::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

// Both sides have to be unset. A note with a fixed width is not auto-sized, even though
// setFixedSize() often leaves its height at -1.
bool GraphicsTextItem::isAutoSized() const
{
    const QSizeF size = fixedSize();
    return size.width() == -1 && size.height() == -1;
}

// The larger of the fixed and the laid-out size, side by side. An unset -1 loses to the document:
// fixed at 300 by -1 with text of 120 by 48, the result is 300 by 48. Without a control an unset
// side gives 0.
QSizeF GraphicsTextItem::contentSize() const
{
    const QSizeF fixed = fixedSize();
    const QSizeF doc = m_control ? m_control->size() : QSizeF(0, 0);
    return QSizeF(std::max(fixed.width(), doc.width()), std::max(fixed.height(), doc.height()));
}

// --- control lifecycle ---

void GraphicsTextItem::ensureControl()
{
    // Repeated calls are harmless: the control is made and the pending values are replayed once.
    if (m_control)
        return;
    m_control = new TextEditControl(this);
    QTextDocument* doc = m_control->document();
    QFont font = doc->defaultFont();
    // Text without a size of its own is shown at this size; a pending font size is applied further
    // down.
    font.setPixelSize(22);
    doc->setDefaultFont(font);

    // Direct connections run the handlers inside the control's own call. Size and caches are thus
    // up to date when that call returns, and m_sizing works: a queued size report would arrive
    // after the flag was cleared.
    connect(m_control, &TextEditControl::updateRequest, this, &GraphicsTextItem::onUpdateRequest, Qt::DirectConnection);
    connect(m_control, &TextEditControl::documentSizeChanged, this, &GraphicsTextItem::updateGeometry,
            Qt::DirectConnection);
    connect(
        m_control, &TextEditControl::textChanged, this,
        [this] {
            clearRenderCache();
            m_displayNameCache.clear();
            Q_EMIT textChanged();
        },
        Qt::DirectConnection);
    connect(m_control, &TextEditControl::currentCharFormatChanged, this, &GraphicsTextItem::currentCharFormatChanged,
            Qt::DirectConnection);
    connect(
        m_control, &TextEditControl::cursorPositionChanged, this,
        [this] {
            // These colours belong to the selection they were set on and must not tint the next
            // one.
            m_selectionTextColor = QColor();
            m_selectionHighlightColor = QColor();
            Q_EMIT cursorPositionChanged();
        },
        Qt::DirectConnection);
    connect(m_control, &TextEditControl::selectionChanged, this, &GraphicsTextItem::selectionChanged,
            Qt::DirectConnection);
    connect(m_control, &TextEditControl::cursorVisibilityRequested, this, &GraphicsTextItem::cursorVisibilityRequested,
            Qt::DirectConnection);
    // A picture decoded on a worker arrives after the note was drawn without it.
    if (auto* restricted = qobject_cast<RestrictedTextDocument*>(doc)) {
        connect(restricted, &RestrictedTextDocument::pictureDecoded, this, [this] {
            clearRenderCache();
            update();
        });
    }
    connect(doc, &QTextDocument::undoCommandAdded, this, &GraphicsTextItem::undoCommandAdded, Qt::DirectConnection);
    connect(doc, &QTextDocument::contentsChanged, this, &GraphicsTextItem::contentsChanged, Qt::DirectConnection);

    // The document had a size before the signals were connected, so it is taken over here by hand.
    updateGeometry();

    // The order matters. The text comes first, since font size and colour are applied to the text
    // present at that moment; the fixed size comes last, since it is measured against the finished
    // text and its margin.
    if (!m_pendingHtml.isEmpty()) {
        setHtml(m_pendingHtml);
        m_pendingHtml.clear();
    } else if (!m_pendingPlainText.isEmpty()) {
        setPlainText(m_pendingPlainText);
        m_pendingPlainText.clear();
    }
    if (m_pendingFontSize >= 0)
        setFontSize(m_pendingFontSize);
    if (m_pendingStyle != m_style)
        setNoteStyle(m_pendingStyle, false);
    if (m_pendingTextColor.isValid())
        setTextColor(m_pendingTextColor);
    if (m_pendingFixedSize.width() != -1 || m_pendingFixedSize.height() != -1)
        setFixedSize(m_pendingFixedSize);
    // Filling the note is its starting state: without this, the first undo would empty it again.
    doc->clearUndoRedoStacks();
}

void GraphicsTextItem::onUpdateRequest(const QRectF& rect)
{
    // An invalid rectangle asks for a full repaint. A valid one is in the control's coordinates,
    // like m_rect here, and is ignored when it lies outside the note.
    if (!rect.isValid() || rect.intersects(m_rect))
        update();
}

void GraphicsTextItem::updateGeometry()
{
    if (m_sizing)
        return;
    // The framework has to hear of the change while boundingRect() still gives the old size;
    // otherwise its index keeps a stale area and traces remain on the canvas.
    prepareGeometryChange();
    const QRectF old = m_rect;
    m_rect.setSize(contentSize());
    if (sizeDiffers(old.size(), m_rect.size())) {
        clearRenderCache();
        Q_EMIT geometryChanged();
    }
    update();
}

bool GraphicsTextItem::isEditing() const
{
    // The flag itself is the editing state, with no field beside it, so input methods are accepted
    // just while the note is edited.
    return flags() & ItemAcceptsInputMethod;
}

void GraphicsTextItem::setEditing(bool editing)
{
    // Without a real change the control is not given or denied focus a second time.
    if (isEditing() == editing)
        return;
    setFlag(ItemAcceptsInputMethod, editing);
    if (m_control)
        m_control->setFocus(editing, Qt::TabFocusReason);
    update();
}

void GraphicsTextItem::setRenderCacheEnabled(bool enabled)
{
    // Switching the cache off frees the images and, through invalidateCache(), also clears the
    // text selection.
    if (m_renderCacheEnabled && !enabled)
        invalidateCache();
    m_renderCacheEnabled = enabled;
}

// A null image marks a band as not drawn; bandImage() draws it again when it is next needed.
void GraphicsTextItem::clearRenderCache()
{
    for (QImage& image : m_cache)
        image = QImage();
}

// Goes further than clearRenderCache(): the derived name is forgotten and the text selection is
// cleared. Changes that must leave the selection alone call the other one.
void GraphicsTextItem::invalidateCache()
{
    clearRenderCache();
    m_displayNameCache.clear();
    if (m_control)
        m_control->clearSelection();
}

// Not kept pending: without a control the sheet is dropped. QTextDocument applies it to markup set
// afterwards, not to text already there.
void GraphicsTextItem::setDefaultStyleSheet(const QString& styleSheet)
{
    if (m_control)
        document()->setDefaultStyleSheet(styleSheet);
}

// An auto-sized note of 1200 by 40 is fixed at 800 wide. Its text then wraps to at least the old
// height, so setFixedSize() leaves the height to the text.
void GraphicsTextItem::limitAutoWidth()
{
    if (isAutoSized() && boundingRect().width() > MaxAutoWidthGrowth)
        setFixedSize(QSizeF(MaxAutoWidthGrowth, boundingRect().height()));
}

void GraphicsTextItem::saveTextCursor()
{
    if (m_control)
        m_control->saveCursor();
}

void GraphicsTextItem::restoreTextCursor()
{
    if (m_control)
        m_control->restoreCursor();
}

bool GraphicsTextItem::isEmpty() const
{
    return m_control ? m_control->isBlank() : m_pendingHtml.isEmpty() && m_pendingPlainText.isEmpty();
}

// --- operations on the control ---

QTextDocument* GraphicsTextItem::document() const
{
    return m_control ? m_control->document() : nullptr;
}

QString GraphicsTextItem::anchorAt(const QPointF& scenePos) const
{
    // From the scene to the item, then to the control. The control must exist here, as in the
    // other operations that reach it without a check.
    return m_control->anchorAt(mapFromScene(scenePos) + controlOffset());
}

QRectF GraphicsTextItem::cursorSceneRect() const
{
    // The way back: from the control to the item, then to the scene. The rectangle is null while
    // there is no control.
    return m_control ? mapRectToScene(m_control->cursorRect().translated(-controlOffset())) : QRectF();
}

QTextBlock GraphicsTextItem::blockWithMarkerAt(const QPointF& scenePos) const
{
    return m_control->blockWithMarkerAt(mapFromScene(scenePos) + controlOffset());
}

void GraphicsTextItem::toggleCheckbox(const QTextBlock& block)
{
    m_control->toggleCheckState(block);
}

void GraphicsTextItem::selectAll()
{
    m_control->selectAll();
}

QString GraphicsTextItem::selectedText() const
{
    return m_control->selectedText();
}

void GraphicsTextItem::copy()
{
    m_control->copy();
}

void GraphicsTextItem::cut()
{
    m_control->cut();
}

bool GraphicsTextItem::paste()
{
    return pasteRoutine(false);
}

bool GraphicsTextItem::pastePlainText()
{
    return pasteRoutine(true);
}

bool GraphicsTextItem::pasteRoutine(bool plain)
{
    // Size, transform and fixed size are taken before the paste, as the undo item below has to
    // restore the state from before it.
    const QRectF oldRect = boundingRect();
    const QTransform oldTransform = transform();
    const QSizeF oldFixedSize = m_fixedSize;
    const bool pasted = plain ? m_control->pastePlainText() : m_control->paste();
    const QRectF newRect = boundingRect();
    // A fixed width already holds the pasted text, so just a note that sizes itself needs
    // limiting.
    if (newRect == oldRect || !isAutoSized())
        return pasted;
    if (newRect.width() - oldRect.width() > MaxAutoWidthGrowth) {
        // Joined to the paste, so that undoing the paste also gives the old size back.
        QTextCursor cursor = m_control->textCursor();
        cursor.joinPreviousEditBlock();
        // Growing from 200 to 1500 is more than 800, so the note is fixed at 1000 wide and the
        // text wraps; growing to 900 would be left alone.
        setFixedSize(QSizeF(oldRect.width() + MaxAutoWidthGrowth, newRect.height()));
        document()->appendUndoItem(new NoteSizeUndoItem(this, oldFixedSize, oldTransform));
        cursor.endEditBlock();
    }
    return pasted;
}

void GraphicsTextItem::copyFormat()
{
    m_control->copyFormat();
}

void GraphicsTextItem::pasteFormat()
{
    m_control->pasteFormat();
}

void GraphicsTextItem::clearFormatting()
{
    m_control->clearFormatting();
}

void GraphicsTextItem::clearUndoRedoStacks()
{
    m_control->clearUndoRedoStacks();
}

void GraphicsTextItem::applyToAllText(const std::function<void()>& function)
{
    m_control->applyToAll(function);
}

QTextBlockFormat GraphicsTextItem::blockFormat() const
{
    return m_control->blockFormat();
}

QTextCharFormat GraphicsTextItem::charFormat() const
{
    return m_control->charFormat();
}

int GraphicsTextItem::listStyle() const
{
    return m_control->listStyle();
}

void GraphicsTextItem::setListStyle(int style)
{
    // A style outside 0 to 3 leaves the list as it is.
    if (style >= 0 && style <= 3)
        m_control->setListStyle(style);
}

void GraphicsTextItem::indent()
{
    m_control->indent();
}

void GraphicsTextItem::unindent()
{
    m_control->unindent();
}

void GraphicsTextItem::setBold(bool bold)
{
    m_control->setBold(bold);
}

void GraphicsTextItem::setItalic(bool italic)
{
    m_control->setItalic(italic);
}

void GraphicsTextItem::setUnderline(bool underline)
{
    m_control->setUnderline(underline);
}

void GraphicsTextItem::setStrikeOut(bool strikeOut)
{
    m_control->setStrikeOut(strikeOut);
}

void GraphicsTextItem::setSelectionFont(const QFont& font)
{
    m_control->setFont(font);
}

void GraphicsTextItem::setSelectionFontSize(int pixelSize)
{
    m_control->setFontPixelSize(pixelSize);
}

void GraphicsTextItem::setLink(const QString& target, const QColor& color)
{
    m_control->setLink(target, color);
}

void GraphicsTextItem::setAlignment(Qt::Alignment alignment)
{
    // The text already fills the height passed below, so setFixedSize() fixes just the width and
    // the note can still grow downwards.
    m_control->setAlignment(alignment);
    // Centred or right-aligned text needs a width to align in: the current one is kept.
    if (isAutoSized() && alignment != Qt::AlignLeft)
        setFixedSize(contentSize());
}

void GraphicsTextItem::setForegroundColor(const QColor& color)
{
    m_control->setTextColor(color);
    // drawNote() paints selected text in this colour, so that the choice shows while the selection
    // covers it. Stored after the control's call, because a cursorPositionChanged sent during that
    // call would clear it.
    m_selectionTextColor = color;
}

void GraphicsTextItem::setHighlightColor(const QColor& color)
{
    m_control->setTextHighlightColor(color);
    m_selectionHighlightColor = color;
}

void GraphicsTextItem::clearSelectionColors()
{
    // Invalid colours make drawNote() fall back to the palette's own selection colours.
    m_selectionTextColor = QColor();
    m_selectionHighlightColor = QColor();
}

void GraphicsTextItem::normalizeRange(int start, int end)
{
    m_control->normalizeFormats(start, end);
}

// --- events ---

void GraphicsTextItem::forwardEvent(QEvent* event, bool ignore)
{
    // Outside editing the control does not see the event. The offset tells it where its origin
    // lies within the item.
    if (isEditing() && m_control)
        m_control->processEvent(event, controlOffset(), nullptr);
    // Set last, so it overrides whatever the control decided about the event.
    event->setAccepted(!ignore);
}

bool GraphicsTextItem::sceneEvent(QEvent* event)
{
    // While editing, key presses go straight to the text and count as handled, whatever the
    // control does with them; the base class does not get to act on them.
    if (isEditing() && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return GraphicsItem::sceneEvent(event);
}

void GraphicsTextItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // Sent before the control acts, so listeners still find the note as it was before the input.
    Q_EMIT inputAboutToBeHandled();
    forwardEvent(event, false);
}

void GraphicsTextItem::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    forwardEvent(event, false);
}

void GraphicsTextItem::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    forwardEvent(event, false);
}

void GraphicsTextItem::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    forwardEvent(event, true);
}

void GraphicsTextItem::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    Q_EMIT inputAboutToBeHandled();
    // While editing, the control gets the drop and the event ends up ignored; otherwise the text
    // is untouched and the event ends up accepted.
    forwardEvent(event, isEditing());
}

void GraphicsTextItem::focusInEvent(QFocusEvent* event)
{
    forwardEvent(event, false);
}

void GraphicsTextItem::focusOutEvent(QFocusEvent* event)
{
    forwardEvent(event, false);
}

void GraphicsTextItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    forwardEvent(event, false);
}

void GraphicsTextItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    forwardEvent(event, false);
}

void GraphicsTextItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    forwardEvent(event, false);
}

void GraphicsTextItem::keyPressEvent(QKeyEvent* event)
{
    Q_EMIT inputAboutToBeHandled();
    forwardEvent(event, false);
}

void GraphicsTextItem::keyReleaseEvent(QKeyEvent* event)
{
    // A release types nothing; it is often that of a shortcut whose press opened something on
    // the note (the colour selector of Ctrl+T), which it must not close again.
    forwardEvent(event, false);
}

void GraphicsTextItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    Q_EMIT inputAboutToBeHandled();
    forwardEvent(event, false);
}

void GraphicsTextItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    forwardEvent(event, false);
}

void GraphicsTextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    Q_EMIT inputAboutToBeHandled();
    forwardEvent(event, false);
}

void GraphicsTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    Q_EMIT inputAboutToBeHandled();
    forwardEvent(event, false);
}

void GraphicsTextItem::inputMethodEvent(QInputMethodEvent* event)
{
    forwardEvent(event, false);
}

QVariant GraphicsTextItem::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (!m_control)
        return QVariant();
    QVariant value = m_control->inputMethodQuery(query, QVariant());
    // The control lays the text out from its own origin, drawn shifted to the note's centre: an
    // input method would open its candidate window half a note away from the cursor.
    if (value.userType() == QMetaType::QRectF)
        value = value.toRectF().translated(-controlOffset());
    return value;
}

QVariant GraphicsTextItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The note has left its scene: the images free their memory, and the derived name is forgotten
    // because it was shortened with that scene's font.
    if (change == ItemSceneHasChanged && !value.value<QGraphicsScene*>())
        invalidateCache();
    return GraphicsItem::itemChange(change, value);
}

// --- painting ---

QSize GraphicsTextItem::renderCacheSize() const
{
    // Five pixels per unit, cut down to a pixel budget with the proportions kept. A note of 200 by
    // 100 would need 1000 by 500; with a limit of 100000 the height becomes the root of 50000,
    // rounded down to 223, and the width 446. The product is taken in 64 bits, as the sides of a
    // huge note would overflow an int.
    QSize size = m_rect.size().toSize() * 5.0;
    GraphicsScene* scene = graphicsScene();
    const qint64 limit = scene && scene->largeNoteCache() ? 100000 : 1000;
    if (size.height() > 0 && qint64(size.width()) * size.height() > limit) {
        const double ratio = double(size.width()) / size.height();
        const int height = int(std::sqrt(limit / ratio));
        size = QSize(int(height * ratio), height);
    }
    return size;
}

void GraphicsTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    GraphicsScene* scene = graphicsScene();
    // The text colour is a default put into the palette by drawNote(); text with a colour of its
    // own keeps it.
    m_paintTextColor = scene ? scene->itemPlaceholderTextColor() : QColor();
    m_paintBackgroundColor = m_backgroundColor;
    if (!m_paintBackgroundColor.isValid() && scene)
        m_paintBackgroundColor = scene->itemBackgroundColor();

    const qreal savedOpacity = painter->opacity();
    painter->setOpacity(itemOpacity());

    const QTransform world = painter->worldTransform();
    // One screen pixel in the item's units, 0.5 at a zoom of 2. The exposed area is widened by it
    // on every side.
    const double pixel = scalePart(world).inverted().map(QPointF(1, 0)).x();
    const QRectF base = option ? option->exposedRect : boundingRect();
    const QRectF exposed = base.adjusted(-pixel, -pixel, pixel, pixel);

    const double lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(world);
    const QSize cacheSize = renderCacheSize();
    // The greatest zoom the largest image can serve: 446 pixels for 200 units give 2.23. Beyond it
    // the image would be enlarged and blurred.
    const double maxScale = m_rect.width() > 0 ? cacheSize.width() / m_rect.width() : 0;

    if (!m_control) {
        // Not shown before ensureControl(); nothing to draw beyond the outline.
    } else if (!m_renderCacheEnabled || isEditing() || lod > maxScale || cacheSize.isEmpty()) {
        // Drawn directly while editing, since each key would outdate an image, and also when the
        // cache is off, too small for the zoom or has no area.
        drawNote(painter, exposed, true, widget);
    } else {
        // The images have both colours painted in, so a change of the scene's colours is noticed
        // here without anyone having to announce it.
        if (m_paintTextColor != m_cachedTextColor || m_paintBackgroundColor != m_cachedBackgroundColor) {
            clearRenderCache();
            m_cachedTextColor = m_paintTextColor;
            m_cachedBackgroundColor = m_paintBackgroundColor;
        }
        // Images are shared by ranges of zoom instead of being drawn anew for each step. With a
        // maxScale of 2.23, a zoom of 0.8 takes band 2, 200 pixels wide for 200 units, and a zoom
        // of 1.5, being above half of 2.23, takes band 0 with the full 446.
        int band = 0;
        double divisor = 1;
        if (lod < 0.6) {
            band = 3;
            divisor = 0.6 * maxScale;
        } else if (lod < 1.0) {
            band = 2;
            divisor = maxScale;
        } else if (const double half = 0.5 * maxScale; lod < half) {
            band = 1;
            divisor = half;
        }
        const QImage& image = bandImage(band, divisor, maxScale, painter, widget);
        // The image's width counts device pixels, as the source rectangle must: 400 pixels for 200
        // units on a screen of ratio 2 give 2.
        const double scale = image.width() / m_rect.width();
        // The image begins at the note's corner, the exposed area counts from its centre.
        const QRectF moved = exposed.translated(controlOffset());
        const QRectF source(moved.x() * scale, moved.y() * scale, moved.width() * scale, moved.height() * scale);
        painter->drawImage(exposed, image, source);
    }

    // Restored before the outline is drawn, so that a faint note still shows its selection at full
    // strength.
    painter->setOpacity(savedOpacity);
    paintSelectionOutline(painter);
}

// Draws the band's image on first use and returns the one kept in m_cache afterwards;
// clearRenderCache() is what makes it draw again.
QImage& GraphicsTextItem::bandImage(int band, double divisor, double maxScale, const QPainter* painter,
                                    QWidget* widget)
{
    QImage& image = m_cache[band];
    if (!image.isNull())
        return image;
    const QSize cacheSize = renderCacheSize();
    const double ratio = widget ? widget->devicePixelRatioF() : 1.0;
    const QSizeF logical(std::round(cacheSize.width() / divisor), std::round(cacheSize.height() / divisor));
    image = QImage(QSize(int(std::round(logical.width() * ratio)), int(std::round(logical.height() * ratio))),
                   QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened: the painter then works in logical units, and the scale
    // below needs no factor for the screen.
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, and those outside the rounded corners are not painted
    // over.
    image.fill(Qt::transparent);
    QPainter imagePainter(&image);
    imagePainter.setRenderHints(painter->renderHints());
    imagePainter.scale(maxScale / divisor, maxScale / divisor);
    // No shift is needed, as the image's origin and the control's are both the note's top left
    // corner.
    drawNote(&imagePainter, m_rect, false, widget);
    return image;
}

void GraphicsTextItem::drawNote(QPainter* painter, const QRectF& clip, bool translate, QWidget* widget)
{
    painter->save();
    // Set before the shift, while the painter still uses the caller's coordinates; controlClip is
    // the same area in the control's.
    painter->setClipRect(clip, Qt::ReplaceClip);
    QRectF controlClip = clip;
    if (translate) {
        painter->translate(-controlOffset());
        controlClip.translate(controlOffset());
    }
    if (m_paintBackgroundColor.isValid()) {
        const QTransform t = painter->transform();
        // The length of the transformed x unit, which stays right when the note is rotated.
        const double sx = std::hypot(t.m11(), t.m12());
        const double radius = m_style == Compact ? 8 : 4;
        // Zoomed in, the corners keep their size on screen: a radius of 4 at a zoom of 2 becomes 2
        // units, again 4 pixels. Zoomed out to 0.5 it stays at 4 units, so the corners shrink with
        // the note.
        const double r = sx > 0 ? std::min(radius / sx, radius) : radius;
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(m_paintBackgroundColor));
        painter->drawRoundedRect(m_rect, r, r);
        painter->setBrush(Qt::NoBrush);
    }
    QPalette palette = widget ? widget->palette() : m_control->palette();
    if (m_paintTextColor.isValid())
        palette.setColor(QPalette::All, QPalette::Text, m_paintTextColor);
    if (m_selectionTextColor.isValid())
        palette.setColor(QPalette::All, QPalette::HighlightedText, m_selectionTextColor);
    if (m_selectionHighlightColor.isValid())
        palette.setColor(QPalette::All, QPalette::Highlight, m_selectionHighlightColor);
    // Given to the control before every drawing, since the colours depend on the scene, the widget
    // and the current selection.
    m_control->setPalette(palette);
    m_control->drawContents(painter, controlClip);
    painter->restore();
}

#include "moc_GraphicsTextItem.cpp"
