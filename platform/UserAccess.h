#pragma once

#include <QString>
#include <QtGlobal>

// What keeps one user's files and sockets away from the other users of the machine.
namespace UserAccess {

// The numeric id of the user this process runs as.
quint32 currentUserId();

// Makes the folder and its missing parents, as they may be shared with others (the modes the
// process's mask gives). False with the system's reason for the first one that could not be
// made in errorText (when given).
bool makeFolderPath(const QString& path, QString* errorText = nullptr);

// Makes the folder (and its missing parents) and keeps it to this user alone: it must be a real
// folder, not a link, owned by this user; its mode becomes 0700. False with the reason in
// errorText (when given) when the folder cannot be made or is not the user's own.
bool makePrivateFolder(const QString& path, QString* errorText = nullptr);

// Whether the other end of a connected local socket runs as this user.
bool isPeerSameUser(qintptr socketDescriptor);

} // namespace UserAccess
