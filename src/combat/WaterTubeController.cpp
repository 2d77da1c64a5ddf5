/*
 * Spawns a water tube turned towards the tapped point while _update is on. OnUpdate supplies the
 * point, and InstantiateWaterTube places the copy and sends the cast event; the tube is not
 * tracked afterwards.
 */
#include "combat/WaterTubeController.h"
#include "combat/CharacterController.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"

namespace gatecrash {
namespace {
const auto registration = platform::ComponentRegistration<WaterTubeController>("WaterTubeController");
} // namespace

void WaterTubeController::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "_update", _update);
    Field(v, "_CreationPoint", _CreationPoint);
    Field(v, "_WaterTubeTemplate", _WaterTubeTemplate);
}

void WaterTubeController::InstantiateWaterTube(const platform::Vector3& hitPoint) {
    // Without a creation point the tube starts at this object's own position.
    const platform::Vector3 from = _CreationPoint ? _CreationPoint->Position() : GetTransform().Position();
    // The template is a scene object rather than a component, so its transform is what gets handed
    // over for copying.
    platform::Transform* original = _WaterTubeTemplate ? &_WaterTubeTemplate->GetTransform() : nullptr;
    platform::SceneObject* tube = CharacterController::SpawnCopy(original, from, "WaterTubeController");
    if (tube) tube->GetTransform().SetForward(CharacterController::FlatDirection(from, hitPoint));
    CAST_WATER_TUBE();
}

void WaterTubeController::OnUpdate() {
    if (!_update || !platform::Input::GetPointerDown()) return;
    // A tap that yields no point casts nothing.
    if (const auto point = CharacterController::CastTap()) InstantiateWaterTube(*point);
}

} // namespace gatecrash
