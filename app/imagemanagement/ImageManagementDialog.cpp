/*
 * Builds the "Manage images" window from settings that persist its choices, and turns those
 * choices into an Options value on request. The window plans nothing itself: a changed setting
 * emits previewRequested, the owner plans from options() and hands the outcome to setPreview,
 * which also decides whether Apply is enabled. Apply leads through a confirmation to
 * applyModifyRequested, while the other ways out simply close the window; either way a hide emits
 * modifyDone, and the owner does the deleting. The owner must connect its slots before openDialog,
 * because the first preview is requested there.
 */
#include "imagemanagement/ImageManagementDialog.h"

#include "core/FileUtils.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "imagemanagement/ImageManagementPreview.h"
#include "imagemanagement/ManageSettingsGroup.h"
#include "settingsui/CustomizeSettings.h"
#include "tools/NamingTemplateCombo.h"
#include "tools/PlatformHandler.h"
#include "widgets/BaseFrame.h"
#include "widgets/ComboBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/LineEdit.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace ImageManagement;

namespace {

// Must equal the class name: tr() looks its texts up under that context, and the QT_TRANSLATE_NOOP
// markers in the constructor and createSettings repeat it as a literal. A differing value would
// leave the dialogText strings without their translations.
const char* const manageDialogContext = "ImageManagementDialog";
// Goes into each setting as its group, so a new value here would no longer find the choices users
// have stored.
const char* const manageSettingsGroup = "ManageImages";

// Builds the metadata map a Setting is created with. An empty description adds no key at all, so
// its absence means there is none. Callers insert further keys, such as "options" or "min", into
// the returned map.
QVariantMap manageSettingText(const TrString& label, const TrString& description = TrString())
{
    QVariantMap metadata{ { QStringLiteral("label"), QVariant::fromValue(label) } };
    if (!description.isEmpty())
        metadata.insert(QStringLiteral("description"), QVariant::fromValue(description));
    return metadata;
}

// The text passed in has to be marked with QT_TRANSLATE_NOOP at the call, since the translation
// tools collect literals and can't follow a variable through this function.
TrString dialogText(const char* text)
{
    return TrString(manageDialogContext, text);
}

// For texts filed under the "Setting" context instead of the dialog's own; the marker at the call
// has to name that same context.
TrString settingText(const char* text)
{
    return TrString("Setting", text);
}

} // namespace

