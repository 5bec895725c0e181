#pragma once

#include "export/ImageExporter.h"
#include "settingsui/CustomizeSettings.h"

#include <QString>

#include <memory>

class CheckBox;
class ComboBox;
class LineEdit;
class PlatformHandler;
class QLabel;
class Setting;

// The page of the image export dialog: the folder, the format, whether only the cropped area is
// written and the naming template with a live example. Its choices persist in the settings group
// "ExportImages".
class ImageExportSettingsWidget : public CustomizeSettings
{
    Q_OBJECT

public:
    explicit ImageExportSettingsWidget(PlatformHandler* platformHandler, QWidget* parent = nullptr);
    ~ImageExportSettingsWidget() override;

    // The page's choices as an export's settings. A missing folder is asked for first; cancelling
    // that question gives a record that is not valid.
    ImageExporter::ExportSettings exportSettings();
    // The folder dialog, starting at the path; empty when cancelled.
    QString chooseExportFolder(const QString& path);

    // The page's editors, for the dialog's owner and for answering it without a user.
    LineEdit* pathEdit() const { return m_pathEdit; }
    ComboBox* formatBox() const { return m_formatBox; }
    CheckBox* croppingBox() const { return m_croppingBox; }
    LineEdit* namingEdit() const { return m_namingEdit; }
    QLabel* namingPreview() const { return m_preview; }

Q_SIGNALS:
    // After every change of one of the page's choices; the record does not ask for a folder, so
    // that typing a folder name does not bring up the folder dialog at every key.
    void settingsChanged(const ImageExporter::ExportSettings& settings);

private:
    void updateCroppingOption();
    // The record of the stored choices; valid only when the folder exists.
    ImageExporter::ExportSettings storedSettings() const;

    PlatformHandler* platformHandler = nullptr;
    bool built = false;
    std::unique_ptr<Setting> exportPath;
    std::unique_ptr<Setting> format;
    std::unique_ptr<Setting> exportCropping;
    std::unique_ptr<Setting> nameOverride;
    LineEdit* m_pathEdit = nullptr;
    ComboBox* m_formatBox = nullptr;
    CheckBox* m_croppingBox = nullptr;
    LineEdit* m_namingEdit = nullptr;
    QLabel* m_preview = nullptr;
};
