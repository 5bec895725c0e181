/*
 * Turns a list of planned image changes into a two-level tree, with a top row per change, child
 * rows for its visible differences, and counters below. setChanges rebuilds the model from scratch
 * on each call, so it notes which images were expanded first and restores them as the new rows go
 * in. Rows carry the old value, new value, warning flag and image id as item data, which is how
 * the delegate learns what to paint. An empty list swaps the tree for a text label. The look and
 * the colours for old values and warnings are pushed on to the delegate.
 */
#include "imagemanagement/ImageManagementPreview.h"

#include "imagemanagement/ImageManagementPreviewDelegate.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageUtils.h"
#include "widgets/TreeView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

const char* const previewContext = "ImageManagementPreview";

// With n left at -1 Qt leaves %n alone; a count of zero or more picks the plural form and fills in
// %n.
QString previewTr(const char* text, int n = -1)
{
    return QCoreApplication::translate(previewContext, text, nullptr, n);
}

// "W x H", followed by the stored size in parentheses when it differs from the display size.
QString sizeText(QSize display, QSize stored)
{
    if (display == stored)
        return QStringLiteral("%1 x %2").arg(display.width()).arg(display.height());
    // Display size 800 x 600 of data stored at 1600 x 1200 gives "800 x 600 (1600 x 1200)".
    return QStringLiteral("%1 x %2 (%3 x %4)")
        .arg(display.width())
        .arg(display.height())
        .arg(stored.width())
        .arg(stored.height());
}

} // namespace

ImageManagementPreview::ImageManagementPreview(QWidget* parent)
    : QFrame(parent)
    , affectedText(previewContext, QT_TRANSLATE_N_NOOP("ImageManagementPreview", "%n image(s) will be affected"))
    , selectedText(previewContext, QT_TRANSLATE_NOOP("ImageManagementPreview", "Selected: %0"))
    , imagesText(previewContext, QT_TRANSLATE_NOOP("ImageManagementPreview", "Images: %0"))
{
    // Set before the applyLook() call that ends the constructor, which hands the look to the
    // delegate.
    look.columnSpacing = 5;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new QLabel(previewTr(QT_TRANSLATE_NOOP("ImageManagementPreview", "Preview")), this));

    // The model and the delegate are children of the tree and are deleted with it; setModel() and
    // setItemDelegate() take no ownership.
    tree = new TreeView(this, false);
    itemModel = new QStandardItemModel(tree);
    previewDelegate = new ImageManagementPreviewDelegate(tree);
    tree->setModel(itemModel);
    tree->setItemDelegate(previewDelegate);
    tree->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(tree, 1);
    // The tree and the label added next have equal stretch and fill the same space in turn. Before
    // the first setChanges() it is the label that shows.
    tree->hide();

    emptyText = new QLabel(
        previewTr(QT_TRANSLATE_NOOP("ImageManagementPreview", "No images will be affected by the selected settings.")),
        this);
    emptyText->setObjectName(QStringLiteral("emptyPreview"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setWordWrap(true);
    layout->addWidget(emptyText, 1);

    auto* counters = new QHBoxLayout();
    counters->setContentsMargins(0, 0, 0, 0);
    affectedLabel = new QLabel(this);
    affectedLabel->setObjectName(QStringLiteral("stats"));
    counters->addWidget(affectedLabel, 1);
    counters->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    for (QLabel** label : { &selectedLabel, &imagesLabel }) {
        *label = new QLabel(this);
        (*label)->setObjectName(QStringLiteral("stats"));
        (*label)->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        counters->addWidget(*label, 2);
    }
    layout->addLayout(counters);
    applyLook();
}

ImageManagementPreview::~ImageManagementPreview() = default;

QSize ImageManagementPreview::sizeHint() const
{
    return QSize(400, 500);
}

// Call it with the complete list each time, since nothing is merged with the rows already there
// except their expanded state.
void ImageManagementPreview::setChanges(const QList<ImageManagement::ImageChange>& changes,
                                        const ImageManagement::PreviewStats& stats)
{
    // Several rows may share an image (one per crop): only the first of them is expanded again.
    QSet<qint64> expanded;
    // The view forgets expansion when rows are removed, so it is collected by image id before
    // removeRows().
    for (int row = 0; row < itemModel->rowCount(); ++row) {
        const QModelIndex index = itemModel->index(row, 0);
        if (tree->isExpanded(index))
            expanded.insert(index.data(ImageManagementPreviewDelegate::ImageIdRole).toLongLong());
    }
    itemModel->removeRows(0, itemModel->rowCount());

    const QString embedded = QCoreApplication::translate("QObject", "Embedded");
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const ImageManagement::ImageChange& change = changes.at(i);
        // Parity follows the position of the change, not the visible row, so expanding a row does
        // not shift the shading: changes 0, 1 and 2 are even, odd and even.
        const bool odd = i % 2 == 1;
        auto* imageRow = new QStandardItem(change.name);
        imageRow->setEditable(false);
        imageRow->setData(odd ? oddColor : evenColor, Qt::BackgroundRole);
        // A non-empty format means the data is encoded anew, even if it names the format the image
        // already has. Such a change shows the warning but gets no Format row below.
        imageRow->setData(!change.format.isEmpty(), ImageManagementPreviewDelegate::WarningRole);
        imageRow->setData(change.imageId, ImageManagementPreviewDelegate::ImageIdRole);

        QString warning;
        if (!change.format.isEmpty())
            warning = QStringLiteral("<b style=\"color: %1;\">%2</b>")
                          .arg(warnColor.name(QColor::HexArgb),
                               previewTr(QT_TRANSLATE_NOOP("ImageManagementPreview", "Original image file data will "
                                                                                     "be altered due to Optimize "
                                                                                     "image settings.")));
        const QString usedBy =
            previewTr(QT_TRANSLATE_N_NOOP("ImageManagementPreview", "Used by %n item(s) in the scene."), int(change.items.size()));
        // One arg() call with all texts replaces the markers in a single pass, so a "%2" inside
        // the image information is not taken for a marker.
        imageRow->setToolTip(QStringLiteral("%1<p>%2</p>%3").arg(change.infoHtml, usedBy, warning));

        // Each change must list at least one item, as first() is not checked here. That item
        // stands for all of them when old and new values are compared.
        const GraphicsImageItem* reference = change.items.first();
        const QString currentFormat = ImageUtils::formatDisplayName(reference->format());
        if (!change.format.isEmpty() && change.format != currentFormat)
            addChangeRow(imageRow, odd, previewTr(QT_TRANSLATE_NOOP("ImageManagementPreview", "Format")), currentFormat,
                         change.format);

        const QString sizeBefore = sizeText(reference->size(), reference->storedSize());
        // Without a new size the stored data keeps its size, which is then also what shows.
        const QSize newSize = change.size.isValid() ? change.size : reference->storedSize();
        // The stored size changes only when the data is encoded anew. For an image shown at 400 x
        // 300 and stored at 800 x 600, a new size of 400 x 300 without a format gives the same
        // text as before and no row; with a format it gives "400 x 300" and a Dimensions row.
        const QString sizeAfter = sizeText(newSize, change.format.isEmpty() ? reference->storedSize() : newSize);
        if (sizeBefore != sizeAfter)
            addChangeRow(imageRow, odd, previewTr(QT_TRANSLATE_NOOP("ImageManagementPreview", "Dimensions")), sizeBefore,
                         sizeAfter);

        const QString source = reference->source();
        // The placeholder keeps the old value non-empty, because the delegate recognises a change
        // row by its old value.
        QString oldLocation = source.isEmpty() ? QStringLiteral("???") : source;
        QString newLocation = change.path;
        // Linking and embedding replace one side by a word: a linked image to be embedded ends at
        // "Embedded", an embedded one to be linked starts there. Without a path and without such a
        // switch newLocation stays empty and no row is added.
        if (reference->isLinked() && change.linked == 0)
            newLocation = embedded;
        else if (!reference->isLinked() && change.linked != 0)
            oldLocation = embedded;
        if (!newLocation.isEmpty() && change.path != oldLocation)
            addChangeRow(imageRow, odd, previewTr(QT_TRANSLATE_NOOP("ImageManagementPreview", "Location")), oldLocation,
                         newLocation);

        if (change.useRendered) {
            // This row has plain text and no old value, so the delegate paints it like a name
            // instead of as old and new value.
            auto* cropRow = new QStandardItem(previewTr(QT_TRANSLATE_NOOP("ImageManagementPreview", "Discard crop data")));
            cropRow->setEditable(false);
            if (odd)
                cropRow->setData(oddColor, Qt::BackgroundRole);
            imageRow->appendRow(cropRow);
        }

        itemModel->appendRow(imageRow);
        // Expanding needs a valid index, which the row has only once it is in the model. remove()
        // succeeds once per id: with image 7 expanded and rows for 7, 7 and 9, the first row opens
        // and the second stays closed.
        if (expanded.remove(change.imageId))
            tree->expand(imageRow->index());
    }

    const bool any = itemModel->rowCount() > 0;
    tree->setVisible(any);
    emptyText->setVisible(!any);

    affectedLabel->setText(affectedText.translate(stats.affected));
    selectedLabel->setText(std::as_const(selectedText).arg(stats.selected).translate());
    imagesLabel->setText(std::as_const(imagesText).arg(stats.images).translate());
}

