#include "export/ExportPaths.h"

#include "core/FileUtils.h"

#include <QFileInfo>

#include <cmath>

namespace {

QString candidatePath(const QString& folder, const QString& baseName, const QString& suffix, int counter)
{
    const QString name = counter > 0 ? QStringLiteral("%1(%2)").arg(baseName).arg(counter) : baseName;
    return pathInFolder(folder, name + QLatin1Char('.') + suffix);
}

} // namespace

QString uniqueFilePath(const QString& baseName, const QString& folder, const QString& suffix,
                       const QSet<QString>& usedNames, const OverwriteQuestion& question)
{
    QString candidate = candidatePath(folder, baseName, suffix, 0);
    // A name that is not one plain name would be no better with a counter.
    if (candidate.isEmpty())
        return QString();
    int counter = 1;
    while (usedNames.contains(candidate))
        candidate = candidatePath(folder, baseName, suffix, counter++);
    bool replace = false;
    if (question && QFileInfo::exists(candidate))
        replace = question(candidate);
    if (!replace) {
        // A name the export already used is never handed out again, even when its file is gone.
        while (QFileInfo::exists(candidate) || usedNames.contains(candidate))
            candidate = candidatePath(folder, baseName, suffix, counter++);
    }
    return candidate;
}

QSize fitSize(QSize size, QSize bound)
{
    const double width = size.width();
    const double height = size.height();
    if (height > width) {
        if (height > bound.height())
            return QSize(int(std::round(width / height * bound.height())), bound.height());
    } else if (width > bound.width()) {
        return QSize(bound.width(), int(std::round(height / width * bound.width())));
    }
    return size;
}
