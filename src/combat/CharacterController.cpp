/*
 * Runs one ability at a time as a routine that waits for a tap, turns the character and sets an
 * animator trigger. For an aimed ability the hit point is stored in a target field before the
 * trigger is set, and the animation callback later reads that field to launch the effect. The
 * fields are the only link between tap and effect, so that order matters. Until an ability is
 * chosen, taps have no effect.
 */
#include "combat/CharacterController.h"
#include "combat/WaterBallControll.h"
#include "combat/WaterBender.h"
#include "combat/WaterTubeController.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Core.h"
#include "platform/data/Instantiate.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace gatecrash {
namespace {
// Animation clips and on-screen buttons reach these methods through the text names, so a renamed
// method must keep its string or the data must change with it.
const auto registration =
    platform::ComponentRegistration<CharacterController>("CharacterController")
        .Method("ChooseWaterBall", &CharacterController::ChooseWaterBall)
        .Method("ChooseWaterBend", &CharacterController::ChooseWaterBend)
        .Method("ChooseWaterTube", &CharacterController::ChooseWaterTube)
        .Method("AnimationCallback_CreateWaterBall", &CharacterController::AnimationCallback_CreateWaterBall)
        .Method("AnimationCallback_ThrowBall", &CharacterController::AnimationCallback_ThrowBall)
        .Method("AnimationCallback_WaterBend", &CharacterController::AnimationCallback_WaterBend)
        .Method("AnimationCallback_WaterTube", &CharacterController::AnimationCallback_WaterTube);
} // namespace

void CharacterController::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "_Anim", _Anim);
    Field(v, "waterBallController", waterBallController);
    Field(v, "waterBenderController", waterBenderController);
    Field(v, "waterTubeController", waterTubeController);
    Field(v, "_TurnSpeed", _TurnSpeed);
    Field(v, "waterBallTarget", waterBallTarget);
    Field(v, "waterBendTarget", waterBendTarget);
    Field(v, "waterTubeTarget", waterTubeTarget);
}

std::optional<platform::Ray> CharacterController::TapRay() {
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ScreenPointToRay(platform::Input::PointerPosition());
}

std::optional<platform::Vector3> CharacterController::CastRay(const std::optional<platform::Ray>& ray) {
    platform::RaycastHit hit;
    // A missing ray and a ray that hits nothing give the same empty result, so callers need only
    // one test.
    if (!ray || !platform::Physics::Raycast(*ray, hit)) return std::nullopt;
    return hit.point;
}

platform::Vector3 CharacterController::FlatDirection(const platform::Vector3& from,
                                                     const platform::Vector3& to) {
    platform::Vector3 direction = to - from;
    // Height is dropped before normalising, so the result keeps length 1 on the ground: from the
    // origin to (3, 5, 4) leaves (3, 0, 4), which becomes (0.6, 0, 0.8).
    direction.y = 0;
    return direction.Normalized();
}

platform::SceneObject* CharacterController::SpawnCopy(const platform::Component* original,
                                                      const platform::Vector3& at, const char* owner) {
    if (!original) {
        platform::Log::Warning(std::string(owner) + ": no template set; nothing is created");
        return nullptr;
    }
    platform::SceneObject& copy =
        platform::Instantiate(original->GetSceneObject(), at, platform::Quaternion::Identity());
    // Switched on explicitly, so the template itself may be kept inactive in the scene.
    copy.SetActive(true);
    return &copy;
}

void CharacterController::OnUpdate() {
    using platform::Input;
    using platform::KeyCode;
    // Tested in this order so that the last key pressed in one frame wins.
    if (Input::GetKeyDown(KeyCode::W)) ChooseWaterBall();
    if (Input::GetKeyDown(KeyCode::E)) ChooseWaterBend();
    if (Input::GetKeyDown(KeyCode::R)) ChooseWaterTube();
}

void CharacterController::ChooseWaterBall() {
    Choose(WaterBallRoutine());
}

void CharacterController::ChooseWaterBend() {
    // The member pointer tells the shared routine which target field to fill; this ability and the
    // tube differ only in that field and the trigger name.
    Choose(AimedRoutine(&CharacterController::waterBendTarget, "WaterBend"));
}

void CharacterController::ChooseWaterTube() {
    Choose(AimedRoutine(&CharacterController::waterTubeTarget, "WaterTube"));
}

