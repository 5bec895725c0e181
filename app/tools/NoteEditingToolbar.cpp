/*
 * Runs the toolbar for the note whose text is being edited: it creates the actions with their
 * keys, lays them out in a row and applies them to the current note. The method show ties the
 * toolbar to one note by connecting its signals and installing key and mouse filters; detach takes
 * both back. Commands go from an action or box to m_note, and changes return through a queued
 * updateFormatState, which sets checks and boxes. Colour previews change the note itself and are
 * counted as undo steps, so that applying the choice can replace them with one step.
 */
#include "tools/NoteEditingToolbar.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "actions/ConflictingBindingsActionState.h"
#include "actions/KeyFunctions.h"
#include "core/FileUtils.h"
#include "core/Setting.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "editors/ColorUtils.h"
#include "editors/FontComboBox.h"
#include "scene/GraphicsItem.h"
#include "tools/LongPasteGuard.h"
#include "widgets/ComboBox.h"
#include "core/Translator.h"
#include "core/TrString.h"
#include "editors/LinkLineEdit.h"
#include "scene/GraphicsTextItem.h"
#include "scene/NoteBackgroundUndoItem.h"
#include "scene/NoteSizeUndoItem.h"
#include "scene/ToastHandler.h"
#include "scene/ToastOptions.h"
#include "tools/CanvasView.h"
#include "tools/PlatformHandler.h"
#include "widgets/IconButton.h"
#include "widgets/PopupWidget.h"
#include "widgets/ToolbarButton.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QClipboard>
#include <QColor>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cmath>

namespace {
// The id "Note" is also the group name the constructor passes to groupActions and
// addGroupCondition, so the strings must stay the same.
const TrString noteCategory("Note", QT_TRANSLATE_NOOP("Note", "Note"));

// A note action with the default binding of the trigger type, no condition and the "Note"
// category, which also makes it a member of the "Note" action group.
Action* createNoteAction(NoteEditingToolbar* toolbar, const char* name, const TrString& text,
                         const TrString& description, const QKeySequence& key, int flags,
                         const char* icon = nullptr)
{
    Action* action = ActionHandler::instance()->createAction(
        QString::fromLatin1(name), text, description, toolbar,
        key.isEmpty() ? ActionBinding(TriggerAction) : ActionBinding(key, TriggerAction), ActionCondition(),
        Action::ActionFlags(flags), noteCategory);
    if (icon)
        action->setIconPath(QString::fromLatin1(icon));
    return action;
}

// The item a step away from the current one; with none current, a step forward takes the first.
// -1 past either end.
int steppedIndex(const QComboBox* box, int step)
{
    // With 10 items and the last one current, a step of 1 gives 10, which is out of range, so -1
    // is returned. With no current item the index is -1: a step of 1 gives 0, a step of -1 gives
    // -2 and so -1.
    const int next = box->currentIndex() + step;
    return next >= 0 && next < box->count() ? next : -1;
}

QKeySequence keys(QKeyCombination combination)
{
    return QKeySequence(combination);
}
}

// Creates all actions up front, so their keys exist before the row of buttons does. The group
// lookup near the end must stay after the last createNoteAction call: an action created later
// would not be among those handed to the conflict state.
NoteEditingToolbar::NoteEditingToolbar(QWidget* parent, CanvasView* view, OverlayLayoutProvider* provider,
                                       ActionState* editingText, ConflictingBindingsActionState* editingTextConflict,
                                       PlatformHandler* platformHandler, CommandHandler* commandHandler,
                                       ToastHandler* toastHandler)
    : NoteToolbar(parent, provider, commandHandler)
    , m_view(view)
    , m_editingText(editingText)
    , m_editingTextConflict(editingTextConflict)
    , m_platformHandler(platformHandler)
    , m_toastHandler(toastHandler)
{
    createEditingActions();
    createFormattingActions();

    m_linkAction = createNoteAction(this, "Toggle Text Link", Tr("Note", "Insert link"), TrString(),
                                    keys(Qt::CTRL | Qt::Key_K), Action::Customizable, ":/icons/link.svg");
    // Being checkable, the action flips its own check on every trigger, before triggered is sent.
    // toggleLinkPopup flips it back.
    m_linkAction->setCheckable(true);
    connect(m_linkAction, &QAction::triggered, this, [this] { toggleLinkPopup(); });
    // The button closes its dropdown on every change of its action, the trigger's own check change
    // included: connected first, this sees whether the popup was open before that.
    connect(m_linkAction, &QAction::changed, this,
            [this] { m_linkPopupWasOpen = m_linkPopup && m_linkPopup->isVisible(); });

    createFontActions();

    m_settingsAction = createNoteAction(this, "Note settings", Tr("Note", "Settings"), TrString(), QKeySequence(),
                                        0, ":/yf/icons/cog.svg");
    connect(m_settingsAction, &QAction::triggered, this, [] { });

    // The note's actions take their keys from the canvas's only while a note's text is edited.
    ActionHandler* handler = ActionHandler::instance();
    if (m_editingText && m_editingTextConflict) {
        // Each action of the group is registered with the conflict state, and the whole group then
        // needs two conditions at once: text is being edited, and the conflict state is on.
        for (Action* action : handler->groupActions(QStringLiteral("Note")))
            m_editingTextConflict->addAction(action);
        handler->addGroupCondition(QStringLiteral("Note"), ActionCondition(m_editingText, true)
                                                               && ActionCondition(m_editingTextConflict, true));
    }

    // Choosing a colour leaves the note's remembered selection colours once the choice is over.
    connect(colorSelector(), &ColorSelectorCommandManager::selectorClosed, this, [this] {
        if (m_note)
            m_note->clearSelectionColors();
    });

    if (parent) {
        // The translator lives with the parent; the toolbar may go first.
        QPointer<NoteEditingToolbar> self(this);
        new Translator(parent, [self] {
            if (self)
                self->retranslateLinkButtons();
        });
    }
}

