#include "widgets/HtmlBrowser.h"

#include "core/FileUtils.h"
#include "reading/RichTextLimits.h"
#include "widgets/DocumentPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <QtMath>

namespace {

// The payload of a data address ("data:[type][;base64],payload"); null when it is malformed.
QByteArray dataUrlPayload(const QUrl& url)
{
    const QString text = url.toString(QUrl::FullyEncoded);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return QByteArray();
    const QString header = text.mid(5, comma - 5);
    const QByteArray payload = QByteArray::fromPercentEncoding(text.mid(comma + 1).toLatin1());
    if (!header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return payload.isNull() ? QByteArray("") : payload;
    const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

QString resourcePath(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
        return QLatin1Char(':') + url.path();
    if (url.scheme().isEmpty() && url.path().startsWith(QLatin1String(":/")))
        return url.path();
    return QString();
}

} // namespace

HtmlBrowser::HtmlBrowser(const QString& html, QWidget* parent)
    : QTextBrowser(parent)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // External links go to the desktop through doSetSource, so they take the program's launcher.
    setOpenExternalLinks(false);
    setLineWrapMode(NoWrap);
    setSizeAdjustPolicy(AdjustToContents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    document()->setDocumentMargin(0);
    documentPictures = new DocumentPictures(document(), [this](const QUrl& name) { return resourceBytes(name); });
    documentPictures->registerHandler();
    connect(document(), &QTextDocument::documentLayoutChanged, documentPictures, &DocumentPictures::registerHandler);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!html.isEmpty())
        setHtml(html);
}

HtmlBrowser::~HtmlBrowser() = default;

void HtmlBrowser::setHtml(const QString& text)
{
    static const QRegularExpression whitespace(QStringLiteral("^\\s+|\\s+$|\\n|\\r"),
                                               QRegularExpression::MultilineOption);
    // The page may come from a server: measured before Qt parses it, and past the bounds shown as
    // its plain text. This browser loads the style sheets a page names, which the measure cannot
    // count, so a page that names one counts as past them; and it lays out its tables as they are.
    const QString excess =
        RichTextLimits::excess(text, RichTextLimits::LoadsNamedStyleSheets | RichTextLimits::LaysOutTables);
    if (!excess.isEmpty()) {
        qWarning().noquote() << QStringLiteral("A page holds %1: its text is shown without formatting.").arg(excess);
        bodyHtml = QStringLiteral("<p>") + RichTextLimits::plainText(text).toHtmlEscaped() + QStringLiteral("</p>");
        bodyHtml.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        rebuild();
        return;
    }
    bodyHtml = text;
    bodyHtml.remove(whitespace);
    rebuild();
}

void HtmlBrowser::setStyle(const QString& style)
{
    styleText = style;
    rebuild();
}

void HtmlBrowser::setStyleWrapping(bool wrap)
{
    wrapping = wrap;
    rebuild();
}

void HtmlBrowser::rebuild()
{
    // A page shown as it came (a server's own HTML) still takes the theme's rules, as the defaults
    // below its own.
    document()->setDefaultStyleSheet(wrapping ? QString() : styleText);
    if (wrapping)
        QTextBrowser::setHtml(QStringLiteral("<html><head><meta name=\"qrichtext\" content=\"1\" /><style "
                                             "type=\"text/css\">")
                              + styleText + QStringLiteral("</style></head>") + bodyHtml + QStringLiteral("</html>"));
    else
        QTextBrowser::setHtml(bodyHtml);
    updateGeometry();
}

QSize HtmlBrowser::sizeHint() const
{
    if (sizePolicy().horizontalPolicy() == QSizePolicy::Minimum)
        return minimumSizeHint();
    // Rounded up: a text cut short by a fraction of a pixel loses the edge of its last letter.
    return QSize(qCeil(document()->idealWidth()), qCeil(document()->size().height()));
}

void HtmlBrowser::setImages(const QHash<QUrl, QImage>& table)
{
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        if (!it->isNull())
            documentPictures->setPicture(it.key(), *it);
    }
}

QByteArray HtmlBrowser::resourceBytes(const QUrl& name) const
{
    // The HTML may come from a server: local files and the network are never read for it.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return dataUrlPayload(name);
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QVariant HtmlBrowser::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource) {
        // Every picture, also a background the layout draws itself, comes decoded within the
        // bounds: handed bytes, Qt would decode them here whatever their header claims.
        const QImage image = documentPictures->picture(name).image;
        return image.isNull() ? DocumentPictures::missingImage() : image;
    }
    const QByteArray bytes = resourceBytes(name);
    return bytes.isNull() ? QVariant() : QVariant(bytes);
}

void HtmlBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    // Web and mail addresses open on the desktop; only the program's own resources are navigated
    // to inside the browser, since every other address would show an empty page.
    const QString scheme = name.scheme().toLower();
    if (!resourcePath(name).isEmpty()) {
        QTextBrowser::doSetSource(name, type);
    } else if (scheme.isEmpty() && name.path().isEmpty() && name.hasFragment()) {
        scrollToAnchor(name.fragment());
    } else if (!scheme.isEmpty() && scheme != QLatin1String("file") && scheme != QLatin1String("data")) {
        openExternalUrl(name.toString());
    }
}

void HtmlBrowser::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QScrollBar* horizontal = horizontalScrollBar();
    const int dx = isRightToLeft() ? horizontal->maximum() - horizontal->value() : horizontal->value();
    const int dy = verticalScrollBar()->value();
    painter.translate(-dx, -dy);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.clip = QRectF(event->rect().translated(dx, dy));
    painter.setClipRect(context.clip);
    document()->documentLayout()->draw(&painter, context);
}

#include "moc_HtmlBrowser.cpp"
