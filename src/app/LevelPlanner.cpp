#include "app/LevelPlanner.h"

#include "combat/CharacterController.h"
#include "combat/Enemy.h"
#include "combat/Hammer.h"
#include "currency/CurrencyItem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"
#include "player/PlayerEngine.h"
#include "player/PlayersManager.h"
#include "player/SimplePlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace gatecrash {

using platform::InputEvent;
using platform::InputEventKind;
using platform::Vector2;
using platform::Vector3;

namespace {
// Pixels from the joystick's centre to full deflection.
constexpr float JOYSTICK_REACH = 100;
// A runner train: how far ahead (seconds of running) a jump starts, a slide is pressed for, and how far
// past a high obstacle (units) the press is held.
constexpr float JUMP_LEAD_SECONDS = 0.3f;
constexpr float SLIDE_LEAD_SECONDS = 0.45f;
constexpr float SLIDE_CLEARANCE = 1.2f;
// The single body: what it steps over, and how tall it is.
constexpr float STEP_HEIGHT = 0.3f;
constexpr float BODY_HEIGHT = 2.0f;
// An obstacle whose underside is this far above the leader's feet is slid under, a lower one jumped.
constexpr float BAR_HEIGHT = 0.9f;
// How wide the train's way is, beside the leader.
constexpr float TRAIN_HALF_WIDTH = 0.6f;
// How fast the estimate of the train's speed follows what it measures each frame.
constexpr float SPEED_SMOOTHING = 0.2f;
// Water-bender: frames between taps, so a turn and a gesture can finish.
constexpr std::uint64_t WATER_TAP_FRAMES = 30;
// Aim at the enemy's feet: a ray over its head would reach the ground far behind it.
constexpr float AIM_HEIGHT = 0.2f;
constexpr const char* ABILITY_WORDS[] = {"ball", "bend", "tube"};

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The on-screen button of the ability with this word in its name or its bound method.
platform::Button* AbilityButton(std::string_view word) {
    for (platform::Button* button :
         platform::Engine::Current().GetScene().FindObjectsOfType<platform::Button>()) {
        if (!button->GetSceneObject().ActiveInHierarchy()) continue;
        std::string names = Lower(button->GetSceneObject().GetName());
        for (const auto& listener : button->onClick.Listeners())
            names += " " + Lower(listener.method);
        if (names.find(word) != std::string::npos) return button;
    }
    return nullptr;
}
} // namespace

void LevelPlanner::Press(Vector2 at, std::vector<InputEvent>& events) {
    events.push_back(InputEvent::Pointer(InputEventKind::PointerDown, at));
    pressed = true;
}

void LevelPlanner::Release(std::vector<InputEvent>& events) {
    events.push_back(InputEvent::Release());
    pressed = false;
    sliding = false;
}

void LevelPlanner::Act(std::uint64_t frame, std::vector<InputEvent>& events) {
    if (frame < START_FRAME) return;
    if (frame == START_FRAME) {
        // The level's style has switched its actors on when the scene was made.
        const PlayersManager* crowd = PlayersManager::inst();
        if (crowd && crowd->playerEngine && crowd->GetSceneObject().ActiveInHierarchy())
            way = Way::Train;
        else if (platform::Engine::Current().GetScene().FindObjectOfType<CharacterController>())
            way = Way::Water;
        return Press(screen.Centre(), events);
    }
    switch (way) {
    case Way::Train:
        if (const PlayersManager* crowd = PlayersManager::inst(); crowd && crowd->playerEngine)
            PlayTrain(*crowd->playerEngine, frame, events);
        break;
    case Way::Water:
        PlayWater(frame, events);
        break;
    case Way::Solo:
        if (Player* player = Player::player.Get()) PlaySolo(*player, events);
        break;
    }
}

// Where a hammer's head can be: its whole swing about the handle, down to its lowest point.
platform::Bounds LevelPlanner::Swept(const platform::Collider& collider, const Hammer* hammer) {
    const platform::Bounds b = collider.GetBounds();
    if (!hammer) return b;
    const Vector3 pivot = hammer->handle ? hammer->handle->Position() : hammer->GetTransform().Position();
    const float r = (b.center - pivot).Magnitude();
    const Vector3 axis = hammer->axis.Normalized();
    const Vector3 reach(std::abs(axis.x) < 0.5f ? r : 0.0f, 0.0f, std::abs(axis.z) < 0.5f ? r : 0.0f);
    // A tilted head's box is taller than the head; hanging straight down it is no taller than it is thin.
    const float halfHeight = std::min({b.extents.x, b.extents.y, b.extents.z});
    const Vector3 extents(b.extents.x + reach.x, halfHeight, b.extents.z + reach.z);
    return platform::Bounds(Vector3(pivot.x, pivot.y - r, pivot.z), extents * 2.0f);
}

