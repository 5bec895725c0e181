#include "platform/KnownFolders.h"

#include <QStandardPaths>

namespace KnownFolders {

QString roamingAppData()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString localAppData()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace KnownFolders
