#pragma once

#include "core/Error.h"
#include "scene/ToastOptions.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

class OverlayLayoutProvider;
class QFrame;
class QWidget;
class Toast;

// The program's queue of notifications shown over the main window. Any thread may queue a
// message, a caller-made frame or an error and returns at once; the toasts are made and shown
// on the handler's (GUI) thread. A toast with an id is reused by later toasts of that id.
class ToastHandler : public QObject
{
    Q_OBJECT
public:
    ToastHandler(QWidget* parentWidget, OverlayLayoutProvider* layoutProvider);
    ~ToastHandler() override;

    // The message is rich text.
    void queueMessage(const QString& message, ToastOptions options = ToastOptions());
    // The toast takes the frame into its layout and so becomes its parent.
    void queueWidget(QFrame* widget, ToastOptions options = ToastOptions());
    // Also emits errorQueued on the calling thread.
    void queueError(const Error& error, ToastOptions options = ToastOptions());
    // GUI thread only.
    void closeToast(const QString& id);

    // The toast made under the id, for the window's own use and tests; GUI thread only.
    Toast* toast(const QString& id) const { return toasts.value(id); }

Q_SIGNALS:
    // Emitted on the queueing thread with the queue's lock held: connect it queued.
    void errorQueued(Error error);

private:
    struct ToastEntry
    {
        QFrame* widget = nullptr;
        Error error;
        QString message;
        ToastOptions options;
    };

    void enqueue(ToastEntry entry, bool isError);
    void showQueuedToasts();

    QMutex mutex;
    QList<ToastEntry> queue;
    QHash<QString, Toast*> toasts;
    QPointer<QWidget> parentWidget;
    QPointer<OverlayLayoutProvider> layoutProvider;
};
