#include "toolkit/Cube.h"

#include "platform/core/Core.h"
#include "platform/physics/RigidBody.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<Cube>("Cube");
} // namespace

void Cube::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "upForce", upForce);
    Field(v, "sideForce", sideForce);
}

void Cube::OnObjectSpawn() {
    auto* body = GetComponent<platform::RigidBody>();
    if (!body) {
        platform::Log::Warning("Cube '" + GetSceneObject().GetName() + "' has no rigid body to throw.");
        return;
    }
    // Drawn one after the other so the order of the draws is x, y, z.
    const float x = platform::Random::Range(-sideForce, sideForce);
    const float y = platform::Random::Range(upForce, 2 * upForce);
    const float z = platform::Random::Range(-sideForce, sideForce);
    body->SetVelocity({x, y, z});
}

} // namespace gatecrash
