/*
 * Lays out, paints and triggers the rows of a menu. items and itemRects run in parallel by index,
 * and layoutItems rebuilds the rectangles only when layoutDirty is set, which action events and
 * resizes do. Size hint, hit test and painting therefore call layoutItems before they read a
 * rectangle. Mouse moves choose hoveredAction, and a release triggers the action under the pointer
 * and fades the popup out.
 */
#include "widgets/PopupMenuContent.h"

#include "actions/Action.h"
#include "widgets/PopupMenu.h"

#include <QActionEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace {
QString itemText(QAction* action)
{
    if (auto* a = qobject_cast<Action*>(action))
        return a->descriptionOrText().translate();
    return action->text();
}

QString itemIcon(QAction* action)
{
    if (auto* a = qobject_cast<Action*>(action))
        return a->iconPath();
    return QString();
}
} // namespace

PopupMenuContent::PopupMenuContent(PopupMenu* menu)
    : QFrame(menu)
    , menu(menu)
{
}

void PopupMenuContent::appendAction(QAction* action)
{
    items.append(action);
    // Every later change of the action arrives through actionEvent.
    QWidget::addAction(action);
}

// Works in two passes: the first sizes each row and finds the widest, the second stacks the rows
// at that common width. With text height 14, a text of 80 and one of 100 with an icon need 110 and
// 151, so the rows become (0, 0, 151, 26) and (0, 26, 151, 26). It is const, with mutable results,
// because sizeHint needs it.
void PopupMenuContent::layoutItems() const
{
    if (!layoutDirty)
        return;
    itemRects = QList<QRect>(items.size());
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        QAction* action = items.at(i);
        // A hidden action keeps a null rectangle, so the indexes still match those of items and
        // the second pass gives it no height.
        if (!action->isVisible())
            continue;
        int width = metrics.boundingRect(itemText(action)).width();
        int height = metrics.height();
        if (!itemIcon(action).isEmpty())
            width += menu->iconMargin + menu->iconWidth;
        width += 2 * menu->itemHMargin;
        height += 2 * menu->itemVMargin;
        if (width > 0 && height > 0) {
            itemRects[i] = QRect(0, 0, width, height);
            widest = std::max(widest, width);
        }
    }
    int y = 0;
    for (QRect& rect : itemRects) {
        if (rect.isNull())
            continue;
        rect = QRect(0, y, widest, rect.height());
        y += rect.height();
    }
    layoutDirty = false;
}

QRect PopupMenuContent::itemRect(QAction* action)
{
    layoutItems();
    // An action that is not in the list gives a null rectangle too.
    const qsizetype index = items.indexOf(action);
    return index < 0 ? QRect() : itemRects.at(index);
}

QSize PopupMenuContent::sizeHint() const
{
    layoutItems();
    QRect all;
    for (const QRect& rect : itemRects) {
        if (!rect.isNull())
            all = all.united(rect);
    }
    // Without a visible row the size is invalid, which tells a layout that there is no preference.
    if (all.isNull())
        return QSize();
    return QSize(all.right() + 1, all.bottom() + 1);
}

QAction* PopupMenuContent::actionAt(QPoint pos)
{
    // Rows can reach beyond a squeezed widget, so a point outside it is refused first.
    if (!rect().contains(pos))
        return nullptr;
    layoutItems();
    for (qsizetype i = 0; i < itemRects.size(); ++i) {
        if (!itemRects.at(i).isNull() && itemRects.at(i).contains(pos))
            return items.at(i);
    }
    return nullptr;
}

void PopupMenuContent::setHovered(QAction* action)
{
    if (action == hoveredAction)
        return;
    // Only the rows losing and gaining the highlight are repainted.
    if (hoveredAction)
        update(itemRect(hoveredAction));
    hoveredAction = action;
    if (hoveredAction)
        update(itemRect(hoveredAction));
}

void PopupMenuContent::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(actionAt(event->position().toPoint()));
}

void PopupMenuContent::leaveEvent(QEvent*)
{
    setHovered(nullptr);
}

void PopupMenuContent::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QAction* action = actionAt(event->position().toPoint());
    // A release on a disabled row or a separator leaves the menu open. One that hits no row at all
    // triggers nothing but still closes it.
    if (action && (!action->isEnabled() || action->isSeparator()))
        return;
    if (action) {
        if (auto* a = qobject_cast<Action*>(action))
            a->triggerWithType(2);
        else
            action->trigger();
    }
    menu->fadeOut();
}

void PopupMenuContent::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    layoutItems();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QAction* action = items.at(i);
        QRect rect = itemRects.at(i);
        if (rect.isNull() || !event->rect().intersects(rect))
            continue;
        QColor color;
        // Disabled wins over hovered, so such a row never takes the hover colour.
        if (!isEnabled() || !action->isEnabled())
            color = palette().color(QPalette::Disabled, QPalette::WindowText);
        else if (action == hoveredAction)
            color = menu->hoverColor;
        else
            color = palette().color(QPalette::ButtonText);
        rect.setLeft(rect.left() + menu->itemHMargin);
        // The icon column belongs to each item with an icon only.
        const QString iconPath = itemIcon(action);
        if (!iconPath.isEmpty()) {
            // Icons are kept by path, so a repaint reuses the one already built.
            auto it = icons.find(iconPath);
            if (it == icons.end())
                it = icons.insert(iconPath, SvgIcon(iconPath));
            it->paint(&painter, color, QRectF(rect.left(), rect.top(), menu->iconWidth, rect.height()), 0, true);
            // With the defaults the text starts at 15 + 15 + 6 = 36 after an icon and at 15
            // without one.
            rect.setLeft(rect.left() + menu->iconWidth + menu->iconMargin);
        }
        const QString text = itemText(action);
        if (!text.isEmpty()) {
            painter.setPen(color);
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
        }
    }
}

void PopupMenuContent::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutDirty = true;
    update();
    updateGeometry();
}

void PopupMenuContent::actionEvent(QActionEvent* event)
{
    // Qt sends this also when an action is being deleted, so both the list and the hover pointer
    // must let go of it before the next layout or paint.
    if (event->type() == QEvent::ActionRemoved) {
        items.removeAll(event->action());
        if (hoveredAction == event->action())
            hoveredAction = nullptr;
    }
    layoutDirty = true;
    update();
    updateGeometry();
}

#include "moc_PopupMenuContent.cpp"
