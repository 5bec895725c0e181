/*
 * Applies formatting to a whole selection of notes, each change as one command. setItems() takes
 * the notes and refresh() loads the controls from the last of them, again after commands have run.
 * The buttons and boxes go through changeNotes(), which builds the command, changes the notes and
 * executes it, in that order. Colours take a longer path: updateColor() previews them live under
 * one pending command, which applyColor() executes on commit. Both paths share m_items, so a
 * preview has to be committed before that list changes or another command starts.
 */
#include "tools/MultiNoteToolbar.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "commands/TextBackgroundColorChangeCommand.h"
#include "commands/TextHtmlChangeCommand.h"
#include "commands/TextStyleChangeCommand.h"
#include "core/TrString.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "editors/ColorUtils.h"
#include "editors/FontComboBox.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsTextItem.h"
#include "widgets/ComboBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace {
const TrString multiNoteCategory("Note", QT_TRANSLATE_NOOP("Note", "Multi Note"));

// An action of the toolbar with the default binding of the trigger type and no condition; none
// has a default key.
Action* createMultiNoteAction(MultiNoteToolbar* toolbar, const char* name, const TrString& text,
                              const TrString& description, int flags, const char* icon = nullptr)
{
    Action* action = ActionHandler::instance()->createAction(QString::fromLatin1(name), text, description, toolbar,
                                                             ActionBinding(TriggerAction), ActionCondition(),
                                                             Action::ActionFlags(flags), multiNoteCategory);
    if (icon)
        action->setIconPath(QString::fromLatin1(icon));
    return action;
}

// The colour that copying formatting put beside the character format, if it is one.
QColor clipboardColor()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasColor())
        return QColor();
    // Colour data travels as a QVariant that may hold something other than a colour. The invalid
    // QColor returned then tells pasteFormatting() to leave the backgrounds alone.
    const QVariant value = data->colorData();
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor();
}
}

MultiNoteToolbar::MultiNoteToolbar(QWidget* parent, OverlayLayoutProvider* provider, CommandHandler* commandHandler)
    : NoteToolbar(parent, provider, commandHandler)
{
    setFadeMode(OnIdle);
    createActions();
}

MultiNoteToolbar::~MultiNoteToolbar() = default;