LevelPlanner::Obstacle LevelPlanner::NextObstacle(const Vector3& at, const Vector3& forward, float feet) {
    if (obstacles.empty())
        for (platform::SceneObject* object :
             platform::Engine::Current().GetScene().FindObjectsWithTag("EnemyObs"))
            for (platform::Collider* collider : object->GetComponents<platform::Collider>())
                obstacles.push_back({collider, collider->GetSceneObject().GetComponentInParent<Hammer>()});
    Obstacle next;
    for (const auto& [collider, hammer] : obstacles) {
        if (!collider || !collider->IsEnabled() || !collider->GetSceneObject().ActiveInHierarchy()) continue;
        const platform::Bounds b = Swept(*collider, hammer.Get());
        const Vector3 offset = b.center - at;
        const float along = Vector3::Dot(offset, forward);
        const Vector3 side = offset - forward * along;
        const float reachAlong = std::abs(b.extents.x * forward.x) + std::abs(b.extents.z * forward.z);
        const float reachSide = std::abs(b.extents.x * forward.z) + std::abs(b.extents.z * forward.x);
        if (std::sqrt(side.x * side.x + side.z * side.z) > reachSide + TRAIN_HALF_WIDTH) continue;
        if (along + reachAlong < 0 || (next.found && along - reachAlong >= next.nearFace)) continue;
        next = {true, along - reachAlong, along + reachAlong, b.Min().y > feet + BAR_HEIGHT};
    }
    return next;
}

void LevelPlanner::PlayTrain(PlayerEngine& train, std::uint64_t frame, std::vector<InputEvent>& events) {
    SimplePlayer* leader = train.firstPlayer.Get();
    if (!leader) return;
    const platform::Transform& body = leader->GetTransform();
    const Vector3 at = body.Position();
    Vector3 forward = body.Forward();
    forward.y = 0;
    forward = forward.Normalized();
    // The wagon rides on the road; the runner may be in the air.
    const float feet = body.Parent() ? body.Parent()->Position().y : at.y;
    const float along = Vector3::Dot(at, forward);
    if (const float dt = platform::Time::DeltaTime(); dt > 0 && frame == lastTrainFrame + 1)
        trainSpeed += (std::max(0.0f, along - lastAlong) / dt - trainSpeed) * SPEED_SMOOTHING;
    lastAlong = along;
    lastTrainFrame = frame;
    const float speed = std::max(trainSpeed, 1.0f);
    const Obstacle next = NextObstacle(at, forward, feet);
    const bool barNear = next.found && next.high && next.nearFace < speed * SLIDE_LEAD_SECONDS + 0.5f;
    const bool hurdleNear = next.found && !next.high && next.nearFace < speed * JUMP_LEAD_SECONDS;
    if (pressed) {
        // A tap lets go the frame after. A slide holds on under every bar in a row, and lets go (which jumps)
        // past the last one, or in time for a hurdle.
        if (!sliding) return Release(events);
        if (barNear) slideEnd = std::max(slideEnd, along + next.farFace + SLIDE_CLEARANCE);
        if (along > slideEnd || hurdleNear) Release(events);
        return;
    }
    if (barNear) {
        Press(screen.Centre(), events);
        sliding = true;
        slideEnd = along + next.farFace + SLIDE_CLEARANCE;
    } else if (hurdleNear && next.nearFace > -0.2f && leader->IsGrounded() &&
               leader->moveMode != MoveMode::Jump) {
        Press(screen.Centre(), events);
    }
}