void ImageManagementPreview::addChangeRow(QStandardItem* imageRow, bool odd, const QString& label,
                                          const QString& oldText, const QString& newText)
{
    auto* row = new QStandardItem();
    row->setEditable(false);
    row->setData(oldText, ImageManagementPreviewDelegate::OldValueRole);
    row->setData(newText, ImageManagementPreviewDelegate::NewValueRole);
    // All five texts go into one arg() call, so a file name containing "%4" is shown as it is and
    // does not swallow a later argument.
    row->setToolTip(QStringLiteral("<b>%1</b><p style=\"white-space:nowrap\"><b>%2</b>: %3<br><b>%4</b>: %5</p>")
                        .arg(label, previewTr(QT_TRANSLATE_NOOP("ImageManagementPreview", "Old")), oldText,
                             previewTr(QT_TRANSLATE_NOOP("ImageManagementPreview", "New")), newText));
    row->setData(odd ? oddColor : evenColor, Qt::BackgroundRole);
    imageRow->appendRow(row);
}

void ImageManagementPreview::applyLook()
{
    previewDelegate->setLook(look);
    tree->viewport()->update();
}

// The delegate holds its own copies of these two colours, so a setter must come through here
// before a repaint can show the new value.
void ImageManagementPreview::applyColors()
{
    previewDelegate->setOldValueColor(oldColor);
    previewDelegate->setWarningColor(warnColor);
    tree->viewport()->update();
}

void ImageManagementPreview::setRowColor(const QColor& color)
{
    evenColor = color;
    tree->viewport()->update();
}

void ImageManagementPreview::setAlternateColor(const QColor& color)
{
    oddColor = color;
    tree->viewport()->update();
}

void ImageManagementPreview::setDisabledColor(const QColor& color)
{
    oldColor = color;
    applyColors();
}

void ImageManagementPreview::setWarningColor(const QColor& color)
{
    warnColor = color;
    applyColors();
}


#include "moc_ImageManagementPreview.cpp"
