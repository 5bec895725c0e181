/*
 * Implements a menu that paints its own rows, shows key bindings at the right and places its
 * submenus consistently. actionEvent tracks whether any action is visible and invalidates the
 * cached width of the binding column, which reservedBindingWidth measures again on demand.
 * showEvent uses the direction in which the parent menu opened to place this one. paintEvent draws
 * the panel, prepares an option for each action and passes the rows that need painting to
 * drawItem.
 */
#include "widgets/ContextMenu.h"

#include "actions/Action.h"
#include "actions/ProxyAction.h"

#include <QActionEvent>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>

ContextMenu::ContextMenu(QWidget* parent)
    : QMenu(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Translucency leaves the corners outside the rounded clip of paintEvent see-through.
    setAttribute(Qt::WA_TranslucentBackground);
}

ContextMenu::~ContextMenu() = default;

// The kind of action decides the source: an Action gives its first binding, a ProxyAction its
// current one, and other actions their shortcut. An Action without a binding yields an empty text,
// and its shortcut is not consulted.
QString ContextMenu::bindingText(QAction* action)
{
    if (auto* a = qobject_cast<Action*>(action)) {
        if (a->bindingCount() > 0 && !a->binding(0).isEmpty())
            return a->binding(0).toString();
        return QString();
    }
    if (auto* proxy = qobject_cast<ProxyAction*>(action)) {
        const ActionBinding binding = proxy->binding();
        return binding.isEmpty() ? QString() : binding.toString();
    }
    if (!action->shortcut().isEmpty())
        return action->shortcut().toString(QKeySequence::PortableText);
    return QString();
}

void ContextMenu::actionEvent(QActionEvent* event)
{
    // An addition can only turn the flag on, so checking the new action is enough. A change or
    // removal may have taken away the last visible action and needs a full recount, as does the
    // first event.
    if (event->type() == QEvent::ActionAdded && visibilityKnown) {
        anyActionVisible = anyActionVisible || event->action()->isVisible();
    } else {
        anyActionVisible = false;
        for (QAction* action : actions()) {
            // A removed action is still listed while its removal is announced.
            if (event->type() == QEvent::ActionRemoved && action == event->action())
                continue;
            anyActionVisible = anyActionVisible || action->isVisible();
        }
        visibilityKnown = true;
    }
    // The bindings' column is measured again when next laid out: menus are filled at start and
    // most are never opened, and shaping every binding's text as each action came was a
    // noticeable part of starting the program.
    bindingsMeasured = false;
    // The menu's entry in a parent menu disappears when nothing in this menu is visible.
    menuAction()->setVisible(anyActionVisible);
    QMenu::actionEvent(event);
}

