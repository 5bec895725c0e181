#include "images/LoadSource.h"

#include <QMimeData>

LoadSource LoadSource::fromMimeData(const QMimeData& mime)
{
    LoadSource source;
    if (mime.hasUrls())
        source.urls = mime.urls();
    if (mime.hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime.imageData());
        if (!image.isNull())
            source.images.append(image);
    }
    if (mime.hasHtml())
        source.html = mime.html();
    if (mime.hasText())
        source.text = mime.text();
    return source;
}
