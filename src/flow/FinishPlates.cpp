/*
 * When the component is created, finds the scene's EndChunk once, instantiates the plates template
 * as its child and sets the row's local position, so the offset is measured from the end piece and
 * not from the world.
 */
#include "flow/FinishPlates.h"

#include "platform/assets/AssetBundles.h"
#include "platform/core/Core.h"
#include "road/EndChunk.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<FinishPlates>("FinishPlates");
} // namespace

void FinishPlates::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "plates", plates);
    Field(v, "localPosition", localPosition);
}

void FinishPlates::OnCreate() {
    EndChunk* end = platform::Engine::Current().GetScene().FindObjectOfType<EndChunk>();
    if (!end) {
        platform::Log::Error("FinishPlates: the road has no end piece; the level finishes without plates");
        return;
    }
    platform::Transform& parent = end->GetTransform();
    platform::SceneObject* row = platform::AssetBundles::Get().Instantiate(plates, &parent);
    // A null row leaves nothing to place.
    if (row) row->GetTransform().SetLocalPosition(localPosition);
}

} // namespace gatecrash
