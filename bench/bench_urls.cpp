// Throughput of the web-address test and the image extraction from HTML, on generated pages and on
// near-miss texts (inputs that almost match, where a backtracking pattern would explode). Each
// input is measured at a quarter and at full size: linear time shows as the same MB/s.
#include "core/FileUtils.h"
#include "reading/HtmlUtils.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <malloc.h>

namespace {

QString generatedHtml(qsizetype bytes)
{
    QRandomGenerator random(7);
    QString html = QStringLiteral("<html><head><title>Board</title></head><body>\n");
    int n = 0;
    while (html.size() < bytes) {
        ++n;
        switch (random.bounded(6)) {
        case 0:
            html += QStringLiteral("<p>Some text about reference number %1, with a link to "
                                   "<a href=\"https://example.com/page%1.html\">page %1</a>.</p>\n")
                        .arg(n);
            break;
        case 1:
            html += QStringLiteral("<img class=\"photo\" src=\"/images/photo%1.jpg\" alt=\"Photo %1\">\n").arg(n);
            break;
        case 2:
            html += QStringLiteral("<img src=\"thumb%1.png\" srcset=\"thumb%1.png 320w, medium%1.png 800w, "
                                   "large%1.png 1600w\" sizes=\"100vw\">\n")
                        .arg(n);
            break;
        case 3:
            html += QStringLiteral("<div class=\"tile\" style=\"background-image: url('//cdn.example.com/bg%1.webp'); "
                                   "width: 200px\"></div>\n")
                        .arg(n);
            break;
        case 4:
            html += QStringLiteral("<img style=\"visibility: hidden\" src=\"pixel%1.gif\">\n").arg(n);
            break;
        default:
            html += QStringLiteral("<ul><li>item</li><li>another &amp; more</li></ul>\n");
            break;
        }
    }
    return html + QStringLiteral("</body></html>\n");
}

QString nearMissText(qsizetype bytes, int kind)
{
    QString text;
    switch (kind) {
    case 0: // a host and a long path that fails at its last character
        text = QStringLiteral("example.com/");
        while (text.size() < bytes - 1)
            text += QLatin1Char('a');
        return text + QLatin1Char('!');
    case 1: // many dots, then a character that no address may end with
        while (text.size() < bytes - 1)
            text += QStringLiteral("a.");
        return text + QLatin1Char('-');
    default: // image tags that never close their attribute
        while (text.size() < bytes)
            text += QStringLiteral("<img src=\"a b c d ");
        return text;
    }
}

template <typename Function>
double megabytesPerSecond(const QString& input, Function function, int* found)
{
    // Repeat small inputs so that each figure covers at least ~100 ms.
    QElapsedTimer timer;
    timer.start();
    int rounds = 0;
    do {
        *found = function(input);
        ++rounds;
    } while (timer.elapsed() < 100);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double megabytes = input.size() * sizeof(QChar) / 2.0 / (1024.0 * 1024.0) * rounds;
    return megabytes / seconds;
}

void report(const char* name, const QString& full, const QString& quarter, const std::function<int(const QString&)>& function)
{
    int foundQuarter = 0;
    int foundFull = 0;
    const double speedQuarter = megabytesPerSecond(quarter, function, &foundQuarter);
    const double speedFull = megabytesPerSecond(full, function, &foundFull);
    std::printf("%-46s %9.1f KB: %9.2f MB/s (%d)   %9.1f KB: %9.2f MB/s (%d)   full/quarter speed %.2f\n", name,
                quarter.size() / 1024.0, speedQuarter, foundQuarter, full.size() / 1024.0, speedFull, foundFull,
                speedFull / speedQuarter);
}

} // namespace

int main()
{
    // Keep the large temporary buffers (a 5 MB text is 10 MB of UTF-16, copied by the URL parser) on
    // the heap: fresh mappings for them on every call would measure page faults, not matching.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    const auto urls = [](const QString& text) { return int(imageUrlsFromHtml(text, QStringLiteral("https://example.com/dir/page.html")).size()); };
    const auto looksLike = [](const QString& text) { return int(looksLikeUrl(text)); };
    const auto svg = [](const QString& text) { return int(svgBlocksFromHtml(text).size()); };

    std::printf("Sizes in characters (1 character = 1 byte of the ASCII input); (n) = addresses found / answer.\n");
    const QString html = generatedHtml(5 * 1024 * 1024);
    const QString htmlQuarter = generatedHtml(5 * 1024 * 1024 / 4);
    report("imageUrlsFromHtml, generated HTML", html, htmlQuarter, urls);
    report("svgBlocksFromHtml, generated HTML", html, htmlQuarter, svg);
    report("looksLikeUrl, generated HTML", html, htmlQuarter, looksLike);
    // Most of this is the URL parser, whose working set leaves the CPU cache between 2.5 and 3 MB
    // of text; above that step it is linear again.
    report("looksLikeUrl, generated HTML (3 / 12 MB)", generatedHtml(12 * 1024 * 1024), generatedHtml(3 * 1024 * 1024),
           looksLike);

    const char* names[] = {"looksLikeUrl, near-miss long path", "looksLikeUrl, near-miss many dots",
                           "looksLikeUrl, near-miss unclosed tags"};
    for (int kind = 0; kind < 3; ++kind)
        report(names[kind], nearMissText(10 * 1024, kind), nearMissText(10 * 1024 / 4, kind), looksLike);
    const char* htmlNames[] = {"imageUrlsFromHtml, near-miss long path", "imageUrlsFromHtml, near-miss many dots",
                               "imageUrlsFromHtml, near-miss unclosed tags"};
    for (int kind = 0; kind < 3; ++kind)
        report(htmlNames[kind], nearMissText(10 * 1024, kind), nearMissText(10 * 1024 / 4, kind), urls);
    return 0;
}
