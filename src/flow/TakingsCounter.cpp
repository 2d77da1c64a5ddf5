/*
 * Runs a tween that counts a label up to the level's coins. OnEnable fixes the suffix and the
 * target once; the tween then reads `shown` and passes each new value to Show, which stores it and
 * rewrites the text.
 */
#include "flow/TakingsCounter.h"

#include "flow/LevelTakings.h"
#include "platform/core/Core.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "player/RankPlate.h"

#include <cmath>

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<TakingsCounter>("TakingsCounter");
} // namespace

void TakingsCounter::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "label", label);
    Field(v, "duration", duration);
}

void TakingsCounter::OnEnable() {
    const LevelTakings* takings = LevelTakings::inst();
    if (!label || !takings) return;
    const float rate = takings->Rate();
    suffix = rate > 1.0f ? "  " + RankPlate::RateText(rate) : std::string();
    // The tween starts from `shown`, so it must be back at 0 for a repeated showing to count from
    // the beginning.
    Show(0);
    platform::Tweens::To<float>([this] { return shown; }, [this](float value) { Show(value); },
                                static_cast<float>(takings->Coins()), duration)
        .SetUpdate(true)
        .SetTarget(GetSceneObject());
}

void TakingsCounter::Show(float value) {
    shown = value;
    // Rounded to whole coins: 12.6 with no suffix reads "+13$".
    label->SetText("+" + std::to_string(std::lround(value)) + "$" + suffix);
}

} // namespace gatecrash
