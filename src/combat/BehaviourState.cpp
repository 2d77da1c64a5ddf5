/*
 * Exposes an identifier and object pair to a field visitor under fixed names.
 */
#include "combat/BehaviourState.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"

namespace gatecrash {

void BehaviourState::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "ID", ID);
    platform::Field(v, "Obj", Obj);
}

} // namespace gatecrash
