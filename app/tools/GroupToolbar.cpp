/*
 * Edits the fill colour and lock mode of the selected groups through undoable commands. setItems()
 * takes the groups and shows the toolbar; from then on refresh() copies the state of the last
 * group to the controls after commands have run. Colours go through two stages: previewColor()
 * writes them straight to the groups and keeps the old ones, and commitColor() turns the
 * difference into one command. The row of buttons is built separately from the constructor, so
 * code that touches a button must cope with there being none yet.
 */
#include "tools/GroupToolbar.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "commands/GroupColorCommand.h"
#include "commands/GroupLockModeCommand.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "editors/ColorUtils.h"
#include "history/CommandHandler.h"
#include "widgets/PopupWidget.h"
#include "widgets/ToolbarButton.h"

#include <utility>

namespace {
const QString groupSettings = QStringLiteral("Group");

QVariantMap settingMetadata()
{
    return {
        {QStringLiteral("label"), QVariant::fromValue(Tr("Setting", "Drag and drop items into groups"))},
        {QStringLiteral("description"),
         QVariant::fromValue(Tr("Setting", "Enable or disable drag and drop to insert items into groups. When "
                                           "disabled, add items to groups via the Hierarchy view."))},
    };
}

// Leaves the trigger connection, the checkable state and the help text to the caller. The flags
// arrive as a plain int and are cast to the action's flag type here.
Action* createGroupAction(GroupToolbar* toolbar, const char* name, const TrString& text, int flags,
                          const char* icon)
{
    Action* action = ActionHandler::instance()->createAction(QString::fromLatin1(name), text, TrString(), toolbar,
                                                             ActionBinding(TriggerAction), ActionCondition(),
                                                             Action::ActionFlags(flags), Tr("Group", "Group"));
    action->setIconPath(QString::fromLatin1(icon));
    return action;
}
}

GroupToolbar::GroupToolbar(QWidget* parent, CommandHandler* commandHandler, OverlayLayoutProvider* provider)
    : ViewToolbar(parent, provider)
    , m_commandHandler(commandHandler)
{
    setFadeMode(OnIdle);

    m_lastBackgroundColor = Setting::create(QStringLiteral("LastBackgroundColor"), QString(), 0, 0, groupSettings);
    m_lastLockMode =
        Setting::create(QStringLiteral("LastLockMode"), int(GraphicsGroupItem::Closed), 0, 0, groupSettings);

    m_colorSelector = new ColorSelectorCommandManager(this);
    connect(m_colorSelector, &ColorSelectorCommandManager::colorUpdated, this, &GroupToolbar::previewColor);
    connect(m_colorSelector, &ColorSelectorCommandManager::colorCommitted, this, &GroupToolbar::commitColor);
    // The connection made in openColorSelector() lasts only while the selector is open. Resetting
    // the handle as well lets the next opening connect again.
    connect(m_colorSelector, &ColorSelectorCommandManager::selectorClosed, this, [this] {
        disconnect(m_commitBeforeCommands);
        m_commitBeforeCommands = {};
    });

    m_colorAction = createGroupAction(this, "Change Group Background Color", Tr("Group", "Group background color"), 1,
                                      ":/icons/text_background_color.svg");
    connect(m_colorAction, &QAction::triggered, this, &GroupToolbar::openColorSelector);
    m_lockAction = createGroupAction(this, "Change Group Lock Mode", Tr("Group", "Lock group"), 1,
                                     ":/icons/group_lock.svg");
    m_lockAction->setCheckable(true);
    m_lockAction->setHelpText(Tr("Group", "When a group is locked, attempting to select anything inside it will "
                                          "select the group instead. <b>Double-click</b> an item in a locked "
                                          "group to select items inside."));
    connect(m_lockAction, &QAction::triggered, this, &GroupToolbar::changeLockMode);

    m_dragDropIntoGroup = Setting::create(QStringLiteral("DragDropIntoGroup"), true, 2, 0,
                                          QStringLiteral("General Settings"), settingMetadata());
    // Its button opens the settings popup.
    m_settingsAction = createGroupAction(this, "Group settings", Tr("Group", "Settings"), 0, ":/yf/icons/cog.svg");
}

// Deleting is fine when the row was never built, as the pointer is then null. If the parent widget
// destroyed the popup first, the destroyed handler from buildRow() has already cleared the
// pointer, which prevents a second delete.
GroupToolbar::~GroupToolbar()
{
    // The popup lives on the parent widget, which may outlast the toolbar.
    delete m_settingsPopup;
}

void GroupToolbar::buildRow()
{
    m_backgroundColorButton = addAction(m_colorAction);
    addAction(m_lockAction);
    addSeparator();
    // Narrowed, the toolbar keeps its two buttons and moves the rest into its overflow.
    setMaxVisibleButtons(2);
    m_settingsPopup = createSettingsPopup(m_dragDropIntoGroup.get());
    connect(m_settingsPopup, &QObject::destroyed, this, [this] { m_settingsPopup = nullptr; });
    addAction(m_settingsAction, m_settingsPopup);
    // Groups may have been set before the button existed, when showColorOnButton() had nothing to
    // paint, so their colour is applied now.
    if (!m_items.isEmpty())
        showColorOnButton(m_items.last()->color());
}

QColor GroupToolbar::lastBackgroundColor() const
{
    return colorFromSetting(m_lastBackgroundColor->value());
}

// Any stored value other than Open reads as Closed, so an unexpected number in the settings still
// gives a valid mode.
GraphicsGroupItem::LockMode GroupToolbar::lastLockMode() const
{
    return m_lastLockMode->intValue() == int(GraphicsGroupItem::Open) ? GraphicsGroupItem::Open
                                                                       : GraphicsGroupItem::Closed;
}

