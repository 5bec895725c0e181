/*
 * Checks the toolbar used while a note's text is edited: the actions it registers, the order of
 * its row, and the effect of its actions on the note. Before each test an environment, a window, a
 * toast handler and the toolbar are built in that order, and editNote() then attaches a note where
 * one is needed. Tests trigger an action or emit a box's signal and read the result from the
 * note's document at once. Checked states and box entries that follow from the toolbar's refresh
 * are read after the event loop has run.
 */
#include "tools/NoteEditingToolbar.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "core/SettingsHandler.h"
#include "editors/ColorSelectorCommandManager.h"
#include "editors/ColorUtils.h"
#include "editors/FontComboBox.h"
#include "scene/GraphicsTextItem.h"
#include "scene/ToastHandler.h"
#include "tools/PlatformHandler.h"
#include "widgets/ComboBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/PopupWidget.h"
#include "widgets/ToolbarButton.h"
#include "widgets/ToolbarItem.h"

#include "helper_NoteBarEnvironment.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {
// The pixel size of the first character of the note's text.
int firstPixelSize(GraphicsTextItem* note)
{
    // charFormat() describes the character before the cursor, so position 1 reads the first
    // character. The note must hold at least one character.
    QTextCursor cursor(note->document());
    cursor.setPosition(1);
    return cursor.charFormat().font().pixelSize();
}
}

class TestNoteEditingToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void actionTable_data();
    void actionTable();
    void onlyNoteActionsInGroup();
    void enabledOnlyWhileEditing_data();
    void enabledOnlyWhileEditing();
    void rowInOrder();
    void twelveBeforeOverflow();
    void fontSizeSteps_data();
    void fontSizeSteps();
    void familySteps_data();
    void familySteps();
    void characterStyles();
    void listToggles();
    void alignmentFixesAutoSizedNote_data();
    void alignmentFixesAutoSizedNote();
    void autoSizeToggleUndoable();
    void styleToggle();
    void pasteAsksForLongText_data();
    void pasteAsksForLongText();
    void pasteWithoutTextSaysSo_data();
    void pasteWithoutTextSaysSo();
    void familyBoxGivesFocusBack();
    void boxToolTipsFollowBindings();
    void effectsWithoutNoteDoNothing();

private:
    GraphicsTextItem* editNote(const QString& html);
    Action* action(const char* name) const;

    // Declared before the window and the note, so that it is also destroyed after them when the
    // test object goes away; cleanup() keeps the same order.
    std::unique_ptr<NoteBarEnvironment> env;
    ActionHandler* handler = nullptr;
    std::unique_ptr<QWidget> window;
    // Borrowed from the environment and valid only while "env" lives.
    ActionState* editing = nullptr;
    // The value true means that there is no conflict, as the data of enabledOnlyWhileEditing()
    // shows.
    ConflictingBindingsActionState* conflict = nullptr;
    NoteEditingToolbar* toolbar = nullptr;
    ToastHandler* toasts = nullptr;
    // Owned here, not by the toolbar it is attached to. It stays null in tests that never call
    // editNote().
    std::unique_ptr<GraphicsTextItem> note;
};

void TestNoteEditingToolbar::init()
{
    env = std::make_unique<NoteBarEnvironment>(QStringLiteral("editbar.ini"), QRect(0, 0, 1600, 600));
    // A failed check returns from init() at once, and Qt Test then skips the test function.
    QVERIFY(env->tools.isValid());
    handler = env->handler;
    editing = env->editing;
    conflict = env->conflict;
    window = NoteBarEnvironment::makeWindow(1600, 600);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Created before the toolbar, which takes the pointer in its constructor.
    // pasteWithoutTextSaysSo() looks up its toast here.
    toasts = new ToastHandler(window.get(), nullptr);
    toolbar = new NoteEditingToolbar(window.get(), nullptr, &env->provider, editing, conflict,
                                     new PlatformHandler(window.get()), nullptr, toasts);
}

void TestNoteEditingToolbar::cleanup()
{
    // The hook of pasteAsksForLongText() captures a local variable by reference, so it must not
    // survive into another test.
    ModalAnswerHook::set({});
    // The toolbar is hidden while its window and the attached note still exist; after that the
    // objects go in the reverse of the order in which they were made.
    toolbar->hideToolbar();
    note.reset();
    window.reset();
    env.reset();
}

// Attaches a new note with the given markup to the toolbar and keeps it in "note", which destroys
// any earlier one. The returned pointer is only borrowed.
GraphicsTextItem* TestNoteEditingToolbar::editNote(const QString& html)
{
    note = NoteBarEnvironment::attachNote(toolbar, html);
    return note.get();
}

