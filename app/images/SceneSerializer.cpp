#include "images/SceneSerializer.h"

#include "images/ImageData.h"

#include <cstring>

Result<EmptyResultType> SceneSerializer::readImageInto(qint64 imageId, const ImageBytesPlace& place)
{
    Result<ImageData> read = getImage(imageId);
    if (read.hasError())
        return read.error();
    ImageData record = std::move(read.value());
    const QByteArray data = std::exchange(record.data, QByteArray());
    const qint64 bytes = data.isNull() ? -1 : data.size();
    char* target = place(record, bytes);
    if (target && bytes > 0)
        std::memcpy(target, data.constData(), size_t(bytes));
    return EmptyResultType();
}