// The order of steps matters: the preview widget comes first because warningHtml asks it for a
// colour, then the settings because the form rows bind to them, then the three groups and the
// buttons. Nobody can be connected to the signals yet, so the first preview has to wait for
// openDialog.
ImageManagementDialog::ImageManagementDialog(QWidget* parent, PlatformHandler& platformHandler)
    : QWidget(parent)
    , platformHandler(platformHandler)
{
    // A QWidget with a parent is normally drawn inside that parent; this flag makes it a window of
    // its own that still belongs to the parent.
    setWindowFlag(Qt::Dialog);
    frame = new BaseFrame();
    frame->setupUi(this, dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Manage images")));

    // Polished at once: the warning texts below take the preview's warning colour.
    previewWidget = new ImageManagementPreview(this);
    previewWidget->ensurePolished();

    // The rows below take raw pointers from the unique_ptr members, which are null until this call
    // has filled them.
    createSettings();

    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(frame);
    auto* row = new QFrame(frame->contentWidget());
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(24);
    frame->contentBoxLayout()->addWidget(row);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);

    resolutionGroup = new ManageSettingsGroup(
        this, dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Change image resolutions")),
        tr("Downscale or disable downscaling for selected images. Downscaling is applied in runtime only, to improve "
           "performance and reduce memory usage, without altering the original image data. To make the resolution "
           "change permanent and reduce file size, enable downscaling together with Optimize images."));
    CustomizeSettings* form = resolutionGroup->settings();
    form->addComboBox(downscale.get());
    // Ties the two size rows to the Downscale choice, as they have no meaning for Unscale. The
    // parent value is wrapped as the enum, the same type the setting holds.
    CustomizeSettings::SettingsOptions whenDownscaling;
    whenDownscaling.parent = downscale.get();
    whenDownscaling.parentValue = QVariant::fromValue(DownscaleMode::Downscale);
    form->addSpinBox(downscaleMaxWidth.get(), whenDownscaling);
    form->addSpinBox(downscaleMaxHeight.get(), whenDownscaling);

    optimizeGroup = new ManageSettingsGroup(
        this, dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Optimize images")),
        QStringLiteral("%1<br><br>%2")
            .arg(tr("Optimize images by changing image formats and choosing to discard cropped pixels. Optimizing "
                    "alters the original image data to improve saving and loading performance, and to reduce save "
                    "file size."),
                 warningHtml(tr("Any downscaling the image has will be made permanent. Disable downscaling first to "
                                "keep the original size."))));
    form = optimizeGroup->settings();
    QComboBox* formatBox = form->addComboBox(format.get());
    form->addCheckBox(discardCrop.get());

    locationGroup = new ManageSettingsGroup(
        this, dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Change image locations")),
        tr("Change where image data is stored. Embedded images' data is stored in the save file, while linked images "
           "reference separate files on disk. To change the default storage method see the setting \"Embed local "
           "images in save file\"."));
    form = locationGroup->settings();
    form->addComboBox(link.get());
    CustomizeSettings::SettingsOptions whenLinking;
    whenLinking.parent = link.get();
    whenLinking.parentValue = QVariant::fromValue(LinkMode::Relink);
    form->addCheckBox(relinkLinked.get(), whenLinking);
    form->addCheckBox(relinkToExistingSource.get(), whenLinking);
    form->addCheckBox(replaceExisting.get(), whenLinking);
    pathEdit = form->addFileBrowser(
        exportPath.get(), [this](const QString& current) { return browseExportFolder(current); }, whenLinking);
    // Lets a path be typed as well as browsed for, so the text may name no folder at all;
    // setPreview marks the field in that case.
    pathEdit->setReadOnly(false);
    namingEdit = form->addLineEdit(nameOverride.get(), whenLinking);
    auto* example = new QLabel(form);
    example->setObjectName(QStringLiteral("namingExample"));
    form->addWidgetRow(example, TrString(), TrString(), QString(), whenLinking);
    // Needs the format setting and its combo box from the optimisation group, so that group has to
    // be built before this one.
    setupNamingTemplateCombo(namingEdit, example, format.get(), formatBox);

    for (ManageSettingsGroup* group : { resolutionGroup, optimizeGroup, locationGroup })
        column->addWidget(group);
    column->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding));
    const DialogButtonRow buttons = createDialogButtons(
        this,
        { ConfirmButton(dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Apply")), 1, ConfirmButton::Primary),
          ConfirmButton(dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Cancel")), 0, ConfirmButton::Plain) },
        [this](DialogButton*, int result) { onFinished(result); }, 0);
    // The key repeats the text given to the button above. setPreview works on the button found
    // here, so the two strings must change together.
    apply = buttons.buttonsByText.value(QStringLiteral("Apply"));
    column->addWidget(buttons.frame);

    // Adding the column to a layout that is already installed on the row makes the row the parent
    // of the column's widgets. They then belong to the frame's widget tree and are deleted with
    // it. The preview gets stretch 1 and the column none, so extra width goes to the preview.
    rowLayout->addLayout(column);
    rowLayout->addWidget(previewWidget, 1);
    // Comes last: from here on a changed setting may ask for a preview, and answering one calls
    // options() and setPreview, which use the groups, the path field and the Apply button.
    constructed = true;
}

// The members would be destroyed in this reverse order anyway, but only after the destructor's
// body. Resetting them by hand puts them ahead of the frame, so the settings are gone before the
// form widgets bound to them are deleted.
ImageManagementDialog::~ImageManagementDialog()
{
    nameOverride.reset();
    exportPath.reset();
    replaceExisting.reset();
    relinkToExistingSource.reset();
    relinkLinked.reset();
    link.reset();
    discardCrop.reset();
    format.reset();
    downscaleMaxHeight.reset();
    downscaleMaxWidth.reset();
    downscale.reset();
    delete frame;
}

// Creates the settings behind the form, sharing one group name and one change callback. The key
// strings identify the stored values, so renaming one loses what the user chose before. The
// callback may already run in here, which onSettingChanged allows for.
void ImageManagementDialog::createSettings()
{
    const QString group = QString::fromLatin1(manageSettingsGroup);
    const auto changed = [this](const QVariant&, const QVariant&) { onSettingChanged(); };

    QVariantMap metadata = manageSettingText(
        dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Image resolution")),
        dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog",
                                     "Downscale images that exceed the set maximum dimensions or disable any existing "
                                     "downscaling.<br><br>Downscaling does not alter image data. To make the resolution "
                                     "change permanent and reduce file size, enable downscaling together with Optimize "
                                     "images.")));
    // The option keys are the enum's key names, so they must follow any renaming in DownscaleMode.
    // None is not offered, because options() produces it when the whole group is switched off; the
    // same holds for LinkMode further down.
    metadata.insert(QStringLiteral("options"),
                    QVariant::fromValue(CustomizeSettings::KeyTextOptions{
                        { QStringLiteral("Downscale"),
                          QVariant::fromValue(settingText(QT_TRANSLATE_NOOP("Setting", "Downscale"))) },
                        { QStringLiteral("Unscale"),
                          QVariant::fromValue(settingText(QT_TRANSLATE_NOOP("Setting", "Disable downscaling"))) } }));
    Setting::createConnected(downscale, QStringLiteral("Downscale"), QVariant::fromValue(DownscaleMode::Downscale), 0,
                             false, group, metadata, this, changed);

    // Shared by width and height so that both keep the same range, 10 to 100000 pixels; the
    // default of 2000 lies inside it.
    const auto sizeMetadata = [](const TrString& label, const TrString& description) {
        QVariantMap sizes = manageSettingText(label, description);
        sizes.insert(QStringLiteral("min"), 10);
        sizes.insert(QStringLiteral("max"), 100000);
        sizes.insert(QStringLiteral("suffix"), QVariant::fromValue(settingText(QT_TRANSLATE_NOOP("Setting", "px"))));
        return sizes;
    };
    Setting::createConnected(
        downscaleMaxWidth, QStringLiteral("DownscaleMaxWidth"), 2000, 0, false, group,
        sizeMetadata(dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Max width")),
                     dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog",
                                                  "Images that exceed the set width will be downscaled."))),
        this, changed);
    Setting::createConnected(
        downscaleMaxHeight, QStringLiteral("DownscaleMaxHeight"), 2000, 0, false, group,
        sizeMetadata(dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Max height")),
                     dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog",
                                                  "Images that exceed the set height will be downscaled."))),
        this, changed);

    metadata = manageSettingText(
        settingText(QT_TRANSLATE_NOOP("Setting", "Format")),
        settingText(QT_TRANSLATE_NOOP("Setting", "Select which image format to convert the image to. Optimal will "
                                                 "pick between JPG or PNG depending on the presence of an alpha "
                                                 "channel.")));
    // Unlike the two modes, the format is a plain string: the key chosen here, for example "JPG",
    // is what options() hands on in Options::format.
    metadata.insert(QStringLiteral("options"),
                    QVariant::fromValue(CustomizeSettings::KeyTextOptions{
                        { QStringLiteral("Optimal"), QVariant::fromValue(settingText(QT_TRANSLATE_NOOP("Setting", "Optimal"))) },
                        { QStringLiteral("PNG"), QVariant::fromValue(settingText(QT_TRANSLATE_NOOP("Setting", "PNG"))) },
                        { QStringLiteral("JPG"), QVariant::fromValue(settingText(QT_TRANSLATE_NOOP("Setting", "JPG"))) },
                        { QStringLiteral("BMP"), QVariant::fromValue(settingText(QT_TRANSLATE_NOOP("Setting", "BMP"))) } }));
    Setting::createConnected(format, QStringLiteral("Format"), QStringLiteral("Optimal"), 0, false, group, metadata,
                             this, changed);
    Setting::createConnected(
        discardCrop, QStringLiteral("DiscardCrop"), false, 0, false, group,
        manageSettingText(dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Discard cropped data")),
                          dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog",
                                                       "Cropped pixels will be deleted/discarded from cropped images."))),
        this, changed);

    metadata = manageSettingText(
        dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Image data location")),
        dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog",
                                     "<b>Link</b> stores image data at an external location and reference them from "
                                     "the save file. Will export all previously embedded images and/or change location "
                                     "of already linked images.<br><br><b>Embed</b> stores image data directly within "
                                     "the save file. Will embed any previously linked images.")));
    metadata.insert(QStringLiteral("options"),
                    QVariant::fromValue(CustomizeSettings::KeyTextOptions{
                        { QStringLiteral("Relink"), QVariant::fromValue(settingText(QT_TRANSLATE_NOOP("Setting", "Link"))) },
                        { QStringLiteral("Embed"), QVariant::fromValue(settingText(QT_TRANSLATE_NOOP("Setting", "Embed"))) } }));
    Setting::createConnected(link, QStringLiteral("Link"), QVariant::fromValue(LinkMode::Relink), 0, false, group,
                             metadata, this, changed);
    Setting::createConnected(
        relinkLinked, QStringLiteral("RelinkLinked"), false, 0, false, group,
        manageSettingText(dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Relink already linked images")),
                          dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog",
                                                       "If an image is linked, selecting this option will create a new "
                                                       "copy at the chosen location and update the link accordingly."))),
        this, changed);
    Setting::createConnected(
        relinkToExistingSource, QStringLiteral("RelinkToExistingSource"), false, 0, false, group,
        manageSettingText(dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Link to existing sources")),
                          dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog",
                                                       "If an embedded images' source exists on a local disk, link to "
                                                       "that instead of exporting the embedded image to the save "
                                                       "location."))),
        this, changed);
    Setting::createConnected(
        replaceExisting, QStringLiteral("ReplaceExisting"), false, 0, false, group,
        manageSettingText(dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Replace existing images")),
                          dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog",
                                                       "Choose whether to overwrite existing images at the destination "
                                                       "or assign a unique name when exporting."))),
        this, changed);
    // writableLocation returns an empty string when it can't determine the folder. Such a path
    // fails isExportFolderValid, so Apply stays disabled until a folder is chosen or the location
    // group is switched off.
    Setting::createConnected(exportPath, QStringLiteral("ExportPath"),
                             QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), 0, true, group,
                             manageSettingText(settingText(QT_TRANSLATE_NOOP("Setting", "Save location"))), this,
                             changed);
    Setting::createConnected(
        nameOverride, QStringLiteral("NameOverride"), QStringLiteral("%0"), 0, true, group,
        manageSettingText(
            settingText(QT_TRANSLATE_NOOP("Setting", "Naming")),
            settingText(QT_TRANSLATE_NOOP("Setting",
                                          "Specify a template to use for naming the exported images or create your own "
                                          "by using the following substitutions:<br><br><b>%0</b> - Original "
                                          "name<br><b>%1</b> - Sequence number<br><b>%2</b> - Sequence number with "
                                          "leading zeroes<br><b>%3</b> - Scene name<br><br>An empty template will "
                                          "result in the original name."))),
        this, changed);
}

