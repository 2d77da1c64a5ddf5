#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameEvents.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "player/MoveMode.h"

#include <functional>
#include <string>
#include <vector>

namespace gatecrash {

// What a player sees happen here (details in the README's event table).
inline const platform::GameEventKind RUNNER_ADDED{"runner-added"};
inline const platform::GameEventKind RUNNER_KILLED{"runner-killed"};
inline const platform::GameEventKind TRAIN_JUMP{"jump"};
inline const platform::GameEventKind TRAIN_SLIDE{"slide"};

namespace platform {
class SplineFollower;
class SplineTracer;
class Text;
class Transform;
class Wagon;
} // namespace platform

class SimplePlayer;

// Drives the runner train: an invisible engine following the road's spline with the runners' wagons strung
// behind it. Presses become the leader's jump or slide, passed down the train as actions at the engine's
// percent.
class PlayerEngine : public platform::Component {
public:
    // A press held this long turns into a slide.
    static constexpr float HOLD_TIME = 0.175f;

    platform::Ref<platform::SplineFollower> splineFollower;
    platform::Ref<platform::Wagon> _wagon;
    platform::Ref<platform::Transform> parent;
    platform::Ref<SimplePlayer> firstPlayer;
    std::vector<platform::Ref<SimplePlayer>> players;
    platform::Ref<platform::SceneObject> playerCanvas;
    platform::Ref<platform::Text> countText;
    float speed = 2.0f;
    float gravity = -14.715f;
    static bool isClicking;
    static bool isHolding;
    float clickDur = 0.0f;

    void RemoveWagons(SimplePlayer* deadPlayer, bool remove);
    void OnEnterGate(int value);
    // Whether the runner rides in this train.
    bool Contains(const SimplePlayer& runner) const;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerBegin(platform::Collider& other) override;

private:
    void SetFirstPlayer(SimplePlayer* player);
    void AddPlayer(platform::Transform& playerToAdd);
    platform::Routine JoinRoutine(platform::Ref<SimplePlayer> player);
    void Run();
    void Jump();
    void Slide();
    void InstantiatePlayer(platform::Wagon* target);
    // Puts a runner's tracer on the engine's spline at `percent`.
    void RideEngineSpline(platform::SplineTracer& tracer, double percent) const;
    void OnMotionApplied();
    void OnClickDown() { isClicking = true; }
    void OnClickUp();
    void QueueForFollowers(MoveMode mode);
    bool LeaderCanMove() const;
    void SetPace(float factor);
    void UpdateCount();
    std::string RunnersDetail() const;
    // For managers that outlive the engine: the handler does nothing once it is gone.
    std::function<void()> Bound(void (PlayerEngine::*method)());
    platform::Transform* LeaderGroup() const;
    double EnginePercent() const;
};

} // namespace gatecrash
