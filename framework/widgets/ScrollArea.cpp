/*
 * Tells the surrounding layout how much room the content, frame and scroll bars need. Both size
 * hints ask the content afresh on each call and store nothing. QScrollArea installs the area as
 * event filter on its content, and eventFilter uses that to make the outer layout ask again when
 * the content's own layout changes.
 */
#include "widgets/ScrollArea.h"

#include <QEvent>
#include <QScrollBar>

ScrollArea::ScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);
    setWidgetResizable(true);
    setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
}

ScrollArea::~ScrollArea() = default;

QSize ScrollArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    QSize size(frame, frame);
    if (QWidget* content = widget())
        size += widgetResizable() ? content->sizeHint() : content->size();
    // Room is kept for a bar unless its policy rules it out, even while it is not showing.
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        size.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        size.rheight() += horizontalScrollBar()->sizeHint().height();
    return size;
}

QSize ScrollArea::minimumSizeHint() const
{
    QSize size = QScrollArea::minimumSizeHint();
    QWidget* content = widget();
    if (!content || !widgetResizable() || horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return size;
    // With sideways scrolling off, a narrower area would cut the content off: a content minimum of
    // 200, a frame of 1 and a bar of 14 give 216.
    int width = 2 * frameWidth() + content->minimumSizeHint().width();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += verticalScrollBar()->sizeHint().width();
    size.setWidth(std::max(size.width(), width));
    return size;
}

bool ScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // The content is no item of a layout: when its own layout changes, the layouts around the
    // area learn of its new needs only from the area.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