// The signal only asks for a preview. An owner that answers it through the event loop fills the
// list after show() has returned, so the window can appear before its rows do.
void ImageManagementDialog::openDialog()
{
    ensurePolished();
    Q_EMIT previewRequested();
    show();
}

// Reads the settings and the group switches afresh on each call. A switched-off group turns its
// mode into None whatever the combo box holds: with "Downscale" chosen but the group unchecked,
// downscaleMode is None, yet downscaleMaxSize still carries, say, 2000 x 1500. The format, crop,
// path and naming values are likewise passed on regardless of their group, so the mode fields and
// optimize have to be consulted first.
Options ImageManagementDialog::options() const
{
    Options result;
    result.downscaleMode =
        resolutionGroup->isChecked() ? downscale->value().value<DownscaleMode>() : DownscaleMode::None;
    result.downscaleMaxSize = QSize(downscaleMaxWidth->intValue(), downscaleMaxHeight->intValue());
    result.optimize = optimizeGroup->isChecked();
    result.format = format->stringValue();
    result.discardCrop = discardCrop->boolValue();
    result.linkMode = locationGroup->isChecked() ? link->value().value<LinkMode>() : LinkMode::None;
    result.exportPath = exportPath->stringValue();
    result.nameOverride = nameOverride->stringValue();
    result.relinkLinked = relinkLinked->boolValue();
    result.relinkToExistingSource = relinkToExistingSource->boolValue();
    result.replaceExisting = replaceExisting->boolValue();
    return result;
}

