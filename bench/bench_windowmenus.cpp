// The main window's actions and menus: the whole window's construction, a build of its menus and the first opening of the main menu, which lays
// out and polishes its whole tree of submenus on the way (the target is under 50 ms).
#include "BenchTempRoot.h"
#include "actions/ActionHandler.h"
#include "core/LoggingHandler.h"
#include "transfer/LocalServer.h"
#include "shell/Application.h"
#include "resources/ApplicationResources.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "widgets/ContextMenu.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <vector>

constexpr int kWindows = 5;

// The window's own sections, timed where the window runs them.
struct MainWindowActionsBench
{
    static double openMainMenu(MainWindow& window)
    {
        QElapsedTimer timer;
        timer.start();
        MainWindowTestAccess::showContextMenu(window);
        QApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        MainWindowTestAccess::mainMenu(window)->hide();
        QApplication::processEvents();
        return ms;
    }
    // A second build of the two menus on the finished window: the cost of the menu section.
    static double buildMenus(MainWindow& window)
    {
        QElapsedTimer timer;
        timer.start();
        MainWindowTestAccess::setupMenus(window);
        return double(timer.nsecsElapsed()) / 1e6;
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    registerApplicationResources();
    BenchTempRoot settings;
    LoggingHandler logging;
    QThreadPool pool;
    // The program's options with none given: each window starts as a plain start would.
    QCommandLineParser parser;
    Application::declareOptions(parser);
    parser.parse({QStringLiteral("brimlow")});

    std::vector<double> constructions;
    std::vector<double> firstOpenings;
    std::vector<double> laterOpenings;
    std::vector<double> menuBuilds;
    for (int i = 0; i < kWindows; ++i) {
        ActionHandler actions(nullptr);
        ActionHandler::setInstance(&actions);
        LocalServer server(pool);
        QElapsedTimer timer;
        timer.start();
        auto* window = new MainWindow(server, pool, parser, logging);
        window->completeWindow();
        constructions.push_back(double(timer.nsecsElapsed()) / 1e6);
        window->show();
        QApplication::processEvents();
        firstOpenings.push_back(MainWindowActionsBench::openMainMenu(*window));
        laterOpenings.push_back(MainWindowActionsBench::openMainMenu(*window));
        menuBuilds.push_back(MainWindowActionsBench::buildMenus(*window));
        delete window;
        pool.waitForDone();
        ActionHandler::setInstance(nullptr);
    }
    for (auto* figures : {&constructions, &firstOpenings, &laterOpenings, &menuBuilds})
        std::sort(figures->begin(), figures->end());
    std::printf("whole window construction (with actions and menus): median %.1f ms\n",
                constructions[constructions.size() / 2]);
    std::printf("first opening of the main menu: median %.2f ms (worst %.2f ms; target under 50 ms)\n",
                firstOpenings[firstOpenings.size() / 2], firstOpenings.back());
    std::printf("building the main and title-bar menus: median %.2f ms\n", menuBuilds[menuBuilds.size() / 2]);
    std::printf("later opening of the main menu: median %.2f ms\n", laterOpenings[laterOpenings.size() / 2]);
    return 0;
}
