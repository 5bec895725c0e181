#pragma once

#include "core/TrString.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class CheckBox;
class ConfirmDialog;
class PlatformHandler;
class SettingsHandler;

// The row under the settings pages: restores chosen groups of settings to their defaults after a
// confirmation, imports a settings file after a warning and exports the current settings.
class SettingsFooterWidget : public QWidget
{
    Q_OBJECT

public:
    // One restorable group: the settings whose key starts with group, of one storage kind.
    struct GroupData
    {
        QString group;
        TrString label;
        TrString description;
        int storage = 2;
        // Ticked when the restore dialog opens; follows the user's last choice.
        bool checked = false;
    };

    SettingsFooterWidget(SettingsHandler& settings, PlatformHandler& platform, QList<GroupData> groups,
                         QWidget* dialogParent);

    void restoreDefaults(QWidget* dialogParent);
    void importSettings(QWidget* dialogParent);
    void exportSettings();
    // Keeps the "All" box and the confirming button in step with the group boxes.
    void updateRestoreState();

    // The name the export proposes for the given day.
    static QString exportFileName(const QDate& date);
    QList<GroupData> groupData() const { return groups; }

private:
    SettingsHandler& settings;
    PlatformHandler& platform;
    QList<GroupData> groups;
    // The group boxes of the dialog being built or shown, in group order.
    QList<CheckBox*> groupBoxes;
    const TrString restoreText;
    QPointer<ConfirmDialog> restoreDialog;
    QPointer<CheckBox> allBox;
    bool syncing = false;
};
