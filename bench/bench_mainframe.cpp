// One full restyle of the main window: the main frame applies a new style sheet while 2,000
// widgets are alive, an eighth of them hidden. Every theme change and every step of an opacity or
// colour drag pays it.
#include "BenchTempRoot.h"
#include "BenchWidgetCrowd.h"
#include "actions/ActionHandler.h"
#include "resources/ApplicationResources.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/MainFrame.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidgets = 2000;
constexpr int kRestyles = 20;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    registerApplicationResources();
    BenchTempRoot settings;
    ActionHandler actions(nullptr);
    ActionHandler::setInstance(&actions);

    QWidget window;
    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, &window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new MainFrame(&window);
    layout->addWidget(frame);
    frame->setupUi(&window, TrString("Bench", "Board"));
    frame->setupTheme();
    ColorCustomizer* page = frame->appearancePage();

    auto* crowd = new QWidget();
    fillWithKitWidgets(crowd, kWidgets, 8);
    frame->contentBoxLayout()->addWidget(crowd);
    window.resize(1600, 1000);
    window.show();
    QApplication::processEvents();

    const QString dark = page->styleSheetForPreset(QStringLiteral("Dark"));
    const QString light = page->styleSheetForPreset(QStringLiteral("Light"));
    // The restyle itself, and with the repaint and relayout it brings on the next pass.
    std::vector<double> restyles;
    std::vector<double> totals;
    for (int i = 0; i < kRestyles; ++i) {
        QElapsedTimer timer;
        timer.start();
        frame->applyStyleSheet(i % 2 ? dark : light);
        restyles.push_back(double(timer.nsecsElapsed()) / 1e6);
        QApplication::processEvents();
        totals.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(restyles.begin(), restyles.end());
    std::sort(totals.begin(), totals.end());
    std::printf("full restyle of a main frame with %d widgets alive: median %.1f ms (worst %.1f ms); "
                "with the repaint: median %.1f ms (worst %.1f ms)\n",
                int(QApplication::allWidgets().size()), restyles[restyles.size() / 2], restyles.back(),
                totals[totals.size() / 2], totals.back());
    return 0;
}
