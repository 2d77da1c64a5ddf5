/*
 * Gives a gate its number and look from a gate kind supplied by the GatesManager, and applies that
 * number when the player walks in. OnStart takes the kind, settles `number`, shows it and stores a
 * callback to the kind's event. OnTriggerBegin then asks the GatesParent whether a gate was
 * already chosen, and if not, runs the callback and switches this gate off.
 */
#include "gates/Gate.h"

#include "gates/GatesManager.h"
#include "gates/GatesParent.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/visuals/MeshRenderer.h"
#include "platform/visuals/SpriteRenderer.h"
#include "platform/visuals/TextLabel3D.h"

#include <stdexcept>

namespace gatecrash {
namespace {

const auto registration = platform::ComponentRegistration<Gate>("Gate");

} // namespace

// Only positive values need a sign added: 5 gives "+5", -3 gives "-3" and 0 gives "0".
std::string Gate::FormatNumber(int value) {
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

void Gate::OnStart() {
    GatesManager* manager = GatesManager::inst();
    if (!manager) {
        platform::Log::Error("Gate: no GatesManager in the scene to give a gate kind.");
        return;
    }
    GateProperties* kind = nullptr;
    try {
        kind = TakeKind(*manager);
    } catch (const std::out_of_range&) {
        return; // already logged; the gate stays without a kind
    }
    if (!kind) return;
    // A gate set up by hand keeps its scene number unless randomNumber is on; one supplied by the
    // manager takes a random value. This comes before Show, which picks the text, material and
    // colour from `number`.
    if (!setManually || randomNumber) number = kind->GetRandomValue(debugMode);
    Show(*manager, *kind);
    platform::Ref<GatesManager> owner = manager;
    // `kind` is a plain pointer obtained from the manager, so the callback uses it only while the
    // manager's Ref is still filled.
    OnEnterGateEvent = [owner, kind](int value) {
        if (!owner.IsEmpty()) kind->OnEnterEvent.Invoke(value);
    };
    if (platform::Transform* parent = GetTransform().Parent())
        gp = parent->GetSceneObject().GetComponent<GatesParent>();
}

GateProperties* Gate::TakeKind(GatesManager& manager) const {
    // A manual gate draws at random from the class at gateClassIndex; the others take the
    // manager's next one. The caller handles both a null result and an out_of_range exception.
    return setManually ? manager.GetGateClass(gateClassIndex).GetRandomGate() : manager.GetNextGate();
}

void Gate::Show(const GatesManager& manager, const GateProperties& kind) {
    if (!lableText.IsEmpty()) lableText->text = kind.lable;
    if (!_gateRenderer.IsEmpty()) _gateRenderer->sharedMaterial = manager.GetMaterial(number);
    if (!valueText.IsEmpty()) {
        if (kind.showValueText)
            valueText->text = FormatNumber(number);
        else
            valueText->GetSceneObject().SetActive(false);
    }
    // A kind's custom colour takes precedence over the colour for the number.
    if (!gradiant.IsEmpty())
        gradiant->color = kind.customColor ? kind._customColor : manager.GetColor(number);
    // A kind without a sprite leaves the sprite object as the scene data set it.
    if (kind.sprite && !sprite.IsEmpty()) {
        sprite->sprite = kind.sprite;
        sprite->GetSceneObject().SetActive(true);
    }
}

void Gate::OnTriggerBegin(platform::Collider& other) {
    if (!other.GetSceneObject().CompareTag(PLAYER_TAG)) return;
    if (gp.IsEmpty()) {
        platform::Log::Error("Gate '" + GetSceneObject().GetName() + "' has no GatesParent on its parent.");
        return;
    }
    // Gates under one parent share this flag, so a player touching two of them gets the effect of
    // the first alone.
    if (gp->isChosen) return;
    gp->SetChosenOne(&GetSceneObject());
    (number < 0 ? GATE_NEGATIVE : GATE_POSITIVE)("value=" + std::to_string(number));
    // The callback is unset when OnStart ended without a kind. Zero was reported above as
    // GATE_POSITIVE, since only values below 0 count as negative.
    if (OnEnterGateEvent) OnEnterGateEvent(number);
    GetSceneObject().SetActive(false);
}

void Gate::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "setManually", setManually);
    platform::Field(v, "gateClassIndex", gateClassIndex);
    platform::Field(v, "randomNumber", randomNumber);
    platform::Field(v, "debugMode", debugMode);
    platform::Field(v, "_gateRenderer", _gateRenderer);
    platform::Field(v, "lableText", lableText);
    platform::Field(v, "valueText", valueText);
    platform::Field(v, "gradiant", gradiant);
    platform::Field(v, "sprite", sprite);
    platform::Field(v, "number", number);
    platform::Field(v, "gp", gp);
}

} // namespace gatecrash