void MultiNoteToolbar::createActions()
{
    // Neither this action nor the paste action gets a button in buildRow(); both work through
    // their triggered signal.
    m_copyFormattingAction =
        createMultiNoteAction(this, "Multi Copy formatting", Tr("Action", "Copy text formatting"), TrString(), 3);
    connect(m_copyFormattingAction, &QAction::triggered, this, &MultiNoteToolbar::copyFormatting);
    m_pasteFormattingAction =
        createMultiNoteAction(this, "Multi Paste formatting", Tr("Action", "Paste text formatting"), TrString(), 3);
    connect(m_pasteFormattingAction, &QAction::triggered, this, &MultiNoteToolbar::pasteFormatting);

    m_textColorAction = createMultiNoteAction(this, "Multi Change Text Foreground Color", Tr("Note", "Text color"),
                                              TrString(), 1, ":/icons/text_color.svg");
    m_highlightColorAction =
        createMultiNoteAction(this, "Multi Change Text Highlight Color", Tr("Note", "Text highlight color"),
                              TrString(), 1, ":/icons/text_highlight_color.svg");
    m_backgroundColorAction =
        createMultiNoteAction(this, "Multi Change Text Background Color", Tr("Note", "Text background color"),
                              TrString(), 1, ":/icons/text_background_color.svg");
    for (auto [action, type] : {std::pair{m_textColorAction, TextColor}, std::pair{m_highlightColorAction, HighlightColor},
                                std::pair{m_backgroundColorAction, BackgroundColor}}) {
        // Copied into a plain variable because a structured binding cannot be captured by a lambda
        // in C++17.
        const ColorType kind = type;
        connect(action, &QAction::triggered, this, [this, kind] { openColorSelector(kind); });
    }

    // Builds a checkable action around one of the note's bool setters. The signal passes the state
    // after the click, and every note is set to that state rather than toggled on its own: with
    // one bold and one plain note, a click that checks the action makes both bold.
    const auto style = [this](const char* name, const TrString& text, const TrString& description, const char* icon,
                              void (GraphicsTextItem::*set)(bool)) {
        Action* action = createMultiNoteAction(this, name, text, description, 1, icon);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, set](bool checked) {
            changeAllText([set, checked](GraphicsTextItem* note) { (note->*set)(checked); });
        });
        return action;
    };
    m_boldAction = style("Multi Toggle Bold Text", Tr("Note", "Bold"), Tr("Note", "Toggle bold text"),
                         ":/icons/font_bold.svg", &GraphicsTextItem::setBold);
    m_italicAction = style("Multi Toggle Italic Text", Tr("Note", "Italic"), Tr("Note", "Toggle italic text"),
                           ":/icons/font_italic.svg", &GraphicsTextItem::setItalic);
    m_underlineAction = style("Multi Toggle Underline Text", Tr("Note", "Underline"),
                              Tr("Note", "Toggle text underline"), ":/icons/font_underline.svg",
                              &GraphicsTextItem::setUnderline);
    m_strikeOutAction = style("Multi Toggle Strikethrough Text", Tr("Note", "Strikethrough"),
                              Tr("Note", "Toggle text strikethrough"), ":/icons/font_strikethrough.svg",
                              &GraphicsTextItem::setStrikeOut);

    m_clearFormattingAction = createMultiNoteAction(this, "Multi Clear Text Formatting", Tr("Note", "Clear formatting"),
                                                    Tr("Note", "Clear text formatting"), 1,
                                                    ":/icons/text_clear_format.svg");
    connect(m_clearFormattingAction, &QAction::triggered, this,
            [this] { changeAllText([](GraphicsTextItem* note) { note->clearFormatting(); }); });

    // Its button opens the settings popup.
    m_settingsAction =
        createMultiNoteAction(this, "Note settings", Tr("Note", "Settings"), TrString(), 0, ":/yf/icons/cog.svg");
}

void MultiNoteToolbar::buildRow()
{
    NoteToolbar::buildRow();
    // textActivated and activated fire only when the user picks an entry, not when code sets the
    // box. The values refresh() puts into the controls therefore do not come back as changes to
    // the notes.
    connect(fontSizeBox(), &QComboBox::textActivated, this, [this](const QString& text) {
        // Text that is not a number gives 0 and changes nothing, though the focus still goes back.
        // A fraction is cut off before the conversion to pixels, so 10.5 counts as 10 points.
        const float points = text.toFloat();
        if (points > 0) {
            const int pixels = pointSizeToPixelSize(int(points));
            changeAllText([pixels](GraphicsTextItem* note) { note->setSelectionFontSize(pixels); });
        }
        giveFocusBack();
    });
    connect(fontFamilyBox(), &QComboBox::textActivated, this, [this](const QString& family) {
        // A size and weight of -1 are not marked as set in the QFont, so it asks for a family
        // only.
        const QFont font(family, -1, -1, false);
        changeAllText([font](GraphicsTextItem* note) { note->setSelectionFont(font); });
        giveFocusBack();
    });
    // The entry's index is cast straight to NoteStyle, so the box must list the styles in the
    // order of the enum's values.
    connect(styleBox(), &QComboBox::activated, this, [this](int index) {
        // Not undoable in the note's own text history: the command alone takes it back.
        changeNotes<TextStyleChangeCommand>(
            [index](GraphicsTextItem* note) { note->setNoteStyle(GraphicsTextItem::NoteStyle(index), false); });
    });

    addColorAndStyleButtons(m_textColorAction, m_highlightColorAction, m_backgroundColorAction);
    addWidget(fontSizeBox());
    addWidget(fontFamilyBox());
    // Narrowed, the toolbar keeps the items so far and moves the rest into its overflow.
    setMaxVisibleButtons(8);
    addAction(m_strikeOutAction);
    addSeparator();
    addWidget(styleBox());
    addSeparator();
    addAction(m_clearFormattingAction);
    addSeparator();
    addAction(m_settingsAction, settingsPopup());
}

