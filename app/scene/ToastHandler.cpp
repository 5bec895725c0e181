#include "scene/ToastHandler.h"

#include "core/SoftAssert.h"
#include "scene/Toast.h"
#include "widgets/OverlayLayoutProvider.h"

#include <QDebug>
#include <QFrame>
#include <QThread>
#include <QWidget>

#include <memory>
#include <utility>

ToastHandler::ToastHandler(QWidget* parent, OverlayLayoutProvider* provider)
    : QObject(parent)
    , parentWidget(parent)
    , layoutProvider(provider)
{
    pool.reset(new QueuedEntry[poolSize]);
    for (quint32 i = 0; i < poolSize; ++i)
        pool[i].nextFree.store(i + 1 < poolSize ? i + 1 : noEntry, std::memory_order_relaxed);
    freeHead.store(0, std::memory_order_release);
}

ToastHandler::~ToastHandler()
{
    for (QueuedEntry* queued = takeQueued(); queued;)
        releaseEntry(std::exchange(queued, queued->link));
}

ToastHandler::QueuedEntry* ToastHandler::allocateEntry()
{
    quint64 head = freeHead.load(std::memory_order_acquire);
    for (;;) {
        const quint32 index = quint32(head);
        if (index == noEntry)
            return new QueuedEntry;
        const quint32 next = pool[index].nextFree.load(std::memory_order_relaxed);
        const quint64 taken = ((head >> 32) + 1) << 32 | next;
        if (freeHead.compare_exchange_weak(head, taken, std::memory_order_acquire, std::memory_order_acquire))
            return &pool[index];
    }
}

void ToastHandler::releaseEntry(QueuedEntry* queued)
{
    if (queued < pool.get() || queued >= pool.get() + poolSize) {
        delete queued;
        return;
    }
    // Drop what the entry holds now rather than when it is next used.
    queued->entry = ToastEntry();
    queued->link = nullptr;
    const quint32 index = quint32(queued - pool.get());
    quint64 head = freeHead.load(std::memory_order_relaxed);
    quint64 given;
    do {
        queued->nextFree.store(quint32(head), std::memory_order_relaxed);
        given = ((head >> 32) + 1) << 32 | index;
    } while (!freeHead.compare_exchange_weak(head, given, std::memory_order_release, std::memory_order_relaxed));
}

void ToastHandler::queueMessage(const QString& message, ToastOptions options)
{
    ToastEntry entry;
    entry.message = message;
    entry.options = std::move(options);
    enqueue(std::move(entry), false);
}

void ToastHandler::queueSaveWarning(const QString& warning)
{
    qWarning().noquote() << warning;
    ToastOptions options;
    options.id = QStringLiteral("saveWarning");
    options.timeout = 15000;
    queueMessage(warning.toHtmlEscaped(), options);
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
    const Error error = isError ? entry.error : Error();
    QueuedEntry* queued = allocateEntry();
    queued->entry = std::move(entry);
    queued->link = nullptr;
    // A push onto a linked stack: a caller preempted anywhere in here holds up no other caller.
    // The GUI thread only ever takes the whole stack, so a head seen again is still the head
    // this entry goes on.
    QueuedEntry* head = newest.load(std::memory_order_relaxed);
    do {
        queued->link = head;
    } while (!newest.compare_exchange_weak(head, queued, std::memory_order_release, std::memory_order_relaxed));
    const bool first = head == nullptr;
    if (isError)
        Q_EMIT errorQueued(error);
    // Queued also on the GUI thread, so that a caller never sees its toast made inside the call.
    // One posted call takes the whole queue: only the entry that finds it empty posts one (a call
    // that finds the queue already taken merely shows nothing).
    if (first)
        QMetaObject::invokeMethod(this, [this] { showQueuedToasts(); }, Qt::QueuedConnection);
}

ToastHandler::QueuedEntry* ToastHandler::takeQueued()
{
    QueuedEntry* taken = newest.exchange(nullptr, std::memory_order_acquire);
    // The stack holds the newest first: turn it round into the order of queueing.
    QueuedEntry* oldest = nullptr;
    while (taken) {
        QueuedEntry* older = taken->link;
        taken->link = oldest;
        oldest = taken;
        taken = older;
    }
    return oldest;
}

void ToastHandler::showQueuedToasts()
{
    for (QueuedEntry* next = takeQueued(); next;) {
        const auto release = [this](QueuedEntry* entry) { releaseEntry(entry); };
        std::unique_ptr<QueuedEntry, decltype(release)> queued(std::exchange(next, next->link), release);
        ToastEntry& entry = queued->entry;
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

#include "moc_ToastHandler.cpp"
