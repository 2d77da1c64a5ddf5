/*
 * Connects a component to its scene and engine through `owner`, and forwards routine calls to the
 * engine's scheduler. The base hook bodies detect missing overrides: when one runs, it takes the
 * component off that hook's list or marks it deaf to that collision report.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace gatecrash::platform {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}
Scene& Component::GetScene() const {
    return owner->GetScene();
}
Engine& Component::GetEngine() const {
    return owner->GetScene().GetEngine();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Before creation, while destruction is pending or in an inactive hierarchy, only the flag
    // changes and no hook runs.
    if (!owner || !created || destroyPending || !owner->ActiveInHierarchy()) return;
    if (value) {
        owner->GetScene().ActivateComponent(*this);
    } else if (enabledCalled) {
        // Cleared before the call, so OnDisable does not run twice for the same enable if it calls
        // back into SetEnabled.
        enabledCalled = false;
        OnDisable();
    }
}

void Component::OnUpdate() {
    if (owner) owner->GetScene().StopCalling(*this, RepeatingHook::Update);
}
void Component::OnPhysicsStep() {
    if (owner) owner->GetScene().StopCalling(*this, RepeatingHook::PhysicsStep);
}
void Component::OnAfterUpdate() {
    if (owner) owner->GetScene().StopCalling(*this, RepeatingHook::AfterUpdate);
}

void Component::OnCollisionBegin(const Collision& /*collision*/) {
    deafToCollisionBegin = true;
}
void Component::OnCollisionEnd(const Collision& /*collision*/) {
    deafToCollisionEnd = true;
}

void Component::Reflect(FieldVisitor& /*visitor*/) {}

std::string_view Component::TypeName() const {
    // typeid of the dereferenced pointer gives the most derived type, so a subclass is looked up
    // as itself.
    const ComponentType* type = TypeRegistry::Instance().Find(typeid(*this));
    return type ? std::string_view(type->name) : std::string_view("Component");
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner || !owner->ActiveInHierarchy() || destroyPending) {
        Log::Error("Routine not started: its scene object '" + (owner ? owner->GetName() : std::string()) +
                   "' is inactive");
        return {};
    }
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopAll(*this);
}

} // namespace gatecrash::platform
