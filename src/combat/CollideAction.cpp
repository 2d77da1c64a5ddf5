/*
 * Filters contacts by kind and by tag and passes the other object's transform on as an event. The
 * four contact callbacks all end in Relay, and isTrigger lets either the trigger pair or the
 * collision pair through, so one contact kind is ignored at a time.
 */
#include "combat/CollideAction.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace gatecrash {
namespace {

const auto registration = platform::ComponentRegistration<CollideAction>("CollideAction");

} // namespace

void CollideAction::OnTriggerBegin(platform::Collider& other) {
    if (isTrigger) Relay(collideEnter, &other.GetTransform());
}

void CollideAction::OnTriggerEnd(platform::Collider& other) {
    if (isTrigger) Relay(collideExit, &other.GetTransform());
}

void CollideAction::OnCollisionBegin(const platform::Collision& collision) {
    // The collision holds its transform in a handle that may be empty; Relay then drops the
    // contact.
    if (!isTrigger) Relay(collideEnter, collision.transform.Get());
}

void CollideAction::OnCollisionEnd(const platform::Collision& collision) {
    if (!isTrigger) Relay(collideExit, collision.transform.Get());
}

void CollideAction::Relay(const CollideEvent& event, platform::Transform* other) const {
    if (!other) return;
    // The wildcard is compared first, so it accepts an object whatever its tag; with `Player` as
    // target, an object tagged otherwise raises no event.
    if (targetTag == ANY_TAG || other->GetSceneObject().CompareTag(targetTag)) event.Invoke(other);
}

void CollideAction::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "isTrigger", isTrigger);
    platform::Field(v, "targetTag", targetTag);
    platform::Field(v, "collideEnter", collideEnter);
    platform::Field(v, "collideExit", collideExit);
}

} // namespace gatecrash
