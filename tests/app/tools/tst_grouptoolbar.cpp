/*
 * Drives a GroupToolbar in a shown window with free-standing group items and a CommandHandler, and
 * compares what the toolbar did to the groups, the stored settings and the undo history. Each test
 * gets its own environment, window, history and toolbar from init(). Groups come from
 * makeGroups(), which leaves ownership with the fixture and hands out raw pointers for setItems().
 * The colour tests open the selector through the colour action, preview with setSelectedColor()
 * and commit by closing, by selecting other groups or by running another command; undoAll() then
 * tells how many steps were recorded.
 */
#include "tools/GroupToolbar.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "settingsui/CustomizeSettings.h"
#include "widgets/CheckBox.h"
#include "widgets/PopupWidget.h"
#include "widgets/ToolbarButton.h"
#include "widgets/ToolbarItem.h"

#include "helper_NoteBarEnvironment.h"

#include <QLabel>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
// Builds a new Setting on each call, so a comparison reads the value as it stands after the
// toolbar has acted, not one remembered from earlier in the test.
QVariant storedGroupSetting(const char* key)
{
    return Setting(QString::fromLatin1(key), QVariant(), 0, 0, QStringLiteral("Group")).value();
}

// Colours as the rows write them: "" for none of its own.
QColor groupColorFrom(const QString& text)
{
    // Qt reads eight hex digits as alpha first: "#8000ff00" is green with alpha 128. An empty text
    // yields an invalid QColor, which the tests compare with the colour of a group that has none.
    return text.isEmpty() ? QColor() : QColor::fromString(text);
}
}

// Qt Test runs init() and cleanup() around each data row as well as around each plain test, so no
// row sees the groups or history of the one before.
class TestGroupToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void actionTable_data();
    void actionTable();
    void rowInOrder();
    void twoBeforeOverflow();
    void previewAndCommitOneStep();
    void commitWithoutPreviewRecordsNothing();
    void lastColorFollowsSelection_data();
    void lastColorFollowsSelection();
    void storedLastColorRead_data();
    void storedLastColorRead();
    void lockMixedGroups();
    void buttonShowsColorOrFallback();
    void newSelectionCommitsToOldGroups();
    void commandWhileOpenComesAfterColor();
    void undoEverythingRestoresGroups();

private:
    QList<GraphicsGroupItem*> makeGroups(const QStringList& colors,
                                         const QList<GraphicsGroupItem::LockMode>& modes = {});
    Action* action(const char* name) const;
    ColorSelector* selector() const { return toolbar->colorSelector()->selector(); }
    // The returned number is the count of steps undone, which the tests compare with the number of
    // commands they expect.
    int undoAll() { return NoteBarEnvironment::undoAll(history.get()); }

    std::unique_ptr<NoteBarEnvironment> env;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<CommandHandler> history;
    // Held by pointer so that the groups keep their addresses when the vector grows;
    // newSelectionCommitsToOldGroups() calls makeGroups() twice and still uses the first list.
    std::vector<std::unique_ptr<GraphicsGroupItem>> groups;
    // Deleted by hand in cleanup(), because it has to go before the history and groups it points
    // to.
    GroupToolbar* toolbar = nullptr;
};

// The environment comes first because the toolbar takes its provider, and the window is exposed
// before the toolbar is built, since tests ask whether the toolbar and its selector are visible.
void TestGroupToolbar::init()
{
    env = std::make_unique<NoteBarEnvironment>(QStringLiteral("groupbar.ini"), QRect(0, 0, 800, 600));
    QVERIFY(env->tools.isValid());
    window = NoteBarEnvironment::makeWindow(800, 600);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    history = std::make_unique<CommandHandler>();
    toolbar = new GroupToolbar(window.get(), history.get(), &env->provider);
    // The colour the button shows when the last selected group has none.
    // buttonShowsColorOrFallback() expects exactly this value back, alpha included.
    toolbar->setGroupBackgroundColor(QColor(17, 17, 17, 217));
}

// Hiding makes the toolbar let go of its groups while they still exist. After the toolbar goes the
// history, whose commands refer to groups, then the groups themselves, then window and
// environment.
void TestGroupToolbar::cleanup()
{
    toolbar->hideToolbar();
    delete toolbar;
    history.reset();
    groups.clear();
    window.reset();
    env.reset();
}

