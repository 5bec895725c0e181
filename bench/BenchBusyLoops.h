#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include <sched.h>

// A busy machine made on purpose: threads in tight loops, each as eager for a core as a compile
// or another program's work. Started in the benchmark's own process, they share its affinity, so
// they fall on the cores the children the benchmark starts run on (children inherit it too).
class BenchBusyLoops
{
public:
    ~BenchBusyLoops() { stop(); }

    // The cores this process may run on, as taskset or a container gives them.
    static int usableCores()
    {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof(set), &set) != 0)
            return int(std::thread::hardware_concurrency());
        return CPU_COUNT(&set);
    }

    void start(int count)
    {
        stop();
        running = true;
        for (int i = 0; i < count; ++i) {
            threads.emplace_back([this, i] {
                // Arithmetic that stays in the registers: it takes a core, not the memory bus.
                std::uint64_t x = 88172645463325252ull + std::uint64_t(i);
                while (running.load(std::memory_order_relaxed)) {
                    for (int n = 0; n < 4096; ++n) {
                        x ^= x << 13;
                        x ^= x >> 7;
                        x ^= x << 17;
                    }
                }
                sink.fetch_add(x, std::memory_order_relaxed);
            });
        }
    }

    void stop()
    {
        running = false;
        for (std::thread& thread : threads)
            thread.join();
        threads.clear();
    }

    int count() const { return int(threads.size()); }

private:
    std::atomic<bool> running { false };
    // Keeps the loops' work from being optimised away.
    std::atomic<std::uint64_t> sink { 0 };
    std::vector<std::thread> threads;
};
