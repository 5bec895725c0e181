/*
 * Tests the toolbar that formats one or several selected notes at once. The tests build notes from
 * HTML, select them with setItems, then work the actions, boxes and colour selector and read the
 * result off the notes themselves. Changes go through one shared CommandHandler, so most tests end
 * by undoing everything, counting the steps and comparing the notes with a snapshot taken before.
 * A colour being chosen is held back from the history until the selector closes or something else
 * interrupts it, and several tests depend on that order.
 */
#include "tools/MultiNoteToolbar.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "editors/FontComboBox.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsTextItem.h"
#include "widgets/ComboBox.h"
#include "widgets/ToolbarButton.h"
#include "widgets/ToolbarItem.h"

#include "helper_NoteBarEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// The character format of the note's first character.
QTextCharFormat firstCharFormat(GraphicsTextItem* note)
{
    // A cursor reports the format of the character before it, so position 1 gives the first
    // character. The note needs some text for this to mean anything.
    QTextCursor cursor(note->document());
    cursor.setPosition(1);
    return cursor.charFormat();
}

// What a note looks like to the user and to the history: its text with formatting, its
// background and its style.
struct NoteLook
{
    QString html;
    QColor background;
    GraphicsTextItem::NoteStyle style;

    // Background equality is that of QColor, which also compares the colour model and not just the
    // visible colour.
    bool operator==(const NoteLook& other) const
    {
        return html == other.html && background == other.background && style == other.style;
    }
};

// For the messages of failed comparisons.
char* toString(const NoteLook& look)
{
    // Qt Test finds this overload through the argument's namespace and frees the returned string
    // itself.
    return QTest::toString(QStringLiteral("%1 | %2 | style %3")
                               .arg(look.html, look.background.isValid() ? look.background.name(QColor::HexArgb)
                                                                         : QStringLiteral("none"))
                               .arg(int(look.style)));
}

// Taken before a change and again after undoing it. The copy is independent of the note, so later
// edits do not alter it.
NoteLook lookOf(GraphicsTextItem* note)
{
    return {note->toHtml(), note->backgroundColor(), note->noteStyle()};
}

// The colour a kind of colour choice gave the note: its first character's, or its background.
QColor shownKindColor(GraphicsTextItem* note, int kind)
{
    // A default brush means the text sets no colour of its own and gives an invalid QColor, so
    // that case can't be mistaken for black. Set colours are converted to RGB because QColor
    // equality would tell an HSV colour from the same one in RGB.
    const QTextCharFormat format = firstCharFormat(note);
    switch (kind) {
    case NoteToolbar::TextColor:
        return format.foreground() == QBrush() ? QColor() : format.foreground().color().toRgb();
    case NoteToolbar::HighlightColor:
        return format.background() == QBrush() ? QColor() : format.background().color().toRgb();
    default:
        return note->backgroundColor().toRgb();
    }
}
}

// The environment, window, history and toolbar are built anew for each test row, so every row
// starts with an empty history and no selected notes.
class TestMultiNoteToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void actionTable_data();
    void actionTable();
    void rowInOrder();
    void eightBeforeOverflow();
    void selectionRefresh_data();
    void selectionRefresh();
    void liveColorIsOneStep_data();
    void liveColorIsOneStep();
    void commandWhileChoosingComesAfter_data();
    void commandWhileChoosingComesAfter();
    void newSelectionCommitsToOldNotes();
    void leadingSpacesSkipped_data();
    void leadingSpacesSkipped();
    void boldOverPartlyBoldNotes();
    void pasteFormatting_data();
    void pasteFormatting();
    void copyFormattingWithoutNotes();
    void typedSize_data();
    void typedSize();
    void familyAndStyle();
    void undoEverythingRestoresNotes();

private:
    // Backgrounds are matched to the HTML by position. A missing or invalid one leaves the note
    // without a background of its own.
    QList<GraphicsTextItem*> makeNotes(const QStringList& htmls, const QList<QColor>& backgrounds = {});
    Action* action(const char* name) const;
    ColorSelector* selector() const { return toolbar->colorSelector()->selector(); }
    // The returned number of steps is part of what the tests check: it shows whether a change over
    // many notes was recorded as one step.
    int undoAll() { return NoteBarEnvironment::undoAll(history.get()); }
    QList<NoteLook> looks(const QList<GraphicsTextItem*>& notes) const;

    std::unique_ptr<NoteBarEnvironment> env;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<CommandHandler> history;
    // Owns every note made during a test. The raw pointers handed out by makeNotes stay valid
    // until cleanup clears this list.
    std::vector<std::unique_ptr<GraphicsTextItem>> notes;
    // Deleted by hand in cleanup, ahead of the window that was passed to it as parent.
    MultiNoteToolbar* toolbar = nullptr;
};

