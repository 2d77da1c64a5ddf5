/*
 * Picks gate kinds out of one class, by a rank-limited draw, by index or by label, and counts each
 * successful pick towards the manager's rank, which later draws compare with minRank.
 */
#include "gates/GateClass.h"

#include "gates/GatesManager.h"
#include "gates/NamedLookup.h"
#include "gates/RankedDraw.h"
#include "platform/core/FieldVisitor.h"

#include <algorithm>
#include <limits>

namespace gatecrash {

GateProperties* GateClass::GetRandomGate() {
    const int r = GatesManager::CurrentRank();
    const int n = static_cast<int>(Gates.size());
    const auto a = DrawRanked(
        n, r, lastGateIndex, [this](int i) { return Gates[static_cast<std::size_t>(i)].minRank; },
        "gate kind");
    return a ? &Take(*a) : nullptr;
}

GateProperties& GateClass::GetGate(int index) {
    CheckIndex(Gates, index, "gate kind");
    return Take(index);
}

GateProperties& GateClass::Take(int index) {
    GatesManager::CountTaken();
    GateProperties& kind = Gates[static_cast<std::size_t>(index)];
    // An index of -1 matches no kind, so a kind that allows repeats stays in the next draw. The
    // flag read here is the kind's own, not the class's.
    lastGateIndex = kind.allowDirectRepeating ? -1 : index;
    return kind;
}

GateProperties* GateClass::GetGate(const std::string& byLable) {
    GateProperties* kind = FindNamed(Gates, byLable, &GateProperties::lable);
    // A pick by label leaves lastGateIndex alone, so it has no effect on the repeat rule.
    if (kind) GatesManager::CountTaken();
    return kind;
}

int GateClass::MinRank() {
    // Kept after the first call, so later changes to Gates are not seen here.
    if (!minRank) {
        minRank = std::numeric_limits<int>::max();
        for (const GateProperties& kind : Gates)
            minRank = std::min(*minRank, kind.minRank);
    }
    return *minRank;
}

void GateClass::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "className", className);
    platform::Field(v, "allowDirectRepeating", allowDirectRepeating);
    platform::Field(v, "Gates", Gates);
    platform::Field(v, "lastGateIndex", lastGateIndex);
}

} // namespace gatecrash
