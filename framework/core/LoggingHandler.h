#pragma once

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>

class QCommandLineParser;
class QFile;
class QMutex;
class QTextStream;
struct MessageRing;

// Receives every message of the process (the program's and Qt's), prints it to the console,
// keeps the last lines for the log viewer, appends them to the log file and announces each one.
// Created before every other object of the application and destroyed after all of them.
class LoggingHandler : public QObject
{
    Q_OBJECT

public:
    struct LogMessage
    {
        QtMsgType type = QtDebugMsg;
        // The complete line: date, level and text.
        QString message;
    };

    static const QHash<QtMsgType, QString> logLevelNames;

    LoggingHandler();
    ~LoggingHandler() override;

    // Applies the options "logfile", "debug-log" and "log-force-flush".
    void configureFromCommandLine(QCommandLineParser& parser);

    // A copy of the kept lines; follow messageLogged for the ones after it.
    MessageRing messages() const;

    bool debugEnabled() const { return m_debugEnabled; }
    bool forceFlush() const { return m_forceFlush; }
    QFile* logFile() const { return m_logFile; }

Q_SIGNALS:
    // Emitted on the logging thread with the handler's lock held: receivers on other threads must
    // connect queued.
    void messageLogged(LoggingHandler::LogMessage message);

private:
    void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);
    void giveAdvice(QtMsgType type, const QString& text, const char* location);

    QFile* m_logFile = nullptr;
    QTextStream* m_stream = nullptr;
    std::atomic<bool> m_debugEnabled = false;
    std::atomic<bool> m_forceFlush = false;
    QtMessageHandler m_previousHandler = nullptr;
    QMutex* m_mutex = nullptr;
    MessageRing* m_ring = nullptr;
};

Q_DECLARE_METATYPE(LoggingHandler::LogMessage)

// The arguments a new instance of the program starts with when the program restarts itself, so
// that it uses the same settings file and logs the same way.
QStringList relaunchArguments(LoggingHandler& handler);
