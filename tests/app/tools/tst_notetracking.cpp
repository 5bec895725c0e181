/*
 * Runs a note editing toolbar against a stand-alone canvas and a real text note, and checks what
 * each does to the other. Before each test, init() builds the environment, the canvas and the
 * toolbar; editNote() then attaches a note and pressIn() feeds it keys. Format changes reach the
 * toolbar through a queued refresh, so tests run the event loop before they read button states.
 * The other checks cover colour previews and their undo steps, the filters that decide whether the
 * note or the actions get a key or mouse press, and the style given to new and loaded notes.
 * Teardown detaches the note before anything is destroyed.
 */
#include "tools/NoteEditingToolbar.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "editors/FontComboBox.h"
#include "editors/TextEditControl.h"
#include "scene/GraphicsTextItem.h"
#include "tools/CanvasView.h"
#include "widgets/ToolbarButton.h"

#include "helper_NoteBarEnvironment.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

namespace {
// A canvas on which one item covers a rectangle of the viewport.
class TrackingCanvas : public QWidget, public CanvasView
{
public:
    // Null until a test sets it, so by default even points inside itemRect hit nothing.
    GraphicsItem* itemUnder = nullptr;
    // In whole pixels this covers x 100 to 299 and y 100 to 199, the bounds the positions in
    // mouseFilter_data() are chosen around.
    QRect itemRect{100, 100, 200, 100};
    bool gizmo = false;
    int finished = 0;

    QWidget* canvasWidget() override { return this; }
    // All mappings are the identity, so scene and viewport coordinates are the same numbers and
    // tests can write positions directly.
    QPointF mapFromSceneF(const QPointF& point) const override { return point; }
    QRectF mapRectFromSceneF(const QRectF& rect) const override { return rect; }
    QTransform viewTransform() const override { return {}; }
    QColor itemSelectionColor() const override { return QColor(255, 0, 0); }
    QPointF mapToSceneF(const QPointF& point) const override { return point; }
    void setCursorIcon(const QString&, const QTransform&, int, int) override { }
    GraphicsItem* parentForNewItem() const override { return nullptr; }
    QList<GraphicsItem*> itemsInViewportRect(const QRect&, Qt::ItemSelectionMode) const override { return {}; }
    // Only counts the request; the note stays attached, which lets finishEditingAsksTheView()
    // check for exactly one call.
    void finishEditing() override { ++finished; }
    // Takes whole pixels, so a fractional position has been rounded before it gets here, and that
    // rounding decides hits on the edge.
    GraphicsItem* pickableItemAt(const QPoint& point) const override
    {
        return itemRect.contains(point) ? itemUnder : nullptr;
    }
    bool isUsingGizmo() const override { return gizmo; }
};

// Stores the value through a temporary Setting. The toolbar already exists when tests call this,
// so they rely on applyLastUsedStyle() reading the settings when it is called and not at
// construction.
void setNoteSetting(const char* key, const QVariant& value)
{
    Setting(QString::fromLatin1(key), QVariant(), 0, 0, QStringLiteral("Note")).setValue(value);
}

// A key pressed in the note's text, as the canvas hands it on while the note is edited.
void pressIn(GraphicsTextItem* note, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The event carries no text, so it suits keys that move the cursor or the selection, not
    // typing. It is handled before the call returns; only the toolbar's reaction may come later.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    note->control()->processEvent(&press, QPointF(), nullptr);
}

// Gives the text colour of the character before the position: position 2 in "some words" reads the
// "o". Without a colour of its own the text has a default brush, whose color() would be a valid
// black; the invalid QColor keeps "not set" apart from "set to black".
QColor foregroundAt(QTextDocument* document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position);
    const QBrush brush = cursor.charFormat().foreground();
    return brush == QBrush() ? QColor() : brush.color();
}
}

class TestNoteTracking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() and cleanup() around each test function and, for data-driven ones,
    // around each row, so no toolbar, note or canvas is carried over from one row to the next.
    void init();
    void cleanup();
    void refreshShowsFormatAtCursor();
    void burstGivesOneRefresh();
    void previewsLeaveOnlyCommittedSteps();
    void backgroundCommitIsOneStep();
    void openAndCloseRecordsNothing();
    void typingClosesSelector();
    void keyFilter_data();
    void keyFilter();
    void rebindingFinishMovesItsKey();
    void mouseFilter_data();
    void mouseFilter();
    void finishEditingAsksTheView();
    void showSameNoteAndNull();
    void resizeRecording_data();
    void resizeRecording();
    void lastUsedStyle_data();
    void lastUsedStyle();
    void loadedNoteKeepsItsFormat();

