#pragma once

#include "images/GraphicsImageItem.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QCoreApplication>
#include <QPainterPath>
#include <QWidget>

// The canvas benchmarks' board: count image items of 180 x 130 in rows of 100, 200 apart across
// and 150 down, showing their placeholders (no pictures to decode), in the scene of a view whose
// window is 1920 x 1080 and shown, zoomed out to 0.3 about the top-left corner so that about 800
// items are on screen. Ids start at firstId.
inline QList<GraphicsItem*> buildImageBoard(GraphicsScene* scene, GraphicsView* view, QWidget& window, int count,
                                            qint64 firstId)
{
    window.resize(1920, 1080);
    const int columns = 100;
    QList<GraphicsItem*> items;
    for (int i = 0; i < count; ++i) {
        auto* item = new GraphicsImageItem(QStringLiteral("image %1").arg(i));
        item->setId(firstId + i);
        QPainterPath crop;
        crop.addRect(0, 0, 180, 130);
        item->setCropPath(crop);
        item->setItemTransform(QTransform::fromTranslate((i % columns) * 200.0, (i / columns) * 150.0));
        items.append(item);
    }
    scene->addItems(items, false);
    window.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    view->setZoomAnchor(view->mapToSceneF(QPointF(0, 0)));
    view->scaleAboutAnchor(0.3, 0.3);
    QCoreApplication::processEvents();
    return items;
}
