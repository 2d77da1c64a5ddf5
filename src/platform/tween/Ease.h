/*
 * Fixes the number of each easing curve, stored in one byte, and pairs each number with its name.
 * Easing::Evaluate has one case per curve.
 */
#pragma once

#include "platform/core/FieldVisitor.h"

#include <cstdint>

namespace gatecrash::platform {

// Easing functions by their usual names. Tweens use OutQuad unless told otherwise; sequences use Linear.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

} // namespace gatecrash::platform

// The numbers repeat the enum's order by hand: a curve inserted after Linear would move InQuad to
// 2 while this table still said 1, so a new one goes at the end of both.
GATECRASH_ENUM_NAMES(gatecrash::platform::Ease, {"Linear", 0}, {"InQuad", 1}, {"OutQuad", 2},
                     {"InOutQuad", 3}, {"InCubic", 4}, {"OutCubic", 5}, {"InOutCubic", 6}, {"InQuart", 7},
                     {"OutQuart", 8}, {"InOutQuart", 9}, {"InSine", 10}, {"OutSine", 11}, {"InOutSine", 12},
                     {"InExpo", 13}, {"OutExpo", 14}, {"InOutExpo", 15}, {"InCirc", 16}, {"OutCirc", 17},
                     {"InOutCirc", 18}, {"InBounce", 19}, {"OutBounce", 20}, {"InOutBounce", 21},
                     {"InBack", 22}, {"OutBack", 23}, {"InOutBack", 24}, {"InElastic", 25},
                     {"OutElastic", 26}, {"InOutElastic", 27});
