/*
 * Feeds hand-built ImageChange lists to an ImageManagementPreview and reads back what its model,
 * tree view and labels show. The images come from a rig that is made anew for each test, and
 * previewChange() turns one into a change that the test then adjusts. Expected child rows are
 * compared as plain strings collected by previewChildRows(). The last test leaves the preview out:
 * it paints one cell with the delegate into an image and measures the coloured pixels.
 */
#include "helper_ManageImagesRig.h"

#include "imagemanagement/ImageManagementPreview.h"
#include "imagemanagement/ImageManagementPreviewDelegate.h"
#include "images/GraphicsImageItem.h"
#include "widgets/TreeView.h"

#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

using namespace ImageManagement;

namespace {

// The child rows of an image row: "old -> new" for a change row, the text of any other.
QStringList previewChildRows(QStandardItemModel* model, int row)
{
    QStringList rows;
    const QModelIndex parent = model->index(row, 0);
    // Child rows hang below column 0 of the image row, so both the count and the lookup go through
    // that index.
    for (int child = 0; child < model->rowCount(parent); ++child) {
        const QModelIndex index = model->index(child, 0, parent);
        // Only a row with an old value counts as a change row. The crop row has none, so its
        // display text is taken as it is.
        const QString oldText = index.data(ImageManagementPreviewDelegate::OldValueRole).toString();
        if (oldText.isEmpty())
            rows.append(index.data().toString());
        else
            rows.append(oldText + QStringLiteral(" -> ") + index.data(ImageManagementPreviewDelegate::NewValueRole).toString());
    }
    return rows;
}

// The result describes no change yet: linked repeats the item's present state, and format, size
// and path stay at their defaults. A test sets just the fields it wants to see as rows.
ImageChange previewChange(GraphicsImageItem* item, const QString& name = QStringLiteral("picture"))
{
    ImageChange change;
    change.name = name;
    change.infoHtml = QStringLiteral("<b>info</b>");
    change.imageId = item->imageHandle().resourceId();
    change.items = { item };
    change.linked = item->isLinked() ? 1 : 0;
    return change;
}

} // namespace

// QtTest runs the private slots as tests and calls init() and cleanup() around each one, and
// around each data row of a data-driven test.
class TestImageManagementPreview : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ManageImagesRig> rig;

