/*
 * Places a bubble with an arrow beside an anchor and closes it when the user turns elsewhere.
 * showFor stores the anchor in the parent's coordinates and shows the popup; calculateGeometry
 * then has choose try the four sides through place, turns the layout so that the arrow faces the
 * anchor, and squeezes the content if no side has room. Sides are 0 above, 1 below, 2 left and 3
 * right of the anchor. Mouse, key, focus and target events end in close().
 */
#include "widgets/PopupWidget.h"

#include "widgets/PopupArrow.h"
#include "widgets/PopupContentFrame.h"
#include "widgets/WidgetFader.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <array>

PopupWidget::PopupWidget(QWidget* parent, QObject* target)
    : OverlayPanel(parent, target)
{
    contentArea = new PopupContentFrame(contentFrame);
    contentArea->setObjectName(QStringLiteral("content"));
    contentArea->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    innerLayout = new QBoxLayout(QBoxLayout::TopToBottom, contentArea);
    contentLayout->addWidget(contentArea);

    arrow = new PopupArrow(this, contentFrame);
    arrow->setObjectName(QStringLiteral("arrow"));
    // Mouse events pass through the arrow, and childAt skips it, so a press there counts as one
    // outside the content.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    contentLayout->addWidget(arrow);

    setAutoHide(true);
    hide();
}

void PopupWidget::addWidget(QWidget* widget)
{
    innerLayout->addWidget(widget);
}

void PopupWidget::setSide(int side)
{
    // From here on the side passed to showFor is ignored.
    sideForced = true;
    preferredSide = side;
}

void PopupWidget::setAutoHide(bool hide)
{
    autoHide = hide;
    // The old connection goes first, so repeated calls do not stack up several handlers.
    disconnect(focusConnection);
    focusConnection = {};
    if (hide)
        focusConnection = connect(qApp, &QApplication::focusChanged, this, &PopupWidget::onFocusChanged);
}

void PopupWidget::setAnchor(QPoint point, const QRect& rect)
{
    anchorPoint = point;
    anchorRect = rect;
}

// Acts as a toggle: called while the popup is visible, it fades it out. The target's centre is the
// point the arrow aims at, and the anchor's rectangle supplies the edges the bubble sits against;
// the two may be different widgets.
void PopupWidget::showFor(QWidget* target, QWidget* anchor, int side)
{
    QWidget* parent = parentWidget();
    if (!target || !anchor || !parent)
        return;
    const QPoint point = parent->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    QRect rect = anchor->rect();
    rect.moveCenter(parent->mapFromGlobal(anchor->mapToGlobal(anchor->rect().center())));

    // A request while a fade runs would fight it.
    if (fader->isFading())
        return;
    setAnchor(point, rect);
    if (!sideForced)
        preferredSide = side;

    const bool wasVisible = isVisible();
    fader->wake();
    if (wasVisible) {
        fadeOut();
    } else {
        show();
        activateWindow();
        raise();
        // With the focus here, Escape reaches event(), and focus moving elsewhere can close the
        // popup.
        setFocus(Qt::OtherFocusReason);
    }
}

// One coordinate comes from the anchor point and the other from the matching edge of the anchor
// rectangle.
QPoint PopupWidget::sidePoint(int side) const
{
    switch (side) {
    case 0:
        return QPoint(anchorPoint.x(), anchorRect.top());
    case 1:
        return QPoint(anchorPoint.x(), anchorRect.bottom());
    case 2:
        return QPoint(anchorRect.left(), anchorPoint.y());
    default:
        return QPoint(anchorRect.right(), anchorPoint.y());
    }
}

PopupWidget::Placement PopupWidget::place(int side, QRect rect, bool clamp) const
{
    const QPoint p = sidePoint(side);
    const int w = rect.width();
    const int h = rect.height();
    switch (side) {
    case 0:
        rect.moveTopLeft(p - QPoint(w / 2, h));
        break;
    case 1:
        rect.moveTopLeft(p - QPoint(w / 2, 0));
        break;
    case 2:
        rect.moveTopLeft(p - QPoint(w, h / 2));
        break;
    default:
        rect.moveTopLeft(p - QPoint(0, h / 2));
        break;
    }
    Placement result;
    result.side = side;
    result.fullSize = rect.size();

    const QRect parentRect = parentWidget() ? parentWidget()->rect() : QRect();
    const QRect bounds = parentRect.adjusted(pushMargin, pushMargin, -pushMargin, -pushMargin);

    // Slide along the edge, but never so far that the arrow, which stays on the anchor, comes
    // closer than the corner radius to the bubble's ends.
    const int half = arrowWidthValue / 2;
    // Example with pushMargin 10, borderRadius 5 and arrow width 20: a bubble 200 wide for anchor
    // x 40 starts at -60. The shift is max(-70, -85) = -70, so the left edge becomes 10 and the
    // arrow's centre, 10 + 100 - 70 = 40, is still on the anchor. For anchor x 20 the needed -90
    // stops at -85.
    int shift = 0;
    if (side == 0 || side == 1) {
        if (rect.left() < bounds.left())
            shift = std::max(rect.left() - bounds.left(), borderRadius + half - w / 2);
        else if (rect.right() > bounds.right())
            shift = std::min(w / 2 - borderRadius - half, rect.right() - bounds.right());
        rect.moveLeft(rect.left() - shift);
    } else {
        if (rect.top() < bounds.top())
            shift = std::max(rect.top() - bounds.top(), borderRadius + half - h / 2);
        else if (rect.bottom() > bounds.bottom())
            shift = std::min(h / 2 - borderRadius - half, rect.bottom() - bounds.bottom());
        rect.moveTop(rect.top() - shift);
    }
    result.shift = shift;

    QRect inter = bounds.intersected(rect);
    if (inter.isEmpty() || clamp) {
        result.rect = inter;
        return result;
    }
    if (inter != rect) {
        // A narrower content may wrap and need more height, so the cut rectangle can grow again
        // before it is placed.
        if (contentArea->hasHeightForWidth()) {
            const int arrowDepth = (side == 0 || side == 1) ? arrowHeightValue : arrowWidthValue;
            inter.setHeight(std::max(inter.height(), contentArea->heightForWidth(inter.width()) + arrowDepth));
        }
        // The cut size is centred on the anchor afresh. With clamp set the call returns before
        // this point, so it nests only once, and the original fullSize is restored so that callers
        // can see the cut.
        Placement clamped = place(side, inter, true);
        clamped.fullSize = result.fullSize;
        return clamped;
    }
    result.rect = rect;
    return result;
}

