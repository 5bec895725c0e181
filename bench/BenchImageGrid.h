#pragma once

#include "images/GraphicsImageItem.h"

#include <QPainterPath>

// count image items of 180 x 130 without pictures (they show placeholders), in rows of columns,
// 200 x 150 apart, with ids from firstId.
inline QList<GraphicsItem*> benchImageGrid(int count, int columns, qint64 firstId = 1)
{
    QList<GraphicsItem*> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto* item = new GraphicsImageItem(QStringLiteral("image %1").arg(i));
        item->setId(firstId + i);
        QPainterPath crop;
        crop.addRect(0, 0, 180, 130);
        item->setCropPath(crop);
        item->setItemTransform(QTransform::fromTranslate((i % columns) * 200.0, (i / columns) * 150.0));
        items.append(item);
    }
    return items;
}
