/*
 * Arranges items in rows from left to right and reports the height that a given width needs. Both
 * answers come from doLayout(): heightForWidth() uses it as a dry run and setGeometry() lets it
 * place the items, so for one width the measured and the real rows break at the same points.
 */
#include "widgets/FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace {
QSize itemSize(const QLayoutItem* item)
{
    const QSize hint = item->sizeHint();
    return hint.isValid() ? hint : item->minimumSize();
}
}

FlowLayout::FlowLayout(QWidget* parent)
    : QLayout(parent)
{
}

// The layout owns its items but not the widgets inside them, so deleting the items leaves the
// widgets alive.
FlowLayout::~FlowLayout()
{
    qDeleteAll(items);
}

void FlowLayout::insertWidget(int index, QWidget* widget)
{
    addChildWidget(widget);
    auto* item = new QWidgetItemV2(widget);
    if (index < 0 || index > items.size())
        items.append(item);
    else
        items.insert(index, item);
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

// Ownership of the item passes to the caller. Null for an index out of range ends the usual Qt
// loop that takes items until none is left.
QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items.size())
        return nullptr;
    return items.takeAt(index);
}

int FlowLayout::count() const
{
    return int(items.size());
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), true);
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize FlowLayout::sizeHint() const
{
    if (!singleRowHint)
        return minimumSize();
    int width = 0;
    int height = 0;
    int counted = 0;
    for (const QLayoutItem* item : items) {
        if (item->isEmpty())
            continue;
        const QSize size = itemSize(item);
        if (orientation == Qt::Horizontal) {
            width += size.width();
            height = std::max(height, size.height());
        } else {
            width = std::max(width, size.width());
            height += size.height();
        }
        ++counted;
    }
    // Gaps lie only between items: three items 50 wide with a spacing of 5 need 150 + 2 * 5 = 160,
    // plus margins.
    if (orientation == Qt::Horizontal && counted > 1)
        width += std::max(0, spacing()) * (counted - 1);
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const
{
    QSize size(-1, -1);
    for (const QLayoutItem* item : items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int FlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    struct Entry
    {
        QLayoutItem* item;
        int x;
        int y;
        QSize size;
    };
    const QMargins m = contentsMargins();
    const QRect effective = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = effective.x();
    int y = effective.y();
    int lineHeight = 0;
    // Without a spacing of its own or from a style, items touch.
    const int space = std::max(0, spacing());
    QList<Entry> line;

    auto placeLine = [&] {
        if (!testOnly) {
            for (const Entry& entry : std::as_const(line)) {
                if (entry.size.isValid())
                    entry.item->setGeometry(QRect(entry.x, entry.y, entry.size.width(), lineHeight));
                else
                    entry.item->setGeometry(QRect(QPoint(entry.x, entry.y), QSize()));
            }
        }
        line.clear();
    };

    for (QLayoutItem* item : items) {
        if (item->isEmpty())
            continue;
        QSize size = itemSize(item);
        // QRect::right() is x + width - 1, hence the + 1: in a row from 0 to 99 an item ending at
        // exactly 100 still fits. Without a row height there is nothing to wrap below, so an
        // over-wide first item stays and is cut to the row width.
        if (x + size.width() > effective.right() + 1 && lineHeight > 0) {
            if (!line.isEmpty() && line.last().size.height() <= 0)
                line.last().size = QSize();
            placeLine();
            x = effective.x();
            y += space + lineHeight;
            lineHeight = 0;
        }
        // An item without height, such as a separator, takes no room at the start of a row. The
        // wrap above collapses one left at the end of a row; between other items it gets the full
        // row height.
        if (size.height() <= 0 && x == effective.x()) {
            line.append({item, x, y, QSize()});
            continue;
        }
        size.setWidth(std::min(size.width(), effective.width()));
        line.append({item, x, y, size});
        lineHeight = std::max(lineHeight, size.height());
        x += size.width() + space;
    }
    placeLine();
    // With margins of 10, a spacing of 5 and two rows of 20, y ends at 10 + 20 + 5 = 35 and the
    // result is 35 + 20 + 10 = 65.
    return y + lineHeight + m.bottom() - rect.y();
}
