#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gatecrash::platform {

// Threads that run one range job at a time with the calling thread, for the short jobs of a frame: after a
// job they keep looking for the next one for a while (a frame's jobs come fractions of a millisecond apart),
// and only then sleep, so handing out a job seldom waits for a thread to wake.
//
// A job's chunks are claimed through one atomic word holding the job's number, the next chunk and the chunk
// count, so a thread late from an earlier job can never claim a chunk of a later one. A call made from inside
// a job, or while another thread's job runs, runs on its calling thread alone.
class SpinningPool {
public:
    explicit SpinningPool(int threads);
    ~SpinningPool();
    SpinningPool(const SpinningPool&) = delete;
    SpinningPool& operator=(const SpinningPool&) = delete;

    // Calls `body(begin, end)` for ranges of about `grain` items that together cover [0, count); returns when
    // all are done, rethrowing the first exception a range threw.
    void ForEachRange(int count, int grain, const std::function<void(int, int)>& body);

private:
    void Loop();
    void WaitForJob(std::uint64_t& seen);
    // Claims and runs chunks of the job numbered `job` while it has any left.
    void Work(std::uint64_t job);

    std::vector<std::thread> threads;
    std::atomic<std::uint64_t> ticket{0}; // job number (32 bits), next chunk and chunk count (16 bits each)
    std::atomic<int> done{0};             // chunks of the current job finished
    std::atomic<bool> stopping{false};
    const std::function<void(int, int)>* body = nullptr; // the current job's, stable while it has chunks left
    int count = 0;
    int chunkSize = 1;
    std::mutex callers; // one job at a time
    std::mutex failure;
    std::exception_ptr thrown;
};

} // namespace gatecrash::platform
