#include "export/CommandLineExecutor.h"

#include "core/Error.h"
#include "images/BaseLoader.h"
#include "images/LoadJob.h"

#include <QDebug>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int firstDescriptionLength = 67;
constexpr int continuationLength = 66;

void logFailure(const char* function, const QString& message)
{
    qDebug().noquote().nospace() << function << ": ";
    qCritical().noquote() << message;
}

// The description's first piece beside the label, then its further pieces on lines of their own.
void logDescribed(const QString& label, const QString& description, int indent)
{
    qInfo().noquote() << label << description.left(firstDescriptionLength);
    for (qsizetype from = firstDescriptionLength; from < description.size(); from += continuationLength)
        qInfo().noquote() << QString(indent, QLatin1Char(' ')) << QString()
                          << description.mid(from, continuationLength).trimmed();
}

// The argument as a value of the parameter's type, taken only when the text is one in full: a
// number that does not fit an int, or a word that is neither true nor false, is no value.
std::optional<QVariant> argumentValue(const QString& text, QMetaType type)
{
    if (type == QMetaType::fromType<int>()) {
        bool ok = false;
        const int number = text.toInt(&ok, 10);
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    if (type == QMetaType::fromType<bool>()) {
        for (const auto& [word, value] : { std::pair { "true", true }, std::pair { "1", true },
                                           std::pair { "false", false }, std::pair { "0", false } }) {
            if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
                return QVariant(value);
        }
        return std::nullopt;
    }
    QVariant value(text);
    if (!value.convert(type))
        return std::nullopt;
    return value;
}

} // namespace

CommandLineExecutor::CommandLineExecutor(QObject* parent)
    : QObject(parent)
{
}

CommandLineExecutor::~CommandLineExecutor()
{
    stopWaiting();
}

void CommandLineExecutor::addCommand(const QString& name, const Command& command)
{
    commands.insert(name, command);
}

bool CommandLineExecutor::parse(const QString& text, Invocation* invocation) const
{
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QString commandText = QStringLiteral("\nCommand: '") + text + QLatin1Char('\'');
    if (parts.isEmpty()) {
        logFailure(Q_FUNC_INFO, QStringLiteral("Failed invoking method: malformed command") + commandText);
        return false;
    }
    const QString& name = parts.first();
    const auto found = commands.constFind(name);
    if (found == commands.cend()) {
        logFailure(Q_FUNC_INFO, QStringLiteral("No method named '") + name + QStringLiteral("' found."));
        return false;
    }
    invocation->function = found->function;
    invocation->finishing = found->finishing;
    invocation->refusal = found->refusal;
    invocation->name = name;
    invocation->loaders = found->loaders;
    // A path holding the separator would otherwise be cut at it and the command run on its first
    // piece: a file of another name written, another file loaded.
    if (parts.size() - 1 > found->parameters.size()) {
        logFailure(Q_FUNC_INFO, QStringLiteral("Failed invoking method '") + name
                                    + QStringLiteral("': Too many parameters provided.") + commandText);
        return false;
    }
    for (qsizetype k = 0; k < found->parameters.size(); ++k) {
        const Parameter& parameter = found->parameters.at(k);
        if (k + 1 >= parts.size()) {
            if (!parameter.optional) {
                logFailure(Q_FUNC_INFO, QStringLiteral("Failed invoking method '") + name
                                            + QStringLiteral("': Too few parameters provided.") + commandText);
                return false;
            }
            invocation->arguments.append(parameter.defaultValue);
            continue;
        }
        const QString& part = parts.at(k + 1);
        const auto unparsed = [&] {
            logFailure(Q_FUNC_INFO, QStringLiteral("Failed invoking method '") + name
                                        + QStringLiteral("': Failed to parse argument '") + part
                                        + QStringLiteral("'.") + commandText);
            return false;
        };
        if (parameter.defaultValue.metaType() == QMetaType::fromType<QStringList>()) {
            QStringList list;
            for (const QString& element : part.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                if (!element.trimmed().isEmpty())
                    list.append(element.trimmed());
            }
            // A list of blanks names nothing: a required one is missing.
            if (list.isEmpty() && !parameter.optional)
                return unparsed();
            invocation->arguments.append(list);
            continue;
        }
        const std::optional<QVariant> value = argumentValue(part, parameter.defaultValue.metaType());
        if (!value)
            return unparsed();
        if (parameter.range && *value != parameter.defaultValue
            && (value->toInt() < parameter.range->minimum || value->toInt() > parameter.range->maximum)) {
            QString allowed = QStringLiteral("%1-%2").arg(parameter.range->minimum).arg(parameter.range->maximum);
            const int fallback = parameter.defaultValue.toInt();
            if (fallback < parameter.range->minimum || fallback > parameter.range->maximum)
                allowed += QStringLiteral(", or %1").arg(fallback);
            logFailure(Q_FUNC_INFO, QStringLiteral("Failed invoking method '") + name + QStringLiteral("': Argument '")
                                        + part + QStringLiteral("' of '") + parameter.name
                                        + QStringLiteral("' is out of range (") + allowed + QStringLiteral(").")
                                        + commandText);
            return false;
        }
        invocation->arguments.append(*value);
    }
    return true;
}