void TestMultiNoteToolbar::init()
{
    env = std::make_unique<NoteBarEnvironment>(QStringLiteral("multibar.ini"), QRect(0, 0, 1600, 600));
    QVERIFY(env->tools.isValid());
    window = NoteBarEnvironment::makeWindow(1600, 600);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    history = std::make_unique<CommandHandler>();
    // The toolbar is given pointers to the window, the provider and the history, so all three have
    // to outlive it.
    toolbar = new MultiNoteToolbar(window.get(), &env->provider, history.get());
    toolbar->setProperty("noteTextColor", QColor(220, 220, 220));
    // The background button shows this colour for a note without a background, which
    // selectionRefresh relies on.
    toolbar->setProperty("noteBackgroundColor", QColor(17, 17, 17, 217));
}

void TestMultiNoteToolbar::cleanup()
{
    // Hiding makes the toolbar let go of its notes. It is then deleted before the history, the
    // notes, the window and the environment that it works with. Tests that have already hidden it
    // simply hide it twice.
    toolbar->hideToolbar();
    delete toolbar;
    history.reset();
    notes.clear();
    window.reset();
    env.reset();
}

// Can be called several times in one test; the notes add up in the owning list, and each call
// returns just the ones it made, in the order of the HTML.
QList<GraphicsTextItem*> TestMultiNoteToolbar::makeNotes(const QStringList& htmls, const QList<QColor>& backgrounds)
{
    QList<GraphicsTextItem*> made;
    for (qsizetype i = 0; i < htmls.size(); ++i) {
        auto note = std::make_unique<GraphicsTextItem>();
        note->ensureControl();
        note->setHtml(htmls.at(i));
        // As stored and loaded again: Qt writes the body's size into the spans once.
        note->setHtml(note->toHtml());
        // value() gives an invalid colour past the end of the list, so callers may pass fewer
        // backgrounds than notes, or none.
        note->setBackgroundColor(backgrounds.value(i));
        // Building the note must not count as something its own text history could take back.
        note->document()->clearUndoRedoStacks();
        made.append(note.get());
        notes.push_back(std::move(note));
    }
    return made;
}

// Finds an action by its exact name within the group and returns null when there is none, which
// actionTable checks before going on.
Action* TestMultiNoteToolbar::action(const char* name) const
{
    for (Action* candidate : env->handler->groupActions(QStringLiteral("Multi Note")))
        if (candidate->name() == QLatin1String(name))
            return candidate;
    return nullptr;
}

QList<NoteLook> TestMultiNoteToolbar::looks(const QList<GraphicsTextItem*>& list) const
{
    QList<NoteLook> result;
    for (GraphicsTextItem* note : list)
        result.append(lookOf(note));
    return result;
}

// One row for each action of the group. An empty description means that the action has none of its
// own and falls back to its text.
void TestMultiNoteToolbar::actionTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("checkable");

    const auto row = [](const char* name, const char* context, const char* text, const char* description, int flags,
                        const char* icon, bool checkable) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(context) << QString::fromLatin1(text)
                            << QString::fromLatin1(description) << flags << QString::fromLatin1(icon) << checkable;
    };
    row("Multi Copy formatting", "Action", "Copy text formatting", "", 3, "", false);
    row("Multi Paste formatting", "Action", "Paste text formatting", "", 3, "", false);
    row("Multi Change Text Foreground Color", "Note", "Text color", "", 1, ":/icons/text_color.svg", false);
    row("Multi Change Text Highlight Color", "Note", "Text highlight color", "", 1, ":/icons/text_highlight_color.svg",
        false);
    row("Multi Change Text Background Color", "Note", "Text background color", "", 1,
        ":/icons/text_background_color.svg", false);
    row("Multi Toggle Bold Text", "Note", "Bold", "Toggle bold text", 1, ":/icons/font_bold.svg", true);
    row("Multi Toggle Italic Text", "Note", "Italic", "Toggle italic text", 1, ":/icons/font_italic.svg", true);
    row("Multi Toggle Underline Text", "Note", "Underline", "Toggle text underline", 1, ":/icons/font_underline.svg",
        true);
    row("Multi Toggle Strikethrough Text", "Note", "Strikethrough", "Toggle text strikethrough", 1,
        ":/icons/font_strikethrough.svg", true);
    row("Multi Clear Text Formatting", "Note", "Clear formatting", "Clear text formatting", 1,
        ":/icons/text_clear_format.svg", false);
    row("Note settings", "Note", "Settings", "", 0, ":/yf/icons/cog.svg", false);
}

