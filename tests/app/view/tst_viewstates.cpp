/*
 * Builds a canvas view with its action handler and checks how named states switch actions on and
 * off. States hold values, groups and categories of actions carry conditions on those values, and
 * conflict states also keep a list of watched actions. The tests go from the parts to the whole:
 * first the states and conditions themselves, then the actions that end up enabled for given sets
 * of states, and last the changes in scene, view and application that the states follow. Each test
 * builds its own fixture, because one of them has to pass in a callback that registers actions
 * before the view.
 */
#include "helper_ViewFixture.h"

#include "actions/ActionGroup.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QGuiApplication>
#include <QTest>

// The sixteen action states of the canvas and what they enable: start values, kinds, watched
// actions, group conditions, per-category binding conditions and exceptions.
class TestViewStates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row, also when a failed check made the test return early.
    void cleanup() { f.reset(); }

    void statesInCreationOrder();
    void watchedActions();
    void groupConditions();
    void categoryBindingConditions_data();
    void categoryBindingConditions();
    void exceptions();
    void enabledActions_data();
    void enabledActions();
    void statesFollowTheSceneAndTheApplication();

private:
    // An action can belong to several groups, so the group is looked up among those of the named
    // action. The result is null when the action is not in such a group, and the callers here
    // dereference it directly.
    ActionGroup* groupOf(const QString& actionName, const QString& groupName) const
    {
        for (ActionGroup* group : f->action(actionName)->groups())
            if (group->name() == groupName)
                return group;
        return nullptr;
    }

    std::unique_ptr<ViewFixture> f;
};

void TestViewStates::statesInCreationOrder()
{
    f = std::make_unique<ViewFixture>();
    struct Expected
    {
        // The position in the table is the expected place in creation order. The conflict column
        // gives the expected class, which the name does not settle: Editing Drawing is a conflict
        // state without the word in its name.
        const char* name;
        bool conflict;
        bool start;
    };
    const Expected expected[] = {
        {"Empty Scene", false, true},
        {"Cleared Scene", false, true},
        {"Selecting Items Conflict", true, true},
        {"Has Selection", false, false},
        {"Single Item Selected", false, false},
        {"Single Image Selected", false, false},
        {"Selection Supports Playback", false, false},
        {"Hovering Selected Item Conflict", true, false},
        {"Navigating", false, true},
        {"Using Gizmo Conflict", true, false},
        {"Canvas Locked", false, false},
        {"Editing Text", false, false},
        {"Editing Text Conflict", true, false},
        {"Editing Drawing", true, false},
        {"Editing Cropping", false, false},
        {"Touch Navigating", false, false},
    };
    // QObject keeps its children in the order they were added, so the list comes out in creation
    // order as long as no state is given a new parent. States nested deeper are left out.
    QList<ActionState*> states = f->handler->findChildren<ActionState*>(Qt::FindDirectChildrenOnly);
    // This state belongs to the window rather than the view, and would shift the indexes below.
    states.removeOne(f->windowMaximized);
    // The picker windows' frames keep states of their own.
    states.removeIf([](ActionState* s) {
        // These are matched by prefix, so a canvas state whose name began with "Window " or
        // "Cursor " would drop out of the comparison as well.
        return s->name().startsWith(QLatin1String("Window ")) || s->name().startsWith(QLatin1String("Cursor "));
    });
    // The drawing toolbar's colour dialog and the toolbar follow with their own states.
    // So do the colour selectors of the two note toolbars, before it, and the group toolbar's after.
    QCOMPARE(states.size(), 23);
    for (int i = 16; i < 19; ++i)
        QCOMPARE(states.at(i)->name(), QStringLiteral("Color Picker Visible"));
    QCOMPARE(states.at(19)->name(), QStringLiteral("Draw Tool"));
    // This state and Shape Tool hold integers, unlike the true or false states of the table.
    QCOMPARE(states.at(19)->value(), QVariant(1));
    QCOMPARE(states.at(20)->name(), QStringLiteral("Shape Tool"));
    QCOMPARE(states.at(20)->value(), QVariant(0));
    QCOMPARE(states.at(21)->name(), QStringLiteral("Drawing Shape"));
    QCOMPARE(states.at(21)->value(), QVariant(false));
    QCOMPARE(states.at(22)->name(), QStringLiteral("Color Picker Visible"));
    for (int i = 0; i < 16; ++i) {
        ActionState* s = states[i];
        QCOMPARE(s->name(), QString::fromLatin1(expected[i].name));
        // The cast gives null for a plain ActionState, so the bool tells which of the two classes
        // was created.
        QCOMPARE(bool(qobject_cast<ConflictingBindingsActionState*>(s)), expected[i].conflict);
        QCOMPARE(s->value(), QVariant(expected[i].start));
    }
    // These compare pointers: each accessor must hand out the very object that is found under the
    // name.
    QCOMPARE(f->view->emptySceneState(), f->state("Empty Scene"));
    QCOMPARE(f->view->clearedSceneState(), f->state("Cleared Scene"));
    QCOMPARE(f->view->editingDrawingState(), f->state("Editing Drawing"));
    QCOMPARE(f->view->canvasLockedState(), f->state("Canvas Locked"));
    QCOMPARE(f->view->singleImageSelectedState(), f->state("Single Image Selected"));
    QCOMPARE(f->view->usingGizmoConflictState(), f->state("Using Gizmo Conflict"));
}

