/*
 * Joins a rich text input, its control, a toolbar, a link popup, font boxes and a colour selector
 * into one editor. Actions and boxes change the text through the control; signals from the control
 * and the document come back to scheduleFormatUpdate, which queues one updateFormatState to bring
 * buttons, boxes and stored colours in line with the cursor. Colours are previewed in the document
 * itself, and the undo steps this adds are counted so that applyColor can replace them with one.
 * Action pointers are null when there is no ActionHandler, so code that uses them checks first.
 */
#include "editors/TextEdit.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "core/FileUtils.h"
#include "core/Translator.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "editors/ColorUtils.h"
#include "editors/FontComboBox.h"
#include "editors/LinkLineEdit.h"
#include "editors/TextEditControl.h"
#include "editors/TextEditInput.h"
#include "widgets/ComboBox.h"
#include "widgets/IconButton.h"
#include "widgets/PopupWidget.h"
#include "widgets/Toolbar.h"
#include "widgets/ToolbarButton.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QIntValidator>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTextCharFormat>
#include <QTextDocument>

namespace {

const TrString textEditCategory("TextEdit", QT_TRANSLATE_NOOP("TextEdit", "TextEdit"));

// setChecked does not emit triggered, so bringing a button in line with the text does not run the
// action's handler and change the text again.
void setCheckedIfAny(Action* action, bool checked)
{
    if (action)
        action->setChecked(checked);
}

// The title in bold, then a line with the binding of each action that has one.
QString boxToolTip(const TrString& title, const QList<QPair<QString, Action*>>& steps)
{
    QString tip = QStringLiteral("<b>") + title.translate() + QStringLiteral("</b>");
    for (const auto& [label, action] : steps)
        if (action && action->hasBinding())
            tip += QStringLiteral("<br>(%1 %2)").arg(label, action->bindingText());
    return tip;
}

// A new icon colour makes the button render its picture again: only a change is passed on.
void showButtonColor(ToolbarButton* button, QColor* shown, const QColor& color)
{
    // While the shown colour is still invalid nothing has been passed on yet, so the first colour
    // goes through whatever it is.
    if (!button || (shown->isValid() && *shown == color))
        return;
    *shown = color;
    button->setIconColor(0, color);
}

// Transparent black, which stands for no highlight, becomes opaque black. A partly transparent
// colour, with alpha 128 for instance, and an invalid one pass unchanged.
QColor opaqueForSelector(QColor color)
{
    if (color.isValid() && color.alpha() == 0)
        color.setAlpha(255);
    return color;
}

} // namespace

