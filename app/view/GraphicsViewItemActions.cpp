// The canvas actions that change the selected items in one step: arranging, normalising, stacking
// order, flipping, resetting, filters, locking, grouping, deleting and the comment editor.
#include "view/GraphicsView.h"

#include "commands/AlignCommand.h"
#include "commands/DeleteCommand.h"
#include "commands/DepthChangeCommand.h"
#include "commands/FilterCommand.h"
#include "commands/FlipCommand.h"
#include "commands/GroupingFunctions.h"
#include "commands/ItemTreeFunctions.h"
#include "commands/LockCommand.h"
#include "commands/NormalizeScaleCommand.h"
#include "commands/ResetCropCommand.h"
#include "commands/ResetTransformCommand.h"
#include "core/Setting.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsScene.h"
#include "tools/CommentDialog.h"
#include "tools/GroupToolbar.h"

namespace {

// Picks the images out of a mixed list and keeps their order; items of other kinds are left out,
// so the result may be empty.
QList<GraphicsImageItem*> imagesAmong(const QList<GraphicsItem*>& items)
{
    QList<GraphicsImageItem*> images;
    for (GraphicsItem* item : items)
        if (auto* image = qobject_cast<GraphicsImageItem*>(item))
            images.append(image);
    return images;
}

} // namespace

// Takes the list by value because it is replaced with what itemsToArrange returns; the size check
// therefore counts the items that will really be arranged.
void GraphicsView::alignItems(QList<GraphicsItem*> items, int mode, bool reverse)
{
    items = itemsToArrange(items);
    if (items.size() <= 1 || !m_commandHandler)
        return;
    // The view's own proportions are handed to the command: 1600 by 800 gives 2.0. A view without
    // height counts as square, which avoids dividing by zero.
    const float aspectRatio = height() > 0 ? float(width()) / float(height()) : 1.0f;
    // The command becomes the active one and is committed at once, so the whole arrangement runs
    // through the same slot as an interactive drag.
    setActiveCommand(createCommand<AlignCommand>(m_commandHandler, items, AlignCommand::ItemAlign(mode),
                                                 m_alignmentPadding, aspectRatio, int(reverse)));
    commitActiveCommand();
}

// Works like alignItems, with the same filtering and the same minimum of two items, but takes the
// reference size from a setting.
void GraphicsView::normalizeItems(QList<GraphicsItem*> items, int mode)
{
    items = itemsToArrange(items);
    if (items.size() <= 1 || !m_commandHandler)
        return;
    // Any value but Average is First, as the chooser shows it.
    const auto source = m_normalizeSizeSource->intValue() != 0 ? NormalizeScale::First : NormalizeScale::Average;
    setActiveCommand(createCommand<NormalizeScaleCommand>(m_commandHandler, items, NormalizeScale::ResizeRule(mode),
                                                          source));
    commitActiveCommand();
}

