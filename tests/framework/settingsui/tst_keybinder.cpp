/*
 * Exercises the key binder, its capture fields and dialogs, the fuzzy matcher and the command
 * palette on real actions and a settings file in a temporary directory. init() builds a settings
 * handler, an action handler and a window for each row of test data and publishes the two handlers
 * globally; cleanup() takes them down in reverse. A test registers actions through create(),
 * drives a KeyBinder or CommandPalette, and compares what the tree shows, what the actions hold
 * and what storedBindings() reads from the file. Modal dialogs are operated by the function given
 * to answer(), which has to be installed before the call that opens one. restart() replaces the
 * handlers on the same file to show what outlives the program.
 */
#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/SettingsHandler.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/CommandPalette.h"
#include "settingsui/CommandPaletteModel.h"
#include "settingsui/FuzzyMatch.h"
#include "settingsui/FuzzyPattern.h"
#include "settingsui/KeyBinderFilterModel.h"
#include "settingsui/KeyBinderItemViewDelegate.h"
#include "settingsui/KeyEdit.h"
#include "settingsui/MouseButtonEdit.h"
#include "tests/framework/actions/helper_HandlerFixture.h"
#include "widgets/CheckBox.h"
#include "widgets/ClearButton.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ItemViewDelegate.h"
#include "widgets/LineEdit.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/RichTextLabel.h"
#include "widgets/ToolWindow.h"
#include "widgets/TreeView.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One keyboard event to be sent to a capture field. The modifiers are kept as a plain int, filled
// by press() and release() and turned back into Qt::KeyboardModifiers when the event is sent.
struct KeyStep
{
    bool press = true;
    int key = 0;
    int modifiers = 0;
};

// The modifiers are the ones the event itself reports, which do not yet include a modifier key
// that is just going down: Shift is pressed with none, and the A after it with shift.
KeyStep press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {true, key, int(modifiers.toInt())};
}

// On a release the modifier that is being let go is still passed, as in release(Qt::Key_Control,
// ctrl); the capture rows rely on that to describe the state just before the key went up.
KeyStep release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {false, key, int(modifiers.toInt())};
}

// "" no input, "Left" the left mouse button alone, else a key sequence in portable text.
ActionBinding input(const ActionBinding& base, const QString& text)
{
    // Working on a copy keeps the context and the trigger kind of the base, so that a test changes
    // the input alone. Callers pass the row's own binding for this reason.
    ActionBinding binding = base;
    // Keys and buttons exclude each other here: "Left" empties the key sequence and any other text
    // sets no button. An empty text gives neither, which is how the tests clear a row.
    binding.setMouseButtons(text == QLatin1String("Left") ? Qt::LeftButton : Qt::NoButton);
    binding.setKeySequence(text == QLatin1String("Left") ? QKeySequence() : QKeySequence::fromString(text));
    return binding;
}

// The display texts of a record's rows in the tree, main row first.
QStringList rowTexts(KeyBinder& binder, const QString& name)
{
    // The cells read below belong to the tree, which a binder that has not been shown may still
    // have to build.
    binder.ensureTree();
    // Stays empty for a name without a record, as for 'Later' in the scenario that never creates
    // it. That differs from a main row without a binding, which contributes "...", and from an
    // empty alias, which contributes an empty string.
    QStringList texts;
    if (KeyBinder::ActionData* data = binder.record(name))
        for (KeyBinder::BindingData* row : data->rows)
            texts.append(row->items[2]->text());
    return texts;
}

// The counterpart to rowTexts() on the side of the actions. An empty binding comes out as an empty
// string here, where the main row in the tree shows "...", so setBinding() translates before it
// compares the two.
QStringList actionBindingTexts(Action* action)
{
    QStringList texts;
    for (const ActionBinding& binding : action->bindings())
        texts.append(binding.toString());
    return texts;
}

// The palette's rows as shown, without those of the actions its own window frame registers (in
// the application the main window's frame has registered the same names first).
QList<QModelIndex> paletteIndexes(CommandPalette& palette)
{
    // The indexes belong to the filter model and keep its row numbers, so the first one need not
    // be row 0 when rows of the frame were skipped. They are plain indexes: fetch them again after
    // the query or the model changes.
    QList<QModelIndex> indexes;
    QAbstractItemModel* model = palette.filterModel();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex index = model->index(r, 0);
        // The role holds a guarded pointer, so a row whose action was deleted reads as null here.
        // Such a row has no owner and stays in the list.
        const auto action = index.data(CommandPalette::ActionRole).value<QPointer<Action>>();
        auto* owner = action ? qobject_cast<QWidget*>(action->parent()) : nullptr;
        // The frame's actions are recognised by their parent, which is the palette or a widget
        // inside it. Comparing names would not do, because the main window may own actions of the
        // same names.
        if (owner && (owner == &palette || palette.isAncestorOf(owner)))
            continue;
        indexes.append(index);
    }
    return indexes;
}

// The same rows' column 0 texts, in order.
QStringList paletteTexts(CommandPalette& palette)
{
    QStringList texts;
    for (const QModelIndex& index : paletteIndexes(palette))
        texts.append(index.data().toString());
    return texts;
}

// The rows the filter model shows, as "category/action" and "category/action/alias text".
QStringList visibleRows(KeyBinder& binder)
{
    // Walks the three levels of the tree: categories, main rows below them, aliases below a main
    // row. Names come from column 0 and an alias is told by its binding in column 2, so the alias
    // Ctrl+B of Bababa in Canvas reads "Canvas/Bababa/Ctrl+B". Whatever lies below a filtered-out
    // parent is not reached.
    QStringList shown;
    QAbstractItemModel* model = binder.filterModel();
    for (int c = 0; c < model->rowCount(); ++c) {
        const QModelIndex category = model->index(c, 0);
        shown.append(category.data().toString());
        for (int r = 0; r < model->rowCount(category); ++r) {
            const QModelIndex main = model->index(r, 0, category);
            shown.append(category.data().toString() + "/" + main.data().toString());
            for (int a = 0; a < model->rowCount(main); ++a)
                shown.append(category.data().toString() + "/" + main.data().toString() + "/" +
                             model->index(a, 2, main).data().toString());
        }
    }
    return shown;
}

// Searches the dialog's whole widget tree and gives null when nothing of the type is there;
// globalCheckBox() uses that to notice a missing check box. With several widgets of one type it
// returns just one, so it suits fields a dialog has once.
template <typename Widget>
Widget* findIn(QDialog* dialog)
{
    return dialog->findChild<Widget*>();
}

// Looked up by object name, because other parts of a dialog may be rich text labels as well: the
// questions setBinding() asks use one as their content widget.
RichTextLabel* conflictLabel(QDialog* dialog)
{
    return dialog->findChild<RichTextLabel*>(QStringLiteral("conflictLabel"));
}

} // namespace

// Lets the steps travel through QVariant, which is how Qt Test keeps the data columns. The macro
// has to stand at global scope, after the anonymous namespace has defined the type and before
// addColumn() and QFETCH use it.
Q_DECLARE_METATYPE(KeyStep)
Q_DECLARE_METATYPE(QList<KeyStep>)

class TestKeyBinder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each row of a test's
    // data. A row therefore starts with an empty settings directory and without the actions of the
    // row before.
    void initTestCase();
    void init();
    void cleanup();

    void keyEditCapture_data();
    void keyEditCapture();
    void keyEditSetAndClear();
    void mouseButtonEditCapture();

    void treeListsBindableActionsByCategory();
    void sharedNameSharesRows();
    void filter_data();
    void filter();

    void setBinding_data();
    void setBinding();
    void setBindingAsksAboutSeveralActions();

    void setDialog_data();
    void setDialog();
    void globalCheckBox_data();
    void globalCheckBox();
    void nestedDialogs();
    void sixDeepShowsNoLinks();
    void bindingKeysStateEndsWithEveryDialog_data();
    void bindingKeysStateEndsWithEveryDialog();
    void captureFieldBlocksBoundActions();
    void hoverOverMouseFieldRaisesState();
    void actionRemovedWhileItsDialogIsOpen();

    void registrationConflicts_data();
    void registrationConflicts();

    void storedKeys_data();
    void storedKeys();
    void storedShortcutReadBack_data();
    void storedShortcutReadBack();
    void aliasNumbering();
    void emptiedDefaultAliasSurvivesRestart_data();
    void emptiedDefaultAliasSurvivesRestart();
    void outsideChangeReloadsOnce_data();
    void outsideChangeReloadsOnce();
    void storedBindingsReachedBeforeAnyWrite_data();
    void storedBindingsReachedBeforeAnyWrite();
    void treeMadeLaterMatchesTreeMadeAtOnce();
    void entryPointsRefuse();
    void reloadWaitsForSetDialog();
    void reloadKeepsOneSetOfDefaultAliases();
    void bindingsListing();
    void manyStoredRowsAreBounded_data();
    void manyStoredRowsAreBounded();

    void fuzzyMatchRows_data();
    void fuzzyMatchRows();
    void fuzzyMatchReusesPattern();

    void paletteRows();
    void paletteOneRowPerText_data();
    void paletteOneRowPerText();
    void paletteRanking_data();
    void paletteRanking();
    void paletteKeysAndTrigger();
    void paletteHighlightedKeyColor();
    void paletteReopen();
    void paletteWindow();
    void paletteHides_data();
    void paletteHides();

private:
    // Registers an action with the given default binding, which is what a row is compared with
    // when it decides whether anything is stored. The parent decides the window a window-wide
    // binding belongs to: two actions may share keys when their parents are different windows. The
    // flags decide whether the binder lists the action at all.
    Action* create(const QString& name, const QString& keys, QObject* parent = nullptr,
                   Action::ActionFlags flags = Action::Customizable, int context = Qt::WindowShortcut,
                   const QString& category = QStringLiteral("General"), QString text = QString())
    {
        // The name identifies the record and the stored keys, while the text is what the tree and
        // the palette show. Tests that must tell the two apart pass both, such as "Aliased" shown
        // as "Bababa".
        if (text.isEmpty())
            text = name;
        ActionBinding binding(QKeySequence::fromString(keys), Qt::NoButton, context, TriggerAction);
        // Handled apart because QKeySequence would read "Left" as the left arrow key. The tests
        // use the word for the left mouse button, as input() does.
        if (keys == QLatin1String("Left"))
            binding = ActionBinding(QKeySequence(), Qt::LeftButton, context, TriggerAction);
        return actions->createAction(name, TrString("", text), parent ? parent : window.get(), binding, ActionCondition(),
                                     flags, TrString("", category));
    }

    // Everything stored in "Key_Bindings", as the settings file holds it.
    QVariantMap storedBindings()
    {
        // Writes out what the handler still holds back, since the comparison is with the file and
        // not with the handler's memory.
        handler->sync();
        QSettings file(dir->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("Key_Bindings"));
        QVariantMap stored;
        // Values are compared as text, so the expected maps give the button number as "0"
        // whichever type the file returns for it.
        for (const QString& key : file.childKeys())
            stored.insert(key, file.value(key).toString());
        return stored;
    }

    // A new start of the program on the same settings file: the actions go with the old handler.
    void restart()
    {
        // The window goes first and takes the actions parented to it along while the action
        // handler still exists. Action pointers from before the call are dangling afterwards, and
        // callers let their KeyBinder go out of scope before they restart.
        window.reset();
        ActionHandler::setInstance(nullptr);
        delete actions;
        // Has to come before the handler is dropped: the next one starts from the file and would
        // otherwise miss the latest changes.
        handler->sync();
        handler.reset();
        handler = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
        settingsHandler = handler.get();
        actions = new ActionHandler(qApp);
        ActionHandler::setInstance(actions);
        window = std::make_unique<QWidget>();
    }

    // Answers every dialog through the given function (true: it finished the dialog).
    void answer(std::function<bool(ConfirmDialog*)> answerer)
    {
        // The hook stays until another one replaces it or cleanup() clears it. It is called again
        // for a dialog opened from within an answer, so an answerer that can meet several dialogs
        // must tell them apart, by title or by the number of names being edited. Answerers capture
        // locals of the test by reference and must not be used after it returns.
        ModalAnswerHook::set([answerer](QDialog* dialog) {
            // A dialog of another type is reported as unfinished, as is one the answerer returns
            // false for.
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            return confirm && answerer(confirm);
        });
    }

    // Declared before the handlers and so destroyed after them, which keeps the directory in place
    // for as long as something may write the settings file. cleanup() follows the same order.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SettingsHandler> handler;
    // Not held in a smart pointer: it has the application as its parent, and cleanup() and
    // restart() delete it by hand at the point where the order demands it.
    ActionHandler* actions = nullptr;
    // The default parent of the actions create() makes. Resetting it deletes them.
    std::unique_ptr<QWidget> window;
};

void TestKeyBinder::initTestCase()
{
    // Sends lookups of standard paths to test locations, so that a run leaves the settings and
    // data of the person running it alone.
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<QList<KeyStep>>();
}

void TestKeyBinder::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The path must be set before the handler is constructed, or the handler would not start on
    // the file in the temporary directory.
    SettingsHandler::setSettingsFilePath(dir->filePath(QStringLiteral("settings.ini")));
    handler = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
    settingsHandler = handler.get();
    actions = new ActionHandler(qApp);
    // create() registers through the member, while the code under test looks up the global
    // instance; both have to be the same object.
    ActionHandler::setInstance(actions);
    window = std::make_unique<QWidget>();
}

void TestKeyBinder::cleanup()
{
    // Cleared before anything is torn down, because the installed function still refers to locals
    // of the test that has just returned.
    ModalAnswerHook::set({});
    // Deletes the remaining child actions while the action handler they are registered with is
    // still there.
    window.reset();
    ActionHandler::setInstance(nullptr);
    delete actions;
    // Reset along with the global pointers, so that nothing left over from this row can be reached
    // before init() has filled them again.
    actions = nullptr;
    handler.reset();
    settingsHandler = nullptr;
    dir.reset();
}

// Capture fields

