/*
 * Turns an Enter event on the watched widget into a mouse move sent straight to that widget's
 * parent.
 */
#include "tools/NormalizeSourceWidgetHoverFilterer.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

NormalizeSourceWidgetHoverFilterer::NormalizeSourceWidgetHoverFilterer(QObject* parent)
    : QObject(parent)
{
}

bool NormalizeSourceWidgetHoverFilterer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Enter)
        return false;
    auto* parent = qobject_cast<QWidget*>(watched->parent());
    if (!parent)
        return false;
    auto* enter = static_cast<QEnterEvent*>(event);
    // The global position is mapped into the parent's coordinates, since the parent receives the
    // move.
    const QPointF global = enter->globalPosition();
    QMouseEvent move(QEvent::MouseMove, parent->mapFromGlobal(global), global, enter->button(), enter->buttons(),
                     enter->modifiers(), QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(parent, &move);
    // The Enter itself is not consumed, so the watched widget still handles it.
    return false;
}
