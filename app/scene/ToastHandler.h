#pragma once

#include "core/Error.h"
#include "scene/ToastOptions.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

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
    // A file was saved, but the system could not confirm that it reached the disk (SaveFile's
    // warning, plain text): logged, and one notice for it however many saves meet the same
    // trouble while it shows.
    void queueSaveWarning(const QString& warning);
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
        // The next free entry of the pool while this one is free.
        std::atomic<quint32> nextFree{noEntry};
    };
    static constexpr quint32 noEntry = 0xffffffffu;
    static constexpr quint32 poolSize = 1024;

    void enqueue(ToastEntry entry, bool isError);
    // An entry from the pool, or a new one when the pool is used up.
    QueuedEntry* allocateEntry();
    // GUI thread only.
    void releaseEntry(QueuedEntry* queued);
    // Takes every entry queued so far, oldest first; null when none.
    QueuedEntry* takeQueued();
    void showQueuedToasts();

    // The newest queued entry: pushed by any thread, taken all at once by the GUI thread.
    std::atomic<QueuedEntry*> newest{nullptr};
    // Entries made and touched up front: a thread's first allocations can each fault in a fresh
    // page, which costs a queue call far more than the queue itself. The free list's head holds
    // the index of the first free entry in its low half and a count of changes in its high half,
    // so a caller that was preempted in the middle of taking an entry cannot take one that was
    // taken and given back meanwhile.
    std::unique_ptr<QueuedEntry[]> pool;
    std::atomic<quint64> freeHead{noEntry};
    QHash<QString, Toast*> toasts;
    QPointer<QWidget> parentWidget;
    QPointer<OverlayLayoutProvider> layoutProvider;
};