// Builds the parts in the order they need each other: input and control, bar, colour manager,
// actions, link popup, font boxes, and then the toolbar that shows them. The signals of the
// document and the control are connected after that, so setting up does not reach the slots.
TextEdit::TextEdit(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    // The wrap gives the input a document that loads no files; everything that touches the
    // document comes after it.
    textInput = new TextEditInput();
    textControl = new TextEditControl(this, TextEditControl::controlOf(textInput));
    textInput->setOwner(this, textControl);
    // Focus given to the editor as a whole goes to the text input.
    setFocusProxy(textInput);

    bar = new Toolbar(this, nullptr);
    bar->setInLayout(true);
    // With Ignored the bar's width hint does not count in the layout, so the editor can be made
    // narrower than its buttons; sizeHint adds the bar's width back.
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(bar, 0);
    layout->addWidget(textInput, 1);

    // Index 0 is the text colour and index 1 the highlight, the same numbers that
    // openColorSelector takes and colorTarget holds.
    current = {QColor(), QColor()};

    colors = new ColorSelectorCommandManager(this);
    colors->setCloseOnDeactivate(true);
    connect(colors, &ColorSelectorCommandManager::colorUpdated, this, &TextEdit::previewColor);
    connect(colors, &ColorSelectorCommandManager::colorCommitted, this, &TextEdit::applyColor);
    // Two invalid colours put the selection back to the editor's own palette, which previews have
    // altered.
    connect(colors, &ColorSelectorCommandManager::selectorClosed, this,
            [this] { setSelectionColors(QColor(), QColor()); });

    // The document is asked for at each call, so undo and redo act on the one the control has at
    // that moment.
    const auto doc = [this] { return textControl->document(); };
    createEditingAction(QStringLiteral("Undo"), Tr("Action", "Undo"), Qt::CTRL | Qt::Key_Z, 3,
                        [doc](bool) { doc()->undo(); });
    createEditingAction(QStringLiteral("Redo"), Tr("Action", "Redo"), Qt::CTRL | Qt::SHIFT | Qt::Key_Z, 3,
                        [doc](bool) { doc()->redo(); });
    createEditingAction(QStringLiteral("Copy"), Tr("Action", "Copy"), Qt::CTRL | Qt::Key_C, 3,
                        [this](bool) { textControl->copy(); });
    createEditingAction(QStringLiteral("Copy formatting"), Tr("Action", "Copy text formatting"),
                        Qt::ALT | Qt::SHIFT | Qt::Key_C, 3, [this](bool) { textControl->copyFormat(); });
    createEditingAction(QStringLiteral("Cut"), Tr("Action", "Cut"), Qt::CTRL | Qt::Key_X, 3,
                        [this](bool) { textControl->cut(); });
    createEditingAction(QStringLiteral("Paste"), Tr("Action", "Paste"), Qt::CTRL | Qt::Key_V, 3,
                        [this](bool) { textControl->paste(); });
    createEditingAction(QStringLiteral("Paste without formatting"), Tr("Action", "Paste without formatting"),
                        Qt::CTRL | Qt::SHIFT | Qt::Key_V, 3, [this](bool) { textControl->pastePlainText(); });
    createEditingAction(QStringLiteral("Paste formatting"), Tr("Action", "Paste text formatting"),
                        Qt::ALT | Qt::SHIFT | Qt::Key_V, 3, [this](bool) { textControl->pasteFormat(); });
    createEditingAction(QStringLiteral("Select All"), Tr("Action", "Select all"), Qt::CTRL | Qt::Key_A, 3,
                        [this](bool) { textControl->selectAll(); });

    textColorAction = createEditorAction(QStringLiteral("Change Text Foreground Color"), Tr("Note", "Text color"), TrString(),
                       QStringLiteral(":/icons/text_color.svg"), Qt::CTRL | Qt::Key_T,
                       [this](bool) { openColorSelector(0); });
    highlightColorAction = createEditorAction(QStringLiteral("Change Text Highlight Color"), Tr("Note", "Text highlight color"),
                       TrString(), QStringLiteral(":/icons/text_highlight_color.svg"), Qt::CTRL | Qt::Key_H,
                       [this](bool) { openColorSelector(1); });
    boldAction = createEditorAction(QStringLiteral("Toggle Bold Text"), Tr("Note", "Bold"),
                                    Tr("Note", "Toggle bold text"), QStringLiteral(":/icons/font_bold.svg"),
                                    Qt::CTRL | Qt::Key_B, [this](bool on) { textControl->setBold(on); });
    italicAction = createEditorAction(QStringLiteral("Toggle Italic Text"), Tr("Note", "Italic"),
                                      Tr("Note", "Toggle italic text"), QStringLiteral(":/icons/font_italic.svg"),
                                      Qt::CTRL | Qt::Key_I, [this](bool on) { textControl->setItalic(on); });
    underlineAction = createEditorAction(
        QStringLiteral("Toggle Underline Text"), Tr("Note", "Underline"), Tr("Note", "Toggle text underline"),
        QStringLiteral(":/icons/font_underline.svg"), Qt::CTRL | Qt::Key_U,
        [this](bool on) { textControl->setUnderline(on); });
    strikeOutAction = createEditorAction(
        QStringLiteral("Toggle Strikethrough Text"), Tr("Note", "Strikethrough"),
        Tr("Note", "Toggle text strikethrough"), QStringLiteral(":/icons/font_strikethrough.svg"),
        Qt::ALT | Qt::SHIFT | Qt::Key_S, [this](bool on) { textControl->setStrikeOut(on); });
    // A checkable action flips its state before triggered is emitted, so the handlers receive the
    // state to set: Bold pressed on bold text arrives as false and removes it.
    for (Action* action : {boldAction, italicAction, underlineAction, strikeOutAction})
        if (action)
            action->setCheckable(true);

    // The popup has to exist before fillToolbar, which hands it to the link button as its
    // dropdown.
    buildLinkPopup();

    linkAction = createEditingAction(QStringLiteral("Toggle Text Link"), Tr("Note", "Insert link"),
                                     Qt::CTRL | Qt::Key_K, 1, [this](bool) { onLinkAction(); });
    if (linkAction) {
        linkAction->setIconPath(QStringLiteral(":/icons/link.svg"));
        linkAction->setCheckable(true);
    }
    // The list styles are 1 for bullets, 2 for numbers and 3 for a checklist; unchecking the
    // action passes 0 for no list. updateFormatState compares listStyle with the same numbers.
    bulletedAction = createEditorAction(
        QStringLiteral("Toggle Bulleted List"), Tr("Note", "Bulleted list"), Tr("Note", "Toggle bulleted list"),
        QStringLiteral(":/icons/bullet_list.svg"), Qt::CTRL | Qt::SHIFT | Qt::Key_B,
        [this](bool on) { textControl->setListStyle(on ? 1 : 0); });
    numberedAction = createEditorAction(
        QStringLiteral("Toggle Numbered List"), Tr("Note", "Numbered list"), Tr("Note", "Toggle numbered list"),
        QStringLiteral(":/icons/ordered_list.svg"), Qt::CTRL | Qt::SHIFT | Qt::Key_N,
        [this](bool on) { textControl->setListStyle(on ? 2 : 0); });
    checklistAction = createEditorAction(
        QStringLiteral("Toggle Check List"), Tr("Note", "Checklist"), Tr("Note", "Toggle checklist"),
        QStringLiteral(":/icons/checked_list.svg"), Qt::CTRL | Qt::SHIFT | Qt::Key_C,
        [this](bool on) { textControl->setListStyle(on ? 3 : 0); });
    indentActions = {
        createEditorAction(QStringLiteral("Indent Text"), Tr("Note", "Increase indentation"), TrString(),
                           QStringLiteral(":/icons/text_indent.svg"), Qt::CTRL | Qt::Key_Tab,
                           [this](bool) { textControl->indent(); }),
        createEditorAction(QStringLiteral("Unindent Text"), Tr("Note", "Decrease indentation"), TrString(),
                           QStringLiteral(":/icons/text_unindent.svg"), Qt::CTRL | Qt::SHIFT | Qt::Key_Tab,
                           [this](bool) { textControl->unindent(); }),
    };
    // The alignment handlers ignore the checked flag: choosing the alignment a paragraph already
    // has sets it again instead of turning it off.
    alignLeftAction = createEditorAction(
        QStringLiteral("Align Text Left"), Tr("Note", "Align left"), Tr("Note", "Align text left"),
        QStringLiteral(":/icons/text_align_left.svg"), Qt::CTRL | Qt::SHIFT | Qt::Key_L,
        [this](bool) { textControl->setAlignment(Qt::AlignLeft); });
    alignCenterAction = createEditorAction(
        QStringLiteral("Align Text Center"), Tr("Note", "Align center"), Tr("Note", "Align text center"),
        QStringLiteral(":/icons/text_align_center.svg"), Qt::CTRL | Qt::SHIFT | Qt::Key_E,
        [this](bool) { textControl->setAlignment(Qt::AlignCenter); });
    alignJustifyAction = createEditorAction(
        QStringLiteral("Align Text Justify"), Tr("Note", "Align justify"), Tr("Note", "Align text justify"),
        QStringLiteral(":/icons/text_align_justify.svg"), Qt::CTRL | Qt::SHIFT | Qt::Key_J,
        [this](bool) { textControl->setAlignment(Qt::AlignJustify); });
    alignRightAction = createEditorAction(
        QStringLiteral("Align Text Right"), Tr("Note", "Align right"), Tr("Note", "Align text right"),
        QStringLiteral(":/icons/text_align_right.svg"), Qt::CTRL | Qt::SHIFT | Qt::Key_R,
        [this](bool) { textControl->setAlignment(Qt::AlignRight); });
    clearFormatAction = createEditorAction(
        QStringLiteral("Clear Text Formatting"), Tr("Note", "Clear formatting"), Tr("Note", "Clear text formatting"),
        QStringLiteral(":/icons/text_clear_format.svg"), Qt::CTRL | Qt::Key_Backslash,
        [this](bool) { textControl->clearFormatting(); });
    for (Action* action : {bulletedAction, numberedAction, checklistAction, alignLeftAction, alignCenterAction,
                           alignJustifyAction, alignRightAction})
        if (action)
            action->setCheckable(true);
    if (bulletedAction)
        bulletedAction->setHelpText(Tr("Note", "Type '* ' to start a new bulleted list."));
    if (numberedAction)
        numberedAction->setHelpText(Tr("Note", "Type '1. ' to start a new numbered list."));
    if (checklistAction)
        checklistAction->setHelpText(Tr("Note", "Type '[ ] ' to start a new checklist."));

    buildFontBoxes();
    // Runs after the actions, the popup and the font boxes are made, because it puts the pointers
    // it finds into the bar; an action created later would have to be added separately.
    fillToolbar();

    QTextDocument* document = textControl->document();
    connect(document, &QTextDocument::contentsChanged, this, &TextEdit::onContentsChanged);
    connect(textControl, &TextEditControl::currentCharFormatChanged, this, &TextEdit::scheduleFormatUpdate);
    connect(textControl, &TextEditControl::cursorPositionChanged, this, &TextEdit::scheduleFormatUpdate);
    connect(textControl, &TextEditControl::selectionChanged, this, &TextEdit::scheduleFormatUpdate);
    // A first update shows the starting format without waiting for a signal.
    scheduleFormatUpdate();
    // Counts the undo steps that previews add, for applyColor to take back. The document's signal
    // is counted rather than the calls to previewColor, because a preview that adds no undo step
    // must not lead to an undo of some earlier edit.
    connect(document, &QTextDocument::undoCommandAdded, this, [this] {
        if (previewing)
            ++previewSteps;
    });
}