void CommandLineExecutor::executeCommandLine(const QList<QString>& commandLine)
{
    stopWaiting();
    pending.clear();
    failed = false;
    bool refused = false;
    for (const QString& text : commandLine) {
        Invocation invocation;
        if (!parse(text, &invocation)) {
            refused = true;
            continue;
        }
        invocation.index = int(pending.size());
        pending.append(invocation);
    }
    // Every command is checked before the first runs: a script whose later step cannot run must
    // not half run.
    if (refused) {
        failCommandLine();
        return;
    }
    if (!pending.isEmpty())
        executeCommand(0);
}

void CommandLineExecutor::executeCommand(int index)
{
    if (index < 0 || index >= pending.size())
        return;
    // A copy: the function may start another command line, which replaces the pending list.
    const Invocation invocation = pending.at(index);
    qDebug().noquote().nospace() << "Running command '" << invocation.name << "'";
    if (invocation.refusal) {
        if (const QString reason = invocation.refusal(invocation.arguments); !reason.isEmpty()) {
            logFailure(Q_FUNC_INFO,
                       QStringLiteral("Failed invoking method '") + invocation.name + QStringLiteral("': ") + reason);
            failCommandLine();
            return;
        }
    }
    if (invocation.finishing) {
        const quint64 wait = ++currentWait;
        currentIndex = index;
        QPointer<CommandLineExecutor> self(this);
        invocation.finishing(invocation.arguments, [self, wait, index](bool done) {
            if (self)
                self->commandFinished(wait, index, done);
        });
        return;
    }
    if (!invocation.loaders.isEmpty()) {
        // Watched before the function runs, so that no start of its job goes unseen.
        startLoaderJob(index, pending[index].loaders.takeFirst(), true);
        if (invocation.function)
            invocation.function(invocation.arguments);
        return;
    }
    if (invocation.function)
        invocation.function(invocation.arguments);
    executeNextCommand(index + 1);
}

void CommandLineExecutor::executeNextCommand(int index)
{
    if (index < 0 || index >= pending.size())
        return;
    QMetaObject::invokeMethod(this, [this, index] { executeCommand(index); }, Qt::QueuedConnection);
}

void CommandLineExecutor::startLoaderJob(int index, BaseLoader* loader, bool required)
{
    pending[index].lastLoader = loader;
    const quint64 wait = ++currentWait;
    currentIndex = index;
    currentLoader = loader;
    currentRequired = required;

    delete waitTimer.data();
    waitTimer = new QTimer(this);
    waitTimer->setSingleShot(true);
    waitTimer->setInterval(loaderStartTimeoutMs);
    connect(waitTimer.data(), &QTimer::timeout, this, [this, wait] { waitTimedOut(wait); });
    waitTimer->start();

    if (!loader) {
        // A loader gone before its command ran never starts a job: the timer finds nothing queued.
        return;
    }
    // Blocking: the loader thread goes on only once its report has been handled here, so that the
    // next loader is watched before the loader thread can start its job.
    connect(
        loader, &BaseLoader::started, this, [this, wait](const QString&, LoadJob* job) { loaderStarted(wait, job); },
        Qt::BlockingQueuedConnection);
    connect(
        loader, &BaseLoader::itemGenerated, this, [this, wait](GraphicsItem*, LoadJob*) { loaderItemGenerated(wait); },
        Qt::BlockingQueuedConnection);
    connect(
        loader, &BaseLoader::finished, this, [this, wait](LoadJob* job) { loaderFinished(wait, job); },
        Qt::BlockingQueuedConnection);
}

void CommandLineExecutor::loaderStarted(quint64 wait, LoadJob* job)
{
    if (wait != currentWait)
        return;
    delete waitTimer.data();
    // The job's own end comes before the loader's report of it; the outcome is copied then, while
    // the job surely exists.
    if (job) {
        connect(
            job, &LoadJob::finished, this, [this, wait, job] { jobEnded(wait, job); },
            Qt::BlockingQueuedConnection);
    }
}

void CommandLineExecutor::jobEnded(quint64 wait, LoadJob* job)
{
    if (wait != currentWait)
        return;
    JobEnd end;
    end.name = job->name;
    for (const Error& error : std::as_const(job->errors))
        end.errors << error.toUntranslatedString();
    end.canceled = job->isCanceled();
    endedJobs.insert(job, end);
}

void CommandLineExecutor::loaderItemGenerated(quint64 wait)
{
    if (wait != currentWait || currentIndex < 0 || currentIndex >= pending.size())
        return;
    pending[currentIndex].waiting = false;
}