// The popup is deleted explicitly. If it went earlier, its destroyed handler has already set the
// pointer to null, and deleting null does nothing.
NoteEditingToolbar::~NoteEditingToolbar()
{
    delete m_linkPopup;
}

// Creates the actions that edit the note's content. Undo and redo go to the note's own document,
// so they step through the text's history. Nearly all go through onNote and so do nothing while no
// note is attached.
void NoteEditingToolbar::createEditingActions()
{
    const int editing = Action::Customizable | Action::GlobalBindable;
    onNote(createNoteAction(this, "Undo", Tr("Action", "Undo"), TrString(), keys(Qt::CTRL | Qt::Key_Z), editing),
           [](GraphicsTextItem* note) { note->document()->undo(); });
    onNote(createNoteAction(this, "Redo", Tr("Action", "Redo"), TrString(), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                            editing),
           [](GraphicsTextItem* note) { note->document()->redo(); });
    onNote(createNoteAction(this, "Copy", Tr("Action", "Copy"), TrString(), keys(Qt::CTRL | Qt::Key_C), editing),
           [](GraphicsTextItem* note) { note->copy(); });
    onNote(createNoteAction(this, "Copy formatting", Tr("Action", "Copy text formatting"), TrString(),
                            keys(Qt::ALT | Qt::SHIFT | Qt::Key_C), editing),
           [](GraphicsTextItem* note) { note->copyFormat(); });
    onNote(createNoteAction(this, "Cut", Tr("Action", "Cut"), TrString(), keys(Qt::CTRL | Qt::Key_X), editing),
           [](GraphicsTextItem* note) { note->cut(); });
    m_hidePasteWarning = Setting::create(QStringLiteral("HidePasteWarning"), false, 1, 0, QStringLiteral("General"));
    // Both paste actions share this check and each keeps its own copy, as the local is gone when
    // they run. It reads the clipboard at the moment of pasting, not now.
    const auto pasteAllowed = [this] {
        return checkPasteSize(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard), parentWidget(),
                              m_hidePasteWarning.get());
    };
    onNote(createNoteAction(this, "Paste", Tr("Action", "Paste"), TrString(), keys(Qt::CTRL | Qt::Key_V), editing),
           [this, pasteAllowed](GraphicsTextItem* note) {
               // The order matters: if the size check says no, the paste is not tried and no
               // message appears. The message is only for a paste that was allowed and put nothing
               // in.
               if (pasteAllowed() && !note->paste())
                   reportNothingPasted();
           });
    onNote(createNoteAction(this, "Paste without formatting", Tr("Action", "Paste without formatting"), TrString(),
                            keys(Qt::CTRL | Qt::SHIFT | Qt::Key_V), editing),
           [this, pasteAllowed](GraphicsTextItem* note) {
               // Same order as for the formatted paste: a refused size check ends it silently.
               if (pasteAllowed() && !note->pastePlainText())
                   reportNothingPasted();
           });
    onNote(createNoteAction(this, "Paste formatting", Tr("Action", "Paste text formatting"), TrString(),
                            keys(Qt::ALT | Qt::SHIFT | Qt::Key_V), editing),
           [](GraphicsTextItem* note) { note->pasteFormat(); });
    onNote(createNoteAction(this, "Select All", Tr("Action", "Select all"), TrString(), keys(Qt::CTRL | Qt::Key_A),
                            editing),
           [](GraphicsTextItem* note) { note->selectAll(); });
    // Kept in a member because filterKey compares pressed keys with this action's binding. It does
    // not use onNote, as it acts on the view and needs both a note and a view.
    m_finishEditingAction = createNoteAction(this, "Finish Editing", Tr("Action", "Finish editing note"), TrString(),
                                             keys(Qt::Key_Escape), editing);
    connect(m_finishEditingAction, &QAction::triggered, this, [this] {
        if (m_note && m_view)
            m_view->finishEditing();
    });
}

// Creates the colour actions, which open the selector for their kind of colour, and the checkable
// character styles, which pass their new check state on to the note.
void NoteEditingToolbar::createFormattingActions()
{
    const int formatting = Action::Customizable;
    m_textColorAction = createNoteAction(this, "Change Text Foreground Color", Tr("Note", "Text color"), TrString(),
                                         keys(Qt::CTRL | Qt::Key_T), formatting, ":/icons/text_color.svg");
    m_highlightColorAction =
        createNoteAction(this, "Change Text Highlight Color", Tr("Note", "Text highlight color"), TrString(),
                         keys(Qt::CTRL | Qt::Key_H), formatting, ":/icons/text_highlight_color.svg");
    m_backgroundColorAction =
        createNoteAction(this, "Change Text Background Color", Tr("Note", "Text background color"), TrString(),
                         keys(Qt::CTRL | Qt::SHIFT | Qt::Key_T), formatting, ":/icons/text_background_color.svg");
    for (auto [action, type] : {std::pair{m_textColorAction, TextColor}, std::pair{m_highlightColorAction, HighlightColor},
                                std::pair{m_backgroundColorAction, BackgroundColor}}) {
        // Copied into a plain variable because not every C++ standard lets a lambda capture a
        // structured binding.
        const ColorType kind = type;
        connect(action, &QAction::triggered, this, [this, kind] {
            if (m_note)
                openColorSelector(kind);
        });
    }

    m_boldAction = onNoteChecked(createNoteAction(this, "Toggle Bold Text", Tr("Note", "Bold"), Tr("Note", "Toggle bold text"),
                                              keys(Qt::CTRL | Qt::Key_B), formatting, ":/icons/font_bold.svg"),
                             [](GraphicsTextItem* note, bool checked) { note->setBold(checked); });
    m_italicAction =
        onNoteChecked(createNoteAction(this, "Toggle Italic Text", Tr("Note", "Italic"), Tr("Note", "Toggle italic text"),
                                   keys(Qt::CTRL | Qt::Key_I), formatting, ":/icons/font_italic.svg"),
                  [](GraphicsTextItem* note, bool checked) { note->setItalic(checked); });
    m_underlineAction = onNoteChecked(
        createNoteAction(this, "Toggle Underline Text", Tr("Note", "Underline"), Tr("Note", "Toggle text underline"),
                         keys(Qt::CTRL | Qt::Key_U), formatting, ":/icons/font_underline.svg"),
        [](GraphicsTextItem* note, bool checked) { note->setUnderline(checked); });
    m_strikeOutAction =
        onNoteChecked(createNoteAction(this, "Toggle Strikethrough Text", Tr("Note", "Strikethrough"),
                                   Tr("Note", "Toggle text strikethrough"), keys(Qt::ALT | Qt::SHIFT | Qt::Key_S),
                                   formatting, ":/icons/font_strikethrough.svg"),
                  [](GraphicsTextItem* note, bool checked) { note->setStrikeOut(checked); });
}