void CharacterController::Choose(platform::Routine routine) {
    // The old loop must end first, or two abilities would answer the same tap. Choosing the
    // current ability again simply restarts its loop.
    StopAllRoutines();
    StartRoutine(std::move(routine));
}

platform::Routine CharacterController::WaterBallRoutine() {
    for (;;) {
        co_await platform::WaitUntil{&platform::Input::GetPointerDown};
        // The first tap finds no ball and starts the creation clip, whose callback makes the ball;
        // a later tap finds it and throws. A tap made before that callback has run takes the
        // creation branch again.
        if (waterBallController && waterBallController->WaterBallCreated()) {
            co_await AimRoutine(&CharacterController::waterBallTarget, "ThrowWaterBall");
        } else {
            co_await TurnRoutine();
            SetTrigger("CreateWaterBall");
        }
        // The pointer-down state lasts for the whole frame, so without this wait a tap that
        // finished at once, such as one that hit nothing, would be handled again in the same
        // frame.
        co_await platform::NextFrame{};
    }
}

platform::Routine CharacterController::AimedRoutine(platform::Vector3 CharacterController::*target,
                                                    const char* trigger) {
    for (;;) {
        co_await platform::WaitUntil{&platform::Input::GetPointerDown};
        co_await AimRoutine(target, trigger);
        co_await platform::NextFrame{};
    }
}

// The ray is taken at the tap; the turn towards it may take frames.
platform::Routine CharacterController::AimRoutine(platform::Vector3 CharacterController::*target,
                                                  const char* trigger) {
    std::optional<platform::Ray> ray = TapRay();
    co_await TurnRoutine();
    // The ray from the tap is cast only after the turn, so the stored point is what it hits at
    // that moment, not what it hit when the tap was made.
    if (const auto point = CastRay(ray)) {
        this->*target = *point;
        SetTrigger(trigger);
    }
}

platform::Routine CharacterController::TurnRoutine() {
    const auto point = CastTap();
    // A tap on nothing ends the turn here; WaterBallRoutine still sets its creation trigger
    // afterwards.
    if (!point) co_return;
    platform::Transform& self = GetTransform();
    const platform::Vector3 direction = FlatDirection(self.Position(), *point);
    const platform::Vector3 startForward = self.Forward();
    const float angle = platform::Vector3::Angle(startForward, direction);
    // The vertical part of the cross product of the two directions; its sign tells the animator
    // which way to turn. Facing (0, 0, 1), a target towards (1, 0, 0) gives 1 and one towards (-1,
    // 0, 0) gives -1.
    SetTurn(startForward.z * direction.x - direction.z * startForward.x);
    float lerp = 0;
    while (lerp < 1) {
        self.SetForward(platform::Vector3::Slerp(startForward, direction, lerp));
        // Dividing by the angle makes _TurnSpeed an angle per second: at speed 180, a turn of 90
        // with frames of 0.1 s adds 0.2 a frame and takes half a second. With an angle of 0 the
        // result is infinite or not a number, and both end the loop. The speed has to be above 0
        // for lerp to grow.
        lerp += platform::Time::DeltaTime() * _TurnSpeed / angle;
        co_await platform::NextFrame{};
    }
    // Tells the animator that the turn is over, before the caller sets an ability trigger.
    SetTurn(0);
}

void CharacterController::SetTrigger(const char* trigger) {
    if (_Anim) _Anim->SetTrigger(trigger);
}

void CharacterController::SetTurn(float value) {
    if (_Anim) _Anim->SetFloat("Turn", value);
}

void CharacterController::AnimationCallback_CreateWaterBall() {
    // The check keeps a creation clip that plays twice from making a second ball.
    if (waterBallController && !waterBallController->WaterBallCreated())
        waterBallController->CreateWaterBall();
}

void CharacterController::AnimationCallback_ThrowBall() {
    // Throws only a ball that exists, at the point AimRoutine stored before it set the throw
    // trigger.
    if (waterBallController && waterBallController->WaterBallCreated())
        waterBallController->ThrowWaterBall(waterBallTarget);
}

void CharacterController::AnimationCallback_WaterBend() {
    if (waterBenderController) waterBenderController->Attack(waterBendTarget);
}

void CharacterController::AnimationCallback_WaterTube() {
    if (waterTubeController) waterTubeController->InstantiateWaterTube(waterTubeTarget);
}

} // namespace gatecrash