void TestViewStates::watchedActions()
{
    f = std::make_unique<ViewFixture>();
    // The cast is not checked at run time, so only names of conflict states may be passed in.
    // statesInCreationOrder() establishes the class for each name used here.
    auto names = [this](const char* state) {
        QStringList list;
        for (Action* a : static_cast<ConflictingBindingsActionState*>(f->state(state))->watchedActions())
            list << a->name();
        return list;
    };
    // Selecting and hovering watch the same three actions, hence one shared list. QStringList
    // compares element by element, so the order of the watched actions counts as well as their
    // names.
    const QStringList selection = {"Select Items", "Continuous Select", "Continuous Deselect"};
    QCOMPARE(names("Selecting Items Conflict"), selection);
    QCOMPARE(names("Hovering Selected Item Conflict"), selection);
    QCOMPARE(names("Using Gizmo Conflict"), (QStringList{"Transform Gizmo", "Snapped Transform Gizmo",
                                                          "Center Transform Gizmo", "Individual Transform Gizmo"}));
    // Filled by the note and drawing toolbars with their own actions.
    QCOMPARE(names("Editing Text Conflict"),
             (QStringList{"Undo", "Redo", "Copy", "Copy formatting", "Cut", "Paste", "Paste without formatting",
                          "Paste formatting", "Select All", "Finish Editing", "Change Text Foreground Color",
                          "Change Text Highlight Color", "Change Text Background Color", "Toggle Bold Text",
                          "Toggle Italic Text", "Toggle Underline Text", "Toggle Strikethrough Text",
                          "Toggle Text Link", "Toggle Bulleted List", "Toggle Numbered List", "Toggle Check List",
                          "Indent Text", "Unindent Text", "Align Text Left", "Align Text Center",
                          "Align Text Justify", "Align Text Right", "Clear Text Formatting", "Increase Font Size",
                          "Decrease Font Size", "Select Next Font", "Select Previous Font", "Toggle Note Auto Size",
                          "Toggle Note Style", "Note settings"}));
    // The actions are expected in the order in which they were added: a new drawing action has to
    // be entered at its own place, not just at the end.
    QCOMPARE(names("Editing Drawing"),
             (QStringList{"Select pen", "Select line tool", "Select ellipse tool", "Select rectangle tool",
                          "Select eraser", "Change pen color", "Pen width large", "Pen width medium",
                          "Pen width small", "Pen style solid", "Pen style dotted", "Pen style arrow",
                          "Cancel drawing", "Finish drawing shape", "Draw update", "Draw straight update",
                          "Draw shape", "Draw shape straight", "Draw shape update", "Draw shape straight update",
                          "Erase update", "Erase hold update"}));
}

// conditionLeaves() gives the parts of a condition as "State=value" strings. Delete is in two
// groups, and each adds its own demands: the Edit group rules out a locked canvas, cropping and
// text editing, while the other asks for a selection.
void TestViewStates::groupConditions()
{
    f = std::make_unique<ViewFixture>();
    QCOMPARE(conditionLeaves(groupOf("Delete", "Edit")->condition()),
             (QStringList{"Canvas Locked=false", "Editing Cropping=false", "Editing Text=false"}));
    QCOMPARE(conditionLeaves(groupOf("Delete", "Selected Items Actions")->condition()),
             QStringList{"Has Selection=true"});
    // Select All must not depend on a selection, so the group it is in carries no condition of its
    // own.
    QVERIFY(groupOf("Select All", "Items Actions")->condition().isEmpty());
    QVERIFY(groupOf("Reset Camera", "Scene Actions")->condition().isEmpty());
}

