/*
 * Covers the life of single tweens: when start values and durations are fixed, how loops count,
 * and what ending, killing or pausing does to the value and its callbacks. Most tests animate the
 * fixture's float or an object's transform, advance the clock and then read the value, the
 * callback counts and the number of active tweens. Several callbacks destroy targets or kill and
 * create tweens while an update is running. The rule behind these is that a tween completes at
 * most once, and not at all if it is killed without completing or loses its target.
 */
#include "TweenFixture.h"

#include "platform/core/Transform.h"

#include <string>

namespace gatecrash::testing {
namespace {

using platform::Ease;
using platform::LoopType;
using platform::Tween;
using platform::Tweens;
using platform::Vector3;

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    TweenValue(10.0f, 1.0f);
    // OutQuad has covered 0.75 of the way at half time, where a linear ease would give 5.
    Advance(0.5f);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
}

TEST_F(TweenTest, DelayedMoveReadsItsStartWhenTheDelayEnds) {
    auto& object = Create();
    int completions = 0;
    Tweens::Move(object.GetTransform(), {10, 0, 0}, 1.0f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completions; });
    Advance(0.4f);
    EXPECT_EQ(object.GetTransform().Position(), Vector3(0, 0, 0));
    // Moved while the delay still runs, so the tween has to pick up 2 as its start, not the 0 it
    // was created at.
    object.GetTransform().SetPosition({2, 0, 0});
    Advance(0.6f);
    // At 1 s the motion is half done: 2 + (10 - 2) / 2 = 6. A start read at creation would give 5.
    EXPECT_NEAR(object.GetTransform().Position().x, 6.0f, 1e-3f);
    Advance(0.5f);
    EXPECT_EQ(object.GetTransform().Position(), Vector3(10, 0, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens::IsTweening(object.GetTransform()));
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float checkAt;
        float valueThen;
        float endValue;
    };
    // A loop lasts 0.25 s, so 0.3125 s is 1.25 loops and 0.625 s is 2.5 loops. Yoyo ends on 0
    // because an even number of loops finishes on a way back; Incremental adds 1 per loop and ends
    // on 3.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.3125f, 0.25f, 1.0f},   // second loop, a quarter in
        {LoopType::Yoyo, 4, 0.3125f, 0.75f, 0.0f},      // second loop runs back
        {LoopType::Incremental, 3, 0.625f, 2.5f, 3.0f}, // third loop carries on from 2
    };
    for (const Case& c : cases) {
        // All cases share the fixture's value, and a tween starts from whatever it holds.
        value = 0;
        int steps = 0;
        int completions = 0;
        TweenValue(1.0f, 0.25f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completions; });
        Advance(c.checkAt);
        EXPECT_NEAR(value, c.valueThen, 1e-3f) << static_cast<int>(c.type);
        Advance(2.0f);
        EXPECT_EQ(value, c.endValue) << static_cast<int>(c.type);
        // The last loop fires its step callback as well as the completion.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, SpeedBasedMoveWorksOutItsDurationWhenItStarts) {
    auto& object = Create();
    Tween move = Tweens::Move(object.GetTransform(), {0, 0, 45}, 3.75f).SetSpeedBased().SetEase(Ease::Linear);
    // The length is unknown until the tween starts and can measure its distance, so it reads 0
    // until then.
    EXPECT_EQ(move.Duration(), 0.0f);
    Step();
    // 45 units at 3.75 per second.
    EXPECT_FLOAT_EQ(move.Duration(), 12.0f);
    // Step has already used one frame, so it is taken off to land at 11.9 s, just short of the
    // end.
    Advance(11.9f - FRAME);
    EXPECT_TRUE(move.IsActive());
    Advance(0.2f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(object.GetTransform().Position(), Vector3(0, 0, 45));

    // The distance is measured after the delay.
    Tween delayed = Tweens::MoveZ(object.GetTransform(), 0.0f, 3.75f).SetSpeedBased().SetDelay(1.0f);
    Advance(0.5f);
    object.GetTransform().SetPosition({0, 0, 7.5f});
    Advance(0.6f);
    // Moved to z = 7.5 during the delay, the object has 7.5 / 3.75 = 2 s to go; measuring at
    // creation from z = 45 would give 12.
    EXPECT_FLOAT_EQ(delayed.Duration(), 2.0f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBackOnce) {
    int completions = 0;
    Tween tween = TweenValue(10.0f, 1.0f).OnComplete([&] { ++completions; });
    Advance(0.25f);
    tween.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // Killing an ended tween again through its old handle does nothing, so the count stays at 1.
    tween.Kill(true);
    Advance(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItIs) {
    int completions = 0;
    Tween tween = TweenValue(10.0f, 1.0f).OnComplete([&] { ++completions; });
    Advance(0.25f);
    const float reached = value;
    tween.Kill();
    Advance(1.0f);
    EXPECT_EQ(value, reached);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillByTargetCompletesOnlyThatTargetsTweens) {
    auto& a = Create("a");
    auto& b = Create("b");
    int completions = 0;
    Tweens::Move(a.GetTransform(), {1, 0, 0}, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completions; });
    Tweens::Scale(a.GetTransform(), 3.0f, 1.0f).OnComplete([&] { ++completions; });
    Tweens::Move(b.GetTransform(), {5, 0, 0}, 1.0f);
    Step();
    // The return value counts the tweens ended. The move is still in its 2 s delay, yet it counts,
    // jumps to its end and calls back like the running one.
    EXPECT_EQ(Tweens::Kill(a.GetTransform(), true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a.GetTransform().Position(), Vector3(1, 0, 0));
    EXPECT_EQ(a.GetTransform().LocalScale(), Vector3(3, 3, 3));
    EXPECT_FALSE(Tweens::IsTweening(a.GetTransform()));
    EXPECT_TRUE(Tweens::IsTweening(b.GetTransform()));
}

TEST_F(TweenTest, EndlessTweenCompletesAtTheEndOfItsLoop) {
    int completions = 0;
    Tween tween =
        TweenValue(1.0f, 0.5f).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++completions; });
    Advance(10.2f);
    EXPECT_TRUE(tween.IsActive());
    // 10.2 s hold 20 full loops of 0.5 s, and the 21st is under way.
    EXPECT_EQ(tween.CompletedLoops(), 20);
    tween.Complete();
    // Complete finishes the loop in progress: each loop adds 1, so the 21st ends on 21. This is
    // how an endless tween can reach its completion callback.
    EXPECT_EQ(value, 21.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenOnADestroyedObjectStopsSilently) {
    auto& object = Create();
    int calls = 0;
    Tween tween =
        Tweens::Move(object.GetTransform(), {10, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] {
            ++calls;
        });
    Advance(0.2f);
    const int before = calls;
    Scene().Destroy(object);
    Advance(2.0f);
    // Destroy is deferred, so one more update still reaches the object, and no completion may add
    // a second call.
    EXPECT_EQ(calls, before + 1); // the object dies at the end of the next frame
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(TweenService().ActiveCount(), 0);
    EXPECT_FALSE(Logs().HasErrors());
}

TEST_F(TweenTest, CallbackThatDestroysTheTargetEndsTheTweenSilently) {
    auto& object = Create();
    int completions = 0;
    // DestroyImmediate takes effect inside the callback, so the target is already gone when
    // control returns to the tween in the middle of its update. The remaining loops and the
    // completion must be dropped.
    Tweens::Scale(object.GetTransform(), 2.0f, 0.1f)
        .SetLoops(5)
        .OnStepComplete([&] { Scene().DestroyImmediate(object); })
        .OnComplete([&] { ++completions; });
    auto& held = Create();
    // The same case one level down: the lost target belongs to a member tween, and the sequence
    // around it has to end without completing.
    Tweens::NewSequence()
        .Append(Tweens::MoveX(held.GetTransform(), 1.0f, 0.1f).SetLoops(3).OnStepComplete([&] {
            Scene().DestroyImmediate(held);
        }))
        .OnComplete([&] { ++completions; });
    Advance(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenService().ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    auto& object = Create();
    float other = 0;
    int otherCompletions = 0;
    int chainedCompletions = 0;
    // The victim and the next tween share one counter, so the later count of 1 shows that the
    // plain kill stayed silent and only the completing kill called back.
    Tween victim = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 5.0f, 1.0f).OnComplete([&] {
        ++otherCompletions;
    });
    Tween completed =
        Tweens::Scale(object.GetTransform(), 2.0f, 3.0f).OnComplete([&] { ++otherCompletions; });
    TweenValue(1.0f, 0.1f).OnComplete([&] {
        victim.Kill();
        completed.Kill(true);
        // Enough new tweens to grow the pool while the update runs.
        for (int i = 0; i < 1500; ++i)
            TweenValue(2.0f, 0.2f).OnComplete([&] { ++chainedCompletions; });
    });
    Advance(0.15f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(otherCompletions, 1);
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3(2, 2, 2));
    Advance(0.3f);
    // The chained tweens begin at about 0.1 s and last 0.2 s, so all of them are done by 0.45 s.
    EXPECT_EQ(chainedCompletions, 1500);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(TweenService().ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksThatKillTheirOwnTweenEndItOnce) {
    int completions = 0;
    int updates = 0;
    // Declared before the tween is made so that the callbacks can capture it by reference and see
    // the handle once it is assigned.
    Tween self;
    self = TweenValue(1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        // The first update kills with completion, which jumps to the end and causes a second
        // update. That one calls Kill again from within the first, and this nested call must not
        // start another completion.
        self.Kill(true);
    });
    self.OnComplete([&] {
        ++completions;
        self.Kill(true);
        // The tween is already ending here, so neither this nor the line above may complete it a
        // second time.
        Tweens::KillAll(true);
    });
    Advance(0.5f);
    EXPECT_EQ(updates, 2); // the jump to the end is an update too
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, IndependentTweensIgnoreTheTimeScale) {
    float scaled = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    // SetUpdate(true) makes the tween run on unscaled time, so it reaches its end while the other
    // one stands still at a scale of 0.
    TweenValue(1.0f, 1.0f).SetUpdate(true);
    platform::Time::SetTimeScale(0.0f);
    Advance(1.0f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, RelativeFromAndPause) {
    auto& object = Create();
    object.GetTransform().SetPosition({3, 1, 0});
    // A relative end is added to the start: 3 + 5 = 8.
    Tweens::MoveX(object.GetTransform(), 5.0f, 0.5f).SetRelative();
    Advance(0.6f);
    EXPECT_EQ(object.GetTransform().Position(), Vector3(8, 1, 0));

    Tweens::Move(object.GetTransform(), {0, 0, 0}, 0.5f).From();
    // From swaps the ends: the object jumps to the given point at once, before any frame, and then
    // travels to where it stood.
    EXPECT_EQ(object.GetTransform().Position(), Vector3(0, 0, 0));
    Advance(0.6f);
    EXPECT_EQ(object.GetTransform().Position(), Vector3(8, 1, 0));

    value = 0;
    Tween paused = TweenValue(4.0f, 1.0f).From(2.0f).SetEase(Ease::Linear);
    EXPECT_EQ(value, 2.0f);
    paused.Pause();
    Advance(0.5f);
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(paused.IsPlaying());
    paused.Play();
    Advance(0.5f);
    // The paused half second doesn't count, so the tween is halfway from 2 to 4.
    EXPECT_NEAR(value, 3.0f, 1e-3f);
    // The start value has to be of the type the tween animates; this one animates a float.
    EXPECT_THROW(paused.From(Vector3(1, 1, 1)), std::invalid_argument);
}

TEST_F(TweenTest, ImpossibleTweensEndWithAWarning) {
    int completions = 0;
    // A speed of 0 gives no usable duration, and endless loops of no length would never finish.
    // The tween jumps to its end, plays once and logs a warning for each problem.
    TweenValue(5.0f, 0.0f).SetSpeedBased().SetLoops(-1).OnComplete([&] { ++completions; });
    Step();
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Logs().Contains(platform::LogLevel::Warning,
                                "A speed-based tween needs a speed above 0: it completes at once"));
    EXPECT_TRUE(Logs().Contains(platform::LogLevel::Warning,
                                "A tween without duration can't loop endlessly: it plays once"));
}

TEST_F(TweenTest, CallbacksKeepLargerClosures) {
    std::string seen;
    const std::string tag = "CurrencyUIEffect";
    // tag is captured by value, so the closure carries a whole std::string that must stay intact
    // until the tween ends.
    TweenValue(1.0f, 0.1f).OnComplete([&seen, tag] { seen = tag; });
    Advance(0.2f);
    EXPECT_EQ(seen, "CurrencyUIEffect");
}

} // namespace
} // namespace gatecrash::testing
