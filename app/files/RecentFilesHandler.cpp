/*
 * Keeps the recent scene list in parallel forms matched by position: paths in memory, a stored
 * setting for each place, and a submenu action with its enabling state. The constructor sizes them
 * through resizeList, which reads the stored paths; adding or removing a path changes the list in
 * memory, and storeRecentFiles then carries it to the actions, states and settings. Triggering an
 * action leads to loadRecent, which emits loadRequested for a regular file or else asks whether to
 * drop the entry. The submenu and actions are tied to the parent widget and may go before the
 * handler, hence the QPointer checks.
 */
#include "files/RecentFilesHandler.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/RegularFileReader.h"
#include "core/Setting.h"
#include "core/Translator.h"
#include "core/TrString.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmErrorDialog.h"
#include "widgets/ContextMenu.h"

#include "platform/PlatformHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QWidget>

#include <cerrno>
#include <sys/stat.h>

// Named, not anonymous: the library compiles its sources in batches.
namespace recentFilesList {

const QString group = QStringLiteral("General Settings");

QString entryKey(int position)
{
    return QStringLiteral("RecentFiles%0").arg(position);
}

// The places are written through short-lived settings: their number changes at run time.
std::unique_ptr<Setting> entrySetting(int position)
{
    return Setting::create(entryKey(position), QString(), 0, 1, group);
}

QVariant settingText(const char* source)
{
    return QVariant::fromValue(TrString("Setting", source));
}

} // namespace recentFilesList

namespace rfl = recentFilesList;

RecentFilesHandler::RecentFilesHandler(QWidget* parent)
    : QObject(nullptr)
    , parentWidget(parent)
{
    ActionHandler* handler = ActionHandler::instance();

    submenu = new ContextMenu(parent);
    QAction* menuAction = submenu->menuAction();
    menuAction->setEnabled(false);
    const TrString menuTitle("Action", QT_TRANSLATE_NOOP("Action", "Open recent"));
    menuAction->setText(menuTitle.translate());
    new Translator(submenu, [menuAction, menuTitle] { menuAction->setText(menuTitle.translate()); });
    if (handler)
        handler->registerAction(QStringLiteral("Load Recent"), menuAction);

    // The limits 1 and 20 are repeated as the clamp in resizeList and addRecentFile, which also
    // holds back a stored value outside them; change them together.
    countSetting = Setting::create(
        QStringLiteral("NumOfRecentFiles"), 5, 2, 0, rfl::group,
        {{QStringLiteral("label"), rfl::settingText(QT_TRANSLATE_NOOP("Setting", "Number of recent opened files"))},
         {QStringLiteral("description"),
          rfl::settingText(QT_TRANSLATE_NOOP(
              "Setting",
              "Set the number of recently opened files under Open > Open recent... in the right click "
              "menu."))},
         {QStringLiteral("min"), 1},
         {QStringLiteral("max"), 20}});

    resizeList();

    // Holds the text of the chosen button, so that "Remember my choice" has something to match;
    // a number left by an older version matches no button and asks.
    missingFileWarning = Setting::create(QStringLiteral("Missing Recent File Warning"), QString(), 1, 0, rfl::group);

    if (handler) {
        loadMostRecentEntry = handler->createAction(
            QStringLiteral("Load Most Recent"), TrString("Action", "Open most recent"), parent,
            ActionBinding(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), TriggerAction), ActionCondition(),
            Action::ActionFlags(Action::Customizable | Action::GlobalBindable), TrString());
        loadMostRecentEntry->setHelpText(TrString("Action", "Open the most recently opened Brimlow file."));
        handler->addToGroup(loadMostRecentEntry, QStringLiteral("Edit"));
        connect(loadMostRecentEntry, &Action::bindingsChanged, this, &RecentFilesHandler::updateShortcuts);
        // A key press reaches the first recent-file action, registered earlier; this is the way of
        // the command palette and of a free first place, where the first action is disabled.
        connect(loadMostRecentEntry, &QAction::triggered, this, [this] {
            if (hasRecentFiles())
                loadRecent(0);
        });
    }
    updateShortcuts();
}

RecentFilesHandler::~RecentFilesHandler()
{
    // The parent widget may have deleted the submenu already; the QPointer is then null and the
    // delete does nothing.
    delete submenu.data();
}

