/*
 * Settles a box's hit count and colours at start, then lets player contacts count it down until it
 * breaks. OnStart fixes the count before the labels are written, and reads the colour from the
 * box's material before passing it to the hit effect, the burst and the labels. Each later contact
 * runs through Collide, which ends in Break once the count is used up.
 */
#include "combat/BoxObstacle.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/visuals/Material.h"
#include "platform/visuals/MeshRenderer.h"
#include "platform/visuals/TextLabel3D.h"
#include "toolkit/MyTools.h"

#include <string>

namespace gatecrash {
namespace {

const auto registration = platform::ComponentRegistration<BoxObstacle>("BoxObstacle");

} // namespace

void BoxObstacle::OnStart() {
    // The random choice replaces a count that was set. The upper bound is exclusive, so a range of
    // 1 to 5 with factor 10 gives 10, 20, 30 or 40.
    if (random)
        count = platform::Random::Range(minRange, maxRange) * multiplyFactor;
    else if (count < 1)
        count = platform::Random::Range(DEFAULT_MIN_STEPS, DEFAULT_MAX_STEPS) * DEFAULT_STEP;
    ShowCount();
    auto* renderer = GetComponent<platform::MeshRenderer>();
    if (renderer) boxMat = renderer->material();
    // White stands in when there is no renderer or material, so the effects and labels still get a
    // defined colour.
    const platform::Color color = boxMat ? boxMat->color : platform::Color::White();
    if (collideEffect) {
        ceMain = &collideEffect->main;
        ceMain->startColor = color;
    }
    DeathFxColorSetup(color);
    if (changeTextColor) TintLabels(color);
}

void BoxObstacle::ShowCount() {
    for (const auto& label : countText)
        if (label) label->text = std::to_string(count);
}

void BoxObstacle::TintLabels(const platform::Color& color) {
    // The sums are not clamped here: a channel of 0.8 becomes 1.21558. Alpha is fixed at 1
    // whatever the box colour has.
    const platform::Color text{color.r + TEXT_BRIGHTENING, color.g + TEXT_BRIGHTENING,
                               color.b + TEXT_BRIGHTENING, 1.0f};
    for (const auto& label : countText) {
        if (!label) continue;
        label->color = text;
        label->outlineColor = color.ToColor32();
    }
}

void BoxObstacle::DeathFxColorSetup(const platform::Color& color) {
    if (!boxDoneEffect) return;
    // Worked out once at start, so the burst already has its colour when Break activates it.
    const platform::MinMaxGradient burst = MyTools::ParticleHDRStartColor(color);
    for (platform::ParticleSystem* system :
         boxDoneEffect->GetComponentsInChildren<platform::ParticleSystem>(true))
        system->main.startColor = burst;
}

void BoxObstacle::OnTriggerBegin(platform::Collider& other) {
    if (other.GetSceneObject().CompareTag(PLAYER_TAG)) Collide();
}

void BoxObstacle::Collide() {
    count -= 1;
    if (collideEffect) collideEffect->Play();
    ShowCount();
    BOX_HIT("count=" + std::to_string(count));
    // With a count of 1, the hit shows 0, reports box-hit and then breaks. Testing for zero or
    // less also lets a box that started at 0 break on its first hit.
    if (count <= 0) Break();
}

void BoxObstacle::Break() {
    if (boxDoneEffect) {
        boxDoneEffect->SetActive(true);
        // The burst has to leave the box before the box is deactivated below, or it would be
        // hidden together with its parent.
        boxDoneEffect->GetTransform().SetParent(nullptr, true);
    }
    GetSceneObject().SetActive(false);
    BOX_BREAK();
}

void BoxObstacle::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "collideEffect", collideEffect);
    platform::Field(v, "boxDoneEffect", boxDoneEffect);
    platform::Field(v, "countText", countText);
    platform::Field(v, "random", random);
    platform::Field(v, "minRange", minRange);
    platform::Field(v, "maxRange", maxRange);
    platform::Field(v, "multiplyFactor", multiplyFactor);
    platform::Field(v, "count", count);
    platform::Field(v, "changeTextColor", changeTextColor);
}

} // namespace gatecrash
