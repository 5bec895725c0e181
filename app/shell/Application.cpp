#include "shell/Application.h"

#include "actions/ActionHandler.h"
#include "core/LoggingHandler.h"
#include "core/StandardErrorLog.h"
#include "core/ProcessFlags.h"
#include "core/Setting.h"
#include "core/Settings.h"
#include "core/SettingsHandler.h"
#include "images/ImageMagickHandler.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalMessageUtils.h"
#include "transfer/LocalServer.h"
#include "platform/ModalFocusForwarder.h"
#include "platform/X11HelperWindows.h"
#include "reading/JpegPicture.h"
#include "shell/MainWindow.h"
#include "widgets/DocumentPictures.h"
#include "BrimlowVersion.h"

#include <QDataStream>
#include <QDebug>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QMetaEnum>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

const QString openFilesCommand = QStringLiteral("openFiles");
// Per instance asked.
constexpr int openFilesTimeout = 3000;

// An empty name would make the file-system root the settings folder. Refused like the parser's own
// errors, before any setting or file is touched.
bool settingsPathEmpty(const QCommandLineParser& parser)
{
    return parser.isSet(QStringLiteral("settings")) && parser.value(QStringLiteral("settings")).isEmpty();
}

void refuseEmptySettingsPath(const QCommandLineParser& parser)
{
    if (!settingsPathEmpty(parser))
        return;
    std::fputs("Empty value for option 'settings': give the path of an .ini file.\n", stderr);
    std::fflush(stderr);
    ::exit(EXIT_FAILURE);
}

// A value of the option 'setting' that names no setting and its value: no "=", more than one, or
// nothing before it.
QString malformedSettingOption(const QCommandLineParser& parser)
{
    for (const QString& value : parser.values(QStringLiteral("setting"))) {
        const QStringList parts = value.split(QLatin1Char('='));
        if (parts.size() != 2 || parts.first().isEmpty())
            return value;
    }
    return QString();
}

// Refused like the parser's own errors, before any setting or file is touched: taken in part, a
// script's settings would hold what it did not mean.
void refuseMalformedSettingOption(const QCommandLineParser& parser)
{
    if (!parser.isSet(QStringLiteral("setting")))
        return;
    const QString value = malformedSettingOption(parser);
    if (value.isNull())
        return;
    const QByteArray message = QStringLiteral("Malformed value for option 'setting': '%1'. Give it as Setting "
                                              "name=new value, with one \"=\".\n")
                                   .arg(value)
                                   .toLocal8Bit();
    std::fputs(message.constData(), stderr);
    std::fflush(stderr);
    ::exit(EXIT_FAILURE);
}

// The window system's options that choose where the program shows: the application object takes
// them, and with them it may find a display where the environment names none.
bool namesDisplay(const QString& argument)
{
    for (const QLatin1String option : {QLatin1String("-platform"), QLatin1String("-display")}) {
        if (argument == option || argument == QLatin1Char('-') + option || argument.startsWith(option + QLatin1Char('='))
            || argument.startsWith(QLatin1Char('-') + option + QLatin1Char('=')))
            return true;
    }
    return false;
}

QByteArray encodeReply(bool accepted)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << accepted;
    return data;
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
#ifdef __GLIBC__
    // Picture levels and decodes take blocks of megabytes on many threads. Left to itself the
    // allocator raises the size it maps blocks from after each such block goes, and then serves
    // them from its arenas, which keep them once freed: panning over a board of photos left
    // hundreds of megabytes free but resident. Blocks from a megabyte on are always mapped, and
    // given back when they go.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    loggingHandler = std::make_unique<LoggingHandler>();

    workerPool = std::make_unique<QThreadPool>();
    workerPool->setObjectName(QStringLiteral("Brimlow Worker"));
    workerPool->setThreadPriority(QThread::LowestPriority);
    QThreadPool::globalInstance()->setThreadPriority(QThread::LowestPriority);

    commandLineParser = std::make_unique<QCommandLineParser>();
    declareOptions(*commandLineParser);
    commandLineParser->process(*this);
    refuseMalformedSettingOption(*commandLineParser);

    chooseSettingsFile();
    settingsHandler = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
    ::settingsHandler = settingsHandler.get();
    applySettingOptions();

    loggingHandler->configureFromCommandLine(*commandLineParser);
    // From here on, what libraries print on standard error themselves reaches the log as well.
    StandardErrorLog::install();

    if (commandLineParser->isSet(QStringLiteral("force-dev-mode")))
        setDevMode(true);
    if (commandLineParser->isSet(QStringLiteral("force-tablet-mode")))
        setTabletMode(true);

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (!arguments.isEmpty())
        qInfo() << "Started with arguments:" << arguments.join(QLatin1Char(' '));

    // The pictures of notes, comments and HTML windows are read as the canvas reads them, and a
    // JPEG's colours in them and in drawings are managed as on the canvas.
    DocumentPictures::setDecoder(&ImageDecoding::decodeFittedPicture);
    JpegPicture::setColourManagement(&ImageDecoding::colourManagement());

    ActionHandler::setInstance(new ActionHandler(this));
    ModalFocusForwarder::install();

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
    // Images may still be decoding on the workers when the loop ended without the close sequence,
    // which drains them: the image library must not shut down under them.
    workerPool->waitForDone();
    // Its temporary folder lies in the local server's temporary root.
    imageMagickHandler.reset();
    localServer.reset();
    workerPool.reset();
    settingsHandler.reset();
    commandLineParser.reset();
    StandardErrorLog::uninstall();
    loggingHandler.reset();
}