void TestMultiNoteToolbar::actionTable()
{
    QFETCH(QString, name);
    QFETCH(QString, context);
    QFETCH(QString, text);
    QFETCH(QString, description);
    QFETCH(int, flags);
    QFETCH(QString, icon);
    QFETCH(bool, checkable);

    // Equal to the number of rows in the table, so an action added to the group without a row
    // makes every row fail.
    QCOMPARE(env->handler->groupActions(QStringLiteral("Multi Note")).size(), 11);
    Action* found = action(qPrintable(name));
    QVERIFY(found);
    QCOMPARE(found->parent(), toolbar);
    QCOMPARE(found->translatableText(), TrString(qPrintable(context), qPrintable(text)));
    // The fallback keeps the context of the text, which is "Action" for copy and paste.
    // Descriptions of their own are always looked up under "Note".
    const TrString expectedDescription = description.isEmpty() ? TrString(qPrintable(context), qPrintable(text))
                                                               : TrString("Note", qPrintable(description));
    QCOMPARE(found->descriptionOrText(), expectedDescription);
    QCOMPARE(found->category(), TrString("Note", "Multi Note"));
    QCOMPARE(found->binding(0).type(), int(TriggerAction));
    // The action has a trigger binding slot, but no shortcut is assigned by default.
    QVERIFY(!found->hasBinding());
    QCOMPARE(int(found->flags()), flags);
    QCOMPARE(found->iconPath(), icon);
    QCOMPARE(found->isCheckable(), checkable);
}

// Turns the row into a list of words, so a wrong order fails with a readable difference. Buttons
// are named after their first action, separators become a bar, and a widget that is none of the
// known ones becomes a question mark.
void TestMultiNoteToolbar::rowInOrder()
{
    QStringList row;
    for (const ToolbarItem& item : toolbar->toolbarItems()) {
        if (item.kind == 1)
            row << QStringLiteral("|");
        else if (item.widget == toolbar->fontSizeBox())
            row << QStringLiteral("size");
        else if (item.widget == toolbar->fontFamilyBox())
            row << QStringLiteral("family");
        else if (item.widget == toolbar->styleBox())
            row << QStringLiteral("style");
        else if (auto* button = qobject_cast<ToolbarButton*>(item.widget))
            row << qobject_cast<Action*>(button->actions().first())->name();
        else
            row << QStringLiteral("?");
    }
    const QStringList expected{"Multi Change Text Foreground Color", "Multi Change Text Highlight Color",
                               "Multi Change Text Background Color", "|", "Multi Toggle Bold Text",
                               "Multi Toggle Italic Text", "Multi Toggle Underline Text", "|", "size", "family",
                               "Multi Toggle Strikethrough Text", "|", "style", "|", "Multi Clear Text Formatting", "|",
                               "Note settings"};
    QCOMPARE(row, expected);
    // Positions count the separators too: the three colour buttons are 0 to 2, and the settings
    // button is 16, the last of 17 entries.
    const auto buttonAt = [this](int index) {
        return qobject_cast<ToolbarButton*>(toolbar->toolbarItems().at(index).widget);
    };
    QCOMPARE(toolbar->textColorButton(), buttonAt(0));
    QCOMPARE(toolbar->highlightColorButton(), buttonAt(1));
    QCOMPARE(toolbar->backgroundColorButton(), buttonAt(2));
    QCOMPARE(action("Multi Toggle Bold Text"), toolbar->boldAction());
    QCOMPARE(action("Multi Toggle Italic Text"), toolbar->italicAction());
    QCOMPARE(action("Multi Toggle Underline Text"), toolbar->underlineAction());
    QCOMPARE(action("Multi Toggle Strikethrough Text"), toolbar->strikeOutAction());
    QCOMPARE(buttonAt(16)->popup(), toolbar->settingsPopup());
}

