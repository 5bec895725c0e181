#include "images/LoadSource.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QStringList>

#include <cstring>

namespace {

const QString uriListFormat = QStringLiteral("text/uri-list");

// Calls take(line) for every entry of a text/uri-list, its white space trimmed.
template<typename Take>
void forEachUriListEntry(const QByteArray& uriList, Take take)
{
    const char* at = uriList.constData();
    const char* const end = at + uriList.size();
    while (at < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        if (!lineEnd)
            lineEnd = end;
        const QByteArray line = QByteArray::fromRawData(at, lineEnd - at).trimmed();
        if (!line.isEmpty() && !line.startsWith('#'))
            take(line);
        at = lineEnd + 1;
    }
}

} // namespace

qsizetype LoadSource::countUriListEntries(const QByteArray& uriList)
{
    qsizetype count = 0;
    forEachUriListEntry(uriList, [&count](const QByteArray&) { ++count; });
    return count;
}

LoadSource LoadSource::fromMimeData(const QMimeData& mime)
{
    LoadSource source;
    QByteArray uriList;
    if (mime.hasUrls()) {
        // Counted in the raw list before a single address is made: QMimeData::urls would build
        // every one of a million on the GUI thread, and the load would check and report them all.
        QElapsedTimer reading;
        reading.start();
        uriList = mime.data(uriListFormat);
        if (uriList.isEmpty()) {
            source.unreadFormats.append(uriListFormat);
            // A program that hands nothing over answers at once; Qt gives up on one still
            // sending only when the time is over.
            source.listTooLongToArrive = reading.elapsed() >= transferTimeLimitMs;
        }
        const qsizetype entries = countUriListEntries(uriList);
        if (entries > maxEntries) {
            source.refusedEntries = entries;
            return source;
        }
        source.urls.reserve(entries);
        forEachUriListEntry(uriList, [&source](const QByteArray& line) {
            if (const QUrl url(QString::fromUtf8(line)); url.isValid())
                source.urls.append(url);
        });
    }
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
            else
                source.unreadFormats.append(QStringLiteral("application/x-qt-image"));
        } else if (const QByteArray bytes = mime.data(encoded); !bytes.isEmpty()) {
            source.data.append(bytes);
        } else {
            source.unreadFormats.append(encoded);
        }
    }
    if (mime.hasHtml()) {
        source.html = mime.html();
        if (source.html.isEmpty())
            source.unreadFormats.append(QStringLiteral("text/html"));
    }
    // Qt makes a text of the addresses when no text is offered, asking for the list once more,
    // and the X11 clipboard offers a list of addresses as text too: the same list is no note.
    const bool ownText = mime.hasFormat(QStringLiteral("text/plain")) || mime.hasFormat(QStringLiteral("text/plain;charset=utf-8"));
    if (mime.hasText() && (ownText || !mime.hasUrls())) {
        source.text = mime.text();
        if (source.text.isEmpty())
            source.unreadFormats.append(QStringLiteral("text/plain"));
        if (!uriList.isEmpty() && source.text.size() <= uriList.size()) {
            QString listText = QString::fromUtf8(uriList);
            if (QString(source.text).remove(QLatin1Char('\r')).trimmed() == listText.remove(QLatin1Char('\r')).trimmed())
                source.text.clear();
        }
    }
    return source;
}

bool LoadSource::isEmpty() const
{
    return refusedEntries == 0 && urls.isEmpty() && images.isEmpty() && data.isEmpty() && html.trimmed().isEmpty() && text.isEmpty();
}
