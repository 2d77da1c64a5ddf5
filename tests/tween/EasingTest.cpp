/*
 * Checks Easing::Evaluate, which turns a progress t between 0 and 1 into an eased progress. One
 * test compares chosen curves with fixed values, one checks both ends of the curves, and one
 * checks the in-out curves at their middle. The tests share no state, and failure messages print
 * the ease as its integer value.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gatecrash::platform {
namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EasingTest, KnownPoints) {
    // In and Out rows of one family mirror each other through Out(t) = 1 - In(1 - t): the bounce
    // rows at 0.5 add up to 0.234375 + 0.765625 = 1. The Circ rows use 0.6 and 0.4 because the
    // root then comes out even: 1 - sqrt(1 - 0.36) = 0.2.
    const EasePoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InOutSine, 0.25f, 0.146447f},
        {Ease::InSine, 0.5f, 0.292893f},
        {Ease::OutSine, 0.5f, 0.707107f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.117188f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
    };
    for (const EasePoint& point : points)
        EXPECT_NEAR(Easing::Evaluate(point.ease, point.t), point.expected, 1e-5f)
            << "ease " << static_cast<int>(point.ease) << " at " << point.t;
}

TEST(EasingTest, EveryEaseRunsFromZeroToOne) {
    // Relies on the enumerators running from 0 without gaps and on InOutElastic being the last; an
    // ease placed after it would go untested.
    for (int e = 0; e <= static_cast<int>(Ease::InOutElastic); ++e) {
        // The tolerance is tight enough to catch a curve that only comes near its end: a plain
        // 2^(10(t - 1)) gives about 0.001 at t = 0.
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f) << e;
    }
}

TEST(EasingTest, InOutCurvesPassThroughTheMiddle) {
    for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutSine, Ease::InOutExpo,
                      Ease::InOutCirc, Ease::InOutBounce, Ease::InOutBack, Ease::InOutElastic})
        EXPECT_NEAR(Easing::Evaluate(ease, 0.5f), 0.5f, 1e-5f) << static_cast<int>(ease);
}

} // namespace
} // namespace gatecrash::platform