// The reduced size covers the first eight items, not counting separators: three colour buttons,
// bold, italic, underline, size and family. With the two separators among them, the family box
// sits at index 9 and strikethrough, the first item left out, at index 10.
void TestMultiNoteToolbar::eightBeforeOverflow()
{
    toolbar->setItems(makeNotes({"text"}));
    QCoreApplication::processEvents();
    const int reduced = toolbar->computeSize(true).width();
    QVERIFY(reduced < toolbar->computeSize(false).width());
    // The items after the family box lie beyond the reduced size: hiding one leaves it as it was.
    toolbar->toolbarItems().at(10).widget->hide();
    // The widths are refreshed after each change of visibility, before the size is read again.
    toolbar->refreshItemWidths();
    QCOMPARE(toolbar->computeSize(true).width(), reduced);
    // The family box, the eighth item, still counts.
    toolbar->toolbarItems().at(10).widget->show();
    // Strikethrough is shown again first, so that the family box is the only item whose absence
    // can change the width.
    toolbar->fontFamilyBox()->hide();
    toolbar->refreshItemWidths();
    QVERIFY(toolbar->computeSize(true).width() != reduced);
}

void TestMultiNoteToolbar::selectionRefresh_data()
{
    QTest::addColumn<int>("count");
    for (int count = 1; count <= 5; ++count)
        QTest::addRow("%d notes", count) << count;
}

// Only the last note is bold, red and on blue, so the checks show that the toolbar takes its state
// from the last note of the selection. With a count of 1 there are no plain notes before it.
void TestMultiNoteToolbar::selectionRefresh()
{
    QFETCH(int, count);
    QStringList htmls;
    QList<QColor> backgrounds;
    for (int i = 0; i < count - 1; ++i) {
        htmls << QStringLiteral("<p>plain %1</p>").arg(i);
        backgrounds << QColor();
    }
    htmls << QStringLiteral("<p><b><span style=\"color:#ff0000;\">last</span></b></p>");
    backgrounds << QColor(Qt::blue);
    const QList<GraphicsTextItem*> list = makeNotes(htmls, backgrounds);

    toolbar->setItems(list);
    QVERIFY(toolbar->isVisible());
    QVERIFY(toolbar->boldAction()->isChecked());
    QCOMPARE(toolbar->textColorButton()->iconColor(0), QColor(Qt::red));
    QCOMPARE(toolbar->backgroundColorButton()->iconColor(0), QColor(Qt::blue));
    // Selecting the notes also stored the last note's text colour, written with its alpha first.
    QCOMPARE(Setting(QStringLiteral("LastTextColor"), QString(), 0, 0, QStringLiteral("Note")).value().toString(),
             QStringLiteral("#ffff0000"));

    // Changed behind the toolbar's back: the same notes again show nothing new.
    GraphicsTextItem* last = list.last();
    // Edits the note directly, so neither the history nor the toolbar hears of it. The bold button
    // staying checked proves that setting an equal list skips the refresh.
    last->applyToAllText([last] { last->setBold(false); });
    toolbar->setItems(list);
    QVERIFY(toolbar->boldAction()->isChecked());

    // With two or more notes the reversed list ends in "plain 0", which is neither bold nor has a
    // background, so the button falls back to the default colour. With one note the list is
    // unchanged, and the outdated bold state and the blue remain.
    QList<GraphicsTextItem*> reordered = list;
    std::reverse(reordered.begin(), reordered.end());
    toolbar->setItems(reordered);
    QCOMPARE(toolbar->items(), reordered);
    // Refreshed from the new last note; one note reversed is the same selection.
    QCOMPARE(toolbar->boldAction()->isChecked(), count == 1);
    QCOMPARE(toolbar->backgroundColorButton()->iconColor(0),
             count == 1 ? QColor(Qt::blue) : QColor(17, 17, 17, 217));
    // Selecting notes, in whatever order, is not an undoable change.
    QVERIFY(!history->canUndo());
}

void TestMultiNoteToolbar::liveColorIsOneStep_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::newRow("text over one note") << int(NoteToolbar::TextColor) << 1;
    QTest::newRow("text over five notes") << int(NoteToolbar::TextColor) << 5;
    QTest::newRow("highlight over three notes") << int(NoteToolbar::HighlightColor) << 3;
    QTest::newRow("background over one note") << int(NoteToolbar::BackgroundColor) << 1;
    QTest::newRow("background over five notes") << int(NoteToolbar::BackgroundColor) << 5;
}