// Takes the editor apart while its members are still whole: the popup first, then the connections
// that would call into the editor, and last the input's link to its owner.
TextEdit::~TextEdit()
{
    // The popup belongs to the parent, which outlives the editor; its buttons call into the editor.
    delete popup.data();
    // The children go after this body: what they signal on the way must not reach the editor.
    disconnect(textControl->document(), nullptr, this, nullptr);
    disconnect(textControl, nullptr, this, nullptr);
    // The input is a child and outlives this body, so it must let go of the editor and the control
    // before they are destroyed.
    textInput->setOwner(nullptr, nullptr);
}

// Registers an action with the caller's own flags and neither description nor icon; the link
// action is given its icon afterwards.
Action* TextEdit::createEditingAction(const QString& name, const TrString& text, const QKeySequence& keys, int flags,
                                      const std::function<void(bool)>& handler)
{
    return registerAction(name, text, TrString(), keys, flags, handler);
}

// Registers a customizable action with an icon. The font stepping actions pass an empty path, as
// fillToolbar makes no button for them. The result is null under the same condition as in
// registerAction.
Action* TextEdit::createEditorAction(const QString& name, const TrString& text, const TrString& description,
                                     const QString& iconPath, const QKeySequence& keys,
                                     const std::function<void(bool)>& handler)
{
    Action* action = registerAction(name, text, description, keys, Action::Customizable, handler);
    if (action)
        action->setIconPath(iconPath);
    return action;
}

