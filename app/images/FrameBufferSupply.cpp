#include "images/FrameBufferSupply.h"

#include "images/LocalMessageUtils.h"

#include <QGlobalStatic>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

constexpr std::uintptr_t supplyPageBytes = 4096;
constexpr std::uintptr_t hugePageBytes = 2 * 1024 * 1024;
// Frames start on cache lines of their own.
constexpr qsizetype frameAlignment = 64;

std::uintptr_t alignedUp(std::uintptr_t value, std::uintptr_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

// Where frames are cut from in a block: from its first huge page boundary on, so that every page
// a frame touches lies in a huge page where the system gives them. The head before it is never
// touched and takes no memory.
qsizetype blockStart(const char* data)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    return qsizetype(alignedUp(begin, hugePageBytes) - begin);
}

// A block of fresh memory whose part frames are cut from is given to the system for huge pages.
// Its pages are faulted in by whoever writes them first: a huge page at a time costs a fraction of
// its 512 small pages one by one.
QByteArray newBlock()
{
    QByteArray block(FrameBufferSupply::blockBytes + qsizetype(hugePageBytes), Qt::Uninitialized);
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    ::madvise(block.data() + blockStart(block.constData()), size_t(FrameBufferSupply::blockBytes), MADV_HUGEPAGE);
#endif
    return block;
}

// Faults in every page frames are cut from by writing to it. Not by populating the range in one
// call: that holds the process's memory map all the while, and every thread that faults or maps
// meanwhile (the reader of the frames among them) waits for it.
void prepareBlock(QByteArray& block)
{
    volatile char* bytes = block.data() + blockStart(block.constData());
    for (qsizetype at = 0; at < FrameBufferSupply::blockBytes; at += qsizetype(supplyPageBytes))
        bytes[at] = 0;
    bytes[FrameBufferSupply::blockBytes - 1] = 0;
}

// One thread for all supplies: preparing a block takes a few milliseconds, and the decoders'
// threads are busy.
Q_GLOBAL_STATIC(QThreadPool, preparingPool)

} // namespace

struct FrameBufferSupply::State
{
    mutable QMutex mutex;
    mutable QWaitCondition prepared;
    // One block waits ready: frames cut from the current one give the helper the time to prepare
    // the next.
    QByteArray ready;
    bool preparing = false;
    bool closed = false;

    static void prepare(const std::shared_ptr<State>& self)
    {
        {
            QMutexLocker locker(&self->mutex);
            if (self->closed || !self->ready.isNull()) {
                self->preparing = false;
                self->prepared.wakeAll();
                return;
            }
        }
        QByteArray block = newBlock();
        prepareBlock(block);
        QMutexLocker locker(&self->mutex);
        if (!self->closed)
            self->ready = std::move(block);
        self->preparing = false;
        self->prepared.wakeAll();
    }
};

FrameBufferSupply::FrameBufferSupply()
    : state(std::make_shared<State>())
{
    preparingPool()->setMaxThreadCount(1);
    state->preparing = true;
    std::shared_ptr<State> self = state;
    preparingPool()->start([self]() { State::prepare(self); });
}

FrameBufferSupply::~FrameBufferSupply()
{
    QByteArray dropped;
    QMutexLocker locker(&state->mutex);
    state->closed = true;
    dropped.swap(state->ready);
}

QByteArray FrameBufferSupply::take(qsizetype size, char*& writable)
{
    if (size < 0)
        size = 0;
    if (size > largestSupplied) {
        QByteArray fresh(size, Qt::Uninitialized);
        writable = fresh.data();
        return fresh;
    }
    const qsizetype needed = size + 1;
    if ((block.isNull() || used + needed > blockEnd) && !reuseSpentBlock()) {
        bool startPreparing = false;
        QByteArray next;
        {
            QMutexLocker locker(&state->mutex);
            next = std::exchange(state->ready, QByteArray());
            if (!state->preparing) {
                state->preparing = true;
                startPreparing = true;
            }
        }
        if (startPreparing) {
            std::shared_ptr<State> self = state;
            preparingPool()->start([self]() { State::prepare(self); });
        }
        // The helper has not caught up: the frames go into fresh memory that the reading thread
        // faults in as it writes, a block of it rather than a frame's worth, for its huge pages.
        if (next.isNull())
            next = newBlock();
        if (!block.isNull())
            keepSpent(std::move(block));
        useBlock(std::move(next));
    }
    const qsizetype offset = used;
    // Aligned from where the cut part begins, which lies on a boundary itself.
    const qsizetype begin = blockEnd - blockBytes;
    used = qMin(blockEnd, begin + (offset - begin + needed + frameAlignment - 1) / frameAlignment * frameAlignment);
    blockData[offset + size] = '\0';
    writable = blockData + offset;
    return sharedLocalPart(block, offset, size);
}

bool FrameBufferSupply::reuseSpentBlock()
{
    for (qsizetype i = 0; i < spent.size(); ++i) {
        // Held by the supply alone: no frame can be cut from it but here, so none can come back.
        if (!spent[i].isDetached())
            continue;
        // What the threads that let its frames go last did with their bytes is done before these
        // are written again.
        std::atomic_thread_fence(std::memory_order_acquire);
        QByteArray reused = spent.takeAt(i);
        if (!block.isNull())
            keepSpent(std::move(block));
        useBlock(std::move(reused));
        return true;
    }
    return false;
}

void FrameBufferSupply::useBlock(QByteArray&& next)
{
    block = std::move(next);
    // Held by the supply alone: its bytes are reached without a copy.
    blockData = block.data();
    used = blockStart(blockData);
    blockEnd = used + blockBytes;
}

void FrameBufferSupply::keepSpent(QByteArray&& spentBlock)
{
    spent.append(std::move(spentBlock));
    // The block left behind lives on in the frames cut from it.
    if (spent.size() > keptBlocks)
        spent.removeFirst();
}

void FrameBufferSupply::waitUntilPrepared() const
{
    QMutexLocker locker(&state->mutex);
    while (state->preparing)
        state->prepared.wait(&state->mutex);
}
