// The note text engine: paste with clean-up of large mixed-format HTML (the time per 100 KB must
// stay flat from 250 KB to 1 MB), and the cost of one key typed at the end of a 5,000-paragraph
// note through the event entry, in a paragraph and in a list item.
#include "editors/TextEditControl.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTextDocument>
#include <cstdio>

namespace {

// Times a text control on its own, with no scene or toolbar around it. For pasting, generated HTML
// goes through the clipboard into an empty control, at two sizes whose times per 100 KB can be
// compared. For typing, a long plain note is laid out first, then 2,000 identical key events go in
// at its end, and a one-paragraph note gives the baseline. The figures are only printed: the
// program returns 0 whatever they are.
QString mixedHtml(qsizetype bytes)
{
    // The fixed seed makes every run build the same text, and the larger document starts with the
    // same blocks as the smaller one.
    QRandomGenerator random(17);
    QString html = QStringLiteral("<html><body>\n");
    int n = 0;
    // The length is tested before each block, so the text ends somewhat past the size asked for;
    // the caller therefore divides by the real length.
    while (html.size() < bytes) {
        ++n;
        switch (random.bounded(8)) {
        case 0:
            // The size falls between 8 and 17 pt. The colour is padded to six hexadecimal digits,
            // so 255 becomes 0000ff.
            html += QStringLiteral("<p>Plain paragraph %1 with <b>bold</b>, <i>italic</i> and "
                                   "<span style=\"font-size:%2pt; color:#%3\">sized, coloured</span> words.</p>\n")
                        .arg(n)
                        .arg(8 + random.bounded(10))
                        .arg(random.bounded(0xffffff), 6, 16, QLatin1Char('0'));
            break;
        case 1:
            html += QStringLiteral("<h%1>Heading %2</h%1>\n").arg(1 + random.bounded(4)).arg(n);
            break;
        case 2:
            html += QStringLiteral("<ul><li>first item %1</li><li><u>second</u> item</li>"
                                   "<li><a href=\"https://example.com/%1\">a link</a></li></ul>\n")
                        .arg(n);
            break;
        case 3:
            html += QStringLiteral("<p>Image <img src=\"data:image/png;base64,iVBORw0KGgo=\" width=\"8\" "
                                   "height=\"8\"> inside text %1.</p>\n")
                        .arg(n);
            break;
        case 4:
            html += QStringLiteral("<table border=\"1\"><tr><td>cell %1</td><td>cell</td></tr>"
                                   "<tr><td>cell</td><td><s>struck</s></td></tr></table>\n")
                        .arg(n);
            break;
        case 5:
            html += QStringLiteral("<pre>preformatted   line %1\n    indented line</pre>\n").arg(n);
            break;
        case 6:
            html += QStringLiteral("<p style=\"background-color:#ffff00\"><font size=\"5\">old font %1</font> "
                                   "<span style=\"font-size:14px\">pixel sized</span></p>\n")
                        .arg(n);
            break;
        default:
            html += QStringLiteral("<ol><li><span style=\"font-size:11pt\">numbered %1</span></li></ol>\n").arg(n);
            break;
        }
    }
    return html + QStringLiteral("</body></html>\n");
}

double pasteMilliseconds(const QString& html)
{
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        // The clipboard takes ownership of the data, so each round allocates its own and nothing
        // is deleted here.
        auto* data = new QMimeData;
        data->setHtml(html);
        QGuiApplication::clipboard()->setMimeData(data);
        // A new control each round, so that no paste lands in text left by the one before.
        TextEditControl control(nullptr);
        control.document()->setTextWidth(600);
        QElapsedTimer timer;
        timer.start();
        control.paste();
        control.document()->size(); // the layout is part of what the user waits for
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void press(TextEditControl& control, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    control.processEvent(&event, QPointF(), nullptr);
}

// The note holds the given number of paragraphs plus a last one without a line break, where the
// typing happens; with 0 only that last one remains. Building, first layout, cursor move and list
// style all come before the timer starts.
double microsecondsPerKey(bool inList, int key, const QString& text, int paragraphs = 5000)
{
    TextEditControl control(nullptr);
    control.document()->setTextWidth(400);
    QString plain;
    for (int i = 0; i < paragraphs; ++i)
        plain += QStringLiteral("Paragraph %1 of a long note, with some words to wrap.\n").arg(i);
    plain += QStringLiteral("last");
    control.setPlainText(plain);
    control.document()->size();
    press(control, Qt::Key_End, QString(), Qt::ControlModifier);
    if (inList)
        control.setListStyle(1);
    const int keys = 2000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < keys; ++i)
        press(control, key, text);
    // Brings any layout still pending into the measured time. A total of 40,000,000 ns is 40,000
    // us, or 20 us for each of the 2,000 keys.
    control.document()->size();
    return timer.nsecsElapsed() / 1e3 / keys;
}

} // namespace

int main(int argc, char** argv)
{
    // A platform chosen in the environment is kept. The default must be set before QApplication is
    // constructed, as that is when the platform is loaded.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::printf("Paste with clean-up of mixed-format HTML (best of 3, including layout):\n");
    for (const qsizetype size : {qsizetype(250 * 1024), qsizetype(1024 * 1024)}) {
        const QString html = mixedHtml(size);
        const double ms = pasteMilliseconds(html);
        // For 256,000 characters the divisor is 2.5, so a paste of 50 ms prints as 20 ms per 100
        // KB.
        std::printf("  %7.1f KB: %9.1f ms, %7.2f ms per 100 KB\n", html.size() / 1024.0, ms,
                    ms / (html.size() / (100.0 * 1024)));
    }
    std::printf("One key at the end of a 5,000-paragraph note through processEvent (2,000 keys):\n");
    std::printf("  letter, paragraph: %8.1f us per key\n", microsecondsPerKey(false, Qt::Key_A, QStringLiteral("a")));
    std::printf("  letter, list item: %8.1f us per key\n", microsecondsPerKey(true, Qt::Key_A, QStringLiteral("a")));
    std::printf("  space,  paragraph: %8.1f us per key\n", microsecondsPerKey(false, Qt::Key_Space, QStringLiteral(" ")));
    std::printf("  space,  list item: %8.1f us per key\n", microsecondsPerKey(true, Qt::Key_Space, QStringLiteral(" ")));
    // The typed paragraph grows just as in the long note, so the difference from the first figure
    // is the cost of the 5,000 paragraphs above it.
    std::printf("  letter, paragraph of a one-paragraph note (baseline): %8.1f us per key\n",
                microsecondsPerKey(false, Qt::Key_A, QStringLiteral("a"), 0));
    return 0;
}
