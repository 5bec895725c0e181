#pragma once

#include <QDialog>
#include <QString>

class LocalServer;
class SceneSerializer;

// Offers the autosaves that instances which ended without cleaning up left behind, so that their
// work can be restored here or in new instances. Built at start-up; exec() shows nothing and
// returns 0 when there is nothing to offer.
class AutoSaveRecoveryDialog : public QDialog
{
    Q_OBJECT

public:
    struct AutoSaveRestoreEntry
    {
        QString path;
        QString name;
        QString tooltip;
        QString modified;
        QString size;
        bool restored = false;
        bool restoring = false;
        bool restorable = true;
        int state = 0;
    };

    AutoSaveRecoveryDialog(LocalServer& localServer, SceneSerializer& serializer);
    ~AutoSaveRecoveryDialog() override;

    // 0: nothing offered or nothing restored; 1: restored in other instances (this one may quit);
    // 10: the single autosave is restored in this instance.
    int exec() override;

Q_SIGNALS:
    void recoverRequested(AutoSaveRecoveryDialog::AutoSaveRestoreEntry* restoreEntry);
    void recoverInstantRequested(AutoSaveRecoveryDialog::AutoSaveRestoreEntry* restoreEntry);

private:
    LocalServer& localServer;
    SceneSerializer& serializer;
};
