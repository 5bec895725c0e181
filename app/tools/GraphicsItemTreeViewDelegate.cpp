/*
 * Draws the rows of an item view, taking the extra marks from the model's roles. The base class
 * draws the row and its text; paint() then adds an outline as strong as the blink value, and
 * paintTextCell() gathers the status icons, places them with iconLayout() and passes the base a
 * narrowed rectangle so that the text ends before them. The editor overrides limit the length of
 * an edited name and shift the editor to the right.
 */
#include "tools/GraphicsItemTreeViewDelegate.h"

#include "images/GraphicsItemModel.h"

#include <QLineEdit>
#include <QPainter>
#include <QPen>

namespace {

constexpr int iconSize = 11;
constexpr int iconPitch = 15;
constexpr int iconInset = 3;
// Also equals the space between icon columns, iconPitch - iconSize = 15 - 11 = 4. iconLayout()
// subtracts it to drop the space after the last column, so these three numbers must change
// together.
constexpr int textGap = 4;
// The editor leaves the row's icon area (the item kind) uncovered.
constexpr int editorIndent = 23;

} // namespace

GraphicsItemTreeViewDelegate::GraphicsItemTreeViewDelegate(QObject* parent)
    : ItemViewDelegate(parent, {TextLeft})
    , padlockIcon(QStringLiteral(":/icons/padlock.svg"))
    , commentIcon(QStringLiteral(":/icons/comment.svg"))
    , linkIcon(QStringLiteral(":/icons/link.svg"))
    , downscaledIcon(QStringLiteral(":/icons/downscaled.svg"))
{
}

GraphicsItemTreeViewDelegate::~GraphicsItemTreeViewDelegate() = default;

// For three icons in a 200 by 32 row at the origin, two columns take 2 * 15 - 4 = 26 pixels. They
// start at x 174 and 189, and the text ends at 169. The first icon gets y 10, the second 18 and
// the third 3.
GraphicsItemTreeViewDelegate::IconLayout GraphicsItemTreeViewDelegate::iconLayout(const QRect& rowRect, int count)
{
    IconLayout layout;
    layout.textRight = rowRect.right();
    if (count <= 0)
        return layout;
    // Two icons share a column; an odd one out sits alone in the first, centred.
    const int width = ((count % 2) + count / 2) * iconPitch - textGap;
    // QRect::right() and bottom() give the last pixel inside the rectangle, hence the + 1 to reach
    // the outer edge.
    const int left = rowRect.right() + 1 - width;
    layout.textRight = left - 1 - textGap;
    const int top = rowRect.top() + iconInset;
    const int bottom = rowRect.bottom() + 1 - iconInset - iconSize;
    int x = left;
    for (int i = 0; i < count; ++i) {
        int y = top;
        if (i == 0)
            y = count % 2 ? rowRect.top() + (rowRect.height() - iconSize) / 2 : top;
        else if (i % 2)
            y = bottom;
        layout.icons.append(QRect(x, y, iconSize, iconSize));
        // Moves on once a column is full: after the lone first icon and each later pair for an odd
        // count, after each pair for an even one.
        if ((count % 2 && i % 2 == 0) || (count % 2 == 0 && i % 2))
            x += iconPitch;
    }
    return layout;
}

void GraphicsItemTreeViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    ItemViewDelegate::paint(painter, option, index);
    // A missing role converts to 0, so a row that isn't blinking gets no outline.
    const double blink = index.data(GraphicsItemModel::BlinkRole).toDouble();
    if (blink <= 0)
        return;
    const double opacity = painter->opacity();
    const QPen pen = painter->pen();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    QPen wide = pen;
    wide.setWidthF(2);
    painter->setPen(wide);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setOpacity(std::min(blink, 1.0));
    // The 2 pixel pen reaches one pixel to either side of its path, so insetting by 1 keeps the
    // outline inside the row.
    painter->drawRoundedRect(QRectF(option.rect.adjusted(1, 1, -1, -1)), 4, 4);
    painter->setOpacity(opacity);
    painter->setPen(pen);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void GraphicsItemTreeViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Set before the base class fills the editor, because QLineEdit also cuts text set later to
    // its maximum length.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setMaxLength(MaxNameLength);
    ItemViewDelegate::setEditorData(editor, index);
}

void GraphicsItemTreeViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                        const QModelIndex& index) const
{
    QStyleOptionViewItem moved = option;
    moved.rect.setLeft(moved.rect.left() + editorIndent);
    ItemViewDelegate::updateEditorGeometry(editor, moved, index);
}

void GraphicsItemTreeViewDelegate::paintTextCell(QPainter* painter, const QStyleOptionViewItem& option,
                                                 const QModelIndex& index, Qt::Alignment alignment) const
{
    // The order of these tests decides which slot of iconLayout() each icon gets.
    QList<SvgIcon*> icons;
    if (index.data(GraphicsItemModel::LockedRole).toBool())
        icons.append(&padlockIcon);
    if (index.data(GraphicsItemModel::HasCommentRole).toBool())
        icons.append(&commentIcon);
    if (index.data(GraphicsItemModel::LinkedRole).toBool())
        icons.append(&linkIcon);
    if (index.data(GraphicsItemModel::DownscaledRole).toBool())
        icons.append(&downscaledIcon);
    if (icons.isEmpty()) {
        ItemViewDelegate::paintTextCell(painter, option, index, alignment);
        return;
    }
    const IconLayout layout = iconLayout(option.rect, int(icons.size()));
    const QColor color = textColor(option, index);
    for (qsizetype i = 0; i < icons.size(); ++i)
        icons.at(i)->paint(painter, color, QRectF(layout.icons.at(i)), 0, true);
    QStyleOptionViewItem narrowed = option;
    narrowed.rect.setRight(layout.textRight);
    ItemViewDelegate::paintTextCell(painter, narrowed, index, alignment);
}

#include "moc_GraphicsItemTreeViewDelegate.cpp"
