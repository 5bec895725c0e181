#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QTransform>

class GraphicsItem;

// The view state of a scene as the scene database keeps it with the scene.
class SceneStateData
{
public:
    bool isValid() const { return sceneRect.isValid() && nextItemId >= 0; }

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
