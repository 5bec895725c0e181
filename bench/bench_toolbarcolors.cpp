// Live colour previews of the item toolbars over many items: one update of the colour selector over
// 100 and 500 selected notes (text colour and note background) and over 1,000 selected groups, and
// the commit that records the choice as one undo step. The first update of a choice also reads
// every note's state for the undo step; later ones only recolour. One update over 100 notes must fit
// in a frame (16 ms).
#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "core/SettingsHandler.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsTextItem.h"
#include "tools/GroupToolbar.h"
#include "tools/MultiNoteToolbar.h"
#include "widgets/OverlayLayoutProvider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
class BenchColorLayout : public OverlayLayoutProvider
{
public:
    QRect availableRect() override { return QRect(0, 0, 1200, 800); }
    QRect availableRect(int) override { return availableRect(); }
};

const QString noteHtml = QStringLiteral(
    "<p>Reference <b>note</b> %1 with <i>some</i> words</p>"
    "<p><span style=\"color:#3080c0\">a coloured line</span> and <u>an underlined one</u></p>"
    "<p><span style=\"background-color:#ffff00\">highlighted</span> text to finish</p>");

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Figures
{
    double first = 1e300;
    double next = 1e300;
    double commit = 1e300;
};

// Best of a few choices: the first update, a later update (with the notes laid out again, which is
// part of what the user waits for) and the commit.
template <typename Toolbar, typename Open, typename Settle>
Figures measure(Toolbar* toolbar, ColorSelectorCommandManager* manager, const Open& open, const Settle& settle)
{
    Figures best;
    for (int round = 0; round < 4; ++round) {
        open();
        ColorSelector* selector = manager->selector();
        QElapsedTimer timer;
        timer.start();
        // Colours no item has yet, or the selector would report no change.
        selector->setSelectedColor(QColor(200, 30 + round, 30));
        settle();
        best.first = std::min(best.first, msSince(timer));
        timer.restart();
        selector->setSelectedColor(QColor(30, 30, 200 - round));
        settle();
        best.next = std::min(best.next, msSince(timer));
        timer.restart();
        selector->applyAndClose();
        best.commit = std::min(best.commit, msSince(timer));
        QCoreApplication::processEvents();
    }
    (void)toolbar;
    return best;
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
    BenchColorLayout provider;
    CommandHandler history;
    history.setUndoLimit(1000);

    bool withinFrame = true;
    auto* notesBar = new MultiNoteToolbar(&window, &provider, &history);
    std::printf("%-22s %14s %14s %14s\n", "selection", "first (ms)", "next (ms)", "commit (ms)");
    for (int count : {100, 500}) {
        std::vector<std::unique_ptr<GraphicsTextItem>> notes;
        QList<GraphicsTextItem*> list;
        for (int i = 0; i < count; ++i) {
            auto note = std::make_unique<GraphicsTextItem>();
            note->ensureControl();
            note->setHtml(noteHtml.arg(i));
            note->document()->setTextWidth(300);
            note->document()->size();
            list.append(note.get());
            notes.push_back(std::move(note));
        }
        notesBar->setItems(list);
        const auto layOut = [&list] {
            for (GraphicsTextItem* note : std::as_const(list))
                note->document()->size();
        };
        for (auto [kind, name] : {std::pair{NoteToolbar::TextColor, "text colour"},
                                  std::pair{NoteToolbar::BackgroundColor, "note background"}}) {
            const NoteToolbar::ColorType type = kind;
            const Figures f = measure(notesBar, notesBar->colorSelector(),
                                      [notesBar, type] { notesBar->openColorSelector(type); }, layOut);
            std::printf("%4d notes, %-15s %10.2f %14.2f %14.2f\n", count, name, f.first, f.next, f.commit);
            if (count == 100 && std::max(f.first, f.next) > 16.0)
                withinFrame = false;
        }
        notesBar->hideToolbar();
        history.clear();
    }
    delete notesBar;

    auto* groupsBar = new GroupToolbar(&window, &history, &provider);
    std::vector<std::unique_ptr<GraphicsGroupItem>> groups;
    QList<GraphicsGroupItem*> groupList;
    for (int i = 0; i < 1000; ++i) {
        auto group = std::make_unique<GraphicsGroupItem>();
        if (i % 3)
            group->setColor(QColor::fromHsv(i % 360, 120, 200));
        groupList.append(group.get());
        groups.push_back(std::move(group));
    }
    groupsBar->setItems(groupList);
    const Figures g = measure(
        groupsBar, groupsBar->colorSelector(), [groupsBar] { groupsBar->colorAction()->trigger(); }, [] {});
    std::printf("%4d groups, %-14s %10.2f %14.2f %14.2f\n", 1000, "fill colour", g.first, g.next, g.commit);
    groupsBar->hideToolbar();
    delete groupsBar;

    std::printf("one update over 100 notes within 16 ms: %s\n", withinFrame ? "yes" : "NO");
    history.clear();
    ActionHandler::setInstance(nullptr);
    delete handler;
    settingsHandler = nullptr;
    return withinFrame ? 0 : 1;
}