// Searches the "Note" group for an exact, case-sensitive name and returns null if there is none.
// Several callers use the result unchecked, so pass names as spelled in actionTable_data():
// "Select All" is a name, "Select all" is its text.
Action* TestNoteEditingToolbar::action(const char* name) const
{
    for (Action* candidate : handler->groupActions(QStringLiteral("Note")))
        if (candidate->name() == QLatin1String(name))
            return candidate;
    return nullptr;
}

// Holds one row for each action of the group, 35 in all, the number that onlyNoteActionsInGroup()
// expects. A new action needs a row here and a higher count there.
void TestNoteEditingToolbar::actionTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("checkable");

    // The name doubles as the row's tag, so it must be unique. "context" is the translation
    // context of the text alone, and an empty description means that the text is expected in its
    // place.
    const auto row = [](const char* name, const char* context, const char* text, const char* description,
                        QKeySequence key, int flags, const char* icon, bool checkable) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(context) << QString::fromLatin1(text)
                            << QString::fromLatin1(description) << key << flags << QString::fromLatin1(icon)
                            << checkable;
    };
    using K = QKeySequence;
    // The first ten rows take their text from the "Action" context and carry flags 3. The rows
    // after them use "Note" and flags 1, except the last one with 0.
    row("Undo", "Action", "Undo", "", K(Qt::CTRL | Qt::Key_Z), 3, "", false);
    row("Redo", "Action", "Redo", "", K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), 3, "", false);
    row("Copy", "Action", "Copy", "", K(Qt::CTRL | Qt::Key_C), 3, "", false);
    row("Copy formatting", "Action", "Copy text formatting", "", K(Qt::ALT | Qt::SHIFT | Qt::Key_C), 3, "", false);
    row("Cut", "Action", "Cut", "", K(Qt::CTRL | Qt::Key_X), 3, "", false);
    row("Paste", "Action", "Paste", "", K(Qt::CTRL | Qt::Key_V), 3, "", false);
    row("Paste without formatting", "Action", "Paste without formatting", "", K(Qt::CTRL | Qt::SHIFT | Qt::Key_V), 3,
        "", false);
    row("Paste formatting", "Action", "Paste text formatting", "", K(Qt::ALT | Qt::SHIFT | Qt::Key_V), 3, "", false);
    row("Select All", "Action", "Select all", "", K(Qt::CTRL | Qt::Key_A), 3, "", false);
    row("Finish Editing", "Action", "Finish editing note", "", K(Qt::Key_Escape), 3, "", false);
    row("Change Text Foreground Color", "Note", "Text color", "", K(Qt::CTRL | Qt::Key_T), 1,
        ":/icons/text_color.svg", false);
    row("Change Text Highlight Color", "Note", "Text highlight color", "", K(Qt::CTRL | Qt::Key_H), 1,
        ":/icons/text_highlight_color.svg", false);
    row("Change Text Background Color", "Note", "Text background color", "", K(Qt::CTRL | Qt::SHIFT | Qt::Key_T), 1,
        ":/icons/text_background_color.svg", false);
    row("Toggle Bold Text", "Note", "Bold", "Toggle bold text", K(Qt::CTRL | Qt::Key_B), 1, ":/icons/font_bold.svg",
        true);
    row("Toggle Italic Text", "Note", "Italic", "Toggle italic text", K(Qt::CTRL | Qt::Key_I), 1,
        ":/icons/font_italic.svg", true);
    row("Toggle Underline Text", "Note", "Underline", "Toggle text underline", K(Qt::CTRL | Qt::Key_U), 1,
        ":/icons/font_underline.svg", true);
    row("Toggle Strikethrough Text", "Note", "Strikethrough", "Toggle text strikethrough",
        K(Qt::ALT | Qt::SHIFT | Qt::Key_S), 1, ":/icons/font_strikethrough.svg", true);
    row("Toggle Text Link", "Note", "Insert link", "", K(Qt::CTRL | Qt::Key_K), 1, ":/icons/link.svg", true);
    row("Toggle Bulleted List", "Note", "Bulleted list", "Toggle bulleted list", K(Qt::CTRL | Qt::SHIFT | Qt::Key_B),
        1, ":/icons/bullet_list.svg", true);
    row("Toggle Numbered List", "Note", "Numbered list", "Toggle numbered list", K(Qt::CTRL | Qt::SHIFT | Qt::Key_N),
        1, ":/icons/ordered_list.svg", true);
    row("Toggle Check List", "Note", "Checklist", "Toggle checklist", K(Qt::CTRL | Qt::SHIFT | Qt::Key_C), 1,
        ":/icons/checked_list.svg", true);
    row("Indent Text", "Note", "Increase indentation", "", K(Qt::CTRL | Qt::Key_Tab), 1, ":/icons/text_indent.svg",
        false);
    row("Unindent Text", "Note", "Decrease indentation", "", K(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), 1,
        ":/icons/text_unindent.svg", false);
    row("Align Text Left", "Note", "Align left", "Align text left", K(Qt::CTRL | Qt::SHIFT | Qt::Key_L), 1,
        ":/icons/text_align_left.svg", true);
    row("Align Text Center", "Note", "Align center", "Align text center", K(Qt::CTRL | Qt::SHIFT | Qt::Key_E), 1,
        ":/icons/text_align_center.svg", true);
    row("Align Text Justify", "Note", "Align justify", "Align text justify", K(Qt::CTRL | Qt::SHIFT | Qt::Key_J), 1,
        ":/icons/text_align_justify.svg", true);
    row("Align Text Right", "Note", "Align right", "Align text right", K(Qt::CTRL | Qt::SHIFT | Qt::Key_R), 1,
        ":/icons/text_align_right.svg", true);
    row("Clear Text Formatting", "Note", "Clear formatting", "Clear text formatting",
        K(Qt::CTRL | Qt::Key_Backslash), 1, ":/icons/text_clear_format.svg", false);
    row("Increase Font Size", "Note", "Increase font size", "", K(Qt::CTRL | Qt::SHIFT | Qt::Key_Period), 1, "",
        false);
    row("Decrease Font Size", "Note", "Decrease font size", "", K(Qt::CTRL | Qt::SHIFT | Qt::Key_Comma), 1, "", false);
    row("Select Next Font", "Note", "Select next font", "", K(Qt::CTRL | Qt::ALT | Qt::Key_Period), 1, "", false);
    row("Select Previous Font", "Note", "Select previous font", "", K(Qt::CTRL | Qt::ALT | Qt::Key_Comma), 1, "",
        false);
    row("Toggle Note Auto Size", "Note", "Auto size", "Toggle note auto size", K(Qt::CTRL | Qt::SHIFT | Qt::Key_A), 1,
        ":/icons/auto_size.svg", true);
    // An empty key sequence means no default shortcut. The binding slot is still expected to
    // exist, but hasBinding() must be false.
    row("Toggle Note Style", "Note", "Toggle style", "Toggle note style", K(), 1, "", false);
    row("Note settings", "Note", "Settings", "", K(), 0, ":/yf/icons/cog.svg", false);
}

