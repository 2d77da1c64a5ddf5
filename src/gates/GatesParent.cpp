/*
 * Looks after a group of gates that are children of one object. On start it can place a randomly
 * picked template under itself, and once one child is chosen it hides the siblings in the
 * configured way.
 */
#include "gates/GatesParent.h"

#include "gates/GatesManager.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace gatecrash {
namespace {

const auto registration = platform::ComponentRegistration<GatesParent>("GatesParent");

} // namespace

void GatesParent::OnStart() {
    if (!randomGate) return;
    const GatesManager* manager = GatesManager::inst();
    if (!manager) {
        platform::Log::Error("GatesParent: no GatesManager to give a random gate.");
        return;
    }
    if (!GetEngine().TryService<platform::AssetBundles>()) {
        platform::Log::Error("GatesParent: the asset bundle loader is not installed.");
        return;
    }
    if (const auto reference = manager->GetRandomGateTemplate())
        platform::AssetBundles::Get().Instantiate(*reference, &GetTransform());
}

// Compares direct children by address. A null or an object from deeper in the tree matches none of
// them, so the whole group would be hidden.
void GatesParent::SetChosenOne(platform::SceneObject* t) {
    isChosen = true;
    platform::Transform& group = GetTransform();
    for (int i = 0; i < group.ChildCount(); ++i) {
        platform::SceneObject& child = group.GetChild(i).GetSceneObject();
        if (&child != t) Hide(child);
    }
}

void GatesParent::Hide(platform::SceneObject& other) const {
    // Switched off at once because in MoveDown mode the object stays active and could still be run
    // into while it sinks for HIDE_DURATION.
    if (auto* collider = other.GetComponent<platform::Collider>()) collider->SetEnabled(false);
    if (hideMode == HideMode::Disable)
        other.SetActive(false);
    else
        platform::Tweens::LocalMoveY(other.GetTransform(), HIDE_DEPTH, HIDE_DURATION);
}

void GatesParent::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "hideMode", hideMode);
    platform::Field(v, "randomGate", randomGate);
    platform::Field(v, "isChosen", isChosen);
}

} // namespace gatecrash
