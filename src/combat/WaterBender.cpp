/*
 * Casts a water stream at the tapped point while _update is on. OnUpdate finds the point and
 * Attack spawns a copy of the template, which then runs by itself.
 */
#include "combat/WaterBender.h"
#include "combat/CharacterController.h"
#include "combat/WaterBendingControll.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"

namespace gatecrash {
namespace {
const auto registration = platform::ComponentRegistration<WaterBender>("WaterBender");
} // namespace

void WaterBender::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "_update", _update);
    Field(v, "_WaterTemplate", _WaterTemplate);
}

void WaterBender::Attack(const platform::Vector3& target) {
    // The stream coils around the position it is spawned at, so this object's position becomes the
    // coil's centre.
    if (WaterBendingControll* stream =
            CharacterController::Spawn(_WaterTemplate, GetTransform().Position(), "WaterBender"))
        stream->WaterBend(target);
    CAST_WATER_BEND();
}

void WaterBender::OnUpdate() {
    if (!_update || !platform::Input::GetPointerDown()) return;
    if (const auto point = CharacterController::CastTap()) Attack(*point);
}

} // namespace gatecrash