void MultiNoteToolbar::setItems(const QList<GraphicsTextItem*>& notes)
{
    // Done before the comparison, so that a colour being previewed is committed even when the same
    // notes are set again.
    colorSelector()->commitColor();
    colorSelector()->acceptSelection();
    if (notes == m_items)
        return;
    forgetItems();
    if (notes.isEmpty()) {
        // The notes are already forgotten here, so the base version is enough.
        ViewToolbar::hideToolbar();
        return;
    }
    m_items = notes;
    ensureRow();
    // Lasts until forgetItems() cuts it, so the controls follow commands only while the toolbar
    // has notes.
    if (CommandHandler* handler = commandHandler())
        m_refreshAfterCommands = connect(handler, &CommandHandler::commandsExecuted, this, &MultiNoteToolbar::refresh,
                                         Qt::UniqueConnection);
    refresh();
    showToolbar();
}

void MultiNoteToolbar::hideToolbar()
{
    forgetItems();
    ViewToolbar::hideToolbar();
}

// The list must be emptied last: the commit caused by closing the selector ends in applyColor(),
// which still walks m_items to switch the render caches back on. With no notes held it does
// nothing, so it can be called repeatedly.
void MultiNoteToolbar::forgetItems()
{
    if (m_items.isEmpty())
        return;
    // Closing commits a colour still previewed, to the notes it was previewed on.
    colorSelector()->closeSelector();
    disconnect(m_refreshAfterCommands);
    m_refreshAfterCommands = {};
    m_items.clear();
}

void MultiNoteToolbar::refresh()
{
    if (m_items.isEmpty())
        return;
    GraphicsTextItem* note = m_items.last();
    // Stays a default format when the note has no document; the controls then show that format's
    // values.
    QTextCharFormat format;
    if (QTextDocument* document = note->document()) {
        QTextCursor cursor(document);
        // Skips leading blanks and empty lines, since a paragraph separator counts as a space too.
        // For two spaces followed by Hi the cursor goes from 0 to 2, and the step below takes it
        // to 3, where charFormat() reports the H. At the end of a blank text movePosition() fails,
        // which ends the loop.
        while (document->characterAt(cursor.position()).isSpace() && cursor.movePosition(QTextCursor::NextWord)) {
        }
        // Inside a line a cursor reports the character before it, the space; the first word
        // starts after it.
        if (!cursor.atBlockStart() && !cursor.atBlockEnd())
            cursor.movePosition(QTextCursor::NextCharacter);
        format = cursor.charFormat();
    }
    setColorsFromFormat(format, note->backgroundColor(), true);
    setFontControls(format.font());
    setStyleIndex(note->noteStyle());
}

template <typename Command>
bool MultiNoteToolbar::changeNotes(const std::function<void(GraphicsTextItem*)>& change)
{
    CommandHandler* handler = commandHandler();
    if (!handler || m_items.isEmpty())
        return false;
    // A colour still previewed is recorded first, from the notes as the preview left them, so
    // that its step does not take in this change too.
    colorSelector()->commitColor();
    const QUuid before = handler->cursorId();
    // Must be created before the loop below, because its constructor reads the state that undo
    // returns to. execute() takes the command over, so it is not deleted here.
    auto* command = new Command(m_items);
    connect(command, &BaseCommand::commandMessage, handler, &CommandHandler::commandMessage);
    for (GraphicsTextItem* note : std::as_const(m_items)) {
        // A note without a control is left unchanged but remains in the command's list.
        if (note->hasControl())
            change(note);
    }
    handler->execute(command);
    // pasteFormatting() relies on this comparison to learn whether a step was really added.
    return handler->cursorId() != before;
}

