/*
 * Collects changes to the view, the scene rectangle and image playback, and writes them through
 * the serializer once they have settled. The slots fill state or the id set and then call
 * scheduleStore, which starts the delay, while storeState does the writing. The pending flag says
 * a change is still unsaved, and stored mirrors the last written view state so that equal states
 * are skipped. Blocking holds the delay back but keeps pending, so the change is taken up again on
 * unblocking.
 */
#include "files/SceneStateSaver.h"

#include "files/SaveLoadHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QScrollBar>
#include <QTimer>

SceneStateSaver::SceneStateSaver(SceneSerializer& serializer, GraphicsView& view, GraphicsScene& scene,
                                 SaveLoadHandler& parent)
    : QObject(&parent)
    , serializer(serializer)
    , view(&view)
    , scene(&scene)
    , delayTimer(new QTimer(this))
{
    delayTimer->setSingleShot(true);
    delayTimer->setInterval(delayMs);
    connect(&view, &GraphicsView::visibleSceneRectChanged, this, &SceneStateSaver::onViewChanged);
    connect(&scene, &QGraphicsScene::sceneRectChanged, this, &SceneStateSaver::onSceneRectChanged);
    connect(&view, &GraphicsView::playbackUpdated, this, &SceneStateSaver::onPlaybackUpdated);
    connect(delayTimer, &QTimer::timeout, this, &SceneStateSaver::storeState);
}

SceneStateSaver::~SceneStateSaver() = default;

void SceneStateSaver::onViewChanged()
{
    state.viewTransform = view->transform();
    state.horizontalScroll = view->horizontalScrollBar()->value();
    state.verticalScroll = view->verticalScrollBar()->value();
    scheduleStore();
}

void SceneStateSaver::onSceneRectChanged(const QRectF& rect)
{
    state.sceneRect = rect;
    scheduleStore();
}

// Keeps ids rather than pointers, since an item may be deleted before the delay ends; storeState
// looks the live items up by id.
void SceneStateSaver::onPlaybackUpdated(const QList<GraphicsImageItem*>& changedItems)
{
    for (GraphicsImageItem* item : changedItems) {
        if (item)
            playbackChangedIds.insert(item->getId());
    }
    scheduleStore();
}

namespace {

bool sameViewState(const SceneStateData& a, const SceneStateData& b)
{
    return a.sceneRect == b.sceneRect && a.viewTransform == b.viewTransform && a.horizontalScroll == b.horizontalScroll
        && a.verticalScroll == b.verticalScroll;
}

} // namespace

void SceneStateSaver::scheduleStore()
{
    pending = true;
    // A cleared scene's working copy holds no state of the one before.
    if (scene->isCleared())
        storedKnown = false;
    // pending stays set here, so setBlocked(false) can start the delay for this change.
    if (blocked)
        return;
    if (scene->isCleared()) {
        pending = false;
        return;
    }
    // A view told again what it already shows (a repaint, the end of a load) keeps the state the
    // working copy holds: waking 2 s later to store nothing would only keep the process awake.
    if (storedKnown && sameViewState(state, stored) && playbackChangedIds.isEmpty()) {
        pending = false;
        delayTimer->stop();
        return;
    }
    delayTimer->start();
}

void SceneStateSaver::takeCurrentAsStored()
{
    delayTimer->stop();
    state.viewTransform = view->transform();
    state.horizontalScroll = view->horizontalScrollBar()->value();
    state.verticalScroll = view->verticalScrollBar()->value();
    state.sceneRect = scene->sceneRect();
    stored = state;
    storedKnown = true;
    // Playback changes are not part of the view state, so they keep the store pending.
    if (playbackChangedIds.isEmpty())
        pending = false;
}

void SceneStateSaver::storePending()
{
    // An inactive timer means no delay is running, so there is nothing to bring forward.
    if (blocked || !delayTimer->isActive())
        return;
    delayTimer->stop();
    storeState();
}

void SceneStateSaver::storeState()
{
    if (storedKnown && sameViewState(state, stored) && playbackChangedIds.isEmpty()) {
        pending = false;
        return;
    }
    bool ok = !serializer.storeSceneState(state).hasError();
    if (ok) {
        // Only a successful write updates the mirror, so a state that failed to reach the working
        // copy is not mistaken for a stored one.
        stored = state;
        storedKnown = true;
    }
    if (ok && !playbackChangedIds.isEmpty()) {
        // Every item ever reported is rewritten while it is still an image item of the scene.
        const QList<qint64> ids(playbackChangedIds.cbegin(), playbackChangedIds.cend());
        for (GraphicsItem* item : scene->itemsByIds(ids)) {
            auto* image = qobject_cast<GraphicsImageItem*>(item);
            if (!image)
                continue;
            ok = !serializer
                      .updateItemAttributes(
                          image,
                          { QStringLiteral("playback_state"), QStringLiteral("playback_frame"),
                            QStringLiteral("playback_speed") },
                          { int(image->playbackState()), image->currentFrame(), image->playbackSpeed() })
                      .hasError();
        }
    }
    if (ok) {
        pending = false;
        return;
    }
    if (blocked)
        return;
    // A failed store tries again after another full delay, unless the scene has been cleared
    // meanwhile.
    if (pending && !scene->isCleared())
        delayTimer->start();
    else
        pending = false;
}

void SceneStateSaver::setBlocked(bool value)
{
    // The flag is set before the waiting store runs, so if that store fails storeState leaves the
    // timer off and pending set, and unblocking starts the delay again.
    blocked = value;
    if (delayTimer->isActive()) {
        delayTimer->stop();
        storeState();
    }
    if (blocked)
        return;
    if (!pending || scene->isCleared())
        pending = false;
    else
        delayTimer->start();
}
