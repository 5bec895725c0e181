// Costs of one query keystroke in the command palette over 1,000 rows, a tenth of them 200 repeated
// letters long: the fuzzy matcher alone, and the palette's whole update with filtering and
// re-sorting.
#include "BenchTiming.h"
#include "actions/ActionHandler.h"
#include "settingsui/CommandPalette.h"
#include "settingsui/FuzzyMatch.h"
#include "settingsui/FuzzyPattern.h"
#include "widgets/LineEdit.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Test mode sends the standard paths to separate test locations, away from the user's own
    // files. It is switched on before the handler and the palette exist.
    QStandardPaths::setTestModeEnabled(true);
    ActionHandler handler(nullptr);
    ActionHandler::setInstance(&handler);
    QWidget window;
    window.resize(800, 600);
    window.show();

    static const char* const words[] = {"Open",   "Save",  "Export", "Image",   "Board", "Group", "Note",
                                        "Select", "Align", "Zoom",   "Rotate", "Flip",  "Crop",  "Color"};
    QList<QByteArray> texts;
    for (int i = 0; i < 1000; ++i) {
        // The three words follow the digits of i in base 14, so the combinations don't repeat
        // below 2,744. Row 200 has the digits 4, 0 and 1 and reads "Board Open Save 200".
        QString text = i % 10 == 9 ? QString(200, QLatin1Char("aesn"[i % 4]))
                                   : QStringLiteral("%1 %2 %3 %4")
                                         .arg(QLatin1String(words[i % 14]), QLatin1String(words[(i / 14) % 14]),
                                              QLatin1String(words[(i / 196) % 14]))
                                         .arg(i);
        // Converted here so that the matcher's time leaves out the encoding.
        texts.append(text.toUtf8());
        // Padded to four digits, so row 7 is "Palette action 0007" and each action has its own
        // name.
        const QString name = QStringLiteral("Palette action %1").arg(i, 4, 10, QLatin1Char('0'));
        handler.createAction(name, TrString("", text), &window, ActionBinding(QKeySequence(), TriggerAction), ActionCondition(),
                             Action::Customizable, TrString("", "General"));
    }

    static const char* const queries[] = {"s", "sa", "sav", "save", "save ", "save i", "save im", "save ima",
                                          "aaaa", "zoom no"};
    // Must not exceed the number of queries, since the round's index picks the query. With ten of
    // each, the mean covers every query once.
    constexpr int rounds = 10;
    const double matcher = microsecondsPer(rounds, [&](int i) {
        // Built once per keystroke and reused for all rows, so its cost is part of the figure.
        FuzzyPattern pattern(queries[i]);
        int total = 0;
        for (const QByteArray& text : texts)
            total += fuzzyMatch(pattern, text).score;
        // Using the sum keeps the optimiser from dropping the matching as work without a result.
        if (total < 0)
            std::printf("impossible\n");
    });
    std::printf("fuzzy matcher, one keystroke over 1000 rows: %.3f ms\n", matcher / 1000.0);

    CommandPalette palette(&window);
    palette.open();
    QApplication::processEvents();
    const double update = microsecondsPer(rounds, [&](int i) {
        // Each query differs from the one before it, so every round really changes the text.
        palette.queryField()->setText(QString::fromLatin1(queries[i]));
    });
    std::printf("palette update with re-sorting, one keystroke over 1000 rows: %.3f ms\n", update / 1000.0);
    // The handler is a local object, so the global instance is cleared before it goes out of
    // scope.
    ActionHandler::setInstance(nullptr);
    return 0;
}
