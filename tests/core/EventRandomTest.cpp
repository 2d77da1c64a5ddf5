/*
 * Checks the event list, the random generator and log capture. The event tests pin down what a
 * raise does when handlers are added or removed, and the random tests use fixed seeds, so each run
 * draws the same numbers.
 */
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace gatecrash::platform;

namespace {

TEST(EventTest, HandlersRunInOrderAndAddedDuringRaiseWaitForNextRaise) {
    Event<int> event;
    std::vector<int> calls;
    event += [&](int v) { calls.push_back(v); };
    event += [&](int v) {
        calls.push_back(v * 10);
        // Subscribing from inside a handler must not reach the raise in progress. Invoke(1) gives
        // 1 and 10, and Invoke(2) also calls the handler added before, giving 200; the one added
        // during it waits for a third raise.
        event += [&](int w) { calls.push_back(w * 100); };
    };
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 10}));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20, 200}));
}

TEST(EventTest, UnsubscribeByTokenAndDuplicatesAllowed) {
    Event<> event;
    int count = 0;
    auto handler = [&] { ++count; };
    auto first = event.Subscribe(handler);
    event.Subscribe(handler);
    event.Invoke();
    EXPECT_EQ(count, 2);
    // The token removes one of the two equal subscriptions, so the count goes from 2 to 3.
    event.Unsubscribe(first);
    event.Invoke();
    EXPECT_EQ(count, 3);
}

struct RangeCase {
    int min, max;
};

class RandomRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, IntegerRangeNeverYieldsMaxAndCoversTheRest) {
    RandomGenerator random(42);
    auto [min, max] = GetParam();
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i) {
        int v = random.Range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        ++seen[v];
    }
    EXPECT_EQ(static_cast<int>(seen.size()), max - min);
    // For the range 0 to 5 each value is expected 4000 times, give or take 600.
    for (auto [value, count] : seen)
        EXPECT_NEAR(count, 20000.0 / (max - min), 20000.0 / (max - min) * 0.15);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         ::testing::Values(RangeCase{0, 2}, RangeCase{0, 5}, RangeCase{-3, 4},
                                           RangeCase{10, 17}));

TEST(RandomTest, StateCopyRepeatsTheSequenceAndFloatRangeIsInclusive) {
    RandomGenerator random(7);
    auto state = random.GetState();
    std::vector<int> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(random.Range(0, 1000));
    random.SetState(state);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(random.Range(0, 1000), first[i]);
    // Equal bounds return the bound, although the upper one is otherwise excluded for integers.
    EXPECT_EQ(random.Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = random.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_LE(random.InsideUnitSphere().Magnitude(), 1.0f);
}

TEST(LogTest, CaptureSeesExactLines) {
    LogCapture capture;
    Log::Error("Index Out Of Range.");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Index Out Of Range."));
    EXPECT_EQ(capture.Count("Index Out Of Range."), 1);
}

} // namespace
