#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace gatecrash {

// One-shot timers on worker threads. The callback runs on its worker, never on the main thread. Timers still
// waiting when the process shuts down are cancelled and joined, so no callback runs during static
// destruction.
class BackgroundTimers {
public:
    static BackgroundTimers& Instance();
    ~BackgroundTimers();

    void Start(std::chrono::milliseconds delay, std::function<void()> action);
    // Cancels the waiting timers and waits for running callbacks to return.
    void CancelAll();

private:
    BackgroundTimers() = default;
    void PruneFinished();

    struct Timer {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex;
    std::vector<Timer> timers;
};

} // namespace gatecrash