// Creates the list, indentation, alignment, font step, size and style actions. The steps for font
// size and family and the style toggle get no button in buildRow; they are reached by key, and the
// tool tips of the boxes name those keys.
void NoteEditingToolbar::createFontActions()
{
    const int formatting = Action::Customizable;

    // The list style is a number: 1 for bulleted, 2 for numbered, 3 for checklist, and 0 when the
    // action is unchecked. updateFormatState compares with the same numbers, so both places must
    // change together.
    m_bulletedListAction = onNoteChecked(
        createNoteAction(this, "Toggle Bulleted List", Tr("Note", "Bulleted list"), Tr("Note", "Toggle bulleted list"),
                         keys(Qt::CTRL | Qt::SHIFT | Qt::Key_B), formatting, ":/icons/bullet_list.svg"),
        [](GraphicsTextItem* note, bool checked) { note->setListStyle(checked ? 1 : 0); });
    m_bulletedListAction->setHelpText(Tr("Note", "Type '* ' to start a new bulleted list."));
    m_numberedListAction = onNoteChecked(
        createNoteAction(this, "Toggle Numbered List", Tr("Note", "Numbered list"), Tr("Note", "Toggle numbered list"),
                         keys(Qt::CTRL | Qt::SHIFT | Qt::Key_N), formatting, ":/icons/ordered_list.svg"),
        [](GraphicsTextItem* note, bool checked) { note->setListStyle(checked ? 2 : 0); });
    m_numberedListAction->setHelpText(Tr("Note", "Type '1. ' to start a new numbered list."));
    m_checklistAction =
        onNoteChecked(createNoteAction(this, "Toggle Check List", Tr("Note", "Checklist"), Tr("Note", "Toggle checklist"),
                                   keys(Qt::CTRL | Qt::SHIFT | Qt::Key_C), formatting, ":/icons/checked_list.svg"),
                  [](GraphicsTextItem* note, bool checked) { note->setListStyle(checked ? 3 : 0); });
    m_checklistAction->setHelpText(Tr("Note", "Type '[ ] ' to start a new checklist."));

    m_indentAction = onNote(createNoteAction(this, "Indent Text", Tr("Note", "Increase indentation"), TrString(),
                                            keys(Qt::CTRL | Qt::Key_Tab), formatting, ":/icons/text_indent.svg"),
                           [](GraphicsTextItem* note) { note->indent(); });
    m_unindentAction =
        onNote(createNoteAction(this, "Unindent Text", Tr("Note", "Decrease indentation"), TrString(),
                               keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), formatting, ":/icons/text_unindent.svg"),
              [](GraphicsTextItem* note) { note->unindent(); });

    // The four alignment actions ignore the check state. Triggering the one that is already
    // checked sets the same alignment again instead of clearing it.
    m_alignLeftAction =
        onNoteChecked(createNoteAction(this, "Align Text Left", Tr("Note", "Align left"), Tr("Note", "Align text left"),
                                   keys(Qt::CTRL | Qt::SHIFT | Qt::Key_L), formatting, ":/icons/text_align_left.svg"),
                  [](GraphicsTextItem* note, bool) { note->setAlignment(Qt::AlignLeft); });
    m_alignCenterAction = onNoteChecked(
        createNoteAction(this, "Align Text Center", Tr("Note", "Align center"), Tr("Note", "Align text center"),
                         keys(Qt::CTRL | Qt::SHIFT | Qt::Key_E), formatting, ":/icons/text_align_center.svg"),
        [](GraphicsTextItem* note, bool) { note->setAlignment(Qt::AlignCenter); });
    m_alignJustifyAction = onNoteChecked(
        createNoteAction(this, "Align Text Justify", Tr("Note", "Align justify"), Tr("Note", "Align text justify"),
                         keys(Qt::CTRL | Qt::SHIFT | Qt::Key_J), formatting, ":/icons/text_align_justify.svg"),
        [](GraphicsTextItem* note, bool) { note->setAlignment(Qt::AlignJustify); });
    m_alignRightAction =
        onNoteChecked(createNoteAction(this, "Align Text Right", Tr("Note", "Align right"), Tr("Note", "Align text right"),
                                   keys(Qt::CTRL | Qt::SHIFT | Qt::Key_R), formatting, ":/icons/text_align_right.svg"),
                  [](GraphicsTextItem* note, bool) { note->setAlignment(Qt::AlignRight); });
    m_clearFormattingAction = onNote(
        createNoteAction(this, "Clear Text Formatting", Tr("Note", "Clear formatting"), Tr("Note", "Clear text formatting"),
                         keys(Qt::CTRL | Qt::Key_Backslash), formatting, ":/icons/text_clear_format.svg"),
        [](GraphicsTextItem* note) { note->clearFormatting(); });

    // The four step actions differ only in the box they read and the direction: 1 takes the next
    // item of the box, -1 the previous one.
    m_increaseFontSizeAction = createNoteAction(this, "Increase Font Size", Tr("Note", "Increase font size"), TrString(),
                                                keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Period), formatting);
    connect(m_increaseFontSizeAction, &QAction::triggered, this, [this] { stepFontSize(1); });
    m_decreaseFontSizeAction = createNoteAction(this, "Decrease Font Size", Tr("Note", "Decrease font size"), TrString(),
                                                keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Comma), formatting);
    connect(m_decreaseFontSizeAction, &QAction::triggered, this, [this] { stepFontSize(-1); });

    m_nextFontAction = createNoteAction(this, "Select Next Font", Tr("Note", "Select next font"), TrString(),
                                        keys(Qt::CTRL | Qt::ALT | Qt::Key_Period), formatting);
    connect(m_nextFontAction, &QAction::triggered, this, [this] { stepFontFamily(1); });
    m_previousFontAction = createNoteAction(this, "Select Previous Font", Tr("Note", "Select previous font"),
                                            TrString(), keys(Qt::CTRL | Qt::ALT | Qt::Key_Comma), formatting);
    connect(m_previousFontAction, &QAction::triggered, this, [this] { stepFontFamily(-1); });

    m_autoSizeAction = createNoteAction(this, "Toggle Note Auto Size", Tr("Note", "Auto size"),
                                        Tr("Note", "Toggle note auto size"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_A),
                                        formatting, ":/icons/auto_size.svg");
    m_autoSizeAction->setCheckable(true);
    // Connected to triggered, which setChecked does not send. Updating the check from the note
    // therefore does not resize the note.
    connect(m_autoSizeAction, &QAction::triggered, this, &NoteEditingToolbar::toggleAutoSize);

    m_toggleStyleAction = createNoteAction(this, "Toggle Note Style", Tr("Note", "Toggle style"),
                                           Tr("Note", "Toggle note style"), QKeySequence(), formatting);
    // Any style other than Default goes back to Default, and only Default goes to Compact. The
    // last argument is true as for a choice in the style box, while applyLastUsedStyle passes
    // false.
    connect(m_toggleStyleAction, &QAction::triggered, this, [this] {
        if (m_note)
            m_note->setNoteStyle(m_note->noteStyle() == GraphicsTextItem::Default ? GraphicsTextItem::Compact
                                                                                 : GraphicsTextItem::Default,
                                 true);
    });
}