// Ten colours are tried while the selector is open. Each must reach all the notes at once without
// touching the history, and closing must leave a single step that leads from the original look
// straight to the last colour.
void TestMultiNoteToolbar::liveColorIsOneStep()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    const QStringList htmls{"<p>one <i>two</i></p>", "<p><span style=\"color:#00ff00;\">green</span> text</p>",
                            "<p><span style=\"background-color:#ffff00;\">marked</span></p>", "<p><b>bold</b></p>",
                            "<p>plain</p>"};
    const QList<QColor> backgrounds{QColor(Qt::red), QColor(), QColor(0, 0, 255, 128), QColor(), QColor(Qt::gray)};
    const QList<GraphicsTextItem*> list = makeNotes(htmls.mid(0, count), backgrounds.mid(0, count));
    const QList<NoteLook> before = looks(list);
    toolbar->setItems(list);

    // Indexed by the kind, so the names have to stand in the order of the ColorType values.
    const char* names[] = {"Multi Change Text Foreground Color", "Multi Change Text Highlight Color",
                           "Multi Change Text Background Color"};
    action(names[kind])->trigger();
    QVERIFY(selector()->isVisible());
    QColor last;
    for (int i = 0; i < 10; ++i) {
        // Hues run from 0 to 270 in steps of 30, so each round differs from the one before and a
        // missed live update would show.
        last = QColor::fromHsv(i * 30, 200, 220).toRgb();
        selector()->setSelectedColor(last);
        for (GraphicsTextItem* note : list) {
            // Compared by name, which means 8 bits a channel. The conversion from HSV leaves finer
            // values that need not match exactly.
            QCOMPARE(shownKindColor(note, kind).name(QColor::HexArgb), last.name(QColor::HexArgb));
            // While a text or highlight colour is being chosen, the notes' render cache is
            // switched off; choosing a background leaves it on. Once the selector has closed it
            // must be on again for every kind.
            QCOMPARE(note->isRenderCacheEnabled(), kind == NoteToolbar::BackgroundColor);
        }
    }
    QVERIFY(!history->canUndo());
    selector()->applyAndClose();
    for (GraphicsTextItem* note : list) {
        QCOMPARE(shownKindColor(note, kind).name(QColor::HexArgb), last.name(QColor::HexArgb));
        QVERIFY(note->isRenderCacheEnabled());
    }

    QCOMPARE(undoAll(), 1);
    // The notes differ in colour, highlight and background, so the one step has to remember each
    // note's own former look and not one shared value.
    QCOMPARE(looks(list), before);
    history->redo();
    for (GraphicsTextItem* note : list)
        QCOMPARE(shownKindColor(note, kind).name(QColor::HexArgb), last.name(QColor::HexArgb));
}

void TestMultiNoteToolbar::commandWhileChoosingComesAfter_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("text colour") << int(NoteToolbar::TextColor);
    QTest::newRow("background") << int(NoteToolbar::BackgroundColor);
}

// A command given while a colour is still being chosen must first commit that colour as its own
// step. Blue followed by bold gives two steps: the first undo removes the bold and keeps the blue,
// the second restores the original notes.
void TestMultiNoteToolbar::commandWhileChoosingComesAfter()
{
    QFETCH(int, kind);
    const QList<GraphicsTextItem*> list = makeNotes({"<p>one</p>", "<p>two</p>"}, {QColor(Qt::red), QColor()});
    const QList<NoteLook> before = looks(list);
    toolbar->setItems(list);
    toolbar->openColorSelector(NoteToolbar::ColorType(kind));
    selector()->setSelectedColor(QColor(Qt::blue));
    toolbar->boldAction()->trigger();
    QVERIFY(selector()->isVisible());
    // Anything heavier than Medium counts as bold here, so the test does not depend on one exact
    // weight.
    QVERIFY(firstCharFormat(list.first()).fontWeight() > QFont::Medium);

    history->undo();
    for (GraphicsTextItem* note : list) {
        QVERIFY(firstCharFormat(note).fontWeight() <= QFont::Medium);
        QCOMPARE(shownKindColor(note, kind), QColor(Qt::blue));
    }
    history->undo();
    QCOMPARE(looks(list), before);
    QVERIFY(!history->canUndo());

    // The colour's own step holds the colour alone.
    history->redo();
    for (GraphicsTextItem* note : list) {
        QCOMPARE(shownKindColor(note, kind), QColor(Qt::blue));
        QVERIFY(firstCharFormat(note).fontWeight() <= QFont::Medium);
    }
    history->redo();
    QVERIFY(firstCharFormat(list.last()).fontWeight() > QFont::Medium);
}

