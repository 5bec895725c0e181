#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records every log line of the process while it exists, and passes them on.
class LogRecorder
{
public:
    LogRecorder()
    {
        current() = this;
        previous = qInstallMessageHandler(&LogRecorder::record);
    }
    ~LogRecorder()
    {
        qInstallMessageHandler(previous);
        current() = nullptr;
    }

    QStringList lines() const
    {
        const QMutexLocker lock(&mutex);
        return recorded;
    }
    // The level each line was logged at, in the order of lines().
    QList<QtMsgType> types() const
    {
        const QMutexLocker lock(&mutex);
        return recordedTypes;
    }
    // The level of the first line equal to the text; QtFatalMsg when there is none.
    QtMsgType typeOf(const QString& line) const
    {
        const QMutexLocker lock(&mutex);
        const qsizetype index = recorded.indexOf(line);
        return index < 0 ? QtFatalMsg : recordedTypes.at(index);
    }

    // The lines that start with the text.
    int count(const QString& start) const
    {
        int found = 0;
        for (const QString& line : lines())
            found += line.startsWith(start);
        return found;
    }

private:
    static LogRecorder*& current()
    {
        static LogRecorder* recorder = nullptr;
        return recorder;
    }
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (LogRecorder* recorder = current()) {
            {
                const QMutexLocker lock(&recorder->mutex);
                recorder->recorded << message;
                recorder->recordedTypes << type;
            }
            if (recorder->previous)
                recorder->previous(type, context, message);
        }
    }

    QtMessageHandler previous = nullptr;
    mutable QMutex mutex;
    QStringList recorded;
    QList<QtMsgType> recordedTypes;
};
