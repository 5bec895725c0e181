#include "core/StaleSaveCopies.h"

#include "core/SaveFile.h"
#include "platform/FileLayer.h"
#include "platform/ProcessInfo.h"
#include "platform/UserAccess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A copy that changed this recently may still be written by a save on another machine that
// shares the folder, whose process cannot be seen from here.
constexpr qint64 quietSeconds = 120;

void removeCopiesOf(const QFileInfo& target, QStringList& removed)
{
    if (target.baseName().isEmpty() || target.completeSuffix().isEmpty())
        return;
    // The process id follows the name's first part, which the copy of a long name shortens: a
    // copy is told by its whole name, made again for the id it holds.
    static const QRegularExpression pattern(QStringLiteral("^[^.]*\\.([1-9][0-9]{0,9})\\."));
    const QDir folder = target.absoluteDir();
    const int nameLimit = FileLayer::system()->nameLengthLimit(folder.absolutePath());
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    const qint64 ownPid = QCoreApplication::applicationPid();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const qint64 pid = match.captured(1).toLongLong(&ok);
        if (!ok || QFileInfo(SaveFile::temporaryFileName(target.filePath(), pid, nameLimit)).fileName() != name)
            continue;
        if (pid == ownPid || ProcessInfo::isProcessRunning(pid))
            continue;
        const QFileInfo copy(folder.filePath(name));
        if (copy.isSymLink() || !copy.isFile() || copy.ownerId() != UserAccess::currentUserId())
            continue;
        if (copy.lastModified().toUTC().secsTo(now) < quietSeconds)
            continue;
        if (QFile::remove(copy.filePath())) {
            qInfo().noquote() << "Removed the copy of an unfinished save:" << copy.filePath();
            removed.append(copy.filePath());
        }
    }
}

} // namespace

QStringList StaleSaveCopies::removeBeside(const QString& path)
{
    QStringList removed;
    if (path.isEmpty())
        return removed;
    const QFileInfo target(path);
    removeCopiesOf(target, removed);
    // A save through a link writes beside the file the link leads to.
    if (target.isSymLink()) {
        const QString canonical = target.canonicalFilePath();
        if (!canonical.isEmpty() && QFileInfo(canonical).absolutePath() != target.absolutePath())
            removeCopiesOf(QFileInfo(canonical), removed);
    }
    return removed;
}
