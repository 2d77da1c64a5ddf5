/*
 * OnStart chooses world or local placement and stores it in space; OnUpdate runs that choice,
 * which sets the position straight from SweepPoint.
 */
#include "toolkit/Mover.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<Mover>("Mover");
} // namespace

void Mover::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "localPosition", localPosition);
    platform::Field(v, "aPos", aPos);
    platform::Field(v, "bPos", bPos);
    platform::Field(v, "speed", speed);
    platform::Field(v, "oPos", oPos);
}

void Mover::OnStart() {
    oPos = GetTransform().Position();
    space = [this] { WorldStep(); };
    if (!localPosition) return;
    // Replaces the world position noted above, so oPos matches the chosen space.
    oPos = GetTransform().LocalPosition();
    space = [this] { LocalStep(); };
}

void Mover::OnUpdate() {
    if (space) space();
}

platform::Vector3 Mover::SweepPoint() const {
    // Depends on total elapsed time, not on when the object started. At speed 0.5 and 3 seconds,
    // PingPong(1.5, 1) is 0.5: halfway, on the way back.
    const float t = platform::Mathf::PingPong(static_cast<float>(platform::Time::Elapsed()) * speed, 1);
    return aPos + (bPos - aPos) * t;
}

void Mover::WorldStep() {
    GetTransform().SetPosition(SweepPoint());
}

void Mover::LocalStep() {
    GetTransform().SetLocalPosition(SweepPoint());
}

} // namespace gatecrash
