#include "core/StaleSaveCopies.h"

#include "core/SaveCopyRecord.h"
#include "platform/FileIdentity.h"
#include "platform/UserAccess.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// Whether the entry at the path is still the very file the save made: a regular file of this
// user with a single name, on the device and at the inode the note holds, born when it was.
bool isTheCopy(const FileIdentity& now, const FileIdentity& recorded)
{
    return now.valid && now.regularFile && now.owner == UserAccess::currentUserId() && now.links == 1
        && now.isSameFile(recorded);
}

} // namespace

QStringList StaleSaveCopies::removeBeside(const QString& path)
{
    QStringList removed;
    if (path.isEmpty())
        return removed;
    const QFileInfo target(path);
    // The named file itself, by its name and by where a link leads: it may be a killed save's
    // copy that the user opens as the only whole one of their newest work.
    QStringList named { QDir::cleanPath(target.absoluteFilePath()) };
    QStringList folders { QDir::cleanPath(target.absolutePath()) };
    // A save through a link writes beside the file the link leads to.
    if (target.isSymLink()) {
        const QString canonical = target.canonicalFilePath();
        if (!canonical.isEmpty()) {
            named.append(QDir::cleanPath(canonical));
            folders.append(QDir::cleanPath(QFileInfo(canonical).absolutePath()));
        }
    }

    const FileIdentity namedIdentity = FileIdentity::at(path);
    for (const SaveCopyRecord::Entry& entry : SaveCopyRecord::entries()) {
        if (entry.writerMayRun())
            continue;
        const QFileInfo copy(entry.copyPath);
        int error = 0;
        const FileIdentity now = FileIdentity::at(entry.copyPath, &error);
        if (!now.valid) {
            // The copy is gone: its note has nothing left to prove. A folder out of reach (an
            // unmounted drive) keeps the note until it is back.
            if (error == ENOENT && QFileInfo(copy.absolutePath()).isDir())
                SaveCopyRecord::remove(entry);
            continue;
        }
        if (!folders.contains(QDir::cleanPath(copy.absolutePath())))
            continue;
        // The user named it: it is theirs from now on, and its note is forgotten, so that no
        // later open or save beside it takes it either.
        if (named.contains(QDir::cleanPath(copy.absoluteFilePath()))
            || now.isSameFile(namedIdentity)) {
            SaveCopyRecord::remove(entry);
            continue;
        }
        // A note without the copy's identity, or a file that is not the copy, proves nothing about
        // the file now at its name, which stays; the note has served.
        if (!entry.identified || !isTheCopy(now, entry.identity)) {
            SaveCopyRecord::remove(entry);
            continue;
        }
        if (QFile::remove(entry.copyPath)) {
            qInfo().noquote() << "Removed the copy of an unfinished save:" << entry.copyPath;
            removed.append(entry.copyPath);
            SaveCopyRecord::remove(entry);
        }
    }
    return removed;
}
