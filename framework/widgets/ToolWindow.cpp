/*
 * Shows a small top-level window that hides itself and finds its own place near a point.
 * moveInsideScreen picks the screen for the point, turns its cursor size into a gap and passes
 * both to placement, which tries the sides of the avoided area in turn and returns the window's
 * top-left corner. The avoided area and the window's size are read at that moment, so both must be
 * set before the move.
 */
#include "widgets/ToolWindow.h"

#include "core/ScreenUtils.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QScreen>

namespace {

// Moves pos so that a window of size lies inside area, keeping its top-left corner inside when
// it cannot lie fully inside.
QPoint clampInto(QPoint pos, QSize size, const QRect& area)
{
    int x = pos.x();
    int y = pos.y();
    if (x + size.width() > area.x() + area.width())
        x = area.x() + area.width() - size.width();
    // Comes after the right-edge shift so that the left edge wins for a window wider than the
    // area: 500 wide in an area from 0 to 400 gives first -100, then 0.
    x = qMax(x, area.x());
    if (y + size.height() > area.y() + area.height())
        y = area.y() + area.height() - size.height();
    y = qMax(y, area.y());
    return QPoint(x, y);
}

struct Candidate
{
    // The part of the screen on one side of the avoided area, and the unit step that leads away
    // from it.
    QRect region;
    QPoint direction;
};

} // namespace

ToolWindow::ToolWindow(QWidget* parent)
    : QWidget(parent)
{
    frame = new BaseFrame(this);
    frame->setupUi(this, Tr("ToolWindow", "Tooltip"));
    frame->setResizable(false);
    frame->setHeaderFlags(2);
    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    setWindowFlags(windowFlags() | Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Lets eventFilter see the parent's activation, which hides the window even when hiding on
    // deactivation is switched off.
    if (parent)
        parent->installEventFilter(this);
}

ToolWindow::~ToolWindow() = default;

bool ToolWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && hideOnDeactivate)
        hide();
    else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        hide();
    return QWidget::event(event);
}

bool ToolWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::WindowActivate && isVisible())
        hide();
    return QWidget::eventFilter(watched, event);
}

void ToolWindow::moveInsideScreenAt(QPoint pos)
{
    moveInsideScreen(pos.x(), pos.y());
}

void ToolWindow::moveInsideScreen(int x, int y)
{
    const QPoint point(x, y);
    QScreen* current = screen();
    QScreen* target = screenForPoint(point, current);
    if (!target)
        target = current;
    if (!target)
        return;
    const QSize gap = screenCursorSize(target) + QSize(2, 2);
    move(placement(point, size(), avoidRect, target->availableGeometry(), gap));
}

QPoint ToolWindow::placement(QPoint point, QSize windowSize, const QRect& avoid, const QRect& available,
                             QSize gap)
{
    const QSize need = gap + windowSize;
    // Including the point keeps the window off the cursor even when it lies outside the avoided
    // area. An empty avoided area leaves just the point.
    const QRect u = avoid.united(QRect(point, QSize(1, 1)));
    const QPoint c = avoid.center();

    const Candidate left{QRect(available.topLeft(), QPoint(u.left(), available.bottom())), QPoint(-1, 0)};
    const Candidate above{QRect(available.topLeft(), QPoint(available.right(), u.top())), QPoint(0, -1)};
    const Candidate right{QRect(QPoint(u.right(), available.top()), available.bottomRight()), QPoint(1, 0)};
    const Candidate below{QRect(QPoint(available.left(), u.bottom()), available.bottomRight()), QPoint(0, 1)};

    const bool lower = point.y() > c.y();
    const bool rightHalf = point.x() > c.x();
    // Exactly the needed size, so it passes the size test below and ends the search; lying over
    // the avoided area, it may cover part of it.
    QRect fallback(QPoint(0, 0), need);
    QList<Candidate> order;
    if (!lower && !rightHalf) {
        order = {left, above, right, below};
        fallback.moveBottomRight(u.bottomRight());
    } else if (!lower) {
        order = {right, above, left, below};
        fallback.moveBottomLeft(u.bottomLeft());
    } else if (!rightHalf) {
        order = {left, below, right, above};
        fallback.moveTopRight(u.topRight());
    } else {
        order = {right, below, left, above};
        fallback.moveTopLeft(u.topLeft());
    }
    order.append(Candidate{fallback, QPoint(0, 0)});

    for (const Candidate& candidate : std::as_const(order)) {
        const QRect& region = candidate.region;
        if (region.width() < need.width() || region.height() < need.height())
            continue;
        // The clamp puts the window against the avoided area, then the step opens the gap. With x
        // from 100 to 199 avoided, a point at x 190 and a gap of 18, the right side gives 199,
        // then 217.
        QPoint pos = clampInto(point, windowSize, region);
        pos += QPoint(gap.width() * candidate.direction.x(), gap.height() * candidate.direction.y());
        return clampInto(pos, windowSize, available);
    }
    return clampInto(point, windowSize, available);
}

#include "moc_ToolWindow.cpp"
