#pragma once

#include "core/Error.h"
#include "imagemanagement/ImageManagement.h"

#include <QList>
#include <QWidget>
#include <memory>

class BaseFrame;
class DialogButton;
class ImageManagementPreview;
class LineEdit;
class ManageSettingsGroup;
class PlatformHandler;
class QComboBox;
class QKeyEvent;
class QLabel;
class Setting;

// The "Manage images" window: three switchable groups of choices (resolution, optimisation, where
// the data lives), kept in the settings group "ManageImages", beside a live preview of the images
// they would change. It changes nothing itself: it hands out the choices, validates the export
// folder, asks for confirmation and then asks for the modification. Every hide ends it.
class ImageManagementDialog : public QWidget
{
    Q_OBJECT

public:
    ImageManagementDialog(QWidget* parent, PlatformHandler& platformHandler);
    ~ImageManagementDialog() override;

    // Polishes the window, asks for the first preview, then shows it.
    void openDialog();
    // The current choices; sceneName stays empty.
    ImageManagement::Options options() const;
    void setPreview(const QList<ImageManagement::ImageChange>& changes, const ImageManagement::PreviewStats& stats);

    // False while the constructor runs, so that building the settings asks for no preview.
    bool isConstructed() const { return constructed; }

    // What the window shows, for its owner and for tests.
    ImageManagementPreview* preview() const { return previewWidget; }
    DialogButton* applyButton() const { return apply; }
    LineEdit* exportPathEdit() const { return pathEdit; }
    QList<ManageSettingsGroup*> groups() const { return { resolutionGroup, optimizeGroup, locationGroup }; }
    // Whether the export folder allows applying: no location change, or an existing folder.
    bool isExportFolderValid() const;
    // Why the naming template cannot name the exported files, when the images are linked to files
    // in the folder; the empty error otherwise.
    Error namingTemplateError() const;
    LineEdit* namingTemplateEdit() const { return namingEdit; }

Q_SIGNALS:
    void previewRequested();
    void applyModifyRequested();
    void modifyDone();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createSettings();
    void onSettingChanged();
    void onFinished(int result);
    QString browseExportFolder(const QString& current);
    QString warningHtml(const QString& text) const;

    PlatformHandler& platformHandler;
    BaseFrame* frame = nullptr;
    ImageManagementPreview* previewWidget = nullptr;
    DialogButton* apply = nullptr;
    ManageSettingsGroup* resolutionGroup = nullptr;
    ManageSettingsGroup* optimizeGroup = nullptr;
    ManageSettingsGroup* locationGroup = nullptr;
    LineEdit* pathEdit = nullptr;
    LineEdit* namingEdit = nullptr;

    // Created in this order, deleted in the reverse one.
    std::unique_ptr<Setting> downscale;
    std::unique_ptr<Setting> downscaleMaxWidth;
    std::unique_ptr<Setting> downscaleMaxHeight;
    std::unique_ptr<Setting> format;
    std::unique_ptr<Setting> discardCrop;
    std::unique_ptr<Setting> link;
    std::unique_ptr<Setting> relinkLinked;
    std::unique_ptr<Setting> relinkToExistingSource;
    std::unique_ptr<Setting> replaceExisting;
    std::unique_ptr<Setting> exportPath;
    std::unique_ptr<Setting> nameOverride;

    bool constructed = false;
};
