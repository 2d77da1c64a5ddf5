#pragma once

#include "platform/core/EngineObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/InlineFunction.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenValue.h"

#include <limits>
#include <memory>

namespace gatecrash::platform {

inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

enum class TweenPhase : std::uint8_t {
    Free,       // on the free list
    Live,       // waiting for its delay or playing
    Completing, // its completion callback runs
    Dead,       // killed or done; recycled after the update
};

// Bits of TweenFields::callbacks, one per callback kind.
enum class TweenCallback : std::uint8_t { Complete = 1, Update = 2, StepComplete = 4 };

// The plain per-tween values read every frame.
struct TweenFields {
    double position = 0;       // seconds played, delay included, across loops
    float duration = 0;        // one loop; a speed-based tween holds its speed here until it starts
    float inverseDuration = 0; // set when it starts
    float delay = 0;
    int loops = 1;     // -1: endless
    int loopsDone = 0; // loop ends already reported
    std::uint32_t generation = 0;
    std::uint32_t parent = NO_TWEEN; // the sequence that drives this tween
    TweenKind kind = TweenKind::Float;
    Ease ease = DEFAULT_EASE;
    LoopType loopType = LoopType::Restart;
    TweenPhase phase = TweenPhase::Free;
    std::uint8_t callbacks = 0; // TweenCallback bits that are set
    bool started = false;       // start value read (after the delay)
    bool paused = false;
    bool speedBased = false;
    bool relative = false;
    bool independent = false;   // runs on unscaled time
    bool fromSet = false;       // start value given up front (From)
    bool completeFired = false; // inside a sequence: completion already reported in this pass
    TweenValue from;
    TweenValue to;
};

// The hot part of a tween slot: its fields, what it belongs to and how it writes its value, in two cache
// lines.
struct alignas(64) TweenState : TweenFields {
    static constexpr std::size_t SETTER_CAPACITY = 16;

    std::shared_ptr<detail::LifeToken> target;
    InlineFunction<void(const TweenValue&), SETTER_CAPACITY> set;

    bool TargetLost() const { return target && !target->target; }
    bool Has(TweenCallback callback) const { return (callbacks & static_cast<std::uint8_t>(callback)) != 0; }
    double TotalLength() const {
        return loops < 0 ? std::numeric_limits<double>::infinity()
                         : delay + static_cast<double>(duration) * loops;
    }
};

} // namespace gatecrash::platform
