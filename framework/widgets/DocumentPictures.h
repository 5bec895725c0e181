#pragma once

#include "reading/DecodeContext.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QUrl>

#include <functional>
#include <memory>

class Error;
class QTextDocument;

// The pictures of one text document, laid out and drawn by a handler of its own instead of Qt's,
// which decodes whatever bytes a resource holds on the thread that lays out, with no bound. The
// pictures of notes, comments and HTML windows are outside input: each is decoded once per
// document under the image pipeline's bounds and the shared decode budget and kept scaled down
// to maxPictureSide, and one larger than maxPixelsDecodedAtOnce, or a JPEG whose colours are
// converted, is decoded on a worker thread while the text is laid out at the size its header
// gives (a JPEG's turned as it shows).
class DocumentPictures : public QObject
{
    Q_OBJECT

public:
    // The bytes of a resource the document names; empty when there are none to read.
    using ResourceBytes = std::function<QByteArray(const QUrl&)>;

    // Made as a child of the document, which it serves from registerHandler() on.
    DocumentPictures(QTextDocument* document, ResourceBytes bytes);
    ~DocumentPictures() override;

    // The long side a kept picture has at most.
    static constexpr int maxPictureSide = 2048;
    // Pictures of up to this many pixels are decoded at once, on the thread that lays out.
    static constexpr qint64 maxPixelsDecodedAtOnce = qint64(1) << 20;

    // Decodes a picture's bytes within the bounds and the shared decode budget, fitted into the
    // size when it is valid; null, with the error when asked for, when it cannot. The picture
    // comes in the form the window draws without converting it (premultiplied), so that no paint
    // converts it again on the window's thread. The context's cancel stops the decode.
    using Decoder = QImage (*)(const QByteArray& bytes, const DecodeContext& context, Error* error, const QSize& fitInto);
    // The decoder of every document's pictures: ImageSizeBound::read until the application sets
    // the one that reads as its canvas does, before the first document.
    static void setDecoder(Decoder decoder);
    static QImage decode(const QByteArray& bytes, const DecodeContext& context, Error* error, const QSize& fitInto);

    // The payload of a data: address; false when the address is not one.
    static bool decodeDataUrl(const QUrl& url, QByteArray* payload);
    static QImage missingImage();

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
    // A picture its caller decoded already, laid out at its own size.
    void setPicture(const QUrl& name, const QImage& image);

    // Lays out and draws the document's pictures from here; called again when the document gets
    // a new layout. Never makes a layout itself.
    void registerHandler();

    // Pictures laid out wider than this (their own size or the size the text gives them) are
    // laid out this wide, their height in proportion, so that a window sized to its text stays
    // on the screen; 0, the default, keeps every size. A change lays the text out again.
    void setMaximumWidth(int width);
    int maximumWidth() const { return m_maximumWidth; }

Q_SIGNALS:
    // A picture decoded on a worker has arrived; the text was laid out again.
    void pictureDecoded();

private:
    struct Decodes;
    void takePicture(const QUrl& name, const QImage& image, bool sized);

    QTextDocument* m_document;
    ResourceBytes m_bytes;
    QHash<QUrl, Picture> m_pictures;
    // Shared with the decodes on workers, which must not reach pictures that are gone.
    std::shared_ptr<Decodes> m_decodes;
    int m_maximumWidth = 0;
};
