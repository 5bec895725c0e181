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

std::uintptr_t alignedDown(std::uintptr_t value, std::uintptr_t alignment)
{
    return value & ~(alignment - 1);
}

// Faults in every page of the block by writing to it, in huge pages where the system gives them.
// Not by populating the range in one call: that holds the process's memory map all the while, and
// every thread that faults or maps meanwhile (the reader of the frames among them) waits for it.
void prepareBlock(char* data, qsizetype size)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const auto end = begin + std::uintptr_t(size);
    const std::uintptr_t hugeBegin = alignedUp(begin, hugePageBytes);
    const std::uintptr_t hugeEnd = alignedDown(end, hugePageBytes);
    if (hugeEnd > hugeBegin)
        ::madvise(reinterpret_cast<void*>(hugeBegin), hugeEnd - hugeBegin, MADV_HUGEPAGE);
#endif
    volatile char* bytes = data;
    for (qsizetype at = 0; at < size; at += qsizetype(supplyPageBytes))
        bytes[at] = 0;
    bytes[size - 1] = 0;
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
        QByteArray block(FrameBufferSupply::blockBytes, Qt::Uninitialized);
        prepareBlock(block.data(), block.size());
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
    const qsizetype needed = size + 1;
    if (size <= largestSupplied && (block.isNull() || used + needed > block.size()) && !reuseSpentBlock()) {
        bool startPreparing = false;
        {
            QMutexLocker locker(&state->mutex);
            if (!state->ready.isNull()) {
                if (!block.isNull())
                    keepSpent(std::move(block));
                block = std::exchange(state->ready, QByteArray());
                // Still held by the supply alone: its bytes are reached without a copy.
                blockData = block.data();
                used = 0;
            }
            if (state->ready.isNull() && !state->preparing) {
                state->preparing = true;
                startPreparing = true;
            }
        }
        if (startPreparing) {
            std::shared_ptr<State> self = state;
            preparingPool()->start([self]() { State::prepare(self); });
        }
    }
    if (size > largestSupplied || block.isNull() || used + needed > block.size()) {
        QByteArray fresh(size, Qt::Uninitialized);
        writable = fresh.data();
        return fresh;
    }
    const qsizetype offset = used;
    used = qMin(block.size(), (offset + needed + frameAlignment - 1) / frameAlignment * frameAlignment);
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
        block = std::move(reused);
        blockData = block.data();
        used = 0;
        return true;
    }
    return false;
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