// The style sheet can set this property after the groups are shown, so the button is repainted in
// case the last group relies on this fallback.
void GroupToolbar::setGroupBackgroundColor(const QColor& color)
{
    m_groupBackgroundColor = color;
    if (!m_items.isEmpty())
        showColorOnButton(m_items.last()->color());
}

void GroupToolbar::showColorOnButton(const QColor& color)
{
    if (!m_backgroundColorButton)
        return;
    m_backgroundColorButton->setIconColor(0, color.isValid() ? color : m_groupBackgroundColor);
}

// The pending colour is settled before the lists are compared, so selecting the same groups again
// still ends a preview. After that an unchanged list returns early and keeps its connection.
void GroupToolbar::setItems(const QList<GraphicsGroupItem*>& groups)
{
    m_colorSelector->commitColor();
    m_colorSelector->acceptSelection();
    if (groups == m_items)
        return;
    // Must run before m_items is replaced: closing the selector can commit a colour, and
    // commitColor() applies to whatever m_items holds at that moment.
    forgetItems();
    if (groups.isEmpty()) {
        ViewToolbar::hideToolbar();
        return;
    }
    m_items = groups;
    if (m_commandHandler)
        m_refreshAfterCommands = connect(m_commandHandler, &CommandHandler::commandsExecuted, this,
                                         &GroupToolbar::refresh, Qt::UniqueConnection);
    refresh();
    // A group made next takes the look of the last one the user picked.
    m_lastBackgroundColor->setValue(colorSettingText(m_items.last()->color()));
    showToolbar();
}

void GroupToolbar::hideToolbar()
{
    forgetItems();
    ViewToolbar::hideToolbar();
}

// The selector closes while m_items is still filled, since commitColor() gives up on an empty list
// and the preview would go unrecorded. With no groups held this does nothing, so repeated calls
// are harmless.
void GroupToolbar::forgetItems()
{
    if (m_items.isEmpty())
        return;
    // Closing commits a colour still previewed, to the groups it was previewed on.
    m_colorSelector->closeSelector();
    disconnect(m_refreshAfterCommands);
    m_refreshAfterCommands = {};
    m_items.clear();
}

// The last group stands for the whole selection: with a red and then a blue group selected, the
// button and the selector show blue.
void GroupToolbar::refresh()
{
    if (m_items.isEmpty())
        return;
    const GraphicsGroupItem* group = m_items.last();
    showColorOnButton(group->color());
    // setChecked() emits toggled but not triggered, so updating the button from the group doesn't
    // call changeLockMode() and start another command.
    m_lockAction->setChecked(group->lockMode() == GraphicsGroupItem::Closed);
    m_colorSelector->setColor(group->color());
}

void GroupToolbar::openColorSelector()
{
    // With the selector open, this commits the colour and closes it.
    m_colorSelector->showSelector(Tr("GroupToolbar", "Select background color"), parentWidget());
    // The visibility test skips the case where the call above closed the selector, and the handle
    // test keeps a second connection from being made.
    if (m_commandHandler && m_colorSelector->isSelectorVisible() && !m_commitBeforeCommands) {
        // A command that runs while a colour is chosen must find that colour already committed.
        m_commitBeforeCommands = connect(m_commandHandler, &CommandHandler::aboutToExecuteCommands, m_colorSelector,
                                         &ColorSelectorCommandManager::commitColor, Qt::UniqueConnection);
    }
}

void GroupToolbar::previewColor(const QColor& color)
{
    if (m_items.isEmpty())
        return;
    // Only the first preview saves the colours. If a red group is previewed blue and then green,
    // the saved colour stays red, so the command records red to green. The list has the same order
    // as m_items, one colour per group.
    if (m_previousColors.isEmpty()) {
        for (const GraphicsGroupItem* group : std::as_const(m_items))
            m_previousColors.append(group->color());
    }
    for (GraphicsGroupItem* group : std::as_const(m_items))
        group->setColor(color);
    showColorOnButton(color);
}

// An empty m_previousColors means that no preview is under way, so extra commit requests create no
// command.
void GroupToolbar::commitColor()
{
    if (m_previousColors.isEmpty() || m_items.isEmpty())
        return;
    // Each preview gives all groups the same colour, so the last one speaks for them all.
    const QColor color = m_items.last()->color();
    m_lastBackgroundColor->setValue(colorSettingText(color));
    // Emptied before the command executes. While the selector is open, aboutToExecuteCommands asks
    // it to commit again, and a nested call then finds nothing left to record.
    const QList<QColor> previous = std::exchange(m_previousColors, {});
    // Without a command handler the previewed colour stays on the groups and is remembered, but no
    // command records it.
    if (!m_commandHandler)
        return;
    auto* command = new GroupColorCommand(m_items, previous, color);
    connect(command, &BaseCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
    m_commandHandler->execute(command);
}

void GroupToolbar::changeLockMode()
{
    // A checkable QAction flips its state before it emits triggered, so this is the mode just
    // asked for. It is read before the command runs because refresh() may set the check mark again
    // afterwards.
    const auto mode = m_lockAction->isChecked() ? GraphicsGroupItem::Closed : GraphicsGroupItem::Open;
    if (m_commandHandler && !m_items.isEmpty()) {
        auto* command = new GroupLockModeCommand(m_items, mode);
        connect(command, &BaseCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
        m_commandHandler->execute(command);
    }
    m_lastLockMode->setValue(int(mode));
}

#include "moc_GroupToolbar.cpp"
