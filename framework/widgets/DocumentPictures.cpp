#include "widgets/DocumentPictures.h"

#include "reading/DecodeBudget.h"
#include "reading/DrawingPictures.h"
#include "core/ErrorCodes.h"
#include "reading/ImageSizeBound.h"
#include "reading/JpegPicture.h"

#include <QAbstractTextDocumentLayout>
#include <QAtomicInteger>
#include <QBuffer>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QThreadPool>

#include <atomic>

namespace {

std::atomic<DocumentPictures::Decoder> pictureDecoder { nullptr };

QUrl pictureName(const QTextFormat& format)
{
    // As Qt's own image handler names the resource.
    return QUrl::fromEncoded(format.toImageFormat().name().toUtf8());
}

// Lays out and draws the document's pictures from their cache, so that no layout or paint
// decodes or converts a picture again, and none waits for one being decoded.
class PictureHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    PictureHandler(DocumentPictures* pictures, QObject* parent)
        : QObject(parent)
        , m_pictures(pictures)
    {
    }

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override
    {
        const QTextImageFormat image = format.toImageFormat();
        const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
        const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
        QSizeF size(qRound(image.width()), qRound(image.height()));
        if (!hasWidth || !hasHeight) {
            const QSize own = m_pictures ? m_pictures->picture(pictureName(format)).size
                                         : DocumentPictures::missingImage().size();
            // The other side follows the picture's proportions, as in Qt's own handler.
            if (!hasWidth)
                size.setWidth(hasHeight ? qRound(size.height() * own.width() / qMax(1.0, qreal(own.height()))) : own.width());
            if (!hasHeight)
                size.setHeight(hasWidth ? qRound(size.width() * own.height() / qMax(1.0, qreal(own.width()))) : own.height());
        }
        if (const QPaintDevice* device = doc->documentLayout()->paintDevice())
            size *= device->logicalDpiY() / 96.0;
        const int widest = m_pictures ? m_pictures->maximumWidth() : 0;
        if (widest > 0 && size.width() > widest)
            size = QSizeF(widest, qMax(1.0, qreal(qRound(size.height() * widest / size.width()))));
        return size;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override
    {
        if (!m_pictures)
            return;
        const QImage image = m_pictures->picture(pictureName(format)).image;
        if (!image.isNull())
            painter->drawImage(rect, image);
    }

private:
    QPointer<DocumentPictures> m_pictures;
};

} // namespace

struct DocumentPictures::Decodes
{
    QMutex mutex;
    // Null once the pictures are gone.
    DocumentPictures* owner = nullptr;
    QAtomicInteger<bool> gone { false };
};

DocumentPictures::DocumentPictures(QTextDocument* document, ResourceBytes bytes)
    : QObject(document)
    , m_document(document)
    , m_bytes(std::move(bytes))
    , m_decodes(std::make_shared<Decodes>())
{
    m_decodes->owner = this;
}

DocumentPictures::~DocumentPictures()
{
    QMutexLocker locker(&m_decodes->mutex);
    m_decodes->owner = nullptr;
    // A decode still under way stops reading, or stops waiting for room.
    m_decodes->gone.storeRelease(true);
}

void DocumentPictures::setDecoder(Decoder decoder)
{
    pictureDecoder.store(decoder);
}

