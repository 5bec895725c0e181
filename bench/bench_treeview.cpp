// Costs of the kit's tree view over large trees of groups of ten rows: expanding every group at
// once, a type-ahead search that walks the whole tree to its last row (collapsed), and one full
// repaint of 50 visible rows painted by the kit's delegate and style. Expand-all is measured at
// 5,000, 10,000 and 20,000 rows to show that it grows linearly.
#include "BenchTiming.h"
#include "widgets/ItemViewDelegate.h"
#include "widgets/TreeView.h"
#include "widgets/YorlStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kGroupSize = 10;

std::unique_ptr<QStandardItemModel> groupedModel(int rows)
{
    auto model = std::make_unique<QStandardItemModel>();
    const int groups = rows / kGroupSize;
    for (int g = 0; g < groups; ++g) {
        auto* group = new QStandardItem(QStringLiteral("Group %1").arg(g, 4, 10, QLatin1Char('0')));
        for (int i = 0; i < kGroupSize; ++i)
            group->appendRow(new QStandardItem(QStringLiteral("Item %1-%2").arg(g, 4, 10, QLatin1Char('0')).arg(i)));
        model->appendRow(group);
    }
    return model;
}

QList<QModelIndex> topLevel(const QAbstractItemModel* model)
{
    QList<QModelIndex> indexes;
    for (int r = 0; r < model->rowCount(); ++r)
        indexes.append(model->index(r, 0));
    return indexes;
}

double bestOf(int runs, const std::function<void()>& prepare, const std::function<void()>& step)
{
    double best = 1e18;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        step();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// Ends the type-ahead search at once instead of after the keyboard input interval.
void endSearch(TreeView& view)
{
    for (QTimer* timer : view.findChildren<QTimer*>())
        if (timer->isActive() && timer->isSingleShot())
            QMetaObject::invokeMethod(timer, "timeout");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    YorlStyle* style = new YorlStyle();
    QApplication::setStyle(style);

    std::printf("Tree view, groups of %d rows (ms, best of 5)\n", kGroupSize);
    for (int rows : {5000, 10000, 20000}) {
        auto model = groupedModel(rows);
        TreeView view(nullptr, true);
        ItemViewDelegate delegate(&view, {ItemViewDelegate::TextLeft});
        view.setItemDelegate(&delegate);
        view.setModel(model.get());
        view.resize(400, 300);
        view.show();
        QCoreApplication::processEvents();
        const QList<QModelIndex> groups = topLevel(model.get());
        const double expand = bestOf(
            5, [&] { view.collapseAll(); QCoreApplication::processEvents(); }, [&] { view.expandRecursive(groups); });
        std::printf("  %6d rows in %5d groups: expand-all %8.2f ms\n", rows, rows / kGroupSize, expand);

        if (rows != 20000)
            continue;
        // The last row, inside a collapsed group: the search walks every row before it.
        const QString last = QStringLiteral("item %1-9").arg(rows / kGroupSize - 1, 4, 10, QLatin1Char('0'));
        const double search = bestOf(
            5,
            [&] {
                view.collapseAll();
                view.setCurrentIndex(model->index(0, 0));
                endSearch(view);
            },
            [&] { view.keyboardSearch(last); });
        std::printf("  keyboard search to the last row (collapsed): %8.2f ms (found: %s)\n", search,
                    qPrintable(view.currentIndex().data().toString()));

        view.expandAll();
        const int rowHeight = view.sizeHintForRow(0);
        view.resize(400, rowHeight * 50 + 2 * view.frameWidth());
        view.scrollTo(model->index(1000, 0), QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
        const double repaint = bestOf(
            5, [] {}, [&] { view.viewport()->repaint(); });
        std::printf("  full repaint of %d visible rows: %8.2f ms\n",
                    view.viewport()->height() / std::max(1, rowHeight), repaint);
    }
    return 0;
}
