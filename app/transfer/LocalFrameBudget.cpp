#include "transfer/LocalFrameBudget.h"

#include <malloc.h>

LocalFrameBudget::LocalFrameBudget(qint64 bytes)
    : state(std::make_shared<State>())
{
    state->limit = bytes;
}

LocalFrameBudget::Hold LocalFrameBudget::reserve(qint64 bytes) const
{
    qint64 used = state->used.load();
    do {
        if (bytes < 0 || bytes > state->limit - used)
            return {};
    } while (!state->used.compare_exchange_weak(used, used + bytes));
    // The hold points at the state only to be non-null; the state lives as long as any hold.
    return Hold(state.get(), [owner = state, bytes](const void*) {
        // After a flood, once all it brought has been handled: the allocator keeps the freed
        // frames for later use unless told otherwise, and a flood must not leave the program
        // holding what it took.
        if (owner->used.fetch_sub(bytes) == bytes && owner->refusalReported.exchange(false))
            malloc_trim(0);
    });
}

qint64 LocalFrameBudget::inUse() const
{
    return state->used.load();
}

qint64 LocalFrameBudget::limit() const
{
    return state->limit;
}

bool LocalFrameBudget::takeRefusalReport() const
{
    return !state->refusalReported.exchange(true);
}
