#include "export/ImageExporter.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "export/ImageExportSettingsWidget.h"
#include "export/ImageItemExport.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageItemContent.h"
#include "images/LoadJob.h"
#include "images/LoadScheduler.h"
#include "reading/DecodeBudget.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"
#include "scene/ToastHandler.h"
#include "scene/ToastOptions.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/LineEdit.h"

#include <QFile>
#include <QSet>

#include <limits>

namespace {

// Steps of the progress a picture takes.
constexpr qint64 progressStepsPerPicture = 100;

QList<GraphicsImageItem*> imageItemsInStackingOrder(QList<GraphicsItem*> items)
{
    sortByOrder(items, false);
    QList<GraphicsImageItem*> images;
    QSet<GraphicsImageItem*> seen;
    for (GraphicsItem* item : std::as_const(items)) {
        auto* image = qobject_cast<GraphicsImageItem*>(item);
        if (image && !seen.contains(image)) {
            seen.insert(image);
            images.append(image);
        }
    }
    return images;
}

} // namespace

void ImageExporter::exportImages(const TrString& title, const QList<GraphicsImageItem*>& items,
                                 const ExportSettings& settings, LoadJob* loadJob)
{
    LoadJob* job = startJob(loadJob, title);
    // Each picture takes its steps of the range, so that the rows of a single large one show as
    // they are written.
    const int steps = int(qBound<qint64>(1, std::numeric_limits<int>::max() / qMax<qint64>(1, items.size()),
                                         progressStepsPerPicture));
    setProgressRange(0, int(items.size()) * steps, job);

    // The stored bytes carry no crop, so items of one image differ only by their crops when the
    // pictures are re-encoded.
    const bool cropped = settings.exportCropping && settings.format != QLatin1String("Original");
    QList<GraphicsImageItem*> kept;
    // Callers refuse such a template where it is typed; an export never writes beside its folder.
    if (const Error refusal = nameTemplateError(settings.nameOverride); refusal.isSet()) {
        job->addError(refusal);
    } else {
        QSet<ImageItemContent> contents;
        for (GraphicsImageItem* item : items) {
            if (!item)
                continue;
            // A picture that could not be loaded (a linked file gone, a broken one) writes no
            // file: the export is not whole, and says which picture is missing.
            if (!item->canRenderImage()) {
                job->addError(Error(ErrorCodes::imgdataloaderr, QList<QVariant> { item->source() }));
                continue;
            }
            ImageItemContent content;
            content.handle = item->imageHandle();
            if (cropped) {
                content.imageTransform = item->imageTransform();
                content.imageBounds = item->cropPath();
            }
            if (contents.contains(content))
                continue;
            contents.insert(content);
            kept.append(item);
        }
    }

    const int digits = int(QString::number(kept.size()).size());
    // Every name this export asked about or wrote, so that no later image of the same name
    // replaces a file written here, or asks about it.
    QSet<QString> usedNames;
    // Files that were there before and that the export was allowed to replace: they stay when the
    // export is cancelled.
    QSet<QString> replacedFiles;
    QList<QString> writtenFiles;
    int exported = 0;
    const OverwriteQuestion question = [&](const QString& path) {
        usedNames.insert(path);
        bool replace = settings.overwriteExisting;
        if (!replace) {
            Q_EMIT confirmFileOverwriteRequested(path, job);
            replace = takeOverwriteConfirmed();
        }
        if (replace)
            replacedFiles.insert(path);
        return replace;
    };

    int shown = 0;
    const auto show = [this, job, &shown](int value) {
        if (value <= shown)
            return;
        shown = value;
        setProgress(value, job);
    };
    for (int j = 0; j < kept.size(); ++j) {
        const WriteProgress rows = [&show, j, steps](qint64 done, qint64 total) {
            if (total > 0)
                show(j * steps + int(qBound<qint64>(0, done, total) * steps / total));
        };
        const Result<QString> result =
            exportImageItem(kept.at(j), serializer, digits, j + 1, settings, job, usedNames, question, rows);
        const QString path = result.isOk() ? result.value() : QString();
        if (!path.isEmpty()) {
            ++exported;
            usedNames.insert(path);
            if (!replacedFiles.contains(path))
                writtenFiles.append(path);
        }
        if (!job->isCanceled())
            show((j + 1) * steps);
        if (result.hasError()) {
            job->addError(result.error());
            if (result.error().kind() == Error::Inaccessible)
                break;
        }
        if (job->isCanceled())
            break;
    }

    if (job->isCanceled()) {
        for (const QString& path : std::as_const(writtenFiles))
            QFile::remove(path);
    } else if (!job->errors.isEmpty() && toastHandler) {
        ToastOptions options;
        options.closable = true;
        options.closeOnDetails = true;
        options.timeout = 5000;
        toastHandler->queueError(Error(exported > 0 ? ErrorCodes::imgexperr2 : ErrorCodes::imgexperr, job->errors),
                                 options);
    }
    finishJob(job);
}

void ImageExporter::startImageExport(const QList<GraphicsImageItem*>& items, const ExportSettings& settings)
{
    auto* job = new LoadJob;
    loadScheduler.runJob(this, job, [this, items, settings, job] {
        exportImages(Tr("ImageExporter", "Exporting images"), items, settings, job);
    });
}

void ImageExporter::exportImagesWithDialog(const QList<GraphicsItem*>& items, const QString& sceneName)
{
    const QList<GraphicsImageItem*> images = imageItemsInStackingOrder(items);
    if (images.isEmpty() || loadScheduler.isLoading())
        return;

    auto* page = new ImageExportSettingsWidget(platformHandler);
    ConfirmDialog* dialogPointer = nullptr;
    ConfirmButton exportButton(Tr("ImageExporter", "Export"), 1, ConfirmButton::Primary);
    exportButton.setClosesDialog(false);
    exportButton.setOnClicked([&dialogPointer, page] {
        // Said while the dialog is still open, so that the template can be mended in place.
        const Error refusal = nameTemplateError(page->namingEdit()->text());
        if (refusal.isSet()) {
            ConfirmDialog notice(dialogPointer, Tr("ImageExporter", "Export warning"),
                                 { ConfirmButton(Tr("ImageExporter", "OK"), 0, ConfirmButton::Primary) });
            notice.runWithText(refusal.message().toHtmlEscaped(), nullptr, 0);
            return;
        }
        dialogPointer->accept();
    });
    ConfirmDialog dialog(parentWidget.data(), Tr("ImageExporter", "Export images"),
                         { exportButton, ConfirmButton(Tr("ImageExporter", "Cancel"), 0, ConfirmButton::Plain) });
    dialogPointer = &dialog;
    if (dialog.runWithWidget(page, nullptr, nullptr, 0) != 1)
        return;
    ExportSettings settings = page->exportSettings();
    if (!settings.valid)
        return;
    settings.sceneName = sceneName;
    startImageExport(images, settings);
}

void ImageExporter::exportAllImages(const QString& folder, bool exportCropping, const QString& nameTemplate,
                                    const QString& sceneName, bool overwriteExisting)
{
    ExportSettings settings;
    settings.valid = false;
    settings.exportCropping = exportCropping;
    settings.overwriteExisting = overwriteExisting;
    settings.exportPath = folder;
    settings.nameOverride = nameTemplate;
    settings.format = QStringLiteral("png");
    settings.sceneName = sceneName;
    startImageExport(imageItemsInStackingOrder(scene->graphicsItems()), settings);
}
