#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A small installation of the program in a temporary folder, as the updater finds it: a script as
// the main entry, a few files in folders, one of them with a mode of its own.
class UpdateInstallation
{
public:
    bool create()
    {
        if (!dir.isValid())
            return false;
        return write(QStringLiteral("brimlow"), mainScript(QStringLiteral("old")), 0755)
            && write(QStringLiteral("lib/data.txt"), "old data\n", 0600)
            && write(QStringLiteral("share/readme.txt"), "old readme\n", 0644)
            && write(QStringLiteral("obsolete.txt"), "obsolete\n", 0644);
    }

    QString folder() const { return dir.filePath(QStringLiteral("app")); }
    QString path(const QString& relative) const { return folder() + QLatin1Char('/') + relative; }
    QString mainEntry() const { return path(QStringLiteral("brimlow")); }
    // A file beside the installation, for what its scripts write.
    QString outside(const QString& name) const { return dir.filePath(name); }

    bool write(const QString& relative, const QByteArray& bytes, int mode)
    {
        const QString target = path(relative);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return false;
        file.close();
        return QFile::setPermissions(target, modeToPermissions(mode));
    }

    QByteArray read(const QString& relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A script that records how it was started (its own path first, then each argument on a
    // line of its own) and says which version it is.
    QByteArray mainScript(const QString& version) const
    {
        return "#!/bin/sh\n# version " + version.toUtf8() + "\nprintf '%s\\n' \"$0\" \"$@\" > '"
            + outside(QStringLiteral("started.txt")).toUtf8() + "'\n";
    }

    // Every entry below the folder: a file as its mode and bytes, a link as its target, a folder
    // as such; what a byte-for-byte comparison of two states needs.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> entries;
        QDirIterator it(folder(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            const QFileInfo info(entry);
            const QString relative = QDir(folder()).relativeFilePath(entry);
            if (info.isSymLink()) {
                entries.insert(relative, "link " + info.symLinkTarget().toUtf8());
            } else if (info.isDir()) {
                entries.insert(relative, "folder");
            } else {
                QFile file(entry);
                file.open(QIODevice::ReadOnly);
                entries.insert(relative, QByteArray::number(int(info.permissions()), 16) + ' ' + file.readAll());
            }
        }
        return entries;
    }

    static QFileDevice::Permissions modeToPermissions(int mode)
    {
        QFileDevice::Permissions permissions;
        if (mode & 0400) permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
        if (mode & 0200) permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
        if (mode & 0100) permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
        if (mode & 040) permissions |= QFileDevice::ReadGroup;
        if (mode & 020) permissions |= QFileDevice::WriteGroup;
        if (mode & 010) permissions |= QFileDevice::ExeGroup;
        if (mode & 04) permissions |= QFileDevice::ReadOther;
        if (mode & 02) permissions |= QFileDevice::WriteOther;
        if (mode & 01) permissions |= QFileDevice::ExeOther;
        return permissions;
    }

    static QString md5(const QByteArray& bytes)
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    }

    QTemporaryDir dir;
};
