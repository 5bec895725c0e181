/*
 * Keeps a floating widget placed over the widget it follows. setupWatch chooses that widget and
 * its window and installs this object as event filter on both; their moves and resizes pass
 * through eventFilter to scheduleGeometryUpdate, which queues one applyGeometry. That asks the
 * virtual calculateGeometry for a rectangle and takes it unless it is empty. geometryUpdatePending
 * ties the queued call to showEvent, which places the widget at once and cancels a call still
 * waiting.
 */
#include "widgets/OverlayWidget.h"

#include <QEvent>
#include <QTimer>

OverlayWidget::OverlayWidget(QWidget* parent, QObject* target)
    : QWidget(parent)
    , target(target)
    , hasTarget(target != nullptr)
{
    setupWatch();
    setAttribute(Qt::WA_StyledBackground);
    if (target) {
        // The lambda writes this->target because the constructor's parameter has the same name as
        // the member.
        connect(target, &QObject::destroyed, this, [this] {
            this->target = nullptr;
            setupWatch();
            // From now on the parent is followed; take its place at once.
            scheduleGeometryUpdate();
        });
    }
}

OverlayWidget::~OverlayWidget()
{
    unwatch(watchedWidget, widgetConnection);
    unwatch(watchedWindow, windowConnection);
}

QRect OverlayWidget::calculateGeometry(const QRect&)
{
    return QRect();
}

QWidget* OverlayWidget::targetWidget() const
{
    // A target that is not a widget gives null here, not the parent, so nothing is followed while
    // such a target lives.
    if (target)
        return qobject_cast<QWidget*>(target.data());
    return parentWidget();
}

void OverlayWidget::unwatch(QPointer<QObject>& watched, QMetaObject::Connection& connection)
{
    // The object may already be gone, in which case the QPointer is null and there is no filter to
    // remove.
    if (watched)
        watched->removeEventFilter(this);
    disconnect(connection);
    connection = {};
    watched = nullptr;
}

void OverlayWidget::watch(QObject* object, QPointer<QObject>& watched, QMetaObject::Connection& connection)
{
    object->installEventFilter(this);
    watched = object;
    // The captured reference is to one of the two QPointer members, not to a local, so it stays
    // valid after this call. With this as context, the connection ends together with the overlay.
    connection = connect(object, &QObject::destroyed, this, [this, &watched](QObject* gone) {
        if (watched == gone || !watched)
            watched = nullptr;
        setupWatch();
    });
}

void OverlayWidget::setupWatch()
{
    QWidget* widget = targetWidget();
    // An overlay that is a window itself gets no second object to follow. Nor does one whose
    // followed widget is its own window: Qt keeps one filter entry per object, so dropping one of
    // two watches would end both.
    QWidget* window = (widget && !(windowFlags() & Qt::Window)) ? widget->window() : nullptr;
    if (window == widget)
        window = nullptr;
    if (widget == watchedWidget.data() && window == watchedWindow.data())
        return;

    if (watchedWidget.data() != widget)
        unwatch(watchedWidget, widgetConnection);
    if (watchedWindow.data() != window)
        unwatch(watchedWindow, windowConnection);
    if (widget && !watchedWidget)
        watch(widget, watchedWidget, widgetConnection);
    if (window && !watchedWindow)
        watch(window, watchedWindow, windowConnection);

    // Reached only when a followed object has changed. The early return above keeps the showEvent
    // of the queued show from hiding the widget again.
    if (isVisible() && isWindow()) {
        hide();
        QMetaObject::invokeMethod(this, &QWidget::show, Qt::QueuedConnection);
    }
}

bool OverlayWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A target moved into another window brings another window to follow, hidden or not.
    if (watched == watchedWidget && event->type() == QEvent::ParentChange) {
        setupWatch();
        scheduleGeometryUpdate();
        return false;
    }
    // Nothing is queued while hidden, since showEvent computes the geometry anew.
    if (!isVisible())
        return false;
    if (watched == watchedWidget) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            scheduleGeometryUpdate();
            break;
        case QEvent::Show:
            setupWatch();
            scheduleGeometryUpdate();
            break;
        default:
            break;
        }
    } else if (watched == watchedWindow) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            scheduleGeometryUpdate();
    }
    return false;
}

bool OverlayWidget::scheduleGeometryUpdate()
{
    if (!isVisible())
        return false;
    // Ten moves of the target in one pass of the event loop end in a single applyGeometry.
    if (geometryUpdatePending)
        return true;
    geometryUpdatePending = true;
    QMetaObject::invokeMethod(this, [this] {
        // Showing computes the geometry at once and clears the mark; a call queued before is spent.
        if (!geometryUpdatePending)
            return;
        // The mark is cleared after this call, not before: setGeometry can send a resizeEvent,
        // whose own request would otherwise queue a further round.
        applyGeometry();
        geometryUpdatePending = false;
    }, Qt::QueuedConnection);
    return true;
}

void OverlayWidget::applyGeometry()
{
    const QRect rect = calculateGeometry(currentPlacement());
    if (rect.isEmpty())
        return;
    if (rect != geometry())
        setGeometry(rect);
}

bool OverlayWidget::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    // A deferred delete has ended this widget in the call above: its type is asked before any
    // member is read.
    if (event->type() == QEvent::LayoutRequest && adjustSizeOnLayoutRequest)
        adjustSize();
    // A new parent brings a new window (and, without a target, a new widget) to follow.
    if (event->type() == QEvent::ParentChange)
        setupWatch();
    return result;
}

void OverlayWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scheduleGeometryUpdate();
}

void OverlayWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setupWatch();
    // adjustSize can trigger resizeEvent and so queue an update. Clearing the mark after
    // applyGeometry turns that queued call into a no-op.
    adjustSize();
    applyGeometry();
    geometryUpdatePending = false;
}

void OverlayWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (QWidget* parent = parentWidget())
        parent->update();
}

#include "moc_OverlayWidget.cpp"