// Makes one group per entry of colors and returns them in that order. Order matters to callers:
// the last group in the selection decides what the toolbar shows.
QList<GraphicsGroupItem*> TestGroupToolbar::makeGroups(const QStringList& colors,
                                                       const QList<GraphicsGroupItem::LockMode>& modes)
{
    QList<GraphicsGroupItem*> made;
    for (qsizetype i = 0; i < colors.size(); ++i) {
        auto group = std::make_unique<GraphicsGroupItem>();
        group->setColor(groupColorFrom(colors.at(i)));
        // A modes list shorter than colors is filled up with Closed, so a test that leaves modes
        // out gets only closed groups.
        group->setLockMode(modes.value(i, GraphicsGroupItem::Closed));
        made.append(group.get());
        groups.push_back(std::move(group));
    }
    return made;
}

// Searches the handler's "Group" actions by name and returns null when none matches, so the caller
// has to verify the result before using it.
Action* TestGroupToolbar::action(const char* name) const
{
    for (Action* candidate : env->handler->groupActions(QStringLiteral("Group")))
        if (candidate->name() == QLatin1String(name))
            return candidate;
    return nullptr;
}

void TestGroupToolbar::actionTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<int>("flags");

    QTest::newRow("colour") << "Change Group Background Color" << "Group background color"
                            << ":/icons/text_background_color.svg" << false << 1;
    QTest::newRow("lock") << "Change Group Lock Mode" << "Lock group" << ":/icons/group_lock.svg" << true << 1;
    QTest::newRow("settings") << "Group settings" << "Settings" << ":/yf/icons/cog.svg" << false << 0;
}

// Looks up each action by name in the handler and compares it with its row. The parent check ties
// the action to this toolbar and not merely to the handler.
void TestGroupToolbar::actionTable()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    QFETCH(bool, checkable);
    QFETCH(int, flags);

    Action* found = action(qPrintable(name));
    QVERIFY(found);
    QCOMPARE(found->parent(), toolbar);
    QCOMPARE(found->translatableText(), TrString("Group", qPrintable(text)));
    QCOMPARE(found->descriptionOrText(), TrString("Group", qPrintable(text)));
    QCOMPARE(found->category(), TrString("Group", "Group"));
    // Binding 0 reports the type TriggerAction although hasBinding() is false: the actions come
    // without a key of their own.
    QCOMPARE(found->binding(0).type(), int(TriggerAction));
    QVERIFY(!found->hasBinding());
    QCOMPARE(int(found->flags()), flags);
    QCOMPARE(found->iconPath(), icon);
    QCOMPARE(found->isCheckable(), checkable);
    QVERIFY(QFile::exists(icon));
    if (found == toolbar->lockAction())
        QVERIFY(found->helpText().sourceText.startsWith("When a group is locked, attempting to select anything"));
}

// Turns the toolbar into a list of action names, with "|" for an item of kind 1, and compares the
// whole order at once. The settings button at index 3 is relied on again by twoBeforeOverflow().
void TestGroupToolbar::rowInOrder()
{
    QCOMPARE(env->handler->groupActions(QStringLiteral("Group")).size(), 3);
    QStringList row;
    for (const ToolbarItem& item : toolbar->toolbarItems()) {
        if (item.kind == 1)
            row << QStringLiteral("|");
        else if (auto* button = qobject_cast<ToolbarButton*>(item.widget))
            row << qobject_cast<Action*>(button->actions().first())->name();
    }
    QCOMPARE(row, (QStringList{"Change Group Background Color", "Change Group Lock Mode", "|", "Group settings"}));
    auto* colourButton = qobject_cast<ToolbarButton*>(toolbar->toolbarItems().at(0).widget);
    QCOMPARE(toolbar->backgroundColorButton(), colourButton);
    auto* settingsButton = qobject_cast<ToolbarButton*>(toolbar->toolbarItems().at(3).widget);
    QCOMPARE(settingsButton->popup(), toolbar->settingsPopup());

    // The popup holds the one check box of dragging into groups, whose label toggles it.
    PopupWidget* popup = toolbar->settingsPopup();
    QCOMPARE(popup->objectName(), QStringLiteral("toolbarOverflow"));
    QCOMPARE(popup->parentWidget(), window.get());
    const QList<CheckBox*> boxes = popup->findChildren<CheckBox*>();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first()->isChecked());
    // Describes the same setting as the check box, so the value the click writes can be read back:
    // the box starts checked, and one click has to store false.
    Setting dragInto(QStringLiteral("DragDropIntoGroup"), true, 2, 0, QStringLiteral("General Settings"));
    boxes.first()->click();
    QCOMPARE(dragInto.value(), QVariant(false));
    QStringList labels;
    for (const QLabel* label : popup->findChildren<QLabel*>())
        labels << label->text();
    QVERIFY2(labels.join(u'|').contains(QStringLiteral("Drag and drop items into groups")), qPrintable(labels.join(u'|')));
}

