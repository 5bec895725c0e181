#include "widgets/ScrollArea.h"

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
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        size.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        size.rheight() += horizontalScrollBar()->sizeHint().height();
    return size;
}