QList<Action*> RecentFilesHandler::recentFileActions() const
{
    QList<Action*> actions;
    for (const QPointer<Action>& action : fileActions)
        actions.append(action.data());
    return actions;
}

// Changes only the tail: shrinking from 5 to 3 drops positions 4 and 3, growing from 3 to 5 makes
// positions 3 and 4, and the places before them keep their paths and actions. In the constructor
// the list is still empty, so the stored path of each place is read here.
void RecentFilesHandler::resizeList()
{
    const int wanted = qBound(1, countSetting->value().toInt(), 20);
    const int current = int(entries.size());

    for (int position = current - 1; position >= wanted; --position) {
        entries.removeLast();
        if (!fileActions.isEmpty()) {
            if (Action* action = fileActions.takeLast()) {
                if (submenu)
                    submenu->removeAction(action);
                action->deleteLater();
            }
        }
        rfl::entrySetting(position)->reset();
    }

    ActionHandler* handler = ActionHandler::instance();
    for (int position = current; position < wanted; ++position) {
        const QString path = rfl::entrySetting(position)->value().toString();
        entries.append(path);
        if (!handler)
            continue;
        // enablingStates never shrinks: a place that was dropped and comes back finds its old
        // state, and no second one is created under the same name. As positions rise one by one, a
        // single append is enough.
        if (enablingStates.size() <= position)
            enablingStates.append(nullptr);
        if (!enablingStates[position])
            enablingStates[position] =
                handler->createActionState(QStringLiteral("Load Recent %0").arg(position), true);
        ActionState* state = enablingStates[position];
        Action* action = handler->createAction(path, TrString(QString(), path), parentWidget.data(),
                                               ActionBinding(QKeySequence(), TriggerAction),
                                               placeCondition(state), Action::ActionFlags(), TrString());
        action->setProperty("analyticsBlacklist", true);
        // Captures the position, not the path, so the action opens whatever entry stands there
        // when it is triggered. The list can shift without reconnecting anything; storeRecentFiles
        // only refreshes the texts.
        connect(action, &QAction::triggered, this, [this, position] { loadRecent(position); });
        handler->addToGroup(action, QStringLiteral("Scene Edit"));
        if (submenu)
            submenu->addAction(action);
        fileActions.append(action);
        state->setValue(!path.isEmpty());
    }

    bool anyEntry = false;
    for (const QString& entry : std::as_const(entries))
        anyEntry = anyEntry || !entry.isEmpty();
    updateMenuEnabled(anyEntry);
    updateListedState();
}

ActionCondition RecentFilesHandler::placeCondition(ActionState* place)
{
    // A free place is disabled, and no row of the menu while some other place holds a file: the
    // menu lists the files alone. With every place free the rows stay, disabled, so that the menu
    // itself stays in the context menu.
    ActionCondition condition(place, true);
    if (ActionHandler* handler = ActionHandler::instance()) {
        if (!anyListedState)
            anyListedState = handler->createActionState(QStringLiteral("Recent Files Listed"), false);
        // For the list [a, free] the second place fails both alternatives, its own state being
        // false and anyListedState true, so its row is hidden. For [free, free] the second
        // alternative holds and only the plain condition fails, which disables the row.
        condition = condition && (ActionCondition(place, true, ActionCondition::Hide)
                                  || ActionCondition(anyListedState, false, ActionCondition::Hide));
    }
    return condition;
}

void RecentFilesHandler::updateListedState()
{
    bool anyEntry = false;
    for (const QString& entry : std::as_const(entries))
        anyEntry = anyEntry || !entry.isEmpty();
    if (anyListedState)
        anyListedState->setValue(anyEntry);
}

void RecentFilesHandler::updateMenuEnabled(bool enabled)
{
    if (submenu)
        submenu->menuAction()->setEnabled(enabled);
}

void RecentFilesHandler::addRecentFile(const QString& path)
{
    // At most one entry goes out before the prepend puts one in. With 3 places, [a, b, free] plus
    // c gives [c, a, b]; plus b gives [b, c, a]; plus d matches nothing, grows the list to 4 and
    // loses a, the oldest.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i) == path || entries.at(i).isEmpty()) {
            entries.removeAt(i);
            break;
        }
    }
    entries.prepend(path);
    if (entries.size() > qBound(1, countSetting->value().toInt(), 20))
        entries.removeLast();
    storeRecentFiles();
}

