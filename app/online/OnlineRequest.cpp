#include "online/OnlineRequest.h"

#include "core/SettingsHandler.h"
#include "export/MakerWebAddress.h"
#include "BrimlowVersion.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkReply>
#include <QSysInfo>
#include <QUrlQuery>

namespace {

// The property a reply carries when limitReplySize aborted it: the limit.
constexpr char replyLimitProperty[] = "brimlowReplyLimit";

// The key's value as the settings hold it now: a registered setting's, else the stored one.
QString settingText(const QString& key, const QString& fallback)
{
    if (!settingsHandler)
        return fallback;
    const QVariant value = settingsHandler->value(key);
    return value.isValid() ? value.toString() : fallback;
}

} // namespace

void analyticsUrlQuery(QUrl& url)
{
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("version"), QString::fromLatin1(brimlowVersion));
    const QString clientId = settingText(QStringLiteral("Analytics Settings/AnalyticsClientId"), QString());
    if (!clientId.isEmpty())
        query.addQueryItem(QStringLiteral("cid"), clientId);
    const QString language = settingText(QStringLiteral("Appearance/Language"), QStringLiteral("english"));
    if (!language.isEmpty())
        query.addQueryItem(QStringLiteral("lang"), language);
    url.setQuery(query);
}

QString userAgent()
{
    // The service tells its clients apart by this form; the platform part stays fixed.
    return QStringLiteral("Brimlow/%1 (Windows %2; %3; WIN64)")
        .arg(QString::fromLatin1(brimlowVersion), QSysInfo::productVersion(), QSysInfo::productType());
}

QUrl makerServiceUrl(const QString& fileName)
{
    const QString base = makerWebAddress();
    if (base.isEmpty())
        return QUrl();
    return QUrl(base + QLatin1Char('/') + fileName);
}

void limitReplySize(QNetworkReply* reply, qint64 limit)
{
    // What arrives stays in the reply until its end. The read buffer makes the network thread
    // wait for room rather than queue all it receives for this thread; with room for twice the
    // limit, the reply passes the limit before it waits (the network thread hands its data over
    // in blocks, and leaves a block that does not fit waiting).
    reply->setReadBufferSize(2 * limit);
    const auto check = [reply, limit] {
        if (reply->property(replyLimitProperty).isValid())
            return;
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if ((announced.isValid() && announced.toLongLong() > limit) || reply->bytesAvailable() > limit) {
            reply->setProperty(replyLimitProperty, limit);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, check);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, check);
}

qint64 replyLimitExceeded(const QNetworkReply* reply)
{
    return reply->property(replyLimitProperty).toLongLong();
}

std::optional<QJsonObject> readConfigReply(QNetworkReply* reply, const QString& requester, const QString& service)
{
    if (const qint64 limit = replyLimitExceeded(reply)) {
        qWarning().noquote() << QStringLiteral("%1: the %2 config is larger than %3 bytes; it was not read.")
                                    .arg(requester, service)
                                    .arg(limit);
        return std::nullopt;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // An error page (a 404, a proxy's notice) is no configuration: what failed is the request.
        qInfo().noquote() << requester + QStringLiteral(": the request failed: ") + reply->errorString();
        return std::nullopt;
    }
    const QByteArray body = reply->readAll();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        qWarning().noquote() << QStringLiteral("Failed parsing %1 config json:").arg(service);
        qWarning().noquote() << parseError.errorString();
        qDebug().noquote() << QStringLiteral("Full %1 config data received:").arg(service) << body;
        return std::nullopt;
    }
    return document.object();
}
