/*
 * Lays out the recent scene cards as a wrapping icon grid without selection, editing or dragging,
 * and splits mouse input in two. A press on a pin button is noted in pressOnPin and withheld from
 * QListView; the matching release reads and clears the note and may emit pinClicked. Other presses
 * and releases pass to QListView, which makes its clicked signal of them.
 */
#include "files/RecentFilesListView.h"

#include "files/RecentFilesDelegate.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

RecentFilesListView::RecentFilesListView(RecentFilesWidget* panel, QWidget* parent)
    : QListView(parent)
    , panel(panel)
{
    setMovement(QListView::Static);
    setFlow(QListView::LeftToRight);
    setViewMode(QListView::IconMode);
    setWrapping(true);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDragEnabled(false);
    setAcceptDrops(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, move events come only while a button is held, and the hand cursor and card
    // repaint in mouseMoveEvent would not follow the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setSpacing(0);
}

QSize RecentFilesListView::sizeHint() const
{
    return QSize(770, 176);
}

QSize RecentFilesListView::minimumSizeHint() const
{
    return QSize(10, 10);
}

QSize RecentFilesListView::availableSize() const
{
    QSize size = maximumViewportSize();
    size.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return size;
}

void RecentFilesListView::relayoutItems()
{
    scheduleDelayedItemsLayout();
}

bool RecentFilesListView::isOnPinButton(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return false;
    // Only a RecentFilesDelegate can tell where the pin is; under another delegate no point counts
    // as one.
    auto* delegate = dynamic_cast<RecentFilesDelegate*>(itemDelegateForIndex(index));
    return delegate && delegate->isOnPinButton(visualRect(index), index.row(), position);
}

void RecentFilesListView::mousePressEvent(QMouseEvent* event)
{
    pressOnPin = isOnPinButton(event->position().toPoint());
    if (pressOnPin) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void RecentFilesListView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    viewport()->setCursor(index.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Has the card drawn again at each move, so that a look depending on the pointer stays
    // current.
    if (index.isValid())
        update(index);
    QListView::mouseMoveEvent(event);
}

void RecentFilesListView::mouseReleaseEvent(QMouseEvent* event)
{
    // The note is cleared before either way out, so that it never outlives its own press.
    const bool wasOnPin = pressOnPin;
    pressOnPin = false;
    if (!wasOnPin) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    // The normal handling would compare the release with the last press it saw, an older one,
    // and could load the scene of a press that began on a pin.
    event->accept();
    const QPoint position = event->position().toPoint();
    if (event->button() == Qt::LeftButton && isOnPinButton(position))
        Q_EMIT pinClicked(indexAt(position));
}

#include "moc_RecentFilesListView.cpp"
