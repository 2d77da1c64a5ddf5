#pragma once

#include "platform/core/Component.h"

namespace gatecrash {

// The parent of a run of rank plates: numbers its children x1.0, x1.2, x1.4, ... before the first frame.
class RankPlatform : public platform::Component {
public:
    static constexpr float FIRST_RATE = 1;
    static constexpr float RATE_STEP = 0.2f;
    // The multiplier of the plate in child slot `slot`.
    static constexpr float RateAt(int slot) { return FIRST_RATE + RATE_STEP * static_cast<float>(slot); }

    // The child slot of the furthest plate reached, -1 while none is; rates follow the slots.
    int ReachedIndex() const;
    // The multiplier of the furthest plate reached; the first plate's rate while none is.
    float ReachedRate() const;
    int PlateCount() const;

    void OnStart() override;
};

} // namespace gatecrash