void TestViewStates::categoryBindingConditions_data()
{
    // Both rows expect the same conditions; only the moment at which the toolbars are created
    // differs.
    QTest::addColumn<bool>("toolbarsLater");
    QTest::newRow("toolbars with the view") << false;
    QTest::newRow("toolbars after other actions") << true;
}

void TestViewStates::categoryBindingConditions()
{
    QFETCH(bool, toolbarsLater);
    // Categories registered before the view (by the window frame and earlier handlers).
    QHash<QString, Action*> early;
    // The callback gets the handler before the view is set up, so the four categories already
    // exist when the view hands out its conditions. It fills a local by reference, which is fine
    // while it runs within this function.
    f = std::make_unique<ViewFixture>([&early](ActionHandler* handler) {
        // The last argument of createAction() puts each action in the category it is named after,
        // which is the group that the lookup below searches for.
        for (const char* category : {"System", "Note", "Draw", "Window"})
            early.insert(QString::fromLatin1(category),
                         handler->createAction(QStringLiteral("Early %1").arg(category), TrString("T", "Early"),
                                               nullptr, ActionBinding(QKeySequence(Qt::Key_F1), TriggerAction),
                                               ActionCondition(), Action::Customizable,
                                               TrString("Action", category)));
    }, nullptr, false, !toolbarsLater);
    if (toolbarsLater) {
        // A window completed after its first frame has made actions of its own by then: their
        // categories stay without the view's conditions, the toolbars' own get them as before.
        f->handler->createAction(QStringLiteral("Late"), TrString("T", "Late"), nullptr,
                                 ActionBinding(QKeySequence(Qt::Key_F2), TriggerAction), ActionCondition(),
                                 Action::Customizable, TrString("Action", "Late Category"));
        // The fixture was told above not to create the toolbars, so they are added only now, after
        // the late category.
        f->view->createOverlayToolbars();
    }
    // Returns the binding condition of the first group found with the category's name. The
    // "missing group" entry keeps a category that does not exist apart from one that exists
    // without conditions, which gives an empty list.
    auto leaves = [this](const QString& category) {
        for (Action* a : f->handler->groupActions(category))
            for (ActionGroup* g : a->groups())
                if (g->name() == category)
                    return conditionLeaves(g->bindingCondition());
        return QStringList{"missing group"};
    };
    const QStringList both = {"Editing Drawing=false", "Editing Text Conflict=false"};
    QCOMPARE(leaves("System"), QStringList{"Touch Navigating=false"});
    // Note and Draw each leave out the condition about their own kind of editing: Note does not
    // name Editing Text Conflict, and Draw does not name Editing Drawing.
    QCOMPARE(leaves("Note"), QStringList{"Editing Drawing=false"});
    QCOMPARE(leaves("Draw"), QStringList{"Editing Text Conflict=false"});
    QCOMPARE(leaves("Window"), both);
    QCOMPARE(leaves("Controls"), both);
    QCOMPARE(leaves("Actions"), both);
    QCOMPARE(leaves("Playback"), both);

    // A category that appears later gets none.
    f->handler->createAction(QStringLiteral("Late"), TrString("T", "Late"), nullptr,
                             ActionBinding(QKeySequence(Qt::Key_F2), TriggerAction), ActionCondition(),
                             Action::Customizable, TrString("Action", "Late Category"));
    // An empty list and not "missing group": the category is there but carries no condition.
    QCOMPARE(leaves("Late Category"), QStringList());
}

// A state can be told not to apply to certain actions. This checks those exceptions directly, and
// the rows "note edited" and "gizmo crop" of enabledActions() show their effect.
void TestViewStates::exceptions()
{
    f = std::make_unique<ViewFixture>();
    ActionState* text = f->state("Editing Text");
    ActionState* cropping = f->state("Editing Cropping");
    struct Row
    {
        const char* action;
        bool textApplies;
        bool croppingApplies;
    };
    // Text editing spares only the plain Transform Gizmo. Cropping also spares the snapped and the
    // individual one, but neither spares Center Transform Gizmo or Move Item.
    const Row rows[] = {
        {"Transform Gizmo", false, false},
        {"Snapped Transform Gizmo", true, false},
        {"Individual Transform Gizmo", true, false},
        {"Center Transform Gizmo", true, true},
        {"Move Item", true, true},
    };
    for (const Row& row : rows) {
        Action* a = f->action(row.action);
        // The action name is the failure message, since a loop gives no data row name to tell the
        // cases apart.
        QVERIFY2(text->appliesTo(a, nullptr) == row.textApplies, row.action);
        QVERIFY2(cropping->appliesTo(a, nullptr) == row.croppingApplies, row.action);
    }
}

