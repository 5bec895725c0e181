#pragma once

#include <QString>

// The per-user folders that the program keeps its files in. Windows names them roaming and local
// application data; on Linux they are the XDG config and data folders.
namespace KnownFolders {

// The folder that follows the user between machines (settings). Empty when it cannot be found.
QString roamingAppData();

// The folder that stays on this machine (crash data, caches). Empty when it cannot be found.
QString localAppData();

// The folder of this user's temporary files: the one TMPDIR names when it is an absolute path of
// a folder this user can write in, else the system's usual one (/tmp), never empty. An unusable
// TMPDIR is logged once, with the system's reason.
QString temporary();

} // namespace KnownFolders