// The one place where the editor's actions are made. Returns null when no ActionHandler exists;
// the editor then still works through the input and the font boxes, and the toolbar leaves out the
// missing buttons.
Action* TextEdit::registerAction(const QString& name, const TrString& text, const TrString& description,
                                 const QKeySequence& keys, int flags, const std::function<void(bool)>& handler)
{
    ActionHandler* actions = ActionHandler::instance();
    if (!actions)
        return nullptr;
    // Bound inside this editor only: every editor has its own actions under the same names.
    Action* action = actions->createAction(
        name, text, description, this,
        ActionBinding(keys, Qt::NoButton, Qt::WidgetWithChildrenShortcut, TriggerAction), ActionCondition(),
        Action::ActionFlags(flags), textEditCategory);
    // The editor is the context object, so Qt drops the connection when the editor goes and the
    // handler's captured pointer is not used after that.
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// Builds the popup that edits a link's address. Browsing is passed on through linkBrowseRequested,
// and showLinkEditor can put an address into the field; applyLink and removeLink change the text
// and fade the popup out.
void TextEdit::buildLinkPopup()
{
    // A child of the parent, so that it may reach beyond the editor; an editor without a parent
    // holds it itself.
    QWidget* holder = parentWidget() ? parentWidget() : this;
    popup = new PopupWidget(holder, this);
    popup->setObjectName(QStringLiteral("linkedit"));

    auto* frame = new QFrame(popup);
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, frame);
    row->setContentsMargins(0, 0, 0, 0);
    auto* browseButton = new IconButton(QStringLiteral(":/yf/icons/folder.svg"), frame);
    field = new LinkLineEdit(frame);
    applyButton = new IconButton(QStringLiteral(":/yf/icons/check.svg"), frame);
    removeButton = new IconButton(QStringLiteral(":/icons/break_link.svg"), frame);
    row->addWidget(browseButton);
    row->addWidget(field);
    row->addWidget(applyButton);
    row->addWidget(removeButton);
    popup->addWidget(frame);
    popup->setFocusProxy(field);

    // The button is captured by value because the local variable ends with this method while the
    // function lives on in the Translator. It is run once here so that the tooltips are set from
    // the start.
    const auto retranslate = [browseButton, this] {
        browseButton->setToolTip(Tr("TextEdit", "Browse for local file").translate());
        applyButton->setToolTip(Tr("TextEdit", "Apply").translate());
        removeButton->setToolTip(Tr("TextEdit", "Remove link").translate());
    };
    retranslate();
    // The frame is handed to the Translator along with the function that uses the frame's buttons.
    new Translator(frame, retranslate);

    connect(browseButton, &QPushButton::clicked, this, &TextEdit::linkBrowseRequested);
    connect(applyButton, &QPushButton::clicked, this, &TextEdit::applyLink);
    connect(removeButton, &QPushButton::clicked, this, &TextEdit::removeLink);
    // Return in the field does the same as the apply button.
    connect(field, &QLineEdit::returnPressed, this, &TextEdit::applyLink);
}

