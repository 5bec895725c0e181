// The note editing toolbar over large notes: one format refresh (the controls read from the format
// at the cursor) and one live text-colour preview over the whole text, for notes of 1,000 and 5,000
// paragraphs of mixed formatting. A preview at 1,000 paragraphs must fit in a frame (16 ms).
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "core/SettingsHandler.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "editors/TextEditControl.h"
#include "scene/GraphicsTextItem.h"
#include "tools/NoteEditingToolbar.h"
#include "widgets/OverlayLayoutProvider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>

namespace {
// Measures how long the note toolbar takes to refresh its controls and to preview a text colour.
// The main function builds what the toolbar needs by hand: settings in a temporary folder, two
// action states from a handler, a window, and a layout provider whose fixed area matches that
// window. For each size it fills a new note, shows the toolbar on it, times the event loop after
// each cursor key, then times colours set in the selector. Only the preview at 1,000 paragraphs
// decides the exit code.
class BenchLayoutProvider : public OverlayLayoutProvider
{
public:
    QRect availableRect() override { return QRect(0, 0, 1200, 800); }
    QRect availableRect(int) override { return availableRect(); }
};

// The remainder of i by 4 picks the format, so neighbouring paragraphs always differ and 1,000
// paragraphs hold 250 of each kind. Paragraph 6, for instance, is a list item, since 6 % 4 is 2.
QString paragraphs(int count)
{
    QString html;
    for (int i = 0; i < count; ++i) {
        switch (i % 4) {
        case 0:
            html += QStringLiteral("<p>Paragraph %1 with <b>bold</b> and <i>italic</i> words.</p>").arg(i);
            break;
        case 1:
            html += QStringLiteral("<p style=\"text-align:center\"><span style=\"color:#3080c0\">Coloured line "
                                   "%1</span></p>")
                        .arg(i);
            break;
        case 2:
            html += QStringLiteral("<ul><li><span style=\"font-size:18px\">list item %1</span></li></ul>").arg(i);
            break;
        default:
            html += QStringLiteral("<p><span style=\"background-color:#ffff00\">highlighted %1</span> "
                                   "<u>underlined</u></p>")
                        .arg(i);
            break;
        }
    }
    return html;
}

// Hands the key straight to the note's control, with no need for window focus. The control must
// exist by then, hence the earlier call to ensureControl().
void press(GraphicsTextItem* note, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    note->control()->processEvent(&event, QPointF(), nullptr);
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    SettingsHandler::setSettingsFilePath(folder.filePath(QStringLiteral("bench.ini")));
    SettingsHandler settings(QStringLiteral("1.0.0"));
    settingsHandler = &settings;
    auto* handler = new ActionHandler(nullptr);
    ActionHandler::setInstance(handler);
    QWidget window;
    window.resize(1200, 800);
    window.show();
    BenchLayoutProvider provider;
    ActionState* editing = handler->createActionState(QStringLiteral("Editing Text"), true);
    auto* conflict =
        handler->createActionState<ConflictingBindingsActionState>(QStringLiteral("Editing Text Conflict"), true);
    auto* toolbar = new NoteEditingToolbar(&window, nullptr, &provider, editing, conflict, nullptr, nullptr);

    bool withinFrame = true;
    std::printf("%-12s %16s %16s\n", "paragraphs", "refresh (ms)", "preview (ms)");
    for (int count : {1000, 5000}) {
        GraphicsTextItem note;
        note.ensureControl();
        note.setHtml(paragraphs(count));
        note.document()->setTextWidth(400);
        // Asking for the size forces the layout now, so that the first timed refresh does not pay
        // for it.
        note.document()->size();
        toolbar->show(&note);
        QCoreApplication::processEvents();

        double refresh = 1e300;
        // The keys alternate between start and end, so that from the second round on the cursor
        // has a real distance to travel.
        for (int round = 0; round < 5; ++round) {
            // A cursor move queues one refresh; the event loop runs it.
            press(&note, round % 2 ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
            QElapsedTimer timer;
            timer.start();
            QCoreApplication::processEvents();
            refresh = std::min(refresh, timer.nsecsElapsed() / 1e6);
        }

        note.selectAll();
        QCoreApplication::processEvents();
        toolbar->openColorSelector(NoteToolbar::TextColor);
        ColorSelector* selector = toolbar->colorSelector()->selector();
        double preview = 1e300;
        double applyOnly = 1e300;
        const QColor colors[] = {QColor(200, 30, 30), QColor(30, 200, 30), QColor(30, 30, 200), QColor(90, 90, 90)};
        for (int round = 0; round < 8; ++round) {
            QElapsedTimer timer;
            timer.start();
            selector->setSelectedColor(colors[round % 4]);
            // The timer runs on into the layout, so the preview time includes this part. The two
            // minima may come from different rounds: with 6 + 5 ms and 7 + 3 ms, the line printed
            // below shows 6 for the change, 10 for the preview and 4 for the layout.
            applyOnly = std::min(applyOnly, timer.nsecsElapsed() / 1e6);
            note.document()->size(); // the new layout is part of what the user waits for
            preview = std::min(preview, timer.nsecsElapsed() / 1e6);
        }
        selector->applyAndClose();
        QCoreApplication::processEvents();
        // The note ends with this pass of the loop while the toolbar lives on, so the toolbar is
        // hidden first.
        toolbar->hideToolbar();

        std::printf("%-12d %16.2f %16.2f   (of which the format change %.2f, the layout %.2f)\n", count, refresh,
                    preview, applyOnly, preview - applyOnly);
        if (count == 1000 && preview > 16.0)
            withinFrame = false;
    }
    std::printf("preview at 1,000 paragraphs within 16 ms: %s\n", withinFrame ? "yes" : "NO");
    // The toolbar goes before the handler that created the action states it was given.
    delete toolbar;
    ActionHandler::setInstance(nullptr);
    delete handler;
    settingsHandler = nullptr;
    return withinFrame ? 0 : 1;
}
