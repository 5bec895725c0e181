#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

// Memory for large incoming frames whose pages a helper thread has already faulted in, in huge
// pages where the system gives them: read into fresh memory, a frame of a megabyte faults in
// hundreds of pages on the reading thread, which then takes in the connection's bytes that much
// later. Frames are cut one after another from blocks prepared ahead; each frame's array shares
// its block. A block whose frames are all gone is cut again, its pages still in place, before a
// fresh one is prepared; it goes back to the system once the supply and every frame cut from it
// are gone.
class FrameBufferSupply
{
public:
    FrameBufferSupply();
    ~FrameBufferSupply();
    FrameBufferSupply(const FrameBufferSupply&) = delete;
    FrameBufferSupply& operator=(const FrameBufferSupply&) = delete;

    // An array of exactly size bytes, followed by a terminating zero, its content undefined until
    // written through writable: a frame shares its block with others, and writing through the
    // array itself would copy it first. A frame too large for a block is fresh memory of its own;
    // when no prepared block is there, frames are cut from a block of fresh memory.
    QByteArray take(qsizetype size, char*& writable);

    // The size of a prepared block, and the largest frame cut from one: a larger frame would leave
    // much of its block unused.
    static constexpr qsizetype blockBytes = qsizetype(16) * 1024 * 1024;
    static constexpr qsizetype largestSupplied = blockBytes / 4;

    // For tests: waits until the helper thread has prepared what it was asked for.
    void waitUntilPrepared() const;

private:
    struct State;
    std::shared_ptr<State> state;
    // Makes the oldest kept block no frame holds any more the one frames are cut from.
    bool reuseSpentBlock();
    // Makes the block the one frames are cut from, from its start on.
    void useBlock(QByteArray&& next);
    void keepSpent(QByteArray&& spentBlock);

    // The block frames are cut from now, where it can be written, its first free byte and the end
    // of its part that frames are cut from.
    QByteArray block;
    char* blockData = nullptr;
    qsizetype used = 0;
    qsizetype blockEnd = 0;
    // Blocks frames were cut from before, oldest first: frames are let go about in the order they
    // were taken, so the oldest is the first to be free again. A few are enough for a reader that
    // keeps up with its frames; beyond them the oldest is left to its frames.
    QList<QByteArray> spent;
    static constexpr int keptBlocks = 4;
};
