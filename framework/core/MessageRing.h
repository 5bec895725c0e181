#pragma once

#include "core/LoggingHandler.h"

#include <QList>

// The last formatted log lines, overwriting the oldest once full.
struct MessageRing
{
    explicit MessageRing(int capacity = 1000);

    void add(const LoggingHandler::LogMessage& message);
    // The kept lines from the oldest to the newest.
    QList<LoggingHandler::LogMessage> inOrder() const;

    QList<LoggingHandler::LogMessage> entries;
    int capacity;
    // Index of the oldest entry once the ring has wrapped, capacity before that.
    int start;
    // Index of the newest entry, -1 while empty.
    int position = -1;
};
