#include "export/MakerWebAddress.h"

#include "core/SettingsHandler.h"

#include <QUrl>

QString makerWebAddress()
{
    if (!settingsHandler)
        return QString();
    QString address = settingsHandler->value(QStringLiteral("General Settings/WebAddress")).toString().trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return address;
}
