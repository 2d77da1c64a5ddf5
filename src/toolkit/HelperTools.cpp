/*
 * Runs the recolouring entries at start, re-runs a single one and exports it on request, and
 * offers a stateless grid layout for the children of a transform.
 */
#include "toolkit/HelperTools.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>

namespace gatecrash {

using platform::Transform;
using platform::Vector3;

namespace {

const auto registration = platform::ComponentRegistration<HelperTools>("HelperTools")
                              .Method("ExtractIntoPNG", &HelperTools::ExtractIntoPNG);

} // namespace

void HelperTools::OnStart() {
    for (ChangeImgColors& entry : changeImgColors)
        entry.Action();
}

void HelperTools::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "changeImgColors", changeImgColors);
}

void HelperTools::ExtractIntoPNG(int index) {
    // A negative index becomes a huge unsigned one, so at() rejects it too.
    ChangeImgColors& entry = changeImgColors.at(static_cast<std::size_t>(index));
    entry.Action();
    entry.ExtractIntoPNG();
}

void HelperTools::GridObjects(Transform& parent, const Vector3& grid, const Vector3& space,
                              const Vector3& ignore) {
    for (int index = 0; index < parent.ChildCount(); ++index) {
        Transform& child = parent.GetChild(index);
        const float i = static_cast<float>(index);
        const Vector3 current = child.LocalPosition();
        // With grid.x 3 and space.x 2, child 4 gets x = 2 * (4 mod 3) = 2. The grid value must be
        // non-zero on an axis that is not ignored.
        child.SetLocalPosition({ignore.x != 0 ? current.x : space.x * std::fmod(i, grid.x),
                                ignore.y != 0 ? current.y : -(space.y * i / grid.y),
                                ignore.z != 0 ? current.z : space.z * i / grid.z});
    }
}

} // namespace gatecrash
