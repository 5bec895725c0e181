/*
 * Paints the cells of an item view by a type given per column (button, or text in one of three
 * alignments) and turns clicks and keys on button cells into buttonPressed. paint draws the
 * background over the whole cell, insets the rectangle, then hands over to the button or text
 * painter, which read text, icon, colours and flags from the model's roles. sizeHint measures the
 * text and adds padding and spacing from the same look values. editorEvent keeps the cell of the
 * last left press in pressedIndex, so that only a release on that same cell counts as a click.
 */
#include "widgets/ItemViewDelegate.h"

#include <QApplication>
#include <QBrush>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

ItemViewDelegate::ItemViewDelegate(QObject* parent, const QList<int>& types)
    : QStyledItemDelegate(parent)
{
    setColumnTypes(types);
}

ItemViewDelegate::~ItemViewDelegate() = default;

// Replaces the types and clears every fill flag, keeping both lists the same length. Calls to
// setButtonFill therefore have to come after this one, or their flags are lost.
void ItemViewDelegate::setColumnTypes(const QList<int>& types)
{
    columnTypes = types;
    buttonFill = QList<bool>(types.size(), false);
}

void ItemViewDelegate::setButtonFill(int column, bool fill)
{
    // A column without a type is ignored, so calling this before the types are set has no effect.
    if (column >= 0 && column < buttonFill.size())
        buttonFill[column] = fill;
}

int ItemViewDelegate::columnType(const QModelIndex& index) const
{
    const int column = index.column();
    // A column past the list, or the -1 of an invalid index, counts as Empty: paint then draws its
    // background and nothing else.
    return column >= 0 && column < columnTypes.size() ? columnTypes.at(column) : Empty;
}

// Builds the icon for a path on first use and keeps it for later paints; nothing here evicts
// entries. Use the returned reference at once, as a later insertion may move the stored icons.
SvgIcon& ItemViewDelegate::cachedIcon(const QString& path) const
{
    auto it = iconCache.find(path);
    if (it == iconCache.end())
        it = iconCache.insert(path, SvgIcon(path));
    return it.value();
}

// Insets the content: rowPadding at the outer edges of the row, half of columnSpacing at each edge
// between columns. With three columns, rowPadding 10 and columnSpacing 6, the first cell loses 10
// on the left and 3 on the right, the middle one 3 on both sides, and the last one 3 and 10.
void ItemViewDelegate::adjustCellRect(QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int column = index.column();
    const int last = index.model() ? index.model()->columnCount() - 1 : 0;
    QRect& rect = option.rect;
    if (column == 0)
        rect.setLeft(rect.left() + look.rowPadding);
    if (column != 0)
        rect.setLeft(rect.left() + look.columnSpacing / 2);
    if (column != last)
        rect.setRight(rect.right() - look.columnSpacing / 2);
    else
        rect.setRight(rect.right() - look.rowPadding);
}

// Models may supply either a brush or a colour. A brush gives its colour whatever its pattern, and
// a value that does not convert gives an invalid QColor.
QColor ItemViewDelegate::colorFromData(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QBrush>())
        return value.value<QBrush>().color();
    return value.value<QColor>();
}

// Later choices override earlier ones: the palette colour, then the state colour, then
// ForegroundRole. A cell both selected and hovered takes the selected colour. PlainColorsRole
// switches off only the state colours, so an explicit foreground still applies.
QColor ItemViewDelegate::textColor(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QColor color = option.palette.color(QPalette::WindowText);
    if (!index.data(PlainColorsRole).toBool()) {
        if (option.state & QStyle::State_Selected)
            color = look.textSelectedColor;
        else if (option.state & (QStyle::State_HasFocus | QStyle::State_MouseOver))
            color = look.textHoverColor;
    }
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid())
        color = colorFromData(foreground);
    return color;
}

void ItemViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Without antialiasing the background ends on whole pixels, so neighbouring cells meet without
    // a soft seam.
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid()) {
        // A background from the model replaces the style's panel altogether, including whatever
        // the panel would show for selection or hover.
        painter->fillRect(option.rect, colorFromData(background));
    } else {
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->save();
    // Only after the background is drawn: insetting the cell earlier would leave the style's panel
    // short of the cell's edges, with gaps between columns.
    adjustCellRect(cell, index);
    switch (columnType(index)) {
    case Button:
        paintButtonCell(painter, cell, index);
        break;
    case TextLeft:
        paintTextCell(painter, cell, index, Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case TextCenter:
        paintTextCell(painter, cell, index, Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    case TextRight:
        paintTextCell(painter, cell, index, Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    painter->restore();
}

void ItemViewDelegate::paintButtonCell(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString iconPath = index.data(IconRole).toString();
    if ((text.isEmpty() && iconPath.isEmpty()) || index.data(HiddenRole).toBool())
        return;
    const QRectF cellRect(option.rect);
    const int column = index.column();
    const bool fill = column >= 0 && column < buttonFill.size() && buttonFill.at(column);
    QRectF button;
    // An icon button or a filled column takes the cell less its padding: a 100 by 30 cell with
    // padding 6 by 4 gives an 88 by 22 button.
    if (!iconPath.isEmpty() || fill) {
        button = QRectF(0, 0, cellRect.width() - 2 * look.buttonPadding.width(),
                        cellRect.height() - 2 * look.buttonPadding.height());
    } else {
        const QRect textRect = painter->fontMetrics().boundingRect(text);
        // The padding shrinks when the text leaves too little room. In a cell 100 wide with
        // padding 6, a text of 40 gets 12 extra and makes a button of 52; a text of 95 gets 5. A
        // text of 120 gets -20, so the button still ends up 100 wide and never exceeds the cell.
        const int extraWidth = std::min(2 * look.buttonPadding.width(), int(cellRect.width() - textRect.width()));
        const int extraHeight = std::min(2 * look.buttonPadding.height(), int(cellRect.height() - textRect.height()));
        button = QRectF(0, 0, textRect.width() + extraWidth, textRect.height() + extraHeight);
    }
    button.moveLeft(cellRect.left() + (cellRect.width() - button.width()) * 0.5);
    button.moveTop(cellRect.top() + (cellRect.height() - button.height()) * 0.5);

    // Keyboard focus is shown like hovering, so the button that Space or Return would press stands
    // out.
    const bool hovered = option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus);
    painter->setPen(Qt::NoPen);
    painter->setBrush(hovered ? look.buttonHoverBackgroundColor : look.buttonColor);
    painter->drawRoundedRect(button, look.buttonBorderRadius, look.buttonBorderRadius, Qt::AbsoluteSize);
    // An inactive button keeps its rounded rectangle but shows no icon or text;
    // emitPressUnlessDisabled refuses its clicks by the same role.
    if (index.data(InactiveRole).toBool())
        return;

    QColor content = option.palette.color(QPalette::WindowText);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid())
        content = colorFromData(foreground);
    else if (hovered)
        content = look.buttonHoverColor;
    // The icon wins when a cell has both: the text is then not drawn.
    if (!iconPath.isEmpty()) {
        cachedIcon(iconPath).paint(painter, content, button, 4, true);
    } else {
        painter->setPen(content);
        painter->drawText(button, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

void ItemViewDelegate::paintTextCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                     Qt::Alignment alignment) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString iconPath = index.data(IconRole).toString();
    if ((text.isEmpty() && iconPath.isEmpty()) || index.data(HiddenRole).toBool())
        return;
    QStyleOptionViewItem cell = option;
    const QColor color = textColor(cell, index);
    QRect textRect = cell.rect;
    if (!iconPath.isEmpty()) {
        QRect iconRect = cell.rect;
        // Makes the icon a square as high as the cell, less the padding. In a cell 24 high with
        // iconPadding 4 it is 16 by 16; it is moved back to the cell's left edge, and the text
        // starts 20 pixels in. The + 1 is needed because QRect::right() is the last pixel inside
        // the rectangle.
        iconRect.setWidth(iconRect.height());
        iconRect.adjust(look.iconPadding, look.iconPadding, -look.iconPadding, -look.iconPadding);
        if (index.data(IconCenteredRole).toBool()) {
            iconRect.moveCenter(cell.rect.center());
        } else {
            iconRect.moveLeft(cell.rect.left());
            textRect.setLeft(iconRect.right() + 1 + look.iconPadding);
        }
        cachedIcon(iconPath).paint(painter, color, QRectF(iconRect), 0, true);
    }
    if (text.isEmpty())
        return;

    // With plain colours a match differs from the rest by its heavier weight alone.
    const QColor matchColor = index.data(PlainColorsRole).toBool() ? color : look.textHoverColor;
    const QVariant fontValue = index.data(Qt::FontRole);
    const QFont normalFont = fontValue.isValid() ? fontValue.value<QFont>() : QFont();
    QFont matchFont = normalFont;
    matchFont.setWeight(QFont::Weight(800));

    // Runs are laid left to right, each elided to what is left of the cell.
    auto drawRun = [&](qsizetype from, qsizetype to, bool match) {
        if (to <= from || textRect.width() <= 0)
            return;
        // Measured in the font the painter resolves against its device (the view's font), the
        // one the run is drawn in, so that the next run starts right where this one ends.
        painter->setFont(match ? matchFont : normalFont);
        const QFontMetrics metrics = painter->fontMetrics();
        const QString run = metrics.elidedText(text.mid(from, to - from), Qt::ElideRight, textRect.width());
        painter->setPen(match ? matchColor : color);
        painter->drawText(textRect, int(alignment) | Qt::TextSingleLine, run);
        // Moves the left edge past what was drawn; once no width is left, the remaining runs
        // return at once.
        textRect.setLeft(textRect.left() + metrics.horizontalAdvance(run));
    };
    // Between start and end lies the current stretch of matched characters. Positions must be in
    // ascending order; a repeated one changes nothing. For "abcdef" with positions 1, 2 and 4, the
    // loop draws "a" plain, "bc" as a match and "d" plain, and the calls after it draw "e" as a
    // match and "f" plain. Without positions, the last call draws the whole text plain.
    qsizetype start = 0;
    qsizetype end = 0;
    const QList<int> positions = index.data(MatchPositionsRole).value<QList<int>>();
    for (int position : positions) {
        if (end < position) {
            drawRun(start, end, true);
            drawRun(end, position, false);
            start = position;
        }
        end = position + 1;
    }
    // The bound keeps a position beyond the text, left over from a longer one for instance, from
    // stretching the run past its end.
    drawRun(start, std::min<qsizetype>(end, text.size()), true);
    drawRun(end, text.size(), false);
}

QSize ItemViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // The text is elided to its advance when painted, which can exceed its ink (Hangul, Kana):
    // the cell is as wide as the larger of the two.
    QSize size = option.fontMetrics.boundingRect(text).size() + QSize(1, 1);
    size.setWidth(std::max(size.width(), option.fontMetrics.horizontalAdvance(text) + 1));
    const int column = index.column();
    const int last = index.model() ? index.model()->columnCount() - 1 : 0;
    if (column == 0 || column == last)
        size.rwidth() += look.rowPadding;
    if (column != 0)
        size.rwidth() += look.columnSpacing / 2;
    if (column != last)
        size.rwidth() += look.columnSpacing / 2;
    if (columnType(index) == Button)
        size += QSize(2 * look.buttonPadding.width(), 2 * look.buttonPadding.height());
    // Applied last, so button padding counts towards the minimum. A 40 by 14 text in the middle
    // column, with spacing 6 and button padding 6 by 4, starts as 41 by 15 and grows to 59 by 23;
    // a rowMinHeight of 30 then sets the height.
    size.setHeight(std::max(size.height(), look.rowMinHeight));
    return size;
}

bool ItemViewDelegate::isButtonCell(const QModelIndex& index) const
{
    // The bounds are checked before at() is called, which must not be given an index outside the
    // list.
    const bool usable =
        index.row() >= 0 && index.column() >= 0 && index.model() && index.column() < columnTypes.size();
    return usable && columnTypes.at(index.column()) == Button;
}

// Inactive and hidden cells emit nothing, yet editorEvent still reports their click or key as
// handled.
void ItemViewDelegate::emitPressUnlessDisabled(const QModelIndex& index)
{
    if (!index.data(InactiveRole).toBool() && !index.data(HiddenRole).toBool())
        Q_EMIT buttonPressed(index);
}

bool ItemViewDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (!isButtonCell(index)) {
        // An event for a cell of another type drops the pending press, so a later release on the
        // button does not count as a click.
        pressedIndex = QModelIndex();
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            // Other buttons belong to the view (context menus), and cancel a pending click.
            pressedIndex = QModelIndex();
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            pressedIndex = index;
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        }
        // Both halves of the click must fall on the same cell. The second press of a double click
        // arrives as MouseButtonDblClick, which does not set pressedIndex, so a double click emits
        // buttonPressed once, at its first release.
        if (event->type() == QEvent::MouseButtonRelease && pressedIndex.isValid() && pressedIndex == index) {
            emitPressUnlessDisabled(index);
            pressedIndex = QModelIndex();
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Keys act on the press itself and need no pressedIndex.
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            emitPressUnlessDisabled(index);
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

// The position is ignored: one text serves the whole cell, and it is empty when the model has
// none.
QString ItemViewDelegate::toolTip(const QModelIndex& index, const QPoint&)
{
    return index.data(Qt::ToolTipRole).toString();
}

#include "moc_ItemViewDelegate.cpp"
