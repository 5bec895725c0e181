#pragma once

#include "core/Error.h"
#include "scene/ToastOptions.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

class OverlayLayoutProvider;
class QFrame;
class QWidget;
class Toast;

// The program's queue of notifications shown over the main window. Any thread may queue a
// message, a caller-made frame or an error and returns at once; the toasts are made and shown
// on the handler's (GUI) thread. A toast with an id is reused by later toasts of that id.
// Queueing takes no lock, so a caller never waits for another thread that was descheduled
// halfway through its own call.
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
    // Emitted on the queueing thread: connect it queued.
    void errorQueued(Error error);

private:
    struct ToastEntry
    {
        QFrame* widget = nullptr;
        Error error;
        QString message;
        ToastOptions options;
    };

    // One queued entry. While queued it links to the entry queued before it; once the GUI thread
    // has taken the queue, to the entry queued after it.
    struct QueuedEntry
    {
        ToastEntry entry;
        QueuedEntry* link = nullptr;
    };

    void enqueue(ToastEntry entry, bool isError);
    // Takes every entry queued so far, oldest first; null when none.
    QueuedEntry* takeQueued();
    void showQueuedToasts();

    // The newest queued entry: pushed by any thread, taken all at once by the GUI thread.
    std::atomic<QueuedEntry*> newest{nullptr};
    QHash<QString, Toast*> toasts;
    QPointer<QWidget> parentWidget;
    QPointer<OverlayLayoutProvider> layoutProvider;
};
