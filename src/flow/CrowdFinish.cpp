/*
 * Ends the level early when the crowd's leader reaches the furthest plate its size allows. Every
 * frame compares the plate reached with ReachablePlate for the current number of runners.
 */
#include "flow/CrowdFinish.h"

#include "flow/LevelManager.h"
#include "platform/core/Core.h"
#include "platform/spline/SplineFollower.h"
#include "player/PlayerEngine.h"
#include "player/PlayersManager.h"
#include "player/RankPlatform.h"

#include <algorithm>

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<CrowdFinish>("CrowdFinish");
} // namespace

void CrowdFinish::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "runnersPerPlate", runnersPerPlate);
}

// With 2 runners per plate and 5 plates, 1 or 2 runners reach slot 0, 3 or 4 reach slot 1, and 9
// or more reach slot 4. A setting below 1 counts as 1, which avoids dividing by zero; no plates
// gives -1.
int CrowdFinish::ReachablePlate(int runners, int plates) const {
    if (plates <= 0) return -1;
    return std::clamp((runners - 1) / std::max(1, runnersPerPlate), 0, plates - 1);
}

void CrowdFinish::OnUpdate() {
    const PlayersManager* crowd = PlayersManager::inst();
    const RankPlatform* plates = GetComponent<RankPlatform>();
    if (finished || !crowd || !crowd->playerEngine || !plates) return;
    PlayerEngine& train = *crowd->playerEngine;
    const int reached = plates->ReachedIndex();
    const int runners = static_cast<int>(train.players.size());
    if (reached < 0 || runners == 0 || reached < ReachablePlate(runners, plates->PlateCount())) return;
    // Set before the win is raised, so later frames can't raise it again.
    finished = true;
    if (train.splineFollower) train.splineFollower->follow = false;
    if (LevelManager* level = LevelManager::inst()) level->OnLevelFinished();
}

} // namespace gatecrash
