/*
 * Gathers a scene's parentless items, next free item id, rectangle and the first view's transform
 * and scroll position into one value.
 */
#include "storage/SceneStateData.h"

#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"

#include <QGraphicsView>
#include <QScrollBar>

SceneStateData SceneStateData::fromScene(QGraphicsScene* scene)
{
    SceneStateData state;
    if (!scene)
        return state;
    // Starting at -1 gives a scene without items the next id 0; ids 3 and 7 give 8.
    qint64 largestId = -1;
    if (auto* graphicsScene = qobject_cast<GraphicsScene*>(scene)) {
        for (GraphicsItem* item : graphicsScene->graphicsItems()) {
            // Child items count here too, though only parentless ones are listed.
            largestId = std::max(largestId, item->getId());
            if (!item->parentGraphicsItem())
                state.topLevelItems.append(item);
        }
    }
    sortByZValue(state.topLevelItems);
    state.nextItemId = largestId + 1;
    state.sceneRect = scene->sceneRect();
    const QList<QGraphicsView*> views = scene->views();
    if (!views.isEmpty()) {
        QGraphicsView* view = views.first();
        state.viewTransform = view->transform();
        state.horizontalScroll = view->horizontalScrollBar()->value();
        state.verticalScroll = view->verticalScrollBar()->value();
    }
    return state;
}
