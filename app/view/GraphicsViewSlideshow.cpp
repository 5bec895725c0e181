// The view's side of the slideshow: which images take part and in which order, how a step shows
// one, and how the list follows deletions, reordering and the user's camera moves.
#include "view/GraphicsView.h"

#include "actions/Action.h"
#include "commands/DeleteCommand.h"
#include "commands/OrderChangeCommand.h"
#include "core/ErrorCodes.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"
#include "tools/SlideshowControls.h"

#include <QSet>

namespace {

QList<GraphicsItem*> slideshowImagesAmong(const QList<GraphicsItem*>& items)
{
    QList<GraphicsItem*> images;
    for (GraphicsItem* item : items)
        if (qobject_cast<GraphicsImageItem*>(item))
            images.append(item);
    return images;
}

} // namespace

void GraphicsView::connectSlideshow()
{
    if (m_slideshow)
        connect(m_slideshow, &QAction::triggered, this, &GraphicsView::toggleSlideshow);
    if (m_commandHandler)
        connect(m_commandHandler, &CommandHandler::commandsExecuted, this, &GraphicsView::updateSlideshowList);
    if (m_slideshowControls) {
        connect(m_slideshowControls, &SlideshowControls::imageRequested, this,
                &GraphicsView::onSlideshowImageRequested);
        connect(m_slideshowControls, &SlideshowControls::closeRequested, this, &GraphicsView::closeSlideshow);
    }
}

void GraphicsView::toggleSlideshow()
{
    if (!m_slideshowControls || !m_scene) {
        m_slideshow->setChecked(false);
        return;
    }
    if (m_slideshowControls->isPlaying()) {
        closeSlideshow();
        return;
    }

    // A single selected group shows its own images; more selected images show those; anything
    // less shows every image of the scene.
    QList<GraphicsItem*> images;
    const QList<GraphicsItem*> selected = m_scene->selection();
    if (selected.size() == 1 && qobject_cast<GraphicsGroupItem*>(selected.first()))
        images = slideshowImagesAmong(selected.first()->childGraphicsItems(false));
    if (images.size() < 2)
        images = slideshowImagesAmong(selected);
    if (images.size() < 2)
        images = slideshowImagesAmong(m_scene->graphicsItems());
    sortByOrder(images, false);
    const QList<qint64> ids = itemIds(images);

    if (ids.size() < 2) {
        m_slideshow->setChecked(false);
        queueError(Error(ErrorCodes::noimgslideshowerr));
        return;
    }
    if (ids != m_slideshowIds) {
        m_slideshowControls->stop();
        m_currentImageId = ids.first();
    }
    m_slideshowIds = ids;
    m_slideshowControls->setCurrentIndex(int(m_slideshowIds.indexOf(m_currentImageId)), int(m_slideshowIds.size()));
    m_slideshowControls->start();
    m_slideshow->setChecked(true);
}

void GraphicsView::closeSlideshow()
{
    m_slideshowIds.clear();
    if (m_slideshowControls)
        m_slideshowControls->stop();
    if (m_slideshow)
        m_slideshow->setChecked(false);
}

void GraphicsView::onSlideshowImageRequested(int index)
{
    const bool savedActivate = m_activateSelectedImages;
    const bool playing = m_slideshowControls && m_slideshowControls->isPlaying();
    if (playing) {
        // A playing slideshow neither changes the stacking order nor returns to an earlier view.
        m_focusedView = CameraState();
        m_activateSelectedImages = false;
        m_goBackAllowed = false;
    }
    if (index >= 0) {
        if (index < m_slideshowIds.size())
            focusImageById(m_slideshowIds.at(index));
        else
            focusAdjacentImage(0);
    }
    if (playing) {
        m_goBackAllowed = true;
        m_activateSelectedImages = savedActivate;
    }
    if (m_slideshowControls && m_slideshowControls->isActive()) {
        // No step of a slideshow, playing or paused by a camera move, leaves a view to go back to.
        if (m_slideshowControls->isPlaying())
            m_slideshowViewRect = visibleSceneRect();
        m_previousView = CameraState();
        m_focusedView = CameraState();
    }
}

void GraphicsView::updateSlideshowList(const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type)
{
    for (BaseCommand* command : commands) {
        if (m_slideshowIds.isEmpty())
            return;
        if (auto* deletion = qobject_cast<DeleteCommand*>(command)) {
            // Restored images do not come back into the list.
            if (type != CommandHandler::Undone)
                removeDeletedSlideshowImages(deletion->items());
        } else if (qobject_cast<OrderChangeCommand*>(command)) {
            QList<GraphicsItem*> items = m_scene ? m_scene->itemsByIds(m_slideshowIds) : QList<GraphicsItem*>();
            items.removeAll(nullptr);
            sortByOrder(items, false);
            m_slideshowIds = itemIds(items);
            if (m_slideshowControls)
                m_slideshowControls->setCurrentIndex(int(m_slideshowIds.indexOf(m_currentImageId)),
                                                     int(m_slideshowIds.size()));
        }
    }
}

void GraphicsView::removeDeletedSlideshowImages(const QList<GraphicsItem*>& deleted)
{
    // The images inside deleted groups leave the scene with them.
    QSet<qint64> gone;
    forEachItemRecursive(deleted, [&gone](GraphicsItem* item) { gone.insert(item->getId()); });

    const qsizetype n = m_slideshowIds.size();
    const int shownIndex = m_slideshowControls ? m_slideshowControls->currentIndex() : -1;
    const bool shownValid = shownIndex >= 0 && shownIndex < n;
    bool shownDeleted = false;
    qint64 follower = GraphicsItem::InvalidId;
    // One pass over the list, whatever the number of deleted items.
    QList<qint64> kept;
    kept.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 id = m_slideshowIds.at(i);
        if (gone.contains(id)) {
            if (shownValid && i == shownIndex)
                shownDeleted = true;
            continue;
        }
        if (shownDeleted && follower == GraphicsItem::InvalidId)
            follower = id;
        kept.append(id);
    }
    m_slideshowIds = kept;
    // The image that followed the deleted one takes its place; the first when it was the last.
    if (shownDeleted)
        m_currentImageId = follower != GraphicsItem::InvalidId ? follower
                           : kept.isEmpty()                    ? GraphicsItem::InvalidId
                                                               : kept.first();

    if (m_slideshowIds.size() < 2) {
        closeSlideshow();
        return;
    }
    if (m_slideshowControls)
        m_slideshowControls->setCurrentIndex(int(m_slideshowIds.indexOf(m_currentImageId)),
                                             int(m_slideshowIds.size()));
}
