/*
 * Paints arrows, item view panels, tree branches, menu items and the rubber band itself and leaves
 * other elements to QCommonStyle. drawPrimitive() and drawControl() choose a helper by element;
 * the helpers take colours from the option's palette and, for some states, from dynamic properties
 * set on the widget. sizeFromContents() gives context-menu items their room, and styleHint() fixes
 * a set of behaviours. The painter belongs to the caller, so helpers put back the render hints,
 * brush origin and pens they change.
 */
#include "widgets/YorlStyle.h"

#include "widgets/ContextMenu.h"
#include "widgets/TreeView.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>
#include <QStyleOptionViewItem>

namespace {

// A null widget or an unset property gives an invalid colour, which callers test with isValid()
// before using it.
QColor colorProperty(const QWidget* widget, const char* name)
{
    return widget ? widget->property(name).value<QColor>() : QColor();
}

QPalette::ColorGroup itemColorGroup(const QStyleOption* option, const QWidget* widget)
{
    // The widget's own enabled state wins over the option's, which is used only without a widget.
    // An enabled view in an inactive window gets the Inactive group.
    const bool enabled = widget ? widget->isEnabled() : bool(option->state & QStyle::State_Enabled);
    if (!enabled)
        return QPalette::Disabled;
    return option->state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
}

} // namespace

YorlStyle::YorlStyle()
    : arrowUp(QStringLiteral(":/yf/icons/arrow_up.svg"))
    , arrowDown(QStringLiteral(":/yf/icons/arrow_down.svg"))
    , arrowRight(QStringLiteral(":/yf/icons/arrow_right.svg"))
    , arrowLeft(QStringLiteral(":/yf/icons/arrow_left.svg"))
    , checkMark(QStringLiteral(":/yf/icons/check.svg"))
{
}

YorlStyle::~YorlStyle() = default;

void YorlStyle::polish(QWidget* widget)
{
    QCommonStyle::polish(widget);
    if (qobject_cast<QAbstractButton*>(widget)) {
        // With WA_Hover Qt repaints the button when the pointer enters or leaves, which keeps a
        // hover look up to date.
        widget->setAttribute(Qt::WA_Hover, true);
        // The button does not promise to cover its whole area, so Qt paints what lies behind it
        // first and transparent parts show no stale pixels.
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
}

void YorlStyle::unpolish(QWidget* widget)
{
    QCommonStyle::unpolish(widget);
    if (qobject_cast<QAbstractButton*>(widget))
        widget->setAttribute(Qt::WA_Hover, false);
}

void YorlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    // Arrows look the same in active and inactive windows; only a disabled state changes their
    // colour.
    const auto arrowColor = [option] {
        const QPalette::ColorGroup group = option->state & State_Enabled ? QPalette::Active : QPalette::Disabled;
        return option->palette.color(group, QPalette::WindowText);
    };
    switch (element) {
    case PE_IndicatorArrowDown:
        arrowDown.paint(painter, arrowColor(), QRectF(option->rect), 0, true);
        return;
    case PE_IndicatorArrowLeft:
        arrowLeft.paint(painter, arrowColor(), QRectF(option->rect), 0, true);
        return;
    case PE_IndicatorArrowRight:
        arrowRight.paint(painter, arrowColor(), QRectF(option->rect), 0, true);
        return;
    case PE_IndicatorArrowUp:
        arrowUp.paint(painter, arrowColor(), QRectF(option->rect), 0, true);
        return;
    case PE_IndicatorMenuCheckMark:
        checkMark.paint(painter, option->palette.color(QPalette::Active, QPalette::WindowText), QRectF(option->rect), 0,
                        true);
        return;
    case PE_IndicatorBranch:
        drawBranch(option, painter, widget);
        return;
    case PE_IndicatorItemViewItemDrop:
        // A null rectangle means there is no drop position to show. One 200 wide and 0 high marks
        // a place between rows and becomes a line; one 200 by 20 marks the item itself and becomes
        // a box.
        if (option->rect.isNull())
            return;
        if (option->rect.height() == 0)
            painter->drawLine(option->rect.topLeft(), option->rect.topRight());
        else
            painter->drawRect(option->rect);
        return;
    case PE_PanelItemViewItem:
        drawItemPanel(option, painter, widget);
        return;
    case PE_PanelItemViewRow:
        drawRowPanel(option, painter, widget);
        return;
    default:
        QCommonStyle::drawPrimitive(element, option, painter, widget);
    }
}