// Rebuilds the tool tips of the three boxes from the current bindings. It runs once when the row
// is built and again on a change of any step or toggle action.
void NoteEditingToolbar::updateBoxToolTips()
{
    // Puts the translated title in bold, then one line for each action that has a binding. An
    // action without one adds nothing. For a binding text of Ctrl+Y, the format "(Increase %1)"
    // becomes "(Increase Ctrl+Y)".
    const auto tip = [](const char* title, const QList<std::pair<const char*, Action*>>& steps) {
        QString text = QStringLiteral("<b>") + Tr("TextEdit", title).translate() + QStringLiteral("</b>");
        for (const auto& [format, action] : steps)
            if (action && action->hasBinding())
                text += QString::fromLatin1(format).arg(action->bindingText());
        return text;
    };
    fontSizeBox()->setToolTip(tip(QT_TRANSLATE_NOOP("TextEdit", "Font size"),
                                  {{"<br>(Increase %1)", m_increaseFontSizeAction},
                                   {"<br>(Decrease %1)", m_decreaseFontSizeAction}}));
    fontFamilyBox()->setToolTip(tip(QT_TRANSLATE_NOOP("TextEdit", "Font"),
                                    {{"<br>(Next %1)", m_nextFontAction}, {"<br>(Previous %1)", m_previousFontAction}}));
    styleBox()->setToolTip(tip(QT_TRANSLATE_NOOP("TextEdit", "Font style"), {{"<br>(%1)", m_toggleStyleAction}}));
}

// Connects the boxes, creates the link popup and adds the items in the order they appear. The
// order is part of the behaviour: setMaxVisibleButtons is called between the auto size and
// strikethrough items, so moving an item across that call changes whether it goes to the overflow.
void NoteEditingToolbar::buildRow()
{
    NoteToolbar::buildRow();
    // textActivated is sent only for a choice by the user, so boxes updated from the note do not
    // write back to it. A text that is not a number converts to 0 and is ignored. Focus then
    // returns to the parent widget.
    connect(fontSizeBox(), &QComboBox::textActivated, this, [this](const QString& text) {
        if (!m_note)
            return;
        const float points = text.toFloat();
        if (points > 0)
            m_note->setSelectionFontSize(pointSizeToPixelSize(int(points)));
        if (parentWidget())
            parentWidget()->setFocus(Qt::OtherFocusReason);
    });
    // The chosen text is used as the family name of a new font. As with the size box, the focus
    // goes back to the parent widget afterwards.
    connect(fontFamilyBox(), &QComboBox::textActivated, this, [this](const QString& text) {
        if (!m_note)
            return;
        m_note->setSelectionFont(QFont(text));
        if (parentWidget())
            parentWidget()->setFocus(Qt::OtherFocusReason);
    });
    // The index of the box is used directly as the style value, so the items must stay in the
    // order of the NoteStyle values. updateFormatState relies on the same match in the other
    // direction.
    connect(styleBox(), &QComboBox::activated, this, [this](int index) {
        if (m_note)
            m_note->setNoteStyle(GraphicsTextItem::NoteStyle(index), true);
    });
    // Each box names the keys of its steps, whatever the user binds them to.
    for (Action* action : {m_increaseFontSizeAction, m_decreaseFontSizeAction})
        connect(action, &QAction::changed, fontSizeBox(), [this] { updateBoxToolTips(); });
    // The box is the context object of these connections, so they end with the box.
    for (Action* action : {m_nextFontAction, m_previousFontAction})
        connect(action, &QAction::changed, fontFamilyBox(), [this] { updateBoxToolTips(); });
    connect(m_toggleStyleAction, &QAction::changed, styleBox(), [this] { updateBoxToolTips(); });
    updateBoxToolTips();
    // Must come before the link action is added, since the popup is passed along as that button's
    // dropdown.
    createLinkPopup();

    addColorAndStyleButtons(m_textColorAction, m_highlightColorAction, m_backgroundColorAction);
    m_linkButton = addAction(m_linkAction, m_linkPopup);
    addSeparator();
    addActions({m_bulletedListAction, m_numberedListAction, m_checklistAction}, 2);
    addActions({m_alignLeftAction, m_alignCenterAction, m_alignJustifyAction, m_alignRightAction}, 1);
    addSeparator();
    addWidget(fontSizeBox());
    addWidget(fontFamilyBox());
    addSeparator();
    addAction(m_autoSizeAction);
    // Narrowed, the toolbar keeps the items so far and moves the rest into its overflow.
    setMaxVisibleButtons(12);
    addAction(m_strikeOutAction);
    addSeparator();
    addWidget(styleBox());
    addSeparator();
    addAction(m_indentAction);
    addAction(m_unindentAction);
    addSeparator();
    addAction(m_clearFormattingAction);
    addSeparator();
    addAction(m_settingsAction, settingsPopup());
}

