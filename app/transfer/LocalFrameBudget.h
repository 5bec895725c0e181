#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>

// The bytes that frames from other instances may take in this process at once, from the moment a
// frame's length is read until whoever it is for has handled it. Copies share one budget; a hold
// may outlive them all.
class LocalFrameBudget
{
public:
    // A frame's share of the budget, given back when the last copy of the hold goes.
    using Hold = std::shared_ptr<const void>;

    explicit LocalFrameBudget(qint64 bytes);

    // Null when the budget has less than that left.
    Hold reserve(qint64 bytes) const;
    qint64 inUse() const;
    qint64 limit() const;
    // True once after each time the budget was found short, until it is empty again: a flood of
    // refused frames is reported in one line.
    bool takeRefusalReport() const;

private:
    struct State
    {
        std::atomic<qint64> used { 0 };
        std::atomic<bool> refusalReported { false };
        qint64 limit = 0;
    };
    std::shared_ptr<State> state;
};
