/*
 * Shows a multiplier on a finish plate's labels, then reports and flashes the plate on first
 * contact. RankPlatform passes SetValue the rate for the plate's slot, and OnTriggerBegin works
 * out the same rate from the sibling index, so the label and the event agree. RankPlatform later
 * reads the reached flag to find the furthest plate.
 */
#include "player/RankPlate.h"

#include "platform/core/Core.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenShortcutsVisuals.h"
#include "platform/visuals/MeshRenderer.h"
#include "platform/visuals/TextLabel3D.h"
#include "player/RankPlatform.h"

#include <cmath>
#include <cstdio>

namespace gatecrash {

namespace {
const auto registration =
    platform::ComponentRegistration<RankPlate>("RankPlate").Method("SetValue", &RankPlate::SetValue);
} // namespace

void RankPlate::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "plate", plate);
    Field(v, "lRateText", lRateText);
    Field(v, "rRateText", rRateText);
    Field(v, "reached", reached);
}

std::string RankPlate::RateText(float value) {
    // A float times ten is exact in a double, so a true half is seen as one and rounded away from zero.
    const double tenths = std::round(static_cast<double>(value) * 10);
    char buffer[64];
    // For 1.25 the tenths are 12.5, rounded to 13 and printed as x1.3; formatting 1.25 directly
    // would round the half to even and print x1.2.
    std::snprintf(buffer, sizeof buffer, "x%.1f", tenths / 10);
    return buffer;
}

void RankPlate::SetValue(float value) {
    const std::string text = RateText(value);
    if (lRateText) lRateText->text = text;
    if (rRateText) rRateText->text = text;
}

void RankPlate::OnTriggerBegin(platform::Collider& other) {
    const platform::SceneObject& body = other.GetSceneObject();
    if (reached || !(body.CompareTag(PLAYER_TAG) || body.CompareTag(GIANT_ENEMY_TAG))) return;
    reached = true;
    PLATE_REACHED("rate=" + RateText(RankPlatform::RateAt(GetTransform().GetSiblingIndex())));
    Flash();
}

void RankPlate::Flash() {
    if (!plate) {
        platform::Log::Warning("RankPlate '" + GetSceneObject().GetName() + "' has no plate to flash.");
        return;
    }
    const std::shared_ptr<platform::Material> material = plate->material();
    float h = 0;
    float s = 0;
    float value = 0;
    platform::Color::RGBToHSV(material->color, h, s, value);
    // Only the saturation drops, say from 0.8 to 0.5, so the plate turns paler with its hue and
    // brightness kept.
    const platform::Color pale = platform::Color::HSVToRGB(h, s - SATURATION_DROP, value, true);
    platform::TweenShortcutsVisuals::MaterialColor(material, pale, FLASH_DURATION)
        .SetLoops(FLASH_LOOPS, platform::LoopType::Yoyo)
        .SetTarget(*plate);
}

} // namespace gatecrash
