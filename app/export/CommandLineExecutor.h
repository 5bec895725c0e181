#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

// Runs the named commands of the command line ("name;arg1;arg2"), one after another, and prints
// their help. The commands are registered by the window; the table starts empty.
class CommandLineExecutor : public QObject
{
    Q_OBJECT

public:
    struct Parameter
    {
        // Its type is the parameter's type, its value used when an optional argument is missing.
        QVariant defaultValue;
        QString name;
        QString description;
        bool optional = false;
    };

    struct Command
    {
        std::function<void(const QList<QVariant>&)> function;
        QString description;
        QList<Parameter> parameters;
    };

    explicit CommandLineExecutor(QObject* parent);

    // Registers the command, replacing one of the same name.
    void addCommand(const QString& name, const Command& command);
    // Parses every value (one per command option) and runs the commands that parse, in order, each
    // from the event loop after the one before.
    void executeCommandLine(const QList<QString>& commandLine);
    // Logs the example and the table of commands.
    void printHelp() const;

private:
    struct Invocation
    {
        std::function<void(const QList<QVariant>&)> function;
        QList<QVariant> arguments;
        QString name;
    };

    // The invocation of one value of the command line; false, with the reason logged, when it
    // cannot run.
    bool parse(const QString& text, Invocation* invocation) const;
    void executeCommand(int index);

    QMap<QString, Command> commands;
    QList<Invocation> pending;
};
