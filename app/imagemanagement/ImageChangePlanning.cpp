/*
 * Turns the chosen options into a list of planned picture changes, reading the scene and the file
 * system without altering either. Items showing the same picture are first gathered into one
 * group, so that each picture is planned once. For each group in scope, a before and an after
 * state are built, and the change is kept only if they differ. Pictures to be written out get
 * their paths in a second pass, once their number is known. Sorting by name comes last, because
 * the naming pass refers to changes by position.
 */
#include "imagemanagement/ImageChangePlanning.h"

#include "core/FileUtils.h"
#include "export/ImageItemExport.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageItemContent.h"
#include "images/ImageItemFilter.h"
#include "images/ImageUtils.h"
#include "scene/GraphicsScene.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

using namespace ImageManagement;

namespace {

// How an image is kept, before and after a change.
struct PlannedImageState
{
    QString location;
    QString format;
    QSize size;
    QSize storedSize;
    bool linked = false;

    // Compares every field, so a field added here also decides whether a picture counts as
    // changed.
    bool operator==(const PlannedImageState& other) const = default;
};

// A side of a downscaled size: truncated, but never below one pixel.
int scaledSide(int limit, int side, int otherSide)
{
    // A limit of 100 on a 5000 x 20 picture gives 0.4 for the short side, which truncates to 0 and
    // is raised to 1.
    return qMax(1, int(double(limit) / double(side) * double(otherSide)));
}

// Shrinks a size to fit the limit and never enlarges it. The height step works on the result of
// the width step: 4000 x 3000 with a limit of 1000 x 500 becomes 1000 x 750, then 666 x 500. An
// invalid or empty size passes through without a division by zero.
QSize downscaled(QSize size, QSize limit)
{
    if (size.width() > 0 && limit.width() < size.width())
        size = QSize(limit.width(), scaledSide(limit.width(), size.width(), size.height()));
    if (size.height() > 0 && limit.height() < size.height())
        size = QSize(scaledSide(limit.height(), size.height(), size.width()), limit.height());
    return size;
}

// Zero counts as one digit; 120 gives 3.
int decimalDigits(qsizetype number)
{
    int digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

} // namespace

QList<ImageChange> collectImageChanges(const Options& options, GraphicsScene& scene, PreviewStats* stats)
{
    const QList<GraphicsImageItem*> images = filterImageItems(scene.graphicsItems());
    const bool anySelected = scene.selectionCount() > 0;
    PreviewStats counters;
    counters.images = qint32(images.size());
    // With a selection, this starts at zero and grows by whole groups, so unselected copies of a
    // selected picture are counted too.
    counters.selected = anySelected ? 0 : counters.images;

    // Grouped by picture in the order first met, so that preview and apply number the exported
    // files alike and in the scene's order.
    const bool byCrop = options.optimize && options.discardCrop;
    QHash<ImageItemContent, qsizetype> groupIndex;
    QList<ImageModifier::ImageModifyData> groups;
    for (GraphicsImageItem* item : images) {
        if (!item->canRenderImage())
            continue;
        // Without crop discarding, the transform and bounds keep their defaults and all copies of
        // a picture share a group. With it, copies cropped differently need different pixels and
        // so become separate groups.
        ImageItemContent key;
        key.handle = item->imageHandle();
        if (key.handle.resourceId() < 0)
            continue;
        if (byCrop) {
            key.imageTransform = item->imageTransform();
            key.imageBounds = item->cropPath();
        }
        auto found = groupIndex.constFind(key);
        if (found == groupIndex.constEnd()) {
            // The size is read before the append, which makes it the index of the new group.
            // Indices stay valid when the list reallocates; pointers would not.
            found = groupIndex.insert(key, groups.size());
            ImageModifier::ImageModifyData fresh;
            fresh.imageId = key.handle.resourceId();
            groups.append(fresh);
        }
        groups[*found].items.append(item);
    }

    QList<ImageChange> changes;
    QList<qsizetype> toExport;
    for (const ImageModifier::ImageModifyData& group : std::as_const(groups)) {
        if (anySelected) {
            const bool inScope = std::any_of(group.items.cbegin(), group.items.cend(),
                                             [](const GraphicsImageItem* item) { return item->isSelected(); });
            if (!inScope)
                continue;
            counters.selected += qint32(group.items.size());
        }
        // The first item speaks for the whole group: its size, source, format and link state
        // decide the plan.
        GraphicsImageItem* first = group.items.first();
        const bool animated = first->isPlaybackActive();
        const QString source = first->source();
        const bool sourceExists = options.relinkToExistingSource && !source.isEmpty() && QFileInfo(source).isFile();
        // An embedded picture is always relinked in this mode, a linked one only on request and
        // when no existing source is accepted. With relinkToExistingSource off, sourceExists is
        // false even if the file is there.
        const bool relink = options.linkMode == LinkMode::Relink
            && (!first->isLinked() || (options.relinkLinked && !sourceExists));
        // In Relink mode pixels are re-encoded only for a picture that will be exported; one
        // linked to its existing source takes that file as it is.
        const bool convert = options.optimize && (options.linkMode != LinkMode::Relink || (relink && !sourceExists));
        const bool cropThis = convert && options.discardCrop && first->isCropped();

        PlannedImageState before;
        before.location = source.isEmpty() ? QStringLiteral("???") : source;
        before.format = ImageUtils::formatDisplayName(first->format());
        before.size = first->size();
        before.storedSize = first->storedSize();
        before.linked = first->isLinked();
        PlannedImageState after = before;

        ImageChange change;
        static_cast<ImageModifier::ImageModifyData&>(change) = group;
        // Animated pictures keep their size and format; only their link state can change.
        if (!animated) {
            after.size = options.downscaleMode == DownscaleMode::Unscale ? before.storedSize : before.size;
            if (cropThis) {
                const QRectF crop = first->cropPath().boundingRect();
                change.size = QSize(qMax(1, qRound(crop.width())), qMax(1, qRound(crop.height())));
                change.useRendered = true;
            } else if (options.downscaleMode == DownscaleMode::Downscale || convert) {
                change.size = after.size;
            }
            if (options.downscaleMode == DownscaleMode::Downscale)
                change.size = downscaled(change.size, options.downscaleMaxSize);
            if (change.size.isValid())
                after.size = change.size;
            if (convert) {
                change.format = options.format;
                // JPG cannot hold transparency, and a crop path need not fill its bounding
                // rectangle, so cropped pictures get PNG as well.
                if (change.format == QLatin1String("Optimal"))
                    change.format = cropThis || first->hasAlpha() ? QStringLiteral("PNG") : QStringLiteral("JPG");
                // Re-encoding stores the pixels at the new size. A picture already stored at that
                // size in that format can thus compare equal and drop out.
                after.storedSize = after.size;
                after.format = change.format;
            }
        }

        change.linked = before.linked ? 1 : 0;
        bool exported = false;
        if (relink) {
            change.linked = 1;
            if (sourceExists)
                change.path = source;
            else
                exported = true;
            // The earlier location is never empty, so clearing it makes every relink count as a
            // change.
            after.location.clear();
        } else if (options.linkMode == LinkMode::Embed && before.linked) {
            change.linked = 0;
        }
        after.linked = change.linked != 0;

        if (after == before)
            continue;
        change.name = first->displayName();
        change.infoHtml = first->infoHtml();
        if (exported)
            toExport.append(changes.size());
        changes.append(change);
    }

    if (options.linkMode == LinkMode::Relink && !toExport.isEmpty()) {
        // One spelling of the folder for the listing and the new names, so that a trailing slash or
        // a relative path cannot hide an existing file from the check.
        const QDir folder(options.exportPath);
        const QString folderPath = folder.absolutePath();
        QSet<QString> used;
        if (!options.replaceExisting) {
            const QStringList entries = folder.entryList();
            for (const QString& entry : entries)
                used.insert(folder.absoluteFilePath(entry));
        }
        // Twelve exports give a width of 2.
        const int width = decimalDigits(toExport.size());
        int number = 0;
        QList<qsizetype> unnamed;
        for (qsizetype index : std::as_const(toExport)) {
            ImageChange& change = changes[index];
            GraphicsImageItem* first = change.items.first();
            // The number advances even if no path is found below, which leaves a gap in the
            // numbering.
            const QString base = fileNameFromPattern(options.nameOverride, first->displayName(), { options.sceneName },
                                                     width, unsigned(++number));
            // A format read from a scene or settings file never leaves the folder.
            const QString suffix = exportSuffix(change.format.isEmpty() ? ImageUtils::formatDisplayName(first->format())
                                                                        : change.format);
            const QString dotSuffix = QLatin1Char('.') + suffix;
            // Names already handed out in this run are avoided even when existing files may be
            // replaced. A taken "a.png" leads to "a(1).png", then "a(2).png".
            QString candidate = pathInFolder(folderPath, base + dotSuffix);
            for (int i = 1; !candidate.isEmpty() && used.contains(candidate); ++i)
                candidate = pathInFolder(folderPath, base + QStringLiteral("(%1)").arg(i) + dotSuffix);
            if (candidate.isEmpty()) {
                // Linked without a file of its own, the picture's bytes would be lost: it is left
                // as it is.
                unnamed.append(index);
                continue;
            }
            used.insert(candidate);
            change.path = candidate;
        }
        // The positions ascend, so removal runs from the back: taking out 2 before 5 would shift
        // the latter to 4.
        for (auto it = unnamed.crbegin(); it != unnamed.crend(); ++it)
            changes.removeAt(*it);
    }

    // Stable, so changes with equal names keep the scene's order.
    std::stable_sort(changes.begin(), changes.end(), [](const ImageChange& a, const ImageChange& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    // Counts pictures, whereas the other two counters count items: three copies of one changed
    // picture add 1 here.
    counters.affected = qint32(changes.size());
    if (stats)
        *stats = counters;
    return changes;
}
