#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class BaseLoader;
class LoadJob;
class QTimer;

// Runs the named commands of the command line ("name;arg1;arg2"), one after another, and prints
// their help. The commands are registered by the window; the table starts empty. A command that
// starts background jobs names their loaders, and the next command waits until those jobs have
// ended: a job that produced nothing hands over to the command's next loader (a file the image
// loader passed on to the scene loader), and no command runs while any job is still queued or
// running, however long it takes to start on a busy machine. An argument is taken only when its
// whole text is a value of its parameter's type within the parameter's range. The first failure
// (a command that cannot be parsed, has more arguments than parameters, is refused when its turn
// comes, reports errors, does not complete or whose job never starts) is logged and ends the command line before any later command runs,
// and commandLineFailed tells the window; a cancelled job ends it too, the window left to the
// user who cancelled. GUI thread only; the loaders live on the loader thread and wait
// for the executor's handling of their signals.
class CommandLineExecutor : public QObject
{
    Q_OBJECT

public:
    // The values an integer parameter takes besides its default, both ends included.
    struct Range
    {
        int minimum = 0;
        int maximum = 0;
    };

    struct Parameter
    {
        Parameter() = default;
        Parameter(QVariant defaultValue, QString name, QString description, bool optional,
                  std::optional<Range> range = std::nullopt)
            : defaultValue(std::move(defaultValue))
            , name(std::move(name))
            , description(std::move(description))
            , optional(optional)
            , range(range)
        {
        }

        // Its type is the parameter's type, its value used when an optional argument is missing.
        QVariant defaultValue;
        QString name;
        QString description;
        bool optional = false;
        // Unset: every value of its type.
        std::optional<Range> range;
    };

    // Called once by a command that tells its own end: whether it did its work.
    using Done = std::function<void(bool)>;

    struct Command
    {
        std::function<void(const QList<QVariant>&)> function;
        QString description;
        QList<Parameter> parameters;
        // One entry per job the function starts, in the order the jobs start.
        QList<BaseLoader*> loaders;
        // Runs instead of the function for a command whose work ends neither with the function nor
        // with the jobs of its own loaders (a save first renders its thumbnail on another loader):
        // it is given the arguments and what to call when the work has ended. The next command
        // waits for that call however long it takes; work that was not done is a failure.
        std::function<void(const QList<QVariant>&, const Done&)> finishing;
        // Asked when the command's turn comes, before it runs: why it cannot run on what the
        // commands before it left (an empty scene to export), or an empty text when it can.
        std::function<QString(const QList<QVariant>&)> refusal;
    };

    // How often the executor looks again whether a job is still queued while the loader it
    // watches has not started one.
    static constexpr int loaderStartTimeoutMs = 2000;

    explicit CommandLineExecutor(QObject* parent);
    ~CommandLineExecutor() override;

    // Registers the command, replacing one of the same name.
    void addCommand(const QString& name, const Command& command);
    // Parses every value (one per command option) and, when all parse, runs the commands in order,
    // each from the event loop after the one before has been dealt with.
    void executeCommandLine(const QList<QString>& commandLine);
    // Logs the example and the table of commands.
    void printHelp() const;
    // Tells whether any job is queued or running; while one is, the executor keeps waiting for
    // it. Unset, a loader that has not started within loaderStartTimeoutMs never will.
    void setJobsPending(std::function<bool()> pending) { jobsPending = std::move(pending); }
    // Whether a command of the last command line could not run, did not complete its work, had a
    // job that reported errors or was cancelled; each was logged as it happened.
    bool hasFailures() const { return failed; }

Q_SIGNALS:
    // A command failed and the command line ended without running the commands after it; the
    // failure has been logged. Emitted from the event loop, also for a command line that fails
    // while it is parsed.
    void commandLineFailed();

private:
    struct Invocation
    {
        std::function<void(const QList<QVariant>&)> function;
        std::function<void(const QList<QVariant>&, const Done&)> finishing;
        std::function<QString(const QList<QVariant>&)> refusal;
        QList<QVariant> arguments;
        QString name;
        // Consumed from the front while the executor waits.
        QList<BaseLoader*> loaders;
        // The loader watched last: watched again while jobs are still queued after the list ran out.
        QPointer<BaseLoader> lastLoader;
        int index = 0;
        // Cleared once a job of the command generated an item: the command's further loaders are
        // then watched only while jobs are still queued.
        bool waiting = true;
    };

    // The invocation of one value of the command line; false, with the reason logged, when it
    // cannot run.
    bool parse(const QString& text, Invocation* invocation) const;
    void executeCommand(int index);
    // Queues the invocation at the index; nothing when the index is past the end.
    void executeNextCommand(int index);
    // Watches the loader for the next job it starts. A required job that never starts fails the
    // command; one that is not required is only watched while other jobs are still queued.
    void startLoaderJob(int index, BaseLoader* loader, bool required);
    void loaderStarted(quint64 wait, LoadJob* job);
    void loaderItemGenerated(quint64 wait);
    void jobEnded(quint64 wait, LoadJob* job);
    void loaderFinished(quint64 wait, const LoadJob* job);
    void waitTimedOut(quint64 wait);
    // After the current loader's job: the next loader of the invocation, or the next invocation.
    void continueAfterLoader(int index);
    // The end of a command that tells its own.
    void commandFinished(quint64 wait, int index, bool done);
    void stopWaiting();
    // Marks the command line failed, stops it and reports that from the event loop.
    void failCommandLine();

    QMap<QString, Command> commands;
    QList<Invocation> pending;
    QPointer<QTimer> waitTimer;
    // The loader being watched and the invocation it belongs to; -1 while none is.
    QPointer<BaseLoader> currentLoader;
    int currentIndex = -1;
    // Whether the watched loader must start a job for the command to have done its work.
    bool currentRequired = false;
    // Counts the waits, so that a report posted for an earlier wait, before its connections were
    // cut, is recognised and ignored.
    quint64 currentWait = 0;
    // What a watched job left when it ended, kept under its address: the scheduler may delete the
    // job before the loader's report of it arrives here, so that report only looks the job up.
    struct JobEnd
    {
        QString name;
        QStringList errors;
        bool canceled = false;
    };
    QHash<const LoadJob*, JobEnd> endedJobs;
    bool failed = false;
    std::function<bool()> jobsPending;
};