// The blue is still pending when the selection changes. It has to be committed to the two notes it
// was chosen for, and the newly selected green note must not receive it.
void TestMultiNoteToolbar::newSelectionCommitsToOldNotes()
{
    const QList<GraphicsTextItem*> old = makeNotes({"<p>a</p>", "<p>b</p>"});
    const QList<GraphicsTextItem*> next = makeNotes({"<p>c</p>"}, {QColor(Qt::green)});
    toolbar->setItems(old);
    toolbar->openColorSelector(NoteToolbar::BackgroundColor);
    selector()->setSelectedColor(QColor(Qt::blue));

    toolbar->setItems(next);
    QVERIFY(!selector()->isVisible());
    QCOMPARE(next.first()->backgroundColor(), QColor(Qt::green));
    QCOMPARE(undoAll(), 1);
    for (GraphicsTextItem* note : old)
        QVERIFY(!note->backgroundColor().isValid());

    // Hidden, the toolbar forgets the notes and no longer follows the history.
    toolbar->hideToolbar();
    QVERIFY(toolbar->isHidden());
    QVERIFY(toolbar->items().isEmpty());
    // Turns the old notes blue again. The button stays green because the hidden toolbar does not
    // react to the history any more.
    history->redo();
    QCOMPARE(toolbar->backgroundColorButton()->iconColor(0), QColor(Qt::green));
}

// The bold button follows the first character that is not a space, across empty paragraphs as
// well. Where there is no such character, as in the last two rows, it stays unchecked.
void TestMultiNoteToolbar::leadingSpacesSkipped_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("bold");

    QTest::newRow("spaces before a bold word") << "<p>   <b>word</b> rest</p>" << true;
    QTest::newRow("bold spaces before a plain word") << "<p><b>   </b>word</p>" << false;
    QTest::newRow("a bold word after an empty line") << "<p></p><p><b>word</b></p>" << true;
    QTest::newRow("only spaces") << "<p>   </p>" << false;
    QTest::newRow("empty note") << "" << false;
}

void TestMultiNoteToolbar::leadingSpacesSkipped()
{
    QFETCH(QString, html);
    QFETCH(bool, bold);
    toolbar->setItems(makeNotes({html}));
    QCOMPARE(toolbar->boldAction()->isChecked(), bold);
}

// The button starts unchecked because the last note begins with underlined text that is not bold.
// Triggering it therefore makes all the notes bold throughout; the second note, bold already,
// stays so and is not toggled back.
void TestMultiNoteToolbar::boldOverPartlyBoldNotes()
{
    const QList<GraphicsTextItem*> list =
        makeNotes({"<p>one <i>it</i></p>", "<p><b>two</b></p>", "<p><u>three</u> more</p>"});
    const QList<NoteLook> before = looks(list);
    toolbar->setItems(list);
    QVERIFY(!toolbar->boldAction()->isChecked());
    QSignalSpy executed(history.get(), &CommandHandler::commandsExecuted);

    toolbar->boldAction()->trigger();
    QCOMPARE(executed.size(), 1);
    // Three notes, yet one signal carrying one command, which is why a single undo is enough.
    QCOMPARE(executed.first().at(0).value<QList<BaseCommand*>>().size(), 1);
    for (GraphicsTextItem* note : list) {
        QTextCursor cursor(note->document());
        // At the end of the document the cursor reports the last character, so together with the
        // first one this covers notes that were only partly bold.
        cursor.movePosition(QTextCursor::End);
        QVERIFY(firstCharFormat(note).fontWeight() > QFont::Medium);
        QVERIFY(cursor.charFormat().fontWeight() > QFont::Medium);
    }
    QVERIFY(toolbar->boldAction()->isChecked());
    QCOMPARE(undoAll(), 1);
    QCOMPARE(looks(list), before);
    // The toolbar is still showing these notes, so it follows the undo and the button goes back to
    // unchecked.
    QVERIFY(!toolbar->boldAction()->isChecked());
}

// An unrelated style step comes first; pasting must never merge into it.
void TestMultiNoteToolbar::pasteFormatting_data()
{
    QTest::addColumn<QString>("sourceHtml");
    QTest::addColumn<QColor>("sourceBackground");
    QTest::addColumn<QColor>("targetBackground");
    // Steps added by the paste alone. Text format and background together make one step, and a
    // paste that changes nothing makes none.
    QTest::addColumn<int>("pasteSteps");

    const QString bold = QStringLiteral("<p><b><span style=\"color:#ff0000;\">source</span></b></p>");
    const QString plain = QStringLiteral("<p>target</p>");
    QTest::newRow("format and background: one step") << bold << QColor(Qt::blue) << QColor(Qt::green) << 1;
    QTest::newRow("no background of its own: format only") << bold << QColor() << QColor(Qt::green) << 1;
    QTest::newRow("format already so: background alone") << plain << QColor(Qt::blue) << QColor(Qt::green) << 1;
    QTest::newRow("background already so: format alone") << bold << QColor(Qt::green) << QColor(Qt::green) << 1;
    QTest::newRow("nothing changes: no step") << plain << QColor(Qt::green) << QColor(Qt::green) << 0;
}