void TestNoteEditingToolbar::actionTable()
{
    QFETCH(QString, name);
    QFETCH(QString, context);
    QFETCH(QString, text);
    QFETCH(QString, description);
    QFETCH(QKeySequence, key);
    QFETCH(int, flags);
    QFETCH(QString, icon);
    QFETCH(bool, checkable);

    Action* found = action(qPrintable(name));
    QVERIFY(found);
    QCOMPARE(found->parent(), toolbar);
    QCOMPARE(found->translatableText(), TrString(context, text));
    // A description of its own is looked up in the "Note" context, otherwise the text with its own
    // context is expected. "Toggle Bold Text" gives ("Note", "Toggle bold text"), while "Undo"
    // gives ("Action", "Undo").
    const TrString expectedDescription = description.isEmpty() ? TrString(context, text) : TrString("Note", description);
    QCOMPARE(found->descriptionOrText(), expectedDescription);
    QCOMPARE(found->category(), TrString("Note", "Note"));
    // Checked first because the next lines read binding 0, also for actions without a default key.
    QVERIFY(found->bindingCount() >= 1);
    QCOMPARE(found->binding(0).keySequence(), key);
    QCOMPARE(found->binding(0).type(), int(TriggerAction));
    QCOMPARE(found->hasBinding(), !key.isEmpty());
    QCOMPARE(int(found->flags()), flags);
    QCOMPARE(found->iconPath(), icon);
    QCOMPARE(found->isCheckable(), checkable);
}

void TestNoteEditingToolbar::onlyNoteActionsInGroup()
{
    // The exact count notices an action that was added to the group without a row in the table,
    // which the table test alone would pass over.
    QCOMPARE(handler->groupActions(QStringLiteral("Note")).size(), 35);
    // The toolbar's accessors must return the very objects registered in the group, since other
    // tests use both ways to reach an action.
    QCOMPARE(action("Toggle Bold Text"), toolbar->boldAction());
    QCOMPARE(action("Toggle Italic Text"), toolbar->italicAction());
    QCOMPARE(action("Toggle Underline Text"), toolbar->underlineAction());
    QCOMPARE(action("Toggle Strikethrough Text"), toolbar->strikeOutAction());
    QCOMPARE(action("Toggle Bulleted List")->helpText(), Tr("Note", "Type '* ' to start a new bulleted list."));
    QCOMPARE(action("Toggle Numbered List")->helpText(), Tr("Note", "Type '1. ' to start a new numbered list."));
    QCOMPARE(action("Toggle Check List")->helpText(), Tr("Note", "Type '[ ] ' to start a new checklist."));
}

