#include "images/LoadSource.h"

#include "core/ImageSizeBound.h"

#include <QMimeData>
#include <QStringList>

LoadSource LoadSource::fromMimeData(const QMimeData& mime)
{
    LoadSource source;
    if (mime.hasUrls())
        source.urls = mime.urls();
    if (mime.hasImage()) {
        // Encoded pixels from another program are decoded under the pipeline's bounds; Qt's own
        // conversion would allocate whatever their header claims. Only an image of this process
        // comes decoded already.
        const QStringList formats = mime.formats();
        QString encoded = formats.contains(QLatin1String("image/png")) ? QStringLiteral("image/png") : QString();
        for (qsizetype i = 0; i < formats.size() && encoded.isEmpty(); ++i) {
            if (formats.at(i).startsWith(QLatin1String("image/")))
                encoded = formats.at(i);
        }
        const QImage image = encoded.isEmpty() ? qvariant_cast<QImage>(mime.imageData())
                                               : ImageSizeBound::read(mime.data(encoded));
        if (!image.isNull())
            source.images.append(image);
    }
    if (mime.hasHtml())
        source.html = mime.html();
    if (mime.hasText())
        source.text = mime.text();
    return source;
}

bool LoadSource::isEmpty() const
{
    return urls.isEmpty() && images.isEmpty() && data.isEmpty() && html.trimmed().isEmpty() && text.isEmpty();
}