// A name in the first column sets that state to true, and a leading "!" sets it to false. States
// not named keep their start value, so Navigating is on unless a row turns it off. Actions in
// neither list are not checked in that row.
void TestViewStates::enabledActions_data()
{
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");

    // These actions are enabled together in the row "items" and disabled together once Navigating
    // is off or Touch Navigating is on.
    const QStringList sceneActions = {"Focus Image",       "Focus Canvas", "Focus Next Image", "Focus Previous Image",
                                      "Reset Camera",      "Reset Camera Zoom", "Grayscale",   "Zoom in",
                                      "Zoom out"};
    // With no state changed, the actions that need items are off, such as Focus Image and Select
    // Items, while Reset Camera and Zoom in work on an empty canvas too.
    QTest::newRow("start: empty and cleared scene")
        << QStringList{}
        << QStringList{"Reset Camera", "Reset Camera Zoom", "Grayscale", "Zoom in", "Zoom out", "Move Item", "Note",
                       "Select All", "Pan", "Zoom", "Show Color Code"}
        << QStringList{"Select Items",     "Continuous Select",    "Continuous Deselect", "Focus Image", "Focus Canvas",
                       "Focus Next Image", "Focus Previous Image", "Parent",              "Comment",     "Delete",
                       "Undo",             "Pan (While Locked)",   "Pan (While Maximized)", "Transform Gizmo Move"};
    // The plus sign binds tighter than the stream operator, so both lists are joined before they
    // go into the column.
    QTest::newRow("items") << QStringList{"!Empty Scene"}
                           << QStringList{"Select Items", "Continuous Select", "Continuous Deselect"} + sceneActions
                           << QStringList{};
    // Turning Navigating off takes away panning, zooming and the scene actions, but leaves the
    // editing actions such as Note and Move Item.
    QTest::newRow("overlay mode")
        << QStringList{"!Empty Scene", "!Navigating"}
        << QStringList{"Note", "Select All", "Slideshow", "Optimize", "Move Item", "Select Items", "Show Color Code"}
        << QStringList{"Pan", "Zoom", "Pan (While Locked)", "Pan (While Maximized)"} + sceneActions;
    // Pan and Zoom stay on during the touch gesture although the other scene actions go off. Undo
    // is off at the start but on here and in "gizmo crop", which both set Editing Cropping.
    QTest::newRow("pinch")
        << QStringList{"!Empty Scene", "Touch Navigating", "Has Selection", "Editing Cropping"}
        << QStringList{"Undo", "Pan", "Zoom", "Show Color Code"}
        << QStringList{"Note",   "Draw",       "Delete",        "Slideshow", "Select All", "Open Source",
                       "Select Items", "Move Item", "Transform Gizmo"} + sceneActions;
    // Several items are expressed by Has Selection without Single Item Selected. Parent and
    // Comment change places between this row and the next.
    QTest::newRow("two selected") << QStringList{"!Empty Scene", "Has Selection"}
                                  << QStringList{"Parent", "Delete", "Open Source", "Clear Selection"}
                                  << QStringList{"Comment", "Gizmo crop"};
    QTest::newRow("one item selected") << QStringList{"!Empty Scene", "Has Selection", "Single Item Selected"}
                                       << QStringList{"Comment", "Delete"} << QStringList{"Parent", "Gizmo crop"};
    QTest::newRow("one image selected")
        << QStringList{"!Empty Scene", "Has Selection", "Single Item Selected", "Single Image Selected"}
        << QStringList{"Gizmo crop", "Comment"} << QStringList{"Parent"};
    // Editing Text and Editing Text Conflict are separate states, so both have to be set to stand
    // for an open note. Of the four gizmo actions only the plain one stays on, as in exceptions().
    QTest::newRow("note edited")
        << QStringList{"!Empty Scene", "Has Selection", "Editing Text", "Editing Text Conflict"}
        << QStringList{"Select All", "Slideshow", "Transform Gizmo", "Open Source", "Focus Image"}
        << QStringList{"Delete", "Clear Selection", "Note", "Move Item", "Select Items", "Snapped Transform Gizmo",
                       "Center Transform Gizmo", "Individual Transform Gizmo"};
    // The lock stops changes to items but not the view: Pan and Focus Image stay on, and Pan
    // (While Locked) becomes available.
    QTest::newRow("canvas locked")
        << QStringList{"!Empty Scene", "Has Selection", "Canvas Locked"}
        << QStringList{"Pan (While Locked)", "Select All", "Pan", "Focus Image"}
        << QStringList{"Move Item", "Select Items", "Delete", "Transform Gizmo", "Crop Selection", "Note"};
    QTest::newRow("gizmo crop")
        << QStringList{"!Empty Scene", "Has Selection", "Editing Cropping", "Hovering Selected Item Conflict"}
        << QStringList{"Undo", "Transform Gizmo", "Snapped Transform Gizmo", "Individual Transform Gizmo",
                       "Transform Gizmo Move"}
        << QStringList{"Move Item", "Select Items", "Center Transform Gizmo", "Delete", "Gizmo crop"};
    // Differs from the row above only in the missing Hovering Selected Item Conflict, which is
    // what turns Transform Gizmo Move off.
    QTest::newRow("gizmo crop, pointer off the image")
        << QStringList{"!Empty Scene", "Has Selection", "Editing Cropping"} << QStringList{"Transform Gizmo"}
        << QStringList{"Transform Gizmo Move"};
    QTest::newRow("window maximized") << QStringList{"Window Maximized"} << QStringList{"Pan (While Maximized)"}
                                      << QStringList{};
    // Being maximized is not enough: the action needs Navigating as well. The empty list means
    // that nothing is checked as enabled.
    QTest::newRow("window maximized in overlay mode") << QStringList{"Window Maximized", "!Navigating"}
                                                      << QStringList{} << QStringList{"Pan (While Maximized)"};
}

