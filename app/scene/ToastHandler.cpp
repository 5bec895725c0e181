#include "scene/ToastHandler.h"

#include "core/SoftAssert.h"
#include "scene/Toast.h"
#include "widgets/OverlayLayoutProvider.h"

#include <QFrame>
#include <QMutexLocker>
#include <QThread>
#include <QWidget>

ToastHandler::ToastHandler(QWidget* parent, OverlayLayoutProvider* provider)
    : QObject(parent)
    , parentWidget(parent)
    , layoutProvider(provider)
{
}

ToastHandler::~ToastHandler() = default;

void ToastHandler::queueMessage(const QString& message, ToastOptions options)
{
    ToastEntry entry;
    entry.message = message;
    entry.options = std::move(options);
    enqueue(std::move(entry), false);
}

void ToastHandler::queueWidget(QFrame* widget, ToastOptions options)
{
    ToastEntry entry;
    entry.widget = widget;
    entry.options = std::move(options);
    enqueue(std::move(entry), false);
}

void ToastHandler::queueError(const Error& error, ToastOptions options)
{
    ToastEntry entry;
    entry.error = error;
    entry.options = std::move(options);
    enqueue(std::move(entry), true);
}

void ToastHandler::enqueue(ToastEntry entry, bool isError)
{
    QMutexLocker lock(&mutex);
    const Error error = isError ? entry.error : Error();
    queue.append(std::move(entry));
    if (isError)
        Q_EMIT errorQueued(error);
    // Queued also on the GUI thread, so that a caller never sees its toast made inside the call.
    QMetaObject::invokeMethod(this, [this] { showQueuedToasts(); }, Qt::QueuedConnection);
}

void ToastHandler::showQueuedToasts()
{
    QList<ToastEntry> entries;
    {
        QMutexLocker lock(&mutex);
        entries.swap(queue);
    }
    for (ToastEntry& entry : entries) {
        const QString id = entry.options.id;
        Toast* toast = id.isEmpty() ? nullptr : toasts.value(id);
        if (!toast) {
            toast = new Toast(parentWidget, entry.options, layoutProvider);
            toasts.insert(id, toast);
            connect(toast, &QObject::destroyed, this, [this, id, toast] {
                // Toasts without an id share the empty key; only its own entry goes.
                if (toasts.value(id) == toast)
                    toasts.remove(id);
            });
        }
        if (entry.widget)
            toast->setCustomWidget(entry.widget);
        else if (!entry.message.isEmpty())
            toast->setMessage(entry.message);
        else
            toast->setError(entry.error);
        toast->show();
    }
}

void ToastHandler::closeToast(const QString& id)
{
    SOFT_ASSERT(QThread::currentThread() == this->thread(),
                "Toasts can not be closed from any other thread than the main thread.");
    if (QThread::currentThread() != thread())
        return;
    if (Toast* toast = toasts.value(id))
        toast->close();
}
