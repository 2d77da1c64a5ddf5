#pragma once

#include "platform/tween/InlineFunction.h"
#include "platform/tween/SequenceEntry.h"
#include "platform/tween/TweenState.h"

#include <vector>

namespace gatecrash::platform {

// The cold part of a tween slot: touched when a tween starts, calls back, or is a sequence.
struct TweenExtras {
    static constexpr std::size_t GETTER_CAPACITY = 24;
    // Room for a closure of a few pointers and a string.
    static constexpr std::size_t CALLBACK_CAPACITY = 64;
    using Callback = InlineFunction<void(), CALLBACK_CAPACITY>;

    InlineFunction<TweenValue(), GETTER_CAPACITY> get;
    Callback onComplete;
    Callback onUpdate;
    Callback onStepComplete;
    std::uint8_t running = 0; // TweenCallback bits being executed
    float vibrato = 0;        // punches only
    float elasticity = 0;     // punches only

    std::vector<SequenceEntry> entries; // sequences only
    double cursor = 0;                  // timeline position the sequence's tweens were last driven to
    bool laidOut = false;

    Callback& Get(TweenCallback which) {
        switch (which) {
        case TweenCallback::Complete:
            return onComplete;
        case TweenCallback::Update:
            return onUpdate;
        default:
            return onStepComplete;
        }
    }
};

} // namespace gatecrash::platform