// Runs the effect on whatever note is attached when the action is triggered, not on the one
// attached when it was created. One action thus serves each note in turn, and does nothing between
// notes. The action is returned so that creation and connection fit in one expression.
Action* NoteEditingToolbar::onNote(Action* action, std::function<void(GraphicsTextItem*)> effect)
{
    connect(action, &QAction::triggered, this, [this, effect = std::move(effect)] {
        if (m_note)
            effect(m_note);
    });
    return action;
}

// Like onNote, but the effect also gets the check state after the trigger. The action has to be
// checkable for that, as triggered would otherwise report false each time.
Action* NoteEditingToolbar::onNoteChecked(Action* action, std::function<void(GraphicsTextItem*, bool)> effect)
{
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, effect = std::move(effect)](bool checked) {
        if (m_note)
            effect(m_note, checked);
    });
    return action;
}

// Moves the selection's font size to the neighbouring entry of the size box, in the same
// conversion from points to pixels as a choice in the box. At either end of the list nothing
// happens. The box itself is not changed here; it follows when updateFormatState reads the new
// format.
void NoteEditingToolbar::stepFontSize(int step)
{
    const int next = steppedIndex(fontSizeBox(), step);
    if (!m_note || next < 0)
        return;
    const float points = fontSizeBox()->itemText(next).toFloat();
    if (points > 0)
        m_note->setSelectionFontSize(pointSizeToPixelSize(int(points)));
}

// Takes the neighbouring family in the order of the font box and stops at both ends without
// wrapping round. As with the size, the box follows through the note's format.
void NoteEditingToolbar::stepFontFamily(int step)
{
    const int next = steppedIndex(fontFamilyBox(), step);
    if (m_note && next >= 0)
        m_note->setSelectionFont(QFont(fontFamilyBox()->itemText(next)));
}

// Explains why a paste had no effect, but only if the clipboard holds something. With an empty
// clipboard, or no toast handler, it stays silent.
void NoteEditingToolbar::reportNothingPasted() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!m_toastHandler || !data || data->formats().isEmpty())
        return;
    ToastOptions options;
    options.closable = true;
    options.timeout = 5000;
    // Pasting again says it once more instead of stacking.
    options.id = QStringLiteral("NoteEditingToolbar::nothingPasted");
    // The text is escaped before line breaks are turned into br tags. The other way round, the
    // escaping would turn the tags into visible text.
    m_toastHandler->queueMessage(
        TrString("NoteEditingToolbar", "Nothing was pasted into the note: a note holds only text, and the clipboard "
                                       "holds none.\nTo paste a picture, finish editing the note and paste it onto "
                                       "the board.")
            .translate()
            .toHtmlEscaped()
            .replace(QLatin1Char('\n'), QLatin1String("<br>")),
        options);
}

// Switching to automatic sets the fixed size to -1 by -1, which stands for no fixed size.
// Switching it off fixes the note at the size its content has now, so it does not jump.
void NoteEditingToolbar::toggleAutoSize(bool automatic)
{
    if (m_updatingAutoSize || !m_note)
        return;
    const QSizeF size = automatic ? QSizeF(-1, -1) : m_note->contentSize();
    // Transform and old size are read before setFixedSize, because the undo item needs the state
    // from before the change.
    const QTransform transform = m_note->transform();
    const QSizeF old = m_note->fixedSize();
    m_note->setFixedSize(size);
    m_note->document()->appendUndoItem(new NoteSizeUndoItem(m_note, old, transform));
}

// Builds the dropdown of the link button: browse, address field, apply and remove in one row. It
// is called from buildRow, so until then the popup and its controls do not exist, which is why
// other methods test for them.
void NoteEditingToolbar::createLinkPopup()
{
    m_linkPopup = new PopupWidget(parentWidget(), this);
    m_linkPopup->setObjectName(QStringLiteral("linkedit"));
    // The popup may be destroyed before the toolbar. Clearing the pointer keeps the destructor and
    // the visibility tests from using a deleted object.
    connect(m_linkPopup, &QObject::destroyed, this, [this] { m_linkPopup = nullptr; });

    auto* frame = new QFrame(m_linkPopup);
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, frame);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browseLinkButton = new IconButton(QStringLiteral(":/yf/icons/folder.svg"), frame);
    m_linkEdit = new LinkLineEdit(frame);
    // Sends the field's events through eventFilter, which handles Escape, Enter and the paste key.
    m_linkEdit->installEventFilter(this);
    m_applyLinkButton = new IconButton(QStringLiteral(":/yf/icons/check.svg"), frame);
    m_removeLinkButton = new IconButton(QStringLiteral(":/icons/break_link.svg"), frame);
    layout->addWidget(m_browseLinkButton);
    layout->addWidget(m_linkEdit);
    layout->addWidget(m_applyLinkButton);
    layout->addWidget(m_removeLinkButton);
    // Giving the popup the focus puts it into the address field, ready for typing.
    m_linkPopup->setFocusProxy(m_linkEdit);
    m_linkPopup->addWidget(frame);

    connect(m_browseLinkButton, &QAbstractButton::clicked, this, &NoteEditingToolbar::browseLinkFile);
    connect(m_applyLinkButton, &QAbstractButton::clicked, this, &NoteEditingToolbar::applyLink);
    connect(m_removeLinkButton, &QAbstractButton::clicked, this, &NoteEditingToolbar::removeLink);
    retranslateLinkButtons();
}