void TestKeyBinder::keyEditCapture_data()
{
    // "modifierOnly" goes to the field's constructor and allows a capture without an ordinary key.
    // "shown" is the text after the last step, "emitted" lists the announcements in order, and
    // "focusLeft" tells whether the capture ended and passed the focus back to the host.
    QTest::addColumn<bool>("modifierOnly");
    QTest::addColumn<QList<KeyStep>>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<bool>("focusLeft");

    const auto shift = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    // A modifier going down may be the start of a longer combination, so the field shows it but
    // neither announces it nor gives up the focus.
    QTest::newRow("shift alone shows without a signal")
        << true << QList<KeyStep>{press(Qt::Key_Shift)} << "Shift" << QStringList() << false;
    QTest::newRow("a key with shift held ends the capture")
        << true << QList<KeyStep>{press(Qt::Key_Shift), press(Qt::Key_A, shift)} << "Shift+A" << QStringList{"Shift+A"}
        << true;
    QTest::newRow("ctrl alone is announced on its release")
        << true << QList<KeyStep>{press(Qt::Key_Control), release(Qt::Key_Control, ctrl)} << "Ctrl"
        << QStringList{"Ctrl"} << true;
    // The first release settles the combination: Shift goes up while Ctrl is still down, and both
    // are announced together, once.
    QTest::newRow("ctrl and shift alone")
        << true << QList<KeyStep>{press(Qt::Key_Control), press(Qt::Key_Shift, ctrl), release(Qt::Key_Shift, ctrl | shift)}
        << "Ctrl+Shift" << QStringList{"Ctrl+Shift"} << true;
    // With modifiers alone refused, the release empties the display again. The focus stays, so the
    // user can go on to a complete combination.
    QTest::newRow("modifiers alone refused")
        << false << QList<KeyStep>{press(Qt::Key_Control), release(Qt::Key_Control, ctrl)} << "" << QStringList()
        << false;
    // The keypad modifier is dropped from the result. Of the two plus signs in "Ctrl++" the first
    // separates and the second is the key, so neither may be trimmed.
    QTest::newRow("keypad plus keeps both plus signs")
        << true << QList<KeyStep>{press(Qt::Key_Plus, ctrl | Qt::KeypadModifier)} << "Ctrl++" << QStringList{"Ctrl++"}
        << true;
    QTest::newRow("keypad digit without the keypad modifier")
        << true << QList<KeyStep>{press(Qt::Key_5, Qt::KeypadModifier)} << "5" << QStringList{"5"} << true;
    // The event brings the exclamation mark, the character that Shift makes of the digit. The
    // capture has to lead back to the digit, or the binding would name both the shift and its
    // result.
    QTest::newRow("shifted digit is shift with the digit")
        << true << QList<KeyStep>{press(Qt::Key_Exclam, shift)} << "Shift+1" << QStringList{"Shift+1"} << true;
    QTest::newRow("tab is captured")
        << true << QList<KeyStep>{press(Qt::Key_Tab)} << "Tab" << QStringList{"Tab"} << true;
    // Qt reports Shift with Tab as a key of its own, Backtab. It is turned back into Tab and must
    // not move the focus to the previous widget, as it would in an ordinary field.
    QTest::newRow("shift tab is captured")
        << true << QList<KeyStep>{press(Qt::Key_Backtab, shift)} << "Shift+Tab" << QStringList{"Shift+Tab"} << true;
    // Someone who tabs into the field lets go of Tab when the field already has the focus. A
    // release without its press must therefore neither be captured nor end the capture.
    QTest::newRow("the release of the tab that came in is ignored")
        << true << QList<KeyStep>{release(Qt::Key_Tab), release(Qt::Key_Backtab, shift)} << "" << QStringList() << false;
    QTest::newRow("a key without conversion changes nothing")
        << true << QList<KeyStep>{press(Qt::Key_unknown)} << "" << QStringList() << false;
}

void TestKeyBinder::keyEditCapture()
{
    QFETCH(bool, modifierOnly);
    QFETCH(QList<KeyStep>, steps);
    QFETCH(QString, shown);
    QFETCH(QStringList, emitted);
    QFETCH(bool, focusLeft);

    QWidget host;
    // The host must be able to take the focus, because a finished capture hands it over; the last
    // check looks for it there.
    host.setFocusPolicy(Qt::StrongFocus);
    auto* edit = new KeyEdit(QKeySequence(), &host, modifierOnly);
    host.show();
    QApplication::setActiveWindow(&host);
    // Keyboard focus counts only in an active window, so hasFocus() would be false without waiting
    // for the activation.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    edit->setFocus(Qt::TabFocusReason);
    QVERIFY(edit->hasFocus());
    QStringList announced;
    connect(edit, &KeyEdit::keySequenceChanged, edit,
            [&](const QKeySequence& sequence) { announced.append(keySequenceText(sequence)); });

    for (const KeyStep& step : steps)
        sendKey(edit, step.press ? QEvent::KeyPress : QEvent::KeyRelease, step.key,
                Qt::KeyboardModifiers(step.modifiers));

    // The display and the value are checked apart, since modifiers alone could be shown without
    // having been taken over as the sequence.
    QCOMPARE(edit->text(), shown);
    QCOMPARE(keySequenceText(edit->keySequence()), shown);
    QCOMPARE(announced, emitted);
    QCOMPARE(!edit->hasFocus(), focusLeft);
    if (focusLeft)
        QVERIFY(host.hasFocus());
}

void TestKeyBinder::keyEditSetAndClear()
{
    QWidget host;
    auto* edit = new KeyEdit(QKeySequence(QStringLiteral("Ctrl+K")), &host, true);
    QCOMPARE(edit->text(), QStringLiteral("Ctrl+K"));
    QSignalSpy changes(edit, &KeyEdit::keySequenceChanged);

    // Setting the value the field already has must stay silent; the next call changes it and
    // counts once.
    edit->setKeySequence(QKeySequence(QStringLiteral("Ctrl+K")));
    QCOMPARE(changes.count(), 0);
    edit->setKeySequence(QKeySequence(QStringLiteral("Alt+J")));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(edit->cursorPosition(), 0);

    // Typing never edits the text, and a press never moves the cursor.
    host.show();
    // Clicks near the right end, where an ordinary line edit would place the cursor behind the
    // text.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 30, edit->height() / 2));
    QCOMPARE(edit->cursorPosition(), 0);

    edit->clearButtonWidget()->click();
    QCOMPARE(edit->text(), QString());
    QVERIFY(edit->keySequence().isEmpty());
    QCOMPARE(changes.count(), 2);
    // Clearing an empty key field is no change and gives no signal. The mouse field behaves
    // differently, as mouseButtonEditCapture() shows.
    edit->clearValue();
    QCOMPARE(changes.count(), 2);
}

void TestKeyBinder::mouseButtonEditCapture()
{
    QWidget host;
    auto* edit = new MouseButtonEdit(Qt::NoButton, &host);
    // Without a focus policy a click for the capture does not pull the keyboard focus away from
    // the key field next to it.
    QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
    host.show();
    QList<Qt::MouseButtons> announced;
    connect(edit, &MouseButtonEdit::buttonsChanged, edit, [&](Qt::MouseButtons buttons) { announced.append(buttons); });

    // "button" is the one that changes and "held" the ones down after the event, as Qt defines
    // them: a press includes its own button, a release no longer does.
    auto send = [edit](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF pos(10, 5);
        QMouseEvent event(type, pos, edit->mapToGlobal(pos), button, held, Qt::NoModifier);
        QApplication::sendEvent(edit, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("Left"));
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    QCOMPARE(edit->text(), QStringLiteral("Left+Right"));
    // While buttons are still going down the combination can grow from Left to Left+Right, so
    // nothing is announced before a release.
    QVERIFY(announced.isEmpty());
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;
    // Each of the two releases announces the whole combination. Letting go of Right first must not
    // shrink the value to Left, and the field keeps both after the last release.
    QCOMPARE(announced, (QList<Qt::MouseButtons>{both, both}));
    QCOMPARE(edit->buttons(), both);

    // A quick second click arrives as a double click and still counts as a press.
    send(QEvent::MouseButtonDblClick, Qt::MiddleButton, Qt::MiddleButton);
    QCOMPARE(edit->text(), QStringLiteral("Middle"));

    // Keys change nothing; the clear button empties and always announces.
    sendKey(edit, QEvent::KeyPress, Qt::Key_A);
    QCOMPARE(edit->text(), QStringLiteral("Middle"));
    edit->clearButtonWidget()->click();
    QCOMPARE(edit->text(), QString());
    QCOMPARE(announced.last(), Qt::MouseButtons());
    const qsizetype before = announced.size();
    edit->clearValue();
    // The field is empty already, yet clearing it announces again, with no buttons. Listeners must
    // accept an announcement that repeats the current value.
    QCOMPARE(announced.size(), before + 1);
    QCOMPARE(announced.last(), Qt::MouseButtons());
}

// Tree

void TestKeyBinder::treeListsBindableActionsByCategory()
{
    create(QStringLiteral("Zoom In"), QStringLiteral("Ctrl+="), nullptr, Action::Customizable, Qt::WindowShortcut,
           QStringLiteral("View"));
    // Has neither the customizable nor the global flag, so no record is expected for it. Summon
    // below shows that the global flag alone is enough to be listed.
    create(QStringLiteral("Hidden"), QStringLiteral("Ctrl+H"), nullptr, Action::Hover);
    Action* summon = create(QStringLiteral("Summon"), QStringLiteral("Ctrl+Shift+S"), nullptr,
                            Action::GlobalBindable, SystemGlobalShortcut, QStringLiteral("General"));
    summon->setHelpText(TrString("", "Brings the window up."));
    KeyBinder binder;
    // Registered after the binder exists, and without a default binding.
    create(QStringLiteral("Paste"), QString(), nullptr, Action::Customizable);

    // The names come back sorted, not in the order of registration: Zoom In was created first and
    // Paste last.
    QCOMPARE(binder.recordNames(), (QList<QString>{"Paste", "Summon", "Zoom In"}));
    QVERIFY(binder.categoryItem(QStringLiteral("View")));
    QCOMPARE(binder.model()->rowCount(), 2);

    KeyBinder::BindingData* paste = binder.record(QStringLiteral("Paste"))->rows.first();
    // A row has four cells: 0 the action's text, 1 the icon of a system-wide binding, 2 the
    // binding and 3 the button that adds or removes an alias. The other tests index the cells by
    // these numbers.
    QCOMPARE(paste->items[0]->text(), QStringLiteral("Paste"));
    QCOMPARE(paste->items[2]->text(), QStringLiteral("..."));
    QCOMPARE(paste->items[3]->toolTip(), QStringLiteral("Add alias"));
    QCOMPARE(paste->items[3]->data(KeyBinder::ButtonIconRole).toString(), QStringLiteral(":/yf/icons/plus.svg"));
    QVERIFY(paste->items[1]->data(KeyBinder::ButtonHiddenRole).toBool());
    for (QStandardItem* item : paste->items) {
        // Enabled and nothing more: the cells can be neither selected nor edited in place.
        QCOMPARE(item->flags(), Qt::ItemIsEnabled);
        // Each cell carries the pointer to its row, so a click in whichever column leads back to
        // the same binding. The pointer is as short-lived as the row and must be dropped when the
        // row is removed.
        QCOMPARE(item->data(KeyBinder::RowRole).value<KeyBinder::BindingData*>(), paste);
    }

    KeyBinder::BindingData* global = binder.record(QStringLiteral("Summon"))->rows.first();
    QVERIFY(!global->items[1]->data(KeyBinder::ButtonHiddenRole).toBool());
    QCOMPARE(global->items[1]->toolTip(), QStringLiteral("System global shortcut."));
    QCOMPARE(global->items[0]->toolTip(), QStringLiteral("<b>Summon</b><p>Brings the window up.</p>"));

    // The text follows the action; an alias shows its binding and hides while empty.
    summon->setDescription(TrString("", "Bring up"));
    QCOMPARE(global->items[0]->text(), QStringLiteral("Bring up"));
    KeyBinder::ActionData* paste2 = binder.record(QStringLiteral("Paste"));
    KeyBinder::BindingData* alias = binder.createRow(*paste2, ActionBinding(QKeySequence(), Qt::WindowShortcut, TriggerAction), false);
    QCOMPARE(alias->items[3]->toolTip(), QStringLiteral("Remove alias"));
    QCOMPARE(alias->items[2]->text(), QString());
    QCOMPARE(binder.filter(QString(), false), true);
    // The order follows the shown text, so the action named Summon comes before Paste once it
    // reads "Bring up". The empty alias made above exists in the record but is left out here.
    QCOMPARE(visibleRows(binder), (QStringList{"General", "General/Bring up", "General/Paste", "View", "View/Zoom In"}));

    // The delegate's button cells: the plus of an empty main row rebinds it.
    QString title;
    // Only notes which dialog came up and rejects it, so that the presses change no binding.
    answer([&](ConfirmDialog* dialog) {
        title = dialog->title().sourceText;
        dialog->reject();
        return true;
    });
    // The delegate works on the filtered model, so a cell of the source model has to be mapped
    // before it is passed on.
    const QModelIndex plus = binder.filterModel()->mapFromSource(paste->items[3]->index());
    Q_EMIT binder.delegate()->buttonPressed(plus);
    // The source text still contains the placeholder for the action's name. An empty main row gets
    // the rebind dialog, because an alias makes sense only beside a main binding; Zoom In, which
    // has one, gets the alias dialog.
    QCOMPARE(title, QStringLiteral("Rebind %0"));
    KeyBinder::BindingData* zoom = binder.record(QStringLiteral("Zoom In"))->rows.first();
    Q_EMIT binder.delegate()->buttonPressed(binder.filterModel()->mapFromSource(zoom->items[3]->index()));
    QCOMPARE(title, QStringLiteral("Add alias for %0"));
}

void TestKeyBinder::sharedNameSharesRows()
{
    QWidget other;
    KeyBinder binder;
    Action* first = create(QStringLiteral("Delete"), QStringLiteral("Del"), window.get(), Action::Customizable,
                           Qt::WindowShortcut);
    Action* second = create(QStringLiteral("Delete"), QStringLiteral("Del"), &other, Action::Customizable,
                            Qt::ApplicationShortcut);
    KeyBinder::ActionData* data = binder.record(QStringLiteral("Delete"));
    // One record serves both actions, with a single main row, as their defaults have the same
    // keys. A change to the row has to reach both of them.
    QCOMPARE(data->actions.size(), 2);
    QCOMPARE(data->rows.size(), 1);

    KeyBinder::BindingData* main = data->rows.first();
    QCOMPARE(binder.setBinding(main, input(main->binding, QStringLiteral("Ctrl+D")), true), 2);
    KeyBinder::BindingData* alias = binder.createRow(*data, main->binding, false);
    QCOMPARE(binder.setBinding(alias, input(alias->binding, QStringLiteral("Backspace")), true), 2);

    QCOMPARE(actionBindingTexts(first), (QStringList{"Ctrl+D", "Backspace"}));
    QCOMPARE(actionBindingTexts(second), (QStringList{"Ctrl+D", "Backspace"}));
    // The alias row is made once, with the context of the main row, but each action takes it over
    // with a context of its own: the window for the first, the application for the second.
    QCOMPARE(first->binding(1).context(), int(Qt::WindowShortcut));
    QCOMPARE(second->binding(1).context(), int(Qt::ApplicationShortcut));

    // A system-global row keeps its context in both.
    ActionBinding global = input(main->binding, QStringLiteral("Ctrl+D"));
    global.setContext(SystemGlobalShortcut);
    QCOMPARE(binder.setBinding(main, global, true), 2);
    QCOMPARE(first->binding(0).context(), int(SystemGlobalShortcut));
    QCOMPARE(second->binding(0).context(), int(SystemGlobalShortcut));

    // Removing one action leaves the rows to the other; removing both drops them.
    delete first;
    // The record lives as long as one action of the name is left, together with the alias the user
    // added. With the last action the rows and the emptied category go too.
    QCOMPARE(binder.record(QStringLiteral("Delete"))->rows.size(), 2);
    delete second;
    QVERIFY(!binder.record(QStringLiteral("Delete")));
    QVERIFY(!binder.categoryItem(QStringLiteral("General")));
}

void TestKeyBinder::filter_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("titleMatched");
    QTest::addColumn<QVariant>("positions");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("shown");

    // Leaves out the empty alias that filter() adds, which no query is expected to bring up.
    const QStringList all{"Canvas", "Canvas/Bababa", "Canvas/Bababa/Ctrl+B", "Canvas/Zoom", "Edit", "Edit/Copy"};
    // An invalid variant stands for "no positions stored at all", unlike the empty list in the
    // last row, which says that a search took place and found nothing here.
    const QVariant none;
    QTest::newRow("empty shows all but empty aliases") << "" << false << none << true << all;
    // In "Bababa" the letter stands at 1, 3 and 5. Zoom disappears although its category Canvas
    // contains an "a": the category's name does not keep its rows.
    QTest::newRow("one letter at each of its places")
        << "a" << false << QVariant::fromValue(QList<int>{1, 3, 5}) << true
        << QStringList{"Canvas", "Canvas/Bababa", "Canvas/Bababa/Ctrl+B"};
    // Ignoring case, "aba" occurs from 1 to 3 and again from 3 to 5. The occurrences overlap, so
    // position 3 is listed twice and whoever paints the marks must cope with repeats.
    QTest::newRow("overlapping occurrences repeat positions")
        << "ABA" << false << QVariant::fromValue(QList<int>{1, 2, 3, 3, 4, 5}) << true
        << QStringList{"Canvas", "Canvas/Bababa", "Canvas/Bababa/Ctrl+B"};
    QTest::newRow("a matched title keeps every row") << "xyz" << true << none << true << all;
    QTest::newRow("a miss hides everything")
        << "xyz" << false << QVariant::fromValue(QList<int>()) << false << QStringList();
}