// Builds the size and family boxes and the actions that step through them. The boxes change the
// text on a user's choice; the other direction, from text to box, runs through updateFontWidgets.
void TextEdit::buildFontBoxes()
{
    sizeBox = new ComboBox(this);
    const QList<int> sizes = QFontDatabase::standardSizes();
    for (int size : sizes)
        sizeBox->addItem(QString::number(size));
    // A default font of 13 points is not among the standard sizes, and one set in pixels reports a
    // point size of -1. Both give index -1, which leaves the box without a selection until the
    // first format update.
    sizeBox->setCurrentIndex(int(sizes.indexOf(QApplication::font().pointSize())));
    // Comes before the next calls because it creates the line edit that the completer, the
    // validator and the returnPressed connection belong to.
    sizeBox->setEditable(true);
    // The default completer of an editable box would extend typed text: typing 1 could turn into
    // 10.
    sizeBox->setCompleter(nullptr);
    sizeBox->setFixedWidth(50);
    // QLineEdit holds back returnPressed while the validator does not accept the text, so an empty
    // field or a size such as 80 does not reach onFontSizeReturn.
    sizeBox->setValidator(new QIntValidator(1, 72, sizeBox));
    sizeBox->setInsertPolicy(QComboBox::NoInsert);
    connect(sizeBox->lineEdit(), &QLineEdit::returnPressed, this, &TextEdit::onFontSizeReturn);
    // Connected after the standard sizes are in, so the sorting runs for sizes added later,
    // whether typed by the user or met in the text by updateFontWidgets.
    connect(sizeBox->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int) { sortInsertedFontSize(first); });

    familyBox = new FontComboBox(this);
    familyBox->setFixedWidth(100);

    // textActivated is emitted for a user's choice and not for setCurrentIndex, so
    // updateFontWidgets can move the box without changing the text's format.
    connect(sizeBox, &QComboBox::textActivated, this, &TextEdit::applyFontSizeText);
    increaseSizeAction = createEditorAction(QStringLiteral("Increase Font Size"), Tr("Note", "Increase font size"),
                                            TrString(), QString(), Qt::CTRL | Qt::SHIFT | Qt::Key_Period,
                                            [this](bool) { stepFontSize(1); });
    decreaseSizeAction = createEditorAction(QStringLiteral("Decrease Font Size"), Tr("Note", "Decrease font size"),
                                            TrString(), QString(), Qt::CTRL | Qt::SHIFT | Qt::Key_Comma,
                                            [this](bool) { stepFontSize(-1); });
    // The tooltip names the actions' bindings, so it is built again when one of them changes.
    for (Action* action : {increaseSizeAction, decreaseSizeAction})
        if (action)
            connect(action, &QAction::changed, this, &TextEdit::updateFontSizeToolTip);
    updateFontSizeToolTip();

    connect(familyBox, &QComboBox::textActivated, this, &TextEdit::applyFamily);
    nextFontAction = createEditorAction(QStringLiteral("Select Next Font"), Tr("Note", "Select next font"),
                                        TrString(), QString(), Qt::CTRL | Qt::ALT | Qt::Key_Period,
                                        [this](bool) { stepFont(1); });
    previousFontAction = createEditorAction(QStringLiteral("Select Previous Font"), Tr("Note", "Select previous font"),
                                            TrString(), QString(), Qt::CTRL | Qt::ALT | Qt::Key_Comma,
                                            [this](bool) { stepFont(-1); });
    for (Action* action : {nextFontAction, previousFontAction})
        if (action)
            connect(action, &QAction::changed, this, &TextEdit::updateFontToolTip);
    updateFontToolTip();
    // The tooltips of both boxes are renewed through this one Translator.
    new Translator(sizeBox, [this] {
        updateFontSizeToolTip();
        updateFontToolTip();
    });
}

// Makes the preferred width large enough for the toolbar, which the layout leaves out of account
// because of its Ignored policy. A base hint of 300 with a bar of 420 and margins of 10 on both
// sides gives 440; a wider base hint stays as it is.
QSize TextEdit::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    if (bar) {
        bar->ensureRow();
        const QMargins margins = contentsMargins() + (layout() ? layout()->contentsMargins() : QMargins());
        hint.setWidth(std::max(hint.width(), bar->computeSize(false).width() + margins.left() + margins.right()));
    }
    return hint;
}

// Fills the bar from left to right in the order of the calls. Null actions are skipped, so the bar
// also works without an ActionHandler and then holds the two font boxes and the separators.
void TextEdit::fillToolbar()
{
    const auto add = [this](Action* action, PopupWidget* dropdown = nullptr) -> ToolbarButton* {
        return action ? bar->addAction(action, dropdown) : nullptr;
    };
    // The buttons for the two colours are kept because showButtonColor tints them later; the link
    // button is kept because the link methods toggle its dropdown.
    textColorButton = add(textColorAction);
    highlightColorButton = add(highlightColorAction);
    bar->addSeparator();
    add(boldAction);
    add(italicAction);
    add(underlineAction);
    bar->addSeparator();
    linkButton = add(linkAction, popup);
    bar->addSeparator();
    // Null actions are dropped before the group is made, and a group left empty is not added at
    // all. The same holds for the alignments below.
    QList<Action*> lists;
    for (Action* action : {bulletedAction, numberedAction, checklistAction})
        if (action)
            lists.append(action);
    if (!lists.isEmpty())
        bar->addActions(lists, 2);
    QList<Action*> alignments;
    for (Action* action : {alignLeftAction, alignCenterAction, alignJustifyAction, alignRightAction})
        if (action)
            alignments.append(action);
    if (!alignments.isEmpty())
        bar->addActions(alignments, 1);
    bar->addSeparator();
    bar->addWidget(sizeBox);
    bar->addWidget(familyBox);
    bar->addSeparator();
    add(strikeOutAction);
    bar->addSeparator();
    for (Action* action : std::as_const(indentActions))
        add(action);
    bar->addSeparator();
    add(clearFormatAction);
}

QTextDocument* TextEdit::document() const
{
    return textInput->document();
}

