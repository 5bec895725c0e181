#include "core/VersionUtils.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace {

constexpr qint64 notANumber = std::numeric_limits<qint64>::min();
constexpr qint64 betaOffset = std::numeric_limits<qint32>::min();

// Computed in 64 bits, so that a long number cannot wrap around into another part's range. A beta
// number is kept within 32 bits, which places every beta part below release part 0.
qint64 partValue(const QString& part)
{
    bool ok = false;
    if (part.startsWith(QLatin1String("beta"))) {
        QString rest = part;
        rest.remove(QStringLiteral("beta"));
        const qint64 number = rest.toLongLong(&ok);
        if (!ok)
            return notANumber;
        const qint64 clamped = std::clamp<qint64>(number, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max());
        return betaOffset + clamped;
    }
    const qint64 number = part.toLongLong(&ok);
    return ok ? number : notANumber;
}

} // namespace

int compareVersions(const QString& a, const QString& b)
{
    QStringList partsA = a.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    QStringList partsB = b.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    while (partsA.size() < partsB.size())
        partsA.append(QStringLiteral("0"));
    while (partsB.size() < partsA.size())
        partsB.append(QStringLiteral("0"));
    for (qsizetype i = 0; i < partsA.size(); ++i) {
        const qint64 valueA = partValue(partsA[i]);
        const qint64 valueB = partValue(partsB[i]);
        if (valueA != valueB)
            return valueA > valueB ? 1 : -1;
    }
    return 0;
}

bool isValidVersion(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.last().startsWith(QLatin1String("beta")))
        parts.removeLast();
    // A text without any number names no version.
    if (parts.isEmpty())
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        part.toLongLong(&ok);
        if (!ok)
            return false;
    }
    return true;
}
