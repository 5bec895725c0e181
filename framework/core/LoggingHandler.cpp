#include "core/LoggingHandler.h"

#include "core/MessageRing.h"
#include "core/Settings.h"
#include "core/SoftAssert.h"
#include "core/StandardErrorLog.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <mutex>
#include <shared_mutex>

namespace {

using Dispatch = std::function<void(QtMsgType, const QMessageLogContext&, const QString&)>;

// The handler's entry point and the lock that keeps it alive while a line passes through it: lines
// hold it shared, the handler's destruction exclusively, so that no line is ever inside a handler
// that is being freed. Both live until the process ends, beyond any handler (never destroyed, as
// threads may still log during static destruction).
struct DispatchSlot
{
    std::shared_mutex lock;
    Dispatch dispatch;
};

DispatchSlot& dispatchSlot()
{
    static DispatchSlot* slot = new DispatchSlot;
    return *slot;
}

const char* consoleLevelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "Debug";
    case QtInfoMsg:
        return "Info";
    case QtWarningMsg:
        return "Warning";
    case QtCriticalMsg:
        return "Critical";
    case QtFatalMsg:
        return "Fatal";
    }
    return "Debug";
}

void forwardMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    DispatchSlot& slot = dispatchSlot();
    std::shared_lock locker(slot.lock);
    if (slot.dispatch) {
        slot.dispatch(type, context, text);
        return;
    }
    // Logged while the handler goes away: the console still gets the line, debug lines excepted
    // (whether they were enabled died with the handler).
    if (type == QtDebugMsg)
        return;
    FILE* console = type == QtInfoMsg ? stdout : StandardErrorLog::console();
    std::fprintf(console, "[%s]: %s\n", consoleLevelName(type), text.toUtf8().constData());
    std::fflush(console);
}

// Set while this thread holds the handler's lock, that is inside a receiver of messageLogged. Qt
// itself sends messages raised inside a handler to standard error; this covers lines that reach
// the handler directly.
thread_local bool holdingHandlerLock = false;

} // namespace

const QHash<QtMsgType, QString> LoggingHandler::logLevelNames = {
    {QtDebugMsg, QStringLiteral("Debug")},       {QtInfoMsg, QStringLiteral("Info")},
    {QtWarningMsg, QStringLiteral("Warning")},   {QtCriticalMsg, QStringLiteral("Critical")},
    {QtFatalMsg, QStringLiteral("Fatal")},
};

LoggingHandler::LoggingHandler()
    : m_mutex(new QMutex)
    , m_ring(new MessageRing(1000))
{
    qRegisterMetaType<LoggingHandler::LogMessage>();
    {
        DispatchSlot& slot = dispatchSlot();
        std::unique_lock locker(slot.lock);
        slot.dispatch = [this](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            handleMessage(type, context, text);
        };
    }
    m_previousHandler = qInstallMessageHandler(forwardMessage);
}

LoggingHandler::~LoggingHandler()
{
    qInstallMessageHandler(m_previousHandler);
    {
        // Waits for the lines that are inside the handler now; later ones find no handler.
        DispatchSlot& slot = dispatchSlot();
        std::unique_lock locker(slot.lock);
        slot.dispatch = nullptr;
    }
    delete m_ring;
    m_ring = nullptr;
    delete m_mutex;
    m_mutex = nullptr;
    delete m_stream;
    m_stream = nullptr;
}

void LoggingHandler::configureFromCommandLine(QCommandLineParser& parser)
{
    if (parser.isSet(QStringLiteral("logfile"))) {
        auto* file = new QFile(parser.value(QStringLiteral("logfile")), this);
        QTextStream* stream = nullptr;
        if (file->open(QIODevice::WriteOnly | QIODevice::Append)) {
            stream = new QTextStream(file);
            // One file collects the runs of many starts; the header tells them apart.
            *stream << '\n'
                    << QString(26, QLatin1Char('-')) << " New " << QGuiApplication::applicationDisplayName()
                    << " instance started " << QDateTime::currentDateTime().toString(Qt::TextDate) << ' '
                    << QString(26, QLatin1Char('-')) << '\n';
        } else {
            // Said once, here: the program goes on without the file.
            FILE* console = StandardErrorLog::console();
            std::fprintf(console, "[Warning]: Could not open log file %s: %s\n",
                         QFile::encodeName(file->fileName()).constData(), file->errorString().toUtf8().constData());
            std::fflush(console);
        }
        QMutexLocker locker(m_mutex);
        m_logFile = file;
        m_stream = stream;
    }
    if (parser.isSet(QStringLiteral("debug-log")))
        m_debugEnabled = true;
    if (parser.isSet(QStringLiteral("log-force-flush"))) {
        m_forceFlush = true;
        QMutexLocker locker(m_mutex);
        if (m_stream)
            m_stream->flush();
    }
}

MessageRing LoggingHandler::messages() const
{
    QMutexLocker locker(m_mutex);
    return *m_ring;
}