void TestKeyBinder::filter()
{
    QFETCH(QString, query);
    QFETCH(bool, titleMatched);
    QFETCH(QVariant, positions);
    QFETCH(bool, result);
    QFETCH(QStringList, shown);

    create(QStringLiteral("Aliased"), QStringLiteral("Ctrl+A"), nullptr, Action::Customizable, Qt::WindowShortcut,
           QStringLiteral("Canvas"), QStringLiteral("Bababa"));
    create(QStringLiteral("Zoom"), QStringLiteral("Ctrl+Z"), nullptr, Action::Customizable, Qt::WindowShortcut,
           QStringLiteral("Canvas"));
    create(QStringLiteral("Copy"), QStringLiteral("Ctrl+C"), nullptr, Action::Customizable, Qt::WindowShortcut,
           QStringLiteral("Edit"));
    KeyBinder binder;
    KeyBinder::ActionData* data = binder.record(QStringLiteral("Aliased"));
    KeyBinder::BindingData* alias = binder.createRow(*data, data->rows.first()->binding, false);
    QCOMPARE(binder.setBinding(alias, input(alias->binding, QStringLiteral("Ctrl+B")), true), 2);
    // An alias without input, to prove that it stays out of sight both without a query and when
    // its main row matches.
    binder.createRow(*data, ActionBinding(QKeySequence(), Qt::WindowShortcut, TriggerAction), false);

    QCOMPARE(binder.filter(query, titleMatched), result);
    QCOMPARE(visibleRows(binder), shown);
    KeyBinder::BindingData* main = data->rows.first();
    const QVariant found = main->items[0]->data(KeyBinder::MatchPositionsRole);
    // Whether positions exist at all is compared first, because an invalid variant would otherwise
    // read as an empty list and pass.
    QCOMPARE(found.isValid(), positions.isValid());
    if (positions.isValid())
        QCOMPARE(found.value<QList<int>>(), positions.value<QList<int>>());
    // Aliases carry their main row's positions, so that they stay with it.
    QCOMPARE(alias->items[0]->data(KeyBinder::MatchPositionsRole), found);
}

// setBinding

void TestKeyBinder::setBinding_data()
{
    // "target" is a name and a row number, 0 for the main row and 1 for the first alias. "binding"
    // uses the notation of input(). "answer" is the button to click, empty where no dialog may
    // appear, and "question" the title expected of it.
    QTest::addColumn<QStringList>("alphaAliases");
    QTest::addColumn<QStringList>("betaAliases");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("binding");
    QTest::addColumn<QString>("answer");
    // 0 means that nothing changed, 1 that the row was removed and its pointer cleared, 2 that the
    // change was made and the row is still there.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("alphaRows");
    QTest::addColumn<QStringList>("betaRows");

    const QStringList none;
    // The left button alone would take over ordinary clicking, hence the question before it is
    // bound.
    QTest::newRow("left button alone asks; declined")
        << none << none << "Alpha:0" << "Left" << "Cancel" << 0 << "Bind warning" << QStringList{"Ctrl+A"}
        << QStringList{"Ctrl+B"};
    QTest::newRow("left button alone asks; bound")
        << none << none << "Alpha:0" << "Left" << "Bind" << 2 << "Bind warning" << QStringList{"Left MB"}
        << QStringList{"Ctrl+B"};
    // A blocking action gets an error with nothing but OK to press, and the binding stays as it
    // was.
    QTest::newRow("left button alone is an error for a blocking action")
        << none << none << "Blocker:0" << "Left" << "OK" << 0 << "Bind error" << QStringList{"Ctrl+A"}
        << QStringList{"Ctrl+B"};
    // The check for the left button is skipped when it is the row's own default: restoring a
    // default should not raise a question.
    QTest::newRow("a default of the left button needs no question")
        << none << none << "Clicker:0" << "Left" << "" << 2 << "" << QStringList{"Ctrl+A"} << QStringList{"Ctrl+B"};
    QTest::newRow("the unbind question names the other action; confirmed")
        << none << none << "Alpha:0" << "Ctrl+B" << "Unbind" << 2 << "Unbind warning" << QStringList{"Ctrl+B"}
        << QStringList{"..."};
    QTest::newRow("the unbind question declined")
        << none << none << "Alpha:0" << "Ctrl+B" << "Cancel" << 0 << "Unbind warning" << QStringList{"Ctrl+A"}
        << QStringList{"Ctrl+B"};
    // A conflicting alias disappears as a row, while a conflicting main row stays and shows dots.
    // Beta therefore still lists Ctrl+B here.
    QTest::newRow("a user alias of the other action is removed")
        << none << QStringList{"Ctrl+Q"} << "Alpha:0" << "Ctrl+Q" << "Unbind" << 2 << "Unbind warning"
        << QStringList{"Ctrl+Q"} << QStringList{"Ctrl+B"};
    // The conflict lies within the same action, so nobody else loses anything and no question is
    // needed. Alpha had Ctrl+A, Ctrl+Q and Ctrl+W; its main row takes Ctrl+Q, the alias of that
    // name goes, and two rows are left.
    QTest::newRow("the row's own duplicate alias goes silently")
        << QStringList{"Ctrl+Q", "Ctrl+W"} << none << "Alpha:0" << "Ctrl+Q" << "" << 2 << "" << QStringList{"Ctrl+Q", "Ctrl+W"}
        << QStringList{"Ctrl+B"};
    // An alias equal to its main row would be a duplicate. It is removed rather than refused,
    // which is why the result is 1 and not 0.
    QTest::newRow("an alias set to its main row's binding is removed")
        << QStringList{"Ctrl+Q"} << none << "Alpha:1" << "Ctrl+A" << "" << 1 << "" << QStringList{"Ctrl+A"}
        << QStringList{"Ctrl+B"};
    // The main row may not stay empty while aliases exist: Ctrl+Q moves up from the first alias
    // and Ctrl+W remains as the only one. The row itself survives, so the result is 2.
    QTest::newRow("a cleared main row takes its first alias")
        << QStringList{"Ctrl+Q", "Ctrl+W"} << none << "Alpha:0" << "" << "" << 2 << "" << QStringList{"Ctrl+Q", "Ctrl+W"}
        << QStringList{"Ctrl+B"};
    QTest::newRow("a cleared main row without aliases shows dots")
        << none << none << "Alpha:0" << "" << "" << 2 << "" << QStringList{"..."} << QStringList{"Ctrl+B"};
    QTest::newRow("a cleared user alias is removed")
        << QStringList{"Ctrl+Q", "Ctrl+W"} << none << "Alpha:1" << "" << "" << 1 << "" << QStringList{"Ctrl+A", "Ctrl+W"}
        << QStringList{"Ctrl+B"};
    QTest::newRow("the same binding changes nothing")
        << none << none << "Alpha:0" << "Ctrl+A" << "" << 0 << "" << QStringList{"Ctrl+A"} << QStringList{"Ctrl+B"};
}

void TestKeyBinder::setBinding()
{
    QFETCH(QStringList, alphaAliases);
    QFETCH(QStringList, betaAliases);
    QFETCH(QString, target);
    QFETCH(QString, binding);
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(QString, question);
    QFETCH(QStringList, alphaRows);
    QFETCH(QStringList, betaRows);

    Action* alpha = create(QStringLiteral("Alpha"), QStringLiteral("Ctrl+A"));
    Action* beta = create(QStringLiteral("Beta"), QStringLiteral("Ctrl+B"));
    create(QStringLiteral("Blocker"), QStringLiteral("Ctrl+K"), nullptr, Action::Customizable | Action::Blocking);
    // In a window of its own, so that its left button takes nothing from the others.
    QWidget clickerWindow;
    create(QStringLiteral("Clicker"), QStringLiteral("Left"), &clickerWindow);
    KeyBinder binder;
    for (const auto& [name, aliases] : {std::pair{QStringLiteral("Alpha"), alphaAliases},
                                        std::pair{QStringLiteral("Beta"), betaAliases}}) {
        KeyBinder::ActionData* data = binder.record(name);
        for (const QString& keys : aliases) {
            // A new alias starts with a copy of the main binding, which supplies its context; the
            // second call then gives it keys of its own.
            KeyBinder::BindingData* row = binder.createRow(*data, data->rows.first()->binding, false);
            QCOMPARE(binder.setBinding(row, input(row->binding, keys), true), 2);
        }
    }
    // Setting a row to the binding it already has changes nothing and gives 0. The row has to
    // leave its default before the way back can be tested.
    if (target.startsWith(QLatin1String("Clicker"))) {
        // Away from its default first, then back without a question.
        KeyBinder::BindingData* row = binder.record(QStringLiteral("Clicker"))->rows.first();
        QCOMPARE(binder.setBinding(row, input(row->binding, QStringLiteral("Ctrl+L")), true), 2);
    }

    QStringList titles;
    QString text;
    // Written with "this" because the fetched column of the same name hides the method.
    this->answer([&](ConfirmDialog* dialog) {
        titles.append(dialog->title().sourceText);
        text = qobject_cast<RichTextLabel*>(dialog->contentWidget())->rawText();
        // Without a button of that text the dialog is rejected. An unexpected question thus ends
        // the call instead of blocking it, and the comparison of the titles reports it.
        if (DialogButton* button = dialog->buttonByText(answer))
            button->click();
        else
            dialog->reject();
        return true;
    });
    const QString name = target.section(QLatin1Char(':'), 0, 0);
    KeyBinder::BindingData* row = binder.record(name)->rows.at(target.section(QLatin1Char(':'), 1).toInt());
    // setBinding() takes the pointer by reference and sets it to null when it removes the row.
    // "row" keeps the old address and must not be followed after the call.
    KeyBinder::BindingData* pointer = row;
    QCOMPARE(binder.setBinding(pointer, input(row->binding, binding), true), result);
    // The cleared pointer and the result 1 have to come together, since callers may rely on either
    // of them to stop using the row.
    QCOMPARE(pointer == nullptr, result == 1);
    QCOMPARE(titles, question.isEmpty() ? QStringList() : QStringList{question});
    if (question == QLatin1String("Unbind warning"))
        QCOMPARE(text, QStringLiteral("Are you sure you want to unbind Beta?"));

    // Rows aimed at Blocker or Clicker skip this; the comparison below still holds Alpha and Beta
    // against their actions.
    if (name == QLatin1String("Alpha") || name == QLatin1String("Beta")) {
        QCOMPARE(rowTexts(binder, QStringLiteral("Alpha")), alphaRows);
        QCOMPARE(rowTexts(binder, QStringLiteral("Beta")), betaRows);
    }
    // The actions hold what the rows show.
    const auto actionTexts = [](const QStringList& rows) {
        // An empty main binding shows as dots in the tree but is an empty string in the action, so
        // the dots are dropped before comparing.
        QStringList texts = rows;
        texts.replaceInStrings(QStringLiteral("..."), QString());
        return texts;
    };
    QCOMPARE(actionBindingTexts(alpha), actionTexts(rowTexts(binder, QStringLiteral("Alpha"))));
    QCOMPARE(actionBindingTexts(beta), actionTexts(rowTexts(binder, QStringLiteral("Beta"))));
    // Every shown binding can be found again in the conflict index.
    for (const QString& each : binder.recordNames())
        for (KeyBinder::BindingData* r : binder.record(each)->rows)
            if (!r->binding.isEmpty())
                QCOMPARE(binder.findConflicting(r->key), r);
}

void TestKeyBinder::setBindingAsksAboutSeveralActions()
{
    // Here and There may share Ctrl+E because they sit in different windows. Everywhere applies to
    // the whole application and so meets both at once, which leads to the question in its plural
    // form.
    QWidget otherWindow;
    create(QStringLiteral("Here"), QStringLiteral("Ctrl+E"), window.get());
    create(QStringLiteral("There"), QStringLiteral("Ctrl+E"), &otherWindow);
    create(QStringLiteral("Everywhere"), QStringLiteral("Ctrl+Y"), window.get(), Action::Customizable,
           Qt::ApplicationShortcut);
    KeyBinder binder;
    // Two windows' actions share a binding without conflict.
    QCOMPARE(rowTexts(binder, QStringLiteral("There")), QStringList{"Ctrl+E"});

    QString text;
    int style = -1;
    answer([&](ConfirmDialog* dialog) {
        text = qobject_cast<RichTextLabel*>(dialog->contentWidget())->rawText();
        DialogButton* unbind = dialog->buttonByText(QStringLiteral("Unbind"));
        // The style is not read from the button itself but from the information the button row
        // keeps for it.
        style = dialog->buttonRow().buttonInfo.value(unbind).style;
        unbind->click();
        return true;
    });
    KeyBinder::BindingData* row = binder.record(QStringLiteral("Everywhere"))->rows.first();
    QCOMPARE(binder.setBinding(row, input(row->binding, QStringLiteral("Ctrl+E")), true), 2);
    QCOMPARE(text, QStringLiteral("Binding is already in use by:<br><br>Here<br>There<br><br>"
                                  "Are you sure you want to unbind them?"));
    QCOMPARE(style, int(ConfirmButton::Dangerous));
    QCOMPARE(rowTexts(binder, QStringLiteral("Here")), QStringList{"..."});
    QCOMPARE(rowTexts(binder, QStringLiteral("There")), QStringList{"..."});
}

// Set dialog

void TestKeyBinder::setDialog_data()
{
    // "keys" is put into the capture field before "click" names the button to press. "buttons"
    // lists what the dialog offers and "rows" what Alpha shows afterwards, starting from Ctrl+A
    // with the alias Ctrl+Q.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("addAlias");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("rebind applies the captured keys")
        << "Alpha:0" << false << "Ctrl+J" << "Apply" << QStringList{"Apply", "Default", "Cancel"}
        << QStringList{"Ctrl+J", "Ctrl+Q"};
    QTest::newRow("cancel keeps the binding")
        << "Alpha:0" << false << "Ctrl+J" << "Cancel" << QStringList{"Apply", "Default", "Cancel"}
        << QStringList{"Ctrl+A", "Ctrl+Q"};
    // Default only puts Ctrl+A back into the field and leaves the dialog open, so the typed Ctrl+J
    // is discarded and Apply has to follow.
    QTest::newRow("default puts the default back")
        << "Alpha:0" << false << "Ctrl+J" << "Default" << QStringList{"Apply", "Default", "Cancel"}
        << QStringList{"Ctrl+A", "Ctrl+Q"};
    // A new alias has no default to return to and nothing to remove yet, so the dialog offers two
    // buttons only.
    QTest::newRow("add alias appends a row")
        << "Alpha:0" << true << "Ctrl+J" << "Apply" << QStringList{"Apply", "Cancel"}
        << QStringList{"Ctrl+A", "Ctrl+Q", "Ctrl+J"};
    // The main row already has Ctrl+A. Applying it again as an alias would be a duplicate, and the
    // row made for it must not stay behind.
    QTest::newRow("add alias with the main binding adds nothing")
        << "Alpha:0" << true << "Ctrl+A" << "Apply" << QStringList{"Apply", "Cancel"}
        << QStringList{"Ctrl+A", "Ctrl+Q"};
    QTest::newRow("remove asks and removes a user alias")
        << "Alpha:1" << false << "" << "Remove" << QStringList{"Apply", "Remove", "Cancel"}
        << QStringList{"Ctrl+A"};
}

