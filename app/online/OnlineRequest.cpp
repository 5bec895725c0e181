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

std::optional<QJsonObject> readConfigReply(QNetworkReply* reply, const QString& requester, const QString& service)
{
    if (reply->error() != QNetworkReply::NoError)
        qDebug().noquote() << requester + QStringLiteral(": ") + reply->errorString();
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