void TestMultiNoteToolbar::pasteFormatting()
{
    QFETCH(QString, sourceHtml);
    QFETCH(QColor, sourceBackground);
    QFETCH(QColor, targetBackground);
    QFETCH(int, pasteSteps);

    GraphicsTextItem* source = makeNotes({sourceHtml}, {sourceBackground}).first();
    const QList<GraphicsTextItem*> targets =
        makeNotes({"<p>target</p>", "<p>target</p>"}, {targetBackground, targetBackground});
    toolbar->setItems(targets);
    // A combo box sends activated for a choice by the user, not for an index set in code, so the
    // signal is emitted directly to stand for that choice.
    Q_EMIT toolbar->styleBox()->activated(GraphicsTextItem::Compact);
    QCOMPARE(targets.first()->noteStyle(), GraphicsTextItem::Compact);
    const QList<NoteLook> afterStyle = looks(targets);

    // Copying takes the format from the selected note, so the source replaces the targets for a
    // moment. This adds no step between the style change and the paste.
    toolbar->setItems({source});
    source->selectAll();
    action("Multi Copy formatting")->trigger();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    QVERIFY(copied->hasFormat(QStringLiteral("brimlow/textformat")));
    // The background travels as the colour data of the clipboard. For a source without a
    // background this compares two invalid colours.
    QCOMPARE(copied->colorData().value<QColor>(), sourceBackground);

    toolbar->setItems(targets);
    action("Multi Paste formatting")->trigger();
    // A source without a background leaves the target's alone: bold text copied without one onto a
    // green note makes the text bold and keeps the green.
    const QColor expectedBackground = sourceBackground.isValid() ? sourceBackground : targetBackground;
    const bool sourceBold = sourceHtml.contains(QStringLiteral("<b>"));
    for (GraphicsTextItem* note : targets) {
        QCOMPARE(note->backgroundColor(), expectedBackground);
        QCOMPARE(firstCharFormat(note).fontWeight() > QFont::Medium, sourceBold);
        QCOMPARE(note->toPlainText(), QStringLiteral("target"));
    }

    // The extra step is the style change made at the start. A paste merged into it would give 1
    // where 2 is expected.
    QCOMPARE(undoAll(), 1 + pasteSteps);
    for (GraphicsTextItem* note : targets) {
        QCOMPARE(note->backgroundColor(), targetBackground);
        QCOMPARE(note->noteStyle(), GraphicsTextItem::Default);
    }
    // The style step comes back on its own, with nothing of the paste in it.
    history->redo();
    QCOMPARE(looks(targets), afterStyle);
}

// No notes are selected in this test. Copying then must not replace what the clipboard holds,
// which the marker text shows.
void TestMultiNoteToolbar::copyFormattingWithoutNotes()
{
    auto* marker = new QMimeData;
    marker->setText(QStringLiteral("kept"));
    // The clipboard takes ownership of the marker, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(marker, QClipboard::Clipboard);
    toolbar->copyFormatting();
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("kept"));
    // Nothing to paste onto: no step.
    toolbar->pasteFormatting();
    QVERIFY(!history->canUndo());
}

// Sizes are typed in a unit that is 4/3 of a pixel: 13 gives 17.33, stored as 17, and 72 gives
// exactly 96.
void TestMultiNoteToolbar::typedSize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("pixels"); // -1: unchanged

    QTest::newRow("13 gives 17 px") << "13" << 17;
    QTest::newRow("72 gives 96 px") << "72" << 96;
    QTest::newRow("not a number") << "x" << -1;
    QTest::newRow("zero") << "0" << -1;
}

void TestMultiNoteToolbar::typedSize()
{
    QFETCH(QString, typed);
    QFETCH(int, pixels);
    const QList<GraphicsTextItem*> list = makeNotes({"<p>one</p>", "<p>two <b>three</b></p>"});
    const QList<NoteLook> before = looks(list);
    toolbar->setItems(list);
    window->activateWindow();
    // Key events and the focus check further down need the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    ComboBox* box = toolbar->fontSizeBox();
    QLineEdit* edit = box->lineEdit();
    edit->setFocus();
    if (pixels > 0) {
        // The box already shows a size, and the typed digits would otherwise be added to it.
        edit->clear();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    } else {
        // What the validator lets through never reaches here; the handler refuses it still.
        Q_EMIT box->textActivated(typed);
    }
    // Focus goes back to the window after an entry, whether the size was applied or refused.
    QCOMPARE(QApplication::focusWidget(), window.get());
    if (pixels < 0) {
        QVERIFY(!history->canUndo());
        QCOMPARE(looks(list), before);
        return;
    }
    for (GraphicsTextItem* note : list) {
        QTextCursor cursor(note->document());
        cursor.movePosition(QTextCursor::End);
        QCOMPARE(firstCharFormat(note).font().pixelSize(), pixels);
        QCOMPARE(cursor.charFormat().font().pixelSize(), pixels);
    }
    QCOMPARE(undoAll(), 1);
    QCOMPARE(looks(list), before);
}