void TestKeyBinder::setDialog()
{
    QFETCH(QString, target);
    QFETCH(bool, addAlias);
    QFETCH(QString, keys);
    QFETCH(QString, click);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, rows);

    Action* alpha = create(QStringLiteral("Alpha"), QStringLiteral("Ctrl+A"));
    KeyBinder binder;
    KeyBinder::ActionData* data = binder.record(QStringLiteral("Alpha"));
    KeyBinder::BindingData* alias = binder.createRow(*data, data->rows.first()->binding, false);
    QCOMPARE(binder.setBinding(alias, input(alias->binding, QStringLiteral("Ctrl+Q")), true), 2);

    QStringList titles;
    QStringList shownButtons;
    QString defaultShown;
    answer([&](ConfirmDialog* dialog) {
        // The title with the name filled in, where sourceText below still has its placeholder.
        // This function also runs for the confirmation that the Remove button opens, while the
        // click on that button has not yet returned.
        titles.append(dialog->title().untranslated());
        // Has to be handled before the rest, which expects a capture field and the buttons of the
        // set dialog.
        if (dialog->title().sourceText == QLatin1String("Remove alias")) {
            dialog->buttonByText(QStringLiteral("Remove"))->click();
            return true;
        }
        for (const ConfirmButton& button : dialog->buttonRow().buttonInfo)
            shownButtons.append(button.text.sourceText);
        auto* keyEdit = findIn<KeyEdit>(dialog);
        // An empty column leaves the field as it is. Clearing it would be a different test,
        // because an emptied alias is removed without the Remove button.
        if (!keys.isEmpty())
            keyEdit->setKeySequence(QKeySequence::fromString(keys));
        dialog->buttonByText(click)->click();
        if (click == QLatin1String("Default")) {
            // Read before Apply, since the field is to be checked while the dialog is still
            // working with it.
            defaultShown = keyEdit->text();
            dialog->buttonByText(QStringLiteral("Apply"))->click();
        }
        return true;
    });
    KeyBinder::BindingData* row = data->rows.at(target.section(QLatin1Char(':'), 1).toInt());
    binder.showSetDialog(row, nullptr, addAlias);

    // Which buttons are offered matters here, not the order in which the button row lists them.
    shownButtons.sort();
    buttons.sort();
    QCOMPARE(shownButtons, buttons);
    QCOMPARE(titles.first(), addAlias ? QStringLiteral("Add alias for Alpha") : QStringLiteral("Rebind Alpha"));
    if (click == QLatin1String("Remove"))
        QCOMPARE(titles.last(), QStringLiteral("Remove alias"));
    QCOMPARE(rowTexts(binder, QStringLiteral("Alpha")), rows);
    QCOMPARE(actionBindingTexts(alpha), rows);
    if (click == QLatin1String("Default"))
        QCOMPARE(defaultShown, QStringLiteral("Ctrl+A"));
    // Names of actions being edited must be dropped when a dialog ends; the nested dialogs use the
    // list to decide which conflicts may be followed or taken.
    QVERIFY(binder.editingNameList().isEmpty());
}

void TestKeyBinder::globalCheckBox_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("iconShown");

    QTest::newRow("checked makes the binding system global") << true << "Ctrl+J" << int(SystemGlobalShortcut) << true;
    QTest::newRow("unchecked keeps the default context") << false << "Ctrl+J" << int(Qt::WindowShortcut) << false;
    // A system-wide shortcut without input has no use, so an empty binding falls back to the
    // default context even with the box checked, and the icon stays hidden.
    QTest::newRow("an emptied binding takes the default context")
        << true << "" << int(Qt::WindowShortcut) << false;
}

void TestKeyBinder::globalCheckBox()
{
    QFETCH(bool, checked);
    QFETCH(QString, keys);
    QFETCH(int, context);
    QFETCH(bool, iconShown);

    Action* summon = create(QStringLiteral("Summon"), QStringLiteral("Ctrl+Shift+S"), nullptr,
                            Action::Customizable | Action::GlobalBindable);
    KeyBinder binder;
    // As in a shown tab, whose row shows the icon.
    binder.ensureTree();
    bool offered = false;
    answer([&](ConfirmDialog* dialog) {
        auto* box = findIn<CheckBox>(dialog);
        // True only if the box exists and starts unchecked, as it must for a binding that is still
        // limited to its window. Its state should come from the row, not from the last use of the
        // dialog.
        offered = box && !box->isChecked();
        if (box)
            box->setChecked(checked);
        findIn<KeyEdit>(dialog)->setKeySequence(QKeySequence::fromString(keys));
        dialog->buttonByText(QStringLiteral("Apply"))->click();
        return true;
    });
    KeyBinder::BindingData* row = binder.record(QStringLiteral("Summon"))->rows.first();
    binder.showSetDialog(row, nullptr, false);

    QVERIFY(offered);
    // The context is checked in the row and in the action, since a change that reached one of them
    // alone would show one thing and do another.
    QCOMPARE(row->binding.context(), context);
    QCOMPARE(summon->binding(0).context(), context);
    QCOMPARE(!row->items[1]->data(KeyBinder::ButtonHiddenRole).toBool(), iconShown);
}

void TestKeyBinder::nestedDialogs()
{
    create(QStringLiteral("Alpha"), QStringLiteral("Ctrl+A"));
    create(QStringLiteral("Beta"), QStringLiteral("Ctrl+B"));
    KeyBinder binder;

    QStringList labels;
    // The flags start with the opposite of what is expected, so a branch that is never reached
    // makes the test fail.
    bool outerApplyEnabled = false;
    bool innerApplyEnabled = true;
    bool innerApplyEnabledAgain = false;
    QString innerToolTip;
    answer([&](ConfirmDialog* dialog) {
        auto* keyEdit = findIn<KeyEdit>(dialog);
        auto* label = conflictLabel(dialog);
        if (dialog->title().untranslated() == QLatin1String("Rebind Alpha")) {
            keyEdit->setKeySequence(QKeySequence(QStringLiteral("Ctrl+B")));
            labels.append(label->rawText());
            outerApplyEnabled = dialog->buttonByText(QStringLiteral("Apply"))->isEnabled();
            // The link opens Beta's dialog at once, and this function runs for it before the
            // signal returns. The labels are therefore collected as outer, inner, outer.
            Q_EMIT label->linkActivated(QStringLiteral("Beta"));
            // Read again after the nested dialog has moved Beta to Ctrl+N: the outer one has to
            // notice that its conflict is gone, which gives the empty text.
            labels.append(label->rawText());
            dialog->buttonByText(QStringLiteral("Apply"))->click();
        } else {
            // The outer dialog's action may not lose its binding from in here.
            keyEdit->setKeySequence(QKeySequence(QStringLiteral("Ctrl+A")));
            labels.append(label->rawText());
            // Apply is blocked because Alpha is being edited one level up. Taking its binding here
            // would change the row under the open outer dialog.
            innerApplyEnabled = dialog->buttonByText(QStringLiteral("Apply"))->isEnabled();
            innerToolTip = dialog->buttonByText(QStringLiteral("Apply"))->toolTip();
            keyEdit->setKeySequence(QKeySequence(QStringLiteral("Ctrl+N")));
            innerApplyEnabledAgain = dialog->buttonByText(QStringLiteral("Apply"))->isEnabled();
            dialog->buttonByText(QStringLiteral("Apply"))->click();
        }
        return true;
    });
    binder.showSetDialog(binder.record(QStringLiteral("Alpha"))->rows.first(), nullptr, false);

    // Beta appears as a link, because its dialog can still be opened; Alpha appears as plain text,
    // because it is already open.
    QCOMPARE(labels, (QStringList{"Binding is already in use by:<br><a href=\"Beta\">Beta</a>",
                                  "Binding is already in use by:<br>Alpha", QString()}));
    QVERIFY(outerApplyEnabled);
    QVERIFY(!innerApplyEnabled);
    QVERIFY(innerApplyEnabledAgain);
    QVERIFY(innerToolTip.startsWith(QStringLiteral("Selected shortcut conflicts")));
    // Beta moved away inside, so Alpha takes its old binding without a question.
    QCOMPARE(rowTexts(binder, QStringLiteral("Beta")), QStringList{"Ctrl+N"});
    QCOMPARE(rowTexts(binder, QStringLiteral("Alpha")), QStringList{"Ctrl+B"});
}

void TestKeyBinder::sixDeepShowsNoLinks()
{
    for (int i = 1; i <= 7; ++i)
        create(QStringLiteral("Step %1").arg(i), QStringLiteral("Ctrl+%1").arg(i));
    KeyBinder binder;

    QStringList labels;
    answer([&](ConfirmDialog* dialog) {
        // Counts the names being edited, which is 1 in the first dialog. At depth 1 the keys
        // Ctrl+2 of Step 2 are asked for and its link opens depth 2, and so on until the sixth
        // dialog asks for the keys of Step 7.
        const int depth = int(binder.editingNameList().size());
        findIn<KeyEdit>(dialog)->setKeySequence(QKeySequence(QStringLiteral("Ctrl+%1").arg(depth + 1)));
        auto* label = conflictLabel(dialog);
        labels.append(label->rawText());
        // Following a link only where one is offered ends the descent by itself: at the sixth
        // level the conflict is named without a link, which leaves exactly six labels.
        if (label->rawText().contains(QLatin1String("<a ")))
            Q_EMIT label->linkActivated(QStringLiteral("Step %1").arg(depth + 1));
        dialog->reject();
        return true;
    });
    binder.showSetDialog(binder.record(QStringLiteral("Step 1"))->rows.first(), nullptr, false);

    QCOMPARE(labels.size(), 6);
    for (int i = 0; i < 5; ++i)
        QVERIFY2(labels.at(i).contains(QLatin1String("<a href")), qPrintable(labels.at(i)));
    QCOMPARE(labels.at(5), QStringLiteral("Binding is already in use by:<br>Step 7"));
    QVERIFY(binder.editingNameList().isEmpty());
}

void TestKeyBinder::bindingKeysStateEndsWithEveryDialog_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("apply") << "Apply";
    QTest::newRow("cancel") << "Cancel";
    QTest::newRow("escape") << "Escape";
    QTest::newRow("close") << "close";
    // The field may receive the focus event although the dialog was never shown, so no hide event
    // can be counted on to reset the state.
    QTest::newRow("focused while never shown") << "unshown";
    QTest::newRow("nested") << "nested";
}

