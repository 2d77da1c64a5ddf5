/*
 * Splits a range into chunks and runs them on the calling thread together with a set of worker
 * threads. The caller fills in the plain job fields, publishes them with a release store of the
 * ticket, works on chunks itself and then waits until the done count reaches the chunk count.
 * Workers wait for the ticket's job number to change, then claim chunks by raising its next-chunk
 * field until none is left. The job fields are read only after a claim has succeeded, so a late
 * thread never reads them while the next job is being set up.
 */
#include "platform/core/SpinningPool.h"

#include <algorithm>
#include <chrono>

namespace gatecrash::platform {
namespace {
// How long a thread looks for the next job before it sleeps, the first part of it without giving up its core.
constexpr std::chrono::microseconds SPIN{300};
constexpr std::chrono::microseconds EAGER{50};
constexpr std::uint64_t FIELD = 0xFFFF;
constexpr int MAX_CHUNKS = static_cast<int>(FIELD);

thread_local bool insideJob = false;

std::uint64_t JobOf(std::uint64_t ticket) {
    return ticket >> 32;
}
std::uint64_t NextOf(std::uint64_t ticket) {
    return (ticket >> 16) & FIELD;
}
std::uint64_t ChunksOf(std::uint64_t ticket) {
    return ticket & FIELD;
}

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
} // namespace

SpinningPool::SpinningPool(int threadCount) {
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([this] { Loop(); });
}

SpinningPool::~SpinningPool() {
    stopping = true;
    // A new job number is what lets threads out of WaitForJob. stopping must be set before it, so
    // that a woken thread sees it on its next loop test. The chunk fields keep their used-up
    // values, so Work finds nothing to claim.
    ticket.fetch_add(std::uint64_t{1} << 32);
    ticket.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void SpinningPool::ForEachRange(int total, int grain, const std::function<void(int, int)>& work) {
    if (total <= 0) return;
    std::unique_lock<std::mutex> turn(callers, std::try_to_lock);
    if (insideJob || !turn.owns_lock() || threads.empty()) {
        work(0, total);
        return;
    }
    // The chunk size is raised where needed so that the chunk count fits the ticket's 16 bits: a
    // total of 1000000 with grain 1 gives size 16 and 62500 chunks.
    const int size = std::max({grain, 1, (total + MAX_CHUNKS - 1) / MAX_CHUNKS});
    const int chunks = (total + size - 1) / size;
    body = &work;
    count = total;
    chunkSize = size;
    thrown = nullptr;
    done.store(0, std::memory_order_relaxed);
    const std::uint64_t job = JobOf(ticket.load(std::memory_order_relaxed)) + 1;
    ticket.store(job << 32 | static_cast<std::uint64_t>(chunks), std::memory_order_release);
    ticket.notify_all();
    Work(job);
    // Another thread may still be running its last chunk through body, which points at the
    // caller's function, so returning earlier would leave that pointer dangling.
    while (done.load(std::memory_order_acquire) < chunks)
        Relax();
    if (thrown) std::rethrow_exception(thrown);
}

void SpinningPool::Loop() {
    std::uint64_t seen = JobOf(ticket.load(std::memory_order_acquire));
    while (!stopping.load(std::memory_order_acquire)) {
        WaitForJob(seen);
        Work(seen);
    }
}

void SpinningPool::WaitForJob(std::uint64_t& seen) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const std::uint64_t now = ticket.load(std::memory_order_acquire);
        if (JobOf(now) != seen) {
            seen = JobOf(now);
            return;
        }
        // Then yielding: on a busy machine the thread gives its core to work waiting for one.
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited < EAGER)
            Relax();
        else if (waited < SPIN)
            std::this_thread::yield();
        else
            ticket.wait(now, std::memory_order_acquire);
    }
}

void SpinningPool::Work(std::uint64_t job) {
    std::uint64_t now = ticket.load(std::memory_order_acquire);
    for (;;) {
        if (JobOf(now) != job || NextOf(now) >= ChunksOf(now)) return;
        // A failed exchange reloads now, so the job number and the chunk limit are checked again
        // before the next try.
        if (!ticket.compare_exchange_weak(now, now + (std::uint64_t{1} << 16), std::memory_order_acq_rel,
                                          std::memory_order_acquire))
            continue;
        const int begin = static_cast<int>(NextOf(now)) * chunkSize;
        insideJob = true;
        try {
            (*body)(begin, std::min(count, begin + chunkSize));
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failure);
            if (!thrown) thrown = std::current_exception();
        }
        insideJob = false;
        done.fetch_add(1, std::memory_order_release);
        now = ticket.load(std::memory_order_acquire);
    }
}

} // namespace gatecrash::platform