void CommandLineExecutor::loaderFinished(quint64 wait, const LoadJob* job)
{
    // Never read through the pointer: the job may be gone already.
    const JobEnd end = endedJobs.take(job);
    if (wait != currentWait || currentIndex < 0 || currentIndex >= pending.size())
        return;
    Invocation& invocation = pending[currentIndex];
    if (job)
        qDebug().noquote().nospace() << "Command '" << invocation.name << "': job '" << end.name << "' ended";
    if (!end.errors.isEmpty()) {
        logFailure(Q_FUNC_INFO, QStringLiteral("Encountered errors while invoking method '") + invocation.name
                                    + QStringLiteral("': "));
        for (const QString& error : std::as_const(end.errors))
            qCritical().noquote() << error;
        failCommandLine();
        return;
    }
    if (end.canceled) {
        // The user is at the window: it stays open.
        logFailure(Q_FUNC_INFO, QStringLiteral("Command line operations canceled by the user."));
        failed = true;
        stopWaiting();
        return;
    }
    continueAfterLoader(currentIndex);
}

void CommandLineExecutor::waitTimedOut(quint64 wait)
{
    if (wait != currentWait || currentIndex < 0 || currentIndex >= pending.size())
        return;
    // A job still queued may be the one watched for, held back behind other work on a busy
    // machine: the next command must not run on what it has not finished.
    if (jobsPending && jobsPending()) {
        if (waitTimer)
            waitTimer->start();
        return;
    }
    if (currentRequired) {
        logFailure(Q_FUNC_INFO, QStringLiteral("Failed invoking method '") + pending.at(currentIndex).name
                                    + QStringLiteral("': its work did not start."));
        failCommandLine();
        return;
    }
    if (waitTimer)
        waitTimer->deleteLater();
    continueAfterLoader(currentIndex);
}

void CommandLineExecutor::continueAfterLoader(int index)
{
    if (currentLoader)
        disconnect(currentLoader.data(), nullptr, this, nullptr);
    currentLoader = nullptr;
    Invocation& invocation = pending[index];
    if (!invocation.loaders.isEmpty() && invocation.waiting) {
        startLoaderJob(index, invocation.loaders.takeFirst(), true);
        return;
    }
    // A job the command started beyond those its loaders name (a scene file given after pictures,
    // a second scene file) is still to end: its loader is watched for it, and for its errors.
    if (jobsPending && jobsPending()) {
        BaseLoader* next = invocation.loaders.isEmpty() ? invocation.lastLoader.data() : invocation.loaders.takeFirst();
        startLoaderJob(index, next, false);
        return;
    }
    // Only the current loader was ever connected; the rest are dropped unwatched.
    ++currentWait;
    currentIndex = -1;
    pending[index].loaders.clear();
    executeNextCommand(index + 1);
}

void CommandLineExecutor::commandFinished(quint64 wait, int index, bool done)
{
    // A second call, or one for a command line that was replaced or stopped, is not ours.
    if (wait != currentWait || index != currentIndex || index >= pending.size())
        return;
    if (!done) {
        logFailure(Q_FUNC_INFO, QStringLiteral("Failed invoking method '") + pending.at(index).name
                                    + QStringLiteral("': it did not complete."));
        failCommandLine();
        return;
    }
    ++currentWait;
    currentIndex = -1;
    executeNextCommand(index + 1);
}

void CommandLineExecutor::stopWaiting()
{
    ++currentWait;
    if (currentLoader)
        disconnect(currentLoader.data(), nullptr, this, nullptr);
    currentLoader = nullptr;
    currentIndex = -1;
    delete waitTimer.data();
}

void CommandLineExecutor::failCommandLine()
{
    failed = true;
    stopWaiting();
    logFailure(Q_FUNC_INFO, QStringLiteral("The command line stops: the commands after a failed one do not run."));
    // Queued: the command line may fail while the window that ends the run is still being built.
    QMetaObject::invokeMethod(this, [this] { Q_EMIT commandLineFailed(); }, Qt::QueuedConnection);
}

void CommandLineExecutor::printHelp() const
{
    qsizetype width = 0;
    for (auto it = commands.cbegin(); it != commands.cend(); ++it)
        width = std::max(width, it.key().size());
    const int indent = int(width) + 22;

    qInfo().noquote() << QStringLiteral("\nExample command:");
    qInfo().noquote() << QStringLiteral(
        "  Brimlow -c 'load;example.brw' -c 'exportScene;D:/example.png;1000;1000;false' -c 'exit'");
    qInfo().noquote() << QStringLiteral("\nAvailable commands:    [] = optional argument, () = default value");
    for (auto it = commands.cbegin(); it != commands.cend(); ++it) {
        // The items " " and the padded name, joined by the stream's separating space.
        const QString label = QStringLiteral("- ") + it.key();
        logDescribed(QStringLiteral("  ") + label.leftJustified(width + 20, QLatin1Char(' ')), it->description,
                     indent);
        for (const Parameter& parameter : it->parameters) {
            QString name;
            if (!parameter.optional) {
                name = QStringLiteral(" ") + parameter.name;
            } else {
                const QString defaultText = parameter.defaultValue.toString();
                name = defaultText.isEmpty() ? QStringLiteral("[%0]").arg(parameter.name)
                                             : QStringLiteral("[%0(%1)]").arg(parameter.name, defaultText);
            }
            logDescribed(QString(QStringLiteral("     ") + name).leftJustified(indent, QLatin1Char(' ')),
                         parameter.description, indent);
        }
        qInfo().noquote() << QStringLiteral("\n");
    }
}

#include "moc_CommandLineExecutor.cpp"
