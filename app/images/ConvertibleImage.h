#pragma once

#include "core/Result.h"
#include "images/ImageConvertOptions.h"

#include <QByteArray>
#include <QSize>
#include <QString>

struct ImageData;

// A decoded image as the convert rules see it, whichever codec decoded it.
class ConvertibleImage
{
public:
    virtual ~ConvertibleImage() = default;
    virtual QSize size() const = 0;
    virtual bool hasAlpha() const = 0;
    // Shrinks the image to fit the size.
    virtual void scaleTo(const QSize& size) = 0;
    virtual Result<QByteArray> encode(const QString& format) = 0;
};