void RecentFilesHandler::removeRecentFile(const QString& path)
{
    const qsizetype index = entries.indexOf(path);
    if (index < 0)
        return;
    entries.removeAt(index);
    // The files behind the removed one move up by a place, and storeRecentFiles then overwrites
    // the key of the last place with an empty path.
    entries.append(QString());
    storeRecentFiles();
}

void RecentFilesHandler::storeRecentFiles()
{
    for (int position = 0; position < fileActions.size(); ++position) {
        const QString entry = entries.value(position);
        if (Action* action = fileActions.at(position)) {
            action->setText(TrString(QString(), entry));
            action->setProperty("analyticsBlacklist", true);
        }
        if (position < enablingStates.size() && enablingStates.at(position))
            enablingStates.at(position)->setValue(!entry.isEmpty());
        rfl::entrySetting(position)->setValue(entry);
    }
    updateListedState();
    updateShortcuts();
    // Once enabled it stays so while the program runs, even when every place is free again: each
    // action then shows disabled.
    if (!entries.isEmpty())
        updateMenuEnabled(true);
}

// Works in two passes: the actions are cut back to a single plain trigger binding, then the first
// one receives the bindings of loadMostRecentEntry. Repeating it gives the same result, so callers
// need not track what was set before.
void RecentFilesHandler::updateShortcuts()
{
    if (fileActions.isEmpty())
        return;
    for (const QPointer<Action>& action : std::as_const(fileActions)) {
        if (!action)
            continue;
        if (action->bindingCount() == 0)
            action->addBinding(ActionBinding(TriggerAction));
        else
            action->setBinding(ActionBinding(TriggerAction), 0);
        // Goes backwards, so that removing one binding does not move those still to be removed.
        for (int index = action->bindingCount() - 1; index >= 1; --index)
            action->removeBinding(index);
    }
    Action* first = fileActions.first();
    if (!first || !loadMostRecentEntry)
        return;
    const QList<ActionBinding> bindings = loadMostRecentEntry->bindings();
    // After the first pass the action has one binding: of two bindings to copy, the first replaces
    // it and the second is added. With none to copy, the plain one stays.
    for (int index = 0; index < bindings.size(); ++index) {
        if (index < first->bindingCount())
            first->setBinding(bindings.at(index), index);
        else
            first->addBinding(bindings.at(index));
    }
}

bool RecentFilesHandler::hasRecentFiles() const
{
    return !entries.isEmpty() && !entries.first().isEmpty();
}

void RecentFilesHandler::loadMostRecent()
{
    if (!entries.isEmpty())
        loadRecent(0);
}

namespace recentFilesList {

// Why the path opens no scene, in the system's own words.
Error recentFileError(const QString& path)
{
    // Reached after isRegularFile has refused the path, so a stat that succeeds means something
    // else stands there, such as a directory; a failing one leaves the reason in errno.
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return RegularFileReader::notRegularFile(path);
    // errno is read right after the failed stat, before another system call can overwrite it.
    return Error(ErrorCodes::missingloaderr, QList<QVariant>{PlatformHelpers::windowsErrorText(errno), path});
}

} // namespace recentFilesList

bool RecentFilesHandler::loadRecent(int index)
{
    // A copy, as removeRecentFile changes entries later on; an index outside the list gives an
    // empty path and is refused like a free place.
    const QString path = entries.value(index);
    // A free place names no file: nothing to open and nothing to ask about.
    if (path.isEmpty())
        return false;
    if (RegularFileReader::isRegularFile(path)) {
        Q_EMIT loadRequested(path);
        return true;
    }

    ConfirmErrorDialog dialog(
        parentWidget.data(), TrString("RemoveRecentDialog", "Could not open file"),
        {ConfirmButton(TrString("RemoveRecentDialog", "Remove from recent"), 1, ConfirmButton::Primary),
         ConfirmButton(TrString("RemoveRecentDialog", "Keep"), 0, ConfirmButton::Plain)});
    const int result = dialog.runWithError(
        QCoreApplication::translate("RecentFilesHandler", "Remove from the list of recent files?"),
        rfl::recentFileError(path), missingFileWarning.get());
    // Removal goes by path, not by index, since the entries may have shifted while the dialog was
    // open.
    if (result == 1)
        removeRecentFile(path);
    return false;
}

#include "moc_RecentFilesHandler.cpp"
