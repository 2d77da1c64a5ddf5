/*
 * Checks when routines started on a component run, wait, resume and stop. Each routine of Runner
 * adds a mark around its waits, so a test starts one, runs frames and reads from the marks how far
 * it got. The frame number inside some marks pins down the exact frame of resumption. Where a
 * routine must be gone, the engine's own count or handle is checked too.
 */
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace gatecrash::platform;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> marks;

    Routine Timed(float seconds) {
        marks.push_back("begin");
        co_await WaitForSeconds{seconds};
        marks.push_back("after " + std::to_string(Time::FrameCount()));
    }
    Routine Frames() {
        co_await NextFrame{};
        marks.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
        marks.push_back("frame " + std::to_string(Time::FrameCount()));
    }
    Routine Child() {
        marks.push_back("child begin");
        co_await NextFrame{};
        marks.push_back("child end");
    }
    Routine Parent() {
        marks.push_back("parent begin");
        co_await Child();
        marks.push_back("parent end");
    }
    // The flag is read through the pointer whenever the condition is tested, so it must outlive
    // the wait.
    Routine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        marks.push_back("until");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        marks.push_back("eof");
    }
    Routine Immediate() {
        marks.push_back("immediate");
        co_return;
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        marks.push_back("real");
    }
};

class RoutineTest : public gatecrash::testing::EngineFixture {
protected:
    // Create can be used here because the base fixture is fully constructed before this member.
    Runner& runner = Create().AddComponent<Runner>();
};

TEST_F(RoutineTest, TimedWaitResumesAtFirstFrameReachingTheTime) {
    runner.StartRoutine(runner.Timed(0.25f)); // frame 0, time 0
    // StartRoutine runs the body up to its first wait, so the mark is there before any frame.
    EXPECT_EQ(runner.marks, std::vector<std::string>{"begin"});
    Step(2, 0.1f); // t = 0.2
    EXPECT_EQ(runner.marks.size(), 1u);
    Step(1, 0.1f); // t = 0.3: frame 3
    EXPECT_EQ(runner.marks.back(), "after 3");
}

TEST_F(RoutineTest, TimedWaitFollowsTimeScaleButRealtimeWaitDoesNot) {
    Engine().GetTime().timeScale = 0.5f;
    runner.StartRoutine(runner.Timed(0.5f));
    runner.StartRoutine(runner.Realtime(0.5f));
    Advance(0.5f, 0.1f);
    // At half scale, 0.5 s of frames is only 0.25 s of scaled time, so just the realtime wait
    // ends. The second 0.5 s brings scaled time to 0.5 in frame 10.
    EXPECT_EQ(runner.marks, (std::vector<std::string>{"begin", "real"}));
    Advance(0.5f, 0.1f);
    EXPECT_EQ(runner.marks.back(), "after 10");
}

TEST_F(RoutineTest, OneFrameWaitsResumeOncePerFrame) {
    // Puts the frame count at 1 before the start, so the two waits must end in frames 2 and 3.
    Step();
    runner.StartRoutine(runner.Frames());
    Step();
    Step();
    EXPECT_EQ(runner.marks, (std::vector<std::string>{"frame 2", "frame 3"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsCaller) {
    runner.StartRoutine(runner.Parent());
    EXPECT_EQ(runner.marks, (std::vector<std::string>{"parent begin", "child begin"}));
    Step();
    // The caller goes on in the same frame in which the nested routine ends; no extra frame passes
    // between the two marks.
    EXPECT_EQ(runner.marks,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
    EXPECT_EQ(Engine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ConditionAndEndOfFrameWaits) {
    bool flag = false;
    runner.StartRoutine(runner.Until(&flag));
    runner.StartRoutine(runner.EndOfFrame());
    Step();
    // The end-of-frame wait finishes within the first frame, while the condition is still false
    // and keeps its routine waiting.
    EXPECT_EQ(runner.marks, std::vector<std::string>{"eof"});
    flag = true;
    Step();
    EXPECT_EQ(runner.marks.back(), "until");
}

TEST_F(RoutineTest, StopsWithItsComponentOrDeactivation) {
    runner.StartRoutine(runner.Timed(0.1f));
    runner.GetSceneObject().SetActive(false);
    // Deactivation drops the routine at once, without a frame in between.
    EXPECT_EQ(Engine().Routines().Count(), 0u);
    runner.GetSceneObject().SetActive(true);
    runner.StartRoutine(runner.Timed(0.1f));
    Destroy(runner.GetSceneObject());
    Step(10, 0.1f);
    EXPECT_EQ(Engine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineThatEndsWithoutWaitingRunsAtOnceAndIsGone) {
    auto handle = runner.StartRoutine(runner.Immediate());
    // A valid handle means that the start was accepted, not that the routine is still running.
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(Engine().Routines().IsRunning(handle));
    EXPECT_EQ(runner.marks, std::vector<std::string>{"immediate"});
    EXPECT_EQ(Engine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesAndInactiveStartIsRefused) {
    auto handle = runner.StartRoutine(runner.Timed(1));
    EXPECT_TRUE(Engine().Routines().IsRunning(handle));
    runner.StopAllRoutines();
    EXPECT_FALSE(Engine().Routines().IsRunning(handle));
    runner.GetSceneObject().SetActive(false);
    // A refused start gives an invalid handle and also logs an error, which the next check relies
    // on.
    EXPECT_FALSE(runner.StartRoutine(runner.Timed(1)).IsValid());
    EXPECT_TRUE(Logs().HasErrors());
}

} // namespace
