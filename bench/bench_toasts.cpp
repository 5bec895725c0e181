// 1,000 error toasts queued from 8 threads at once: the time of one queue call (it must never
// wait for the GUI thread), the time until all toasts show, and the longest stall of the GUI
// thread's event loop while they are made.
//
// By default the threads are brand new: their first allocations grow a fresh heap page by page,
// and the kernel's share of that shows in the slowest calls. With "--warm-threads" each thread
// first makes and frees small objects, as a pool thread that has loaded images before has done,
// so that the figures are those of the queue itself.

#include "helper_WholeParentArea.h"

#include "core/ErrorCodes.h"
#include "scene/Toast.h"
#include "scene/ToastHandler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int threadCount = 8;
constexpr int perThread = 125;

double percentile(std::vector<qint64> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size())));
    return double(values[index]) / 1000.0;
}

// Grows the calling thread's heap and leaves the memory to it, below the size the allocator
// hands back to the system.
void warmHeap()
{
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 400; ++i)
        blocks.emplace_back(new char[256]);
    for (auto& block : blocks)
        block[0] = 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool warmThreads = app.arguments().contains(QStringLiteral("--warm-threads"));
    QWidget window;
    window.resize(1200, 800);
    window.show();
    auto* provider = new WholeParentArea(&window);
    auto* handler = new ToastHandler(&window, provider);

    std::vector<qint64> callTimes;
    callTimes.reserve(threadCount * perThread);
    QMutex timesMutex;
    const Error error(ErrorCodes::thumbmisserr, {QStringLiteral("bench")});

    qint64 longestStall = 0;
    QElapsedTimer sinceTick;
    QElapsedTimer total;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, &app, [&] {
        longestStall = std::max(longestStall, sinceTick.nsecsElapsed());
        sinceTick.restart();
        if (window.findChildren<Toast*>(Qt::FindDirectChildrenOnly).size() == threadCount * perThread)
            app.quit();
    });

    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back(QThread::create([&] {
            if (warmThreads)
                warmHeap();
            std::vector<qint64> local;
            local.reserve(perThread);
            QElapsedTimer call;
            for (int i = 0; i < perThread; ++i) {
                call.start();
                handler->queueError(error);
                local.push_back(call.nsecsElapsed());
            }
            QMutexLocker lock(&timesMutex);
            callTimes.insert(callTimes.end(), local.begin(), local.end());
        }));
    }

    total.start();
    sinceTick.start();
    ticker.start();
    for (auto& thread : threads)
        thread->start();
    app.exec();
    const double allShownMs = double(total.nsecsElapsed()) / 1e6;
    for (auto& thread : threads)
        thread->wait();

    std::printf("queue call: median %.2f us, 99th percentile %.2f us, longest %.2f us (%zu calls, %d %s threads)\n",
                percentile(callTimes, 0.5), percentile(callTimes, 0.99), percentile(callTimes, 1.0),
                callTimes.size(), threadCount, warmThreads ? "warm" : "new");
    std::printf("all %d toasts shown after %.1f ms; longest GUI stall %.1f ms\n", threadCount * perThread,
                allShownMs, double(longestStall) / 1e6);
    return 0;
}
