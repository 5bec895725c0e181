// The comment editor: a cursor walk through a 2,000-paragraph formatted comment in the comment
// window, styled as the program styles it (the cost of one move with the toolbar update it brings,
// and the number of updates per turn of the event loop when several moves arrive in one turn), the
// same walk in an editor whose background is see-through, and refilling the font family list with
// the first opening of its pop-up.
#include "BenchTiming.h"
#include "actions/ActionHandler.h"
#include "core/SettingsHandler.h"
#include "editors/FontComboBox.h"
#include "editors/TextEdit.h"
#include "editors/TextEditInput.h"
#include "resources/ApplicationResources.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/FrameworkTheme.h"
#include "shell/ApplicationTheme.h"
#include "tools/CommentDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

QString formattedComment(int paragraphs)
{
    QString html;
    for (int i = 0; i < paragraphs; ++i) {
        switch (i % 6) {
        case 0:
            html += QStringLiteral("<p>Paragraph %1 with <b>bold</b>, <i>italic</i> and <span style=\"font-size:%2px; "
                                   "color:#%3\">sized, coloured</span> words.</p>")
                        .arg(i)
                        .arg(11 + i % 17)
                        .arg((i * 2654435761u) & 0xffffff, 6, 16, QLatin1Char('0'));
            break;
        case 1:
            html += QStringLiteral("<p align=\"center\"><a href=\"https://example.com/%1\">a link</a> and "
                                   "<u>underlined</u> text.</p>")
                        .arg(i);
            break;
        case 2:
            html += QStringLiteral("<ul><li>bullet %1</li></ul>").arg(i);
            break;
        case 3:
            html += QStringLiteral("<ol><li><span style=\"font-family:'DejaVu Serif'\">numbered %1</span></li></ol>")
                        .arg(i);
            break;
        case 4:
            html += QStringLiteral("<p style=\"background-color:#ffff00\"><s>struck</s> %1</p>").arg(i);
            break;
        default:
            html += QStringLiteral("<p align=\"justify\">Plain text of paragraph %1, long enough to wrap over more "
                                   "than one line in a comment editor of ordinary width.</p>")
                        .arg(i);
            break;
        }
    }
    return html;
}

// Counts the queued calls the editor receives: its toolbar updates.
class QueuedCallCounter : public QObject
{
public:
    int calls = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        return QObject::eventFilter(watched, event);
    }
};

void press(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// One move per turn, the toolbar update included; down through the comment, then back up. The
// best of three walks, in microseconds per move.
double walk(QWidget* input, int moves)
{
    QElapsedTimer timer;
    double best = 1e18;
    for (int run = 0; run < 3; ++run) {
        timer.restart();
        for (int i = 0; i < moves; ++i) {
            press(input, i < moves / 2 ? Qt::Key_Down : Qt::Key_Up);
            QApplication::processEvents();
        }
        best = std::min(best, double(timer.nsecsElapsed()) / 1000.0 / moves);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerApplicationResources();
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    SettingsHandler::setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
    SettingsHandler settings(QStringLiteral("2.1.0"));
    settingsHandler = &settings;
    ActionHandler handler(&app);
    ActionHandler::setInstance(&handler);

    // Styled as in the program: the framework's theme and the application's, which gives the comment
    // window's editor its opaque input background.
    ColorCustomizer theme(false, nullptr);
    registerFrameworkTheme(theme);
    ApplicationTheme::setupColors(theme);
    app.setStyleSheet(theme.activeStyleSheet());

    CommentDialog window(nullptr, nullptr, nullptr);
    window.resize(700, 600);
    TextEdit* editor = window.editor();
    window.show();
    mustHappen(QTest::qWaitForWindowExposed(&window), "the window's showing");

    QElapsedTimer timer;
    timer.start();
    editor->setHtml(formattedComment(2000));
    QApplication::processEvents();
    std::printf("loading a 2,000-paragraph comment: %.1f ms (%d blocks)\n", timer.nsecsElapsed() / 1e6,
                editor->document()->blockCount());

    TextEditInput* input = editor->input();
    input->setFocus();
    QueuedCallCounter counter;
    editor->installEventFilter(&counter);

    const int moves = 4000;
    const double best = walk(input, moves);
    std::printf("cursor walk, one move per turn: %.1f us per move (goal 1000), %.2f toolbar updates per move\n", best,
                double(counter.calls) / (3 * moves));

    // The same walk where the editor's background is see-through: the window's style gives it none.
    {
        QWidget plain;
        plain.resize(700, 600);
        auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, &plain);
        auto* seeThrough = new TextEdit(&plain);
        layout->addWidget(seeThrough);
        plain.show();
        mustHappen(QTest::qWaitForWindowExposed(&plain), "the plain window's showing");
        seeThrough->setHtml(formattedComment(2000));
        QApplication::processEvents();
        seeThrough->input()->setFocus();
        std::printf("cursor walk, see-through background: %.1f us per move\n", walk(seeThrough->input(), moves));
        window.activateWindow();
        input->setFocus();
        QApplication::processEvents();
    }

    // Moves that need no scrolling: along the first lines and back, one per turn.
    {
        QTextCursor top(editor->document());
        input->setTextCursor(top);
        QApplication::processEvents();
        timer.restart();
        for (int i = 0; i < 1000; ++i) {
            press(input, (i / 100) % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
            QApplication::processEvents();
        }
        std::printf("moves without scrolling, one per turn: %.1f us per move\n",
                    double(timer.nsecsElapsed()) / 1000.0 / 1000);
    }

    // Its parts: the move alone, and the toolbar update alone.
    timer.restart();
    for (int i = 0; i < moves; ++i)
        press(input, i < moves / 2 ? Qt::Key_Down : Qt::Key_Up);
    const double moveOnly = double(timer.nsecsElapsed()) / 1000.0 / moves;
    QApplication::processEvents();
    timer.restart();
    for (int i = 0; i < 500; ++i)
        editor->updateFormatState();
    const double updateOnly = double(timer.nsecsElapsed()) / 1000.0 / 500;
    std::printf("of which the move alone %.1f us, the toolbar update alone %.1f us\n", moveOnly, updateOnly);

    // Ten moves in one turn still bring one update.
    counter.calls = 0;
    const int turns = 200;
    for (int turn = 0; turn < turns; ++turn) {
        for (int i = 0; i < 10; ++i)
            press(input, Qt::Key_Right);
        QApplication::processEvents();
    }
    std::printf("ten moves per turn: %.2f toolbar updates per turn\n", double(counter.calls) / turns);

    // The font family list: refilling it, and the first opening of its pop-up.
    FontComboBox* box = editor->fontBox();
    double refill = 1e18;
    for (int run = 0; run < 5; ++run) {
        timer.restart();
        box->refreshFamilies();
        refill = std::min(refill, timer.nsecsElapsed() / 1e6);
    }
    FontComboBox fresh(&window);
    timer.restart();
    fresh.showPopup();
    QApplication::processEvents();
    const double firstOpen = timer.nsecsElapsed() / 1e6;
    fresh.hidePopup();
    timer.restart();
    fresh.showPopup();
    QApplication::processEvents();
    const double secondOpen = timer.nsecsElapsed() / 1e6;
    fresh.hidePopup();
    std::printf("font families: %d; refreshFamilies %.2f ms; first pop-up opening %.1f ms, second %.1f ms\n",
                box->count(), refill, firstOpen, secondOpen);
    return 0;
}