private:
    GraphicsTextItem* editNote(const QString& html);
    // Goes through the toolbar on each call instead of keeping a pointer.
    ColorSelector* selector() const { return toolbar->colorSelector()->selector(); }

    std::unique_ptr<NoteBarEnvironment> env;
    // Borrowed from env, like editing and conflict below; the three pointers are good only until
    // env is reset.
    ActionHandler* handler = nullptr;
    std::unique_ptr<TrackingCanvas> canvas;
    ActionState* editing = nullptr;
    ConflictingBindingsActionState* conflict = nullptr;
    // Held by a raw pointer and deleted by hand in cleanup(), where its place in the order
    // matters.
    NoteEditingToolbar* toolbar = nullptr;
    // The test owns the note; the toolbar only refers to it, so it has to let go before the note
    // is destroyed.
    std::unique_ptr<GraphicsTextItem> note;
};

void TestNoteTracking::init()
{
    env = std::make_unique<NoteBarEnvironment>(QStringLiteral("tracking.ini"), QRect(0, 0, 800, 600));
    QVERIFY(env->tools.isValid());
    handler = env->handler;
    editing = env->editing;
    conflict = env->conflict;
    canvas = std::make_unique<TrackingCanvas>();
    canvas->resize(800, 600);
    canvas->show();
    // The canvas must really be on screen, since mouseFilter() converts positions to global ones
    // through it.
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    // The canvas is passed twice because it serves both as the widget and as the CanvasView the
    // toolbar asks about items, gizmos and the end of editing.
    toolbar = new NoteEditingToolbar(canvas.get(), canvas.get(), &env->provider, editing, conflict, nullptr, nullptr);
}

// The order matters. Hiding the toolbar detaches the note, which can then be destroyed; the
// toolbar goes next, while the canvas and the environment it was given pointers to still exist;
// the environment goes last.
void TestNoteTracking::cleanup()
{
    toolbar->hideToolbar();
    note.reset();
    delete toolbar;
    canvas.reset();
    env.reset();
}

// Keeps ownership in the note member and returns a plain pointer. A second call in one test would
// destroy the earlier note, after the new one has been attached.
GraphicsTextItem* TestNoteTracking::editNote(const QString& html)
{
    note = NoteBarEnvironment::attachNote(toolbar, html);
    return note.get();
}

// Moves the cursor between two blocks of opposite format, a plain paragraph and a centred list
// item in bold red, so that each button has to change its state.
void TestNoteTracking::refreshShowsFormatAtCursor()
{
    editNote(QStringLiteral("<p>plain</p><ul><li style=\"text-align:center\"><b><span style=\"color:#ff0000\">"
                            "bold red</span></b></li></ul>"));
    pressIn(note.get(), Qt::Key_Home, Qt::ControlModifier);
    // The refresh is queued, so the buttons show the new position only after the event loop has
    // run.
    QCoreApplication::processEvents();
    QVERIFY(!toolbar->bulletedListAction()->isChecked());
    QVERIFY(!toolbar->boldAction()->isChecked());
    // Fails only if centre is checked while left is not; a state with neither checked is accepted
    // here.
    QVERIFY(toolbar->alignLeftAction()->isChecked() || !toolbar->alignCenterAction()->isChecked());
    // The end lies after the eighth character of "bold red". Two steps left give position 6 of the
    // block, behind the "r", so the format read comes from inside the styled text and not from its
    // edge.
    pressIn(note.get(), Qt::Key_End, Qt::ControlModifier);
    pressIn(note.get(), Qt::Key_Left);
    pressIn(note.get(), Qt::Key_Left);
    QCoreApplication::processEvents();
    QVERIFY(toolbar->boldAction()->isChecked());
    QCOMPARE(toolbar->textColorButton()->iconColor(0), QColor(Qt::red));
    QVERIFY(toolbar->alignCenterAction()->isChecked());
    QVERIFY(!toolbar->alignLeftAction()->isChecked());
    QVERIFY(toolbar->bulletedListAction()->isChecked());
    // The toolbar's own colour list must follow the cursor too, not just the icon of the button.
    QCOMPARE(toolbar->colors().at(NoteToolbar::TextColor), QColor(Qt::red));
}

