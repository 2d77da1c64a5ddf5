#include "Odometer.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace {
// One registration makes the component loadable from scene data, like every kit component.
const auto registration = gatecrash::platform::ComponentRegistration<Odometer>("Odometer");
} // namespace

void Odometer::Reflect(gatecrash::platform::FieldVisitor& v) {
    Component::Reflect(v);
    gatecrash::platform::Field(v, "distance", distance);
}

void Odometer::OnStart() {
    last = GetTransform().Position();
}

void Odometer::OnAfterUpdate() {
    const gatecrash::platform::Vector3 now = GetTransform().Position();
    distance += (now - last).Magnitude();
    last = now;
}
