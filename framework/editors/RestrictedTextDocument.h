#pragma once

#include <QHash>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

#include <memory>

// A text document that answers only data: addresses and the program's own resources. Qt's
// document otherwise reads any local file an <img src> or <link href> names, which a pasted or
// stored note could point at a device or a named pipe and hang the program, or at a private file.
// Every other address reads as empty data, and an image as the missing-image picture.
//
// Its pictures are outside input too, laid out and drawn by a handler of its own: each is
// decoded once per document under the image pipeline's bounds and kept scaled down to
// maxPictureSide, and one larger than maxPixelsDecodedAtOnce is decoded on a worker thread while
// the text is laid out at the size its header gives.
class RestrictedTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit RestrictedTextDocument(QObject* parent = nullptr);
    ~RestrictedTextDocument() override;

    // The payload of a data: address; false when the address is not one or does not decode.
    static bool decodeDataUrl(const QUrl& url, QByteArray* payload);
    static QImage missingImage();

    // The long side a kept picture has at most.
    static constexpr int maxPictureSide = 2048;
    // Pictures of up to this many pixels are decoded at once, on the thread that lays out.
    static constexpr qint64 maxPixelsDecodedAtOnce = qint64(1) << 20;

    struct Picture
    {
        // The size the text lays the picture out at (without width or height of its own).
        QSize size;
        // What is drawn, within maxPictureSide; null while it is being decoded.
        QImage image;
        bool decoding = false;
    };
    // The picture an address names, decoded (or started) on the first call.
    const Picture& picture(const QUrl& name);

Q_SIGNALS:
    // A picture decoded on a worker has arrived; the text was laid out again.
    void pictureDecoded();

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    struct Decodes;
    QByteArray resourceBytes(const QUrl& name) const;
    void registerPictureHandler();
    void takePicture(const QUrl& name, const QImage& image, bool sized);

    QHash<QUrl, Picture> m_pictures;
    // Shared with the decodes on workers, which must not reach a document that is gone.
    std::shared_ptr<Decodes> m_decodes;
};