private Q_SLOTS:
    void init() { rig = std::make_unique<ManageImagesRig>(); }
    void cleanup() { rig.reset(); }

    // The change rows of one image, in the order Format, Dimensions, Location, crop.
    void childRows_data()
    {
        // The first four columns describe the image as it is, the next five the change asked for,
        // and the last two the expected child rows and warning flag.
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("newLinked");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("discardCrop");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("warning");

        // An invalid size. As display it means the image is not shown downscaled, as size that the
        // change names no target size.
        const QSize none(-1, -1);
        // An empty format means the data is not re-encoded, so moving it to a file gives a
        // Location row but no warning.
        QTest::newRow("data moved to a file only") << QSize(20, 16) << none << false << "/in/a.png" << "" << none << 1
                                                   << "/out/a.png" << false << QStringList{ "Embedded -> /out/a.png" }
                                                   << false;
        // Format and size equal the present ones, so there is nothing to list, yet writing the
        // data again still raises the warning.
        QTest::newRow("re-encoded in its own format") << QSize(20, 16) << none << false << "/in/a.png" << "PNG"
                                                      << QSize(20, 16) << 0 << "" << false << QStringList{} << true;
        QTest::newRow("new format") << QSize(20, 16) << none << false << "/in/a.png" << "JPG" << QSize(20, 16) << 0 << ""
                                    << false << QStringList{ "PNG -> JPG" } << true;
        // The old value gives the shown size first and the stored size in brackets. The target
        // equals the shown size, but the row still appears because re-encoding drops the 20 x 16
        // pixels.
        QTest::newRow("downscale made permanent") << QSize(20, 16) << QSize(10, 8) << false << "/in/a.png" << "PNG"
                                                  << QSize(10, 8) << 0 << "" << false
                                                  << QStringList{ "10 x 8 (20 x 16) -> 10 x 8" } << true;
        // Same sizes as the row before, but without a format the stored pixels stay, so there is
        // neither a row nor a warning.
        QTest::newRow("downscaled, not re-encoded") << QSize(20, 16) << QSize(10, 8) << false << "/in/a.png" << ""
                                                    << QSize(10, 8) << 0 << "" << false << QStringList{} << false;
        // With no source to name, the old location is shown as question marks.
        QTest::newRow("linked without source embedded") << QSize(20, 16) << none << true << "" << "" << none << 0 << ""
                                                        << false << QStringList{ "??? -> Embedded" } << false;
        // All four kinds at once fix their order. The crop row comes last and has no arrow.
        QTest::newRow("everything") << QSize(20, 16) << none << false << "/in/a.png" << "JPG" << QSize(5, 4) << 1
                                    << "/out/a.jpg" << true
                                    << QStringList{ "PNG -> JPG", "20 x 16 -> 5 x 4", "Embedded -> /out/a.jpg",
                                                    "Discard crop data" }
                                    << true;
    }
    void childRows()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, display);
        QFETCH(bool, linked);
        QFETCH(QString, source);
        QFETCH(QString, format);
        QFETCH(QSize, size);
        QFETCH(int, newLinked);
        QFETCH(QString, location);
        QFETCH(bool, discardCrop);
        QFETCH(QStringList, rows);
        QFETCH(bool, warning);

        GraphicsImageItem* item =
            rig->addImage(ManageImagesRig::Picture{ .stored = stored, .display = display, .linked = linked, .source = source });
        QVERIFY(item);
        ImageChange change = previewChange(item);
        change.format = format;
        change.size = size;
        // Replaces the value previewChange() copied from the item. A Location row depends on this
        // number differing from the item's own state: an embedded item with 0 gives none, with 1
        // it gives one.
        change.linked = newLinked;
        change.path = location;
        change.useRendered = discardCrop;

        ImageManagementPreview preview(nullptr);
        // Set before the changes are handed over, so that the tooltip check below can look for
        // exactly this colour.
        preview.setWarningColor(QColor(255, 0, 0));
        preview.setChanges({ change }, PreviewStats{ 1, 1, 1 });
        QStandardItemModel* model = preview.model();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(previewChildRows(model, 0), rows);
        const QModelIndex imageRow = model->index(0, 0);
        QCOMPARE(imageRow.data(ImageManagementPreviewDelegate::WarningRole).toBool(), warning);
        const QString tip = imageRow.data(Qt::ToolTipRole).toString();
        // The tooltip opens with the change's own infoHtml unescaped, followed by the use count,
        // here 1 for the single entry in items.
        QVERIFY(tip.startsWith(QStringLiteral("<b>info</b><p>Used by 1 item(s) in the scene.</p>")));
        // The colour is written as alpha, red, green, blue, so opaque QColor(255, 0, 0) becomes
        // #ffff0000.
        QCOMPARE(tip.contains(QStringLiteral("color: #ffff0000")), warning);
    }

    void emptyListAndCounters()
    {
        ImageManagementPreview preview(nullptr);
        preview.setChanges({}, PreviewStats{ 7, 3, 0 });
        // isHidden() is used because the preview itself is never shown; isVisible() would be false
        // for both widgets whatever their state.
        QVERIFY(preview.treeView()->isHidden());
        QVERIFY(!preview.emptyLabel()->isHidden());
        QStringList texts;
        for (QLabel* label : preview.counterLabels())
            texts.append(label->text());
        // The labels run in the opposite order to the stats: { 7, 3, 0 } shows the 0 affected
        // first, then 3 selected, then 7 images.
        QCOMPARE(texts, (QStringList{ "0 image(s) will be affected", "Selected: 3", "Images: 7" }));

        GraphicsImageItem* item = rig->addImage({});
        // The same preview is filled again, so this also checks that the empty state is undone.
        preview.setChanges({ previewChange(item) }, PreviewStats{ 7, 3, 1 });
        QVERIFY(!preview.treeView()->isHidden());
        QVERIFY(preview.emptyLabel()->isHidden());
        QCOMPARE(preview.counterLabels().first()->text(), QStringLiteral("1 image(s) will be affected"));
    }

    // Expansion follows the image id across updates; of two rows of one image only the first is
    // expanded again.
    void expansionKeptByImageId()
    {
        GraphicsImageItem* shared = rig->addImage({});
        GraphicsImageItem* other = rig->addImage({});
        ImageChange firstCrop = previewChange(shared, QStringLiteral("a"));
        // Discarding the crop gives the row a child, without which there would be nothing to
        // expand.
        firstCrop.useRendered = true;
        // The copy keeps the image id, so rows 0 and 1 stand for one image under two names.
        ImageChange secondCrop = firstCrop;
        secondCrop.name = QStringLiteral("b");
        ImageChange third = previewChange(other, QStringLiteral("c"));
        third.useRendered = true;

        ImageManagementPreview preview(nullptr);
        preview.setChanges({ firstCrop, secondCrop, third }, {});
        QStandardItemModel* model = preview.model();
        preview.treeView()->expand(model->index(0, 0));
        preview.treeView()->expand(model->index(1, 0));

        preview.setChanges({ firstCrop, secondCrop, third }, {});
        QList<bool> expanded;
        for (int row = 0; row < model->rowCount(); ++row)
            expanded.append(preview.treeView()->isExpanded(model->index(row, 0)));
        // Rows 0 and 1 were both open before the update. Row 0 takes up the state of their shared
        // id, row 1 does not, and row 2 was never opened.
        QCOMPARE(expanded, (QList<bool>{ true, false, false }));

        // An image that left the list and comes back starts collapsed.
        preview.setChanges({ third }, {});
        preview.setChanges({ firstCrop, third }, {});
        QVERIFY(!preview.treeView()->isExpanded(model->index(0, 0)));
    }

    // A change row's old value stays within 100 pixels, the arrow sits at 112 to 132 and the new
    // value starts at 144, however long the texts.
    void changeRowLayout()
    {
        QStandardItemModel model;
        auto* row = new QStandardItem();
        // Far wider than the 100 pixels of the old value's column, so the text has to be cut to
        // pass.
        const QString longText = QString(80, QLatin1Char('W'));
        row->setData(longText, ImageManagementPreviewDelegate::OldValueRole);
        row->setData(longText, ImageManagementPreviewDelegate::NewValueRole);
        model.appendRow(row);

        ImageManagementPreviewDelegate delegate(nullptr);
        const QColor oldColor(255, 0, 0);
        const QColor newColor(0, 0, 255);
        const QColor arrowColor(0, 255, 0);
        delegate.setOldValueColor(oldColor);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 400, 30);
        // The new value is drawn in the WindowText colour and the arrow in the Text colour. With
        // the red old value, each part gets a primary colour of its own that the pixel scan can
        // recognise.
        option.palette.setColor(QPalette::WindowText, newColor);
        option.palette.setColor(QPalette::Text, arrowColor);
        option.font = QFont(QStringLiteral("Open Sans"), 12);

        QImage canvas(400, 30, QImage::Format_ARGB32);
        // White has all three channels at 255, while each test in the scan wants two of them below
        // 100, so the background matches none.
        canvas.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter painter(&canvas);
            painter.setFont(option.font);
            delegate.paintTextCell(&painter, option, model.index(0, 0), Qt::AlignLeft | Qt::AlignVCenter);
        }
        // The dominant channel tells the ink apart from antialiased edges.
        int oldRight = -1;
        int arrowLeft = 400;
        int arrowRight = -1;
        // Starts at the canvas width, so a cell without any blue ink fails the upper bound of 160
        // below.
        int newLeft = 400;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const QColor pixel = canvas.pixelColor(x, y);
                if (pixel.red() > 200 && pixel.green() < 100 && pixel.blue() < 100)
                    oldRight = qMax(oldRight, x);
                else if (pixel.green() > 200 && pixel.red() < 100 && pixel.blue() < 100) {
                    arrowLeft = qMin(arrowLeft, x);
                    arrowRight = qMax(arrowRight, x);
                } else if (pixel.blue() > 200 && pixel.red() < 100 && pixel.green() < 100)
                    newLeft = qMin(newLeft, x);
            }
        }
        // Still -1 if no red ink was found, which keeps an unpainted old value from passing the
        // next check.
        QVERIFY(oldRight >= 0);
        QVERIFY2(oldRight < 100, qPrintable(QString::number(oldRight)));
        // The right bounds are exclusive: the arrow may use columns 112 to 131, as the old value
        // may use 0 to 99.
        QVERIFY2(arrowLeft >= 112 && arrowRight < 132, qPrintable(QStringLiteral("%1..%2").arg(arrowLeft).arg(arrowRight)));
        // The upper bound leaves some room, since the first letter need not put solid ink in its
        // very first column.
        QVERIFY2(newLeft >= 144 && newLeft < 160, qPrintable(QString::number(newLeft)));

        // The size hint leaves room for the whole new value.
        const QSize hint = delegate.sizeHint(option, model.index(0, 0));
        QCOMPARE(hint.width(), QFontMetrics(option.font).horizontalAdvance(longText) + 120);
    }
};

// Supplies main() with the application object that widgets and fonts need. The moc file is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestImageManagementPreview)
#include "tst_imagemanagementpreview.moc"
