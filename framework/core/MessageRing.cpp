#include "core/MessageRing.h"

MessageRing::MessageRing(int capacity)
    : entries(capacity)
    , capacity(capacity)
    , start(capacity)
{
}

void MessageRing::add(const LoggingHandler::LogMessage& message)
{
    if (capacity <= 0)
        return;
    ++position;
    if (position >= capacity) {
        position = 0;
        if (start == capacity)
            start = 0;
    }
    if (position == start) {
        ++start;
        if (start >= capacity)
            start = 0;
    }
    entries[position] = message;
}

QList<LoggingHandler::LogMessage> MessageRing::inOrder() const
{
    if (start == capacity)
        return entries.mid(0, position + 1);
    // Once wrapped, start follows position; when the newest entry is the last slot, the oldest is
    // the first and the ring reads straight through.
    if (start > position)
        return entries.mid(start) + entries.mid(0, position + 1);
    return entries.mid(start, position - start + 1);
}
