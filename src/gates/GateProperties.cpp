/*
 * Rolls a gate's number from its kind's range, factor and sign rules.
 */
#include "gates/GateProperties.h"

#include "gates/GatesManager.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Random.h"
#include "toolkit/MyTools.h"

namespace gatecrash {

int GateProperties::GetRandomValue(bool debug) const {
    // The + 1 is there so that maxValue itself can be drawn.
    const int v = noZero ? MyTools::RandomIntExcept(minValue, maxValue + 1, 0)
                         : platform::Random::Range(minValue, maxValue + 1);
    // Taking a kind already raises the rank, so a first gate that rolls after its kind was taken
    // sees rank 1 and keeps its sign.
    const bool signMayChange = debug || (negative && GatesManager::CurrentRank() > 1);
    if (!signMayChange) return v * multiplyFactor;
    const float f = platform::Random::Value();
    // An even chance that reverses the sign: v = 4 with factor 5 gives -20 for f = 0.3 and 20 for
    // f = 0.7, while a negative v can turn positive.
    return v * multiplyFactor * (f - 0.5f >= 0 ? 1 : -1);
}

void GateProperties::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "lable", lable);
    platform::Field(v, "customColor", customColor);
    platform::Field(v, "_customColor", _customColor);
    platform::Field(v, "minValue", minValue);
    platform::Field(v, "maxValue", maxValue);
    platform::Field(v, "multiplyFactor", multiplyFactor);
    platform::Field(v, "showValueText", showValueText);
    platform::Field(v, "negative", negative);
    platform::Field(v, "noZero", noZero);
    platform::Field(v, "allowDirectRepeating", allowDirectRepeating);
    platform::Field(v, "minRank", minRank);
    platform::Field(v, "OnEnterEvent", OnEnterEvent);
}

} // namespace gatecrash
