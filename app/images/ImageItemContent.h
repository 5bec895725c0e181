#pragma once

#include "images/ResourceHandle.h"

#include <QPainterPath>
#include <QTransform>

// The picture inside an image item as a value: its handle, the image transform and the crop path.
// Two contents are equal when they show the same resource the same way.
struct ImageItemContent
{
    ResourceHandle handle;
    QTransform imageTransform;
    QPainterPath imageBounds;

    bool operator==(const ImageItemContent& other) const;
};

size_t qHash(const ImageItemContent& content, size_t seed = 0) noexcept;
