#include "tools/AutoSaveRecoveryDialog.h"

AutoSaveRecoveryDialog::AutoSaveRecoveryDialog(LocalServer& localServer, SceneSerializer& serializer)
    : QDialog(nullptr)
    , localServer(localServer)
    , serializer(serializer)
{
}

AutoSaveRecoveryDialog::~AutoSaveRecoveryDialog() = default;

int AutoSaveRecoveryDialog::exec()
{
    return 0;
}
