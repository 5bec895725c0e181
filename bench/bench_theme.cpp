// Costs of the theme: rendering every style-sheet template with the active colours, and one
// restyle of a colour drag on the appearance page while 2,000 widgets are alive (the preview
// re-renders the templates and the application takes the new sheet).
#include "BenchTempRoot.h"
#include "BenchTiming.h"
#include "BenchWidgetCrowd.h"
#include "actions/ActionHandler.h"
#include "editors/ColorButton.h"
#include "editors/ColorSelector.h"
#include "resources/ApplicationResources.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/FrameworkTheme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <cstdio>

namespace {

constexpr int kWidgets = 2000;
constexpr int kDragSteps = 20;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    registerApplicationResources();
    BenchTempRoot settings;
    ActionHandler actions(nullptr);
    ActionHandler::setInstance(&actions);

    CustomizeWindow window(nullptr, TrString("Setting", "Settings"));
    auto* page = new ColorCustomizer(false, &window);
    registerFrameworkTheme(*page);
    // The application's roles and a second template of the same size as the framework's.
    page->addColor(Tr("Setting", "Item background"), QColor(17, 17, 17, 217), 50, -1);
    page->addColor(Tr("Setting", "Grid"), QColor(135, 135, 135), 51, 3);
    page->addStyleFile(QStringLiteral(":/yf/style.qss"));
    window.addTab(page, TrString("Setting", "Appearance"));
    QObject::connect(page, &ColorCustomizer::styleUpdated, &app, [&app](const QString& sheet) { app.setStyleSheet(sheet); });
    page->flushStyle();

    const QString sheet = page->activeStyleSheet();
    const double render = microsecondsPer(500, [page](int) { (void)page->activeStyleSheet(); });
    std::printf("render all templates (%lld characters): %.1f us\n", qlonglong(sheet.size()), render);

    QWidget crowd;
    fillWithKitWidgets(&crowd, kWidgets);
    crowd.show();
    window.show();
    QApplication::processEvents();

    // The drag: the selector previews each colour it passes; each preview is one restyle.
    page->colorButton(QStringLiteral("Primary"))->click();
    ColorSelector* selector = page->colorSelector();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kDragSteps; ++i) {
        selector->setSelectedColor(QColor::fromHsv((i * 17) % 360, 180, 200));
        page->flushStyle();
        QApplication::processEvents();
    }
    const double perRestyle = double(timer.nsecsElapsed()) / 1e6 / kDragSteps;
    std::printf("colour drag with %d widgets alive: %.1f ms a restyle\n", kWidgets + int(window.findChildren<QWidget*>().size()),
                perRestyle);
    selector->applyAndClose();
    return 0;
}
