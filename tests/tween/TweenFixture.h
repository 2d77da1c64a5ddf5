#pragma once

#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace gatecrash::testing {

// An engine with the tween service installed, and a float the tests animate.
class TweenFixture : public EngineFixture {
protected:
    TweenFixture() { platform::TweenEngine::Install(Engine()); }

    platform::TweenEngine& TweenService() { return platform::TweenEngine::Get(Engine()); }

    // A tween of `value` from its current value to `end`.
    platform::Tween TweenValue(float end, float duration) {
        return platform::Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    float value = 0.0f;
};

} // namespace gatecrash::testing
