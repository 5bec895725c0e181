// Costs of the settings pages: building and showing a page of 300 setting rows (with the one
// label-width pass the rows share), and one search keystroke over a window of five such pages.
#include "BenchTiming.h"
#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "settingsui/CustomizeSettings.h"
#include "settingsui/CustomizeWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 300;
constexpr int kPages = 5;

// A page of every editor kind in turn, bound to its own settings.
CustomizeSettings* buildPage(int page, std::vector<std::unique_ptr<Setting>>& settings)
{
    auto* customize = new CustomizeSettings(nullptr, CustomizeSettings::AddStretch | CustomizeSettings::Scrollable);
    for (int i = 0; i < kRows; ++i) {
        // The page number keeps the names distinct: the timed pages use 100 to 104, the window's
        // pages 0 to 4.
        const QString name = QStringLiteral("Setting %1 of page %2").arg(i).arg(page);
        const QVariantMap label{{"label", QVariant::fromValue(TrString(QStringLiteral("Setting"), name))}};
        QVariant defaultValue;
        // The type of the default value varies the row: 0 gives a boolean, 1 an integer, 2 a
        // string, then again from 3.
        switch (i % 3) {
        case 0: defaultValue = false; break;
        case 1: defaultValue = i; break;
        default: defaultValue = name; break;
        }
        // The vector owns the setting and the page gets a bare pointer. Holding each one by
        // unique_ptr keeps that address valid when the vector grows.
        settings.push_back(std::make_unique<Setting>(name, defaultValue, 2, 0, QStringLiteral("Bench"), label));
        customize->addSetting(settings.back().get(), {});
    }
    return customize;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Sends Qt's standard paths to test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    // Set before the handler is constructed, so that the handler starts with the temporary file.
    SettingsHandler::setSettingsFilePath(dir.filePath(QStringLiteral("bench.ini")));
    SettingsHandler handler(QStringLiteral("2.1.0"));
    settingsHandler = &handler;
    ActionHandler actions(nullptr);
    ActionHandler::setInstance(&actions);

    // Declared ahead of the pages and the window, so the settings outlive the widgets that point
    // to them.
    std::vector<std::unique_ptr<Setting>> settings;
    {
        constexpr int rounds = 5;
        double total = 0;
        int passes = 0;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer timer;
            timer.start();
            std::unique_ptr<CustomizeSettings> page(buildPage(100 + r, settings));
            page->resize(600, 800);
            page->show();
            QApplication::processEvents();
            // Read before the page is destroyed at the end of the round, so tearing it down is not
            // counted.
            total += double(timer.nsecsElapsed()) / 1e6;
            passes += page->labelWidthPasses();
        }
        std::printf("page of %d setting rows, built and shown: %.2f ms (%.3f ms per row), label-width passes per page: %.1f\n",
                    kRows, total / rounds, total / rounds / kRows, double(passes) / rounds);
    }

    CustomizeWindow window(nullptr, TrString("MainFrame", "Settings"));
    for (int p = 0; p < kPages; ++p)
        window.addTab(buildPage(p, settings), TrString(QStringLiteral("Setting"), QStringLiteral("Page %1").arg(p)));
    window.resize(900, 700);
    window.show();
    QApplication::processEvents();
    const QStringList queries{QStringLiteral("s"), QStringLiteral("se"), QStringLiteral("set"), QStringLiteral("setting 1"),
                              QStringLiteral(":page 3"), QString()};
    // The 60 keystrokes go through the six queries ten times. Handling events inside the round
    // adds the layout and repaint work that a search leaves queued.
    const double perKeystroke = microsecondsPer(60, [&](int i) {
        window.setSearchText(queries.at(i % queries.size()));
        QApplication::processEvents();
    });
    std::printf("search keystroke over %d pages of %d rows: %.2f ms\n", kPages, kRows, perKeystroke / 1000.0);
    // The global pointer is cleared while actions still exists, since the local object is about to
    // be destroyed.
    ActionHandler::setInstance(nullptr);
    return 0;
}
