/*
 * Offers to unlock one item, remembered by its id. showForItem stores the id and wakes the fader,
 * and the end of the fade-out leads to hideToolbar, which drops the id again. The button runs
 * unlockItem, which looks the item up anew in the scene, so an item removed in the meantime is
 * simply not found.
 */
#include "tools/UnlockToolbar.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "commands/LockCommand.h"
#include "core/TrString.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "tools/ViewToolbar.h"
#include "widgets/OverlayLayoutProvider.h"
#include "widgets/WidgetFader.h"

UnlockToolbar::UnlockToolbar(QWidget* parent, CommandHandler* commandHandler, OverlayLayoutProvider* provider,
                             GraphicsScene* scene)
    : Toolbar(parent, nullptr)
    , m_commandHandler(commandHandler)
    , m_layoutProvider(provider)
    , m_scene(scene)
{
    setFadeMode(None);
    // Its own enter and leave hold it up; otherwise it fades a second after it was shown.
    widgetFader()->setFlags(WidgetFader::TargetEvents | WidgetFader::IdleTimer);
    widgetFader()->setIdleTimeout(1000);
    widgetFader()->setEnabled(false);
    // The signal also reports finished fade-ins, which must leave the toolbar up.
    connect(widgetFader(), &WidgetFader::finishedFading, this, [this](WidgetFader::FadeDirection direction) {
        if (direction == WidgetFader::FadeOut)
            hideToolbar();
    });
    if (provider)
        connect(provider, &OverlayLayoutProvider::availableRectChanged, this, [this] { scheduleGeometryUpdate(); });

    Action* unlock = ActionHandler::instance()->createAction(QStringLiteral("Unlock item"), Tr("Action", "Unlock item"),
                                                             TrString(), this, ActionBinding(TriggerAction),
                                                             ActionCondition(), {}, TrString());
    connect(unlock, &QAction::triggered, this, &UnlockToolbar::unlockItem);
    unlock->setIconPath(QStringLiteral(":/icons/padlock.svg"));
    addAction(unlock);

    m_itemId = GraphicsItem::InvalidId;
    widgetFader()->setEnabled(false);
    hide();
}

void UnlockToolbar::setTargetRect(const QRectF& rect)
{
    m_targetRect = rect;
    scheduleGeometryUpdate();
}

void UnlockToolbar::showForItem(qint64 itemId)
{
    m_itemId = itemId;
    widgetFader()->setEnabled(true);
    widgetFader()->wake();
}

void UnlockToolbar::hideToolbar()
{
    // Forgetting the id keeps a later unlockItem from acting on the item offered before.
    m_itemId = GraphicsItem::InvalidId;
    widgetFader()->setEnabled(false);
    hide();
}

void UnlockToolbar::unlockItem()
{
    GraphicsItem* item = m_scene ? m_scene->itemById(m_itemId) : nullptr;
    // The lock command flips the flag: on an item unlocked meanwhile it would lock it.
    if (!item || !item->isLocked() || !m_commandHandler)
        return;
    auto* command = new LockCommand({item});
    // Connected before execution, so that a message emitted while the command runs still reaches
    // the handler.
    connect(command, &BaseCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
    m_commandHandler->execute(command);
    // Cleared first, which leaves the unlocked item as the sole selection.
    m_scene->clearSelection();
    item->setSelected(true);
}

QRect UnlockToolbar::calculateGeometry(const QRect& current)
{
    // Passes this toolbar explicitly, since the shared rule is a static function and ViewToolbar
    // is not a base of this class.
    return ViewToolbar::placeBeside(this, current, m_targetRect);
}

QRect UnlockToolbar::availableRect()
{
    // Without a layout provider the base class decides the free area.
    return m_layoutProvider ? m_layoutProvider->availableRect() : Toolbar::availableRect();
}

#include "moc_UnlockToolbar.cpp"