// Runs through the four combinations of the two conditions; only editing without a conflict may
// enable the actions.
void TestNoteEditingToolbar::enabledOnlyWhileEditing_data()
{
    QTest::addColumn<bool>("editingText");
    QTest::addColumn<bool>("conflictFree");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("editing") << true << true << true;
    QTest::newRow("not editing") << false << true << false;
    QTest::newRow("conflict") << true << false << false;
    QTest::newRow("neither") << false << false << false;
}

void TestNoteEditingToolbar::enabledOnlyWhileEditing()
{
    QFETCH(bool, editingText);
    QFETCH(bool, conflictFree);
    QFETCH(bool, enabled);
    // Actions of a hidden widget are disabled whatever their conditions say.
    editNote(QStringLiteral("text"));
    editing->setValue(editingText);
    conflict->setValue(conflictFree);
    // Compares with the expected state in both directions, so an action that stays enabled fails
    // as well. The message names the action.
    for (Action* each : handler->groupActions(QStringLiteral("Note")))
        QVERIFY2(each->isEnabled() == enabled, qPrintable(each->name()));
}

// Turns the toolbar's items into a list of words and compares it with the expected row, so a
// failure shows the first place where the order differs.
void TestNoteEditingToolbar::rowInOrder()
{
    QStringList row;
    for (const ToolbarItem& item : toolbar->toolbarItems()) {
        // Items of kind 1 carry no widget that matters here and are written as a bar; they count
        // as entries of the row.
        if (item.kind == 1)
            row << QStringLiteral("|");
        else if (item.widget == toolbar->fontSizeBox())
            row << QStringLiteral("size");
        else if (item.widget == toolbar->fontFamilyBox())
            row << QStringLiteral("family");
        else if (item.widget == toolbar->styleBox())
            row << QStringLiteral("style");
        else if (auto* button = qobject_cast<ToolbarButton*>(item.widget))
            row << button->actions().first()->name();
        else
            row << QStringLiteral("?");
    }
    // A button with several actions appears under its first one. The numbered list and the
    // checklist therefore sit behind "Toggle Bulleted List", and the other three alignments behind
    // "Align Text Left".
    const QStringList expected{
        "Change Text Foreground Color", "Change Text Highlight Color", "Change Text Background Color", "|",
        "Toggle Bold Text", "Toggle Italic Text", "Toggle Underline Text", "|", "Toggle Text Link", "|",
        "Toggle Bulleted List", "Align Text Left", "|", "size", "family", "|", "Toggle Note Auto Size",
        "Toggle Strikethrough Text", "|", "style", "|", "Indent Text", "Unindent Text", "|", "Clear Text Formatting",
        "|", "Note settings"};
    QCOMPARE(row, expected);

    // Finds a button by the name of its first action only. "Toggle Numbered List" would give null,
    // and the checks below use some results without testing them.
    const auto buttonOf = [this](const char* name) -> ToolbarButton* {
        for (const ToolbarItem& item : toolbar->toolbarItems())
            if (auto* button = qobject_cast<ToolbarButton*>(item.widget))
                if (button->actions().first()->name() == QLatin1String(name))
                    return button;
        return nullptr;
    };
    QCOMPARE(toolbar->textColorButton(), buttonOf("Change Text Foreground Color"));
    QCOMPARE(toolbar->highlightColorButton(), buttonOf("Change Text Highlight Color"));
    QCOMPARE(toolbar->backgroundColorButton(), buttonOf("Change Text Background Color"));
    QCOMPARE(toolbar->linkButton(), buttonOf("Toggle Text Link"));
    // The bulleted, numbered and check lists share one button, and the four alignments another.
    QCOMPARE(buttonOf("Toggle Bulleted List")->actions().size(), 3);
    QCOMPARE(buttonOf("Align Text Left")->actions().size(), 4);
    QCOMPARE(buttonOf("Toggle Text Link")->popup(), toolbar->linkPopup());
    QCOMPARE(buttonOf("Note settings")->popup(), toolbar->settingsPopup());
}

