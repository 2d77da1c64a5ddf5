/*
 * Spawns a row of clones at start and then swings each one along its local x axis with a cosine of
 * the elapsed time. OnStart has to size `childs` before CreateClones fills it, and works out the
 * phase step once, so later changes to `count` or `spiralWidth` have no effect on a running row.
 * OnUpdate reads only the slots and that step.
 */
#include "player/SpiralAnimation.h"

#include "platform/assets/AssetBundles.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<SpiralAnimation>("SpiralAnimation");
} // namespace

void SpiralAnimation::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "template", template_);
    platform::Field(v, "count", count);
    platform::Field(v, "zSpace", zSpace);
    platform::Field(v, "speed", speed);
    platform::Field(v, "xRange", xRange);
    platform::Field(v, "spiralWidth", spiralWidth);
    platform::Field(v, "childs", childs);
    platform::Field(v, "spiralWidthFactor", spiralWidthFactor);
}

void SpiralAnimation::OnStart() {
    // A negative count gives an empty row. Slots begin empty, so a clone that fails to spawn
    // leaves a gap and the others keep their index and phase.
    childs.assign(static_cast<std::size_t>(std::max(count, 0)), {});
    SetWidthFactor();
    CreateClones();
}

void SpiralAnimation::SetWidthFactor() {
    const float width = spiralWidth * static_cast<float>(count);
    if (width != 0) {
        // With the defaults the width is 0.15 * 20 = 3 and the factor 1/3, so neighbours are a
        // third of a second apart in the swing.
        spiralWidthFactor = 1 / width;
        return;
    }
    // An infinite factor would turn the first child's phase into NaN; the line then sways in step.
    spiralWidthFactor = 0;
    // A count of 0 also makes the width 0, but then there is no child to warn about.
    if (count > 0) platform::Log::Warning("SpiralAnimation: spiralWidth is 0; every child sways in step");
}

void SpiralAnimation::CreateClones() {
    auto* bundles = GetEngine().TryService<platform::AssetBundles>();
    if (childs.empty()) return;
    if (!bundles) {
        platform::Log::Error("SpiralAnimation: no asset bundle loader; no clones are made");
        return;
    }
    platform::Transform& self = GetTransform();
    for (std::size_t i = 0; i < childs.size(); ++i) {
        // The spacing follows world forward whatever this object's rotation: at the default zSpace
        // of 1.5, clone 2 starts 3 units ahead.
        const platform::Vector3 at =
            self.Position() + platform::Vector3::Forward() * (zSpace * static_cast<float>(i));
        platform::SceneObject* clone =
            bundles->Instantiate(template_, at, platform::Quaternion::Identity(), &self);
        if (clone) childs[i] = &clone->GetTransform();
    }
}

void SpiralAnimation::OnUpdate() {
    const auto t = static_cast<float>(platform::Time::Elapsed());
    for (std::size_t i = 0; i < childs.size(); ++i) {
        platform::Transform* child = childs[i].Get();
        if (!child) continue;
        const platform::Vector3 local = child->LocalPosition();
        // The index shifts time before speed scales it. By default child 3 runs 3 * 1/3 = 1 second
        // ahead of child 0, a phase lead of 1.5 radians.
        const float phase = speed * (t + spiralWidthFactor * static_cast<float>(i));
        // Only x is replaced, staying within xRange either side of 0; y and z keep whatever else
        // has set them.
        child->SetLocalPosition({xRange * std::cos(phase), local.y, local.z});
    }
}

} // namespace gatecrash
