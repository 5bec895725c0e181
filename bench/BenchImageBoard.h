#pragma once

#include "BenchImageGrid.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QCoreApplication>
#include <QWidget>

// The canvas benchmarks' board: count image items of 180 x 130 in rows of 100, 200 apart across
// and 150 down, showing their placeholders (no pictures to decode), in the scene of a view whose
// window is 1920 x 1080 and shown, zoomed out to 0.3 about the top-left corner so that about 800
// items are on screen. Ids start at firstId.
inline QList<GraphicsItem*> buildImageBoard(GraphicsScene* scene, GraphicsView* view, QWidget& window, int count,
                                            qint64 firstId)
{
    window.resize(1920, 1080);
    const QList<GraphicsItem*> items = benchImageGrid(count, 100, firstId);
    scene->addItems(items, false);
    window.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    view->setZoomAnchor(view->mapToSceneF(QPointF(0, 0)));
    view->scaleAboutAnchor(0.3, 0.3);
    QCoreApplication::processEvents();
    return items;
}