// Compares the reduced and full widths before and after hiding the settings button. Only the full
// width may shrink, which shows that the button is not counted in the reduced one.
void TestGroupToolbar::twoBeforeOverflow()
{
    toolbar->setItems(makeGroups({"#ff0000"}));
    QCoreApplication::processEvents();
    const int reduced = toolbar->computeSize(true).width();
    const int full = toolbar->computeSize(false).width();
    // The settings button lies beyond the reduced size: hiding it leaves that as it was.
    toolbar->toolbarItems().at(3).widget->hide();
    // The widths are taken again after the hide; the two comparisons below depend on it.
    toolbar->refreshItemWidths();
    QCOMPARE(toolbar->computeSize(true).width(), reduced);
    QVERIFY(toolbar->computeSize(false).width() < full);
}

// Previews four colours in a row on five groups, commits once and expects one undo step that
// returns each group to its own colour, including the two that had none.
void TestGroupToolbar::previewAndCommitOneStep()
{
    const QStringList before{"#ff0000", "", "#8000ff00", "", "#0000ff"};
    const QList<GraphicsGroupItem*> five = makeGroups(before);
    toolbar->setItems(five);
    QVERIFY(toolbar->isVisible());

    toolbar->colorAction()->trigger();
    QVERIFY(selector()->isVisible());
    for (const QColor& colour : {QColor(Qt::yellow), QColor(Qt::cyan), QColor(), QColor(10, 20, 30, 40)}) {
        selector()->setSelectedColor(colour);
        for (GraphicsGroupItem* group : five)
            QCOMPARE(group->color(), colour);
    }
    // Still five after four previews: one remembered colour per group, taken before the first
    // preview. These are what undo gives back, and nothing is in the history until the commit.
    QCOMPARE(toolbar->previousColors().size(), 5);
    QVERIFY(!history->canUndo());

    selector()->applyAndClose();
    QVERIFY(toolbar->previousColors().isEmpty());
    // The stored text is alpha, red, green, blue in hex: 40 is 28, 10 is 0a, 20 is 14 and 30 is
    // 1e.
    QCOMPARE(storedGroupSetting("LastBackgroundColor").toString(), QStringLiteral("#280a141e"));
    QCOMPARE(toolbar->lastBackgroundColor(), QColor(10, 20, 30, 40));

    QCOMPARE(undoAll(), 1);
    for (qsizetype i = 0; i < five.size(); ++i)
        QCOMPARE(five.at(i)->color(), groupColorFrom(before.at(i)));
    history->redo();
    for (GraphicsGroupItem* group : five)
        QCOMPARE(group->color(), QColor(10, 20, 30, 40));
}

void TestGroupToolbar::commitWithoutPreviewRecordsNothing()
{
    const QList<GraphicsGroupItem*> two = makeGroups({"#ff0000", ""});
    toolbar->setItems(two);
    // Written after setItems(), because selecting groups stores the last group's colour itself and
    // would replace this marker.
    Setting(QStringLiteral("LastBackgroundColor"), QString(), 0, 0, QStringLiteral("Group"))
        .setValue(QStringLiteral("#ff123456"));
    QSignalSpy executed(history.get(), &CommandHandler::commandsExecuted);
    toolbar->colorAction()->trigger();
    // Sends the commit signal with no preview before it. Green must then reach neither the groups
    // nor the setting, and the history stays empty.
    Q_EMIT toolbar->colorSelector()->colorCommitted(QColor(Qt::green));
    toolbar->colorAction()->trigger();
    QVERIFY(!selector()->isVisible());
    QCOMPARE(executed.size(), 0);
    QVERIFY(!history->canUndo());
    QCOMPARE(two.at(0)->color(), QColor(Qt::red));
    QVERIFY(!two.at(1)->color().isValid());
    QCOMPARE(storedGroupSetting("LastBackgroundColor").toString(), QStringLiteral("#ff123456"));
}

