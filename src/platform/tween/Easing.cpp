/*
 * Turns a progress value into an eased one with plain float functions that keep no state. For most
 * families the in curve is written out, the out curve is its mirror, 1 - in(1 - t), and InOut
 * joins the two halves. Bounce is written from its out curve, and Elastic and in-out Back have
 * formulas of their own.
 */
#include "platform/tween/Easing.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace gatecrash::platform {
namespace {

constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525f;
// Scales t * 10 into radians, so one swing lasts 0.3 of the progress; the in-out version, on t *
// 20, swings once per 0.225.
constexpr float ELASTIC_PERIOD = 2.0f * Mathf::PI / 3.0f;
constexpr float ELASTIC_IN_OUT_PERIOD = 2.0f * Mathf::PI / 4.5f;

template <int EXPONENT> float InPower(float t) {
    float result = t;
    for (int i = 1; i < EXPONENT; ++i)
        result *= t;
    return result;
}
template <int EXPONENT> float OutPower(float t) {
    return 1.0f - InPower<EXPONENT>(1.0f - t);
}

// In-out curves made of an in curve for the first half and its mirror for the second.
template <class InCurve> float InOut(float t, InCurve in) {
    // With InPower<2>, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the halves meet at 0.5
    // because the in curve ends at 1.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float InSine(float t) {
    return 1.0f - std::cos(t * Mathf::PI * 0.5f);
}
float InExpo(float t) {
    // Without the test the curve would start at 2^-10, about 0.001, instead of 0.
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
float InCirc(float t) {
    return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
}
float InBack(float t) {
    // Dips below 0 first: t = 0.5 gives about -0.088.
    return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
}

// Four parabolas, each reaching 1 where it meets the next, since 2.75 squared is 7.5625; the later
// ones dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float SCALE = 7.5625f;
    constexpr float SPAN = 2.75f;
    if (t < 1.0f / SPAN) return SCALE * t * t;
    if (t < 2.0f / SPAN) {
        t -= 1.5f / SPAN;
        return SCALE * t * t + 0.75f;
    }
    if (t < 2.5f / SPAN) {
        t -= 2.25f / SPAN;
        return SCALE * t * t + 0.9375f;
    }
    t -= 2.625f / SPAN;
    return SCALE * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

float InElastic(float t) {
    // The ends are returned exactly, as the formula gives about -0.0005 at t = 0.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ELASTIC_PERIOD);
}
float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * ELASTIC_PERIOD) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float wave = std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT_PERIOD);
    return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * wave * 0.5f
                    : std::exp2(-20.0f * t + 10.0f) * wave * 0.5f + 1.0f;
}

float InOutBack(float t) {
    const float c = BACK_IN_OUT_OVERSHOOT;
    // Both branches give 0.5 at u = 1, so the curve has no jump in the middle.
    const float u = t * 2.0f;
    return t < 0.5f ? u * u * ((c + 1.0f) * u - c) * 0.5f
                    : ((u - 2.0f) * (u - 2.0f) * ((c + 1.0f) * (u - 2.0f) + c) + 2.0f) * 0.5f;
}

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return InPower<2>(t);
    case Ease::OutQuad:
        return OutPower<2>(t);
    case Ease::InOutQuad:
        return InOut(t, InPower<2>);
    case Ease::InCubic:
        return InPower<3>(t);
    case Ease::OutCubic:
        return OutPower<3>(t);
    case Ease::InOutCubic:
        return InOut(t, InPower<3>);
    case Ease::InQuart:
        return InPower<4>(t);
    case Ease::OutQuart:
        return OutPower<4>(t);
    case Ease::InOutQuart:
        return InOut(t, InPower<4>);
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return std::sin(t * Mathf::PI * 0.5f);
    case Ease::InOutSine:
        return (1.0f - std::cos(t * Mathf::PI)) * 0.5f;
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return 1.0f - InExpo(1.0f - t);
    case Ease::InOutExpo:
        return InOut(t, InExpo);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return 1.0f - InCirc(1.0f - t);
    case Ease::InOutCirc:
        return InOut(t, InCirc);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, InBounce);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return 1.0f - InBack(1.0f - t);
    case Ease::InOutBack:
        return InOutBack(t);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    }
    // Reached for a value outside the enumerators, which then plays as Linear.
    return t;
}

} // namespace gatecrash::platform