// Family and style are recorded as two separate steps, and undoing them must also bring the style
// box back to the default entry.
void TestMultiNoteToolbar::familyAndStyle()
{
    const QList<GraphicsTextItem*> list = makeNotes({"<p>one</p>", "<p>two</p>"});
    const QList<NoteLook> before = looks(list);
    toolbar->setItems(list);
    FontComboBox* families = toolbar->fontFamilyBox();
    QVERIFY(families->count() > 0);
    const QString family = families->itemText(0);
    families->setFocus();
    Q_EMIT families->textActivated(family);
    for (GraphicsTextItem* note : list)
        QCOMPARE(firstCharFormat(note).fontFamilies().toStringList().value(0), family);

    // Counted after the family change, which edits the text, so that any difference later can only
    // come from the style.
    QList<int> textSteps;
    for (GraphicsTextItem* note : list)
        textSteps.append(note->document()->availableUndoSteps());
    Q_EMIT toolbar->styleBox()->activated(GraphicsTextItem::Compact);
    for (qsizetype i = 0; i < list.size(); ++i) {
        QCOMPARE(list.at(i)->noteStyle(), GraphicsTextItem::Compact);
        // The history alone takes it back, not the note's own text history.
        QCOMPARE(list.at(i)->document()->availableUndoSteps(), textSteps.at(i));
    }
    // The entries of the box stand in the order of the style values, so the index can be compared
    // with the style directly.
    QCOMPARE(toolbar->styleBox()->currentIndex(), int(GraphicsTextItem::Compact));
    QCOMPARE(undoAll(), 2);
    QCOMPARE(looks(list), before);
    QCOMPARE(toolbar->styleBox()->currentIndex(), int(GraphicsTextItem::Default));
}

// Mixes nearly every kind of change to show that they undo cleanly together. The eight steps are
// bold, text colour, background, highlight, style, strikethrough, clear formatting and size.
void TestMultiNoteToolbar::undoEverythingRestoresNotes()
{
    const QList<GraphicsTextItem*> list =
        makeNotes({"<p>  <i>one</i></p>", "<p><span style=\"color:#00ff00;\">two</span></p>", "<p>three</p>"},
                  {QColor(Qt::red), QColor(), QColor(0, 0, 255, 100)});
    const QList<NoteLook> before = looks(list);
    toolbar->setItems(list);
    toolbar->boldAction()->trigger();
    toolbar->openColorSelector(NoteToolbar::TextColor);
    selector()->setSelectedColor(QColor(Qt::magenta));
    // Opening the selector for another kind ends the choice before it, so the magenta becomes a
    // step of its own here.
    toolbar->openColorSelector(NoteToolbar::BackgroundColor);
    selector()->setSelectedColor(QColor(Qt::yellow));
    // The invalid colour replaces the yellow as the final choice, and both belong to the same
    // background step.
    selector()->setSelectedColor(QColor());
    toolbar->openColorSelector(NoteToolbar::HighlightColor);
    selector()->setSelectedColor(QColor(Qt::cyan));
    Q_EMIT toolbar->styleBox()->activated(GraphicsTextItem::Compact);
    // The second note is no longer selected, so the last three steps cover just two of the three
    // notes and must leave it out when undone.
    toolbar->setItems({list.at(2), list.at(0)});
    toolbar->strikeOutAction()->trigger();
    action("Multi Clear Text Formatting")->trigger();
    Q_EMIT toolbar->fontSizeBox()->textActivated(QStringLiteral("20"));
    toolbar->hideToolbar();
    // Makes sure that something did change; otherwise the comparison after undoing would prove
    // nothing.
    QVERIFY(looks(list) != before);

    QCOMPARE(undoAll(), 8);
    QCOMPARE(looks(list), before);
}

// Supplies the QApplication that the widgets, focus and clipboard need. The include after it is
// required because a Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMultiNoteToolbar)
#include "tst_multinotetoolbar.moc"