void TestGroupToolbar::lastColorFollowsSelection_data()
{
    QTest::addColumn<QStringList>("colors");
    QTest::addColumn<QString>("stored");

    QTest::newRow("last has a colour") << QStringList{"", "#80ff0000"} << "#80ff0000";
    // The name of an invalid QColor is "#000000", so the colour has to be checked before it is
    // stored; otherwise the next group would come out black.
    QTest::newRow("last has none: no colour, not black") << QStringList{"#ff0000", ""} << "";
}

void TestGroupToolbar::lastColorFollowsSelection()
{
    QFETCH(QStringList, colors);
    QFETCH(QString, stored);
    // Starts from a green that neither row expects, so the test passes only if setItems() really
    // writes the setting.
    Setting(QStringLiteral("LastBackgroundColor"), QString(), 0, 0, QStringLiteral("Group"))
        .setValue(QStringLiteral("#ff00ff00"));

    toolbar->setItems(makeGroups(colors));
    QCOMPARE(storedGroupSetting("LastBackgroundColor").toString(), stored);
    // What the view gives the group it makes next.
    QCOMPARE(toolbar->lastBackgroundColor(), groupColorFrom(stored));
    QVERIFY(!history->canUndo());
}

// Covers both forms the setting can hold, text and a QColor value. Unreadable text has to give an
// invalid colour, the same as empty text.
void TestGroupToolbar::storedLastColorRead_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QColor>("read");

    QTest::newRow("text") << QVariant(QStringLiteral("#800000ff")) << QColor(0, 0, 255, 128);
    QTest::newRow("empty text") << QVariant(QString()) << QColor();
    QTest::newRow("not a colour") << QVariant(QStringLiteral("nonsense")) << QColor();
    QTest::newRow("colour value of older files") << QVariant(QColor(Qt::red)) << QColor(Qt::red);
}

void TestGroupToolbar::storedLastColorRead()
{
    QFETCH(QVariant, stored);
    QFETCH(QColor, read);
    Setting(QStringLiteral("LastBackgroundColor"), QString(), 0, 0, QStringLiteral("Group")).setValue(stored);
    QCOMPARE(toolbar->lastBackgroundColor(), read);
}

void TestGroupToolbar::lockMixedGroups()
{
    using G = GraphicsGroupItem;
    const QList<G*> three = makeGroups({"", "", ""}, {G::Closed, G::Open, G::Open});
    toolbar->setItems(three);
    // The last group is open.
    QVERIFY(!toolbar->lockAction()->isChecked());
    // Selecting groups leaves the last lock mode alone, unlike the last colour: the last group is
    // open, yet this is still Closed. Only triggering the action changes it.
    QCOMPARE(toolbar->lastLockMode(), G::Closed);

    // The action was unchecked, so triggering checks it and closes all three groups, also the one
    // that was closed already.
    toolbar->lockAction()->trigger();
    for (G* group : three)
        QCOMPARE(group->lockMode(), G::Closed);
    QCOMPARE(storedGroupSetting("LastLockMode").toInt(), int(G::Closed));
    QCOMPARE(toolbar->lastLockMode(), G::Closed);

    toolbar->lockAction()->trigger();
    for (G* group : three)
        QCOMPARE(group->lockMode(), G::Open);
    QCOMPARE(toolbar->lastLockMode(), G::Open);

    // One step each; undoing both gives each group its own mode back, and the refresh follows.
    QCOMPARE(undoAll(), 2);
    QCOMPARE(three.at(0)->lockMode(), G::Closed);
    QCOMPARE(three.at(1)->lockMode(), G::Open);
    QCOMPARE(three.at(2)->lockMode(), G::Open);
    QVERIFY(!toolbar->lockAction()->isChecked());
    // Redoes only the first step, the one that closed all groups, so the action is checked again.
    history->redo();
    QVERIFY(toolbar->lockAction()->isChecked());
}

void TestGroupToolbar::buttonShowsColorOrFallback()
{
    const QList<GraphicsGroupItem*> two = makeGroups({"#ff0000", ""});
    toolbar->setItems(two);
    QCOMPARE(toolbar->backgroundColorButton()->iconColor(0), QColor(17, 17, 17, 217));
    // A theme change reaches the button at once.
    toolbar->setProperty("groupBackgroundColor", QColor(Qt::darkGray));
    QCOMPARE(toolbar->backgroundColorButton()->iconColor(0), QColor(Qt::darkGray));

    // The same two groups in another order count as a new selection: the red one is now last, so
    // the button turns red.
    toolbar->setItems({two.at(1), two.at(0)});
    QCOMPARE(toolbar->backgroundColorButton()->iconColor(0), QColor(Qt::red));
    toolbar->colorAction()->trigger();
    QCOMPARE(selector()->selectedColor(), QColor(Qt::red));
    // Previewing no colour shows the fallback.
    selector()->setSelectedColor(QColor());
    QCOMPARE(toolbar->backgroundColorButton()->iconColor(0), QColor(Qt::darkGray));
}

