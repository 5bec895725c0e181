// Cost of the action-state changes of one selection change on the canvas ("Has Selection",
// "Single Item Selected", "Single Image Selected"), with the view's own actions and 1,000 other
// registered actions.
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/SettingsHandler.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "tools/SlideshowControls.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds a canvas view with its overlay toolbars, registers 1,000 further actions in the same
// handler, and then flips three selection states together in each timed round. stateNamed finds
// those states by their name among the handler's direct children and gives null for a name that
// isn't there. The lookup has to come before the extra actions are created, because half of them
// take one of the states as their condition.
ActionState* stateNamed(ActionHandler& handler, const char* name)
{
    for (ActionState* s : handler.findChildren<ActionState*>(Qt::FindDirectChildrenOnly))
        if (s->name() == QLatin1String(name))
            return s;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The path is set before the SettingsHandler is constructed and points into the temporary
    // directory. That directory is declared earlier, so it is removed only after the settings
    // object is gone.
    SettingsHandler::setSettingsFilePath(dir.filePath(QStringLiteral("bench.ini")));
    SettingsHandler settings(QStringLiteral("2.1.0"));
    settingsHandler = &settings;
    auto* handler = new ActionHandler(&app);
    ActionHandler::setInstance(handler);
    CommandHandler history;
    GridHandler grid;

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* slideshow = new SlideshowControls(&window);
    auto* scene = new GraphicsScene(nullptr, &history, &grid);
    auto* view = new GraphicsView(scene, &window, &history, nullptr, nullptr, slideshow, nullptr, nullptr, nullptr,
                                  nullptr, &grid);
    layout->addWidget(view);
    view->createOverlayToolbars();

    // Other actions of the program: some watch the selection states too, as menus and toolbars do.
    ActionState* hasSelection = stateNamed(*handler, "Has Selection");
    ActionState* single = stateNamed(*handler, "Single Item Selected");
    ActionState* singleImage = stateNamed(*handler, "Single Image Selected");
    const char* categories[] = {"Window", "Images", "Notes", "Files", "Controls"};
    for (int i = 0; i < 1000; ++i) {
        // A quarter of the actions depend on hasSelection and a quarter on single; the other 500
        // keep the empty condition, and this loop ties none to singleImage.
        ActionCondition condition;
        if (i % 4 == 0)
            condition = ActionCondition(hasSelection, true);
        else if (i % 4 == 1)
            condition = ActionCondition(single, false);
        // Shortcuts repeat after 26 actions, so numbers 0 and 26 both get Ctrl+A.
        handler->createAction(QStringLiteral("Other %1").arg(i), TrString("Bench", "Other"), &window,
                              ActionBinding(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + i % 26)), TriggerAction),
                              condition, Action::Customizable, TrString("Action", categories[i % 5]));
    }
    // Shows the window and handles the pending events now, so that this work stays out of the
    // first samples.
    window.show();
    QCoreApplication::processEvents();

    const int rounds = 2000;
    std::vector<double> samples;
    samples.reserve(rounds);
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        // Even rounds set true and odd rounds false, so each round reverses the values set by the
        // one before.
        const bool on = i % 2 == 0;
        timer.start();
        hasSelection->setValue(on);
        single->setValue(on);
        singleImage->setValue(on);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Sorting turns positions into percentiles: of 2,000 samples, index 1000 is the median and
    // index 1980 the 99th percentile.
    std::sort(samples.begin(), samples.end());
    double sum = 0;
    for (double s : samples)
        sum += s;
    std::printf("selection change (3 state changes, %d actions registered): mean %.4f ms, median %.4f ms, "
                "p99 %.4f ms\n",
                int(handler->groupActions(QStringLiteral("All")).size()), sum / rounds, samples[rounds / 2],
                samples[rounds * 99 / 100]);
    // The handler is a child of app and is deleted with it, so the instance pointer is cleared
    // first.
    ActionHandler::setInstance(nullptr);
    return 0;
}
