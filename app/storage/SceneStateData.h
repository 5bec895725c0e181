#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QTransform>

class GraphicsItem;
class QGraphicsScene;

// The view state of a scene as the scene database keeps it with the scene.
class SceneStateData
{
public:
    // The state of a GraphicsScene and of the first view showing it; a scene that no view shows
    // keeps the identity transform and scroll values 0. The thumbnail is left null.
    static SceneStateData fromScene(QGraphicsScene* scene);

    bool isValid() const { return sceneRect.isValid() && nextItemId >= 0; }

    // Top-level items in ascending z order; not owned.
    QList<GraphicsItem*> topLevelItems;
    // Ids are 64-bit wherever they are counted.
    qint64 nextItemId = -1;
    QRectF sceneRect;
    QTransform viewTransform;
    int horizontalScroll = 0;
    int verticalScroll = 0;
    QImage thumbnail;
};

Q_DECLARE_METATYPE(SceneStateData)