// Looks at the disk at the moment of the call and watches nothing, so a folder created or removed
// later counts from the next preview on. An empty path is not a directory and gives false.
bool ImageManagementDialog::isExportFolderValid() const
{
    // Files are written into it: an existing file of that name is no folder.
    return !locationGroup->isChecked() || QFileInfo(exportPath->stringValue()).isDir();
}

Error ImageManagementDialog::namingTemplateError() const
{
    // The template names exported files only, so Embed or a switched-off group must not block
    // Apply over a template that is never used.
    if (!locationGroup->isChecked() || link->value().value<LinkMode>() != LinkMode::Relink)
        return Error();
    return nameTemplateError(nameOverride->stringValue());
}

// The new rows go in first, since the row count read at the end decides on Apply. The button needs
// a valid folder, a usable template and at least one change; with zero rows it is disabled without
// any tooltip.
void ImageManagementDialog::setPreview(const QList<ImageChange>& changes, const PreviewStats& stats)
{
    previewWidget->setChanges(changes, stats);
    const bool valid = isExportFolderValid();
    pathEdit->setHasError(!valid);
    const QString tip = valid ? QString() : tr("Invalid export directory, please select an existing location.");
    pathEdit->setToolTip(tip);
    // The template's own row says why already; the button says it too, as it does for the folder.
    const Error naming = namingTemplateError();
    // The folder comes first when both are wrong: the button then shows the folder's text, and the
    // naming message appears only once the folder is valid. With neither wrong, tip is empty and
    // clears an older tooltip.
    apply->setToolTip(valid && naming.isSet() ? naming.message() : tip);
    apply->setEnabled(valid && !naming.isSet() && previewWidget->model()->rowCount() > 0);
}