QString TextEdit::toHtml() const
{
    return textInput->toHtml();
}

void TextEdit::setHtml(const QString& html)
{
    // A comment comes from the scene file: the control measures it and keeps its tables out of
    // the laid-out document, as it does for notes.
    textControl->setHtml(html);
}

// Call this before setHtml: Qt applies a default style sheet to HTML that is inserted afterwards
// and leaves text already in the document as it is.
void TextEdit::setDefaultTextStyle(const QString& style)
{
    textStyle = style;
    document()->setDefaultStyleSheet(style);
}

// Opens the popup with a given address in the field, in place of the cursor's link or the selected
// text that onLinkAction would put there. The remove button keeps the visibility it last had.
void TextEdit::showLinkEditor(const QString& linkText)
{
    // The field lives in the popup.
    if (!popup)
        return;
    if (linkButton)
        linkButton->toggleDropdown();
    field->setText(linkText);
}

// The selector is shown with the editor's parent, not the editor, so it is closed here explicitly
// when the editor disappears.
void TextEdit::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (colors->isSelectorVisible())
        colors->closeSelector();
}

// Hands the keyboard back once a choice in the toolbar or the popup is done. Without a parent the
// focus stays where it is.
void TextEdit::focusParent()
{
    if (QWidget* parent = parentWidget())
        parent->setFocus(Qt::OtherFocusReason);
}

// Colours

void TextEdit::openColorSelector(int target)
{
    // Set before the selector is shown, because previewColor and applyColor read it to tell
    // whether a reported colour is for the text (0) or the highlight.
    colorTarget = target;
    colors->showSelector(target == 0 ? Tr("TextEdit", "Select text color") : Tr("TextEdit", "Select highlight color"),
                         parentWidget());
    // An absent highlight shows as opaque black rather than as nothing.
    colors->setColor(opaqueForSelector(current.value(target)));
}

// Writes the colour into the document while the user is still choosing, so that the text itself is
// the preview. While previewing is true the steps added to the undo stack are counted, and
// onContentsChanged leaves that count and the selection colours alone.
void TextEdit::previewColor(const QColor& color)
{
    previewing = true;
    if (colorTarget == 0) {
        textControl->setTextColor(color);
        // An invalid colour stands for none: the button then shows the palette's text colour, and
        // the highlight button a transparent one.
        showButtonColor(textColorButton, &shownColors[0], color.isValid() ? color : palette().color(QPalette::Text));
        // Selected text is drawn in the palette's selection colours, which would hide the new
        // colour, so the selection takes on the previewed colour for the time being.
        setSelectionColors(color, QColor());
    } else {
        textControl->setTextHighlightColor(color);
        showButtonColor(highlightColorButton, &shownColors[1], color.isValid() ? color : QColor(0, 0, 0, 0));
        setSelectionColors(QColor(), color);
    }
    previewing = false;
}

// Ends a choice of colour: replaces the counted previews by a single change and remembers the
// result as the current colour of the target. The document receives the colour as it came, invalid
// included, while the editor and the selector keep the visible default in its place.
void TextEdit::applyColor(const QColor& color)
{
    QColor kept = color;
    if (!kept.isValid())
        kept = colorTarget == 0 ? palette().color(QPalette::Text) : QColor(0, 0, 0, 0);
    // After previews that added three undo steps, three undos restore the starting text and one
    // write follows, so the user's next Undo goes straight back to the starting colour.
    if (previewSteps != 0) {
        // The previews become one undo step: taken back, then the chosen colour once.
        previewing = true;
        QTextDocument* doc = textControl->document();
        const int steps = previewSteps;
        for (int i = 0; i < steps; ++i)
            doc->undo();
        if (colorTarget == 0)
            textControl->setTextColor(color);
        else
            textControl->setTextHighlightColor(color);
        // The final write was counted as well, since previewing was still true. Resetting the
        // count after it keeps the next commit from undoing this one.
        previewSteps = 0;
        previewing = false;
    }
    if (colorTarget >= 0 && colorTarget < current.size())
        current[colorTarget] = kept;
    colors->setColor(kept);
}

// Starts from the editor's own palette on every call, so nothing builds up from one preview to the
// next: an invalid argument gives that role back its normal colour, and two invalid ones reset the
// selection.
void TextEdit::setSelectionColors(QColor highlightedText, QColor highlight)
{
    QPalette colorsPalette = palette();
    if (highlightedText.isValid())
        colorsPalette.setBrush(QPalette::All, QPalette::HighlightedText, highlightedText);
    if (highlight.isValid())
        colorsPalette.setBrush(QPalette::All, QPalette::Highlight, highlight);
    textControl->setPalette(colorsPalette);
    // The palette is set on the control, while the text is painted in the input's viewport, so the
    // viewport is asked to repaint.
    textInput->viewport()->update();
}

void TextEdit::onContentsChanged()
{
    scheduleFormatUpdate();
    if (previewing)
        return;
    // An edit from elsewhere now lies on top of the previews in the undo stack. Taking back the
    // counted steps would undo that edit, so the count starts again and the previews stay as
    // ordinary steps.
    previewSteps = 0;
    setSelectionColors(QColor(), QColor());
}