int ContextMenu::reservedBindingWidth() const
{
    // No column before the first action came.
    if (!visibilityKnown)
        return 0;
    const QFont current = font();
    // The cached width holds only for the font it was measured with, so a font change forces a new
    // measurement.
    if (bindingsMeasured && current == measuredFont)
        return bindingWidth;
    const QFontMetrics metrics(current);
    int widest = 0;
    for (QAction* action : actions()) {
        const QString text = bindingText(action);
        if (!text.isEmpty())
            widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    // The 30 pixels are added to the widest text: 48 gives a column of 78, and a menu without
    // bindings still reserves 30.
    bindingWidth = widest + 30;
    measuredFont = current;
    bindingsMeasured = true;
    return bindingWidth;
}

void ContextMenu::mouseReleaseEvent(QMouseEvent* event)
{
    QAction* action = actionAt(event->position().toPoint());
    if (action && action->property("noHideOnClick").toBool()) {
        // Triggered directly, bypassing the base class, whose handling would close the menu.
        action->activate(QAction::Trigger);
        return;
    }
    // Releasing on a disabled entry, a separator or an embedded widget triggers nothing and leaves
    // the menu open.
    if (action && (!action->isEnabled() || action->isSeparator() || qobject_cast<QWidgetAction*>(action))) {
        event->ignore();
        return;
    }
    if (action && (qobject_cast<Action*>(action) || qobject_cast<ProxyAction*>(action)) && action->menu()) {
        // The action itself is what the user clicked, not the way into its submenu.
        QMenu* submenu = action->menu();
        // QMenu does not trigger an entry that has a submenu, so the submenu is detached while the
        // base class handles the release. The saved pointer is needed to attach it again
        // afterwards.
        action->setMenu(nullptr);
        QMenu::mouseReleaseEvent(event);
        action->setMenu(submenu);
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

void ContextMenu::showEvent(QShowEvent* event)
{
    QMenu::showEvent(event);
    // Reset at each showing, since the same menu may open in another place next time.
    opensLeftward = false;
    // The menu this one opens from: the shown menu whose current entry leads here.
    ContextMenu* from = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<ContextMenu*>(widget);
        if (menu && menu != this && menu->isVisible() && menu->activeAction() && menu->activeAction()->menu() == this)
            from = menu;
    }
    // A menu that was not opened from another ContextMenu stays where Qt put it.
    if (!from)
        return;
    const QRect parentRect = from->geometry();
    QRect placed = geometry();
    // Applies only when the parent opened to the left but Qt placed this menu to its right.
    if (from->opensLeftward && placed.center().x() > parentRect.center().x()) {
        // Where the menus turned left there is no room on the right: back there this one would
        // cover the menus it came through.
        const QScreen* screen = from->screen();
        // The menu's right side then meets the parent's left edge: with a parent at x 500 and a
        // width of 150 it starts at 350. It is moved only if that is still on the available
        // screen.
        const int left = parentRect.left() - placed.width();
        if (!screen || left >= screen->availableGeometry().left()) {
            placed.moveLeft(left);
            move(placed.topLeft());
        }
    }
    // Comparing the centres records the direction for this menu's own submenus, which read it in
    // their showEvent.
    opensLeftward = placed.center().x() < parentRect.center().x();
}

void ContextMenu::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), borderRadius, borderRadius);
    painter.setClipPath(clip);

    QStyleOptionMenuItem panel;
    panel.initFrom(this);
    // The panel is drawn in a neutral state, so that hover or focus on the menu does not affect
    // its background.
    panel.state = QStyle::State_None;
    panel.checkType = QStyleOptionMenuItem::NotCheckable;
    panel.maxIconWidth = 0;
    panel.reservedShortcutWidth = 0;
    style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);

    const QList<QAction*> list = actions();
    // Options are prepared for all actions before any row is drawn, because a single checkable
    // action indents the text of every row.
    QList<QStyleOptionMenuItem> options(list.size());
    bool hasCheckable = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        initStyleOption(&options[i], list.at(i));
        hasCheckable = hasCheckable || options[i].checkType != QStyleOptionMenuItem::NotCheckable;
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        QAction* action = list.at(i);
        // Hidden actions and rows outside the area to repaint are skipped.
        const QRect geometry = actionGeometry(action);
        if (!action->isVisible() || !geometry.intersects(event->rect()))
            continue;
        // Replaces the rounded clip of the panel with the row's own rectangle.
        painter.setClipRect(geometry);
        QStyleOptionMenuItem option = options.at(i);
        // The embedded widget of such an action draws itself, so its row gets no selection look.
        if (qobject_cast<QWidgetAction*>(action))
            option.state &= ~QStyle::State_Selected;
        // Both kinds supply their text at paint time, so it follows a change of language without
        // the action being updated.
        if (auto* a = qobject_cast<Action*>(action))
            option.text = a->translatableText().translate();
        else if (auto* proxy = qobject_cast<ProxyAction*>(action))
            option.text = proxy->currentText();
        option.rect = geometry;
        option.icon = QIcon();
        drawItem(&painter, option, action, hasCheckable);
    }
}

