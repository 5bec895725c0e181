/*
 * Routes soft assertions raised anywhere into the message list of the newest AssertRecorder, until
 * a recorder is destroyed.
 */
#include "helper_TestItem.h"

#include "core/SoftAssert.h"

namespace {
AssertRecorder* g_recorder = nullptr;
}

AssertRecorder::AssertRecorder()
{
    g_recorder = this;
    setAssertHook([](const QString& text) {
        if (g_recorder)
            g_recorder->messages.append(text);
    });
}

AssertRecorder::~AssertRecorder()
{
    setAssertHook(nullptr);
    g_recorder = nullptr;
}