void YorlStyle::drawBranch(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* tree = qobject_cast<const TreeView*>(widget);
    QColor color = option->palette.color(QPalette::WindowText);
    // A cell without children gets connecting lines at most; one with children gets the expander
    // arrow further down.
    if (!(option->state & State_Children)) {
        // Lines only where rows can be dragged between branches.
        if (!tree || tree->dragDropMode() == QAbstractItemView::NoDragDrop)
            return;
        const QColor branch = colorProperty(widget, "branchColor");
        if (branch.isValid())
            color = branch;
        const QRect& r = option->rect;
        // In a 20 by 20 cell at the origin the centre is 10, 10: the right and lower arms cover
        // pixels 10 to 19 and the upper arm 0 to 9, so the lines of neighbouring cells join
        // without a gap.
        const int cx = r.x() + r.width() / 2;
        const int cy = r.y() + r.height() / 2;
        const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
        // Smoothing is off to keep the one-pixel lines sharp, and the earlier setting is put back
        // afterwards because the view goes on using this painter.
        painter->setRenderHint(QPainter::Antialiasing, false);
        const QBrush brush(color);
        // Item adds the arm towards the row's content and Sibling the arm down to the next one. An
        // ancestor's column with Sibling alone thus gets an unbroken vertical line, and a last
        // child gets a corner.
        if (option->state & State_Item)
            painter->fillRect(QRect(cx, cy, r.right() - cx + 1, 1), brush);
        if (option->state & State_Sibling)
            painter->fillRect(QRect(cx, cy, 1, r.bottom() - cy + 1), brush);
        if (option->state & (State_Open | State_Item | State_Sibling))
            painter->fillRect(QRect(cx, r.top(), 1, cy - r.top()), brush);
        painter->setRenderHint(QPainter::Antialiasing, antialiased);
        return;
    }
    if (option->state & State_Selected) {
        const QColor selected = colorProperty(widget, "textHoverColor");
        if (selected.isValid())
            color = selected;
    } else if (option->state & State_MouseOver) {
        const QColor hovered = colorProperty(widget, "textSelectedColor");
        if (hovered.isValid())
            color = hovered;
    }
    QRect r = option->rect;
    // Only a TreeView has this padding; in other views the arrow gets the whole cell.
    if (tree)
        r.setLeft(r.left() + tree->expanderIconPadding());
    // A non-const reference taken in a const method, so the icon members have to stay mutable.
    SvgIcon& icon = option->state & State_Open ? arrowDown : arrowRight;
    icon.paint(painter, color, QRectF(r), 0, true);
}

void YorlStyle::drawItemPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    if (!item)
        return;
    const QPalette::ColorGroup group = itemColorGroup(option, widget);
    const bool selected = item->state & State_Selected;
    // When the decoration is selected along with the text, the highlight fills the whole item and
    // would cover any background brush, so nothing else is painted.
    if (item->showDecorationSelected && selected) {
        painter->fillRect(item->rect, item->palette.brush(group, QPalette::Highlight));
        return;
    }
    if (item->backgroundBrush.style() != Qt::NoBrush) {
        const QPointF origin = painter->brushOrigin();
        // A patterned or textured brush starts at the item's own corner, so it does not depend on
        // where the item lies in the view.
        painter->setBrushOrigin(item->rect.topLeft());
        painter->fillRect(item->rect, item->backgroundBrush);
        painter->setBrushOrigin(origin);
    }
    // Here only the text area is highlighted, on top of the background.
    if (selected) {
        const QRect textRect = subElementRect(SE_ItemViewItemText, option, widget);
        painter->fillRect(textRect, item->palette.brush(group, QPalette::Highlight));
    }
}

