// The main window's named actions, their groups and states, and the context menus built from
// menu paths: what the user reaches by key, by the canvas and title-bar menus and by typing into
// the open menu.
#include "helper_MainWindowSettingsFixture.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/MenuUtils.h"
#include "core/ErrorCodes.h"
#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "history/BaseCommand.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/ToastHandler.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/ColorPreset.h"
#include "settingsui/CommandPalette.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/MainFrame.h"
#include "tools/NoteEditingToolbar.h"
#include "tools/SceneStatusIcon.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "view/GraphicsView.h"
#include "widgets/ContextMenu.h"
#include "widgets/LineEdit.h"
#include "widgets/PopupLabel.h"
#include "widgets/ProgressWidget.h"
#include "widgets/TimedLineEdit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QSet>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Looks an action up by its registered name and takes the first match whose parent is the window
// itself, so an action of the same name that belongs to a child widget is passed over. "Cancel
// Progress" is exempt from the parent check because the progress panel owns it. The result is null
// when nothing matches, which devActionsOnlyInDevMode uses as proof that an action was not
// registered.
Action* windowAction(MainWindow* window, const QString& name)
{
    for (QAction* action : ActionHandler::instance()->actions(name, window)) {
        auto* found = qobject_cast<Action*>(action);
        if (found && (found->parent() == window || name == QLatin1String("Cancel Progress")))
            return found;
    }
    return nullptr;
}

// The states are children of the shared ActionHandler, so a recursive child search finds them
// without a getter for each. The first state of that name is returned, and null when there is
// none; callers check this before setting a value.
ActionState* stateNamed(const QString& name)
{
    const QList<ActionState*> states = ActionHandler::instance()->findChildren<ActionState*>();
    for (ActionState* state : states) {
        if (state->name() == name)
            return state;
    }
    return nullptr;
}

// The entries of a menu by their texts, separators as "-", submenus as "<title>/".
QStringList entryTexts(const QMenu* menu)
{
    // The order of the tests matters. An Action that opens a submenu is an entry in its own right
    // and keeps its plain text, while a plain QAction with a menu is just a submenu title and gets
    // the slash. So "Copy", which opens "Copy as file", is listed as "Copy", but "Mode" is listed
    // as "Mode/".
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->menu() && !qobject_cast<Action*>(action)
                                                                   ? action->text() + QLatin1Char('/')
                                                                   : action->text());
    return texts;
}

// Searches one level and compares the shown text, so callers pass the title as displayed and nest
// the calls for deeper menus, as for "Canvas" and then "Grid". An Action that carries a menu
// matches too. Null means there is no such submenu.
QMenu* submenu(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// The frame's state messages, the one on screen first: "category|text|detail|icon".
QStringList popupMessages(const PopupLabel* popup)
{
    QStringList messages;
    // An idle label has an empty shown text and adds nothing here. With an empty queue the result
    // is then an empty list, which is what the tests compare with when they expect no message.
    if (!popup->shownText().isEmpty())
        messages << QStringList{popup->shownCategory(), popup->shownText(), popup->shownDetail(),
                                popup->shownIconPath()}
                        .join(QLatin1Char('|'));
    // Queued messages follow in queue order and in the same four-part form, so one list comparison
    // covers the number, the order and the content of the messages.
    for (const PopupMessage& message : popup->queuedMessages())
        messages << QStringList{message.category, message.text, message.detail, message.iconPath}.join(QLatin1Char('|'));
    return messages;
}

} // namespace

// init() gives each test and each data row a fresh window on its own settings, so a test may
// change states, bindings and settings without restoring them. A test that needs stored values or
// dev mode at start-up tears this window down and builds another one, which cleanup() then
// removes.
class TestMainWindowActions : public QObject
{
    Q_OBJECT

private:
    // window() and action() read the fixture's pointer on every call, so they follow a window that
    // a test has created anew. A pointer taken from the old window must not be kept across
    // fixture.tearDown().
    MainWindowSettingsFixture fixture;

