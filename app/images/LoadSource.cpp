#include "images/LoadSource.h"

#include <QMimeData>
#include <QStringList>

LoadSource LoadSource::fromMimeData(const QMimeData& mime)
{
    LoadSource source;
    if (mime.hasUrls())
        source.urls = mime.urls();
    if (mime.hasImage()) {
        // Encoded pixels from another program are decoded by the load, on its thread, under the
        // pipeline's bounds and in turn with every other decode; Qt's own conversion would
        // allocate whatever their header claims, here on the GUI thread. Only an image of this
        // process comes decoded already.
        const QStringList formats = mime.formats();
        QString encoded = formats.contains(QLatin1String("image/png")) ? QStringLiteral("image/png") : QString();
        for (qsizetype i = 0; i < formats.size() && encoded.isEmpty(); ++i) {
            if (formats.at(i).startsWith(QLatin1String("image/")))
                encoded = formats.at(i);
        }
        if (encoded.isEmpty()) {
            const QImage image = qvariant_cast<QImage>(mime.imageData());
            if (!image.isNull())
                source.images.append(image);
        } else if (const QByteArray bytes = mime.data(encoded); !bytes.isEmpty()) {
            source.data.append(bytes);
        }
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