void TestNoteTracking::burstGivesOneRefresh()
{
    editNote(QStringLiteral("<b>bold</b> text"));
    // Unchecked by hand as a marker: the cursor moves below all stay within the bold word, so a
    // refresh would check the button again. While it stays unchecked, no refresh has run.
    toolbar->boldAction()->setChecked(false);
    // Cursor moves and a selection change in one turn of the event loop.
    pressIn(note.get(), Qt::Key_Home, Qt::ControlModifier);
    pressIn(note.get(), Qt::Key_Right);
    pressIn(note.get(), Qt::Key_Right, Qt::ShiftModifier);
    // Three key presses have been handled, yet the marker still stands, so the refresh waits for
    // the event loop and does not run once per key.
    QVERIFY(!toolbar->boldAction()->isChecked());
    QCoreApplication::processEvents();
    QVERIFY(toolbar->boldAction()->isChecked());
    // No second refresh is queued for the same burst.
    toolbar->boldAction()->setChecked(false);
    // A second refresh left in the queue would run here and check the button again.
    QCoreApplication::processEvents();
    QVERIFY(!toolbar->boldAction()->isChecked());
}

// Each colour tried in the open selector changes the text at once and adds a preview step.
// Applying must fold them into one undo step that leads from the original format to the final
// colour.
void TestNoteTracking::previewsLeaveOnlyCommittedSteps()
{
    editNote(QStringLiteral("some words"));
    QTextDocument* document = note->document();
    // The attached note must start with no undo steps, or the counts below would include the
    // setup.
    QCOMPARE(document->availableUndoSteps(), 0);
    toolbar->openColorSelector(NoteToolbar::TextColor);
    for (const QColor& color : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::cyan),
                                QColor(Qt::magenta)})
        selector()->setSelectedColor(color);
    // Five colours give at least five preview steps; the lower bound leaves room for a step made
    // by opening the selector.
    QVERIFY(toolbar->previewStepCount() >= 5);
    QCOMPARE(foregroundAt(document, 2), QColor(Qt::magenta));
    // A sixth colour is previewed before applying, so the result must be yellow, the last one, and
    // not magenta.
    selector()->setSelectedColor(QColor(Qt::yellow));
    selector()->applyAndClose();

    QCOMPARE(toolbar->previewStepCount(), 0);
    QCOMPARE(foregroundAt(document, 2), QColor(Qt::yellow));
    QCOMPARE(document->availableUndoSteps(), 1);
    // One undo has to pass over all six colours. Landing on magenta, or leaving a step to undo,
    // would mean that a preview had survived the commit.
    document->undo();
    QVERIFY(!foregroundAt(document, 2).isValid());
    QVERIFY(!document->isUndoAvailable());
}

void TestNoteTracking::backgroundCommitIsOneStep()
{
    // Built by hand instead of with editNote(), because the background must be set before the note
    // is attached; the toolbar then has to pick it up from the note.
    note = std::make_unique<GraphicsTextItem>();
    note->ensureControl();
    note->setPlainText(QStringLiteral("note"));
    note->document()->clearUndoRedoStacks();
    // Comes after the stacks are cleared, so the count of one step expected further down also
    // leaves no room for a step made by this call.
    note->setBackgroundColor(QColor(10, 20, 30));
    toolbar->show(note.get());
    QCoreApplication::processEvents();
    QCOMPARE(toolbar->backgroundColorButton()->iconColor(0), QColor(10, 20, 30));
    toolbar->openColorSelector(NoteToolbar::BackgroundColor);
    selector()->setSelectedColor(QColor(Qt::red));
    selector()->setSelectedColor(QColor(Qt::blue));
    QCOMPARE(note->backgroundColor(), QColor(Qt::blue));
    selector()->applyAndClose();
    QCOMPARE(note->backgroundColor(), QColor(Qt::blue));
    QCOMPARE(note->document()->availableUndoSteps(), 1);
    // The background is a property of the item and not of its text, yet the document's undo stack
    // has to carry it. Undo goes from blue straight to (10, 20, 30), without a stop at the
    // previewed red, and redo goes back to blue.
    note->document()->undo();
    QCOMPARE(note->backgroundColor(), QColor(10, 20, 30));
    note->document()->redo();
    QCOMPARE(note->backgroundColor(), QColor(Qt::blue));
}

