/*
 * Decides by text and by what is on disk whether a relative path stays below its folder.
 * isPlainRelative looks at the text alone, while staysInside walks the path part by part from the
 * folder's canonical form and resolves each existing entry it follows. Neither changes anything on
 * disk.
 */
#include "online/UpdatePaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace UpdatePaths {

bool isPlainRelative(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)) || QDir::isAbsolutePath(path))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral("..")))
        return false;
    const QString cleaned = QDir::cleanPath(path);
    return !cleaned.isEmpty() && cleaned != QLatin1String(".");
}

bool staysInside(const QString& folder, const QString& relative, bool resolveLast)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    // The added slash keeps a sibling out: with root /app, the path /app2/x shares the letters but
    // is not inside.
    const auto inside = [&root](const QString& path) {
        return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
    };
    const QStringList parts = QDir::cleanPath(relative).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = root;
    const qsizetype followed = resolveLast ? parts.size() : parts.size() - 1;
    for (qsizetype i = 0; i < followed; ++i) {
        const QString next = current + QLatin1Char('/') + parts.at(i);
        const QFileInfo info(next);
        // exists() follows a link and is false for a dangling one, so links are asked for
        // separately.
        if (info.isSymLink() || info.exists()) {
            const QString resolved = info.canonicalFilePath();
            // A link to nowhere could be made to point anywhere before it is used.
            if (resolved.isEmpty() || !inside(resolved))
                return false;
            current = resolved;
        } else {
            // Nothing below a missing entry exists yet, so no link either.
            return true;
        }
    }
    return true;
}

} // namespace UpdatePaths