void LoggingHandler::handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtDebugMsg && !m_debugEnabled)
        return;

    const QString levelName = logLevelNames.value(type);
    const QString formatted = qFormatLogMessage(type, context, text);
    if (!formatted.isNull()) {
        FILE* console = (type == QtDebugMsg || type == QtInfoMsg) ? stdout : StandardErrorLog::console();
        // One call per line, so that lines of different threads never mix within a line.
        std::fprintf(console, "[%s]: %s\n", levelName.toUtf8().constData(), formatted.toUtf8().constData());
        std::fflush(console);
    }

    // A receiver of messageLogged that logs again would wait for the lock it already holds; its
    // lines reach the console only.
    if (holdingHandlerLock)
        return;

    {
        QMutexLocker locker(m_mutex);
        holdingHandlerLock = true;
        struct ReleaseMark
        {
            ~ReleaseMark() { holdingHandlerLock = false; }
        } releaseMark;

        const LogMessage message{type, QDateTime::currentDateTime().toString(Qt::ISODateWithMs) +
                                           QStringLiteral(" [") + levelName + QStringLiteral("]: ") + text};
        m_ring->add(message);
        if (m_stream) {
            *m_stream << message.message << '\n';
            if (m_forceFlush)
                m_stream->flush();
        }
        Q_EMIT messageLogged(message);
    }

    // After the line itself, so that the log reads cause first, then advice.
    giveAdvice(type, text, Q_FUNC_INFO);
}

void LoggingHandler::giveAdvice(QtMsgType type, const QString& text, const char* location)
{
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg)
        return;
    // Qt hands messages raised inside a message handler straight to standard error, so the advice
    // goes to this handler directly to be kept and written like any other line. None of the advice
    // texts starts with a prefix tested here, so advice never calls for advice.
    const QMessageLogContext context(nullptr, 0, location, "default");
    const auto advise = [&](const QString& advice) {
        handleMessage(QtDebugMsg, context, QString::fromLatin1(location) + QStringLiteral(": "));
        handleMessage(QtWarningMsg, context, advice);
    };
    if (text.startsWith(QLatin1String("QObject::connect"))) {
        advise(QStringLiteral("Connection failed, this shouldn't happen please fix! If you're doing dynamic "
                              "connecting and need to check if connections are valid you can use "
                              "QMetaObject::checkConnectArgs."));
    } else if (text.startsWith(QLatin1String("QObject: Cannot create children for a parent that is in a different "
                                             "thread.")) ||
               text.startsWith(QLatin1String("QObject::killTimer: Timers cannot be stopped from another thread")) ||
               text.startsWith(QLatin1String("QObject::~QObject: Timers cannot be stopped from another thread")) ||
               text.startsWith(QLatin1String("QObject::disconnect: Unexpected nullptr parameter"))) {
        // The soft assertion's own line would be lost the same way; it is logged here in its form.
        const QString condition = QStringLiteral("false");
        const QString message = QStringLiteral("Failed creating qobjects in the intended thread.");
        handleMessage(QtCriticalMsg, context,
                      QString::fromLatin1(Q_FUNC_INFO) + QStringLiteral(": Assert (") + condition +
                          QStringLiteral("): \"") + message + QStringLiteral("\""));
        if (const AssertHook hook = assertHook())
            hook(QStringLiteral("Assert (") + condition + QStringLiteral("): ") + message);
    } else if (text.startsWith(QLatin1String("\"KeyBinder: "))) {
        advise(QStringLiteral("Fix any keybinder issues! ") + text);
    } else if (text.startsWith(QLatin1String("External WM_DESTROY"))) {
        advise(QStringLiteral("This usually happens when closing a window after child windows has been "
                              "reparented. It can cause widgets to get deleted when they shouldn't. See "
                              "QTBUG-52734. The workaround is usually to try to avoid reparenting."));
    } else if (text.startsWith(QLatin1String("QMetaObject::invokeMethod"))) {
        advise(QStringLiteral("Invoke failed, this should never happen. Use lambdas instead so we get compile "
                              "errors!"));
    } else if (text.startsWith(QLatin1String("QVariant::load: unknown user type"))) {
        advise(QStringLiteral("This usually means that a custom type needs to be registered earlier, see "
                              "variantutils"));
    }
}

QStringList relaunchArguments(LoggingHandler& handler)
{
    QStringList arguments{QStringLiteral("--settings"), QFileInfo(Settings().fileName()).absoluteFilePath()};
    if (const QFile* logFile = handler.logFile())
        arguments << QStringLiteral("--logfile") << QFileInfo(logFile->fileName()).absoluteFilePath();
    if (handler.debugEnabled())
        arguments << QStringLiteral("--debug-log");
    if (handler.forceFlush())
        arguments << QStringLiteral("--log-force-flush");
    return arguments;
}

#include "moc_LoggingHandler.cpp"