void TestNoteTracking::openAndCloseRecordsNothing()
{
    editNote(QStringLiteral("<span style=\"color:#00ff00\">green</span>"));
    // Takes the three selectors in turn on the same note, so a step or colour left by one of them
    // is still there for the checks after the loop.
    for (NoteToolbar::ColorType type : {NoteToolbar::TextColor, NoteToolbar::HighlightColor,
                                        NoteToolbar::BackgroundColor}) {
        toolbar->openColorSelector(type);
        QVERIFY(selector()->isVisible());
        selector()->close();
    }
    QVERIFY(!note->document()->isUndoAvailable());
    QCOMPARE(foregroundAt(note->document(), 2), QColor(Qt::green));
    // An invalid colour means that no background was set. Had closing committed the colour the
    // selector opened with, this would be valid.
    QVERIFY(!note->backgroundColor().isValid());
}

void TestNoteTracking::typingClosesSelector()
{
    editNote(QStringLiteral("typed"));
    toolbar->openColorSelector(NoteToolbar::TextColor);
    QVERIFY(selector()->isVisible());
    // Emitted directly in place of a real key press. The check follows without running the event
    // loop, so the selector must close within the signal itself, before the note handles its
    // input.
    Q_EMIT note->inputAboutToBeHandled();
    QVERIFY(!selector()->isVisible());
}

// The filter has three answers: keep the key from the note and leave it to the actions, give it to
// the note alone, or let both have it. Modifiers and keys are stored as ints and cast back in
// keyFilter().
void TestNoteTracking::keyFilter_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");

    const int toActions = ActionHandler::BlockInput;
    const int toNote = ActionHandler::BlockActions;
    const int either = ActionHandler::Pass;
    QTest::newRow("Ctrl+C") << int(Qt::ControlModifier) << int(Qt::Key_C) << toActions;
    QTest::newRow("Ctrl+V") << int(Qt::ControlModifier) << int(Qt::Key_V) << toActions;
    QTest::newRow("Ctrl+X") << int(Qt::ControlModifier) << int(Qt::Key_X) << toActions;
    QTest::newRow("Ctrl+Z") << int(Qt::ControlModifier) << int(Qt::Key_Z) << toActions;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Z) << toActions;
    QTest::newRow("Ctrl+A") << int(Qt::ControlModifier) << int(Qt::Key_A) << toActions;
    // Escape goes to the actions because it is bound to finishing the edit;
    // rebindingFinishMovesItsKey() shows that the rule follows that binding.
    QTest::newRow("Escape") << 0 << int(Qt::Key_Escape) << toActions;
    QTest::newRow("letter") << 0 << int(Qt::Key_G) << toNote;
    QTest::newRow("Shift+letter") << int(Qt::ShiftModifier) << int(Qt::Key_G) << toNote;
    // On Windows AltGr is reported as Ctrl+Alt, so such a combination may be typing a character
    // and has to reach the note.
    QTest::newRow("Ctrl+Alt+letter") << int(Qt::ControlModifier | Qt::AltModifier) << int(Qt::Key_G) << toNote;
    QTest::newRow("Space") << 0 << int(Qt::Key_Space) << toNote;
    QTest::newRow("Backspace") << 0 << int(Qt::Key_Backspace) << toNote;
    // These two keys are neither plain typing nor one of the editing shortcuts above, so the
    // filter makes no claim on them.
    QTest::newRow("Ctrl+B") << int(Qt::ControlModifier) << int(Qt::Key_B) << either;
    QTest::newRow("F5") << 0 << int(Qt::Key_F5) << either;
}

void TestNoteTracking::keyFilter()
{
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(int, result);
    editNote(QStringLiteral("keys"));
    QCOMPARE(int(toolbar->filterKey(Qt::KeyboardModifiers(modifiers), Qt::Key(key))), result);
}

void TestNoteTracking::rebindingFinishMovesItsKey()
{
    editNote(QStringLiteral("keys"));
    // F2 takes the place of Escape as the key that finishes editing. The filter has to look at the
    // current binding, since a fixed Escape check would fail both lines below.
    toolbar->finishEditingAction()->setBinding(ActionBinding(QKeySequence(Qt::Key_F2), TriggerAction), 0);
    QCOMPARE(toolbar->filterKey(Qt::NoModifier, Qt::Key_F2), ActionHandler::BlockInput);
    // Only says that Escape is no longer reserved for the actions; which of the other two answers
    // it gets is left open.
    QVERIFY(toolbar->filterKey(Qt::NoModifier, Qt::Key_Escape) != ActionHandler::BlockInput);
}

