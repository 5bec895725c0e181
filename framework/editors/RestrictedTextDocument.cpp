#include "editors/RestrictedTextDocument.h"

#include <QFile>
#include <QUrl>

RestrictedTextDocument::RestrictedTextDocument(QObject* parent)
    : QTextDocument(parent)
    , m_pictures(new DocumentPictures(this, [this](const QUrl& name) { return resourceBytes(name); }))
{
    connect(m_pictures, &DocumentPictures::pictureDecoded, this, &RestrictedTextDocument::pictureDecoded);
    // Registered when a layout is made, never by making one: documents used only to edit
    // markup must stay without a layout.
    connect(this, &QTextDocument::documentLayoutChanged, m_pictures, &DocumentPictures::registerHandler);
}

RestrictedTextDocument::~RestrictedTextDocument()
{
    // Its decodes under way stop reading, or stop waiting for room, at once.
    delete m_pictures;
}

QByteArray RestrictedTextDocument::resourceBytes(const QUrl& name) const
{
    QByteArray data;
    if (decodeDataUrl(name, &data))
        return data;
    QString path;
    if (name.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
        path = QLatin1Char(':') + name.path();
    else if (name.scheme().isEmpty() && name.path().startsWith(QLatin1String(":/")))
        path = name.path();
    // A path starting with ":" names only the resource system, never the disk.
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
        data = file.readAll();
    return data;
}

QVariant RestrictedTextDocument::loadResource(int type, const QUrl& name)
{
    if (type == ImageResource) {
        // Qt's image handler reads the image's name as a file itself when the answer is no image,
        // so an image that does not load, or is still decoding, is answered with the
        // missing-image picture. The document's own cache holds the answer.
        const QImage image = picture(name).image;
        return image.isNull() ? missingImage() : image;
    }
    // A style sheet is only what the markup itself holds, which is measured before Qt reads it
    // (RichTextLimits): one it names could hold any number of rules for every element to try.
    if (type == StyleSheetResource)
        return QByteArray("");
    const QVariant result = resourceBytes(name);
    // Cached, so that layout reads each resource once.
    addResource(type, name, result);
    return result;
}

#include "moc_RestrictedTextDocument.cpp"
