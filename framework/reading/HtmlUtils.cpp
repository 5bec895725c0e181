#include "reading/HtmlUtils.h"

#include "reading/ParsingDocument.h"
#include "reading/RichTextLimits.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <cstdlib>

namespace {

QStringList withoutDuplicates(const QStringList& list)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString& entry : list) {
        if (!seen.contains(entry)) {
            seen.insert(entry);
            result.append(entry);
        }
    }
    return result;
}

// The best candidate of a srcset attribute: the highest width or density descriptor, unless a
// candidate without descriptor follows, which is taken as the plain source.
QString chosenSrcsetCandidate(const QString& srcset)
{
    QString chosen;
    long best = 0;
    const QStringList candidates = srcset.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& candidate : candidates) {
        const QStringList parts = cleanUrlText(candidate).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        if (parts.size() == 1) {
            chosen = parts[0];
            continue;
        }
        const QByteArray descriptor = parts[1].toLatin1();
        const long value = std::strtol(descriptor.constData(), nullptr, 10);
        if (value > best) {
            best = value;
            chosen = parts[0];
        }
    }
    return chosen;
}

} // namespace

QString cleanUrlText(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('"'));
    result.remove(QLatin1Char('\''));
    result.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    result.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    result.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    result.remove(QStringLiteral("&quot;"));
    result.remove(QStringLiteral("&#xA;"));
    return result;
}

QString resolveUrl(const QString& link, const QString& baseUrl)
{
    const QUrl base(baseUrl, QUrl::TolerantMode);
    const QString cleaned = cleanUrlText(link);
    if (cleaned.startsWith(QLatin1String("data:")) || cleaned.startsWith(QLatin1String("http")))
        return cleaned;
    if (cleaned.startsWith(QLatin1String("//"))) {
        if (base.isValid() && !base.scheme().isEmpty())
            return base.scheme() + QLatin1Char(':') + cleaned;
        return QStringLiteral("http:") + cleaned;
    }
    // An address with a scheme of its own is absolute whatever the page: "file:" or "qrc:" must
    // stay recognisable as such, not become a path on the page's server.
    if (!base.isValid() || !QUrl(cleaned).scheme().isEmpty())
        return cleaned;
    // The page's own port stays: its images are served where the page was. Credentials in the
    // page's address are not carried into the addresses of its images.
    QString host = base.host(QUrl::FullyDecoded);
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    QString origin = base.scheme() + QStringLiteral("://") + host;
    if (base.port() != -1)
        origin += QLatin1Char(':') + QString::number(base.port());
    if (cleaned.startsWith(QLatin1Char('/')))
        return origin + cleaned;
    // The folder of the page: its path up to the last slash. A page without a path lies in the
    // root folder.
    const QString path = base.path(QUrl::FullyDecoded);
    const qsizetype lastSlash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = lastSlash < 0 ? QStringLiteral("/") : path.left(lastSlash + 1);
    return origin + folder + cleaned;
}

QStringList imageUrlsFromHtml(const QString& html, const QString& baseUrl)
{
    static const QRegularExpression imageWithSrc(QStringLiteral("<\\s*?img[^>]*?src=\\\"(.*?)\\\".*?>"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hiddenStyle(QStringLiteral("style\\=\\\".*visibility[^\\;|^>]*?:\\s*hidden"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression imageWithSrcset(QStringLiteral("<\\s*?img[^>]*?srcset=\\\"(.*?)\\\""),
                                                    QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression background(QStringLiteral("background[^\\;|^>]*?url\\((.*?)\\)"),
                                               QRegularExpression::CaseInsensitiveOption);

    QStringList urls;
    for (auto it = imageWithSrc.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString whole = match.captured(0);
        // Images with a srcset are taken from it below, with their best resolution.
        if (whole.contains(QLatin1String("srcset=\"")))
            continue;
        if (hiddenStyle.match(whole).hasMatch())
            continue;
        urls.append(resolveUrl(match.captured(1), baseUrl));
    }
    for (auto it = imageWithSrcset.globalMatch(html); it.hasNext();) {
        const QString chosen = chosenSrcsetCandidate(it.next().captured(1));
        // A srcset without any usable candidate names no image; resolving the empty text would
        // list the page's folder as one.
        if (!chosen.isEmpty())
            urls.append(resolveUrl(chosen, baseUrl));
    }
    for (auto it = background.globalMatch(html); it.hasNext();)
        urls.append(resolveUrl(it.next().captured(1), baseUrl));
    return withoutDuplicates(urls);
}

QStringList svgBlocksFromHtml(const QString& html)
{
    static const QRegularExpression svgBlock(QStringLiteral("<svg([\\s\\S]*?)<\\/svg>"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList blocks;
    for (auto it = svgBlock.globalMatch(html); it.hasNext();)
        blocks.append(it.next().captured(0));
    return withoutDuplicates(blocks);
}

QString unlinkDeadLinks(const QString& html)
{
    static const QRegularExpression anchor(QStringLiteral("<a\\s+href\\s*=\\s*(\"([^\"]*)\"|'([^']*)')[^>]*>(.*?)</a\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    QString result;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& match : anchor.globalMatch(html)) {
        const QString href = (match.capturedLength(2) > 0 ? match.captured(2) : match.captured(3)).trimmed();
        const QUrl url(href);
        const bool leads = href.startsWith(QLatin1String(":/")) || href.startsWith(QLatin1Char('#'))
                           || (!href.isEmpty() && url.isValid() && !url.scheme().isEmpty());
        if (leads)
            continue;
        result += html.mid(last, match.capturedStart() - last) + match.captured(4);
        last = match.capturedEnd();
    }
    return last == 0 ? html : result + html.mid(last);
}

QString textAndLinksHtml(const QString& html)
{
    // Measured before Qt parses it: past the bounds only its plain text is shown.
    if (!RichTextLimits::excess(html).isEmpty()) {
        QString text = RichTextLimits::plainText(html).toHtmlEscaped();
        text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        return text;
    }
    // Parsed only, never laid out: no picture is decoded here either.
    ParsingDocument document;
    document.setHtml(html);
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat())
                continue;
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter);
            if (text.isEmpty())
                continue;
            text = text.toHtmlEscaped();
            text.replace(QChar::LineSeparator, QStringLiteral("<br>"));
            if (format.fontWeight() >= QFont::Bold)
                text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
            if (format.fontItalic())
                text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
            const bool link = format.isAnchor() && !format.anchorHref().isEmpty();
            if (format.fontUnderline() && !link)
                text = QStringLiteral("<u>") + text + QStringLiteral("</u>");
            if (link)
                text = QStringLiteral("<a href=\"") + format.anchorHref().toHtmlEscaped() + QStringLiteral("\">") + text
                    + QStringLiteral("</a>");
            line += text;
        }
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(QStringLiteral("<br>"));
}

QString plainTextFromHtml(const QString& html)
{
    if (!RichTextLimits::excess(html).isEmpty())
        return RichTextLimits::plainText(html);
    ParsingDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString shownAsPlainText(const QString& text)
{
    // The escaped text passes for rich text itself as soon as it holds "&lt;" before its first
    // line break, which is where a tag made it pass before.
    return Qt::mightBeRichText(text) ? text.toHtmlEscaped() : text;
}
