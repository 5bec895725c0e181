#include "shell/Application.h"

#include "actions/ActionHandler.h"
#include "core/LoggingHandler.h"
#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "core/Settings.h"
#include "core/SettingsHandler.h"
#include "images/LocalServer.h"
#include "shell/MainWindow.h"

#include <QDebug>
#include <QFileInfo>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

const char* const appVersion = "2.1.0.beta6";

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    loggingHandler = std::make_unique<LoggingHandler>();

    workerPool = std::make_unique<QThreadPool>();
    workerPool->setObjectName(QStringLiteral("Brimlow Worker"));
    workerPool->setThreadPriority(QThread::LowestPriority);
    QThreadPool::globalInstance()->setThreadPriority(QThread::LowestPriority);

    commandLineParser = std::make_unique<QCommandLineParser>();
    declareOptions(*commandLineParser);
    commandLineParser->process(*this);

    chooseSettingsFile();
    settingsHandler = std::make_unique<SettingsHandler>(QString::fromLatin1(appVersion));
    ::settingsHandler = settingsHandler.get();
    applySettingOptions();

    loggingHandler->configureFromCommandLine(*commandLineParser);

    if (commandLineParser->isSet(QStringLiteral("force-dev-mode")))
        setDevMode(true);
    if (commandLineParser->isSet(QStringLiteral("force-tablet-mode")))
        setTabletMode(true);

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (!arguments.isEmpty())
        qInfo() << "Started with arguments:" << arguments.join(QLatin1Char(' '));

    ActionHandler::setInstance(new ActionHandler(this));

    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        connect(screen, &QScreen::availableGeometryChanged, this, []() {
            const QWindowList windows = QGuiApplication::topLevelWindows();
            for (QWindow* window : windows)
                window->requestUpdate();
        });
    }
}

Application::~Application()
{
    // Left open when the event loop ended some other way: it still needs the services below.
    delete mainWindow;
    // The global pointer must not outlive the handler it names.
    if (::settingsHandler == settingsHandler.get())
        ::settingsHandler = nullptr;
    localServer.reset();
    workerPool.reset();
    settingsHandler.reset();
    commandLineParser.reset();
    loggingHandler.reset();
}

void Application::declareOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Brimlow - Simple and lightweight reference image viewer."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Files to open on startup."), QString());

    struct OptionSpec
    {
        const char* longName;
        const char* shortName;
        const char* valueName;
        const char* description;
        bool hidden;
    };
    static const OptionSpec options[] = {
        {"update", "u", "Target path", "Force start updating if a new version exists.", false},
        {"settings", "s", ".ini path", "Force location of the settings file.", false},
        {"setting", "S", "Setting name=new value", "Set a specified setting.", false},
        {"logfile", "l", "Target path", "Log all output to this file.", false},
        {"brute-force", "b", ".brw path",
         "Brute force open .brw file without any metadata. This can be used to recover images from a partially "
         "corrupt .brw file.",
         false},
        {"command", "c", "commandName;arg1;arg2",
         "Run a named command. use --command-help to view available commands.", false},
        {"command-help", "C", nullptr, "Displays information on available commands.", false},
        {"print-keybindings", nullptr, ".json path", "Print all current keybindings to a JSON document.", true},
        {"print-settings", nullptr, ".json path", "Print settings to a JSON document.", true},
        {"print-errors", nullptr, ".json path", "Print errors to a JSON document.", true},
        {"restore", nullptr, ".brw path", "Restores and takes ownership of autosaved file.", true},
        {"debug-log", nullptr, nullptr, "Enable debug logging", true},
        {"log-force-flush", nullptr, nullptr, "Force flush of the log file after every log message", true},
        {"force-dev-mode", nullptr, nullptr, "Force developer mode", true},
        {"force-tablet-mode", nullptr, nullptr, "Force tablet mode", true},
        {"update-url", nullptr, "url", "Update URL", true},
        {"update-to-self", nullptr, nullptr, "Update test", true},
    };
    for (const OptionSpec& spec : options) {
        QStringList names;
        if (spec.shortName)
            names.append(QString::fromLatin1(spec.shortName));
        names.append(QString::fromLatin1(spec.longName));
        QCommandLineOption option(names, QString::fromLatin1(spec.description),
                                  spec.valueName ? QString::fromLatin1(spec.valueName) : QString());
        if (spec.hidden)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void Application::chooseSettingsFile()
{
    const QString path = commandLineParser->value(QStringLiteral("settings"));
    if (commandLineParser->isSet(QStringLiteral("settings"))) {
        // An empty name would make the file-system root the settings folder. Refused like the
        // parser's own errors, before any setting or file is touched.
        if (path.isEmpty()) {
            std::fputs("Empty value for option 'settings': give the path of an .ini file.\n", stderr);
            std::fflush(stderr);
            ::exit(EXIT_FAILURE);
        }
        SettingsHandler::setSettingsFilePath(path);
        return;
    }
    const QString portable = applicationDir().filePath(settingsApplicationName() + QStringLiteral(".ini"));
    if (QFileInfo::exists(portable))
        SettingsHandler::setSettingsFilePath(QFileInfo(portable).absoluteFilePath());
}

void Application::applySettingOptions()
{
    const QStringList values = commandLineParser->values(QStringLiteral("setting"));
    for (const QString& value : values) {
        const QStringList parts = value.split(QLatin1Char('='));
        if (parts.size() != 2)
            continue;
        Setting setting(parts[0], QVariant(), 0, 0, QStringLiteral("General Settings"));
        setting.setValue(parts[1]);
    }
}

void Application::setupUi()
{
    if (!localServer)
        localServer = std::make_unique<LocalServer>(*workerPool);

    // The window deletes itself when it is closed, and that ends the program.
    setQuitOnLastWindowClosed(false);
    mainWindow = new MainWindow(*localServer, *workerPool, *commandLineParser, *loggingHandler);
    connect(mainWindow, &QObject::destroyed, this, [this] { mainWindow = nullptr; });
}
