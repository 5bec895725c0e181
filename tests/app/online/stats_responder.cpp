// The maker's statistics and feedback services as a process of their own on 127.0.0.1, for trying
// the program by hand: it answers "stats.php" with a configuration that enables statistics, takes
// the batches at "track", answers "feedback.php" with an invitation after a short delay, and prints
// every request. Usage: stats_responder [port] [invitation delay in ms]
#include "helper_StatsServer.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const quint16 port = quint16(arguments.value(1).toUInt());
    const int delay = arguments.size() > 2 ? arguments.at(2).toInt() : 2000;
    StatsServer server(port);
    if (!server.isListening()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    server.add(QStringLiteral("/stats.php"), statsConfig(server.base(), true, 1, 10));
    server.add(QStringLiteral("/track"), "{}");
    QJsonObject feedback;
    feedback.insert(QStringLiteral("url"), QString(server.base() + QStringLiteral("/survey")));
    feedback.insert(QStringLiteral("toast_enabled"), true);
    feedback.insert(QStringLiteral("toast_timeout"), delay);
    server.add(QStringLiteral("/feedback.php"), QJsonDocument(feedback).toJson(QJsonDocument::Compact));
    server.onRequest = [](const StatsServer::Request& request) {
        std::printf("%s %s?%s\n%s\n", request.method.constData(), qPrintable(request.path), qPrintable(request.query),
                    request.body.constData());
        std::fflush(stdout);
    };
    std::printf("listening at %s\n", qPrintable(server.base()));
    std::fflush(stdout);
    return app.exec();
}
