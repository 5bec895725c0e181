// Costs of the key-binding tab: building it over 100, 400 and 1,000 registered actions (the time
// per action should stay flat), one search keystroke over 1,000 actions and the reload that follows
// an outside change of the stored bindings, over 400 actions.
#include "BenchTiming.h"
#include "actions/ActionHandler.h"
#include "core/SettingsHandler.h"
#include "settingsui/KeyBinder.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// Actions in ten categories, every one with its own binding (letters and digits with modifiers);
// each block of 360 has its own parent, so that equal bindings of two blocks never meet.
void createActions(ActionHandler& handler, QObject* owner, int count)
{
    static const char* const modifiers[] = {"Ctrl+", "Alt+", "Shift+", "Ctrl+Shift+", "Ctrl+Alt+", "Alt+Shift+",
                                            "Ctrl+Alt+Shift+", "Meta+", "Meta+Shift+", "Meta+Ctrl+"};
    static const QString keys = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Bench action %1").arg(i, 4, 10, QLatin1Char('0'));
        const QString sequence = QString::fromLatin1(modifiers[(i / keys.size()) % 10]) + keys.at(i % keys.size());
        const ActionBinding binding(QKeySequence::fromString(sequence), Qt::NoButton, Qt::WindowShortcut,
                                    TriggerAction);
        QObject* parent = owner->findChild<QObject*>(QString::number(i / 360));
        if (!parent) {
            parent = new QObject(owner);
            parent->setObjectName(QString::number(i / 360));
        }
        handler.createAction(name, TrString("", name), parent, binding, ActionCondition(), Action::Customizable,
                             TrString("", QStringLiteral("Category %1").arg(i % 10)));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    SettingsHandler::setSettingsFilePath(dir.filePath(QStringLiteral("bench.ini")));
    SettingsHandler settings(QStringLiteral("2.1.0"));
    settingsHandler = &settings;

    // The first tab pays for loading icons and styles once; it is not counted.
    for (const int count : {100, 100, 400, 1000}) {
        static bool warm = false;
        auto handler = std::make_unique<ActionHandler>(nullptr);
        ActionHandler::setInstance(handler.get());
        QObject owner;
        createActions(*handler, &owner, count);
        constexpr int rounds = 5;
        const double micros = microsecondsPer(rounds, [](int) { KeyBinder binder; });
        if (!std::exchange(warm, true))
            continue;
        std::printf("build key binder, %4d actions: %8.2f ms (%.3f ms per action)\n", count, micros / 1000.0,
                    micros / 1000.0 / count);

        if (count == 400) {
            KeyBinder binder;
            const double reload = microsecondsPer(rounds, [&](int) { binder.reload(); });
            std::printf("reload key binder, %d actions: %.2f ms\n", count, reload / 1000.0);
        }
        if (count == 1000) {
            KeyBinder binder;
            binder.show();
            QApplication::processEvents();
            static const char* const queries[] = {"b", "be", "ben", "benc", "bench", "bench a", "bench ac",
                                                  "bench act", "action 09", "zz"};
            const double keystroke = microsecondsPer(10, [&](int i) { binder.filter(QString::fromLatin1(queries[i]), false); });
            std::printf("search keystroke, %d actions: %.2f ms\n", count, keystroke / 1000.0);
        }
        ActionHandler::setInstance(nullptr);
    }
    return 0;
}