void TestKeyBinder::bindingKeysStateEndsWithEveryDialog()
{
    QFETCH(QString, ending);

    create(QStringLiteral("Alpha"), QStringLiteral("Ctrl+A"));
    create(QStringLiteral("Beta"), QStringLiteral("Ctrl+B"));
    KeyBinder binder;
    ActionState* state = binder.keyBindingsState();
    QCOMPARE(state->value().toBool(), false);

    QList<bool> raised;
    QList<bool> afterNested;
    answer([&](ConfirmDialog* dialog) {
        auto* keyEdit = findIn<KeyEdit>(dialog);
        // With nested dialogs the outer one is recognised by being the only name in the list.
        const bool outer = binder.editingNameList().size() == 1;
        if (ending == QLatin1String("unshown") || ending == QLatin1String("nested")) {
            // Sending the event directly raises the state without a visible, active window, which
            // the real focus in the other branch needs.
            QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
            QApplication::sendEvent(keyEdit, &focusIn);
        } else {
            dialog->show();
            QApplication::setActiveWindow(dialog);
            keyEdit->setFocus(Qt::OtherFocusReason);
        }
        raised.append(state->value().toBool());
        if (ending == QLatin1String("nested") && outer) {
            keyEdit->setKeySequence(QKeySequence(QStringLiteral("Ctrl+B")));
            Q_EMIT conflictLabel(dialog)->linkActivated(QStringLiteral("Beta"));
            // The outer dialog is still open here, but the state is already false: the end of the
            // inner dialog lowers it for both. It must not stay raised on the strength of the
            // outer field's earlier focus.
            afterNested.append(state->value().toBool());
            dialog->reject();
        } else if (ending == QLatin1String("Escape")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (ending == QLatin1String("close")) {
            dialog->close();
        } else if (ending == QLatin1String("Apply")) {
            dialog->buttonByText(QStringLiteral("Apply"))->click();
        } else {
            // Ends the cancelled and the unshown dialog, and also the inner one of the nested row,
            // for which "outer" is false.
            dialog->reject();
        }
        return true;
    });
    binder.showSetDialog(binder.record(QStringLiteral("Alpha"))->rows.first(), nullptr, false);
    QCOMPARE(state->value().toBool(), false);
    // The nested row passes through this function twice and so expects two raised states; the
    // others expect one.
    QCOMPARE(raised, QList<bool>(ending == QLatin1String("nested") ? 2 : 1, true));
    if (ending == QLatin1String("nested"))
        QCOMPARE(afterNested, QList<bool>{false});
}

void TestKeyBinder::captureFieldBlocksBoundActions()
{
    // Application-wide, so that it would fire from inside the dialog too.
    Action* alpha = create(QStringLiteral("Alpha"), QStringLiteral("Ctrl+K"), nullptr, Action::Customizable,
                           Qt::ApplicationShortcut);
    QSignalSpy triggered(alpha, &QAction::triggered);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    KeyBinder binder;

    // The binding works outside a dialog.
    sendKey(window.get(), QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
    sendKey(window.get(), QEvent::KeyRelease, Qt::Key_K, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(triggered.count(), 1);
    // Drops input left over from the first part, so that the same keys count as freshly pressed
    // inside the dialog.
    actions->resetInput();

    QString captured;
    answer([&](ConfirmDialog* dialog) {
        auto* keyEdit = findIn<KeyEdit>(dialog);
        // The focus event is what raises the state that keeps bound actions quiet while the field
        // captures.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(keyEdit, &focusIn);
        // Bound to an action; it must reach the field and nothing else.
        sendKey(keyEdit, QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
        sendKey(keyEdit, QEvent::KeyRelease, Qt::Key_K, Qt::ControlModifier);
        // The handler applies input in a queued call, which runs in the dialog's loop.
        QCoreApplication::processEvents();
        captured = keyEdit->text();
        dialog->reject();
        return true;
    });
    binder.showSetDialog(binder.record(QStringLiteral("Alpha"))->rows.first(), nullptr, false);
    QCoreApplication::processEvents();
    QCOMPARE(captured, QStringLiteral("Ctrl+K"));
    // Still the one trigger from before the dialog. The events are processed once more first, in
    // case a queued trigger was still on its way.
    QCOMPARE(triggered.count(), 1);
    QVERIFY(alpha->isEnabled());
}

void TestKeyBinder::hoverOverMouseFieldRaisesState()
{
    create(QStringLiteral("Alpha"), QStringLiteral("Ctrl+A"));
    KeyBinder binder;
    ActionState* state = binder.keyBindingsState();
    QList<bool> seen;
    answer([&](ConfirmDialog* dialog) {
        auto* mouseField = findIn<MouseButtonEdit>(dialog);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(mouseField, &enter);
        seen.append(state->value().toBool());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(mouseField, &leave);
        seen.append(state->value().toBool());
        // Entered again and left that way on purpose: the dialog ends with the pointer still over
        // the field and no leave event, and the state has to fall back to false all the same.
        QApplication::sendEvent(mouseField, &enter);
        seen.append(state->value().toBool());
        dialog->reject();
        return true;
    });
    binder.showSetDialog(binder.record(QStringLiteral("Alpha"))->rows.first(), nullptr, false);
    QCOMPARE(seen, (QList<bool>{true, false, true}));
    QCOMPARE(state->value().toBool(), false);
}

void TestKeyBinder::actionRemovedWhileItsDialogIsOpen()
{
    Action* alpha = create(QStringLiteral("Alpha"), QStringLiteral("Ctrl+A"));
    KeyBinder binder;
    bool rowsKept = false;
    answer([&](ConfirmDialog* dialog) {
        delete alpha;
        // The record outlives its last action while the dialog refers to the row. Dropping it at
        // once would leave the dialog with a pointer to a deleted row when Apply is clicked.
        rowsKept = binder.record(QStringLiteral("Alpha")) != nullptr;
        findIn<KeyEdit>(dialog)->setKeySequence(QKeySequence(QStringLiteral("Ctrl+J")));
        dialog->buttonByText(QStringLiteral("Apply"))->click();
        return true;
    });
    binder.showSetDialog(binder.record(QStringLiteral("Alpha"))->rows.first(), nullptr, false);
    QVERIFY(rowsKept);
    // The postponed removal is made up for when the dialog ends, and the category that has become
    // empty goes with it.
    QVERIFY(!binder.record(QStringLiteral("Alpha")));
    QCOMPARE(binder.model()->rowCount(), 0);
}

// Registration

void TestKeyBinder::registrationConflicts_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("firstRows");
    QTest::addColumn<QStringList>("laterRows");

    // Two defaults that clash are a mistake in the program, so both messages are expected: one
    // about the clash itself and one about the action that lost its binding.
    QTest::newRow("the later of two defaults is left empty")
        << "defaults"
        << QStringList{"KeyBinder: Binding 'Later' (Ctrl+D) conflicts with 'First'. Make sure no default bindings "
                       "are conflicting to avoid undefined behavior.",
                       "KeyBinder: Binding 'Later' (Ctrl+D) was added with a conflicting default shortcut, conflicts "
                       "with 'First' (Ctrl+D). 'Later' has been unbound."}
        << QStringList{"Ctrl+D"} << QStringList{"..."};
    // A choice of the user is no mistake in the defaults, so the newcomer is left empty without a
    // message.
    QTest::newRow("a default yields to a user-set binding silently")
        << "user first" << QStringList() << QStringList{"Ctrl+D"} << QStringList{"..."};
    QTest::newRow("a user-set row takes its binding from a default")
        << "user later" << QStringList() << QStringList{"..."} << QStringList{"Ctrl+D"};
    // Both bindings were chosen by the user and neither has a better claim. The one registered
    // first keeps it, and the message says what the other lost.
    QTest::newRow("two user-set rows: the one registered later is unbound")
        << "both user"
        << QStringList{"KeyBinder: Binding 'Later' (Ctrl+D) has loaded a conflicting binding, conflicts with "
                       "'First' (Ctrl+D). 'Later' has been unbound."}
        << QStringList{"Ctrl+D"} << QStringList{"..."};
    // 'Later' is not created in this scenario and has no record, so its list is empty rather than
    // a row of dots.
    QTest::newRow("same name, other default")
        << "same name"
        << QStringList{"KeyBinder: Binding 'First' was already added to the keybinder but with another default "
                       "binding. Make sure separate actions don't use the same name."}
        << QStringList{"Ctrl+D"} << QStringList();
}

void TestKeyBinder::registrationConflicts()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, firstRows);
    QFETCH(QStringList, laterRows);

    QWidget otherWindow;
    KeyBinder binder;
    // The messages have to be announced before the actions are registered. An announced message
    // that does not arrive fails the test, just as a changed wording does.
    for (const QString& warning : warnings)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    if (scenario == QLatin1String("defaults")) {
        create(QStringLiteral("First"), QStringLiteral("Ctrl+D"));
        create(QStringLiteral("Later"), QStringLiteral("Ctrl+D"));
    } else if (scenario == QLatin1String("user first")) {
        create(QStringLiteral("First"), QStringLiteral("Ctrl+F"));
        KeyBinder::BindingData* row = binder.record(QStringLiteral("First"))->rows.first();
        QCOMPARE(binder.setBinding(row, input(row->binding, QStringLiteral("Ctrl+D")), true), 2);
        create(QStringLiteral("Later"), QStringLiteral("Ctrl+D"));
    } else if (scenario == QLatin1String("user later") || scenario == QLatin1String("both user")) {
        // Apart in two windows until a second action of Later's name brings it into First's.
        create(QStringLiteral("First"), scenario == QLatin1String("both user") ? "Ctrl+F" : "Ctrl+D", window.get());
        // The other window keeps the two apart, so that both can hold Ctrl+D for now without a
        // question or a warning.
        create(QStringLiteral("Later"), QStringLiteral("Ctrl+L"), &otherWindow);
        KeyBinder::BindingData* later = binder.record(QStringLiteral("Later"))->rows.first();
        QCOMPARE(binder.setBinding(later, input(later->binding, QStringLiteral("Ctrl+D")), true), 2);
        if (scenario == QLatin1String("both user")) {
            KeyBinder::BindingData* first = binder.record(QStringLiteral("First"))->rows.first();
            QCOMPARE(binder.setBinding(first, input(first->binding, QStringLiteral("Ctrl+D")), true), 2);
        }
        // This second action shares the row of the first Later, which the user has set to Ctrl+D,
        // and lives in First's window. Only now do the two bindings meet; its own default Ctrl+L
        // matches the record and raises no message.
        create(QStringLiteral("Later"), QStringLiteral("Ctrl+L"), window.get());
    } else {
        create(QStringLiteral("First"), QStringLiteral("Ctrl+D"));
        create(QStringLiteral("First"), QStringLiteral("Ctrl+E"), &otherWindow);
    }
    QCOMPARE(rowTexts(binder, QStringLiteral("First")), firstRows);
    QCOMPARE(rowTexts(binder, QStringLiteral("Later")), laterRows);
}

// Stored form

void TestKeyBinder::storedKeys_data()
{
    // "stored" is the whole content expected in the group, so a key written needlessly fails as
    // much as a missing one. The action's default is Ctrl+O in a window context.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("context");
    QTest::addColumn<QVariantMap>("stored");

    QTest::newRow("at the default nothing is stored") << "Ctrl+O" << int(Qt::WindowShortcut) << QVariantMap();
    // Spaces of the name become underscores and the kind of value is appended. Keys and buttons
    // are written together, even when only the keys have changed.
    QTest::newRow("ctrl k under the name with underscores")
        << "Ctrl+K" << int(Qt::WindowShortcut)
        << QVariantMap{{"Open_the_fileShortcut", "Ctrl+K"}, {"Open_the_fileButtons", "0"}};
    // Qt writes modifiers alone with a plus sign at the end, which is left off in the file. The
    // next row shows why that must not be done to every text that ends in one: there the last plus
    // is the key.
    QTest::newRow("modifiers alone lose the trailing plus")
        << "Ctrl+Shift+" << int(Qt::WindowShortcut)
        << QVariantMap{{"Open_the_fileShortcut", "Ctrl+Shift"}, {"Open_the_fileButtons", "0"}};
    QTest::newRow("ctrl with the plus key keeps both plus signs")
        << "Ctrl++" << int(Qt::WindowShortcut)
        << QVariantMap{{"Open_the_fileShortcut", "Ctrl++"}, {"Open_the_fileButtons", "0"}};
    // An empty value is not the same as a missing one. Without the stored key the next start would
    // bring the default back.
    QTest::newRow("emptied default stores an empty shortcut")
        << "" << int(Qt::WindowShortcut)
        << QVariantMap{{"Open_the_fileShortcut", ""}, {"Open_the_fileButtons", "0"}};
    // Keys and context are stored independently: the keys are still the default ones, so the
    // context is the only entry.
    QTest::newRow("system global keeps the keys and stores the context")
        << "Ctrl+O" << int(SystemGlobalShortcut) << QVariantMap{{"Open_the_fileContext", "4"}};
}

void TestKeyBinder::storedKeys()
{
    QFETCH(QString, keys);
    QFETCH(int, context);
    QFETCH(QVariantMap, stored);

    KeyBinder binder;
    create(QStringLiteral("Open the file"), QStringLiteral("Ctrl+O"), nullptr,
           Action::Customizable | Action::GlobalBindable);
    KeyBinder::BindingData* row = binder.record(QStringLiteral("Open the file"))->rows.first();
    ActionBinding chosen = row->binding;
    // Modifiers alone are built from their flags rather than from text; the other rows have a text
    // that Qt can parse.
    chosen.setKeySequence(keys == QLatin1String("Ctrl+Shift+") ? QKeySequence(Qt::ControlModifier | Qt::ShiftModifier)
                                                               : QKeySequence::fromString(keys));
    chosen.setContext(context);
    binder.setBinding(row, chosen, true);
    QCOMPARE(storedBindings(), stored);

    // The way back to the default leaves no key behind.
    binder.setBinding(row, row->defaultBinding, true);
    QCOMPARE(storedBindings(), QVariantMap());
}

void TestKeyBinder::storedShortcutReadBack_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QKeySequence>("read");

    QTest::newRow("modifier names alone") << "Ctrl+Shift" << QKeySequence(Qt::ControlModifier | Qt::ShiftModifier);
    // The names are accepted in an order other than the one Qt writes them in.
    QTest::newRow("all four modifier names")
        << "Meta+Alt+Shift+Ctrl"
        << QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    QTest::newRow("a key with modifiers") << "Ctrl+K" << QKeySequence(Qt::CTRL | Qt::Key_K);
    // Unreadable text empties the binding. It does not fall back to the default Ctrl+I, and the
    // last row expects the same of a stored empty value.
    QTest::newRow("unknown names give no keys") << "Foo+Bar" << QKeySequence();
    QTest::newRow("empty keeps the default emptied") << "" << QKeySequence();
}