// Sets the tool tips in the current language, both at creation and after a change of language. The
// second can come before the row is built, hence the test; the three buttons are created together,
// so testing one is enough.
void NoteEditingToolbar::retranslateLinkButtons()
{
    if (!m_applyLinkButton)
        return;
    m_applyLinkButton->setToolTip(Tr("TextEdit", "Apply").translate());
    m_removeLinkButton->setToolTip(Tr("TextEdit", "Remove link").translate());
    m_browseLinkButton->setToolTip(Tr("TextEdit", "Browse for local file").translate());
}

// Opens the link popup filled for the current cursor position, or closes it if it was open when
// the action was triggered. A trigger by key has to move the dropdown itself; a click leaves that
// to the button.
void NoteEditingToolbar::toggleLinkPopup()
{
    ensureRow();
    // Copied first, because setChecked below sends changed, whose handler overwrites the member
    // with the popup's state at that moment.
    const bool wasOpen = m_linkPopupWasOpen;
    // The check shows whether the cursor is in a link; only the refresh changes it.
    m_linkAction->setChecked(!m_linkAction->isChecked());
    const bool fromBinding = m_linkAction->triggerSource() != 2;
    if (wasOpen) {
        if (parentWidget())
            parentWidget()->setFocus(Qt::OtherFocusReason);
        // Taking the focus may already have closed the popup; toggling then would open it again.
        if (fromBinding && m_linkPopup && m_linkPopup->isVisible())
            m_linkPopup->fadeOut();
        return;
    }
    // The address of the link at the cursor comes first. Without one, selected text is offered if
    // it looks like a URL; otherwise the field starts empty, so that ordinary selected words are
    // not proposed as a link.
    QString text = m_currentLinkHref;
    if (text.isEmpty() && m_note) {
        const QString selected = m_note->selectedText();
        if (looksLikeUrl(selected))
            text = selected;
    }
    m_linkEdit->setText(text);
    m_linkEdit->selectAll();
    // Removing is offered only when the cursor is in a link.
    m_removeLinkButton->setVisible(!m_currentLinkHref.isEmpty());
    // A click on the button opens and closes its dropdown itself.
    if (fromBinding && m_linkButton)
        m_linkButton->toggleDropdown();
}

// Closes the popup and gives the focus back to the parent widget. Applying, removing and Escape
// all end here.
void NoteEditingToolbar::closeLinkPopup()
{
    if (m_linkPopup)
        m_linkPopup->fadeOut();
    if (parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

// An empty field leaves the note as it is and just closes the popup; taking a link away is done by
// removeLink.
void NoteEditingToolbar::applyLink()
{
    if (!m_note)
        return;
    const QString target = m_linkEdit->text();
    if (!target.isEmpty())
        m_note->setLink(target, linkColor());
    closeLinkPopup();
}

// An empty target with an invalid colour is how setLink is asked to take the link away.
void NoteEditingToolbar::removeLink()
{
    if (!m_note)
        return;
    m_linkEdit->clear();
    m_note->setLink(QString(), QColor());
    closeLinkPopup();
}

// Lets the user pick a file and puts its path into the address field. Nothing is linked yet: that
// still takes the apply button or Enter. A cancelled dialog returns no files and leaves the field
// unchanged.
void NoteEditingToolbar::browseLinkFile()
{
    if (!m_platformHandler)
        return;
    const QList<QString> files =
        m_platformHandler->showFileDialog(QFileDialog::ExistingFile, Tr("TextEdit", "Select file to link").translate(),
                                          QFileDialog::AcceptOpen, {}, QString(), QString(), false);
    if (files.isEmpty())
        return;
    // The path is worked out together with the scene's directory, so the field may show something
    // other than the full path chosen.
    const QString path = PlatformHandler::linkPath(files.first(), m_sceneDirectory);
    // The dialog took the focus and so closed the popup.
    if (m_linkButton)
        m_linkButton->toggleDropdown();
    m_linkEdit->setText(path);
}

// Handles keys of the address field; events of other objects go to the base. Escape and Enter act
// here and are still passed on, while the paste key is consumed.
bool NoteEditingToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_linkEdit || !m_linkEdit)
        return NoteToolbar::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Pasted at the shortcut-override stage already.
        if (key->matches(QKeySequence::Paste))
            return true;
        if (key->key() == Qt::Key_Escape)
            closeLinkPopup();
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            m_applyLinkButton->click();
    } else if (event->type() == QEvent::ShortcutOverride
               && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        // Paste is done at the shortcut-override stage, before the key could trigger a shortcut
        // such as the note's own paste action. The text thus lands in the field and not in the
        // note.
        QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
        if (!text.isEmpty()) {
            // A path copied from a file manager often comes quoted.
            if (text.startsWith(u'"'))
                text = text.endsWith(u'"') && text.size() > 1 ? text.mid(1, text.size() - 2) : text.mid(1);
            // A quoted "ab" has 4 characters, so 2 are taken from position 1, giving ab. With only
            // an opening quote just that one is dropped, and a lone quote leaves an empty text.
            // The result goes in at the cursor and replaces a selection.
            m_linkEdit->insert(text);
        }
        return true;
    }
    return NoteToolbar::eventFilter(watched, event);
}

// One edit can send several signals, for the text, the format, the cursor and the selection. The
// flag lets the first of them queue a refresh and the rest join it, so the controls are updated
// once, after control returns to the event loop.
void NoteEditingToolbar::scheduleFormatStateUpdate()
{
    if (m_stateUpdatePending)
        return;
    m_stateUpdatePending = true;
    QMetaObject::invokeMethod(this, &NoteEditingToolbar::updateFormatState, Qt::QueuedConnection);
}

