/*
 * Runs the dialog for saving the scene, or a selection of its items, as a single image, and hands
 * the chosen path, size and options to exportScene. Four Setting objects carry the path and the
 * include choices between the dialog's controls and the code that follows it, while the pixel size
 * is read straight from the spin boxes. A path is proposed first, then the page is built around
 * the settings, then the Export button's handler checks the input and alone accepts the dialog.
 * What is still unusable about the path afterwards is settled through the file dialog.
 */
#include "export/ImageExporter.h"

#include "core/Setting.h"
#include "export/ExportPaths.h"
#include "images/ImageUtils.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"
#include "settingsui/CustomizeSettings.h"
#include "tools/PlatformHandler.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/LineEdit.h"
#include "widgets/SpinBox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>
#include <memory>

namespace {

// The description key is left out altogether when no description is given, rather than stored
// empty.
QVariantMap settingText(const char* label, const char* description = nullptr)
{
    QVariantMap metadata { { QStringLiteral("label"), QVariant::fromValue(Tr("Setting", label)) } };
    if (description)
        metadata.insert(QStringLiteral("description"), QVariant::fromValue(Tr("Setting", description)));
    return metadata;
}

} // namespace

// An empty item list means the whole scene. The lambdas below hold references to this function's
// locals, which works because the dialog runs to its end before the function returns.
void ImageExporter::exportSceneWithDialog(const QList<GraphicsItem*>& items, const QString& sceneName,
                                          const TrString& title)
{
    if (!scene || scene->isCleared())
        return;

    const QString group = QStringLiteral("ExportScene");
    const QString defaultPath =
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QStringLiteral("/Scene.png");
    // The settings are owned here and the page gets bare pointers to them, so they must outlive
    // the dialog; being declared before it, they are destroyed after it.
    const std::unique_ptr<Setting> pathSetting =
        Setting::create(QStringLiteral("ExportPath"), defaultPath, 0, true, group,
                        settingText(QT_TRANSLATE_NOOP("Setting", "Save location")));
    const std::unique_ptr<Setting> background = Setting::create(
        QStringLiteral("Background"), false, 0, false, group,
        settingText(
            QT_TRANSLATE_NOOP("Setting", "Background"),
            QT_TRANSLATE_NOOP("Setting",
                              "Set whether to include the canvas background or only render transparency where the "
                              "exported images have transparency.")));
    const std::unique_ptr<Setting> borders =
        Setting::create(QStringLiteral("Borders"), false, 0, false, group,
                        settingText(QT_TRANSLATE_NOOP("Setting", "Borders"),
                                    QT_TRANSLATE_NOOP("Setting", "Set whether to include image borders or not.")));
    const std::unique_ptr<Setting> children = Setting::create(
        QStringLiteral("Children"), true, 0, false, group,
        settingText(QT_TRANSLATE_NOOP("Setting", "Children"),
                    QT_TRANSLATE_NOOP("Setting",
                                      "Set whether to include unselected child items like drawings and notes when "
                                      "exporting the images.")));

    // The proposal: the same scene goes on numbering the stored name, another scene starts from its
    // own name, both in the folder used last.
    QString stored = pathSetting->stringValue();
    // An empty value counts as relative too, so both cases fall back to the default path.
    if (QFileInfo(stored).isRelative())
        stored = defaultPath;
    const QFileInfo storedInfo(stored);
    QString suffix = storedInfo.suffix();
    if (suffix.isEmpty())
        suffix = QStringLiteral("png");
    const QString folder = storedInfo.absolutePath();
    QString baseName;
    if (sceneName == lastSceneName) {
        baseName = storedInfo.completeBaseName();
        // Only a closing number in parentheses is dropped: "Scene(2).png" gives the base name
        // "Scene(2)" and then "Scene", while "Plan(final)" stays whole. Without this the next
        // number would be added behind the old one.
        baseName.remove(QRegularExpression(QStringLiteral("\\([0-9]+\\)$")));
    } else {
        // Remembered before the dialog opens, so a cancelled export also counts as the last scene.
        lastSceneName = sceneName;
        baseName = sceneName;
    }
    pathSetting->setValue(uniqueFilePath(baseName, folder, suffix, {}, {}));

    const QRectF bounds = items.isEmpty() ? scene->sceneRect() : itemsBoundingRect(items);
    // Rounded up so that a partly covered pixel keeps its place: a width of 100.2 counts as 101.
    const QSize natural =
        fitSize(QSize(int(std::ceil(bounds.width())), int(std::ceil(bounds.height()))), QSize(20000, 20000));

    // Set when the file dialog's own overwrite question has covered the chosen file, and while
    // the next change of the path comes from the file dialog.
    bool confirmed = false;
    bool fromBrowser = false;
    // Serves both the page's browse button and the fallback after the dialog. An empty result
    // means that nothing was chosen, and a missing platform handler looks the same to the caller.
    const auto browse = [&](const QString& current) -> QString {
        QString proposed = QFileInfo(current).completeBaseName();
        if (proposed.isEmpty())
            proposed = Tr("ImageExporter", "Scene").translate();
        const QList<QString> files = platformHandler
            ? platformHandler->showFileDialog(QFileDialog::AnyFile, title.translate(), QFileDialog::AcceptSave,
                                              { QStringLiteral("PNG (*.png)"), QStringLiteral("JPEG (*.jpg *.jpeg)"),
                                                QStringLiteral("BMP (*.bmp)") },
                                              proposed, current, false)
            : QList<QString>();
        if (files.isEmpty())
            return QString();
        confirmed = true;
        // The same path again changes no text, so nothing would clear the flag.
        fromBrowser = files.first() != current;
        return files.first();
    };

    auto* page = new CustomizeSettings(nullptr);
    LineEdit* pathEdit = page->addFileBrowser(pathSetting.get(), browse);
    pathEdit->setReadOnly(false);
    // A newly browsed path changes the text once, which uses up fromBrowser and keeps the
    // confirmation. The next edit by hand finds fromBrowser false and clears it, so a typed path
    // is asked about again.
    QObject::connect(pathEdit, &QLineEdit::textChanged, page, [&confirmed, &fromBrowser] {
        if (fromBrowser)
            fromBrowser = false;
        else
            confirmed = false;
    });
    page->addSpacing(20);
    const TrString pixels = Tr("ImageExporter", "px");
    SpinBox* widthBox = page->addSpinBox(Tr("ImageExporter", "Width"), TrString(), 10, natural.width(),
                                         natural.width(), pixels);
    SpinBox* heightBox = page->addSpinBox(Tr("ImageExporter", "Height"), TrString(), 10, natural.height(),
                                          natural.height(), pixels);
    widthBox->setObjectName(QStringLiteral("Width"));
    heightBox->setObjectName(QStringLiteral("Height"));
    bool linking = false;
    // Setting the other box emits its own valueChanged, and the guard stops that from coming back.
    // With a natural size of 1000 x 300, a width of 501 gives a height of 150; unguarded, 150
    // would set the width back to 500.
    const auto link = [&linking](SpinBox* other, double value, double ratio) {
        if (linking)
            return;
        linking = true;
        other->setValue(std::round(double(int(value)) * ratio));
        linking = false;
    };
    // A zero side would mean a division by zero; the boxes then stay independent.
    if (natural.width() > 0 && natural.height() > 0) {
        const double heightPerWidth = double(natural.height()) / natural.width();
        const double widthPerHeight = double(natural.width()) / natural.height();
        QObject::connect(widthBox, &SpinBox::valueChanged, page,
                         [&link, heightBox, heightPerWidth](double value) { link(heightBox, value, heightPerWidth); });
        QObject::connect(heightBox, &SpinBox::valueChanged, page,
                         [&link, widthBox, widthPerHeight](double value) { link(widthBox, value, widthPerHeight); });
    }
    page->addSpacing(20);
    page->addLabel(Tr("ImageExporter", "Include:"));
    page->addCheckBox(background.get());
    page->addCheckBox(borders.get());
    // Offered only for a selection, though the setting's value goes into the options either way.
    if (!items.isEmpty())
        page->addCheckBox(children.get());

    // The handler is needed before the dialog exists, since the dialog is built from the button.
    // It captures this pointer by reference, and the pointer is filled in before the dialog runs.
    ConfirmDialog* dialogPointer = nullptr;
    ConfirmButton exportButton(Tr("ImageExporter", "Export"), 1, ConfirmButton::Primary);
    // The button must not close the dialog itself: a refused size or a declined replacement
    // returns to it with the entries intact.
    exportButton.setClosesDialog(false);
    exportButton.setOnClicked([&] {
        QString path = pathSetting->stringValue();
        // "Scene" and "Scene." both become "Scene.png". The result is stored back because the path
        // is read from the setting again after the dialog. An empty path passes through and is
        // asked for later.
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
            while (path.endsWith(QLatin1Char('.')))
                path.chop(1);
            path += QStringLiteral(".png");
            pathSetting->setValue(path);
        }
        // A size the file cannot hold is refused here, before a render that may take a while.
        QString format = QFileInfo(path).suffix();
        if (format.isEmpty())
            format = QStringLiteral("PNG");
        const QSize written = fitSize(natural, QSize(int(widthBox->value()), int(heightBox->value())));
        // A very narrow scene can shrink to a side of 0, which is checked as 1 pixel.
        const Error refusal = ImageUtils::checkEncodable(written.expandedTo(QSize(1, 1)), format);
        if (refusal.isSet()) {
            ConfirmDialog notice(dialogPointer, Tr("ImageExporter", "Export warning"),
                                 { ConfirmButton(Tr("ImageExporter", "OK"), 0, ConfirmButton::Primary) });
            notice.runWithText(Tr("ImageExporter", "%0<br>Choose a smaller size or another format.")
                                   .arg(refusal.message().toHtmlEscaped())
                                   .translate(),
                               nullptr, 0);
            return;
        }
        if (QFileInfo::exists(path) && !confirmed) {
            ConfirmDialog question(dialogPointer, Tr("ImageExporter", "Export warning"),
                                   { ConfirmButton(Tr("ImageExporter", "Replace"), 1, ConfirmButton::Dangerous),
                                     ConfirmButton(Tr("ImageExporter", "Cancel"), 0, ConfirmButton::Plain) });
            // The text is shown as rich text because of its line break, so the file name is
            // escaped to appear literally.
            const QString text = Tr("ImageExporter", "%0 already exists.<br>Do you want to replace it?")
                                     .arg(QFileInfo(path).fileName().toHtmlEscaped())
                                     .translate();
            if (question.runWithText(text, nullptr, 0) != 1)
                return;
        }
        dialogPointer->accept();
    });
    ConfirmDialog dialog(parentWidget.data(), title,
                         { exportButton, ConfirmButton(Tr("ImageExporter", "Cancel"), 0, ConfirmButton::Plain) });
    dialogPointer = &dialog;
    // The size boxes are read further down, so the page has to stay alive after the dialog has
    // closed.
    if (dialog.runWithWidget(page, nullptr, nullptr, 0) != 1)
        return;

    QString path = pathSetting->stringValue();
    // A relative path would depend on the working directory, so it is dropped and the user is
    // asked for a file instead.
    if (QFileInfo(path).isRelative())
        path.clear();
    // Also reached when the typed folder does not exist; the file dialog then starts from the
    // typed path. Cancelling it ends the export without a message.
    if (path.isEmpty() || !QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        path = browse(path);
        if (path.isEmpty())
            return;
        pathSetting->setValue(path);
    }

    GraphicsItemsRenderOptions options;
    if (borders->boolValue())
        options |= Borders;
    if (background->boolValue())
        options |= Background;
    if (children->boolValue())
        options |= Children;
    if (!items.isEmpty())
        options |= Selection;
    // The cast cuts off fractions just as the linking of the boxes does, so the exported size
    // agrees with the linked values.
    exportScene(path, int(widthBox->value()), int(heightBox->value()), options, items);
}