// Connects the named actions to their handlers. The handlers use the scene without testing it, so
// nothing is connected until there is one. A second call would connect them again and make each
// trigger run twice.
void GraphicsView::connectItemActions()
{
    if (!m_scene)
        return;
    // The names are lookup keys and must match those in m_namedActions exactly; a name that is not
    // found is skipped silently. With the view as context, the connections end when it is
    // destroyed.
    auto on = [this](const char* name, auto handler) {
        if (Action* action = m_namedActions.value(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
    };
    // The command handler takes the command when there is one; without it the command is deleted
    // here, so it does not leak. The handlers capture this helper by value because it is gone once
    // this method returns.
    auto execute = [this](BaseCommand* command) {
        if (m_commandHandler)
            m_commandHandler->execute(command);
        else
            delete command;
    };

    const std::pair<const char*, AlignCommand::ItemAlign> aligns[] = {
        {"Left", AlignCommand::Left},
        {"Right", AlignCommand::Right},
        {"Top", AlignCommand::Top},
        {"Bottom", AlignCommand::Bottom},
        {"Distribute Horizontal", AlignCommand::DistributeHorizontal},
        {"Distribute Vertical", AlignCommand::DistributeVertical},
        {"Stack", AlignCommand::Stack},
        {"Optimal", AlignCommand::Optimal},
    };
    // The mode is copied into the handler, as the table is local to this method. The items are
    // asked for at each trigger, so they match the selection of that moment.
    for (const auto& [name, mode] : aligns)
        on(name, [this, mode = mode] { alignItems(m_scene->selectedOrTopLevelItems(), mode, false); });

    // Pressing a sorting action again, with nothing refreshed between, sorts the other way.
    const std::pair<const char*, AlignCommand::ItemAlign> sorts[] = {
        {"By Name", AlignCommand::SortName},
        {"By Path", AlignCommand::SortPath},
        {"By Order", AlignCommand::SortOrder},
        {"By Addition", AlignCommand::SortAddition},
        {"Arrange Randomly", AlignCommand::SortRandom},
    };
    for (const auto& [name, mode] : sorts)
        on(name, [this, mode = mode] {
            // All these sorts share one direction. The first press finds 0 and sorts forward, the
            // next finds 1 and sorts in reverse, even if it is a different sort; updateOverlays
            // puts the direction back to 0.
            alignItems(m_scene->selectedOrTopLevelItems(), mode, m_arrangeDirection != 0);
            m_arrangeDirection = m_arrangeDirection == 0 ? 1 : 0;
        });

    on("Optimize", [this] { m_scene->fitSceneRectToItems(); });
    on("Pack All And Optimize", [this] {
        const QList<GraphicsItem*> items = m_scene->selectedOrTopLevelItems();
        if (items.isEmpty())
            return;
        // Packing comes before the fit, which has to measure the items in their new places. With a
        // single item alignItems does nothing, but the scene rectangle is still fitted.
        alignItems(items, AlignCommand::Optimal, false);
        m_scene->fitSceneRectToItems();
        // The view's own scene rectangle follows the shrunk one first.
        QMetaObject::invokeMethod(
            this, [this] { fitSceneRect(m_scene->sceneRect(), Qt::KeepAspectRatio, freeViewportRect()); },
            Qt::QueuedConnection);
    });

    const std::pair<const char*, NormalizeScale::ResizeRule> normalizes[] = {
        {"Width", NormalizeScale::SameWidth},   {"Height", NormalizeScale::SameHeight},
        {"Size", NormalizeScale::SameSize},     {"Normalize Area", NormalizeScale::SameArea},
        {"Normalize Scale", NormalizeScale::SameScale},
    };
    for (const auto& [name, rule] : normalizes)
        on(name, [this, rule = rule] { normalizeItems(m_scene->selectedOrTopLevelItems(), rule); });

    for (const auto& [name, axis] : {std::pair{"Flip Image Horizontally", 0}, std::pair{"Flip Image Vertically", 1}})
        on(name, [this, axis = axis] {
            // Checked before the command is made, so an empty selection leaves a command that is
            // still active untouched.
            const QList<GraphicsItem*> selected = m_scene->selection();
            if (selected.isEmpty() || !m_commandHandler)
                return;
            // A command still active is finished first and stays its own step.
            setActiveCommand(createCommand<FlipCommand>(m_commandHandler, selected, axis));
            commitActiveCommand();
        });
    // Direction 0 brings the selection to the front and 1 sends it to the back. The command goes
    // straight to the handler and does not pass through the active-command slot.
    for (const auto& [name, direction] : {std::pair{"Send To Front", 0}, std::pair{"Send To Back", 1}})
        on(name, [this, execute, direction = direction] {
            execute(createCommand<DepthChangeCommand>(m_commandHandler, m_scene, m_scene->selection(), direction));
        });
    on("Reset Cropping", [this, execute] {
        execute(createCommand<ResetCropCommand>(m_commandHandler, m_scene->selection()));
    });
    on("Reset Transform", [this] {
        const QList<GraphicsItem*> items = m_scene->selectedOrTopLevelItems();
        if (items.isEmpty() || !m_commandHandler)
            return;
        // Goes through the active-command slot like the flips, unlike the crop reset above, which
        // is executed directly.
        setActiveCommand(createCommand<ResetTransformCommand>(m_commandHandler, items));
        commitActiveCommand();
    });
    for (const auto& [name, filter] : {std::pair{"Toggle Bilinear Sampling", 1}, std::pair{"Toggle Grayscale", 2}})
        on(name, [this, execute, filter = filter] {
            // In a mixed selection the filter applies to the images alone; without any image no
            // command is made.
            const QList<GraphicsImageItem*> images = imagesAmong(m_scene->selection());
            if (!images.isEmpty())
                execute(createCommand<FilterCommand>(m_commandHandler, images, filter));
        });
    on("Toggle Locked", [this, execute] {
        const QList<GraphicsItem*> selected = m_scene->selection();
        if (selected.isEmpty())
            return;
        // Locking comes before the selection is cleared; the command works from the list taken
        // above.
        execute(createCommand<LockCommand>(m_commandHandler, selected));
        // Locked items are not to be manipulated on the canvas, so they leave the selection.
        m_scene->clearSelection();
    });
    on("Group", [this] {
        const QList<GraphicsItem*> selected = m_scene->selection();
        if (selected.isEmpty() || !m_commandHandler)
            return;
        // The toolbars are made on demand, and the group toolbar supplies the background colour
        // and lock mode for the new group, so it has to exist before the call below.
        createOverlayToolbars();
        const Result<qint64> result =
            groupItems(selected, m_commandHandler, m_scene, m_serializer, transform(),
                       m_groupToolbar->lastBackgroundColor(), m_groupToolbar->lastLockMode());
        // Grouping can fail; the error is queued for the user rather than dropped.
        if (result.hasError())
            queueError(result.error());
    });
    on("Parent", [this] { parentSelectedItems(); });
    on("Ungroup", [this] {
        const QList<GraphicsItem*> selected = m_scene->selection();
        if (!selected.isEmpty() && m_commandHandler)
            ungroupItems(selected, m_commandHandler, m_scene);
    });
    on("Delete", [this] { deleteItems(m_scene->selection()); });
    on("Comment", [this] {
        // The editor handles one item at a time, so the action does nothing when none or several
        // are selected.
        if (m_scene->selectionCount() == 1)
            commentDialog()->showComment(m_scene->firstSelectedItem());
    });
}

// Removes the items through a command instead of deleting them directly. An empty list makes no
// command at all.
void GraphicsView::deleteItems(const QList<GraphicsItem*>& items)
{
    if (items.isEmpty())
        return;
    auto* command = createCommand<DeleteCommand>(m_commandHandler, m_scene, items);
    // The handler takes over the command; without a handler the command is deleted unexecuted and
    // the items stay.
    if (m_commandHandler)
        m_commandHandler->execute(command);
    else
        delete command;
}