// Tags and trigger flags do not change during a level, so what can stand in the body's way is sorted out
// once.
void LevelPlanner::ScanSoloScene(const Player& player) {
    platform::Scene& scene = platform::Engine::Current().GetScene();
    const float feet = player.GetTransform().Position().y - BODY_HEIGHT * 0.5f;
    for (platform::Collider* collider : scene.FindObjectsOfType<platform::Collider>(true))
        if (&collider->GetSceneObject() != &player.GetSceneObject() && InTheWay(*collider, player, feet))
            colliders.emplace_back(collider);
    for (CurrencyItem* item : scene.FindObjectsOfType<CurrencyItem>(true))
        items.emplace_back(item);
    scanned = true;
}

// A killing collider, or a solid one standing on the road at the body's height, which would stop it.
bool LevelPlanner::InTheWay(const platform::Collider& collider, const Player& player, float feet) {
    const platform::SceneObject& object = collider.GetSceneObject();
    if (object.CompareTag("DeathCollider") ||
        (player.killTag != Player::KILL_TAG_OFF && object.CompareTag(player.killTag)))
        return true;
    if (collider.IsTrigger()) return false;
    const platform::Bounds b = collider.GetBounds();
    return b.Max().y > feet + STEP_HEIGHT && b.Min().y < feet + BODY_HEIGHT;
}

void LevelPlanner::PlaySolo(Player& player, std::vector<InputEvent>& events) {
    if (!scanned) ScanSoloScene(player);
    const Vector3 at = player.GetTransform().Position();
    std::vector<platform::Bounds> deadly;
    std::vector<Vector3> pickups;
    const LaneSearch::Body self{at.x, at.z, player.speed, player.xSpeed, player.xRange, 0.5f};
    const float lookahead = LaneSearch::Lookahead(self);
    const auto ahead = [&at, lookahead](float zMin, float zMax) {
        return zMax > at.z - 1 && zMin < at.z + lookahead;
    };
    for (const auto& collider : colliders) {
        if (!collider || !collider->IsEnabled() || !collider->GetSceneObject().ActiveInHierarchy()) continue;
        const platform::Bounds b = collider->GetBounds();
        if (ahead(b.Min().z, b.Max().z)) deadly.push_back(b);
    }
    for (const auto& item : items) {
        if (!item || !item->GetSceneObject().ActiveInHierarchy()) continue;
        const Vector3 p = item->GetTransform().Position();
        if (ahead(p.z, p.z)) pickups.push_back(p);
    }
    const float target = lanes.NextX(self, deadly, pickups);
    // Full deflection until the body is a step away from its lane, then in proportion.
    const float step = player.xSpeed * 0.1f;
    const float axis = std::clamp((target - at.x) / step, -1.0f, 1.0f);
    const float drag = std::round(axis * JOYSTICK_REACH);
    if (drag == lastDrag) return;
    lastDrag = drag;
    events.push_back(InputEvent::Pointer(InputEventKind::PointerMove, screen.Centre() + Vector2(drag, 0.0f)));
}

void LevelPlanner::PlayWater(std::uint64_t frame, std::vector<InputEvent>& events) {
    if (pressed) return Release(events);
    if (frame < nextWaterFrame) return;
    nextWaterFrame = frame + WATER_TAP_FRAMES;
    // Every third tap picks the next ability by its button: ball, bend, tube, then the ball for good.
    if (taps++ % 3 == 0 && abilitiesChosen < 4) {
        const char* word = ABILITY_WORDS[abilitiesChosen % 3];
        ++abilitiesChosen;
        if (platform::Button* button = AbilityButton(word))
            if (auto* rect = button->GetComponent<platform::RectTransform>())
                return Press(rect->GetScreenRect().Center(), events);
    }
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) return;
    Enemy* target = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    const Vector3 self = platform::Engine::Current()
                             .GetScene()
                             .FindObjectOfType<CharacterController>()
                             ->GetTransform()
                             .Position();
    for (Enemy* enemy : platform::Engine::Current().GetScene().FindObjectsOfType<Enemy>()) {
        if (enemy->GetSceneObject().CompareTag("Untagged")) continue;
        const float distance = (enemy->GetTransform().Position() - self).Magnitude();
        if (distance < nearest) {
            nearest = distance;
            target = enemy;
        }
    }
    if (!target) return;
    const Vector3 point =
        camera->WorldToScreenPoint(target->GetTransform().Position() + Vector3(0, AIM_HEIGHT, 0));
    Press(Vector2(std::round(point.x), std::round(point.y)), events);
}

} // namespace gatecrash
