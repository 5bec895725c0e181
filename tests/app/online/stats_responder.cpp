// The maker's statistics and feedback services as a process of their own on 127.0.0.1, for trying
// the program by hand: it answers "stats.php" with a configuration that enables statistics, takes
// the batches at "track", answers "feedback.php" with an invitation after a short delay, and prints
// every request. It also stands in for the update service: "version.php" offers version 2.2.0 with
// a message window (an image, a consent box and three buttons) and "changelog.html" answers the
// changelog. Usage: stats_responder [port] [invitation delay in ms] [banner size, as 240x40]
#include "helper_StatsServer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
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
    QJsonObject offer;
    offer.insert(QStringLiteral("version"), QStringLiteral("2.2.0"));
    offer.insert(QStringLiteral("rawchangelog"), QString(server.base() + QStringLiteral("/changelog.html")));
    offer.insert(QStringLiteral("changelog"), QString(server.base() + QStringLiteral("/changelog")));
    offer.insert(QStringLiteral("message"),
                 QStringLiteral("<table width=\"440\"><tr><td><h2>Brimlow 2.2.0</h2><p><img src=\"%1/banner.png\"></p>"
                                "<p>Faster boards. <a href=\":/gotoAndCancel#%1/notes\">Read the notes</a>.<br><br><br><br><br><br></p>"
                                "</td></tr></table>")
                     .arg(server.base()));
    offer.insert(QStringLiteral("updatefiles"), QJsonArray{QJsonArray{QStringLiteral("brimlow"), QStringLiteral("00")}});
    offer.insert(QStringLiteral("messagebuttons"),
                 QJsonArray{QJsonObject{{QStringLiteral("label"), QStringLiteral("Update now")},
                                        {QStringLiteral("action"), QStringLiteral("accept")},
                                        {QStringLiteral("role"), QStringLiteral("primary")},
                                        {QStringLiteral("pos"), QStringLiteral("30x180")}},
                            QJsonObject{{QStringLiteral("label"), QStringLiteral("Skip this version")},
                                        {QStringLiteral("action"), QStringLiteral("skip")},
                                        {QStringLiteral("pos"), QStringLiteral("170x180")}},
                            QJsonObject{{QStringLiteral("label"), QStringLiteral("Later")},
                                        {QStringLiteral("action"), QStringLiteral("reject")},
                                        {QStringLiteral("pos"), QStringLiteral("340x180")}}});
    offer.insert(QStringLiteral("consentcheckbox"),
                 QJsonObject{{QStringLiteral("label"), QStringLiteral("I have saved my work")},
                             {QStringLiteral("pos"), QStringLiteral("30x150")}});
    server.add(QStringLiteral("/version.php"), QJsonDocument(offer).toJson(QJsonDocument::Compact));
    server.add(QStringLiteral("/changelog.html"), "<ul><li>Faster boards</li><li>Fewer crashes</li></ul>");
    const QStringList side = arguments.value(3, QStringLiteral("240x40")).split(QLatin1Char('x'));
    QImage banner(side.value(0).toInt(), side.value(1).toInt(), QImage::Format_RGB32);
    banner.fill(QColor(40, 120, 200));
    QByteArray bannerBytes;
    QBuffer bannerBuffer(&bannerBytes);
    bannerBuffer.open(QIODevice::WriteOnly);
    banner.save(&bannerBuffer, "PNG");
    server.add(QStringLiteral("/banner.png"), bannerBytes);
    server.onRequest = [](const StatsServer::Request& request) {
        std::printf("%s %s?%s\n%s\n", request.method.constData(), qPrintable(request.path), qPrintable(request.query),
                    request.body.constData());
        std::fflush(stdout);
    };
    std::printf("listening at %s\n", qPrintable(server.base()));
    std::fflush(stdout);
    return app.exec();
}