void TestNoteTracking::mouseFilter_data()
{
    QTest::addColumn<bool>("attached");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<bool>("gizmo");
    QTest::addColumn<int>("result");

    const QPointF inside(150, 150);
    const int toNote = ActionHandler::BlockActions;
    const int either = ActionHandler::Pass;
    QTest::newRow("left inside") << true << int(Qt::LeftButton) << inside << false << toNote;
    // The item starts at x = 100. 99.5 rounds to 100 and counts as a hit, while 99.4 in the next
    // row rounds to 99 and misses.
    QTest::newRow("left on the edge, rounded in") << true << int(Qt::LeftButton) << QPointF(99.5, 150) << false
                                                   << toNote;
    QTest::newRow("left just outside") << true << int(Qt::LeftButton) << QPointF(99.4, 150) << false << either;
    QTest::newRow("left outside") << true << int(Qt::LeftButton) << QPointF(400, 400) << false << either;
    QTest::newRow("right inside") << true << int(Qt::RightButton) << inside << false << either;
    // The note claims a press of the left button alone; a second button held with it makes the
    // press go to both sides.
    QTest::newRow("left and right inside") << true << int(Qt::LeftButton | Qt::RightButton) << inside << false
                                           << either;
    // A gizmo drawn over the note takes priority, so its handles stay usable even where they cover
    // the text.
    QTest::newRow("left inside on a gizmo") << true << int(Qt::LeftButton) << inside << true << either;
    QTest::newRow("no note attached") << false << int(Qt::LeftButton) << inside << false << either;
}

void TestNoteTracking::mouseFilter()
{
    QFETCH(bool, attached);
    QFETCH(int, buttons);
    QFETCH(QPointF, position);
    QFETCH(bool, gizmo);
    QFETCH(int, result);
    editNote(QStringLiteral("mouse"));
    // The canvas reports the attached note itself; the filter is expected to compare the item it
    // finds with the note being edited.
    canvas->itemUnder = note.get();
    canvas->gizmo = gizmo;
    // Hiding detaches the note, but the canvas goes on reporting it under the pointer, so the
    // result must come from the toolbar having no note.
    if (!attached)
        toolbar->hideToolbar();
    // The filter takes global positions and has to map them back to the canvas, so the fraction of
    // a pixel must survive the round trip.
    const QPointF global = canvas->mapToGlobal(position);
    QCOMPARE(int(toolbar->filterMousePress(Qt::MouseButtons(buttons), global)), result);
}

void TestNoteTracking::finishEditingAsksTheView()
{
    Action* finish = toolbar->finishEditingAction();
    // Without a note the action must not bother the view; the count rises only for the second
    // trigger, when a note is attached.
    finish->trigger();
    QCOMPARE(canvas->finished, 0);
    editNote(QStringLiteral("finish"));
    finish->trigger();
    QCOMPARE(canvas->finished, 1);
}

void TestNoteTracking::showSameNoteAndNull()
{
    editNote(QStringLiteral("<b>same</b>"));
    QVERIFY(toolbar->isVisible());
    // Showing the note that is already attached must neither detach it nor hide the toolbar.
    toolbar->show(note.get());
    QCOMPARE(toolbar->editedNote(), note.get());
    QVERIFY(toolbar->isVisible());

    // Null detaches the note but keeps the toolbar on screen, unlike hideToolbar(), which does
    // both.
    toolbar->show(nullptr);
    QVERIFY(!toolbar->editedNote());
    QVERIFY(toolbar->isVisible());
    // Detached, the note's changes reach the toolbar no more.
    toolbar->boldAction()->setChecked(false);
    pressIn(note.get(), Qt::Key_Home, Qt::ControlModifier);
    pressIn(note.get(), Qt::Key_Right);
    // Gives a queued refresh its chance to run. The cursor now stands in bold text, so a toolbar
    // still connected to the note would check the button.
    QCoreApplication::processEvents();
    QVERIFY(!toolbar->boldAction()->isChecked());
    // Nor do its actions reach it.
    note->selectAll();
    toolbar->boldAction()->trigger();
    QTextCursor cursor(note->document());
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
}

void TestNoteTracking::resizeRecording_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::newRow("fixed size") << true;
    QTest::newRow("automatic size") << false;
}