void TestKeyBinder::storedShortcutReadBack()
{
    QFETCH(QString, stored);
    QFETCH(QKeySequence, read);

    {
        // The inner block destroys the QSettings object, and with it the values are written out
        // before the restart reads the file.
        QSettings file(dir->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        file.setValue(QStringLiteral("Key_Bindings/Zoom_inShortcut"), stored);
        file.setValue(QStringLiteral("Key_Bindings/Zoom_inButtons"), 0);
    }
    // init() started the first handler before these values existed. Only a new start treats them
    // as settings from an earlier run.
    restart();
    Action* action = create(QStringLiteral("Zoom in"), QStringLiteral("Ctrl+I"));
    KeyBinder binder;
    QCOMPARE(binder.record(QStringLiteral("Zoom in"))->rows.first()->binding.keySequence(), read);
    QCOMPARE(action->binding(0).keySequence(), read);
}

void TestKeyBinder::aliasNumbering()
{
    {
    KeyBinder binder;
    Action* action = create(QStringLiteral("Paste"), QStringLiteral("Ctrl+V"));
    binder.addDefaultAlias(action, input(action->binding(0), QStringLiteral("Shift+Ins")));
    binder.addDefaultAlias(action, input(action->binding(0), QStringLiteral("Ctrl+Shift+V")));
    // Default aliases come from the program at each start, so there is nothing to store until the
    // user changes one.
    QCOMPARE(storedBindings(), QVariantMap());

    binder.addAlias(action, input(action->binding(0), QStringLiteral("Alt+1")));
    // The two default aliases occupy numbers 1 and 2 although they are not stored, so the user's
    // first alias gets number 3. A change to how many defaults are added shifts these numbers.
    QCOMPARE(storedBindings(), (QVariantMap{{"Paste3Shortcut", "Alt+1"}, {"Paste3Buttons", "0"}}));
    binder.addAlias(action, input(action->binding(0), QStringLiteral("Alt+2")));
    binder.addAlias(action, input(action->binding(0), QStringLiteral("Alt+3")));
    QCOMPARE(actionBindingTexts(action),
             (QStringList{"Ctrl+V", "Shift+Ins", "Ctrl+Shift+V", "Alt+1", "Alt+2", "Alt+3"}));

    // The first of the user's aliases goes: the others move down one number.
    binder.removeRow(binder.record(QStringLiteral("Paste"))->rows.at(3), true);
    QCOMPARE(storedBindings(), (QVariantMap{{"Paste3Shortcut", "Alt+2"},
                                            {"Paste3Buttons", "0"},
                                            {"Paste4Shortcut", "Alt+3"},
                                            {"Paste4Buttons", "0"}}));
    }

    // After a restart the default aliases come first again and the user's follow them.
    restart();
    Action* action = create(QStringLiteral("Paste"), QStringLiteral("Ctrl+V"));
    KeyBinder again;
    // The user's aliases have already been read by now; the defaults added later still have to go
    // in front of them, at the numbers kept free for them.
    again.addDefaultAlias(action, input(action->binding(0), QStringLiteral("Shift+Ins")));
    again.addDefaultAlias(action, input(action->binding(0), QStringLiteral("Ctrl+Shift+V")));
    QCOMPARE(rowTexts(again, QStringLiteral("Paste")), (QStringList{"Ctrl+V", "Shift+Ins", "Ctrl+Shift+V", "Alt+2", "Alt+3"}));
    QCOMPARE(actionBindingTexts(action), (QStringList{"Ctrl+V", "Shift+Ins", "Ctrl+Shift+V", "Alt+2", "Alt+3"}));
    // Two aliases with two entries each. Adding the defaults again must not write anything more.
    QCOMPARE(storedBindings().size(), 4);
}

void TestKeyBinder::emptiedDefaultAliasSurvivesRestart_data()
{
    QTest::addColumn<bool>("legacyMarker");
    QTest::newRow("emptied by the user") << false;
    QTest::newRow("legacy deletion marker") << true;
}

void TestKeyBinder::emptiedDefaultAliasSurvivesRestart()
{
    QFETCH(bool, legacyMarker);

    if (legacyMarker) {
        {
            QSettings file(dir->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
            // An older form of saying that the first default alias was deleted. It has to be
            // understood and replaced by the current form, an empty shortcut under the alias's
            // number.
            file.setValue(QStringLiteral("Key_Bindings/Redo_Default1_Deleted"), true);
        }
        restart();
    }
    {
        Action* action = create(QStringLiteral("Redo"), QStringLiteral("Ctrl+Y"));
        KeyBinder binder;
        binder.addDefaultAlias(action, input(action->binding(0), QStringLiteral("Ctrl+Shift+Z")));
        KeyBinder::BindingData* alias = binder.record(QStringLiteral("Redo"))->rows.at(1);
        if (!legacyMarker)
            binder.unbind(alias, true);
        // Both ways lead to the same file. The exact comparison also shows that the old marker is
        // gone afterwards.
        QCOMPARE(storedBindings(), (QVariantMap{{"Redo1Shortcut", ""}, {"Redo1Buttons", "0"}}));
    }
    // Two starts, because the first might read the emptied alias correctly but store it in a way
    // that the second would misread.
    for (int start = 0; start < 2; ++start) {
        restart();
        Action* action = create(QStringLiteral("Redo"), QStringLiteral("Ctrl+Y"));
        KeyBinder binder;
        binder.addDefaultAlias(action, input(action->binding(0), QStringLiteral("Ctrl+Shift+Z")));
        // The emptied default alias keeps its row, with an empty text. Were it removed like a
        // user's alias, addDefaultAlias() would have no trace of the deletion at the next start.
        QCOMPARE(rowTexts(binder, QStringLiteral("Redo")), (QStringList{"Ctrl+Y", ""}));
        QVERIFY(action->binding(1).isEmpty());
        QCOMPARE(storedBindings(), (QVariantMap{{"Redo1Shortcut", ""}, {"Redo1Buttons", "0"}}));
    }
}

void TestKeyBinder::outsideChangeReloadsOnce_data()
{
    QTest::addColumn<bool>("import");
    QTest::newRow("import") << true;
    QTest::newRow("reset") << false;
}

void TestKeyBinder::outsideChangeReloadsOnce()
{
    QFETCH(bool, import);

    KeyBinder binder;
    Action* copy = create(QStringLiteral("Copy"), QStringLiteral("Ctrl+C"));
    create(QStringLiteral("Cut"), QStringLiteral("Ctrl+X"));
    binder.addDefaultAlias(copy, input(copy->binding(0), QStringLiteral("Ctrl+Ins")));
    const QString exported = dir->filePath(QStringLiteral("exported.ini"));
    if (import) {
        KeyBinder::BindingData* row = binder.record(QStringLiteral("Copy"))->rows.first();
        binder.setBinding(row, input(row->binding, QStringLiteral("Alt+C")), true);
        binder.addAlias(copy, input(copy->binding(0), QStringLiteral("Alt+Shift+C")));
        handler->exportSettings(exported);
        // Row 0 is the main row and row 1 the default alias, so row 2 is the user's alias. It is
        // removed and the main row put back, so that only the import can bring the exported
        // bindings in again.
        binder.removeRow(binder.record(QStringLiteral("Copy"))->rows.at(2), true);
        row = binder.record(QStringLiteral("Copy"))->rows.first();
        binder.setBinding(row, row->defaultBinding, true);
    } else {
        KeyBinder::BindingData* row = binder.record(QStringLiteral("Cut"))->rows.first();
        binder.setBinding(row, input(row->binding, QStringLiteral("Alt+X")), true);
        binder.addAlias(copy, input(copy->binding(0), QStringLiteral("Alt+Shift+C")));
    }
    QVERIFY(binder.filter(QStringLiteral("cop"), false));
    // A search is active while the settings change. The rows are rebuilt, and the rebuilt tree has
    // to be filtered by the same query.
    const QStringList searched = visibleRows(binder);
    // Attached after the preparations, so that it counts only what the reload inserts.
    QSignalSpy categoriesAdded(binder.model(), &QAbstractItemModel::rowsInserted);

    if (import)
        handler->importSettings(exported);
    else
        handler->resetSettings({{QStringLiteral("Key_Bindings"), 2}});
    // The reload is not made within the call but when events are processed, which lets many
    // changed keys end in one rebuild.
    QCoreApplication::processEvents();

    int topLevel = 0;
    // Counts insertions without a valid parent, which are the categories. There is only General,
    // so one insertion means that the tree was built once and not again for each changed key.
    for (const QList<QVariant>& inserted : categoriesAdded)
        topLevel += !inserted.at(0).value<QModelIndex>().isValid();
    QCOMPARE(topLevel, 1);
    if (import) {
        QCOMPARE(rowTexts(binder, QStringLiteral("Copy")), (QStringList{"Alt+C", "Ctrl+Ins", "Alt+Shift+C"}));
        // The user's alias has number 2, since the default alias Ctrl+Ins takes number 1 without
        // being stored.
        QCOMPARE(storedBindings(), (QVariantMap{{"CopyShortcut", "Alt+C"},
                                                {"CopyButtons", "0"},
                                                {"Copy2Shortcut", "Alt+Shift+C"},
                                                {"Copy2Buttons", "0"}}));
    } else {
        QCOMPARE(rowTexts(binder, QStringLiteral("Copy")), (QStringList{"Ctrl+C", "Ctrl+Ins"}));
        QCOMPARE(rowTexts(binder, QStringLiteral("Cut")), QStringList{"Ctrl+X"});
        QCOMPARE(storedBindings(), QVariantMap());
    }
    QCOMPARE(actionBindingTexts(copy), rowTexts(binder, QStringLiteral("Copy")));
    const QStringList shown = visibleRows(binder);
    QCOMPARE(shown.size() > 0 ? shown.first() : QString(), searched.first());
    // "cop" does not occur in Cut, so its appearance would mean that the reload had lost the
    // search.
    QVERIFY(!shown.contains(QStringLiteral("General/Cut")));
}

void TestKeyBinder::storedBindingsReachedBeforeAnyWrite_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("bindings");
    QTest::newRow("export") << "export" << QStringList{"Alt+C", "Alt+Shift+C"};
    QTest::newRow("import") << "import" << QStringList{"Alt+X"};
    QTest::newRow("restore defaults") << "reset" << QStringList{"Ctrl+C"};
}

// A start reads the stored bindings without writing any: restoring, importing and exporting
// through the settings handler still reach every row's keys.
void TestKeyBinder::storedBindingsReachedBeforeAnyWrite()
{
    QFETCH(QString, step);
    QFETCH(QStringList, bindings);
    {
        KeyBinder binder;
        Action* copy = create(QStringLiteral("Copy"), QStringLiteral("Ctrl+C"));
        KeyBinder::BindingData* row = binder.record(QStringLiteral("Copy"))->rows.first();
        binder.setBinding(row, input(row->binding, QStringLiteral("Alt+C")), true);
        binder.addAlias(copy, input(copy->binding(0), QStringLiteral("Alt+Shift+C")));
    }
    restart();

    KeyBinder binder;
    Action* copy = create(QStringLiteral("Copy"), QStringLiteral("Ctrl+C"));
    QCOMPARE(actionBindingTexts(copy), (QStringList{"Alt+C", "Alt+Shift+C"}));
    // Nothing was written, so the rows' keys have no objects of their own yet.
    QVERIFY(!handler->setting(QStringLiteral("Key_Bindings/CopyShortcut")));

    const QString file = dir->filePath(QStringLiteral("other.ini"));
    if (step == QLatin1String("export")) {
        handler->exportSettings(file);
        QSettings exported(file, QSettings::IniFormat);
        QCOMPARE(exported.value(QStringLiteral("Key_Bindings/CopyShortcut")).toString(), QStringLiteral("Alt+C"));
        // Number 1 here, because this action has no default alias in front of the user's.
        QCOMPARE(exported.value(QStringLiteral("Key_Bindings/Copy1Shortcut")).toString(),
                 QStringLiteral("Alt+Shift+C"));
    } else if (step == QLatin1String("import")) {
        {
            QSettings imported(file, QSettings::IniFormat);
            // The imported file names the same version as the handler was created with, so that it
            // counts as settings of this version.
            imported.setValue(QStringLiteral("General Settings/Version"), QStringLiteral("2.1.0"));
            imported.setValue(QStringLiteral("Key_Bindings/CopyShortcut"), QStringLiteral("Alt+X"));
            imported.setValue(QStringLiteral("Key_Bindings/CopyButtons"), 0);
        }
        handler->importSettings(file);
    } else {
        handler->resetSettings({{QStringLiteral("Key_Bindings"), 2}});
    }
    QCoreApplication::processEvents();
    // The import expects Alt+X alone: the alias stored before is not in the imported file and has
    // to go, so importing replaces the bindings instead of adding to them.
    QCOMPARE(actionBindingTexts(copy), bindings);
    QCOMPARE(rowTexts(binder, QStringLiteral("Copy")), bindings);
}

// A settings file may hold any number of rows for one action (edited by hand, written by another
// program): the start reads a bounded number of them and says once that it left the rest.
void TestKeyBinder::manyStoredRowsAreBounded_data()
{
    QTest::addColumn<int>("aliases");
    QTest::addColumn<bool>("sameKeys");
    QTest::newRow("10,000 different aliases") << 10000 << false;
    QTest::newRow("10,000 equal aliases") << 10000 << true;
    // The main row counts as well. With as many aliases as rows are kept, the total is one too
    // many; the next row has one alias less and just fits.
    QTest::newRow("one alias more than kept") << KeyBinder::maxRowsPerAction << false;
    QTest::newRow("as many rows as kept") << KeyBinder::maxRowsPerAction - 1 << false;
}

void TestKeyBinder::manyStoredRowsAreBounded()
{
    QFETCH(int, aliases);
    QFETCH(bool, sameKeys);

    // Three chords of a letter or digit each: every alias its own binding.
    static const QString keys = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    // Treats the number as three digits to the base of 36 and uses each as a character. Number 37
    // is 1 + 1 * 36 and gives "Ctrl+B, Alt+B, A". There are 46,656 such combinations, more than
    // the 10,000 aliases need, so none repeats.
    const auto aliasKeys = [&](int i) {
        if (sameKeys)
            return QStringLiteral("Alt+Q");
        const auto n = qsizetype(i);
        return QStringLiteral("Ctrl+%1, Alt+%2, %3")
            .arg(keys.at(n % keys.size()))
            .arg(keys.at(n / keys.size() % keys.size()))
            .arg(keys.at(n / keys.size() / keys.size() % keys.size()));
    };
    {
        QFile file(dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written as raw text in one go. The quotes are needed because the key sequences contain
        // commas, which would otherwise make a list of the value.
        QByteArray text = "[Key_Bindings]\n";
        for (int i = 1; i <= aliases; ++i)
            text += "Copy" + QByteArray::number(i) + "Shortcut=\"" + aliasKeys(i).toLatin1() + "\"\nCopy" +
                QByteArray::number(i) + "Buttons=0\n";
        QCOMPARE(file.write(text), text.size());
    }
    restart();

    QStringList expected{QStringLiteral("Ctrl+C")};
    // The main row and then aliases 1 to maxRowsPerAction - 1 at most. With equal keys the loop
    // stops after the first alias, since the others are duplicates of it and are dropped.
    for (int i = 1; i < std::min(aliases + 1, KeyBinder::maxRowsPerAction) && !(sameKeys && i > 1); ++i)
        expected.append(QKeySequence::fromString(aliasKeys(i)).toString());
    // Depends on how many aliases are stored, not on how many are kept: the equal ones count
    // towards the limit although a single one of them survives.
    const bool tooMany = aliases >= KeyBinder::maxRowsPerAction;
    if (tooMany)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
            "^KeyBinder: The settings hold more than %1 bindings of 'Copy'; the rest are ignored\\.$")
                                                                  .arg(KeyBinder::maxRowsPerAction)));
    QElapsedTimer timer;
    timer.start();
    KeyBinder binder;
    // Connected before the action is created, because its registration reads the stored rows and
    // sends the signal.
    QSignalSpy ignored(&binder, &KeyBinder::rowsIgnored);
    Action* copy = create(QStringLiteral("Copy"), QStringLiteral("Ctrl+C"));
    // A hang bound only: the rows that are kept take well under a second on an idle machine.
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(actionBindingTexts(copy), expected);
    QCOMPARE(rowTexts(binder, QStringLiteral("Copy")), expected);
    QCOMPARE(ignored.count(), tooMany ? 1 : 0);
    if (tooMany)
        QCOMPARE(ignored.first().first().toStringList(), QStringList{QStringLiteral("Copy")});

    // Another action of the name and a reload meet the same rows: nothing more is said.
    create(QStringLiteral("Copy"), QStringLiteral("Ctrl+C"), new QObject(window.get()));
    binder.reload();
    QCOMPARE(actionBindingTexts(copy), expected);
    QCOMPARE(ignored.count(), tooMany ? 1 : 0);
}

// The tree of a binder first shown after changes holds what a tree made with the rows holds.
void TestKeyBinder::treeMadeLaterMatchesTreeMadeAtOnce()
{
    const auto describe = [](KeyBinder& binder) {
        QStringList lines;
        QStandardItemModel* model = binder.model();
        // Held in a std::function so that the lambda can call itself for the children.
        const std::function<void(const QModelIndex&, const QString&)> walk = [&](const QModelIndex& parent,
                                                                                 const QString& indent) {
            for (int r = 0; r < model->rowCount(parent); ++r) {
                QStringList cells;
                for (int c = 0; c < model->columnCount(parent); ++c) {
                    const QModelIndex index = model->index(r, c, parent);
                    cells << index.data().toString() << index.data(Qt::ToolTipRole).toString()
                          << index.data(KeyBinder::ButtonIconRole).toString()
                          << QString::number(index.data(KeyBinder::ButtonHiddenRole).toBool())
                          << QString::number(index.data(KeyBinder::EmptyAliasRole).toBool());
                }
                lines << indent + cells.join(QLatin1Char('|'));
                // Children hang below column 0 of a row, whichever column is being shown. The
                // growing indent puts the depth into the text, so a row at the wrong level shows
                // up as a difference.
                walk(model->index(r, 0, parent), indent + QLatin1Char(' '));
            }
        };
        walk(QModelIndex(), QString());
        return lines;
    };

    // The first binder has its tree before there is a single action and has to follow each change.
    // The second keeps only its records and builds the tree when describe() asks for the model.
    // Both watch the same actions.
    KeyBinder early;
    early.ensureTree();
    KeyBinder late;
    Action* paste = create(QStringLiteral("Paste"), QStringLiteral("Ctrl+V"));
    create(QStringLiteral("Zoom"), QStringLiteral("Ctrl+Z"), nullptr, Action::Customizable | Action::GlobalBindable, Qt::WindowShortcut, QStringLiteral("View"));
    Action* cut = create(QStringLiteral("Cut"), QStringLiteral("Ctrl+X"));
    Action* gone = create(QStringLiteral("Gone"), QStringLiteral("Ctrl+G"));
    // The same steps for both binders: a default alias added, a binding made system-wide, which
    // changes the icon, and the alias emptied, which changes its role and visibility.
    for (KeyBinder* binder : {&early, &late}) {
        binder->addDefaultAlias(paste, input(paste->binding(0), QStringLiteral("Shift+Ins")));
        KeyBinder::BindingData* row = binder->record(QStringLiteral("Zoom"))->rows.first();
        ActionBinding global = input(row->binding, QStringLiteral("Ctrl+Alt+Z"));
        global.setContext(SystemGlobalShortcut);
        binder->setBinding(row, global, false);
        row = binder->record(QStringLiteral("Paste"))->rows.at(1);
        binder->setBinding(row, input(row->binding, QString()), false);
    }
    // Changes that come from the actions and not through the binders: a new text here, then a new
    // action and a deleted one.
    cut->setText(TrString("", "Cut out"));
    Action* copy = create(QStringLiteral("Copy"), QStringLiteral("Ctrl+C"));
    for (KeyBinder* binder : {&early, &late})
        binder->addAlias(copy, input(copy->binding(0), QStringLiteral("Ctrl+Ins")));
    delete gone;

    const QStringList made = describe(early);
    // Guards against two trees that agree because both are empty. Two categories and the four
    // remaining actions already make six lines, before the aliases are counted.
    QVERIFY(made.size() >= 6);
    QCOMPARE(describe(late), made);
    QCOMPARE(late.keyBindingsToJson(), early.keyBindingsToJson());
}