// Sets the states directly instead of bringing them about with items and a selection, so a row can
// combine them freely. The scene itself stays empty throughout.
void TestViewStates::enabledActions()
{
    QFETCH(QStringList, states);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    f = std::make_unique<ViewFixture>();
    f->show();

    // std::as_const keeps the range loop from detaching the shared list.
    for (const QString& s : std::as_const(states)) {
        const bool value = !s.startsWith(QLatin1Char('!'));
        // For "!Navigating" the mark is cut off with mid(1), and the state Navigating is set to
        // false.
        f->setState(value ? s : s.mid(1), value);
    }
    for (const QString& name : std::as_const(enabled)) {
        // Checked first, so that a misspelt action name fails with that name instead of
        // dereferencing null on the next line.
        QVERIFY2(f->action(name), qPrintable(name));
        QVERIFY2(f->action(name)->isEnabled(), qPrintable(name + " should be enabled"));
    }
    for (const QString& name : std::as_const(disabled))
        QVERIFY2(!f->action(name)->isEnabled(), qPrintable(name + " should be disabled"));
}

void TestViewStates::statesFollowTheSceneAndTheApplication()
{
    f = std::make_unique<ViewFixture>();
    f->show();
    ActionState* empty = f->state("Empty Scene");
    ActionState* cleared = f->state("Cleared Scene");
    Action* select = f->action("Select Items");

    // The item is added to the scene itself and the state must follow, taking Select Items with
    // it. Clearing the scene below turns both back.
    f->scene->addItem(new RectItem(7), false);
    QVERIFY(empty->hasValue(false));
    QVERIFY(select->isEnabled());
    f->scene->clearScene();
    QVERIFY(empty->hasValue(true));
    QVERIFY(!select->isEnabled());

    // Qt signals are public, so the test can emit this one itself and check the link to the state
    // in both directions.
    Q_EMIT f->scene->clearedChanged(false);
    QVERIFY(cleared->hasValue(false));
    Q_EMIT f->scene->clearedChanged(true);
    QVERIFY(cleared->hasValue(true));

    // Goes through the view's setter instead of setting the state, so both steps are covered: from
    // setter to state, and from state to the pan action.
    f->view->setNavigating(false);
    QVERIFY(f->state("Navigating")->hasValue(false));
    QVERIFY(!f->view->panAction()->isEnabled());
    f->view->setNavigating(true);
    QVERIFY(f->view->panAction()->isEnabled());

    f->setState("Touch Navigating", true);
    // Emitting the signal only tells the listeners that the application went inactive; its real
    // state does not change. Touch Navigating must be dropped then, without any touch event.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(f->state("Touch Navigating")->hasValue(false));
}

// QTEST_MAIN also creates the application object that qGuiApp stands for in the last test.
QTEST_MAIN(TestViewStates)
#include "tst_viewstates.moc"