PopupWidget::Placement PopupWidget::choose(QSize contentHint) const
{
    std::array<int, 4> order{0, 1, 2, 3};
    const int preferred = std::clamp(preferredSide, 0, 3);
    auto distance = [this](int side) { return (sidePoint(side) - anchorPoint).manhattanLength(); };
    // The preferred side comes first, the rest by how near their edge is to the anchor point, ties
    // in numeric order. For point (50, 10) in a rectangle of 100 by 20 at the origin the distances
    // are 10, 9, 50 and 49, so preferring 0 gives 0, 1, 3, 2.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (a == preferred || b == preferred)
            return a == preferred && b != preferred;
        return distance(a) < distance(b);
    });

    Placement best;
    // Starting at -1 lets even a side without any room become the result. A later side must be
    // strictly larger to replace it.
    qint64 bestArea = -1;
    for (int side : order) {
        QRect rect(QPoint(0, 0), contentHint);
        // Content and arrow share the rectangle, so the arrow's depth is added on the side's axis.
        if (side == 0 || side == 1)
            rect.setHeight(rect.height() + arrowHeightValue);
        else
            rect.setWidth(rect.width() + arrowHeightValue);
        const Placement placed = place(side, rect, false);
        if (placed.rect.size() == placed.fullSize)
            return placed;
        const qint64 area = placed.rect.isEmpty() ? 0 : qint64(placed.rect.width()) * placed.rect.height();
        if (area > bestArea) {
            best = placed;
            bestArea = area;
        }
    }
    return best;
}

PopupWidget::Placement PopupWidget::placement() const
{
    return choose(contentArea->sizeHint());
}

QRect PopupWidget::calculateGeometry(const QRect&)
{
    // A forced size left from an earlier squeeze would come back as the hint, and the popup could
    // not grow again.
    contentArea->setForcedSize(QSize());
    const QSize hint = contentArea->sizeHint();
    const Placement chosen = choose(hint);

    // Indexed by side. The content was added before the arrow, so TopToBottom puts the arrow below
    // a bubble that sits above its anchor.
    static const QBoxLayout::Direction directions[] = {QBoxLayout::TopToBottom, QBoxLayout::BottomToTop,
                                                       QBoxLayout::LeftToRight, QBoxLayout::RightToLeft};
    contentLayout->setDirection(directions[std::clamp(chosen.side, 0, 3)]);
    arrow->setPlacement(chosen.side, chosen.shift);

    if (chosen.rect.size() != chosen.fullSize && chosen.rect.isValid()) {
        // The content bears the whole cut and the arrow keeps its depth: a hint of 200 by 100 with
        // an arrow of 10 makes 200 by 110; cut to 200 by 80, it forces 200 by 70.
        const QSize difference = chosen.fullSize - chosen.rect.size();
        contentArea->setForcedSize((hint - difference).expandedTo(QSize(0, 0)));
    }
    // setForcedSize does not notify the layout, so the changed hint is announced here.
    contentArea->updateGeometry();
    return OverlayPanel::calculateGeometry(chosen.rect);
}

void PopupWidget::close()
{
    fadeOut();
}

bool PopupWidget::event(QEvent* event)
{
    if (autoHide) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            // A press that a child left unhandled also arrives here; childAt finds that child and
            // the popup stays open.
            if (!contentFrame->childAt(contentFrame->mapFrom(this, pos)))
                close();
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
                close();
            break;
        }
        case QEvent::WindowDeactivate:
            close();
            break;
        default:
            break;
        }
    }
    return OverlayPanel::event(event);
}

bool PopupWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The anchor does not follow the target. Hiding the target always closes the popup, a resize
    // only with autoHide on, a move only with it off.
    if (watched == targetWidget()) {
        if (event->type() == QEvent::Hide)
            close();
        else if (event->type() == QEvent::Resize && autoHide)
            close();
        else if (event->type() == QEvent::Move && !autoHide)
            close();
    }
    return OverlayPanel::eventFilter(watched, event);
}

void PopupWidget::resizeEvent(QResizeEvent* event)
{
    // The geometry follows from the content, so a resize asks for no new one.
    QWidget::resizeEvent(event);
}

void PopupWidget::onFocusChanged(QWidget*, QWidget* now)
{
    if (!isVisible())
        return;
    // Focus may stay inside this popup, or go to another popup whose target lies in this one, such
    // as a menu opened from a button here. A null widget skips the loop and closes the popup.
    for (QWidget* w = now; w; w = w->parentWidget()) {
        if (w == this)
            return;
        if (auto* other = qobject_cast<PopupWidget*>(w)) {
            for (QWidget* t = other->targetWidget(); t; t = t->parentWidget()) {
                if (t == this)
                    return;
            }
        }
    }
    close();
}

#include "moc_PopupWidget.cpp"