// Format state

void TextEdit::scheduleFormatUpdate()
{
    // One keystroke can raise several of the connected signals; the first queues the update and
    // the others find it pending. The queued call runs from the event loop, after the change that
    // raised the signal is complete.
    if (updatePending)
        return;
    updatePending = true;
    QMetaObject::invokeMethod(this, &TextEdit::updateFormatState, Qt::QueuedConnection);
}

void TextEdit::updateFormatState()
{
    // Cleared before the work, so that a signal raised during the update queues another one
    // instead of being lost.
    updatePending = false;
    const QTextCharFormat format = textControl->charFormat();
    // While the selector is open the stored colours and the selector's own colour are left alone,
    // or the update queued by a preview would write back into the selector the user is working
    // with. The buttons still follow the text.
    updateColorButtons(format, !colors->isSelectorVisible());
    updateFontWidgets(format.font());

    const int list = textControl->listStyle();
    setCheckedIfAny(bulletedAction, list == 1);
    setCheckedIfAny(numberedAction, list == 2);
    setCheckedIfAny(checklistAction, list == 3);

    // Qt reports AlignLeft for a block without an alignment of its own, so the left button is
    // checked for plain paragraphs too.
    const Qt::Alignment alignment = textControl->blockFormat().alignment();
    setCheckedIfAny(alignLeftAction, alignment.testAnyFlag(Qt::AlignLeft));
    // Qt::AlignCenter, which the action sets, is the horizontal and vertical centre flags
    // together; either of them counts as centred.
    setCheckedIfAny(alignCenterAction, alignment.testAnyFlags(Qt::AlignHCenter | Qt::AlignVCenter));
    setCheckedIfAny(alignJustifyAction, alignment.testAnyFlag(Qt::AlignJustify));
    setCheckedIfAny(alignRightAction, alignment.testAnyFlag(Qt::AlignRight));

    setCheckedIfAny(linkAction, format.boolProperty(QTextFormat::IsAnchor));
    // Kept for onLinkAction, which offers this address for editing and shows the remove button
    // when it is not empty.
    anchorHref = format.anchorHref();
}

// A default brush means that the format sets no colour: the text then counts as having the
// palette's text colour and the highlight as transparent. With storeColors these become the
// current colours, and the selector is given the one for its target.
void TextEdit::updateColorButtons(const QTextCharFormat& format, bool storeColors)
{
    const QBrush foreground = format.foreground();
    const QColor text = foreground == QBrush() ? palette().color(QPalette::Text) : foreground.color();
    const QBrush background = format.background();
    const QColor highlight = background == QBrush() ? QColor(0, 0, 0, 0) : background.color();
    showButtonColor(textColorButton, &shownColors[0], text);
    showButtonColor(highlightColorButton, &shownColors[1], highlight);
    if (storeColors) {
        current = {text, highlight};
        colors->setColor(current.value(colorTarget));
    }
}

