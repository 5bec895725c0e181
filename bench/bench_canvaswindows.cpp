// The comment window opened on a long formatted comment, until it is shown and painted, and the
// organise menu's first showing, each from a fresh window.
#include "BenchTiming.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "core/SettingsHandler.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "tools/CommentDialog.h"
#include "tools/OrganizeMenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Paragraphs in turn bold, italic, coloured, linked and listed.
QString formattedComment(int paragraphs)
{
    QString html;
    // Each paragraph's markup stays below 120 characters, so the string grows to its full length
    // without reallocating: 2,000 paragraphs reserve 240,000 characters.
    html.reserve(paragraphs * 120);
    for (int i = 0; i < paragraphs; ++i) {
        // The remainder picks the format: paragraph 7 gives 2, a coloured one. 2,000 paragraphs
        // hold 400 of each kind.
        switch (i % 5) {
        case 0: html += QStringLiteral("<p><b>Heading %1</b> and plain words after it</p>").arg(i); break;
        case 1: html += QStringLiteral("<p><i>Slanted line %1</i> with <u>underlined</u> parts</p>").arg(i); break;
        case 2: html += QStringLiteral("<p><span style=\"color:#c04020\">Coloured %1</span> text</p>").arg(i); break;
        // One arg() call replaces both %1 markers with the same number.
        case 3: html += QStringLiteral("<p>See <a href=\"https://example.org/%1\">reference %1</a></p>").arg(i); break;
        default: html += QStringLiteral("<ul><li>List entry %1</li></ul>").arg(i); break;
        }
    }
    return html;
}

// Shows the widget and paints it once, as the window system would on showing.
void showAndPaint(QWidget* widget)
{
    widget->show();
    // Events still pending from the showing are handled first, so the image below is made in the
    // size the widget has after them.
    QCoreApplication::processEvents();
    QImage target(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&target);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // The path is set before the handler is constructed. The folder is declared ahead of the
    // handler and so is removed only after the handler is gone.
    SettingsHandler::setSettingsFilePath(folder.filePath(QStringLiteral("bench.ini")));
    SettingsHandler settings(QStringLiteral("1.0.0"));
    // The global pointer refers to a local object, so it is valid only until main returns.
    settingsHandler = &settings;
    ActionHandler handler(&app);
    ActionHandler::setInstance(&handler);

    CommandHandler history;
    GridHandler grid;
    GraphicsScene scene(nullptr, &history, &grid);
    auto* item = new GraphicsGroupItem();
    item->setId(1);
    item->setName(QStringLiteral("board"));
    item->setComment(formattedComment(2000));
    scene.addItem(item, false);

    QWidget host;
    host.resize(1200, 900);
    host.show();
    // Far above any real time, so the first run replaces it.
    double best = 1e12;
    for (int run = 0; run < 5; ++run) {
        // The dialog is constructed before the timer starts: the figure covers loading the
        // comment, showing and painting, but not the construction. The menu further down is timed
        // with its construction.
        auto* dialog = new CommentDialog(&host, &scene, &history);
        dialog->resize(600, 500);
        QElapsedTimer timer;
        timer.start();
        dialog->showComment(item);
        showAndPaint(dialog);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        // Deleted after the time is read, so that the next run starts from a new dialog and the
        // destruction is not measured.
        delete dialog;
    }
    std::printf("comment window on a 2,000-paragraph formatted comment, until shown and painted: %.1f ms (best of 5)\n",
                best);

    QObject owner;
    // The actions are registered under these names before the first menu is built, and outside its
    // timing.
    for (const char* name : {"Send To Back", "Send To Front", "Optimal", "By Name", "By Addition", "Left", "Top", "Right",
                             "Bottom", "Distribute Horizontal", "Distribute Vertical", "Height", "Width", "Size",
                             "Normalize Area", "Normalize Scale", "Stack"})
        handler.createAction(QString::fromLatin1(name), TrString("Action", name), &owner, ActionBinding(TriggerAction),
                             ActionCondition(), Action::ActionFlags(), TrString());
    auto* anchor = new QWidget(&host);
    // Centred horizontally in the 1200 wide host (580 + 20 = 600) and near its lower edge.
    anchor->setGeometry(580, 800, 40, 40);
    anchor->show();
    best = 1e12;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Each run builds a new menu inside the timed part, so all five measure a first showing
        // and none reuses an earlier menu.
        auto* menu = new OrganizeMenu(&host);
        menu->showFor(anchor, anchor, 0);
        QCoreApplication::processEvents();
        QImage target(menu->size(), QImage::Format_ARGB32_Premultiplied);
        menu->render(&target);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        delete menu;
    }
    std::printf("organize menu, built and shown the first time: %.2f ms (best of 5)\n", best);
    return 0;
}