void YorlStyle::drawRowPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    if (!item)
        return;
    const QPalette::ColorGroup group = itemColorGroup(option, widget);
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The model's own background has to be known first, because it suppresses the hover colour
    // below. Selection comes before both.
    const QVariant background = item->index.model() ? item->index.data(Qt::BackgroundRole) : QVariant();
    if (item->state & State_Selected) {
        painter->fillRect(item->rect, item->palette.brush(group, QPalette::Highlight));
    } else if (!background.isValid() && (item->state & State_MouseOver) && (item->state & State_Enabled) &&
               item->showDecorationSelected && widget) {
        const QColor hover = colorProperty(widget, "hoverColor");
        if (hover.isValid())
            painter->fillRect(item->rect, hover);
    } else {
        // Stays transparent, which paints nothing visible, for a row with neither a model
        // background nor the alternate flag.
        QColor fill = Qt::transparent;
        if (background.isValid())
            fill = background.metaType() == QMetaType::fromType<QBrush>() ? background.value<QBrush>().color()
                                                                           : background.value<QColor>();
        else if (item->features & QStyleOptionViewItem::Alternate)
            fill = item->palette.color(group, QPalette::AlternateBase);
        painter->fillRect(item->rect, fill);
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void YorlStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    switch (element) {
    case CE_RubberBand:
        drawRubberBand(option, painter, widget);
        return;
    case CE_MenuItem:
        drawMenuItem(option, painter, widget);
        return;
    default:
        QCommonStyle::drawControl(element, option, painter, widget);
    }
}

void YorlStyle::drawRubberBand(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The cast also rejects a null option, so the palette can be read below.
    if (!qstyleoption_cast<const QStyleOptionRubberBand*>(option))
        return;
    painter->save();
    const QColor highlight = option->palette.color(QPalette::Active, QPalette::Highlight);
    painter->setPen(option->palette.color(QPalette::Active, QPalette::Window));
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel shift puts the centre of the one-pixel pen on pixel centres, so the smoothed
    // outline does not blur over two pixels.
    painter->translate(0.5, 0.5);
    if (highlight.alpha() > 0) {
        // Halving and adding 110 gives a pale tint of the highlight with each channel between 110
        // and 237; (0, 120, 215) becomes (110, 170, 217).
        QColor fill(std::min(highlight.red() / 2 + 110, 255), std::min(highlight.green() / 2 + 110, 255),
                    std::min(highlight.blue() / 2 + 110, 255));
        // A band that is a window of its own is filled solid; one inside another widget lets about
        // 31 percent of the tint through, 80 of 255.
        fill.setAlpha(widget && widget->isWindow() ? 255 : 80);
        painter->setBrush(fill);
    } else {
        // A fully transparent highlight leaves just the outline.
        painter->setBrush(Qt::NoBrush);
    }
    // One pixel less in width and height, because the outline is drawn on the far edge too: a band
    // 100 wide covers pixels 0 to 99.
    painter->drawRoundedRect(option->rect.adjusted(0, 0, -1, -1), 1, 1, Qt::AbsoluteSize);
    painter->restore();
}

void YorlStyle::drawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item)
        return;
    painter->save();
    // A disabled item is not highlighted even while it is the selected one.
    const bool active = (item->state & State_Selected) && (item->state & State_Enabled);
    if (active) {
        painter->fillRect(item->rect, item->palette.color(QPalette::Highlight));
        painter->setPen(item->palette.color(QPalette::HighlightedText));
    } else {
        painter->setPen(item->palette.color(QPalette::WindowText));
    }
    // An item of 200 by 24 at the origin with 40 reserved for shortcuts gives a text area at 15, 8
    // of 147 by 8. Text taller than that is still drawn in full, because TextDontClip is set
    // below.
    QRect textRect(item->rect.x() + 15, item->rect.y() + 8, item->rect.width() - item->reservedShortcutWidth - 13,
                   item->rect.height() - 16);
    // Mirrors the area inside the item for right-to-left layouts; the area at x 15 in the example
    // moves to x 38.
    textRect = visualRect(item->direction, item->rect, textRect);
    // The text after a tab is the shortcut, which plain menu items do not show.
    const QString text = item->text.section(QLatin1Char('\t'), 0, 0);
    if (!text.isEmpty()) {
        QFont font = item->font;
        // A font set in pixels has no point size of its own; QFontInfo supplies the resolved one.
        font.setPointSize(QFontInfo(font).pointSize());
        if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
            font.setWeight(QFont::Bold);
        painter->setFont(font);
        // Measured after the weight is set, since bold text is wider. The cut is made in the
        // middle so that both ends stay readable.
        const QString elided = QFontMetrics(font).elidedText(text, Qt::ElideMiddle, textRect.width());
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
        if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget))
            flags |= Qt::TextHideMnemonic;
        // The etched look is a light copy one pixel down and right, painted first so that the real
        // text lies over it. The pen is saved because the second drawing needs the original
        // colour.
        if (!(item->state & State_Enabled) && proxy()->styleHint(SH_EtchDisabledText, option, widget)) {
            const QPen pen = painter->pen();
            painter->setPen(item->palette.color(QPalette::Light));
            painter->drawText(textRect.translated(1, 1), flags, elided);
            painter->setPen(pen);
        }
        painter->drawText(textRect, flags, elided);
    }
    painter->restore();
}

