/*
 * Builds the form for exporting images on top of four settings: folder, format, cropping and
 * naming template. The settings hold the state and the widgets are made from them, so the results
 * are read from the settings and not from the widgets. A change to a setting sends a full snapshot
 * through settingsChanged once construction is over. Asking for the export settings may first open
 * a folder dialog, when the stored path is not a folder.
 */
#include "export/ImageExportSettingsWidget.h"

#include "core/Setting.h"
#include "tools/NamingTemplateCombo.h"
#include "tools/PlatformHandler.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/LineEdit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace {

const char* const settingsGroup = "ExportImages";

// The texts arrive as marked but untranslated literals and are wrapped in Tr here, so their
// context must be "Setting" as in the QT_TRANSLATE_NOOP calls. Without a description the key is
// left out altogether, not stored empty.
QVariantMap exportSettingText(const char* label, const char* description = nullptr)
{
    QVariantMap metadata { { QStringLiteral("label"), QVariant::fromValue(Tr("Setting", label)) } };
    if (description)
        metadata.insert(QStringLiteral("description"), QVariant::fromValue(Tr("Setting", description)));
    return metadata;
}

QVariant formatOptions()
{
    // Each pair is the stored key and its translatable text. The key "Original" is also the
    // default of the format setting and is compared literally in updateCroppingOption, so all
    // three must change together.
    CustomizeSettings::KeyTextOptions options;
    options.append({ QStringLiteral("Original"), QVariant::fromValue(Tr("Setting", "Original")) });
    options.append({ QStringLiteral("PNG"), QVariant::fromValue(Tr("Setting", "PNG")) });
    options.append({ QStringLiteral("JPG"), QVariant::fromValue(Tr("Setting", "JPG")) });
    options.append({ QStringLiteral("BMP"), QVariant::fromValue(Tr("Setting", "BMP")) });
    return QVariant::fromValue(options);
}

bool isFolder(const QString& path)
{
    // A link to a folder counts as a folder; a missing path or a plain file does not.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

ImageExportSettingsWidget::ImageExportSettingsWidget(PlatformHandler* platformHandler, QWidget* parent)
    : CustomizeSettings(parent)
    , platformHandler(platformHandler)
{
    const QString group = QString::fromLatin1(settingsGroup);
    // Both values are ignored because listeners get the complete settings. The check of built
    // matters: storedSettings reads all four settings, and a notification during construction
    // could arrive before the later ones exist.
    const auto notify = [this](const QVariant&, const QVariant&) {
        if (built)
            Q_EMIT settingsChanged(storedSettings());
    };
    QVariantMap formatMetadata =
        exportSettingText(QT_TRANSLATE_NOOP("Setting", "Format"),
                    QT_TRANSLATE_NOOP(
                        "Setting",
                        "Select which format to be used for the export. The original format option can only be used if "
                        "the Export cropping option is disabled."));
    // The choices must be in the metadata before the format setting is created from it below.
    formatMetadata.insert(QStringLiteral("options"), formatOptions());
    Setting::createConnected(exportPath, QStringLiteral("ExportPath"),
                             QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), 0, true, group,
                             exportSettingText(QT_TRANSLATE_NOOP("Setting", "Save location")), this, notify);
    Setting::createConnected(format, QStringLiteral("Format"), QStringLiteral("Original"), 0, false, group,
                             formatMetadata, this, notify);
    Setting::createConnected(exportCropping, QStringLiteral("ExportCropping"), true, 0, false, group,
                             exportSettingText(QT_TRANSLATE_NOOP("Setting", "Export cropping"),
                                         QT_TRANSLATE_NOOP("Setting", "Export only the currently cropped area.")),
                             this, notify);
    Setting::createConnected(
        nameOverride, QStringLiteral("NameOverride"), QStringLiteral("%0"), 0, true, group,
        exportSettingText(QT_TRANSLATE_NOOP("Setting", "Naming"),
                    QT_TRANSLATE_NOOP(
                        "Setting",
                        "Specify a template to use for naming the exported images or create your own by using the "
                        "following substitutions:<br><br><b>%0</b> - Original name<br><b>%1</b> - Sequence "
                        "number<br><b>%2</b> - Sequence number with leading zeroes<br><b>%3</b> - Scene "
                        "name<br><br>An empty template will result in the original name.")),
        this, notify);

    m_pathEdit = addFileBrowser(exportPath.get(), [this](const QString& path) { return chooseExportFolder(path); });
    // The path can be typed as well as browsed for, so the setting may hold text that names no
    // folder; storedSettings and exportSettings both test for that.
    m_pathEdit->setReadOnly(false);
    addSpacing(20);
    m_formatBox = addComboBox(format.get());
    m_croppingBox = addCheckBox(exportCropping.get());
    // Sets the initial state of the cropping box, since the connection below only reacts to later
    // changes of the format.
    updateCroppingOption();
    // The slot reads the format setting, not the box, so it relies on the setting already holding
    // the new choice when it runs.
    connect(m_formatBox, &QComboBox::currentIndexChanged, this, [this] { updateCroppingOption(); });
    addSpacing(20);
    m_namingEdit = addLineEdit(nameOverride.get());
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("namingPreview"));
    addWidgetRow(m_preview, TrString());
    setupNamingTemplateCombo(m_namingEdit, m_preview, format.get(), m_formatBox);
    // Has to stay last: from here on a changed setting is announced.
    built = true;
}

