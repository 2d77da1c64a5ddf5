#pragma once

#include "platform/core/Component.h"

namespace gatecrash {

// The runner train's finish on the rank plates: the crowd gets one plate further for every `runnersPerPlate`
// runners it brought, and once its leader reaches the last plate it can afford the train stops there and the
// level is won. Sits beside the plates' RankPlatform; a crowd big enough for every plate runs on to the
// end trigger as usual.
class CrowdFinish : public platform::Component {
public:
    int runnersPerPlate = 2;

    // The furthest plate slot a train of this many runners reaches.
    int ReachablePlate(int runners, int plates) const;

    void Reflect(platform::FieldVisitor& v) override;
    void OnUpdate() override;

private:
    bool finished = false;
};

} // namespace gatecrash
