#pragma once

#include <QString>
#include <functional>

// A failed soft assertion logs the broken rule at critical level, hands it to the installed hook
// (the crash reporter sends it as an event) and lets the program go on.
using AssertHook = std::function<void(const QString&)>;

void setAssertHook(AssertHook hook);
AssertHook assertHook();

void softAssert(const char* function, const char* condition, const QString& message);

#define SOFT_ASSERT(condition, message)                                                                              \
    do {                                                                                                             \
        if (!(condition))                                                                                            \
            ::softAssert(Q_FUNC_INFO, #condition, QString(message));                                           \
    } while (false)
