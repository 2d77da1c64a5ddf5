/*
 * Turns taps into a two-step cast: with no ball held a tap creates one, and with a ball held a tap
 * that hits something throws it there. The waterBall reference is the only state that tells the
 * two steps apart. The public methods work without _update, which gates only the tap handling.
 */
#include "combat/WaterBallControll.h"
#include "combat/CharacterController.h"
#include "combat/WaterBall.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"

namespace gatecrash {
namespace {
const auto registration = platform::ComponentRegistration<WaterBallControll>("WaterBallControll")
                              .Method("CreateWaterBall", &WaterBallControll::CreateWaterBall);
} // namespace

void WaterBallControll::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "_update", _update);
    Field(v, "_CreationPoint", _CreationPoint);
    Field(v, "WaterBallTemplate", WaterBallTemplate);
    Field(v, "waterBall", waterBall);
}

bool WaterBallControll::WaterBallCreated() const {
    return static_cast<bool>(waterBall);
}

void WaterBallControll::CreateWaterBall() {
    const platform::Vector3 at = _CreationPoint ? _CreationPoint->Position() : GetTransform().Position();
    // If nothing is spawned the reference stays empty, so the next tap tries to create again.
    waterBall = CharacterController::Spawn(WaterBallTemplate, at, "WaterBallControll");
}

void WaterBallControll::ThrowWaterBall(const platform::Vector3& pos) {
    if (!waterBall) {
        platform::Log::Warning("WaterBallControll: no water ball to throw");
        return;
    }
    // The reference is kept after the throw, so a tap in mid-flight redirects the same ball.
    waterBall->Throw(pos);
    CAST_WATER_BALL();
}

void WaterBallControll::OnUpdate() {
    if (!_update || !platform::Input::GetPointerDown()) return;
    if (!WaterBallCreated()) {
        CreateWaterBall();
    } else if (const auto point = CharacterController::CastTap()) {
        ThrowWaterBall(*point);
    }
}

} // namespace gatecrash