void Application::answerInformationOptions(int& argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    declareOptions(parser);
    // Errors are left to the full parse: the window system's own options, which QApplication
    // takes out of the command line, are unknown here.
    const bool parsed = parser.parse(arguments);
    const bool version = parser.isSet(QStringLiteral("version"));
    const bool help = parser.isSet(QStringLiteral("help"));
    // The full list names the window system's options, which only the window system's own
    // application object knows; without a window system the rest is still shown.
    const bool windowSystem = qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    const bool helpAll = parser.isSet(QStringLiteral("help-all")) && !windowSystem;
    // The listings and the command help are made by the window, which they never show: without a
    // window system they are made on the platform that needs no display.
    bool windowless = false;
    for (const char* option : {"command-help", "print-keybindings", "print-settings", "print-errors"})
        windowless = windowless || parser.isSet(QLatin1String(option));
    if (windowless && !windowSystem)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A line that ends the program before its window is refused here too when there is no window
    // system, where the application object would fail for want of a display first. One that names
    // a platform or display is left to the full parse, since that object takes those options.
    const bool refusedHere = !windowSystem && std::none_of(arguments.cbegin(), arguments.cend(), namesDisplay)
        && (!parsed || settingsPathEmpty(parser)
            || (parser.isSet(QStringLiteral("setting")) && !malformedSettingOption(parser).isNull()));
    if (!version && !help && !helpAll && !refusedHere)
        return;
    // The texts name the program through the application object; a plain one needs no display.
    QCoreApplication application(argc, argv);
    if (version)
        parser.showVersion();
    if (helpAll)
        parser.process(application);
    if (help)
        parser.showHelp(0);
    // Says what is wrong and ends the process, as the full parse does.
    parser.process(application);
    refuseEmptySettingsPath(parser);
    refuseMalformedSettingOption(parser);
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
        refuseEmptySettingsPath(*commandLineParser);
        SettingsHandler::setSettingsFilePath(path);
        return;
    }
    const QString portable = applicationDir().filePath(settingsApplicationName() + QStringLiteral(".ini"));
    if (QFileInfo::exists(portable))
        SettingsHandler::setSettingsFilePath(QFileInfo(portable).absoluteFilePath());
}

void Application::applySettingOptions()
{
    // Each is stored once a setting of its name is made, through that setting's checks; one that
    // no setting takes is never written (the handler reports it).
    QList<QPair<QString, QString>> given;
    for (const QString& value : commandLineParser->values(QStringLiteral("setting"))) {
        const QStringList parts = value.split(QLatin1Char('='));
        // The language is kept with the appearance, where the window reads it.
        const QString group = parts[0] == QLatin1String("Language") ? QStringLiteral("Appearance/")
                                                                      : QStringLiteral("General Settings");
        // The key as the setting of that name and group builds it.
        given.append({ group + QLatin1Char('/') + parts[0], parts[1] });
    }
    settingsHandler->setCommandLineValues(given);
}

void Application::setupUi()
{
    if (!localServer)
        localServer = std::make_unique<LocalServer>(*workerPool, LocalServer::LockTaking::OnWorker);

    if (checkIfOtherInstanceClaimsFile(commandLineParser->positionalArguments())) {
        qInfo() << "Passed files to already running instance, quitting.";
        QCoreApplication::exit(0);
        return;
    }

    localServer->registerCommand(openFilesCommand, this, [this](const QByteArray& data, LocalCommandHandler* handler) {
        handleOpenFilesCommand(data, handler);
    });

    imageMagickHandler = std::make_unique<ImageMagickHandler>(*localServer);

    // The window deletes itself when it is closed, and that ends the program.
    setQuitOnLastWindowClosed(false);
    mainWindow = new MainWindow(*localServer, *workerPool, *commandLineParser, *loggingHandler);
    connect(mainWindow, &QObject::destroyed, this, [this] { mainWindow = nullptr; });
    windowReady = true;
    // The window exists, and with it every hidden window the platform makes for the program.
    X11HelperWindows::neutralizeTitles();

    // Files that arrived while the window was being built. The list stays as it is.
    if (!pendingFiles.isEmpty() && mainWindow)
        mainWindow->handleOpenFileRequest(QList<QUrl>(pendingFiles));

    // What earlier instances left behind is cleared beside the start rather than before the
    // window shows: the folder may hold many entries, and nothing of this instance waits for it.
    // The workers are drained before the local server goes.
    workerPool->start([server = localServer.get()] { server->cleanupStaleData(); });
    // Settings made while the window completes itself after its first frame still load as the
    // start's own.
    if (mainWindow && !mainWindow->isComplete())
        connect(mainWindow, &MainWindow::completed, this, [this] { settingsHandler->finishLoading(); });
    else
        settingsHandler->finishLoading();
}