void TestKeyBinder::entryPointsRefuse()
{
    KeyBinder binder;
    Action* copy = create(QStringLiteral("Copy"), QStringLiteral("Ctrl+C"));
    Action* cut = create(QStringLiteral("Cut"), QStringLiteral("Ctrl+X"));
    // A plain action that was never registered, so the binder has no record under its name.
    QAction stranger;
    stranger.setObjectName(QStringLiteral("Stranger"));

    QTest::ignoreMessage(QtWarningMsg, "KeyBinder: Tried to add alias for 'Copy' but 'Ctrl+X' was already bound to 'Cut'.");
    binder.addAlias(copy, input(copy->binding(0), QStringLiteral("Ctrl+X")));
    QTest::ignoreMessage(QtWarningMsg, "KeyBinder: Tried to add alias for 'Stranger' which was not found.");
    binder.addAlias(&stranger, input(copy->binding(0), QStringLiteral("Ctrl+J")));
    // An alias without input is dropped without a message, since there is nothing that could
    // conflict or be lost.
    binder.addAlias(copy, input(copy->binding(0), QString()));
    QCOMPARE(rowTexts(binder, QStringLiteral("Copy")), QStringList{"Ctrl+C"});

    // A migrated setting takes the default away; the row stays, emptied and stored.
    binder.unbindDefault(cut, input(cut->binding(0), QStringLiteral("Ctrl+X")));
    QCOMPARE(rowTexts(binder, QStringLiteral("Cut")), QStringList{"..."});
    QCOMPARE(storedBindings(), (QVariantMap{{"CutShortcut", ""}, {"CutButtons", "0"}}));
    QVERIFY(cut->binding(0).isEmpty());
}

void TestKeyBinder::reloadWaitsForSetDialog()
{
    create(QStringLiteral("Alpha"), QStringLiteral("Ctrl+A"));
    create(QStringLiteral("Beta"), QStringLiteral("Ctrl+B"));
    KeyBinder binder;
    KeyBinder::BindingData* beta = binder.record(QStringLiteral("Beta"))->rows.first();
    // Gives the reset something to undo that can be seen, so that the test can tell whether the
    // reload has taken place.
    binder.setBinding(beta, input(beta->binding, QStringLiteral("Alt+B")), true);
    KeyBinder::BindingData* alpha = binder.record(QStringLiteral("Alpha"))->rows.first();

    bool keptWhileOpen = false;
    answer([&](ConfirmDialog* dialog) {
        handler->resetSettings({{QStringLiteral("Key_Bindings"), 2}});
        QCoreApplication::processEvents();
        // The dialog works on this very row. A reload replaces the rows, so doing it now would
        // leave the dialog with a deleted one; the old address and Beta's old binding show that it
        // is still waiting.
        keptWhileOpen = binder.record(QStringLiteral("Alpha"))->rows.first() == alpha &&
                        rowTexts(binder, QStringLiteral("Beta")) == QStringList{"Alt+B"};
        findIn<KeyEdit>(dialog)->setKeySequence(QKeySequence(QStringLiteral("Ctrl+J")));
        dialog->buttonByText(QStringLiteral("Apply"))->click();
        return true;
    });
    binder.showSetDialog(alpha, nullptr, false);
    QVERIFY(keptWhileOpen);
    QCoreApplication::processEvents();
    QCOMPARE(rowTexts(binder, QStringLiteral("Alpha")), QStringList{"Ctrl+J"});
    QCOMPARE(rowTexts(binder, QStringLiteral("Beta")), QStringList{"Ctrl+B"});
    // What was applied in the dialog came after the reset and survives the postponed reload, while
    // Beta's earlier change is gone.
    QCOMPARE(storedBindings(), (QVariantMap{{"AlphaShortcut", "Ctrl+J"}, {"AlphaButtons", "0"}}));
}

void TestKeyBinder::reloadKeepsOneSetOfDefaultAliases()
{
    QWidget other;
    Action* first = create(QStringLiteral("Copy"), QStringLiteral("Ctrl+C"));
    Action* second = create(QStringLiteral("Copy"), QStringLiteral("Ctrl+C"), &other);
    KeyBinder binder;
    // Added through one of two actions of the same name. The alias belongs to the shared record
    // and so reaches both.
    binder.addDefaultAlias(first, input(first->binding(0), QStringLiteral("Ctrl+Ins")));
    QCOMPARE(rowTexts(binder, QStringLiteral("Copy")), (QStringList{"Ctrl+C", "Ctrl+Ins"}));

    // Going through the actions again must not add the remembered default alias once for each of
    // them, which would leave it in the list twice.
    binder.reload();
    QCOMPARE(rowTexts(binder, QStringLiteral("Copy")), (QStringList{"Ctrl+C", "Ctrl+Ins"}));
    QCOMPARE(actionBindingTexts(first), (QStringList{"Ctrl+C", "Ctrl+Ins"}));
    QCOMPARE(actionBindingTexts(second), (QStringList{"Ctrl+C", "Ctrl+Ins"}));
    QCOMPARE(storedBindings(), QVariantMap());
}

void TestKeyBinder::bindingsListing()
{
    KeyBinder binder;
    Action* first = create(QStringLiteral("Open"), QStringLiteral("Ctrl+O"), nullptr, Action::Customizable,
                           Qt::WindowShortcut, QStringLiteral("File"), QStringLiteral("Open file"));
    first->setHelpText(TrString("", "Opens a file."));
    first->setMetadata(QStringLiteral("File menu"), QStringLiteral("File/Open"));
    first->setMetadata(QStringLiteral("Board menu"), QStringLiteral("Board/Open"));
    QWidget other;
    // Registered later under the same name, and it overrides piece by piece: its text and its path
    // in the board menu win. The description and the file menu path come from the first action, as
    // this one has none.
    Action* second = create(QStringLiteral("Open"), QStringLiteral("Ctrl+O"), &other, Action::Customizable,
                            Qt::WindowShortcut, QStringLiteral("File"), QStringLiteral("Open a board"));
    second->setMetadata(QStringLiteral("Board menu"), QStringLiteral("Board/Open board"));
    binder.addAlias(first, input(first->binding(0), QStringLiteral("Alt+O")));
    create(QStringLiteral("Zoom"), QString(), nullptr, Action::Customizable, Qt::WindowShortcut,
           QStringLiteral("View"));

    const QByteArray text = binder.keyBindingsToJson().toUtf8();
    // The layout is checked on the raw text, since parsing drops the indentation. The comparison
    // below uses parsed objects and does not depend on the order of the keys.
    QVERIFY(text.startsWith("{\n    \""));
    const QJsonObject listing = QJsonDocument::fromJson(text).object();
    const QJsonObject expected = QJsonDocument::fromJson(R"({
        "File": {"Open": {"name": "Open a board", "description": "Opens a file.",
                          "menuPaths": {"Board menu": "Board/Open board", "File menu": "File/Open"},
                          "bindings": ["Ctrl+O", "Alt+O"]}},
        "View": {"Zoom": {"name": "Zoom", "description": "", "bindings": [""]}}
    })").object();
    QCOMPARE(listing, expected);
}

// Fuzzy matcher

void TestKeyBinder::fuzzyMatchRows_data()
{
    // Query and text are bytes, so the positions are byte offsets. The palette has to convert them
    // before it marks characters.
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("score");
    QTest::addColumn<QList<int>>("positions");

    QTest::newRow("a a") << QByteArray("a") << QByteArray("a") << 45 << QList<int>{0};
    QTest::newRow("ab ab") << QByteArray("ab") << QByteArray("ab") << 80 << QList<int>{0, 1};
    QTest::newRow("ab xab") << QByteArray("ab") << QByteArray("xab") << 53 << QList<int>{1, 2};
    QTest::newRow("ac abc") << QByteArray("ac") << QByteArray("abc") << 61 << QList<int>{0, 2};
    // One letter of the query may be missing without cost: the score is the 45 that "a" earns. A
    // second missing letter discards the match.
    QTest::newRow("one failure forgiven") << QByteArray("ax") << QByteArray("abc") << 45 << QList<int>{0};
    QTest::newRow("two failures") << QByteArray("xy") << QByteArray("abc") << 0 << QList<int>();
    QTest::newRow("late start capped") << QByteArray("z") << QByteArray("abcdefghijklmnopqrstuvwxyz") << 2
                                       << QList<int>{25};
    // A letter of the text may serve twice. Both matches are at byte 0, the position is listed
    // twice and the score is double the 45 of a single "a".
    QTest::newRow("repeated query letter") << QByteArray("aa") << QByteArray("a") << 90 << QList<int>{0, 0};
    // The space counts as part of the run "ab " and brings position 2; "cd" is then found as a run
    // of its own at 6.
    QTest::newRow("space inside a run") << QByteArray("ab cd") << QByteArray("ab xx cd") << 157
                                        << QList<int>{0, 1, 2, 6, 7};
    // Positions follow the order of the query, not of the text: first "cd" at 3, then "ab" at 0.
    // Whoever needs them ascending has to sort.
    QTest::newRow("words in reverse order") << QByteArray("cd ab") << QByteArray("ab cd") << 127
                                            << QList<int>{3, 4, 0, 1};
    QTest::newRow("spaces only") << QByteArray("   ") << QByteArray("a b c") << 0 << QList<int>();
    // The "a" has matched before "x" and "y" fail. Its score and position must not remain in the
    // result.
    QTest::newRow("a second failure undoes matches") << QByteArray("axy") << QByteArray("abc") << 0 << QList<int>();
    QTest::newRow("case does not matter") << QByteArray("SAVE") << QByteArray("Save as") << 149
                                          << QList<int>{0, 1, 2, 3};
    // After 30 other bytes the score has sunk to 0, which counts as not found, and the positions
    // are empty as well. With one byte less it is 1 and the match stands.
    QTest::newRow("run scoring zero fails") << QByteArray("z") << QByteArray(30, 'a') + "z" << 0 << QList<int>();
    QTest::newRow("one shorter scores one") << QByteArray("z") << QByteArray(29, 'a') + "z" << 1 << QList<int>{29};
    // The "b" at 5 and the one at 7 score the same, because the cost of a late start is capped, so
    // the earlier one stays.
    QTest::newRow("equal runs keep the first") << QByteArray("b") << QByteArray("xxxxxbxb") << 8 << QList<int>{5};
    // A run of two starts at byte 4 and breaks off at the third "a". The full run starts at 5,
    // inside that shorter one, so the search may not jump to the end of a run it has rejected.
    QTest::newRow("overlapping later run still examined")
        << QByteArray("aab") << QByteArray("xaaxaaab") << 79 << QList<int>{5, 6, 7};
    QTest::newRow("empty text") << QByteArray("a") << QByteArray() << 0 << QList<int>();
}

void TestKeyBinder::fuzzyMatchRows()
{
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, text);
    QFETCH(int, score);
    QFETCH(QList<int>, positions);

    FuzzyPattern pattern(query);
    const FuzzyMatch match = fuzzyMatch(pattern, text);
    QCOMPARE(match.score, score);
    QCOMPARE(match.positions, positions);
    if (score > 0) {
        // A second pattern with the case turned round in both query and text has to score the
        // same, which shows that neither side depends on case.
        FuzzyPattern other(query.toUpper());
        QCOMPARE(fuzzyMatch(other, text.toLower()).score, score);
    }
}

void TestKeyBinder::fuzzyMatchReusesPattern()
{
    // A longer text first leaves slots behind that the shorter one must not see.
    FuzzyPattern pattern("ab cd");
    QCOMPARE(fuzzyMatch(pattern, "ab xx cd").score, 157);
    QCOMPARE(fuzzyMatch(pattern, "xy").score, 0);
    const FuzzyMatch match = fuzzyMatch(pattern, "cd ab");
    QCOMPARE(match.score, 127);
    QCOMPARE(match.positions, (QList<int>{3, 4, 0, 1}));

    // Runs at byte 0 and byte 1 of equal texts differ by 27; each later byte costs 2 up to 10.
    QList<int> scores;
    FuzzyPattern single("q");
    for (int start = 0; start < 7; ++start) {
        QByteArray text(8, 'x');
        text[start] = 'q';
        scores.append(fuzzyMatch(single, text).score);
    }
    // The text has eight bytes throughout, so the differences come from the start alone. From byte
    // 1 the score falls by 2 a step, from 16 to 8 at byte 5; byte 6 stays at 8 because the cost
    // has reached its cap.
    QCOMPARE(scores, (QList<int>{43, 16, 14, 12, 10, 8, 8}));
}

// Command palette

void TestKeyBinder::paletteRows()
{
    window->show();
    // The action that opens the palette must not be offered inside it, and the expected list
    // leaves it out.
    create(QStringLiteral("Command Palette"), QStringLiteral("Ctrl+Shift+P"));
    create(QStringLiteral("zoom"), QStringLiteral("Ctrl+Z"));
    Action* open = create(QStringLiteral("Open"), QStringLiteral("Ctrl+O"));
    open->setHelpText(TrString("", "Opens a board."));
    QWidget other;
    other.show();
    // Has the name of an action that is already there, so it gets no row: the text shown is that
    // of the action in the palette's own window.
    create(QStringLiteral("Open"), QStringLiteral("Ctrl+O"), &other, Action::Customizable, Qt::WindowShortcut,
           QStringLiteral("General"), QStringLiteral("Second open"));
    create(QStringLiteral("Hover"), QStringLiteral("H"), nullptr, Action::Customizable | Action::Hover);
    create(QStringLiteral("Hidden"), QStringLiteral("J"), nullptr, Action::ActionFlags());
    Action* off = create(QStringLiteral("Off"), QStringLiteral("Ctrl+F"));
    // An action that cannot run now stays listed and is marked disabled. Only the hover action and
    // the one without flags are left out.
    off->setForceDisabled(true);
    Action* drag = actions->createAction(QStringLiteral("Drag"), TrString("", "Drag"), window.get(),
                                         ActionBinding(QKeySequence(), Qt::RightButton, Qt::WindowShortcut, ContinuousAction),
                                         ActionCondition(), Action::Customizable, TrString("", "General"));
    // Makes clear that the action itself is enabled. Its row is disabled because it is a
    // continuous action, which needs a button held down and cannot be run from a list.
    QVERIFY(drag->isEnabled());

    CommandPalette palette(window.get());
    // The delegate keeps its own look until a property is written; then it takes all twelve.
    QCOMPARE(palette.delegate()->columnSpacing(), 0);
    // A padding of its own, unlike the spacing's 5, so that one cannot pass for the other.
    QVERIFY(palette.setProperty("rowPadding", 9));
    QCOMPARE(palette.delegate()->rowPadding(), 9);
    // Only the padding was written, yet the spacing has changed from 0 to the palette's 5: writing
    // one property hands over the whole set.
    QCOMPARE(palette.delegate()->columnSpacing(), 5);
    QVERIFY(palette.setProperty("disabledColor", QColor(Qt::gray)));
    palette.open();
    QCOMPARE(paletteTexts(palette), (QStringList{"Drag", "Off", "Open", "zoom"}));

    const QList<QModelIndex> shown = paletteIndexes(palette);
    const QColor gray(Qt::gray);
    QStringList disabledRows;
    for (const QModelIndex& name : shown) {
        const QModelIndex binding = name.siblingAtColumn(1);
        QCOMPARE(ItemViewDelegate::colorFromData(binding.data(Qt::ForegroundRole)), gray);
        // Without a query there is nothing to mark, so the role is unset rather than an empty
        // list.
        QVERIFY(!name.data(CommandPalette::MatchPositionsRole).isValid());
        if (name.data(CommandPalette::DisabledRole).toBool()) {
            disabledRows.append(name.data().toString());
            QCOMPARE(ItemViewDelegate::colorFromData(name.data(Qt::ForegroundRole)), gray);
            QVERIFY(binding.data(CommandPalette::DisabledRole).toBool());
        } else {
            // No colour of its own, which leaves the choice to the delegate. The binding beside it
            // is dimmed in either case.
            QVERIFY(!name.data(Qt::ForegroundRole).isValid());
        }
    }
    QCOMPARE(disabledRows, (QStringList{"Drag", "Off"}));
    QCOMPARE(shown.at(2).data(Qt::ToolTipRole).toString(), QStringLiteral("<b>Open</b><p>Opens a board.</p>"));
    QCOMPARE(shown.at(2).siblingAtColumn(1).data().toString(), open->bindingText());
    QVERIFY(shown.at(3).data(Qt::ToolTipRole).toString().isEmpty());
}

