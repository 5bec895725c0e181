#include "export/CommandLineExecutor.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>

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

} // namespace

CommandLineExecutor::CommandLineExecutor(QObject* parent)
    : QObject(parent)
{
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
    invocation->name = name;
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
        if (parameter.defaultValue.metaType() == QMetaType::fromType<QStringList>()) {
            QStringList list = part.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (QString& element : list)
                element = element.trimmed();
            invocation->arguments.append(list);
            continue;
        }
        QVariant value(part);
        if (!value.convert(parameter.defaultValue.metaType())) {
            logFailure(Q_FUNC_INFO, QStringLiteral("Failed invoking method '") + name
                                        + QStringLiteral("': Failed to parse argument '") + part
                                        + QStringLiteral("'.") + commandText);
            return false;
        }
        invocation->arguments.append(value);
    }
    return true;
}

void CommandLineExecutor::executeCommandLine(const QList<QString>& commandLine)
{
    pending.clear();
    for (const QString& text : commandLine) {
        Invocation invocation;
        if (parse(text, &invocation))
            pending.append(invocation);
    }
    if (!pending.isEmpty())
        executeCommand(0);
}

void CommandLineExecutor::executeCommand(int index)
{
    if (index < 0 || index >= pending.size())
        return;
    const Invocation invocation = pending.at(index);
    if (invocation.function)
        invocation.function(invocation.arguments);
    QMetaObject::invokeMethod(this, [this, index] { executeCommand(index + 1); }, Qt::QueuedConnection);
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
