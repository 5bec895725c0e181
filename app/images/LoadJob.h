#pragma once

#include "core/Error.h"
#include "reading/DecodeContext.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <atomic>
#include <condition_variable>
#include <mutex>

class BaseLoader;
class GraphicsItem;

// One run of a background operation. The side that asks for the operation creates it, follows its
// progress and items through its signals, and reads its errors once it has finished; the
// scheduler that runs it deletes it. Its signals are emitted from the loader thread while the
// object itself belongs to the GUI thread.
class LoadJob : public QObject
{
    Q_OBJECT

public:
    LoadJob();
    ~LoadJob() override;

    // GUI thread. Only the first call has an effect.
    void cancel();
    // Any thread: the loader's checkpoints and its worker threads read it.
    bool isCanceled() const { return canceled.load(); }
    // The context of the decodes the job's work makes: they stop, and their waits for room in the
    // decode budget end, once the job is cancelled. The job must outlive them.
    DecodeContext decodeContext() const
    {
        return DecodeContext([this] { return isCanceled(); });
    }
    // Loader side, while the job runs.
    void addError(Error error);
    // Set once by cancel, read from every thread.
    std::atomic<bool> canceled { false };
    // Written by the loader when it starts the job, read by the requesting side after finished.
    BaseLoader* loader = nullptr;
    // Appended to by the loader while the job runs, read by the requesting side after finished.
    QList<Error> errors;
    // Untranslated source text of the operation's name.
    QString name;
    // Items handed over and items taken in by the receiving side, which counts when it takes a large
    // tree in steps (set before the first item): the loader then hands the next step over only once
    // the receiver has nearly caught up, so that a cancel meets little still queued.
    std::atomic<bool> countsTakenItems { false };
    // Receiver side: the items it has just taken in; wakes the loader waiting for them.
    void addTakenItems(qint64 count);
    qint64 takenItemCount() const { return m_takenItems.load(); }
    // Loader side: returns once at most ahead of the handedOver items are still untaken, at once
    // when the receiver does not count; false when the job is canceled.
    bool waitForReceiver(qint64 handedOver, qint64 ahead);
    // The size of the receiver's view as the job starts, and the part of the scene it shows and its
    // view's transform as it answers a blocking call of the loader (the scene state it applied):
    // written in those calls, read by the loader once they returned.
    QSize shownSize;
    QRectF shownArea;
    QTransform shownTransform;

Q_SIGNALS:
    void started(const QString& operationName);
    void progressRangeChanged(int min, int max);
    void progressChanged(int value);
    void itemGenerated(GraphicsItem* item);
    // Parts of a large item tree handed over after the part holding its top: each item, with its
    // subtree, goes under the item of the same index in parentIds, handed over earlier.
    void treePartGenerated(const QList<GraphicsItem*>& items, const QList<qint64>& parentIds);
    // The loader has handed every item over; the job may still run (a scene's copy, its checksum).
    void handOverEnded();
    // The items' pictures are read from another database now: the requests that their move
    // cancelled are to be made again, those of items out of view too.
    void picturesMoved();
    void finished();
    void canceledCalled();

private:
    friend class BaseLoader;
    // Guards the one end of the job; only the loader thread touches it.
    bool m_ended = false;
    std::atomic<qint64> m_takenItems { 0 };
    // Wakes a loader waiting for the receiver, on a take and on the cancel.
    std::mutex m_takenMutex;
    std::condition_variable m_takenChanged;
};