void ImageManagementDialog::onSettingChanged()
{
    // While the constructor runs, the groups and the Apply button may still be null, so a request
    // at that point could not be answered.
    if (constructed)
        Q_EMIT previewRequested();
}

// HexArgb keeps the alpha channel, so opaque red becomes "#ffff0000". The two-argument arg() fills
// both places in one pass, which leaves a percent sign inside the text untouched. The text is
// inserted as HTML without escaping, so pass only the dialog's own strings.
QString ImageManagementDialog::warningHtml(const QString& text) const
{
    return QStringLiteral("<b style=\"color: %1;\">%2</b>").arg(previewWidget->warningColor().name(QColor::HexArgb), text);
}

// Receives the number given to the pressed button: 1 is Apply, and any other value closes the
// window without changes.
void ImageManagementDialog::onFinished(int result)
{
    if (result != 1) {
        close();
        return;
    }
    // Apply is disabled for such a template once the preview follows the change; a click that
    // comes before it changes nothing either.
    if (namingTemplateError().isSet())
        return;
    ConfirmDialog question(
        window(), dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Apply image modifications")),
        { ConfirmButton(dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Apply")), 1, ConfirmButton::Primary),
          ConfirmButton(dialogText(QT_TRANSLATE_NOOP("ImageManagementDialog", "Cancel")), 0, ConfirmButton::Plain) });
    // Counts the preview's rows, one per planned change rather than one per item: a picture used
    // by three items can count as one. The number also selects the plural form of the translated
    // text.
    const int rows = previewWidget->model()->rowCount();
    const QString text = tr("Changes will be applied on %n image(s).", nullptr, rows) + QStringLiteral("<br><br>")
        + warningHtml(tr("This change can't be undone.")) + QStringLiteral("<br><br>")
        + warningHtml(tr("This feature is in beta and may be unstable, it's recommended to back up your scene before "
                         "using the feature."));
    // The window stays open here; the receiver still has to read options() from it and closes it
    // afterwards. Declining the question returns to the window with its choices intact.
    if (question.runWithText(text, nullptr, 1) == 1)
        Q_EMIT applyModifyRequested();
}

// An empty string means that no folder was chosen; otherwise the first path of the result is used.
QString ImageManagementDialog::browseExportFolder(const QString& current)
{
    const QList<QString> chosen = platformHandler.showFileDialog(
        QFileDialog::Directory, QCoreApplication::translate("QObject", "Export images"), QFileDialog::AcceptOpen, {},
        QString(), current, false);
    return chosen.isEmpty() ? QString() : chosen.first();
}

// Closing this way asks no question and ends in hideEvent like any other close, so the owner is
// told through modifyDone.
void ImageManagementDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    // Every other key, Escape with a modifier among them, leaves the window as it is.
}

// A spontaneous event comes from the window system, a non-spontaneous one from the program's own
// close() or hide(). The base class still runs after the signal, so a receiver must not delete the
// dialog directly but use deleteLater.
void ImageManagementDialog::hideEvent(QHideEvent* event)
{
    // A window minimised with its parent comes back; only a hide of its own ends it.
    if (!event->spontaneous())
        Q_EMIT modifyDone();
    QWidget::hideEvent(event);
}

#include "moc_ImageManagementDialog.cpp"