void TestKeyBinder::paletteOneRowPerText_data()
{
    // "runs" names the action expected to be triggered, empty for none. "keys" is the binding the
    // single row shows.
    QTest::addColumn<bool>("singleOn");
    QTest::addColumn<bool>("multiOn");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("keys");

    QTest::newRow("neither can run: the one with a key shows") << false << false << "" << "Alt+Shift+S";
    // The selected notes' toggle has no key of its own; the row still shows the command's key.
    QTest::newRow("several notes selected: theirs runs, the key shows") << false << true << "Multi" << "Alt+Shift+S";
    QTest::newRow("a note edited: its own runs") << true << false << "Single" << "Alt+Shift+S";
}

// Two actions that read the same (one note's toggle and several notes') are one command to the
// user: one row, which runs whichever can run now.
void TestKeyBinder::paletteOneRowPerText()
{
    QFETCH(bool, singleOn);
    QFETCH(bool, multiOn);
    QFETCH(QString, runs);
    QFETCH(QString, keys);

    window->show();
    Action* multi = create(QStringLiteral("Multi"), QString(), nullptr, Action::Customizable, Qt::WindowShortcut,
                           QStringLiteral("General"), QStringLiteral("Toggle text strikethrough"));
    Action* single = create(QStringLiteral("Single"), QStringLiteral("Alt+Shift+S"), nullptr, Action::Customizable,
                            Qt::WindowShortcut, QStringLiteral("General"), QStringLiteral("Toggle text strikethrough"));
    // Enabling is done through the forced state, so the two actions can be switched independently
    // of focus and selection.
    single->setForceDisabled(!singleOn);
    multi->setForceDisabled(!multiOn);
    QStringList ran;
    for (Action* action : {multi, single})
        connect(action, &QAction::triggered, this, [&ran, action] { ran << action->name(); });

    CommandPalette palette(window.get());
    palette.open();
    QCOMPARE(paletteTexts(palette), QStringList{QStringLiteral("Toggle text strikethrough")});
    const QModelIndex row = paletteIndexes(palette).first();
    // The palette shows keys in the form of the platform, so the expected text is converted in the
    // same way.
    QCOMPARE(row.siblingAtColumn(1).data().toString(), QKeySequence::fromString(keys).toString(QKeySequence::NativeText));
    QCOMPARE(row.data(CommandPalette::DisabledRole).toBool(), runs.isEmpty());
    // Called for the disabled row as well: with neither action able to run, nothing may be
    // triggered.
    palette.triggerIndex(row);
    QCOMPARE(ran, runs.isEmpty() ? QStringList() : QStringList{runs});
}

void TestKeyBinder::paletteRanking_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QList<int>>("firstPositions");

    QTest::newRow("higher scores first") << "sa" << QStringList{"Save", "Save as", "Select all"} << QList<int>{0, 1};
    QTest::newRow("spaces only hide every row") << "  " << QStringList() << QList<int>();
    // "q" is the one letter that may be missing; the marks cover "sav". The following row adds a
    // second one, and nothing is shown.
    QTest::newRow("one missing letter forgiven") << "savq" << QStringList{"Save", "Save as"} << QList<int>{0, 1, 2};
    QTest::newRow("a second missing letter hides") << "saqq" << QStringList() << QList<int>();
    QTest::newRow("equal scores in code-unit order") << "zo" << QStringList{"Zoom", "zoom"} << QList<int>{0, 1};
    // In UTF-8 the "ß" starts at byte 4 and the "e" at byte 6, because "ö" and "ß" take two bytes
    // each. Counted in characters they are 3 and 4, and marking by byte offsets would hit the
    // wrong letters.
    QTest::newRow("byte offsets become character indexes") << "ße" << QStringList{"Größe ändern"}
                                                           << QList<int>{3, 4};
    // The matcher reports "all" at 7 to 9 before "sel" at 0 to 2, in the order of the query. The
    // palette sorts them, so that the marks can be painted from left to right.
    QTest::newRow("words in any order marked ascending") << "all sel" << QStringList{"Select all"}
                                                        << QList<int>{0, 1, 2, 7, 8, 9};
}

void TestKeyBinder::paletteRanking()
{
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, firstPositions);

    window->show();
    for (const char* text : {"Save", "Save as", "Select all", "Größe ändern", "zoom", "Zoom"})
        create(QString::fromUtf8(text), QString());
    CommandPalette palette(window.get());
    palette.open(query);
    QCOMPARE(palette.queryField()->text(), query);
    QCOMPARE(paletteTexts(palette), shown);
    if (!shown.isEmpty()) {
        const QModelIndex first = paletteIndexes(palette).first();
        // The best match is selected at once, so Return runs it without a key to move there. The
        // row is compared with that of the index, not with 0, since rows of the window frame may
        // come first.
        QCOMPARE(palette.list()->currentIndex().row(), first.row());
        QCOMPARE(first.data(CommandPalette::MatchPositionsRole).value<QList<int>>(), firstPositions);
    }
    // Clearing the query lists everything again, unscored.
    palette.queryField()->clear();
    QCOMPARE(paletteTexts(palette), (QStringList{"Größe ändern", "Save", "Save as", "Select all", "Zoom", "zoom"}));
}

// Keys are dimmed beside their commands; on the highlighted row a key reads as its command does,
// not in the dimmed colour on the highlight.
void TestKeyBinder::paletteHighlightedKeyColor()
{
    window->show();
    create(QStringLiteral("Alpha"), QStringLiteral("Ctrl+1"));
    create(QStringLiteral("Beta"), QStringLiteral("Ctrl+2"))->setForceDisabled(true);
    CommandPalette palette(window.get());
    // Two colours that differ from each other, so that a mixed-up role cannot go unnoticed.
    const QColor dimmed(95, 95, 95);
    const QColor selectedText(204, 204, 204);
    palette.setDisabledColor(dimmed);
    palette.setTextSelectedColor(selectedText);
    palette.open();
    QVERIFY(QTest::qWaitForWindowExposed(&palette));
    ItemViewDelegate* delegate = palette.delegate();
    QStyleOptionViewItem plain;
    plain.initFrom(palette.list());
    QStyleOptionViewItem highlighted = plain;
    // The two options differ in the selected state alone; the difference in colour must come from
    // it.
    highlighted.state |= QStyle::State_Selected;
    const QModelIndex alpha = palette.filterModel()->index(0, 0);
    const QModelIndex beta = palette.filterModel()->index(1, 0);
    QCOMPARE(alpha.data().toString(), QStringLiteral("Alpha"));
    QCOMPARE(delegate->textColor(plain, alpha.siblingAtColumn(1)), dimmed);
    // The dimmed colour is meant for the normal background. A key on the highlighted row takes the
    // colour its command has there.
    QCOMPARE(delegate->textColor(highlighted, alpha.siblingAtColumn(1)), selectedText);
    QCOMPARE(delegate->textColor(highlighted, alpha), selectedText);
    // A row that cannot run stays dimmed whole.
    QCOMPARE(delegate->textColor(highlighted, beta.siblingAtColumn(1)), dimmed);
    QCOMPARE(delegate->textColor(highlighted, beta), dimmed);
}

void TestKeyBinder::paletteKeysAndTrigger()
{
    window->show();
    Action* alpha = create(QStringLiteral("Alpha"), QStringLiteral("Ctrl+1"));
    Action* beta = create(QStringLiteral("Beta"), QStringLiteral("Ctrl+2"));
    Action* gamma = create(QStringLiteral("Gamma"), QStringLiteral("Ctrl+3"));
    beta->setForceDisabled(true);
    QList<int> ran;
    for (Action* action : {alpha, beta, gamma})
        connect(action, &QAction::triggered, this, [&ran, action] { ran.append(action->triggerSource()); });

    CommandPalette palette(window.get());
    palette.open();
    QVERIFY(QTest::qWaitForWindowExposed(&palette));
    LineEdit* field = palette.queryField();
    QCOMPARE(palette.list()->currentIndex().row(), 0);
    // The key goes to the query field, which passes it on to the list. The user can thus move
    // through the rows without leaving the field.
    QTest::keyClick(field, Qt::Key_Down);
    QCOMPARE(palette.list()->currentIndex().data().toString(), QStringLiteral("Beta"));
    QCOMPARE(field->text(), QString());

    // A disabled row runs nothing and the palette stays.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(ran.isEmpty());
    QVERIFY(palette.isVisible());
    // The refusal does not depend on the keyboard: a click or another caller that triggers the row
    // gets the same result.
    palette.triggerIndex(palette.list()->currentIndex());
    QVERIFY(ran.isEmpty());

    // From Beta down to Gamma and up twice: the movement includes the disabled row and ends on
    // Alpha.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(palette.list()->currentIndex().data().toString(), QStringLiteral("Alpha"));
    bool visibleWhenRun = false;
    // Looks at the palette from inside the triggered action, which has to run before the palette
    // hides.
    connect(alpha, &QAction::triggered, this, [&] { visibleWhenRun = palette.isVisible(); });
    QTest::keyClick(field, Qt::Key_Enter);
    QCOMPARE(ran, QList<int>{2});
    QVERIFY(visibleWhenRun);
    QVERIFY(!palette.isVisible());

    // A row whose action went meanwhile does nothing.
    palette.open(QStringLiteral("gam"));
    QCOMPARE(palette.list()->currentIndex().data().toString(), QStringLiteral("Gamma"));
    // Deletes the action while its row is selected. The row's pointer to it is guarded, so Return
    // finds nothing to run, and the palette stays open because nothing ran.
    delete gamma;
    QTest::keyClick(palette.list(), Qt::Key_Return);
    QCOMPARE(ran, QList<int>{2});
    QVERIFY(palette.isVisible());

    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!palette.isVisible());
}

void TestKeyBinder::paletteReopen()
{
    window->show();
    for (const char* text : {"Copy", "Cut", "Paste", "Print"})
        create(QString::fromLatin1(text), QString());
    CommandPalette palette(window.get());
    palette.open();
    QTest::keyClicks(palette.queryField(), QStringLiteral("p"));
    QTest::keyClick(palette.queryField(), Qt::Key_Down);
    const QStringList ranked = paletteTexts(palette);
    // The letter "p" occurs in Copy, Paste and Print, not in Cut.
    QCOMPARE(ranked.size(), 3);
    QCOMPARE(palette.list()->currentIndex().row(), 1);
    palette.hide();

    palette.open();
    QCOMPARE(palette.queryField()->text(), QStringLiteral("p"));
    // Opened without a query, the palette keeps the last one and selects it: Return repeats the
    // choice, and typing replaces the text.
    QCOMPARE(palette.queryField()->selectedText(), QStringLiteral("p"));
    QCOMPARE(paletteTexts(palette), ranked);
    QCOMPARE(palette.list()->currentIndex().row(), 1);

    palette.open(QStringLiteral("cu"));
    QCOMPARE(palette.queryField()->text(), QStringLiteral("cu"));
    QCOMPARE(paletteTexts(palette).first(), QStringLiteral("Cut"));
    // A query passed to open() is a new search, so the selection starts at the best match and not
    // at the remembered row 1.
    QCOMPARE(palette.list()->currentIndex().row(), 0);
}

void TestKeyBinder::paletteWindow()
{
    window->setGeometry(100, 80, 900, 700);
    window->show();
    create(QStringLiteral("Copy"), QString());
    CommandPalette palette(window.get());
    QVERIFY(palette.isHidden());
    QVERIFY(qobject_cast<ToolWindow*>(&palette));
    QVERIFY(palette.isWindow());
    QCOMPARE(palette.windowTitle(), QStringLiteral("Command Palette"));
    // Unlike other tool windows it takes the activation, or the typed query would go elsewhere.
    QVERIFY(!palette.testAttribute(Qt::WA_ShowWithoutActivating));
    QWidget* content = palette.windowFrame()->contentWidget();
    QVERIFY(content->isAncestorOf(palette.queryField()));
    QVERIFY(content->isAncestorOf(palette.list()));
    // Focus given to the list lands in the query field, so typing goes on after a click on a row.
    QCOMPARE(palette.list()->focusProxy(), palette.queryField());

    palette.open();
    QVERIFY(QTest::qWaitForWindowExposed(&palette));
    QCOMPARE(palette.size(), QSize(500, 300));
    // Centred over the window it belongs to, which is why that window got a fixed position and
    // room for the 500 by 300 palette.
    QCOMPARE(palette.geometry().center(), window->geometry().center());
}

void TestKeyBinder::paletteHides_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("escape in the query field") << QStringLiteral("escape field") << true;
    QTest::newRow("escape in the list") << QStringLiteral("escape list") << true;
    QTest::newRow("deactivated") << QStringLiteral("deactivate") << true;
    // The palette hides through its own deactivation; a late activation of the main window, as
    // after a closing context menu, must not take away the palette it opened.
    QTest::newRow("main window activated") << QStringLiteral("parent") << false;
    QTest::newRow("a letter edits the query") << QStringLiteral("letter") << false;
}

void TestKeyBinder::paletteHides()
{
    QFETCH(QString, event);
    QFETCH(bool, hidden);

    window->show();
    create(QStringLiteral("Copy"), QString());
    CommandPalette palette(window.get());
    palette.open();
    QVERIFY(palette.isVisible());
    if (event == QLatin1String("escape field")) {
        QTest::keyClick(palette.queryField(), Qt::Key_Escape);
    } else if (event == QLatin1String("escape list")) {
        QTest::keyClick(palette.list(), Qt::Key_Escape);
    } else if (event == QLatin1String("deactivate")) {
        // Sent straight to the palette, which makes the test independent of how the window system
        // hands the activation around.
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&palette, &deactivate);
    } else if (event == QLatin1String("parent")) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window.get(), &activate);
    } else {
        // A letter must reach the field as text and must not be taken for a command of the
        // palette.
        QTest::keyClick(palette.queryField(), Qt::Key_C);
        QCOMPARE(palette.queryField()->text(), QStringLiteral("c"));
    }
    QCOMPARE(palette.isHidden(), hidden);
}

// QTEST_MAIN creates the application object, which the widgets and the handlers parented to qApp
// need, and runs the tests. The class declares Q_OBJECT in this source file, so the output of moc
// for it has to be included here, behind the class.
QTEST_MAIN(TestKeyBinder)
#include "tst_keybinder.moc"
