/*
 * Checks that the pool hands out every index of a job once, copes with nested and simultaneous
 * jobs, and passes on exceptions. The results are read right after ForEachRange, so the tests also
 * rely on it returning only when the whole job is done.
 */
#include "platform/core/SpinningPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace gatecrash::testing {
namespace {

using platform::SpinningPool;

// Each index of [0, count) is handed out exactly once, whatever the grain, job after job.
TEST(SpinningPoolTest, EveryIndexRunsOnceInEveryJob) {
    SpinningPool pool(3);
    struct Case {
        int count;
        int grain;
    };
    // The cases include a single index, a count its grain does not divide (7 by 3), very many tiny
    // ranges, and a grain of 0, which must still cover everything.
    for (const Case c : {Case{1, 1}, Case{7, 3}, Case{1000, 16}, Case{200000, 1}, Case{64, 0}}) {
        for (int job = 0; job < 20; ++job) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.count));
            pool.ForEachRange(c.count, c.grain, [&](int begin, int end) {
                for (int i = begin; i < end; ++i)
                    ++runs[static_cast<std::size_t>(i)];
            });
            for (int i = 0; i < c.count; ++i)
                ASSERT_EQ(runs[static_cast<std::size_t>(i)], 1) << "count " << c.count << " index " << i;
        }
    }
}

TEST(SpinningPoolTest, AJobInsideAJobOrFromAnotherThreadRunsOnItsCaller) {
    SpinningPool pool(3);
    std::atomic<int> inner = 0;
    pool.ForEachRange(
        8, 1, [&](int, int) { pool.ForEachRange(10, 1, [&](int begin, int end) { inner += end - begin; }); });
    // Eight outer ranges of one index each run an inner job of 10, giving 80.
    EXPECT_EQ(inner, 80);
    // Two threads handing out jobs at once each get all their work done.
    std::atomic<int> total = 0;
    const auto hand = [&] {
        for (int job = 0; job < 200; ++job)
            pool.ForEachRange(50, 4, [&](int begin, int end) { total += end - begin; });
    };
    std::thread other(hand);
    hand();
    // Joined before the total is read, so both threads' additions are in it.
    other.join();
    EXPECT_EQ(total, 2 * 200 * 50);
}

TEST(SpinningPoolTest, AThrownErrorReachesTheCallerAfterTheJob) {
    SpinningPool pool(2);
    std::atomic<int> ran = 0;
    EXPECT_THROW(pool.ForEachRange(100, 1,
                                   [&](int begin, int) {
                                       ++ran;
                                       if (begin == 37) throw std::runtime_error("range 37");
                                   }),
                 std::runtime_error);
    // Counted before the throw, so 100 shows that the failing range did not keep the others from
    // running.
    EXPECT_EQ(ran, 100);
    // The pool goes on working.
    std::atomic<int> after = 0;
    pool.ForEachRange(10, 1, [&](int begin, int end) { after += end - begin; });
    EXPECT_EQ(after, 10);
}

} // namespace
} // namespace gatecrash::testing