void TestNoteEditingToolbar::twelveBeforeOverflow()
{
    // The toolbar is shown with a note attached and the events are processed before any size is
    // taken, so the measurements belong to a visible row.
    editNote(QStringLiteral("text"));
    toolbar->showToolbar();
    QCoreApplication::processEvents();
    const int reduced = toolbar->computeSize(true).width();
    // The reduced row must be strictly narrower, otherwise nothing would overflow and the
    // comparison below would prove nothing. Strikethrough is the 18th entry of the row, or the
    // 13th without separators, so it lies past the twelfth either way.
    QVERIFY(reduced < toolbar->computeSize(false).width());
    // The items after the twelfth lie beyond the reduced size: hiding one leaves it as it was.
    for (const ToolbarItem& item : toolbar->toolbarItems())
        if (auto* button = qobject_cast<ToolbarButton*>(item.widget))
            if (button->actions().first() == toolbar->strikeOutAction())
                button->hide();
    // The widths are taken again after the button is hidden, so the comparison does not rest on
    // measurements from before.
    toolbar->refreshItemWidths();
    QCOMPARE(toolbar->computeSize(true).width(), reduced);
}

// "shownSize" is an entry of the size box or one of the words "first", "last" and "none". A
// positive "expectedPoints" is the new size, 0 means that the text must stay as it was, and -1
// stands for the first entry of the box.
void TestNoteEditingToolbar::fontSizeSteps_data()
{
    QTest::addColumn<QString>("shownSize");
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<int>("expectedPoints");

    // A step moves to the neighbouring entry of the box instead of adding one point: from 12 it
    // goes up to 14 and down to 11.
    QTest::newRow("increase from 12") << "12" << "Increase Font Size" << 14;
    QTest::newRow("decrease from 12") << "12" << "Decrease Font Size" << 11;
    QTest::newRow("increase on the largest") << "last" << "Increase Font Size" << 0;
    QTest::newRow("decrease on the first") << "first" << "Decrease Font Size" << 0;
    // With no current entry the two directions differ: an increase takes the first entry of the
    // box, a decrease changes nothing.
    QTest::newRow("increase with no current size") << "none" << "Increase Font Size" << -1;
    QTest::newRow("decrease with no current size") << "none" << "Decrease Font Size" << 0;
}

void TestNoteEditingToolbar::fontSizeSteps()
{
    QFETCH(QString, shownSize);
    QFETCH(QString, actionName);
    QFETCH(int, expectedPoints);
    // The text starts at 20 pixels whatever the box shows. The rows that begin at 12 still expect
    // 14 and 11, so the step must start from the box's entry and not from the size in the text.
    editNote(QStringLiteral("<span style=\"font-size:20px\">sized</span>"));
    const int before = firstPixelSize(note.get());
    ComboBox* box = toolbar->fontSizeBox();
    if (shownSize == QLatin1String("last"))
        box->setCurrentIndex(box->count() - 1);
    else if (shownSize == QLatin1String("first"))
        box->setCurrentIndex(0);
    else if (shownSize == QLatin1String("none"))
        box->setCurrentIndex(-1);
    else
        box->setCurrentIndex(box->findText(shownSize));
    note->selectAll();
    action(qPrintable(actionName))->trigger();
    // The steps leave the box itself to the refresh.
    if (expectedPoints == 0) {
        // At either end of the list the size must neither wrap around nor change.
        QCOMPARE(firstPixelSize(note.get()), before);
        return;
    }
    // The box lists points while the note stores pixels, so the expected size is converted before
    // it is compared.
    const int points = expectedPoints > 0 ? expectedPoints : box->itemText(0).toInt();
    QCOMPARE(firstPixelSize(note.get()), pointSizeToPixelSize(points));
}

// A start of -2 stands for the last family, because the length of the list depends on the machine.
// An expected -1 means that the family must not change, so the steps do not wrap around.
void TestNoteEditingToolbar::familySteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<int>("expected");
    QTest::newRow("next") << 0 << "Select Next Font" << 1;
    QTest::newRow("previous") << 1 << "Select Previous Font" << 0;
    QTest::newRow("previous on the first") << 0 << "Select Previous Font" << -1;
    QTest::newRow("next on the last") << -2 << "Select Next Font" << -1;
}

void TestNoteEditingToolbar::familySteps()
{
    QFETCH(int, start);
    QFETCH(QString, actionName);
    QFETCH(int, expected);
    FontComboBox* box = toolbar->fontFamilyBox();
    // With fewer than two families installed there is no neighbour to step to.
    if (box->count() < 2)
        QSKIP("needs two font families");
    editNote(QStringLiteral("family"));
    box->setCurrentIndex(start == -2 ? box->count() - 1 : start);
    note->selectAll();
    QTextCursor cursor(note->document());
    cursor.setPosition(1);
    // Kept as a copy of the list, so it still holds the old families after the action has changed
    // the text.
    const QStringList before = cursor.charFormat().fontFamilies().toStringList();
    action(qPrintable(actionName))->trigger();
    cursor.setPosition(1);
    const QStringList after = cursor.charFormat().fontFamilies().toStringList();
    if (expected < 0)
        QCOMPARE(after, before);
    else
        QCOMPARE(after.value(0), box->itemText(expected));
}

