/*
 * Lays the frames out in a single row and sorts out three uses of the left button: kinetic
 * scrolling by QScroller, selecting frames and dragging a frame's image out. mousePressEvent
 * decides between them by whether the pressed frame is already selected, and selectionCommand and
 * mouseMoveEvent act on the flag it leaves. Selections made through selectFrame are marked while
 * they run, so that scrollTo can page the strip for them and scroll as usual for the user's.
 */
#include "tools/FramesListView.h"

#include "core/GeometryUtils.h"
#include "images/GraphicsImageItem.h"

#include <QDrag>
#include <QEasingCurve>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QWindow>

#include <cmath>

std::function<Qt::DropAction(QDrag*, Qt::DropActions, Qt::DropAction)> FramesListView::dragRunner;

FramesListView::FramesListView(QWidget* parent)
    : QListView(parent)
{
    setMovement(QListView::Static);
    setFlow(QListView::LeftToRight);
    setViewMode(QListView::IconMode);
    setWrapping(false);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setDragDropMode(QAbstractItemView::DragOnly);
    // The drag starts from the strip's own move handling, only off the selected frame.
    setDragEnabled(false);

    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    scroller = QScroller::scroller(viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::AxisLockThreshold, 0.66);
    properties.setScrollMetric(QScrollerProperties::ScrollingCurve, QEasingCurve(QEasingCurve::OutExpo));
    properties.setScrollMetric(QScrollerProperties::DecelerationFactor, 0.05);
    properties.setScrollMetric(QScrollerProperties::MaximumVelocity, 0.635);
    properties.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.1);
    properties.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.1);
    // Without a delay the press reaches mousePressEvent at once, which can stop the scroller
    // before the gesture turns into scrolling.
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0);
    properties.setScrollMetric(QScrollerProperties::MaximumClickThroughVelocity, 0);
    scroller->setScrollerProperties(properties);
}

void FramesListView::selectFrame(int frame)
{
    if (!model())
        return;
    // Set only around the call, because changing the current index scrolls to it and scrollTo
    // chooses its way of scrolling by this flag.
    selectingByProgram = true;
    selectionModel()->setCurrentIndex(model()->index(frame, 0), QItemSelectionModel::ClearAndSelect);
    selectingByProgram = false;
    programSelectedSincePress = true;
}

QSize FramesListView::cellSize() const
{
    if (!model() || model()->rowCount() == 0)
        return QSize(0, 0);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return itemDelegateForIndex(model()->index(0, 0))->sizeHint(option, model()->index(0, 0));
}

QSize FramesListView::viewportSizeHint() const
{
    const QSize cell = cellSize();
    // Takes the first cell's size for every frame: 30 frames of 108 by 68 give 3240 by 68. An
    // empty or absent model gives zero.
    return QSize(cell.width() * (model() ? model()->rowCount() : 0), cell.height());
}

QSize FramesListView::sizeHint() const
{
    QSize size = viewportSizeHint();
    // The scroll bar takes its height from the strip, so room is added for it once the cells no
    // longer fit the current width.
    if (width() < size.width())
        size.rheight() += horizontalScrollBar()->sizeHint().height();
    return size;
}

QSize FramesListView::minimumSizeHint() const
{
    return QSize(cellSize().width(), sizeHint().height());
}

void FramesListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // While the user holds the selected frame, a program selection must not page the strip away
    // under the pointer, so the list's own scrolling is used.
    if (!selectingByProgram || pressedOnSelected) {
        QListView::scrollTo(index, hint);
        return;
    }
    if (!index.isValid() || index.column() != 0 || index.parent() != rootIndex())
        return;
    const QRect r = visualRect(index);
    if (!r.isValid())
        return;
    const QRect v = viewport()->rect();
    if (hint == EnsureVisible && v.contains(r)) {
        viewport()->update(r);
        return;
    }
    // Playback runs to the right: a frame leaving the right edge becomes the first visible cell,
    // one left of the view comes in at the right edge, or the strip starts at its beginning.
    QScrollBar* bar = horizontalScrollBar();
    // The rectangle is in viewport coordinates, so its left is the distance to scroll. At bar
    // value 200 a cell at 450 gives 650. For a cell from -120 to -21 in a view 400 wide, at value
    // 500, the smaller of -120 and -421 gives 79, which brings it in at the right edge. The bar
    // clamps values outside its range.
    if (r.left() >= v.left())
        bar->setValue(bar->value() + r.left());
    else
        bar->setValue(bar->value() + std::min(r.left(), r.right() - v.width()));
}

void FramesListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && selectionModel() && selectionModel()->isSelected(index)) {
        // Set before the base class sees the press, since the moves that follow consult the flag.
        // Stopping the scroller keeps this drag from scrolling the strip.
        pressedOnSelected = true;
        programSelectedSincePress = false;
        pressPos = nearestPixel(event->position());
        scroller->stop();
    }
    QListView::mousePressEvent(event);
}

void FramesListView::mouseReleaseEvent(QMouseEvent* event)
{
    pressedOnSelected = false;
    programSelectedSincePress = false;
    QListView::mouseReleaseEvent(event);
}

void FramesListView::mouseMoveEvent(QMouseEvent* event)
{
    // After selectFrame has run during the press, the current frame need not be one the user
    // reached, so no drag starts.
    if (pressedOnSelected && !programSelectedSincePress && !rect().contains(event->position().toPoint()))
        startDrag(Qt::CopyAction);
    QListView::mouseMoveEvent(event);
}

void FramesListView::wheelEvent(QWheelEvent* event)
{
    QListView::wheelEvent(event);
    // The strip keeps its wheel: the canvas under the popup must not zoom.
    event->accept();
}

bool FramesListView::viewportEvent(QEvent* event)
{
    // Skips the item view's own handling of this event; the scroll area is what tells the scroller
    // the viewport's size and scroll range.
    if (event->type() == QEvent::ScrollPrepare)
        return QAbstractScrollArea::viewportEvent(event);
    return QListView::viewportEvent(event);
}

QItemSelectionModel::SelectionFlags FramesListView::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const
{
    // A frame already selected stays as it is. Otherwise a release or a key selects, a move
    // selects only if the press was on the selected frame, and anything else, a press included,
    // changes nothing.
    if (!index.isValid() || !selectionModel() || selectionModel()->isSelected(index) || !event)
        return QItemSelectionModel::NoUpdate;
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::KeyPress)
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    if (type == QEvent::MouseMove && pressedOnSelected)
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return QItemSelectionModel::NoUpdate;
}

void FramesListView::startDrag(Qt::DropActions supportedActions)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return;
    // The model's UserRole must hold a GraphicsImageItem as a void pointer, as the cast checks
    // nothing. When it is null the drag carries no image.
    auto* item = static_cast<GraphicsImageItem*>(index.data(Qt::UserRole).value<void*>());
    auto* data = new QMimeData;
    if (item)
        data->setImageData(item->currentFrameImage());

    const QRect cell = visualRect(index);
    const QRect visible = cell.intersected(viewport()->rect());
    const qreal ratio = window() && window()->windowHandle() ? window()->windowHandle()->devicePixelRatio() : 1.0;
    // Sized in device pixels but painted in logical ones: 100 by 60 at ratio 2 makes a 200 by 120
    // pixmap.
    QPixmap pixmap(visible.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = QRect(QPoint(0, 0), cell.size());
        option.state |= QStyle::State_Selected;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }

    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(pixmap);
    drag->setHotSpot(pressPos - cell.topLeft());
    Qt::DropAction defaultAction = Qt::IgnoreAction;
    if (defaultDropAction() != Qt::IgnoreAction && (supportedActions & defaultDropAction()))
        defaultAction = defaultDropAction();
    else if ((supportedActions & Qt::CopyAction) && dragDropMode() != QAbstractItemView::InternalMove)
        defaultAction = Qt::CopyAction;
    if (dragRunner) {
        dragRunner(drag, supportedActions, defaultAction);
        // QDrag::exec disposes of the drag by itself; a replacement runner does not, so it is
        // deleted here.
        drag->deleteLater();
    } else {
        drag->exec(supportedActions, defaultAction);
    }
    // The drag swallows the button's release, so mouseReleaseEvent cannot be relied on to clear
    // this.
    pressedOnSelected = false;
}

#include "moc_FramesListView.cpp"
