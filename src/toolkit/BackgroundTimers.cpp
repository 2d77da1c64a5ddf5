/*
 * Gives each timer its own thread, which waits until the delay passes or a stop is requested, then
 * runs the action unless stopped. The timer list is guarded by a mutex, and finished entries stay
 * in it until the next Start or CancelAll.
 */
#include "toolkit/BackgroundTimers.h"

#include <condition_variable>

namespace gatecrash {
namespace {

void RunTimer(std::stop_token stop, std::chrono::milliseconds delay, const std::function<void()>& action) {
    std::mutex waitMutex;
    std::condition_variable_any wake;
    std::unique_lock lock(waitMutex);
    // The predicate is never true, so a spurious wake-up goes back to waiting.
    wake.wait_for(lock, stop, delay, [] { return false; });
    if (!stop.stop_requested() && action) action();
}

} // namespace

BackgroundTimers& BackgroundTimers::Instance() {
    static BackgroundTimers timers;
    return timers;
}

BackgroundTimers::~BackgroundTimers() {
    CancelAll();
}

void BackgroundTimers::Start(std::chrono::milliseconds delay, std::function<void()> action) {
    std::lock_guard lock(mutex);
    PruneFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread([delay, action = std::move(action), done](std::stop_token stop) {
        RunTimer(stop, delay, action);
        // Set after the action returns, so pruning joins a thread that has no callback left to
        // run.
        done->store(true);
    });
    timers.push_back({std::move(thread), std::move(done)});
}

void BackgroundTimers::CancelAll() {
    std::vector<Timer> stopping;
    {
        std::lock_guard lock(mutex);
        // Joining happens outside the lock, so a running callback that calls Start can still
        // finish.
        stopping.swap(timers);
    }
    // jthread's destructor requests the stop and joins.
    stopping.clear();
}

void BackgroundTimers::PruneFinished() {
    std::erase_if(timers, [](const Timer& timer) { return timer.done->load(); });
}

} // namespace gatecrash