// Makes no selection of its own: the styles have to reach the text of a note fresh from
// editNote(). All four are applied in turn and must add up, none replacing another.
void TestNoteEditingToolbar::characterStyles()
{
    editNote(QStringLiteral("style me"));
    toolbar->boldAction()->trigger();
    toolbar->italicAction()->trigger();
    toolbar->underlineAction()->trigger();
    toolbar->strikeOutAction()->trigger();
    QTextCursor cursor(note->document());
    // Position 2 reads the format of the second character, which lies inside the text.
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(cursor.charFormat().fontItalic());
    QVERIFY(cursor.charFormat().fontUnderline());
    QVERIFY(cursor.charFormat().fontStrikeOut());
    // The refresh shows them checked; a second trigger takes them off.
    QCoreApplication::processEvents();
    QVERIFY(toolbar->boldAction()->isChecked());
    toolbar->boldAction()->trigger();
    cursor.setPosition(2);
    // Off means any weight up to Medium, so the test does not insist on exactly Normal; Bold lies
    // well above that limit.
    QVERIFY(cursor.charFormat().fontWeight() <= int(QFont::Medium));
}

// Walks through the values of listStyle(): 1 for bullets, 2 for numbers, 0 for no list and 3 for a
// checklist. Going from 1 to 2 takes a single trigger, so a different list type replaces the
// current one without removing it first.
void TestNoteEditingToolbar::listToggles()
{
    editNote(QStringLiteral("one"));
    toolbar->bulletedListAction()->trigger();
    QCOMPARE(note->listStyle(), 1);
    // The checked state follows in the toolbar's refresh, so the events have to run before it is
    // read.
    QCoreApplication::processEvents();
    QVERIFY(toolbar->bulletedListAction()->isChecked());
    toolbar->numberedListAction()->trigger();
    QCOMPARE(note->listStyle(), 2);
    QCoreApplication::processEvents();
    QVERIFY(!toolbar->bulletedListAction()->isChecked());
    QVERIFY(toolbar->numberedListAction()->isChecked());
    // Triggering the checked list removes it.
    toolbar->numberedListAction()->trigger();
    QCOMPARE(note->listStyle(), 0);
    toolbar->checklistAction()->trigger();
    QCOMPARE(note->listStyle(), 3);
}

// Left alignment has no row, because the test ends by requiring that the left action is unchecked.
void TestNoteEditingToolbar::alignmentFixesAutoSizedNote_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<int>("alignment");
    QTest::newRow("center") << "Align Text Center" << int(Qt::AlignHCenter);
    QTest::newRow("justify") << "Align Text Justify" << int(Qt::AlignJustify);
    QTest::newRow("right") << "Align Text Right" << int(Qt::AlignRight);
}

void TestNoteEditingToolbar::alignmentFixesAutoSizedNote()
{
    QFETCH(QString, actionName);
    QFETCH(int, alignment);
    // The two lines differ in length, and the line break keeps them in one block, so the first
    // block covers the whole text.
    editNote(QStringLiteral("a line of text<br>and a longer second line"));
    QVERIFY(note->isAutoSized());
    QVERIFY(toolbar->autoSizeAction()->isChecked());
    action(qPrintable(actionName))->trigger();
    // Tested as a bit because the block's alignment may carry other flags beside the horizontal
    // one.
    QVERIFY(note->document()->begin().blockFormat().alignment() & Qt::Alignment(alignment));
    // Choosing an alignment also ends automatic sizing. That is checked before any events run,
    // whereas the alignment's own checked state is read only after them.
    QVERIFY(!note->isAutoSized());
    QVERIFY(!toolbar->autoSizeAction()->isChecked());
    QCoreApplication::processEvents();
    QVERIFY(action(qPrintable(actionName))->isChecked());
    QVERIFY(!toolbar->alignLeftAction()->isChecked());
}