void TestGroupToolbar::newSelectionCommitsToOldGroups()
{
    const QList<GraphicsGroupItem*> old = makeGroups({"#ff0000", ""});
    const QList<GraphicsGroupItem*> next = makeGroups({"#00ff00"});
    toolbar->setItems(old);
    toolbar->colorAction()->trigger();
    selector()->setSelectedColor(QColor(Qt::blue));

    // Selecting other groups while the selector is open closes it and commits the previewed blue
    // to the groups it was previewed on. The new group keeps its green.
    toolbar->setItems(next);
    QVERIFY(!selector()->isVisible());
    QCOMPARE(toolbar->items(), next);
    QCOMPARE(next.first()->color(), QColor(Qt::green));
    for (GraphicsGroupItem* group : old)
        QCOMPARE(group->color(), QColor(Qt::blue));
    QCOMPARE(undoAll(), 1);
    QCOMPARE(old.at(0)->color(), QColor(Qt::red));
    QVERIFY(!old.at(1)->color().isValid());
    QCOMPARE(next.first()->color(), QColor(Qt::green));

    // The same groups again change nothing, and hiding forgets them.
    toolbar->setItems(next);
    QVERIFY(toolbar->isVisible());
    toolbar->hideToolbar();
    QVERIFY(toolbar->isHidden());
    QVERIFY(toolbar->items().isEmpty());
}

void TestGroupToolbar::commandWhileOpenComesAfterColor()
{
    using G = GraphicsGroupItem;
    const QList<G*> two = makeGroups({"#ff0000", "#ff0000"}, {G::Open, G::Open});
    toolbar->setItems(two);
    toolbar->colorAction()->trigger();
    selector()->setSelectedColor(QColor(Qt::blue));
    // The lock command arrives while blue is only a preview. The colour has to be recorded first,
    // so that undo takes back the lock before the colour; the selector stays open.
    toolbar->lockAction()->trigger();
    QVERIFY(selector()->isVisible());

    history->undo();
    QCOMPARE(two.first()->lockMode(), G::Open);
    QCOMPARE(two.first()->color(), QColor(Qt::blue));
    history->undo();
    QCOMPARE(two.first()->color(), QColor(Qt::red));
    QVERIFY(!history->canUndo());
}

void TestGroupToolbar::undoEverythingRestoresGroups()
{
    using G = GraphicsGroupItem;
    const QList<G*> three = makeGroups({"#ff0000", "", "#400000ff"}, {G::Open, G::Closed, G::Open});
    toolbar->setItems(three);
    toolbar->colorAction()->trigger();
    selector()->setSelectedColor(QColor(Qt::yellow));
    // The second trigger closes the selector, which commits yellow to all three groups as the
    // first step.
    toolbar->colorAction()->trigger();
    toolbar->lockAction()->trigger();
    // Now the closed group is last, so the lock action below opens both groups, where the first
    // time it closed all three.
    toolbar->setItems({three.at(2), three.at(1)});
    toolbar->colorAction()->trigger();
    selector()->setSelectedColor(QColor());
    toolbar->lockAction()->trigger();
    toolbar->hideToolbar();

    // Yellow, lock, no colour, unlock. Hiding the toolbar adds no fifth step, because the lock
    // command had already made the open colour preview a step of its own.
    QCOMPARE(undoAll(), 4);
    QCOMPARE(three.at(0)->color(), QColor(Qt::red));
    QVERIFY(!three.at(1)->color().isValid());
    QCOMPARE(three.at(2)->color(), QColor(0, 0, 255, 64));
    QCOMPARE(three.at(0)->lockMode(), G::Open);
    QCOMPARE(three.at(1)->lockMode(), G::Closed);
    QCOMPARE(three.at(2)->lockMode(), G::Open);
}

// QTEST_MAIN supplies the main() that runs the slots. The class uses Q_OBJECT inside a .cpp file,
// so its moc output has to be included after it.
QTEST_MAIN(TestGroupToolbar)
#include "tst_grouptoolbar.moc"
