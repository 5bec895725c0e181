#pragma once

#include <QObject>

// Runs the named commands of the command line. Until the command table exists it is only the
// object the window registers its commands with.
class CommandLineExecutor : public QObject
{
    Q_OBJECT

public:
    explicit CommandLineExecutor(QObject* parent)
        : QObject(parent)
    {
    }
};