QSize YorlStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                  const QWidget* widget) const
{
    // Context-menu items leave room for the binding column and the check marks the menu paints.
    const auto* menu = qobject_cast<const ContextMenu*>(widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuItem && menu && item) {
        switch (item->menuItemType) {
        case QStyleOptionMenuItem::Normal:
        case QStyleOptionMenuItem::SubMenu: {
            const int check = item->checkType != QStyleOptionMenuItem::NotCheckable ? menu->itemCheckExtraSpace : 0;
            // A content width of 120 with 20 for the check mark, 60 for bindings and a margin of 8
            // gives 120 + 20 + 60 + 16 = 216. The height comes from the font and margins alone,
            // not from the content size.
            return QSize(contentsSize.width() + check + menu->reservedBindingWidth() + 2 * menu->itemHMargin,
                         item->fontMetrics.height() + 2 * menu->itemVMargin);
        }
        case QStyleOptionMenuItem::Separator:
            return QSize(contentsSize.width(), menu->separatorHeight);
        // Other item types leave the switch and get the base style's size.
        default:
            break;
        }
    }
    return QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
}

int YorlStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_EtchDisabledText:
    case SH_ScrollBar_MiddleClickAbsolutePosition:
    case SH_Slider_SnapToValue:
    case SH_PrintDialog_RightAlignButtons:
    case SH_FontDialog_SelectAssociatedText:
    case SH_MenuBar_AltKeyNavigation:
    case SH_ComboBox_ListMouseTracking:
    case SH_Menu_MouseTracking:
    case SH_MenuBar_MouseTracking:
    case SH_ItemView_ChangeHighlightOnFocus:
    case SH_TitleBar_NoBorder:
    case SH_Slider_StopMouseOverSlider:
    case SH_Button_FocusPolicy:
    case SH_TitleBar_AutoRaise:
    case SH_ItemView_ShowDecorationSelected:
    case SH_WizardStyle:
    case SH_ScrollBar_Transient:
        // For these hints 1 switches the behaviour on.
        return 1;
    case SH_MainWindow_SpaceBelowMenuBar:
    case SH_Menu_AllowActiveAndDisabled:
    case SH_ScrollView_FrameOnlyAroundContents:
    case SH_ToolBox_SelectedPageTitleBold:
    case SH_RubberBand_Mask:
    case SH_FocusFrame_AboveWidget:
        return 0;
    case SH_Menu_SubMenuPopupDelay:
        // Milliseconds the pointer rests on an item before its submenu opens.
        return 225;
    case SH_MessageBox_TextInteractionFlags:
        return Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse;
    case SH_ComboBox_Popup:
        // A fixed list opens as a popup over the box, an editable one as a plain list beside it.
        // Without a combo box option the answer is the plain list.
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option))
            return combo->editable ? 0 : 1;
        return 0;
    case SH_Table_GridLineColor:
        // The colour travels as an int holding its RGBA value; darker(120) divides the brightness
        // of the window colour by 1.2.
        return option ? int(option->palette.color(QPalette::Window).darker(120).rgba()) : 0;
    default:
        return QCommonStyle::styleHint(hint, option, widget, returnData);
    }
}