ImageExportSettingsWidget::~ImageExportSettingsWidget() = default;

// Takes a snapshot without asking the user anything. The folder is looked up on disk at each call,
// so valid can differ between two calls with the same path. exportCropping is the stored choice,
// even while the format "Original" makes the box show it as off.
ImageExporter::ExportSettings ImageExportSettingsWidget::storedSettings() const
{
    ImageExporter::ExportSettings settings;
    settings.valid = isFolder(exportPath->stringValue());
    settings.exportCropping = exportCropping->boolValue();
    settings.overwriteExisting = false;
    settings.exportPath = exportPath->stringValue();
    settings.nameOverride = nameOverride->stringValue();
    settings.format = format->stringValue();
    return settings;
}

// Unlike storedSettings this may open the folder dialog. If that yields no folder,
// default-constructed settings are returned and the stored path stays as it was.
ImageExporter::ExportSettings ImageExportSettingsWidget::exportSettings()
{
    const QString path = exportPath->stringValue();
    if (!isFolder(path)) {
        const QString chosen = chooseExportFolder(path);
        if (chosen.isEmpty())
            return ImageExporter::ExportSettings();
        // Stored before the snapshot is taken, so that storedSettings below picks up the new
        // folder.
        exportPath->setValue(chosen);
    }
    ImageExporter::ExportSettings settings = storedSettings();
    // The folder was accepted above, and the repeated test inside storedSettings does not overrule
    // that.
    settings.valid = true;
    return settings;
}

QString ImageExportSettingsWidget::chooseExportFolder(const QString& path)
{
    // Without a platform handler the result is the same empty path as for a dialog that returns
    // nothing, so callers need only one check.
    if (!platformHandler)
        return QString();
    const QList<QString> chosen =
        platformHandler->showFileDialog(QFileDialog::Directory, Tr("ImageExportSettingsWidget", "Export images").translate(),
                                        QFileDialog::AcceptOpen, {}, QString(), path, false);
    return chosen.isEmpty() ? QString() : chosen.first();
}

void ImageExportSettingsWidget::updateCroppingOption()
{
    // Blocks the box's signals until the method returns, so that setChecked is not taken for a
    // click by the user and written to the setting. With cropping stored as true, choosing
    // "Original" shows the box unchecked, and going back to "PNG" checks it again from the
    // setting.
    const QSignalBlocker blocker(m_croppingBox);
    if (format->stringValue() == QLatin1String("Original")) {
        // Shown off while the stored choice stays for the other formats.
        m_croppingBox->setChecked(false);
        m_croppingBox->setEnabled(false);
        m_croppingBox->setToolTip(Tr("ImageExportSettingsWidget",
                                     "Exporting with cropping is not supported when exporting to original format.")
                                      .translate());
    } else {
        m_croppingBox->setChecked(exportCropping->boolValue());
        m_croppingBox->setEnabled(true);
        m_croppingBox->setToolTip(QString());
    }
}

#include "moc_ImageExportSettingsWidget.cpp"