QImage DocumentPictures::decode(const QByteArray& bytes, const DecodeContext& context, Error* error, const QSize& fitInto)
{
    const Decoder decoder = pictureDecoder.load();
    QImage image = decoder ? decoder(bytes, context, error, fitInto) : ImageSizeBound::read(bytes, context, error, fitInto);
    // Drawn in any other form, a picture is converted whole in every paint. Four bytes a pixel
    // converts in place.
    if (!image.isNull() && image.format() != QImage::Format_RGB32
        && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

void DocumentPictures::setMaximumWidth(int width)
{
    if (width == m_maximumWidth)
        return;
    m_maximumWidth = qMax(0, width);
    m_document->markContentsDirty(0, m_document->characterCount());
}

void DocumentPictures::registerHandler()
{
    QAbstractTextDocumentLayout* layout = m_document->documentLayout();
    layout->registerHandler(QTextFormat::ImageObject, new PictureHandler(this, layout));
}

bool DocumentPictures::decodeDataUrl(const QUrl& url, QByteArray* payload)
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

QImage DocumentPictures::missingImage()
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

void DocumentPictures::setPicture(const QUrl& name, const QImage& image)
{
    Picture& picture = m_pictures[name];
    picture.decoding = false;
    picture.image = image.isNull() ? missingImage() : image;
    picture.size = picture.image.size();
}

const DocumentPictures::Picture& DocumentPictures::picture(const QUrl& name)
{
    const auto found = m_pictures.constFind(name);
    if (found != m_pictures.constEnd())
        return *found;
    Picture& picture = m_pictures[name];
    const QByteArray bytes = m_bytes ? m_bytes(name) : QByteArray();
    // A drawing's size is read without the pictures it carries, which are decoded with it, under
    // the bounds, and never on this thread.
    Error refused;
    const QByteArray sized = DrawingPictures::isDrawing(bytes) ? DrawingPictures::withoutPictures(bytes, &refused) : bytes;
    const bool carriesPictures = sized != bytes;
    QBuffer buffer;
    buffer.setData(sized);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize size;
    // The header alone is read here: a claim past the bounds is refused before any decode.
    if (!refused.isSet())
        refused = ImageSizeBound::prepareReader(reader, sized, &size);
    const QSize fit(maxPictureSide, maxPictureSide);
    const auto missing = [&picture]() -> const Picture& {
        picture.image = missingImage();
        picture.size = picture.image.size();
        return picture;
    };
    if (bytes.isEmpty() || refused.isSet())
        return missing();
    // A photo whose colours are converted takes a hundred times as long as its pixels say.
    if (!carriesPictures && size.isValid() && qint64(size.width()) * size.height() <= maxPixelsDecodedAtOnce
        && !JpegPicture::convertsColoursInDocument(bytes)) {
        Error error;
        // On the thread that lays out, which nothing cancels and which never waits for room.
        picture.image = decode(bytes, DecodeContext(), &error, fit);
        picture.size = size;
        if (!picture.image.isNull())
            return picture;
        // No room in the decode budget now, which this thread never waits for: a worker waits
        // its turn instead.
        if (error.code() != ErrorCodes::imgnoroomerr)
            return missing();
    }
    // Laid out at the header's size meanwhile; a format whose size only its decode tells is laid
    // out as the missing picture until it comes.
    picture.size = size.isValid() ? size : missingImage().size();
    picture.decoding = true;
    QThreadPool::globalInstance()->start([decodes = m_decodes, name, bytes, fit, sized = size.isValid()] {
        const DecodeContext context([&decodes] { return decodes->gone.loadAcquire(); });
        const QImage image = decode(bytes, context, nullptr, fit);
        QMutexLocker locker(&decodes->mutex);
        if (DocumentPictures* owner = decodes->owner) {
            QMetaObject::invokeMethod(
                owner, [owner, name, image, sized] { owner->takePicture(name, image, sized); }, Qt::QueuedConnection);
        }
    });
    return picture;
}

void DocumentPictures::takePicture(const QUrl& name, const QImage& image, bool sized)
{
    const auto found = m_pictures.find(name);
    if (found == m_pictures.end() || !found->decoding)
        return;
    found->decoding = false;
    found->image = image.isNull() ? missingImage() : image;
    // Refused or damaged, it is laid out as the missing picture; a size that the header did not
    // tell is the kept picture's.
    if (image.isNull() || !sized)
        found->size = found->image.size();
    m_document->markContentsDirty(0, m_document->characterCount());
    Q_EMIT pictureDecoded();
}

#include "DocumentPictures.moc"
#include "moc_DocumentPictures.cpp"