// Brings every control in line with the format at the note's cursor. It uses setChecked, which
// does not send triggered, so showing the state does not apply it to the note again.
void NoteEditingToolbar::updateFormatState()
{
    // Cleared before the early return below. If it stayed set, no later refresh would be queued.
    // The note may also have been detached since the request, hence the test.
    m_stateUpdatePending = false;
    if (!m_note || !m_note->hasControl())
        return;
    const QTextCharFormat format = m_note->charFormat();
    // While a colour is chosen the remembered colours stay those from before the choice.
    setColorsFromFormat(format, m_note->backgroundColor(), !colorSelector()->isSelectorVisible());
    setFontControls(format.font());
    const int list = m_note->listStyle();
    m_bulletedListAction->setChecked(list == 1);
    m_numberedListAction->setChecked(list == 2);
    m_checklistAction->setChecked(list == 3);
    // Alignment is a set of flags, tested bit by bit. AlignCenter joins the horizontal and
    // vertical centre bits, and one match is enough, so a block that is only centred horizontally
    // still checks the button.
    const Qt::Alignment alignment = m_note->blockFormat().alignment();
    m_alignLeftAction->setChecked(alignment & Qt::AlignLeft);
    m_alignCenterAction->setChecked(alignment & Qt::AlignCenter);
    m_alignJustifyAction->setChecked(alignment & Qt::AlignJustify);
    m_alignRightAction->setChecked(alignment & Qt::AlignRight);
    m_linkAction->setChecked(format.isAnchor());
    // Kept for toggleLinkPopup, which fills the field from it and decides whether to offer
    // removal. It is as recent as the last refresh.
    m_currentLinkHref = format.anchorHref();
    setStyleIndex(m_note->noteStyle());
}

// Decides for each key pressed on the canvas whether the note's text or the actions get it. The
// order counts: copy, paste, undo and the like are tested first, so they go to the actions even if
// they also count as editing keys. Other editing keys stay with the text, and the rest pass.
ActionHandler::ShortcutFilterResult NoteEditingToolbar::filterKey(Qt::KeyboardModifiers modifiers, Qt::Key key) const
{
    const int combination = int(modifiers) | int(key);
    // The note's own actions take these, so that the paste check and the note's undo stack apply.
    for (QKeySequence::StandardKey standard : {QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut,
                                               QKeySequence::Redo, QKeySequence::Undo, QKeySequence::SelectAll})
        if (matchesStandardKey(combination, standard))
            return ActionHandler::BlockInput;
    // The count is tested first because the user may have removed the binding, and binding(0)
    // needs at least one.
    if (m_finishEditingAction && m_finishEditingAction->bindingCount() > 0
        && QKeySequence(combination) == m_finishEditingAction->binding(0).keySequence())
        return ActionHandler::BlockInput;
    return isStandardEditingKey(modifiers, key) ? ActionHandler::BlockActions : ActionHandler::Pass;
}

// Applies only to a press of the left button alone, with a note attached and no gizmo in use;
// other presses pass.
ActionHandler::ShortcutFilterResult NoteEditingToolbar::filterMousePress(Qt::MouseButtons buttons,
                                                                         QPointF globalPos) const
{
    if (!m_note || !m_view || buttons != Qt::LeftButton || m_view->isUsingGizmo())
        return ActionHandler::Pass;
    // In a scroll area the content is drawn on the viewport, so the position is mapped to that and
    // not to the area with its frame and scroll bars.
    QWidget* widget = m_view->canvasWidget();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        widget = area->viewport();
    if (!widget)
        return ActionHandler::Pass;
    const QPointF local = widget->mapFromGlobal(globalPos);
    // Rounded to the nearest pixel instead of cut off: 10.6 becomes 11.
    const QPoint point(int(std::lround(local.x())), int(std::lround(local.y())));
    // A press inside the edited note places its cursor instead of starting a canvas drag.
    if (m_view->pickableItemAt(point) == static_cast<GraphicsItem*>(m_note))
        return ActionHandler::BlockActions;
    return ActionHandler::Pass;
}

// Shows a colour on the note while the user is still choosing. The flag tells the handlers
// connected in show that the change is a preview: undo steps it adds are counted, and
// contentsChanged does not reset that count.
void NoteEditingToolbar::updateColor(const QColor& color, ColorType type)
{
    if (!m_note)
        return;
    m_previewing = true;
    if (type == TextColor)
        m_note->setForegroundColor(color);
    else if (type == HighlightColor)
        m_note->setHighlightColor(color);
    else if (type == BackgroundColor)
        m_note->setBackgroundColor(color);
    m_previewing = false;
}

// Ends a choice by replacing its previews with one change. If three previews added three steps,
// three are undone and the final colour is then set once, so one undo brings back the state from
// before the choice.
void NoteEditingToolbar::applyColor(const QColor& color, const QColor&, ColorType type)
{
    // A background preview adds no document step, yet its commit must still be one undo step.
    if (!m_note || (m_previewStepCount == 0 && type != BackgroundColor))
        return;
    // Set for the undo calls as well: they change the contents, and outside a preview the
    // contentsChanged handler would reset the step count while the loop is still reading it.
    m_previewing = true;
    QTextDocument* document = m_note->document();
    for (int i = 0; i < m_previewStepCount; ++i)
        document->undo();
    if (type == TextColor) {
        m_note->setForegroundColor(color);
    } else if (type == HighlightColor) {
        m_note->setHighlightColor(color);
    } else if (type == BackgroundColor) {
        // The base updates its colours after this call, so they still hold the one before the choice.
        const QColor old = colors().at(BackgroundColor);
        m_note->setBackgroundColor(color);
        // The background gets its undo item by hand, with the old and the new colour, since its
        // previews leave no step in the document.
        document->appendUndoItem(new NoteBackgroundUndoItem(m_note, old, color));
    }
    // Setting the final colour may itself have been counted as a preview step. Resetting last
    // keeps that step from being undone by the next choice.
    m_previewStepCount = 0;
    m_previewing = false;
}

