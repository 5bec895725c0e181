#pragma once

#include "core/TrString.h"

#include <QFrame>
#include <memory>

class CheckBox;
class CustomizeSettings;
class ImageManagementDialog;
class Setting;

// One switchable group of the "Manage images" dialog: a check box with the title, and a form of
// settings that is enabled only while the group is on. The switch is a setting of its own
// ("ManageImages/<title>"), so the group comes back as it was left.
class ManageSettingsGroup : public QFrame
{
    Q_OBJECT

public:
    // The description is already translated rich text.
    ManageSettingsGroup(ImageManagementDialog* dialog, TrString title, const QString& description);
    ~ManageSettingsGroup() override;

    CustomizeSettings* settings() const { return form; }
    bool isChecked() const;
    CheckBox* checkBox() const { return box; }
    Setting* switchSetting() const { return onSetting.get(); }

    QSize minimumSizeHint() const override;

private:
    void onSwitchChanged(const QVariant& value);
    void onToggled(bool on);

    ImageManagementDialog* dialog = nullptr;
    CheckBox* box = nullptr;
    CustomizeSettings* form = nullptr;
    std::unique_ptr<Setting> onSetting;
    bool updating = false;
};