bool MultiNoteToolbar::changeAllText(const std::function<void(GraphicsTextItem*)>& change)
{
    // Running the change inside applyToAllText() is what lets setters meant for a selection, such
    // as setSelectionFontSize(), reach the whole text.
    return changeNotes<TextHtmlChangeCommand>([&change](GraphicsTextItem* note) {
        note->applyToAllText([&change, note] { change(note); });
    });
}

void MultiNoteToolbar::giveFocusBack()
{
    // After a choice the combo box would otherwise keep the keyboard focus and take the next keys.
    if (parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

void MultiNoteToolbar::copyFormatting()
{
    if (m_items.isEmpty() || !m_items.first()->hasControl())
        return;
    GraphicsTextItem* first = m_items.first();
    first->copyFormat();
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* data = new QMimeData;
    const QString format = QStringLiteral("brimlow/textformat");
    // setMimeData() replaces everything on the clipboard, so the character format that
    // copyFormat() just put there is carried over into the new data, next to the colour. It has to
    // be read before that call, which may destroy the old data.
    if (const QMimeData* copied = clipboard->mimeData(QClipboard::Clipboard))
        data->setData(format, copied->data(format));
    data->setColorData(first->backgroundColor());
    // The clipboard takes ownership of data.
    clipboard->setMimeData(data, QClipboard::Clipboard);
}

void MultiNoteToolbar::pasteFormatting()
{
    // Text and background need different command types, so a paste makes up to two steps. Without
    // a colour on the clipboard the text step stands alone.
    const bool textRecorded = changeAllText([](GraphicsTextItem* note) { note->pasteFormat(); });
    const QColor color = clipboardColor();
    if (!color.isValid())
        return;
    const bool backgroundRecorded = changeNotes<TextBackgroundColorChangeCommand>(
        [color](GraphicsTextItem* note) { note->setBackgroundColor(color); });
    // Joined only when both are steps of their own: a step that changed nothing left no group,
    // and the join would merge the other into an unrelated earlier step.
    if (textRecorded && backgroundRecorded)
        commandHandler()->joinLastCommandGroup();
}

void MultiNoteToolbar::updateColor(const QColor& color, ColorType type)
{
    if (m_items.isEmpty())
        return;
    CommandHandler* handler = commandHandler();
    // Only the first update of a choice creates the command, before any note is touched, so it
    // holds the original state. Dragging through ten colours thus leaves one command, which undoes
    // to the colour before the drag.
    if (!m_pendingColorCommand && handler) {
        if (type == BackgroundColor)
            m_pendingColorCommand = std::make_unique<TextBackgroundColorChangeCommand>(m_items);
        else
            m_pendingColorCommand = std::make_unique<TextHtmlChangeCommand>(m_items);
        connect(m_pendingColorCommand.get(), &BaseCommand::commandMessage, handler, &CommandHandler::commandMessage);
    }
    for (GraphicsTextItem* note : std::as_const(m_items)) {
        // The background belongs to the note itself, so it is set without a control and without
        // touching the render cache.
        if (type == BackgroundColor) {
            note->setBackgroundColor(color);
            continue;
        }
        if (!note->hasControl())
            continue;
        // Stays off while the colour is previewed; applyColor() switches it on again.
        note->setRenderCacheEnabled(false);
        if (type == TextColor)
            note->applyToAllText([note, color] { note->setForegroundColor(color); });
        else
            note->applyToAllText([note, color] { note->setHighlightColor(color); });
    }
}

// release() hands the command to the handler and empties the member, so the next choice starts a
// new one. A pending command exists only if updateColor() found a handler, which is why the
// handler is not checked here.
void MultiNoteToolbar::applyColor(const QColor&, const QColor&, ColorType type)
{
    // The notes already show the last live colour, which is the committed one.
    if (m_pendingColorCommand)
        commandHandler()->execute(m_pendingColorCommand.release());
    // A background preview never switched the caches off, so there is nothing to restore.
    if (type == BackgroundColor)
        return;
    for (GraphicsTextItem* note : std::as_const(m_items))
        note->setRenderCacheEnabled(true);
}

#include "moc_MultiNoteToolbar.cpp"