void TestNoteEditingToolbar::autoSizeToggleUndoable()
{
    editNote(QStringLiteral("auto sized"));
    QVERIFY(note->isAutoSized());
    // Taken before the toggle, since the width that the note has now must become its fixed width.
    // The note thus keeps its width when automatic sizing goes off.
    const QSizeF content = note->contentSize();
    toolbar->autoSizeAction()->trigger();
    QVERIFY(!toolbar->autoSizeAction()->isChecked());
    QVERIFY(!note->isAutoSized());
    QCOMPARE(note->fixedSize().width(), content.width());
    // The change of size mode lies on the document's own undo stack. Undo must bring back both the
    // mode and the checked action, and redo must restore the same width.
    note->document()->undo();
    QVERIFY(note->isAutoSized());
    QVERIFY(toolbar->autoSizeAction()->isChecked());
    note->document()->redo();
    QCOMPARE(note->fixedSize().width(), content.width());
    // Checked again: automatic size.
    toolbar->autoSizeAction()->trigger();
    QVERIFY(note->isAutoSized());
}

// Toggles the note between Default and Compact, undoes one toggle and then picks a style in the
// box. The box's activated() is emitted by hand because it stands for a user's choice.
void TestNoteEditingToolbar::styleToggle()
{
    editNote(QStringLiteral("styled"));
    QCOMPARE(note->noteStyle(), GraphicsTextItem::Default);
    action("Toggle Note Style")->trigger();
    QCOMPARE(note->noteStyle(), GraphicsTextItem::Compact);
    QCoreApplication::processEvents();
    // Entry 1 of the box is Compact; the box catches up only after the events have run.
    QCOMPARE(toolbar->styleBox()->currentIndex(), 1);
    action("Toggle Note Style")->trigger();
    QCOMPARE(note->noteStyle(), GraphicsTextItem::Default);
    action("Toggle Note Style")->trigger();
    // The toggle just before set Compact, so a single undo has to return to Default.
    note->document()->undo();
    QCOMPARE(note->noteStyle(), GraphicsTextItem::Default);
    // The box applies the chosen style.
    Q_EMIT toolbar->styleBox()->activated(1);
    QCOMPARE(note->noteStyle(), GraphicsTextItem::Compact);
}

// The limit lies between 10000 characters, which are pasted without a question, and 10001, which
// ask first. Where no question is expected, "answerPaste" has no effect.
void TestNoteEditingToolbar::pasteAsksForLongText_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("answerPaste");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("pasted");
    QTest::newRow("short") << "Paste" << 10000 << false << false << true;
    QTest::newRow("long, cancelled") << "Paste" << 10001 << false << true << false;
    QTest::newRow("long, pasted") << "Paste" << 10001 << true << true << true;
    QTest::newRow("plain, long, cancelled") << "Paste without formatting" << 10001 << false << true << false;
    QTest::newRow("plain, short") << "Paste without formatting" << 50 << false << false << true;
}

void TestNoteEditingToolbar::pasteAsksForLongText()
{
    QFETCH(QString, actionName);
    QFETCH(int, length);
    QFETCH(bool, answerPaste);
    QFETCH(bool, asked);
    QFETCH(bool, pasted);
    editNote(QStringLiteral("x"));
    // The paste replaces the selected "x", so the note ends up exactly as long as the clipboard
    // text. For 10001 characters that is 10001 after a paste and 1 after a cancel.
    note->selectAll();
    QGuiApplication::clipboard()->setText(QString(length, QLatin1Char('a')));
    int questions = 0;
    // Answers the confirmation dialog while trigger() is still running. It returns false for other
    // kinds of dialog and true once it has dealt with this one.
    ModalAnswerHook::set([&questions, answerPaste](QDialog* dialog) {
        auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
        if (!confirm)
            return false;
        ++questions;
        // If no button carries this text, the dialog is rejected instead, so it is closed either
        // way and the test can go on to its checks.
        if (DialogButton* button = confirm->buttonByText(QStringLiteral("Paste")); button && answerPaste)
            button->click();
        else
            confirm->reject();
        return true;
    });
    action(qPrintable(actionName))->trigger();
    // Only whether a question came up matters, not how many there were.
    QCOMPARE(questions > 0, asked);
    QCOMPARE(note->toPlainText().size() == length, pasted);
}

// "told" says whether a notice is expected. A clipboard that holds something but no text gives
// one, while an entirely empty clipboard leaves the note alone without a word.
void TestNoteEditingToolbar::pasteWithoutTextSaysSo_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("told");
    // A picture copied on the board: the program's items and the rendered picture, no text.
    QTest::newRow("copied picture") << "Paste" << "picture" << "x" << true;
    QTest::newRow("copied picture, plain") << "Paste without formatting" << "picture" << "x" << true;
    QTest::newRow("markup of a picture alone") << "Paste" << "image markup" << "x" << true;
    QTest::newRow("text") << "Paste" << "text" << "pasted" << false;
    QTest::newRow("empty clipboard") << "Paste" << "empty" << "x" << false;
}

