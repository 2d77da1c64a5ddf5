/*
 * Arranges objects in one of several shapes by passing the component's count and radius to
 * FormationController. OnCreate goes through GenerateFormation, which loads the template if one is
 * set; UpdateShape instead starts a per-frame loop that goes through UpdateFormation with no
 * template. Both paths meet in Build, where a null source means the children already present are
 * placed again.
 */
#include "player/SpawnInFormation.h"

#include "platform/assets/AssetBundles.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "player/FormationController.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<SpawnInFormation>("SpawnInFormation")
                              .Method("UpdateShape", &SpawnInFormation::UpdateShape);
} // namespace

void SpawnInFormation::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "dimensions", dimensions);
    platform::Field(v, "template", template_);
    platform::Field(v, "formation", formation);
    platform::Field(v, "count", count);
    platform::Field(v, "radius", radius);
    platform::Field(v, "angle", angle);
    platform::Field(v, "update", update);
}

void SpawnInFormation::OnCreate() {
    GenerateFormation(formation);
}

// The earlier routine is stopped first so that repeated edits leave one loop running rather than a
// stack of them. With `update` off it returns at once; a loop still running ends itself at its
// next check of the flag.
void SpawnInFormation::UpdateShape() {
    if (!update) return;
    StopRoutine(updateRoutine);
    updateRoutine = StartRoutine(UpdateRoutine());
}

void SpawnInFormation::GenerateFormation(FormationShape shape) {
    if (template_.IsEmpty()) return Build(nullptr, shape);
    // A missing bundle service and a failed load both leave `source` null and end in the same
    // error.
    auto* bundles = GetEngine().TryService<platform::AssetBundles>();
    const platform::Template* source = bundles ? bundles->LoadTemplate(template_) : nullptr;
    if (!source) {
        // Re-placing the children instead would pass a missing template off as a built formation.
        platform::Log::Error("SpawnInFormation: the template '" + template_.bundle + "/" + template_.asset +
                             "' cannot be loaded; no formation is built");
        return;
    }
    Build(source, shape);
    // Pairs with the successful LoadTemplate above and has to come after Build, which still reads
    // `source`.
    bundles->Release(template_);
}

void SpawnInFormation::UpdateFormation(FormationShape shape) {
    Build(nullptr, shape);
}

void SpawnInFormation::Build(const platform::Template* source, FormationShape shape) {
    platform::Transform& self = GetTransform();
    switch (shape) {
    case FormationShape::Square:
        return FormationController::SquareFormation(source, self, count, radius);
    case FormationShape::Circle:
        return FormationController::CircleFormation(source, self, count, radius);
    case FormationShape::HalfCircle:
        FormationController::HalfCircleFormation(source, self, count, radius);
        return;
    case FormationShape::Triangle:
        return FormationController::TriangleFormation(source, self, count, radius);
    case FormationShape::Spiral:
        // Only the spiral uses `angle` and `dimensions`; editing them changes nothing for the
        // other shapes.
        return FormationController::SpiralFormation(source, self, count, radius, angle, dimensions);
    case FormationShape::Sphere:
        return FormationController::SphereFormation(source, self, count, radius, count);
    }
}

platform::Routine SpawnInFormation::UpdateRoutine() {
    while (update) {
        UpdateFormation(formation);
        // Hands control back until the frame ends; without it the loop would spin forever inside
        // one frame. `update` is read again after each wait, so clearing it is enough to finish
        // the routine.
        co_await platform::WaitForEndOfFrame{};
    }
}

} // namespace gatecrash