Application::OpenInMode Application::openInMode()
{
    const Setting setting(QStringLiteral("OpenFilesIn"), QVariant::fromValue(NewWindow), 2, 0,
                          QStringLiteral("General Settings"));
    const QVariant value = setting.value();
    const int mode =
        value.metaType() == QMetaType::fromType<OpenInMode>() ? int(value.value<OpenInMode>()) : value.toInt();
    // A value that is no mode reads as the default.
    switch (mode) {
    case CurrentWindow:
        return CurrentWindow;
    case NewOrExisting:
        return NewOrExisting;
    default:
        return NewWindow;
    }
}

bool Application::checkIfOtherInstanceClaimsFile(const QList<QString>& paths)
{
    if (paths.isEmpty() || !localServer)
        return false;
    const OpenInMode mode = openInMode();
    if (mode == NewWindow)
        return false;

    // The other instance has a working folder of its own: a relative path would name another file there.
    QStringList absolutePaths;
    absolutePaths.reserve(paths.size());
    for (const QString& path : paths)
        absolutePaths.append(path.isEmpty() ? path : QFileInfo(path).absoluteFilePath());
    QByteArray data;
    {
        QDataStream stream(&data, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_15);
        stream << absolutePaths;
    }

    bool claimed = false;
    const bool sent = localServer->sendCommand(openFilesCommand, data, openFilesTimeout, mode == NewOrExisting,
                                               [&claimed](const QByteArray& reply) {
                                                   QDataStream stream(reply);
                                                   stream.setVersion(QDataStream::Qt_5_15);
                                                   bool accepted = false;
                                                   stream >> accepted;
                                                   // An answer that cannot be read is no.
                                                   if (stream.status() == QDataStream::Ok && accepted)
                                                       claimed = true;
                                               });
    return sent && claimed;
}

void Application::handleOpenFilesCommand(const QByteArray& data, LocalCommandHandler* handler)
{
    const OpenInMode mode = openInMode();
    QStringList files;
    // Data that cannot be read is an empty list.
    if (!readLocalStringList(data, &files))
        files.clear();

    bool accepted = false;
    if (mode == NewOrExisting) {
        // Only the instance that has the scene takes it, and nothing is opened.
        if (!files.isEmpty() && isFileOpen(files.first())) {
            accepted = true;
            raiseWindow();
        }
    } else {
        accepted = true;
        QList<QUrl> urls;
        for (const QString& file : std::as_const(files)) {
            if (!file.isEmpty())
                urls.append(QUrl::fromLocalFile(file));
        }
        if (!urls.isEmpty())
            openHere(urls);
    }

    handler->write(encodeReply(accepted));
    Q_EMIT handler->finishExpected();
}

bool Application::event(QEvent* event)
{
    if (event->type() != QEvent::FileOpen)
        return QApplication::event(event);

    const auto* fileOpen = static_cast<QFileOpenEvent*>(event);
    const QString file = fileOpen->file();
    const OpenInMode mode = openInMode();
    qDebug() << "File open event received for" << file << ", handling with policy"
             << QMetaEnum::fromType<OpenInMode>().valueToKey(mode);

    if (mode == NewOrExisting) {
        if (isFileOpen(file)) {
            qDebug() << "File already open, raise this window.";
            raiseWindow();
            return true;
        }
        if (checkIfOtherInstanceClaimsFile({ file })) {
            qDebug() << "Passed files to already running instance.";
            return true;
        }
    }

    // Before the window exists, files wait for it: the instance is only starting, its scene is
    // still empty.
    if (mode == CurrentWindow || !windowReady || !mainWindow || mainWindow->isSceneCleared()) {
        qDebug() << "Opening in this window.";
        openHere({ fileOpen->url() });
    } else {
        qDebug() << "Opening in a new window.";
        // After "--" the path is an argument whatever it starts with, never an option.
        mainWindow->startNewInstance(QCoreApplication::applicationFilePath(), { QStringLiteral("--"), file }, false);
    }
    return true;
}

bool Application::isFileOpen(const QString& path) const
{
    if (!mainWindow)
        return false;
    const QString scene = QFileInfo(mainWindow->currentScenePath()).canonicalFilePath();
    // An untitled scene, or a scene file that is gone, is no file.
    return !scene.isEmpty() && scene == QFileInfo(path).canonicalFilePath();
}

void Application::openHere(const QList<QUrl>& urls)
{
    if (windowReady && mainWindow)
        mainWindow->handleOpenFileRequest(urls);
    else if (!windowReady)
        pendingFiles.append(urls);
}

void Application::raiseWindow()
{
    if (!mainWindow)
        return;
    mainWindow->activateWindow();
    mainWindow->raise();
}

#include "moc_Application.cpp"