void TestNoteEditingToolbar::pasteWithoutTextSaysSo()
{
    QFETCH(QString, actionName);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QFETCH(bool, told);
    // All of its text selected: a paste that takes nothing must leave it.
    editNote(QStringLiteral("x"));

    // The picture and its PNG bytes are made for every row, though only the two picture cases use
    // them.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The clipboard takes ownership of this object, so it is not deleted here. For "empty" it is
    // passed on without any format.
    auto* data = new QMimeData;
    if (clipboard == QLatin1String("picture")) {
        data->setData(QStringLiteral("brimlow/binary"), QByteArray("items"));
        data->setImageData(picture);
        data->setData(QStringLiteral("image/png"), png);
    } else if (clipboard == QLatin1String("image markup")) {
        // The markup holds a single embedded image, so the clipboard does offer HTML, yet there is
        // no text in it to paste.
        data->setHtml(QStringLiteral("<img src=\"data:image/png;base64,") + QString::fromLatin1(png.toBase64())
                      + QStringLiteral("\">"));
    } else if (clipboard == QLatin1String("text")) {
        data->setText(QStringLiteral("pasted"));
    }
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);

    action(qPrintable(actionName))->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(note->toPlainText(), text);
    // The toast is looked up by its id and is null if it was never shown, so this also catches a
    // notice that appears after an ordinary paste.
    QCOMPARE(toasts->toast(QStringLiteral("NoteEditingToolbar::nothingPasted")) != nullptr, told);
}

// Picking a family must do two things: apply it to the note's text and return the keyboard focus
// from the box to the window.
void TestNoteEditingToolbar::familyBoxGivesFocusBack()
{
    editNote(QStringLiteral("focus"));
    FontComboBox* box = toolbar->fontFamilyBox();
    QVERIFY(box->count() > 0);
    // The box takes the focus first, otherwise the later check could hold without the focus ever
    // having moved.
    box->setFocus();
    Q_EMIT box->textActivated(box->itemText(0));
    QCOMPARE(QApplication::focusWidget(), window.get());
    QTextCursor cursor(note->document());
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().fontFamilies().toStringList().value(0), box->itemText(0));
}

// A box's tooltip is its title followed by one bracketed line for each direction that has a key.
// It has to follow changes of the bindings without the event loop running in between.
void TestNoteEditingToolbar::boxToolTipsFollowBindings()
{
    Action* increase = action("Increase Font Size");
    Action* decrease = action("Decrease Font Size");
    QString tip = toolbar->fontSizeBox()->toolTip();
    QVERIFY2(tip.startsWith(QStringLiteral("<b>Font size</b><br>(Increase ")), qPrintable(tip));
    QVERIFY(tip.contains(QStringLiteral("<br>(Decrease ")));
    // Replaces the binding at index 0, so the tooltip must show the new key in the text that the
    // action itself gives for it.
    increase->setBinding(ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_F9), TriggerAction), 0);
    tip = toolbar->fontSizeBox()->toolTip();
    QVERIFY2(tip.contains(increase->bindingText()), qPrintable(tip));
    increase->removeBinding(0);
    decrease->removeBinding(0);
    // With both bindings gone only the title is left, without empty brackets or a trailing line
    // break.
    QCOMPARE(toolbar->fontSizeBox()->toolTip(), QStringLiteral("<b>Font size</b>"));
    QVERIFY(toolbar->fontFamilyBox()->toolTip().startsWith(QStringLiteral("<b>Font</b><br>(Next ")));
    QVERIFY(toolbar->fontFamilyBox()->toolTip().contains(QStringLiteral("<br>(Previous ")));
    // Toggle Note Style has no key by default.
    QCOMPARE(toolbar->styleBox()->toolTip(), QStringLiteral("<b>Font style</b>"));
}

// Needs no editNote() call, so the toolbar has no note while the actions run. "Toggle Text Link"
// is left out of the loop; the others must get through without a note to work on.
void TestNoteEditingToolbar::effectsWithoutNoteDoNothing()
{
    // No note attached: every action is a no-op, even when triggered regardless of its state.
    for (Action* each : handler->groupActions(QStringLiteral("Note")))
        if (each->name() != QLatin1String("Toggle Text Link"))
            each->trigger();
    // The three color actions were among those triggered, and the selector must stay closed when
    // there is no text to color.
    QVERIFY(!toolbar->colorSelector()->isSelectorVisible());
}

// Supplies main() with the application object that the widgets, the clipboard and the focus checks
// need.
QTEST_MAIN(TestNoteEditingToolbar)
#include "tst_noteeditingtoolbar.moc"
