// 1,000 error toasts queued from 8 threads at once: the time of one queue call (it must never
// wait for the GUI thread), the time until all toasts show, and the longest stall of the GUI
// thread's event loop while they are made.

#include "core/ErrorCodes.h"
#include "scene/Toast.h"
#include "scene/ToastHandler.h"
#include "widgets/OverlayLayoutProvider.h"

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

class WholeParent : public OverlayLayoutProvider
{
public:
    explicit WholeParent(QWidget* parent)
        : OverlayLayoutProvider(parent)
        , widget(parent)
    {
    }
    QRect availableRect() override { return widget->rect(); }
    QRect availableRect(int) override { return widget->rect(); }
    QWidget* widget;
};

double percentile(std::vector<qint64> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size())));
    return double(values[index]) / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1200, 800);
    window.show();
    auto* provider = new WholeParent(&window);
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

    std::printf("queue call: median %.2f us, 99th percentile %.2f us, longest %.2f us (%zu calls, %d threads)\n",
                percentile(callTimes, 0.5), percentile(callTimes, 0.99), percentile(callTimes, 1.0),
                callTimes.size(), threadCount);
    std::printf("all %d toasts shown after %.1f ms; longest GUI stall %.1f ms\n", threadCount * perThread,
                allShownMs, double(longestStall) / 1e6);
    return 0;
}
