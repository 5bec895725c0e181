#include "core/Error.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QFile>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kestovan"));
    QCoreApplication::setApplicationName(QStringLiteral("Brimlow"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0.beta6"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption printErrors(QStringLiteral("print-errors"),
                                         QStringLiteral("Print all error messages as JSON to a file."),
                                         QStringLiteral("path"));
    parser.addOption(printErrors);
    parser.process(app);

    if (parser.isSet(printErrors)) {
        QFile file(parser.value(printErrors));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        file.write(Error::registeredMessagesJson().toUtf8());
        return file.flush() ? 0 : 1;
    }
    return 0;
}
