#include "editors/RestrictedTextDocument.h"

#include "core/ImageSizeBound.h"

#include <QFile>
#include <QImage>
#include <QUrl>

RestrictedTextDocument::RestrictedTextDocument(QObject* parent)
    : QTextDocument(parent)
{
}

bool RestrictedTextDocument::decodeDataUrl(const QUrl& url, QByteArray* payload)
{
    if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
        return false;
    const QByteArray encoded = url.toEncoded(QUrl::RemoveScheme);
    const qsizetype comma = encoded.indexOf(',');
    if (comma < 0)
        return false;
    const QByteArray header = encoded.left(comma).toLower();
    const QByteArray data = QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
    *payload = header.endsWith(";base64") ? QByteArray::fromBase64(data) : data;
    return true;
}

QImage RestrictedTextDocument::missingImage()
{
    static const QImage image = [] {
        QImage picture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
        if (picture.isNull()) {
            picture = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
        }
        return picture;
    }();
    return image;
}

QVariant RestrictedTextDocument::loadResource(int type, const QUrl& name)
{
    QByteArray data;
    if (!decodeDataUrl(name, &data)) {
        QString path;
        if (name.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
            path = QLatin1Char(':') + name.path();
        else if (name.scheme().isEmpty() && name.path().startsWith(QLatin1String(":/")))
            path = name.path();
        // A path starting with ":" names only the resource system, never the disk.
        QFile file(path);
        if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
            data = file.readAll();
    }
    QVariant result = data;
    if (type == ImageResource) {
        // Qt's image handler reads the image's name as a file itself when the answer is no image,
        // so an image that does not load is answered with the missing-image picture.
        // The note's images are outside input too: a header's claim is refused before decoding.
        QImage image = ImageSizeBound::read(data);
        if (image.isNull())
            image = missingImage();
        result = image;
    }
    // Cache the answer, so that layout and painting decode each image once.
    addResource(type, name, result);
    return result;
}

#include "moc_RestrictedTextDocument.cpp"
