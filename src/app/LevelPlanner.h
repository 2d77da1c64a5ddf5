#pragma once

#include "app/BotStrategy.h"
#include "app/LaneSearch.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"

namespace gatecrash {

class CurrencyItem;
class Hammer;
class PlayerEngine;
class Player;

namespace platform {
class Collider;
}

// The "planner" strategy: each frame it reads where the level's obstacles, hazards, pickups and enemies stand
// now and plays the level by input alone.
// - Runner train: a tap (jump on release) just before a low obstacle in the leader's way, a press held until
//   the leader is past a high one (slide) or is about to meet a low one; a hammer counts by its whole swing.
// - Single player body: the joystick, held from the start press, steers along the lane that LaneSearch finds
//   clear of killing colliders and richest in pickups.
// - Water-bender: each on-screen ability button in turn, then taps on the nearest enemy standing.
class LevelPlanner : public BotStrategy {
public:
    explicit LevelPlanner(Screen screen) : screen(screen) {}
    void Act(std::uint64_t frame, std::vector<platform::InputEvent>& events) override;

private:
    enum class Way { Solo, Train, Water };

    void Press(platform::Vector2 at, std::vector<platform::InputEvent>& events);
    void Release(std::vector<platform::InputEvent>& events);
    // The nearest obstacle in a runner train's way: distances along the way to its near and far faces, and
    // whether it is high enough to slide under.
    struct Obstacle {
        bool found = false;
        float nearFace = 0;
        float farFace = 0;
        bool high = false;
    };
    Obstacle NextObstacle(const platform::Vector3& at, const platform::Vector3& forward, float feet);
    static platform::Bounds Swept(const platform::Collider& collider, const Hammer* hammer);
    void PlayTrain(PlayerEngine& train, std::uint64_t frame, std::vector<platform::InputEvent>& events);
    void PlaySolo(Player& player, std::vector<platform::InputEvent>& events);
    void ScanSoloScene(const Player& player);
    static bool InTheWay(const platform::Collider& collider, const Player& player, float feet);
    void PlayWater(std::uint64_t frame, std::vector<platform::InputEvent>& events);

    Screen screen;
    Way way = Way::Solo;
    bool pressed = false;
    // Runner train: the press is a slide held until the leader passes this distance along its way.
    bool sliding = false;
    float slideEnd = 0;
    // The train's measured speed along its way, and where it was last frame.
    float trainSpeed = 0;
    float lastAlong = 0;
    std::uint64_t lastTrainFrame = 0;
    // Single player body: the last joystick offset sent, in pixels.
    float lastDrag = 0;
    LaneSearch lanes;
    // Every collider and pickup of the scene, gathered once: the level's pieces are all built at its start.
    bool scanned = false;
    std::vector<platform::Ref<platform::Collider>> colliders;
    std::vector<platform::Ref<CurrencyItem>> items;
    // A runner train's obstacles ("EnemyObs") with the hammer each belongs to, gathered on first use.
    struct TrainObstacle {
        platform::Ref<platform::Collider> collider;
        platform::Ref<Hammer> hammer;
    };
    std::vector<TrainObstacle> obstacles;
    // Water-bender: taps and abilities chosen so far, and the frame of the next tap.
    int taps = 0;
    int abilitiesChosen = 0;
    std::uint64_t nextWaterFrame = 0;
};

} // namespace gatecrash
