#pragma once

#include <QImage>
#include <QTextDocument>

// A text document that answers only data: addresses and the program's own resources. Qt's
// document otherwise reads any local file an <img src> or <link href> names, which a pasted or
// stored note could point at a device or a named pipe and hang the program, or at a private file.
// Every other address reads as empty data, and an image as the missing-image picture.
class RestrictedTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit RestrictedTextDocument(QObject* parent = nullptr);

    // The payload of a data: address; false when the address is not one or does not decode.
    static bool decodeDataUrl(const QUrl& url, QByteArray* payload);
    static QImage missingImage();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
