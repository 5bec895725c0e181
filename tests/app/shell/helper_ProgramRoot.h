#pragma once

#include "platform/UserAccess.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

// A folder that stands for a user's home, runtime and temporary folders when the real program is
// started by a test or a benchmark. Every start with its environment shares the socket folder
// (run/Brimlow) and the temporary root (tmp/Brimlow-<uid>) below it, and nothing of the user's own.
namespace ProgramRoot {

// Makes the folders below the root; false when one cannot be made private.
inline bool prepare(const QString& root)
{
    const QDir dir(root);
    if (!dir.mkpath(QStringLiteral("run")) || !dir.mkpath(QStringLiteral("home")) || !dir.mkpath(QStringLiteral("tmp")))
        return false;
    return QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The environment of a start under the offscreen platform.
inline QProcessEnvironment environment(const QString& root)
{
    const QDir dir(root);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home/config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home/data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    return env;
}

// Where the instances keep their lock files and temporary folders.
inline QString temporaryRoot(const QString& root)
{
    return QDir(root).filePath(QStringLiteral("tmp/Brimlow-%0").arg(UserAccess::currentUserId()));
}

} // namespace ProgramRoot