void TextEdit::updateFontWidgets(const QFont& font)
{
    // pixelSize is -1 for a font given in points, so the point size is converted then. The box
    // lists points while the text is formatted in pixels.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : pointSizeToPixelSize(font.pointSize());
    const QString sizeText = QString::number(pixelSizeToPointSize(pixels));
    int row = sizeBox->findText(sizeText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        sizeBox->addItem(sizeText);
        // Looked up again because adding the item runs sortInsertedFontSize, which may have moved
        // it: 13 is added at the end and ends up between 12 and 14.
        row = sizeBox->findText(sizeText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
    sizeBox->setCurrentIndex(row);
    // QFontInfo names the family really used for drawing, which differs from the requested one
    // when that is not installed. A family missing from the box gives -1 and clears the selection.
    familyBox->setCurrentIndex(familyBox->findText(QFontInfo(font).family(), Qt::MatchExactly | Qt::MatchCaseSensitive));

    // DemiBold and heavier count as bold, Medium does not; below, oblique text counts as italic.
    setCheckedIfAny(boldAction, font.weight() > QFont::Medium);
    setCheckedIfAny(italicAction, font.style() != QFont::StyleNormal);
    setCheckedIfAny(underlineAction, font.underline());
    setCheckedIfAny(strikeOutAction, font.strikeOut());
}

// Font size and family

void TextEdit::applyFontSizeText(const QString& text)
{
    // Text that is not a number reads as 0 and leaves the format unchanged; the focus goes back to
    // the parent in either case.
    const float value = text.toFloat();
    if (value > 0)
        textControl->setFontPixelSize(pointSizeToPixelSize(int(value)));
    focusParent();
}

// Moves a newly added size to its place in ascending order. It relies on the other rows being
// sorted already, which holds as long as sizes enter through this handler after the standard ones.
void TextEdit::sortInsertedFontSize(int row)
{
    // insertRow below emits rowsInserted and so calls this method again from within itself. That
    // nested call clears the flag and returns, which ends the recursion.
    if (resorting) {
        resorting = false;
        return;
    }
    auto* model = qobject_cast<QStandardItemModel*>(sizeBox->model());
    if (!model)
        return;
    const int value = sizeBox->itemText(row).toInt();
    // The target is the first row with a larger size. With 10, 12, 14 and 13 added as row 3, that
    // is row 2, giving 10, 12, 13, 14. A new largest size finds none and keeps its row.
    int target = row;
    for (int i = 0; i < sizeBox->count(); ++i) {
        if (sizeBox->itemText(i).toInt() > value) {
            target = i;
            break;
        }
    }
    if (target > row)
        --target; // counted with the moved row still above it
    // Set before insertRow because the signal is delivered during that call.
    resorting = true;
    // takeRow gives up the items without deleting them, and insertRow hands them back to the
    // model.
    const QList<QStandardItem*> items = model->takeRow(row);
    model->insertRow(target, items);
    sizeBox->setCurrentIndex(target);
}

void TextEdit::onFontSizeReturn()
{
    // The box's own insertion of a typed size would select and report the row at the end after
    // the re-sort has moved the new size away from it; the size is inserted here instead.
    const QString text = sizeBox->lineEdit()->text();
    int row = sizeBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        sizeBox->addItem(text);
        row = sizeBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
    // Selects the size where the sorting has put it; applyFontSizeText then formats the text and
    // returns the focus.
    sizeBox->setCurrentIndex(row);
    applyFontSizeText(text);
}

void TextEdit::updateFontSizeToolTip()
{
    sizeBox->setToolTip(boxToolTip(Tr("TextEdit", "Font size"), {{QStringLiteral("Increase"), increaseSizeAction},
                                                                {QStringLiteral("Decrease"), decreaseSizeAction}}));
}

void TextEdit::updateFontToolTip()
{
    familyBox->setToolTip(boxToolTip(Tr("TextEdit", "Font"), {{QStringLiteral("Next"), nextFontAction},
                                                             {QStringLiteral("Previous"), previousFontAction}}));
}

// Moves through the rows of the box, not by points: from 12 one step up gives 14 when 13 is not
// listed. It changes the text alone, and the box follows with the queued format update. At either
// end of the list nothing happens.
void TextEdit::stepFontSize(int step)
{
    const int index = sizeBox->currentIndex();
    const int next = index + step;
    if (step > 0 ? index >= sizeBox->count() - 1 : index <= 0)
        return;
    const float value = sizeBox->itemText(next).toFloat();
    if (value > 0)
        textControl->setFontPixelSize(pointSizeToPixelSize(int(value)));
}

// Applies the neighbouring family in the box's order and stops at both ends. When the current
// family is not listed the index is -1: a step forward takes the first family, a step back does
// nothing.
void TextEdit::stepFont(int step)
{
    const int index = familyBox->currentIndex();
    if (step > 0 ? index >= familyBox->count() - 1 : index <= 0)
        return;
    QFont font;
    font.setFamilies({familyBox->itemText(index + step)});
    // A font that specifies only the family: the rest of each character's format stays.
    textControl->setFont(font);
}

// Unlike stepFont, a choice made in the box also returns the focus to the parent, as the user has
// left the text to make it.
void TextEdit::applyFamily(const QString& family)
{
    QFont font;
    font.setFamilies({family});
    textControl->setFont(font);
    focusParent();
}

// Links

void TextEdit::onLinkAction()
{
    // The checked state shows whether the cursor is on a link; triggering must not change that.
    if (linkAction)
        linkAction->setChecked(!linkAction->isChecked());
    if (!popup)
        return;
    // A visible popup is about to close, so only the focus is handed back; otherwise the field is
    // prepared before the popup opens.
    if (popup->isVisible()) {
        focusParent();
    } else {
        // The link under the cursor comes first. Without one, selected text that looks like an
        // address is offered, and other selected text leaves the field empty.
        QString text = anchorHref;
        if (text.isEmpty()) {
            const QString selected = textControl->selectedText();
            if (looksLikeUrl(selected))
                text = selected;
        }
        field->setText(text);
        field->selectAll();
        // There is something to remove only when the cursor is on a link.
        removeButton->setVisible(!anchorHref.isEmpty());
    }
    if (linkAction && linkAction->triggerSource() != 2 && linkButton)
        linkButton->toggleDropdown();
}

// An empty field closes the popup and leaves the text as it is; taking a link away is left to
// removeLink.
void TextEdit::applyLink()
{
    const QString href = field->text();
    if (!href.isEmpty())
        textControl->setLink(href, link);
    if (popup)
        popup->fadeOut();
    focusParent();
}

void TextEdit::removeLink()
{
    field->clear();
    // An empty address with an invalid colour stands for no link; applyLink does not pass an empty
    // address, so the two requests stay apart.
    textControl->setLink(QString(), QColor());
    if (popup)
        popup->fadeOut();
    focusParent();
}

#include "moc_TextEdit.cpp"