    MainWindow* window() const { return fixture.window; }
    Action* action(const QString& name) const { return windowAction(fixture.window, name); }

private Q_SLOTS:
    void initTestCase() { fixture.initTestCase(); }
    void init()
    {
        // The settings have to be in place before createWindow(), because the window applies
        // stored values such as the locks and the default mode while it is being built.
        QVERIFY(fixture.setUp(QStringLiteral("actions.ini")));
        fixture.createWindow();
        // Actions of a hidden widget are disabled whatever their conditions say.
        window()->show();
        // Showing is asynchronous. Waiting for exposure makes sure the window is really on screen
        // before a test sends keys or asks whether an action is enabled.
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanup()
    {
        fixture.tearDown();
        // The dev mode flag outlives the window. A failed QVERIFY leaves a test function early, so
        // the reset stands here and not in the test that sets the flag; otherwise the following
        // tests would get a window with dev actions.
        setDevMode(false);
    }
    void cleanupTestCase() { fixture.cleanupTestCase(); }

    // While a note is edited, each key of its editing toolbar runs the note's action, also where
    // the window has an action of its own on that key.
    void noteKeysGoToTheEditedNote()
    {
        GraphicsView* view = MainWindowTestAccess::view(*window());
        // Keys sent to the QWindow are routed by Qt to the widget that has the focus, as real
        // typing is. The view therefore needs the focus before the first key.
        QWindow* handle = window()->windowHandle();
        view->setFocus();
        QTest::keyClick(handle, Qt::Key_N, Qt::ControlModifier);
        // Ctrl+N has to leave a new note open for editing. Everything after this depends on it, so
        // a null here ends the test.
        GraphicsTextItem* note = view->editedNote();
        QVERIFY(note);
        QTest::keyClicks(view, QStringLiteral("words"));

        auto* noteBar = window()->findChild<NoteEditingToolbar*>();
        QVERIFY(noteBar);
        QStringList shared;
        for (Action* noteAction : noteBar->findChildren<Action*>(Qt::FindDirectChildrenOnly)) {
            // A note action is tried with its first binding alone, and one without a key is
            // skipped. On the window's side every binding is compared, so a clash with a second
            // default is found as well.
            const QKeySequence keys = noteAction->bindingCount() > 0 ? noteAction->binding(0).keySequence() : QKeySequence();
            if (keys.isEmpty())
                continue;
            // The rivals are the actions owned directly by the window that carry the same key
            // sequence. The contains() check keeps an action from being listed twice when several
            // of its bindings match or when it turns up under more than one name.
            QList<Action*> rivals;
            const QMap<QString, QList<QAction*>> all = ActionHandler::instance()->actionMap();
            for (const QList<QAction*>& named : all)
                for (QAction* candidate : named)
                    if (auto* rival = qobject_cast<Action*>(candidate); rival && rival->parent() == window())
                        for (const ActionBinding& binding : rival->bindings())
                            if (binding.keySequence() == keys && !rivals.contains(rival))
                                rivals << rival;
            // A key that no window action uses proves nothing about precedence, so it is left out
            // of both the key press and the count in shared.
            if (rivals.isEmpty())
                continue;
            shared << keys.toString();

            // The action run in the previous round may have ended the editing. The note is opened
            // again so that each key is pressed in the same situation.
            if (view->editedNote() != note)
                view->setEditingNote(note);
            QVERIFY(view->editedNote() == note);
            QSignalSpy noteSpy(noteAction, &QAction::triggered);
            // QSignalSpy cannot be copied, so the list holds shared pointers to the spies. Its
            // order matches rivals, and the check below relies on that to name the action that
            // ran.
            QList<std::shared_ptr<QSignalSpy>> rivalSpies;
            for (Action* rival : std::as_const(rivals))
                rivalSpies << std::make_shared<QSignalSpy>(rival, &QAction::triggered);
            QTest::keyClick(handle, Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
            // Exactly one run is asked for, so a key delivered twice fails just as a key that is
            // lost does.
            QVERIFY2(noteSpy.count() == 1, qPrintable(noteAction->name() + QLatin1String(" did not run")));
            for (qsizetype i = 0; i < rivals.size(); ++i)
                QVERIFY2(rivalSpies[i]->isEmpty(), qPrintable(rivals[i]->name() + QLatin1String(" ran instead")));
            // An action may have opened a popup, and an open popup takes the keyboard. Left open,
            // it would receive the next key in place of the note.
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            QCoreApplication::processEvents();
        }
        // Text colour, highlight colour, undo, redo and more share their keys with the window.
        QVERIFY2(shared.size() >= 4, qPrintable(shared.join(QLatin1String(", "))));
        // One of the window's own keys switches it to letting the mouse through. The flag must
        // still be off after all the presses, otherwise the window would no longer take input.
        QVERIFY(!window()->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    }

    void actionTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");
        // The condition names the state an action depends on, and conditionValue is the value that
        // keeps it enabled. "Cancel Progress" with "Loading" and true is usable while loading, and
        // "Lock Window" with "Overlayed" and false is usable outside overlay mode. An empty name
        // means the action has no condition, and the value in that row is then ignored.
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("conditionValue");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QStringList>("groups");
        const QStringList none;
        const QStringList sceneEdit{QStringLiteral("Scene Edit")};
        QTest::newRow("palette") << "Command Palette" << "Ctrl+Shift+P" << "" << false << false << none;
        QTest::newRow("cancel") << "Cancel Progress" << "Esc" << "Loading" << true << false << none;
        QTest::newRow("help") << "Help" << "Ctrl+H" << "" << false << false << none;
        QTest::newRow("about") << "About" << "" << "" << false << false << none;
        QTest::newRow("hierarchy") << "Hierarchy" << "Ctrl+J" << "" << false << false
                                   << QStringList{"Scene Actions"};
        QTest::newRow("undo") << "Undo" << "Ctrl+Z" << "Can undo" << true << false
                              << QStringList{"Edit", "Scene Actions"};
        QTest::newRow("redo") << "Redo" << "Ctrl+Shift+Z" << "Can redo" << true << false
                              << QStringList{"Edit", "Scene Actions"};
        QTest::newRow("transparent") << "Transparent To Mouse" << "Ctrl+T" << "" << false << true << none;
        QTest::newRow("overlay") << "Overlay Selection" << "Ctrl+Y" << "" << false << true << none;
        QTest::newRow("resize") << "Resize To Selection" << "Ctrl+Shift+R" << "Window Locked" << false << false
                                << QStringList{"Items Actions"};
        QTest::newRow("lock window") << "Lock Window" << "Ctrl+W" << "Overlayed" << false << true << none;
        QTest::newRow("new window") << "New Window" << "Ctrl+Alt+Shift+N" << "" << false << false << none;
        QTest::newRow("lock canvas") << "Lock Canvas" << "Ctrl+R" << "" << false << true << none;
        QTest::newRow("save") << "Save" << "Ctrl+S" << "" << false << false << sceneEdit;
        QTest::newRow("save as") << "Save As" << "Ctrl+Shift+S" << "" << false << false << sceneEdit;
        QTest::newRow("export scene") << "Scene" << "Ctrl+E" << "" << false << false
                                      << QStringList{"Scene Edit", "Scene Actions"};
        QTest::newRow("export selected scene") << "Selected as Scene" << "Ctrl+Shift+E" << "" << false << false
                                               << QStringList{"Scene Edit", "Selected Items Actions"};
        QTest::newRow("export all") << "All Images" << "Ctrl+Alt+I" << "" << false << false
                                    << QStringList{"Scene Edit", "Items Actions"};
        QTest::newRow("export selected") << "Selected Images" << "Ctrl+Shift+I" << "" << false << false
                                         << QStringList{"Scene Edit", "Selected Items Actions"};
        QTest::newRow("load") << "Load" << "Ctrl+L" << "" << false << false << sceneEdit;
        QTest::newRow("location") << "Open scene location" << "Ctrl+Alt+L" << "Scene has saved file" << true
                                  << false << none;
        QTest::newRow("load images") << "Load Images" << "Ctrl+I" << "" << false << false << QStringList{"Edit"};
        QTest::newRow("new scene") << "New Scene" << "Ctrl+K" << "Empty or unsaved scene" << false << false
                                   << sceneEdit;
        // In portable text the last "+" is the key and the earlier ones are separators, so
        // "Ctrl+Shift++" is the plus key with Control and Shift.
        QTest::newRow("more opacity") << "Increase Master Opacity" << "Ctrl+Shift++" << "" << false << false << none;
        QTest::newRow("less opacity") << "Decrease Master Opacity" << "Ctrl+Shift+-" << "" << false << false << none;
        QTest::newRow("title bar settings") << "Titlebar settings" << "" << "" << false << false << none;
    }

    void actionTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(QString, condition);
        QFETCH(bool, conditionValue);
        QFETCH(bool, checkable);
        QFETCH(QStringList, groups);

        Action* found = action(name);
        QVERIFY2(found, qPrintable(name));
        // The opacity's second default is checked with the other added defaults.
        QCOMPARE(found->bindingCount(), name == QLatin1String("Increase Master Opacity") ? 2 : 1);
        // An action without a key still has one binding, with an empty key sequence. The rows
        // "About" and "Titlebar settings" rely on this: they expect one binding and the key text
        // "".
        const ActionBinding& binding = found->binding(0);
        QCOMPARE(binding.keySequence().toString(QKeySequence::PortableText), keys);
        QCOMPARE(binding.type(), int(TriggerAction));
        QCOMPARE(binding.context(), 1);
        QCOMPARE(binding.mouseButtons(), Qt::MouseButtons());
        QCOMPARE(found->isCheckable(), checkable);
        // "Titlebar settings" is the one row without the flags that the other rows share.
        const int flags = name == QLatin1String("Titlebar settings") ? 0 : 3;
        QCOMPARE(int(found->flags()), flags);
        QCOMPARE(found->translatableText().context, QStringLiteral("Action"));
        if (condition.isEmpty()) {
            QVERIFY(found->condition().isEmpty());
        } else {
            // The state is checked for null before its name is read, because a condition that
            // lacks a state would otherwise crash the test instead of failing it.
            QVERIFY(found->condition().actionState());
            QCOMPARE(found->condition().actionState()->name(), condition);
            QCOMPARE(found->condition().value().toBool(), conditionValue);
            QCOMPARE(found->condition().effect(), int(ActionCondition::Disable));
        }
        // The groups are found by asking each of these five whether it contains the action.
        // Membership in a group outside this list would not show up here.
        QStringList actual;
        for (const QString& group : {QStringLiteral("Edit"), QStringLiteral("Scene Edit"),
                                     QStringLiteral("Selected Items Actions"), QStringLiteral("Items Actions"),
                                     QStringLiteral("Scene Actions")}) {
            if (ActionHandler::instance()->groupActions(group).contains(found))
                actual << group;
        }
        // Both lists are sorted, so a row may name its groups in any order. The row for "Scene"
        // gives "Scene Edit" and "Scene Actions", and both sides become "Scene Actions", "Scene
        // Edit".
        std::sort(groups.begin(), groups.end());
        std::sort(actual.begin(), actual.end());
        QCOMPARE(actual, groups);
    }

    void cancelProgressBelongsToTheProgressPanel()
    {
        // This owner is why windowAction() makes an exception for the name. It also ties the
        // action's enabled state to the visibility of the panel, as loadingDisablesSceneWork
        // shows.
        Action* cancel = action(QStringLiteral("Cancel Progress"));
        QVERIFY(cancel);
        QCOMPARE(cancel->parent(), MainWindowTestAccess::progressWidget(*window()));
    }

    void loadingDisablesSceneWork()
    {
        // Every other condition of the listed actions passes, so that only "Loading" decides.
        const QList<QPair<QString, bool>> passing = {
            {"Cleared Scene", false}, {"Empty Scene", false},     {"Has Selection", true},
            {"Can undo", true},       {"Can redo", true},         {"Empty or unsaved scene", false},
            {"Canvas Locked", false},
        };
        // The values are set through the registered states rather than by building a real scene.
        // Each lookup is checked, since a renamed state would otherwise end in a null pointer.
        for (const auto& [name, value] : passing) {
            ActionState* state = stateNamed(name);
            QVERIFY2(state, qPrintable(name));
            state->setValue(value);
        }
        const QStringList editing = {"Undo", "Redo", "Load Images", "Save", "Save As", "Scene",
                                     "Selected as Scene", "All Images", "Selected Images", "Load", "New Scene"};
        // Cancelling is the progress panel's and so waits until the panel shows.
        Action* cancel = action(QStringLiteral("Cancel Progress"));
        MainWindowTestAccess::progressWidget(*window())->show();
        // Two full rounds test both directions of the change: the actions must come back when
        // loading ends and must go off again when it restarts. Cancelling runs the opposite way.
        // With loading true, "Save" has to be disabled and "Cancel Progress" enabled.
        for (bool loading : {true, false, true, false}) {
            MainWindowTestAccess::loadingState(*window())->setValue(loading);
            for (const QString& name : editing)
                QVERIFY2(action(name)->isEnabled() != loading, qPrintable(name));
            QCOMPARE(cancel->isEnabled(), loading);
        }
    }

    void sceneStatesEnableFileActions()
    {
        Action* newScene = action(QStringLiteral("New Scene"));
        Action* location = action(QStringLiteral("Open scene location"));
        // A fresh window holds an empty scene without a file, which blocks both actions from the
        // start.
        QVERIFY(!newScene->isEnabled());
        QVERIFY(!location->isEnabled());
        // The two conditions point in opposite directions. "New Scene" needs its state to be
        // false, and "Open scene location" needs its state to be true.
        MainWindowTestAccess::emptyOrUnsavedSceneState(*window())->setValue(false);
        MainWindowTestAccess::sceneHasSavedFileState(*window())->setValue(true);
        QVERIFY(newScene->isEnabled());
        QVERIFY(location->isEnabled());
    }

    void lockedCanvasKeepsHistory()
    {
        ActionState* locked = MainWindowTestAccess::view(*window())->canvasLockedState();
        locked->setValue(true);
        // "Can undo" is set so that Undo's own condition is met. The locked canvas has to keep the
        // action disabled in spite of that.
        MainWindowTestAccess::canUndoState(*window())->setValue(true);
        QVERIFY(!action(QStringLiteral("Undo"))->isEnabled());
        QVERIFY(!action(QStringLiteral("Redo"))->isEnabled());
    }

    void frameActionsTakeWindowRules()
    {
        // The handler is asked directly here because action() accepts actions owned by the window
        // itself, and an action of the frame can have another owner.
        QList<Action*> frameActions;
        for (QAction* found : ActionHandler::instance()->actions(QStringLiteral("Close"), window()))
            frameActions << qobject_cast<Action*>(found);
        QVERIFY(!frameActions.isEmpty());
        QCOMPARE(frameActions.first()->helpText().sourceText, QStringLiteral("Exit the Brimlow application."));

        // No maximising in overlay mode.
        Action* maximize = nullptr;
        for (QAction* found : ActionHandler::instance()->actions(QStringLiteral("Maximize"), window()))
            maximize = qobject_cast<Action*>(found);
        QVERIFY(maximize && maximize->isEnabled());
        // Overlay mode disables both "Maximize" and "Lock Window". After it ends "Maximize" must
        // be usable again, so the rule follows the state and is not applied just once.
        MainWindowTestAccess::overlayedState(*window())->setValue(true);
        QVERIFY(!maximize->isEnabled());
        QVERIFY(!action(QStringLiteral("Lock Window"))->isEnabled());
        MainWindowTestAccess::overlayedState(*window())->setValue(false);
        QVERIFY(maximize->isEnabled());
    }

    void lockedCanvasKeepsHistoryWhenCalledDirectly()
    {
        CommandHandler* history = MainWindowTestAccess::commandHandler(*window());
        // A plain BaseCommand is enough to put one step into the history. The test is about
        // whether that step moves, not about what it does.
        history->execute(new BaseCommand);
        QVERIFY(history->canUndo());
        // Emitted directly, as a caller that does not ask whether the action is enabled would.
        const auto run = [this](const char* name) { Q_EMIT action(QString::fromLatin1(name))->triggered(false); };
        // The lock has to be honoured by the code that runs on the signal, since a direct emit
        // bypasses the enabled check. The single step shows it: a locked Undo leaves it undoable,
        // an unlocked one makes it redoable, a locked Redo leaves it there, and an unlocked Redo
        // brings it back.
        MainWindowTestAccess::view(*window())->canvasLockedState()->setValue(true);
        run("Undo");
        QVERIFY(history->canUndo());
        MainWindowTestAccess::view(*window())->canvasLockedState()->setValue(false);
        run("Undo");
        QVERIFY(!history->canUndo());
        QVERIFY(history->canRedo());
        MainWindowTestAccess::view(*window())->canvasLockedState()->setValue(true);
        run("Redo");
        QVERIFY(history->canRedo());
        MainWindowTestAccess::view(*window())->canvasLockedState()->setValue(false);
        run("Redo");
        QVERIFY(history->canUndo());
    }

    // The bindings fire from real key presses on the canvas.
    void keysOnTheCanvas()
    {
        window()->activateWindow();
        // Keys go to the viewport because it is the widget that stands for the canvas surface
        // inside the scrolling view.
        QWidget* canvas = MainWindowTestAccess::view(*window())->viewport();
        QTest::keyClick(canvas, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(MainWindowTestAccess::view(*window())->canvasLockedState()->value().toBool());
        // The state and the check mark are compared separately, since a key press has to move
        // both. The same key pressed again must then undo the lock.
        QVERIFY(action(QStringLiteral("Lock Canvas"))->isChecked());
        QTest::keyClick(canvas, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(!MainWindowTestAccess::view(*window())->canvasLockedState()->value().toBool());

        // The palette is created when it is first opened, so it is fetched after the key press and
        // not before.
        QTest::keyClick(canvas, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(MainWindowTestAccess::commandPalette(*window())->isVisible());
        MainWindowTestAccess::commandPalette(*window())->hide();
    }

    void addedDefaultBindings()
    {
        Action* pan = MainWindowTestAccess::view(*window())->panAction();
        QVERIFY(pan && pan->bindingCount() >= 2);
        const ActionBinding first = pan->binding(0);
        // The added default is the last binding. It has the middle button and no key, but it takes
        // its type and context from the first binding, so panning by button works in the same way
        // and the same place as panning by key.
        const ActionBinding middle = pan->binding(pan->bindingCount() - 1);
        QCOMPARE(middle.mouseButtons(), Qt::MouseButtons(Qt::MiddleButton));
        QVERIFY(middle.keySequence().isEmpty());
        QCOMPARE(middle.type(), first.type());
        QCOMPARE(middle.context(), first.context());

        Action* increase = action(QStringLiteral("Increase Master Opacity"));
        // On a US keyboard the plus sign is Shift and the equals key, so this second default
        // catches the press when it is reported as "=" with Shift held instead of "+".
        QCOMPARE(increase->binding(1).keySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal));
        QCOMPARE(increase->binding(1).type(), int(TriggerAction));
        // Pressed on the canvas, it steps the opacity up.
        ColorCustomizer* colors = MainWindowTestAccess::frame(*window())->appearancePage();
        colors->setMasterOpacityPercent(50);
        window()->activateWindow();
        QTest::keyClick(MainWindowTestAccess::view(*window())->viewport(), Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier);
        // The opacity is a fraction, and a value such as 0.52 has no exact binary form. The
        // product is therefore rounded to the nearest whole number; cutting it off could give 51.
        QCOMPARE(int(std::lround(colors->masterOpacity() * 100)), 52);
    }

    // The main keyboard's plus key zooms in with Control alone and raises the opacity with Shift
    // too; the pad's plus does the same. Keys are typed without native codes, so they are read as
    // a US layout types them.
    void plusKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("zooms");
        QTest::addColumn<bool>("raisesOpacity");
        // The modifiers travel through an int column, so the flags are converted once here,
        // combined with a plain "|" in the rows and turned back into Qt::KeyboardModifiers for the
        // key press.
        const int ctrl = int(Qt::ControlModifier);
        const int shift = int(Qt::ShiftModifier);
        const int pad = int(Qt::KeypadModifier);
        QTest::newRow("Ctrl and =") << int(Qt::Key_Equal) << ctrl << true << false;
        QTest::newRow("Ctrl and the pad's +") << int(Qt::Key_Plus) << (ctrl | pad) << true << false;
        QTest::newRow("Ctrl and + typed with Shift") << int(Qt::Key_Plus) << (ctrl | shift) << false << true;
        QTest::newRow("Ctrl, Shift and =") << int(Qt::Key_Equal) << (ctrl | shift) << false << true;
        QTest::newRow("Ctrl, Shift and the pad's +") << int(Qt::Key_Plus) << (ctrl | shift | pad) << false << true;
        // Without Control the key is ordinary typing, so neither the zoom nor the opacity may
        // react.
        QTest::newRow("= alone") << int(Qt::Key_Equal) << 0 << false << false;
    }

    void plusKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, zooms);
        QFETCH(bool, raisesOpacity);
        GraphicsView* view = MainWindowTestAccess::view(*window());
        ColorCustomizer* colors = MainWindowTestAccess::frame(*window())->appearancePage();
        colors->setMasterOpacityPercent(50);
        window()->activateWindow();
        view->setFocus();
        // An empty board has no camera to zoom.
        auto* note = new GraphicsTextItem();
        note->setId(1);
        static_cast<GraphicsScene*>(view->scene())->addItem(note, false);
        // This confirms that the note really counts as content. On a cleared scene the rows that
        // expect a zoom would fail for the wrong reason.
        QVERIFY(!static_cast<GraphicsScene*>(view->scene())->isCleared());
        // m11 is the horizontal scale of the view. It is read just before the key, as the added
        // note may already have changed the view.
        const double scale = view->transform().m11();
        QTest::keyClick(view->viewport(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        // A zoom has to enlarge the scale by more than 5 percent, so that a tiny drift does not
        // pass for one. Rows without a zoom must stay at or below that mark.
        QCOMPARE(view->transform().m11() > scale * 1.05, zooms);
        // Both effects are checked for every row, so a key that triggers the two actions together
        // fails. The opacity either takes one step from 50 to 52 or does not move.
        QCOMPARE(int(std::lround(colors->masterOpacity() * 100)), raisesOpacity ? 52 : 50);
    }

    // Zoom in's second key is a default of its own, listed, restorable and deletable as the
    // action's first; neither opacity action lost a key to it.
    void zoomInListsItsSecondKey()
    {
        // The loop keeps the first result that is an Action. Once zoomIn is set, later matches
        // leave it alone, and a failed cast lets the next candidate be tried.
        Action* zoomIn = nullptr;
        for (QAction* found : ActionHandler::instance()->actions(QStringLiteral("Zoom in"), window()))
            zoomIn = zoomIn ? zoomIn : qobject_cast<Action*>(found);
        QVERIFY(zoomIn);
        QStringList keys;
        for (const ActionBinding& binding : zoomIn->bindings())
            keys << binding.keySequence().toString(QKeySequence::PortableText);
        // The order is part of the check: the plus key stays first and the equals key comes
        // second, which is also the order the key settings list them in below.
        QCOMPARE(keys, (QStringList{QStringLiteral("Ctrl++"), QStringLiteral("Ctrl+=")}));
        QCOMPARE(zoomIn->binding(1).context(), zoomIn->binding(0).context());
        QCOMPARE(zoomIn->binding(1).type(), int(TriggerAction));

        KeyBinder* binder = MainWindowTestAccess::keyBinder(*window());
        KeyBinder::ActionData* record = binder->record(QStringLiteral("Zoom in"));
        QVERIFY(record);
        QStringList listed;
        for (const KeyBinder::BindingData* row : record->rows) {
            // Having a default is what lets the settings offer a row for restoring. The second key
            // must have one too, and not count as an addition by the user.
            QVERIFY(row->hasDefault());
            listed << row->binding.keySequence().toString(QKeySequence::PortableText);
        }
        QCOMPARE(listed, keys);

        // The keys of both actions are joined into one list, two of the first and one of the
        // second. A key lost by either action, or gained by it, changes the list.
        QStringList opacityKeys;
        for (const QString& name : {QStringLiteral("Increase Master Opacity"), QStringLiteral("Decrease Master Opacity")})
            for (const ActionBinding& binding : action(name)->bindings())
                opacityKeys << binding.keySequence().toString(QKeySequence::PortableText);
        QCOMPARE(opacityKeys, (QStringList{QStringLiteral("Ctrl+Shift++"), QStringLiteral("Ctrl+Shift+="),
                                          QStringLiteral("Ctrl+Shift+-")}));
    }

    void storedLocksApplyAtStart_data()
    {
        QTest::addColumn<bool>("windowLocked");
        QTest::addColumn<bool>("canvasLocked");
        QTest::newRow("window") << true << false;
        QTest::newRow("canvas") << false << true;
        QTest::newRow("both") << true << true;
    }

    void storedLocksApplyAtStart()
    {
        QFETCH(bool, windowLocked);
        QFETCH(bool, canvasLocked);
        // init() has already built a window without stored locks. It has to go, because the locks
        // are read while a window is created.
        fixture.tearDown();
        QVERIFY(fixture.setUp(QStringLiteral("locked.ini"),
                              {{QStringLiteral("General Settings/WindowLocked"), windowLocked},
                               {QStringLiteral("General Settings/CanvasLocked"), canvasLocked}}));
        fixture.createWindow();
        // The state and the check mark of the action are compared for both locks in every row, so
        // a stored lock that also switches the other one is noticed. The window is not shown
        // first, as the locks must apply during its creation.
        QCOMPARE(MainWindowTestAccess::frame(*window())->windowLockedState()->value().toBool(), windowLocked);
        QCOMPARE(action(QStringLiteral("Lock Window"))->isChecked(), windowLocked);
        QCOMPARE(MainWindowTestAccess::view(*window())->canvasLockedState()->value().toBool(), canvasLocked);
        QCOMPARE(action(QStringLiteral("Lock Canvas"))->isChecked(), canvasLocked);
    }

    void storedLocksShowTheirMessage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("window") << "General Settings/WindowLocked"
                                << QStringList{"Window|Window locked|CTRL+W|:/yf/icons/lock.svg"};
        QTest::newRow("canvas") << "General Settings/CanvasLocked"
                                << QStringList{"Canvas|Canvas locked|CTRL+R|:/yf/icons/lock.svg"};
    }

    void storedLocksShowTheirMessage()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, messages);
        fixture.tearDown();
        // Just one lock is stored, so exactly one message is expected and the other lock has to
        // start silently.
        QVERIFY(fixture.setUp(QStringLiteral("lockmessage.ini"), {{key, true}}));
        fixture.createWindow();
        QCOMPARE(popupMessages(MainWindowTestAccess::frame(*window())->popupLabel()), messages);
    }

    void lockSettingChanges_data()
    {
        QTest::addColumn<QString>("name");
        // The column frameLockedBefore says whether the frame is locked before the setting
        // changes, and checked gives the state of the action afterwards. Together they separate a
        // real change, which is announced, from a setting that merely catches up with the frame.
        QTest::addColumn<bool>("frameLockedBefore");
        QTest::addColumn<bool>("value");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("checked");
        QTest::newRow("window lock") << "WindowLocked" << false << true
                                     << QStringList{"Window|Window locked|CTRL+W|:/yf/icons/lock.svg"} << true;
        // The frame was locked another way: no message, but the action follows the frame.
        QTest::newRow("window already locked") << "WindowLocked" << true << true << QStringList() << true;
        QTest::newRow("window unlock") << "WindowLocked" << true << false
                                       << QStringList{"Window|Window unlocked|CTRL+W|:/yf/icons/unlock.svg"} << false;
        QTest::newRow("canvas lock") << "CanvasLocked" << false << true
                                     << QStringList{"Canvas|Canvas locked|CTRL+R|:/yf/icons/lock.svg"} << true;
    }

    void lockSettingChanges()
    {
        QFETCH(QString, name);
        QFETCH(bool, frameLockedBefore);
        QFETCH(bool, value);
        QFETCH(QStringList, messages);
        QFETCH(bool, checked);
        // The trailing underscore keeps the variable from hiding the window() accessor, which is
        // still called further down.
        const bool window_ = name == QLatin1String("WindowLocked");
        Action* lock = action(window_ ? QStringLiteral("Lock Window") : QStringLiteral("Lock Canvas"));
        if (frameLockedBefore) {
            // Stored locked, so that unlocking is a change of the setting.
            settingsHandler->setValue(QStringLiteral("General Settings/") + name, !value);
            // The frame is locked directly and the action is set to the opposite of what the row
            // expects. For "window already locked" it starts unchecked and has to end up checked,
            // so the later check cannot pass by chance.
            MainWindowTestAccess::frame(*window())->setWindowLockedState(true);
            lock->setChecked(!checked);
        }
        // The preparation may itself have queued messages. Clearing the label makes sure that what
        // is compared comes from the change under test.
        MainWindowTestAccess::frame(*window())->popupLabel()->clear();
        settingsHandler->setValue(QStringLiteral("General Settings/") + name, value);
        QCOMPARE(popupMessages(MainWindowTestAccess::frame(*window())->popupLabel()), messages);
        QCOMPARE(lock->isChecked(), checked);
        if (window_)
            QCOMPARE(MainWindowTestAccess::frame(*window())->windowLockedState()->value().toBool(), value);
        else
            QCOMPARE(MainWindowTestAccess::view(*window())->isCanvasLocked(), value);
    }

    void refusedByTheWindowLock_data()
    {
        QTest::addColumn<bool>("overlayed");
        // The number of states that stand in the way of the refused action. The lock message
        // belongs to the case where the window lock is the sole reason and overlay mode is off; in
        // the other rows the user gets no message.
        QTest::addColumn<int>("reasons");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("window lock alone")
            << false << 1 << QStringList{"Window|Window locked|CTRL+W|:/yf/icons/lock.svg"};
        QTest::newRow("overlay mode") << true << 1 << QStringList();
        QTest::newRow("one of two reasons") << false << 2 << QStringList();
    }

    void refusedByTheWindowLock()
    {
        QFETCH(bool, overlayed);
        QFETCH(int, reasons);
        QFETCH(QStringList, messages);
        MainWindowTestAccess::overlayedState(*window())->setValue(overlayed);
        // Switching the overlay state may show a message of its own, so the label is cleared after
        // it and before the signal.
        MainWindowTestAccess::frame(*window())->popupLabel()->clear();
        ActionState* locked = MainWindowTestAccess::frame(*window())->windowLockedState();
        QList<ActionState*> disabledReasons{locked};
        if (reasons == 2)
            disabledReasons << MainWindowTestAccess::view(*window())->emptySceneState();
        // The signal is emitted by hand with the list of blocking states, as if an action had just
        // been refused. No real action has to be brought into that situation.
        Q_EMIT locked->blockedAction(disabledReasons);
        QCOMPARE(popupMessages(MainWindowTestAccess::frame(*window())->popupLabel()), messages);
    }

    void defaultWindowMode_data()
    {
        // The stored number selects the mode: 0 for none, 1 for transparent, 2 for overlay, 3 for
        // both, and 4 for whatever mode was used last. An invalid QVariant in lastMode means that
        // the key is missing from the settings.
        QTest::addColumn<QVariant>("defaultMode");
        QTest::addColumn<QVariant>("lastMode");
        QTest::addColumn<QStringList>("switched");
        QTest::newRow("normal") << QVariant(0) << QVariant() << QStringList();
        QTest::newRow("transparent") << QVariant(1) << QVariant() << QStringList{"transparent"};
        QTest::newRow("overlay") << QVariant(2) << QVariant() << QStringList{"overlay"};
        QTest::newRow("both, transparent first") << QVariant(3) << QVariant() << QStringList{"transparent", "overlay"};
        QTest::newRow("last mode never stored") << QVariant(4) << QVariant() << QStringList();
        // With 4 the last mode is looked up: a stored 2 gives overlay. A last mode that is itself
        // 4 names no mode, so the next row expects no switch and, above all, no endless lookup.
        QTest::newRow("last mode overlay") << QVariant(4) << QVariant(2) << QStringList{"overlay"};
        QTest::newRow("last mode itself last") << QVariant(4) << QVariant(4) << QStringList();
        QTest::newRow("unknown") << QVariant(9) << QVariant() << QStringList();
    }

    void defaultWindowMode()
    {
        QFETCH(QVariant, defaultMode);
        QFETCH(QVariant, lastMode);
        QFETCH(QStringList, switched);
        fixture.tearDown();
        // The last mode is written only when the row has one. A missing key and a stored empty
        // value are different cases, and "last mode never stored" needs the first.
        QVariantMap stored{{QStringLiteral("General Settings/DefaultWindowMode"), defaultMode}};
        if (lastMode.isValid())
            stored.insert(QStringLiteral("General Settings/LastWindowMode"), lastMode);
        QVERIFY(fixture.setUp(QStringLiteral("windowmode.ini"), stored));
        // The modes switch during the set-up, so their actions are followed from their creation.
        QStringList order;
        // Connecting before createWindow() is essential. The handler announces each action as it
        // is created, and the inner connection then sees the first toggle, even one that happens
        // during the set-up.
        connect(ActionHandler::instance(), &ActionHandler::actionCreated, this, [&order](Action* created) {
            const QString name = created->name();
            const QString mode = name == QLatin1String("Transparent To Mouse") ? QStringLiteral("transparent")
                                 : name == QLatin1String("Overlay Selection")  ? QStringLiteral("overlay")
                                                                               : QString();
            if (!mode.isEmpty())
                QObject::connect(created, &QAction::toggled, created, [&order, mode](bool on) {
                    // Just switching on is recorded, so the list shows which modes were entered
                    // and in which order.
                    if (on)
                        order << mode;
                });
        });
        fixture.createWindow();
        // The handler and this test object both live longer than this function, while the lambda
        // refers to the local list. Without the disconnect, a later window would make it write to
        // a list that no longer exists.
        disconnect(ActionHandler::instance(), &ActionHandler::actionCreated, this, nullptr);
        // Overlay mode waits for the window to be shown.
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        // The comparison includes the order and any repetition, so "both" has to enter transparent
        // first and overlay second, each exactly once.
        QCOMPARE(order, switched);
        QCOMPARE(MainWindowTestAccess::overlayedState(*window())->value().toBool(), switched.contains(QStringLiteral("overlay")));
    }

    void titleRefreshKeepsTheSceneStates_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("newScene");
        QTest::addColumn<bool>("openLocation");
        QTest::newRow("untitled and cleared") << "" << true << false << false;
        QTest::newRow("untitled with changes") << "" << false << true << false;
        // This scene is cleared and still allows a new one, because it has a file. "New Scene" is
        // blocked only where both are missing, as in the first row: no content and no path.
        QTest::newRow("saved") << "scenes/board.brw" << true << true << true;
    }

    void titleRefreshKeepsTheSceneStates()
    {
        QFETCH(QString, path);
        QFETCH(bool, cleared);
        QFETCH(bool, newScene);
        QFETCH(bool, openLocation);
        // One added note is enough to make the scene count as changed; the path is left to the
        // call below.
        if (!cleared) {
            auto* note = new GraphicsTextItem();
            note->setId(1);
            MainWindowTestAccess::scene(*window())->addItem(note, false);
        }
        // Setting the path refreshes the title and has to leave both states matching the scene.
        // The enabled actions show the result, so the test covers the path from the scene to the
        // menu.
        window()->setScenePath(path);
        QCOMPARE(action(QStringLiteral("New Scene"))->isEnabled(), newScene);
        QCOMPARE(action(QStringLiteral("Open scene location"))->isEnabled(), openLocation);
    }

    void canvasLockHintFollowsTheBinding()
    {
        SceneStatusIcon* icon = MainWindowTestAccess::sceneStatusIcon(*window());
        QCOMPARE(icon->toolTipText(), QStringLiteral("Canvas locked, unlock with Ctrl + R."));
        // An empty key sequence takes the place of the first binding. The hint has to change at
        // once, without any other call, and must then name the menu because there is no key left
        // to name.
        action(QStringLiteral("Lock Canvas"))->setBinding(ActionBinding(QKeySequence(), TriggerAction), 0);
        QCOMPARE(icon->toolTipText(), QStringLiteral("Canvas locked, unlock through the context menu."));
    }

    void languageChangeRedoesTheTexts()
    {
        SceneStatusIcon* icon = MainWindowTestAccess::sceneStatusIcon(*window());
        // Both texts are blanked first. If they are right again afterwards, the language change
        // must have written them anew.
        icon->setToolTipText(QString());
        window()->setWindowTitle(QString());
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window(), &change);
        // The texts may be redone after the event has returned, so this comparison retries while
        // events are processed. The title is read after it and gains from the same wait.
        QTRY_COMPARE(icon->toolTipText(), QStringLiteral("Canvas locked, unlock with Ctrl + R."));
        QCOMPARE(window()->windowTitle(), QStringLiteral("Brimlow"));
    }

    void newWindowStartsThisProgram()
    {
        QString started;
        QStringList arguments;
        MainWindowTestAccess::processStarter(*window()) = [&](const QString& program, const QStringList& args) {
            started = program;
            arguments = args;
            return true;
        };
        action(QStringLiteral("New Window"))->trigger();
        QCOMPARE(started, QCoreApplication::applicationFilePath());
        // The new instance keeps this one's settings file, and opens nothing.
        QCOMPARE(arguments.value(0), QStringLiteral("--settings"));
        // Two arguments leave room for the switch and its value and for nothing else, so no scene
        // is passed on.
        QCOMPARE(arguments.size(), 2);
    }

    void masterOpacitySteps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // The rows fit a step of 2 within 30 to 100. From 99 the step would reach 101 and is held
        // at 100, and from 31 it would reach 29 and is held at 30. Starting at 57, the product
        // just below 57 is cut to 56, and 56 + 2 gives 58.
        QTest::newRow("99 up") << "Increase Master Opacity" << 99 << 100;
        QTest::newRow("100 up stays") << "Increase Master Opacity" << 100 << 100;
        // 0.57 in single precision times 100 lies just below 57.
        QTest::newRow("57 up by one") << "Increase Master Opacity" << 57 << 58;
        QTest::newRow("50 up") << "Increase Master Opacity" << 50 << 52;
        QTest::newRow("31 down") << "Decrease Master Opacity" << 31 << 30;
        QTest::newRow("30 down stays") << "Decrease Master Opacity" << 30 << 30;
        QTest::newRow("80 down") << "Decrease Master Opacity" << 80 << 78;
    }

    void masterOpacitySteps()
    {
        QFETCH(QString, name);
        QFETCH(int, before);
        QFETCH(int, after);
        ColorCustomizer* colors = MainWindowTestAccess::frame(*window())->appearancePage();
        colors->setMasterOpacityPercent(before);
        action(name)->trigger();
        QCOMPARE(int(std::lround(colors->masterOpacity() * 100)), after);
    }

    void presetActions()
    {
        ColorCustomizer* colors = MainWindowTestAccess::frame(*window())->appearancePage();
        // Without this check an empty preset list would skip the loop and the test would pass
        // without having looked at anything.
        QVERIFY(colors->presetCount() > 0);
        for (int index = 0; index < colors->presetCount(); ++index) {
            const TrString presetName = colors->presetAt(index)->name;
            // The registered name is built from the untranslated preset name, so it stays the same
            // in every language. The label and the help text use the translated one.
            Action* preset = action(QStringLiteral("Preset ") + presetName.sourceText);
            QVERIFY2(preset, qPrintable(presetName.sourceText));
            // The key codes of the digits follow one another, so the index can be added to Key_1:
            // index 0 gives Alt+1 and index 2 gives Alt+3.
            QCOMPARE(preset->binding(0).keySequence(), QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + index)));
            QCOMPARE(preset->text(), QStringLiteral("Preset ") + presetName.translate());
            QVERIFY(preset->helpText().translate().contains(presetName.translate()));
        }
    }

    void presetActionActivatesItsPreset()
    {
        ColorCustomizer* colors = MainWindowTestAccess::frame(*window())->appearancePage();
        QVERIFY(colors->presetCount() > 1);
        // The opacity is one value of a preset that activating copies into the active set.
        colors->setMasterOpacityPercent(40);
        // The preset is first applied directly to learn which opacity it carries. Reading the
        // value this way keeps the test independent of the numbers in the presets.
        const double presetOpacity = [&] {
            colors->applyPreset(1);
            return colors->masterOpacity();
        }();
        // The opacity is moved away from the preset's value again, so that the action has to bring
        // it back by itself.
        colors->setMasterOpacityPercent(40);
        action(QStringLiteral("Preset ") + colors->presetAt(1)->name.sourceText)->trigger();
        QCOMPARE(colors->masterOpacity(), presetOpacity);
    }

    void lockCanvasLocksAndPersists()
    {
        Action* lock = action(QStringLiteral("Lock Canvas"));
        lock->trigger();
        QVERIFY(lock->isChecked());
        QVERIFY(MainWindowTestAccess::view(*window())->canvasLockedState()->value().toBool());
        // The value is read back from the fixture's stored settings, which shows that the lock was
        // saved and not just applied to the view.
        QCOMPARE(fixture.settings.stored(QStringLiteral("General Settings/CanvasLocked")).toBool(), true);
        lock->trigger();
        QVERIFY(!lock->isChecked());
        QVERIFY(!MainWindowTestAccess::view(*window())->canvasLockedState()->value().toBool());
    }

    void lockWindow_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("lockWhileMaximized");
        QTest::addColumn<bool>("locks");
        QTest::newRow("normal window") << false << false << true;
        QTest::newRow("normal window, lock while maximized") << false << true << true;
        QTest::newRow("maximized") << true << false << true;
        // The one refused case: the window is maximized and the setting is on. Either of them
        // alone still lets the window be locked.
        QTest::newRow("maximized, lock while maximized") << true << true << false;
    }

    void lockWindow()
    {
        QFETCH(bool, maximized);
        QFETCH(bool, lockWhileMaximized);
        QFETCH(bool, locks);
        settingsHandler->setValue(QStringLiteral("General Settings/LockWhileMaximized"), lockWhileMaximized);
        // The state is set directly, so the test does not depend on how the platform maximizes
        // windows.
        MainWindowTestAccess::frame(*window())->windowMaximizedState()->setValue(maximized);
        Action* lock = action(QStringLiteral("Lock Window"));
        lock->trigger();
        QCOMPARE(MainWindowTestAccess::frame(*window())->windowLockedState()->value().toBool(), locks);
        // Triggering a checkable action flips its check mark before its handler runs. When the
        // lock is refused, the mark has to be taken back, or the menu would show a lock that is
        // not there.
        QCOMPARE(lock->isChecked(), locks);
        // A refused lock must not be stored either, as it would take effect at the next start.
        QCOMPARE(fixture.settings.stored(QStringLiteral("General Settings/WindowLocked")).toBool(), locks);
    }

    void openSceneLocationOfDeletedFile()
    {
        QTemporaryDir dir;
        // The path points into an existing temporary folder, but the file is never created. It is
        // written straight into the window's field, without the title refresh that setScenePath()
        // brings.
        MainWindowTestAccess::scenePath(*window()) = dir.filePath(QStringLiteral("gone.brw"));
        // The action is disabled while the scene has no saved file, and trigger() does nothing on
        // a disabled action. Without this line the error path would not be reached.
        MainWindowTestAccess::sceneHasSavedFileState(*window())->setValue(true);
        QSignalSpy queued(MainWindowTestAccess::toastHandler(*window()), &ToastHandler::errorQueued);
        action(QStringLiteral("Open scene location"))->trigger();
        QCOMPARE(queued.size(), 1);
        // The spy stores arguments as QVariant, so the error is taken out by type. The code name,
        // the message and the single detail entry are then checked separately.
        const Error error = queued.first().first().value<Error>();
        QCOMPARE(error.codeName(), QStringLiteral("openscenelocerr"));
        QCOMPARE(error.message(), QStringLiteral("Could not open scene location."));
        QCOMPARE(error.details().size(), 1);
        QVERIFY(error.details().first().isSet());
    }

    void titleBarSettingsSearchesTheSettings()
    {
        CustomizeWindow* settings = MainWindowTestAccess::frame(*window())->settingsWindow();
        QVERIFY(settings);
        // Twice: a second run keeps the window open rather than toggling it away.
        for (int run = 0; run < 2; ++run) {
            action(QStringLiteral("Titlebar settings"))->trigger();
            QVERIFY(settings->isVisible());
            // The search text is compared whole, so the second run must replace it and not append
            // to it.
            QCOMPARE(settings->searchLineEdit()->text(), QStringLiteral(":title bar"));
        }
        settings->hide();
    }

    void devActionsOnlyInDevMode()
    {
        // In normal mode the dev actions are not registered at all, rather than merely hidden from
        // the menu. Neither the lookup by name nor the menu may find them.
        QVERIFY(!action(QStringLiteral("Simulate crash")));
        QVERIFY(!action(QStringLiteral("Simulate assert")));
        QVERIFY(!submenu(MainWindowTestAccess::mainMenu(*window()), QStringLiteral("Dev")));
        fixture.tearDown();

        // The flag has to be set before the window is built, since it decides which actions and
        // menu entries are created. That is why the first window is torn down above.
        setDevMode(true);
        QVERIFY(fixture.setUp(QStringLiteral("dev.ini")));
        fixture.createWindow();
        window()->show();
        QVERIFY(action(QStringLiteral("Simulate crash")));
        QVERIFY(action(QStringLiteral("Simulate assert")));
        QMenu* dev = submenu(MainWindowTestAccess::mainMenu(*window()), QStringLiteral("Dev"));
        QVERIFY(dev);
        QCOMPARE(entryTexts(dev), (QStringList{"Simulate crash", "Simulate assert"}));
        const QStringList top = entryTexts(MainWindowTestAccess::mainMenu(*window()));
        // The last five entries are the fixed tail of the menu. Taking four from size - 5 leaves
        // out the final one, "Close", which is compared on the next line through the text of its
        // action.
        QCOMPARE(top.mid(top.size() - 5, 4), (QStringList{"New scene", "-", "Dev/", "-"}));
        QCOMPARE(top.last(), action(QStringLiteral("Close"))->text());
    }

    void menuPathList()
    {
        const QStringList paths = MainWindowTestAccess::mainMenuPaths(false);
        const QStringList devPaths = MainWindowTestAccess::mainMenuPaths(true);
        QCOMPARE(paths.size(), 86 + 1);
        // Dev mode adds three entries: the two dev actions and the separator that follows their
        // submenu.
        QCOMPARE(devPaths.size(), 89 + 1);
        QCOMPARE(paths.last(), QStringLiteral("Close"));
        QCOMPARE(paths.mid(paths.size() - 3), (QStringList{"New Scene", "-", "Close"}));
        // No name twice: each is one entry.
        const QSet<QString> distinct(paths.begin(), paths.end());
        // The set counts "-" once, so its other occurrences are added back. For "A", "-", "B", "-"
        // that is 3 + 2 - 1 = 4, the size of the list. Any other path that occurs twice would make
        // the sum too small.
        QCOMPARE(distinct.size() + paths.count(QStringLiteral("-")) - 1, paths.size());
    }

    // Every name of the path list, registered below a plain widget, gives the full tree.
    void mainMenuTree()
    {
        // The fixture's window has already registered many of these names. With an owner of its
        // own, the menu is built from the actions below this widget and does not mix with those.
        QWidget owner;
        ActionHandler* handler = ActionHandler::instance();
        const QStringList paths = MainWindowTestAccess::mainMenuPaths(false);
        for (const QString& path : paths) {
            // The last part of a path is the name of the action: "Canvas/Grid/Snap to grid" gives
            // "Snap to grid". Separators are not actions and are skipped.
            const QString item = path.section(QLatin1Char('/'), -1);
            if (item != QLatin1String("-"))
                handler->createAction(item, TrString("Action", item), &owner, ActionBinding(TriggerAction),
                                      ActionCondition(), Action::ActionFlags(), TrString());
        }
        ContextMenu* menu = MenuUtils::createContextMenu<ContextMenu, ContextMenu>(QStringLiteral("main"), &owner,
                                                                                    *handler, paths);
        // Each submenu stands once, at the place where its first path appears in the list, and the
        // later paths with the same start go into it.
        QCOMPARE(entryTexts(menu),
                 (QStringList{"Help", "Hierarchy", "Settings", "-", "Undo", "Redo", "-", "Copy", "Paste", "Note",
                              "Draw", "-", "Mode/", "Window/", "Canvas/", "Images/", "-", "Save/", "Open/",
                              "New Scene", "-", "Close"}));

        // "Copy" is the action itself, opening a submenu with "Copy as file".
        QAction* copy = menu->actions().at(7);
        QVERIFY(qobject_cast<Action*>(copy));
        QVERIFY(copy->menu());
        QCOMPARE(entryTexts(copy->menu()), QStringList{"Copy as file"});

        QMenu* grid = submenu(submenu(menu, QStringLiteral("Canvas")), QStringLiteral("Grid"));
        QCOMPARE(entryTexts(grid), (QStringList{"Grid none", "Grid lines", "Grid dots", "-", "Snap to grid"}));
        const QStringList images = entryTexts(submenu(menu, QStringLiteral("Images")));
        QCOMPARE(images, (QStringList{"Select All", "Selection/", "Arrange/", "Align/", "Normalize/", "-",
                                      "Manage images", "Replace image", "Relink Missing Images"}));
        QMenu* save = submenu(menu, QStringLiteral("Save"));
        QCOMPARE(entryTexts(save), (QStringList{"Save", "Save As", "Export/"}));
        QCOMPARE(entryTexts(submenu(menu, QStringLiteral("Open"))),
                 (QStringList{"Load", "Load Recent", "Load Images", "Open scene location"}));
        QCOMPARE(entryTexts(submenu(menu, QStringLiteral("Window"))),
                 (QStringList{"Maximize", "Minimize", "Resize To Selection", "Lock Window", "New Window"}));

        // Building the menu notes the full path on the action under the name of the menu, "main".
        // The action can so be traced back to its place without a search through the menus.
        auto* nested = qobject_cast<Action*>(handler->actions(QStringLiteral("Snap to grid"), &owner).first());
        QCOMPARE(nested->metadata().value(QStringLiteral("main")), QStringLiteral("Canvas/Grid/Snap to grid"));
    }

    // The window's own menu holds every listed action that is registered below it, at its path.
    void windowMenuHoldsRegisteredActions()
    {
        ActionHandler* handler = ActionHandler::instance();
        // Listed names without a registered action are skipped and not reported. The count keeps
        // the loop from passing when it has skipped nearly everything.
        int placed = 0;
        for (const QString& path : MainWindowTestAccess::mainMenuPaths(false)) {
            const QString item = path.section(QLatin1Char('/'), -1);
            if (item == QLatin1String("-"))
                continue;
            const QList<QAction*> registered = handler->actions(item, window());
            QMenu* menu = MainWindowTestAccess::mainMenu(*window());
            // The number of slashes equals the number of submenus, so mid() drops just the
            // action's name. "Canvas/Grid/Snap to grid" has two slashes and leaves "Canvas" and
            // "Grid".
            const QStringList submenus = path.split(QLatin1Char('/')).mid(0, path.count(QLatin1Char('/')));
            for (const QString& sub : submenus) {
                // The path holds the untranslated title, while submenu() compares the shown text,
                // so the title is looked up and translated first.
                QMenu* next = submenu(menu, MenuUtils::menuTitle(sub).translate());
                if (!next) {
                    for (QAction* entry : menu->actions()) {
                        if (entry->menu() && entry->text() == MenuUtils::menuTitle(sub).translate())
                            next = entry->menu();
                    }
                }
                if (!next) {
                    // "Copy/..." opens from the "Copy" action, which may not be registered yet.
                    menu = nullptr;
                    break;
                }
                menu = next;
            }
            if (registered.isEmpty() || !menu)
                continue;
            const QList<QAction*> entries = menu->actions();
            // An equal text counts as well as the same object, because several actions can be
            // registered under one name and the menu may hold another of them.
            const bool present = std::any_of(entries.begin(), entries.end(), [&](QAction* entry) {
                return registered.contains(entry) || (entry->text() == registered.first()->text());
            });
            QVERIFY2(present, qPrintable(path));
            ++placed;
        }
        // The window's own actions alone fill a good part of it.
        QVERIFY(placed >= 25);
        // Submenus are titled from the registry.
        QVERIFY(submenu(MainWindowTestAccess::mainMenu(*window()), QStringLiteral("Mode")));
        QVERIFY(submenu(MainWindowTestAccess::mainMenu(*window()), QStringLiteral("Save")));
        QCOMPARE(entryTexts(MainWindowTestAccess::titleBarMenu(*window())), QStringList{"Title bar settings"});
    }

    void typingInMenuOpensPalette_data()
    {
        // The rows describe what the menu treats as typing: a key that yields visible text, with
        // no modifier other than Shift. The text column holds what the key would type, such as the
        // control character for Ctrl+A and nothing for an arrow.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << "a" << true;
        QTest::newRow("shifted letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << true;
        QTest::newRow("digit") << int(Qt::Key_3) << int(Qt::NoModifier) << "3" << true;
        QTest::newRow("ctrl letter") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << false;
        // This key carries the printable text "a" and must still be ignored, so looking at the
        // text alone is not enough; the modifiers have to be examined too.
        QTest::newRow("alt letter") << int(Qt::Key_A) << int(Qt::AltModifier) << "a" << false;
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << " " << false;
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "\x1b" << false;
        QTest::newRow("arrow") << int(Qt::Key_Down) << int(Qt::NoModifier) << "" << false;
    }

    void typingInMenuOpensPalette()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, opens);
        ContextMenu* menu = MainWindowTestAccess::mainMenu(*window());
        // popup() returns at once, whereas exec() would wait in its own event loop and the key
        // below would not be sent.
        menu->popup(window()->mapToGlobal(QPoint(20, 60)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // The event is built by hand so that its text is exactly that of the row, whatever the
        // keyboard layout. sendEvent() delivers it directly, and the result can be read right
        // after it.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCoreApplication::sendEvent(menu, &press);
        // The palette is made when first opened.
        CommandPalette* palette = MainWindowTestAccess::commandPalette(*window());
        // In rows that must not open the palette the pointer can still be null, so it is tested
        // before the visibility is asked for.
        QCOMPARE(palette && palette->isVisible(), opens);
        // The key that opened the palette must not be lost: it becomes the first character of the
        // query, with its case kept, as the row with "A" shows.
        if (opens)
            QCOMPARE(MainWindowTestAccess::commandPalette(*window())->queryField()->text(), text);
        menu->hide();
    }

    void contextMenuByPlace_data()
    {
        QTest::addColumn<bool>("overHeader");
        QTest::newRow("over the canvas") << false;
        QTest::newRow("over the title bar") << true;
    }

    void contextMenuByPlace()
    {
        QFETCH(bool, overHeader);
        QWidget* header = MainWindowTestAccess::frame(*window())->header();
        // A hidden title bar has no place on the screen, and its centre would then not be a point
        // over the header.
        QVERIFY(header && header->isVisible());
        QWidget* target = overHeader ? header : MainWindowTestAccess::view(*window())->viewport();
        const QPoint global = target->mapToGlobal(target->rect().center());
        // The request signal carries no position, so the choice of menu depends on where the
        // cursor is. The cursor therefore has to be placed for real.
        QCursor::setPos(global);
        // Some platforms do not let a program move the cursor. The test is skipped there, since
        // its result would depend on where the cursor happens to be.
        if (QCursor::pos() != global)
            QSKIP("The platform cannot place the cursor.");
        Q_EMIT MainWindowTestAccess::frame(*window())->contextMenuRequested();
        ContextMenu* expected = overHeader ? MainWindowTestAccess::titleBarMenu(*window()) : MainWindowTestAccess::mainMenu(*window());
        ContextMenu* other = overHeader ? MainWindowTestAccess::mainMenu(*window()) : MainWindowTestAccess::titleBarMenu(*window());
        QVERIFY(expected->isVisible());
        // Both menus are checked, so showing the two together fails as well as showing the wrong
        // one.
        QVERIFY(!other->isVisible());
        expected->hide();
    }
};

// The macro supplies main() with a QApplication, which the widgets need, and runs the private
// slots as tests. The class is declared in this source file, so its generated moc code has to be
// included below it.
QTEST_MAIN(TestMainWindowActions)
#include "tst_mainwindowactions.moc"