void TestNoteTracking::resizeRecording()
{
    QFETCH(bool, fixed);
    editNote(QStringLiteral("resized"));
    if (fixed)
        note->setFixedSize(QSizeF(120, 80));
    // Setting the fixed size may leave a step, so the stack is emptied to make the counts below
    // start at zero.
    note->document()->clearUndoRedoStacks();
    const QSizeF before = note->fixedSize();
    // The old size is remembered while the note is still attached. The resize itself happens with
    // the toolbar hidden, and the step is recorded once it is shown again, so the memory has to
    // outlast the detaching in between.
    toolbar->rememberNoteGeometry();
    toolbar->hideToolbar();
    note->setFixedSize(QSizeF(300, 200));
    toolbar->show(note.get());
    toolbar->recordNoteResize();
    // A note that had no fixed size gets no step, although it has one after the resize.
    QCOMPARE(note->document()->availableUndoSteps(), fixed ? 1 : 0);
    if (fixed) {
        note->document()->undo();
        QCOMPARE(note->fixedSize(), before);
    }
    // What was remembered is used once.
    toolbar->recordNoteResize();
    // Zero in both rows: with a fixed size the undo above took the count from 1 back to 0, and
    // with automatic size it never rose.
    QCOMPARE(note->document()->availableUndoSteps(), 0);
}

void TestNoteTracking::lastUsedStyle_data()
{
    QTest::addColumn<bool>("withFamily");
    QTest::newRow("with the last family") << true;
    QTest::newRow("without a last family") << false;
}

void TestNoteTracking::lastUsedStyle()
{
    QFETCH(bool, withFamily);
    FontComboBox* box = toolbar->fontFamilyBox();
    QVERIFY(box->count() > 0);
    // Taken from the toolbar's own list, so the family is one that the box offers on the machine
    // running the test.
    const QString family = box->itemText(box->count() - 1);
    // Style 1 is what the check further down expects to come out as GraphicsTextItem::Compact.
    setNoteSetting("LastStyle", 1);
    // Colours are stored as #AARRGGBB: the leading ff is full opacity, which leaves red here and
    // blue in the next one.
    setNoteSetting("LastTextColor", QStringLiteral("#ffff0000"));
    setNoteSetting("LastBackgroundColor", QStringLiteral("#ff0000ff"));
    if (withFamily)
        setNoteSetting("LastFontFamily", family);
    toolbar->setDefaultTextStyle(QStringLiteral("a { color: #123456; }"));

    GraphicsTextItem plain;
    // Passing false leaves the last used style out, so this item supplies the font families a note
    // has by default, for comparison in the row without a stored family.
    toolbar->applyLastUsedStyle(&plain, false);
    const QStringList familiesBefore = plain.charFormat().fontFamilies().toStringList();
    GraphicsTextItem fresh;
    toolbar->applyLastUsedStyle(&fresh, true);
    // No test code created the control, so applying the style has to do it.
    QVERIFY(fresh.hasControl());
    QCOMPARE(fresh.noteStyle(), GraphicsTextItem::Compact);
    QCOMPARE(fresh.backgroundColor(), QColor(Qt::blue));
    QCOMPARE(fresh.charFormat().foreground().color(), QColor(Qt::red));
    QCOMPARE(fresh.document()->defaultStyleSheet(), QStringLiteral("a { color: #123456; }"));
    const QStringList families = fresh.charFormat().fontFamilies().toStringList();
    if (withFamily)
        QCOMPARE(families.value(0), family);
    else
        QCOMPARE(families, familiesBefore);
    // The setup must not be undoable, or the first undo in a new note would strip its style.
    QVERIFY(!fresh.document()->isUndoAvailable());
    QVERIFY(!fresh.document()->isRedoAvailable());
}

// With false as the second argument only the control and the default style sheet are supplied. The
// stored style and background differ from the note's own, so either of them leaking into it would
// fail a check below.
void TestNoteTracking::loadedNoteKeepsItsFormat()
{
    setNoteSetting("LastStyle", 1);
    setNoteSetting("LastBackgroundColor", QStringLiteral("#ff0000ff"));
    toolbar->setDefaultTextStyle(QStringLiteral("a { color: #654321; }"));
    GraphicsTextItem loaded;
    loaded.setHtml(QStringLiteral("<span style=\"color:#00ff00\">loaded</span>"));
    toolbar->applyLastUsedStyle(&loaded, false);
    QVERIFY(loaded.hasControl());
    QCOMPARE(loaded.noteStyle(), GraphicsTextItem::Default);
    QVERIFY(!loaded.backgroundColor().isValid());
    QCOMPARE(foregroundAt(loaded.document(), 2), QColor(Qt::green));
    QCOMPARE(loaded.document()->defaultStyleSheet(), QStringLiteral("a { color: #654321; }"));
    QVERIFY(!loaded.document()->isUndoAvailable());
}

// Generates main() with an application object and runs the slots. The class with Q_OBJECT is
// declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestNoteTracking)
#include "tst_notetracking.moc"
