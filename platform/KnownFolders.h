#pragma once

#include <QString>

// The per-user folders that the program keeps its files in. Windows names them roaming and local
// application data; on Linux they are the XDG config and data folders.
namespace KnownFolders {

// The folder that follows the user between machines (settings). Empty when it cannot be found.
QString roamingAppData();

// The folder that stays on this machine (crash data, caches). Empty when it cannot be found.
QString localAppData();

} // namespace KnownFolders