// Attaches the toolbar to a note and shows it. The same note again only shows the toolbar, so its
// signals are not connected twice. A different note first releases the old one; null releases it
// and attaches nothing.
void NoteEditingToolbar::show(GraphicsTextItem* note)
{
    ensureRow();
    if (note && note == m_note) {
        showToolbar();
        return;
    }
    detach();
    if (!note)
        return;
    m_note = note;
    m_autoSizeAction->setChecked(note->isAutoSized());
    // Keeps the check right when the size changes by other means, such as an undo. The action is
    // the context object here, not the toolbar, so detach has to cut this connection separately.
    connect(note, &GraphicsTextItem::fixedSizeChanged, m_autoSizeAction, [this] {
        m_updatingAutoSize = true;
        if (m_note)
            m_autoSizeAction->setChecked(m_note->isAutoSized());
        m_updatingAutoSize = false;
    });
    // Each change of the contents asks for a refresh. One that is not a preview also drops the
    // count, as undoing that many steps would now take back the user's later edits.
    connect(note, &GraphicsTextItem::contentsChanged, this, [this] {
        scheduleFormatStateUpdate();
        // A change outside a preview ends what the previews of a closed choice could take back.
        if (!m_previewing) {
            m_previewStepCount = 0;
            if (m_note)
                m_note->clearSelectionColors();
        }
    });
    connect(note, &GraphicsTextItem::currentCharFormatChanged, this, &NoteEditingToolbar::scheduleFormatStateUpdate);
    connect(note, &GraphicsTextItem::cursorPositionChanged, this, &NoteEditingToolbar::scheduleFormatStateUpdate);
    connect(note, &GraphicsTextItem::selectionChanged, this, &NoteEditingToolbar::scheduleFormatStateUpdate);
    // The first refresh is requested here, since attaching a note sends none of these signals by
    // itself.
    scheduleFormatStateUpdate();
    // Counts how many steps applyColor has to undo; steps added outside a preview are left out.
    connect(note, &GraphicsTextItem::undoCommandAdded, this, [this] {
        if (m_previewing)
            ++m_previewStepCount;
    });
    // Typing into the note ends a colour choice.
    connect(note, &GraphicsTextItem::inputAboutToBeHandled, this, [this] { colorSelector()->closeSelector(); });
    ActionHandler* handler = ActionHandler::instance();
    QWidget* scope = m_view ? m_view->canvasWidget() : nullptr;
    // The filters cover the canvas widget only and are registered under this toolbar, which is how
    // detach finds and removes them. Without a view there is no scope and none are installed.
    if (handler && scope)
        handler->addShortcutFilter(
            this, scope,
            {[this](Qt::KeyboardModifiers modifiers, Qt::Key key) { return filterKey(modifiers, key); },
             [this](Qt::KeyboardModifiers, Qt::MouseButtons buttons, QPointF position, QPointF) {
                 return filterMousePress(buttons, position);
             }});
    showToolbar();
}

// Lets go of the note before hiding, so a hidden toolbar no longer filters keys or follows the
// note.
void NoteEditingToolbar::hideToolbar()
{
    detach();
    ViewToolbar::hideToolbar();
}

// Undoes what show set up and leaves the toolbar without a note. A second call does nothing, so
// hideToolbar and show may both call it freely.
void NoteEditingToolbar::detach()
{
    if (!m_note)
        return;
    if (ActionHandler* handler = ActionHandler::instance())
        handler->removeShortcutFilter(this);
    // Closed while m_note is still set, so that the selectorClosed handler can clear this note's
    // remembered selection colours.
    colorSelector()->closeSelector();
    disconnect(m_note, nullptr, this, nullptr);
    // The fixedSizeChanged connection has the auto size action as its receiver, so the line above
    // does not reach it.
    disconnect(m_note, nullptr, m_autoSizeAction, nullptr);
    m_note = nullptr;
}

// First half of a pair: call it before a resize starts, and recordNoteResize once it has ended. It
// stores the fixed size and the transform, which a resize may both change.
void NoteEditingToolbar::rememberNoteGeometry()
{
    if (!m_note)
        return;
    m_rememberedSize = m_note->fixedSize();
    m_rememberedTransform = m_note->transform();
}

// Adds one undo step that leads back to the remembered geometry, however many intermediate sizes
// the note went through.
void NoteEditingToolbar::recordNoteResize()
{
    // An automatically sized note has no fixed size to record.
    if (m_note && (m_rememberedSize.width() > -1 || m_rememberedSize.height() > -1))
        m_note->document()->appendUndoItem(new NoteSizeUndoItem(m_note, m_rememberedSize, m_rememberedTransform));
    // Reset so that a second call without a new rememberNoteGeometry adds no further step.
    m_rememberedSize = QSizeF(-1, -1);
}

// Prepares the given note, which need not be the attached one. The default style sheet is set in
// any case; style, font family and colours of the last use follow only if asked for. The undo
// stacks are cleared on both ways out.
void NoteEditingToolbar::applyLastUsedStyle(GraphicsTextItem* note, bool useLastUsed)
{
    if (!note)
        return;
    // Preparing a note is no edit the user could undo, however it ends.
    const auto clearStacks = qScopeGuard([note] { note->clearUndoRedoStacks(); });
    // Comes first, so that the note has its text control before styles and selection formats are
    // set on it.
    note->ensureControl();
    note->setDefaultStyleSheet(m_defaultTextStyle);
    if (!useLastUsed)
        return;
    note->setNoteStyle(GraphicsTextItem::NoteStyle(lastStyleSetting()->value().toInt()), false);
    const QString family = lastFontFamilySetting()->value().toString();
    if (!family.isEmpty()) {
        // Starts from the box's current font and replaces only the family, so the other properties
        // of that font are kept. With no family stored, the note keeps the font it has.
        QFont font = fontFamilyBox()->currentFont();
        font.setFamilies({family});
        note->setSelectionFont(font);
    }
    // The colours are stored as text and turned back here; a text that names no colour gives an
    // invalid QColor, which is passed on unchanged.
    note->setForegroundColor(QColor::fromString(lastTextColorSetting()->value().toString()));
    note->setBackgroundColor(QColor::fromString(lastBackgroundColorSetting()->value().toString()));
}

#include "moc_NoteEditingToolbar.cpp"
