/*
 * Builds sequences of tweens, moves the engine's clock forward in steps and checks positions,
 * callback counts and logs at chosen moments. A sequence places its tweens, intervals and
 * callbacks on one timeline, then loops, completes and dies as a single unit that drives its
 * members. Check times mostly lie a little before or after an event, so that frame rounding can't
 * decide the result. Changes to a sequence have to come before its first update.
 */
#include "TweenFixture.h"

#include "platform/core/Transform.h"

#include <string>

namespace gatecrash::testing {
namespace {

using platform::Ease;
using platform::LoopType;
using platform::Sequence;
using platform::Transform;
using platform::Tweens;
using platform::Vector3;

class SequenceTest : public TweenFixture {
protected:
    Transform& Object() { return Create().GetTransform(); }
};

TEST_F(SequenceTest, JoinedTweensRunTogetherAndCompletionFiresOncePerLoopEnd) {
    Transform& a = Object();
    Transform& b = Object();
    int steps = 0;
    int completions = 0;
    Sequence sequence = Tweens::NewSequence()
                            .Append(Tweens::MoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear))
                            .Join(Tweens::MoveY(b, 10.0f, 1.0f).SetEase(Ease::Linear))
                            .SetLoops(2)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completions; });
    // Join places the second tween at the start of the first, so the two 1 s tweens overlap and
    // the length stays 1, not 2.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    Advance(0.5f);
    EXPECT_NEAR(a.Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(b.Position().y, 5.0f, 1e-3f);
    // Now at 1.25 s, a quarter into the second loop: 10 * 0.25 = 2.5 on both axes.
    Advance(0.75f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(a.Position().x, 2.5f, 1e-3f); // the second loop started again from the start values
    EXPECT_NEAR(b.Position().y, 2.5f, 1e-3f);
    Advance(1.0f);
    // The end of the last loop counts as a step too, so two loops give two steps but one
    // completion.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(a.Position().x, 10.0f);
    EXPECT_EQ(b.Position().y, 10.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, TimelineOfAppendsInsertsIntervalsAndCallbacks) {
    std::string log;
    Transform& t = Object();
    Sequence sequence = Tweens::NewSequence();
    // Before the prepend, the move runs from 0 to 1 s, "waited" falls at 1.5 s, the lift runs from
    // 0.25 + 0.25 = 0.5 to 0.9 s, and "late" at 2 s stretches the end. PrependInterval then shifts
    // everything by 1 s: start 1, lifted 1.9, moved 2, waited 2.5, late 3.
    sequence.AppendCallback([&] { log += "start "; })
        .Append(Tweens::MoveX(t, 1.0f, 1.0f).OnComplete([&] { log += "moved "; }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log += "waited "; })
        .Insert(0.25f, Tweens::MoveY(t, 1.0f, 0.4f).SetDelay(0.25f).OnComplete([&] { log += "lifted "; }))
        .InsertCallback(2.0f, [&] { log += "late "; })
        .PrependInterval(1.0f)
        .OnComplete([&] { log += "done"; });
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.0f);
    Advance(0.9f);
    EXPECT_EQ(log, "");
    Advance(0.2f);
    EXPECT_EQ(log, "start ");
    Advance(1.0f); // 2.1 s
    EXPECT_EQ(log, "start lifted moved ");
    Advance(0.5f); // 2.6 s
    EXPECT_EQ(log, "start lifted moved waited ");
    // At 3.1 s both the callback on the very end of the timeline and the completion have run, and
    // the callback has to come first.
    Advance(0.5f);
    EXPECT_EQ(log, "start lifted moved waited late done");
}

TEST_F(SequenceTest, EndlessRestartingSwingKeepsItsPattern) {
    Transform& handle = Object();
    const Vector3 axis(0, 0, 1);
    // Starting at -90 makes the pattern seamless: each loop ends on the angle where the next
    // begins.
    handle.SetLocalEulerAngles(axis * -90.0f);
    Tweens::NewSequence()
        .Append(Tweens::LocalRotate(handle, axis * 90.0f, 1.0f).SetEase(Ease::InOutSine))
        .Append(Tweens::LocalRotate(handle, axis * -90.0f, 1.0f).SetEase(Ease::InOutSine))
        .SetLoops(-1);
    for (int loop = 0; loop < 5; ++loop) {
        Advance(1.0f);
        EXPECT_TRUE(ApproximatelyEqual(handle.Up(), {-1, 0, 0}, 1e-3f)) << loop;
        Advance(0.5f);
        // Halfway back the handle must point up. The two ends lie 180 degrees apart, so this check
        // is what tells which way round the swing went.
        EXPECT_TRUE(ApproximatelyEqual(handle.Up(), {0, 1, 0}, 1e-3f)) << loop;
        Advance(0.5f);
        EXPECT_TRUE(ApproximatelyEqual(handle.Up(), {1, 0, 0}, 1e-3f)) << loop;
    }
    EXPECT_FALSE(Tweens::IsTweening(handle)); // the sequence, not its tweens, is what runs
    // The two appended tweens don't count as active on their own; only the sequence does.
    EXPECT_EQ(TweenService().ActiveCount(), 1);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
    Transform& t = Object();
    int completions = 0;
    Tweens::NewSequence()
        .Append(Tweens::MoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens::MoveY(t, 4.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    // The timeline is 2 s long, so 2.5 s is 0.5 s into the way back. The last tween is undone
    // first: y has fallen from 4 to 2 while x is still 4.
    Advance(2.5f);
    EXPECT_TRUE(ApproximatelyEqual(t.Position(), {4, 2, 0}, 1e-3f));
    Advance(1.0f);
    // At 3.5 s y is back at 0 and x is halfway home.
    EXPECT_TRUE(ApproximatelyEqual(t.Position(), {2, 0, 0}, 1e-3f));
    Advance(1.0f);
    EXPECT_EQ(t.Position(), Vector3(0, 0, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, EmptySequenceCompletesAtOnce) {
    int completions = 0;
    Tweens::NewSequence().OnComplete([&] { ++completions; });
    // With a duration of 0 the sequence still waits for an update before it completes, which
    // leaves time to chain OnComplete.
    Step();
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, NestedTweensBurstThenFlyOnTheirOwn) {
    Transform& a = Object();
    Transform& b = Object();
    int flights = 0;
    int bursts = 0;
    Sequence sequence = Tweens::NewSequence().OnComplete([&] { ++bursts; });
    for (Transform* t : {&a, &b}) {
        // The follow-up tween is created inside the callback and joins no sequence, so it outlives
        // this one. The closure takes t by value because the loop variable changes, while flights
        // outlasts the whole run.
        auto burst = Tweens::Move(*t, {1, 1, 0}, t == &a ? 0.25f : 0.5f).OnComplete([t, &flights] {
            Tweens::Move(*t, {5, 0, 0}, 0.8f).SetDelay(0.25f).OnComplete([&flights] { ++flights; });
        });
        if (t == &a)
            sequence.Append(burst);
        else
            sequence.Join(burst);
    }
    // The sequence ends with the longer burst at 0.5 s. The flights end at 0.25 + 0.25 + 0.8 = 1.3
    // s and 0.5 + 0.25 + 0.8 = 1.55 s, both before the next check at 1.65 s.
    Advance(0.55f);
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(flights, 0);
    Advance(1.1f);
    EXPECT_EQ(flights, 2);
    EXPECT_EQ(b.Position(), Vector3(5, 0, 0));
}

TEST_F(SequenceTest, SequenceStopsSilentlyWhenATweenTargetIsDestroyed) {
    auto& object = Create();
    int completions = 0;
    Sequence sequence = Tweens::NewSequence()
                            .Append(Tweens::MoveX(object.GetTransform(), 3.0f, 1.0f))
                            .SetLoops(-1)
                            .OnComplete([&] { ++completions; });
    Advance(0.5f);
    Scene().Destroy(object);
    Advance(1.0f);
    // An endless sequence would still be active here, so this shows that losing the target ended
    // it, and the zero completions show that it was not finished off.
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Logs().HasErrors());
}

TEST_F(SequenceTest, RefusesChangesOnceStartedAndTweensThatCannotJoin) {
    Transform& t = Object();
    auto running = Tweens::MoveX(t, 1.0f, 1.0f);
    Step();
    int calls = 0;
    // The 5 s interval keeps the sequence running through the checks below, so the later refusal
    // comes from its having started, not from its having ended.
    Sequence sequence = Tweens::NewSequence().AppendInterval(5.0f).Append(running);
    EXPECT_TRUE(Logs().Contains(
        platform::LogLevel::Warning,
        "Only a tween that has not started and is in no sequence can be added to a sequence"));
    Step();
    sequence.AppendCallback([&] { ++calls; });
    EXPECT_TRUE(
        Logs().Contains(platform::LogLevel::Warning, "A sequence can't be changed once it has started"));
    Advance(1.0f);
    EXPECT_EQ(calls, 0);
    // The rejected tween stays outside the sequence and finishes on its own.
    EXPECT_EQ(t.Position().x, 1.0f);

    auto member = Tweens::MoveY(t, 1.0f, 1.0f);
    auto holder = Tweens::NewSequence().Append(member);
    // Refused with a warning: the member stays active until its holder ends.
    member.Kill();
    EXPECT_TRUE(Logs().Contains(platform::LogLevel::Warning,
                                "A tween inside a sequence is controlled by its sequence"));
    EXPECT_TRUE(member.IsActive());
    // Completing the holder carries its members to their end values, although no frame has passed
    // since they were created.
    holder.Kill(true);
    EXPECT_EQ(t.Position().y, 1.0f);
    EXPECT_FALSE(member.IsActive());
}

} // namespace
} // namespace gatecrash::testing
