#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include <optional>

namespace gatecrash {
namespace platform {
class Animator;
}
class WaterBallControll;
class WaterBender;
class WaterTubeController;

// The water-bender: a key picks an ability, then each tap turns the character to the tapped point and sets
// the ability's animation trigger; events in the clips call the callbacks that spawn the effects.
class CharacterController : public platform::Component {
public:
    platform::Ref<platform::Animator> _Anim;
    platform::Ref<WaterBallControll> waterBallController;
    platform::Ref<WaterBender> waterBenderController;
    platform::Ref<WaterTubeController> waterTubeController;
    float _TurnSpeed = 0.0f;
    platform::Vector3 waterBallTarget;
    platform::Vector3 waterBendTarget;
    platform::Vector3 waterTubeTarget;

    // The ray from the main camera through the pointer; none without a main camera.
    static std::optional<platform::Ray> TapRay();
    // The first physics hit of `ray`, if any.
    static std::optional<platform::Vector3> CastRay(const std::optional<platform::Ray>& ray);
    static std::optional<platform::Vector3> CastTap() { return CastRay(TapRay()); }
    // The unit direction from `from` to `to` in the ground plane (y dropped).
    static platform::Vector3 FlatDirection(const platform::Vector3& from, const platform::Vector3& to);
    // An active copy of the template's object at `at` with the identity rotation, not parented; null (with
    // a warning naming `owner`) when the template is not set.
    static platform::SceneObject* SpawnCopy(const platform::Component* original, const platform::Vector3& at,
                                            const char* owner);
    template <class T>
    static T* Spawn(const platform::Ref<T>& original, const platform::Vector3& at, const char* owner) {
        platform::SceneObject* copy = SpawnCopy(original.Get(), at, owner);
        return copy ? copy->template GetComponent<T>() : nullptr;
    }

    // The ability the following taps cast, as the keys W, E and R pick it (for on-screen buttons).
    void ChooseWaterBall();
    void ChooseWaterBend();
    void ChooseWaterTube();

    void AnimationCallback_CreateWaterBall();
    void AnimationCallback_ThrowBall();
    void AnimationCallback_WaterBend();
    void AnimationCallback_WaterTube();

    void Reflect(platform::FieldVisitor& v) override;
    void OnUpdate() override;

private:
    void Choose(platform::Routine routine);
    platform::Routine WaterBallRoutine();
    platform::Routine AimedRoutine(platform::Vector3 CharacterController::*target, const char* trigger);
    // Turns to the tapped point, then stores the hit under `target` and sets `trigger`; nothing on a miss.
    platform::Routine AimRoutine(platform::Vector3 CharacterController::*target, const char* trigger);
    platform::Routine TurnRoutine();
    void SetTrigger(const char* trigger);
    void SetTurn(float value);
};

} // namespace gatecrash
