#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkReply;

// What every request to the maker's web services carries, and where those services are.

// Appends "version", then "cid" and "lang" when those settings hold a text, behind the query
// items the address already has. Appends again when called again: callers extend a fresh copy.
void analyticsUrlQuery(QUrl& url);

// The user-agent header of the program's own requests.
QString userAgent();

// The address of one of the maker's services (a file name such as "stats.php") under the maker's
// web address; an empty address while none is configured, so that nothing is sent anywhere.
QUrl makerServiceUrl(const QString& fileName);

// The most a reply read whole into memory may bring (a version reply, a configuration, a
// changelog): a server decides how much it sends, and one that never stops would fill the memory.
inline constexpr qint64 maxReplyBytes = qint64(1) << 20;

// Aborts the reply once it announces or has brought more than limit bytes. For replies that are
// read when they have finished: what has arrived counts as unread.
void limitReplySize(QNetworkReply* reply, qint64 limit = maxReplyBytes);
// The limit at which limitReplySize aborted the reply; 0 when it did not.
qint64 replyLimitExceeded(const QNetworkReply* reply);

// The configuration a service replied: a failed request (no connection, an error status) is
// logged as "<requester>: the request failed: " and the error, and gives nothing; a body that is no JSON is
// logged ("Failed parsing <service> config json:", the parser's error, then the body) and gives
// nothing. Valid JSON that is no object gives an empty object. A reply cut at its size limit is
// logged and gives nothing.
std::optional<QJsonObject> readConfigReply(QNetworkReply* reply, const QString& requester, const QString& service);
