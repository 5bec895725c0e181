#pragma once

#include "widgets/DocumentPictures.h"

#include <QImage>
#include <QTextDocument>
#include <QUrl>

// A text document that answers only data: addresses and the program's own resources. Qt's
// document otherwise reads any local file an <img src> or <link href> names, which a pasted or
// stored note could point at a device or a named pipe and hang the program, or at a private file.
// Every other address reads as empty data, and an image as the missing-image picture. Style sheets
// the markup names read as empty, whatever their address.
//
// Its pictures are outside input too, laid out and drawn from DocumentPictures.
class RestrictedTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit RestrictedTextDocument(QObject* parent = nullptr);
    ~RestrictedTextDocument() override;

    // The payload of a data: address; false when the address is not one or does not decode.
    static bool decodeDataUrl(const QUrl& url, QByteArray* payload) { return DocumentPictures::decodeDataUrl(url, payload); }
    static QImage missingImage() { return DocumentPictures::missingImage(); }

    static constexpr int maxPictureSide = DocumentPictures::maxPictureSide;
    static constexpr qint64 maxPixelsDecodedAtOnce = DocumentPictures::maxPixelsDecodedAtOnce;
    using Picture = DocumentPictures::Picture;
    // The picture an address names, decoded (or started) on the first call.
    const Picture& picture(const QUrl& name) { return m_pictures->picture(name); }

Q_SIGNALS:
    // A picture decoded on a worker has arrived; the text was laid out again.
    void pictureDecoded();

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QByteArray resourceBytes(const QUrl& name) const;

    DocumentPictures* m_pictures;
};