void ContextMenu::drawItem(QPainter* painter, const QStyleOptionMenuItem& option, QAction* action, bool hasCheckable)
{
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool selected = option.state & QStyle::State_Selected;
    const bool checked = option.checkType != QStyleOptionMenuItem::NotCheckable && option.checked;
    const QColor disabledColor = option.palette.color(QPalette::Disabled, QPalette::WindowText);
    const int checkSpace = hasCheckable ? itemCheckExtraSpace : 0;
    // With a margin of 10 and a check space of 20, text starts at 30 in a menu with a checkable
    // action and at 10 in one without.
    const int left = checkSpace + itemHMargin;
    const QRect& item = option.rect;
    QRect t = item.adjusted(left, 0, -itemHMargin, 0);

    // Disabled rows get no fill and keep the panel's background, even under the pointer.
    if (enabled)
        painter->fillRect(item, selected ? QBrush(hoverBackgroundColor) : palette().button());

    if (option.menuItemType == QStyleOptionMenuItem::Separator) {
        // The painter is shared with the following rows, so its antialiasing setting is put back
        // after the line.
        const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(disabledColor);
        const double y = t.y() + separatorHeight * 0.5;
        painter->drawLine(QPointF(item.x() + separatorHMargin, y), QPointF(item.right() - separatorHMargin, y));
        painter->setRenderHint(QPainter::Antialiasing, antialiased);
        return;
    }

    if (checked) {
        QStyleOptionMenuItem check = option;
        // Only checked rows get here, so State_On is free to tell the style that the row is
        // selected.
        check.state = QStyle::State_None;
        if (enabled)
            check.state |= QStyle::State_Enabled;
        if (selected)
            check.state |= QStyle::State_On;
        // The mark fills the space left of the text, less the padding on both sides: a left of 30
        // and a padding of 6 give a width of 18.
        check.rect = QRect(item.x() + itemCheckPadding, item.y() + itemCheckPadding, left - 2 * itemCheckPadding,
                           item.height() - 2 * itemCheckPadding);
        style()->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &check, painter, this);
    }

    QColor pen = selected ? hoverColor : option.palette.color(QPalette::ButtonText);
    // Disabled wins over selected, so this test comes after the choice of the hover colour.
    if (!enabled)
        pen = disabledColor;
    const bool submenu = option.menuItemType == QStyleOptionMenuItem::SubMenu;
    if (!option.text.isEmpty()) {
        const bool ownAction = qobject_cast<Action*>(action) || qobject_cast<ProxyAction*>(action);
        const QString binding = ownAction ? bindingText(action) : QString();
        painter->save();
        QRect textRect = t;
        // Keeps the text and the right-aligned binding clear of the arrow: a row 28 high with a
        // padding of 6 gives up 20 pixels.
        if (submenu)
            textRect.setRight(textRect.right() - (t.height() / 2 + itemCheckPadding));
        QFont font = option.font;
        if (option.menuItemType == QStyleOptionMenuItem::DefaultItem)
            font.setWeight(QFont::Bold);
        painter->setFont(font);
        painter->setPen(pen);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                          option.text);
        if (!binding.isEmpty()) {
            // The binding uses the disabled colour in enabled rows too, which sets it apart from
            // the entry's text.
            painter->setPen(disabledColor);
            painter->drawText(textRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                              binding);
        }
        painter->restore();
    }
    if (submenu) {
        const int h = t.height();
        QStyleOptionMenuItem arrow = option;
        // The arrow takes a strip half as wide as the row is high, at the right end: 14 pixels for
        // a height of 28.
        arrow.rect = QRect(t.right() - h / 2, t.y(), h / 2, t.height());
        arrow.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        if (selected)
            arrow.palette.setBrush(QPalette::ButtonText, option.palette.color(QPalette::HighlightedText));
        style()->drawPrimitive(option.direction == Qt::RightToLeft ? QStyle::PE_IndicatorArrowLeft
                                                                   : QStyle::PE_IndicatorArrowRight,
                               &arrow, painter, this);
    }
}

#include "moc_ContextMenu.cpp"
