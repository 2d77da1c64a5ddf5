/*
 * Supplies a formation's members in order and moves each to its position. Place asks Next for the
 * member; the counter there is what makes successive calls walk through the children, so an
 * instance serves a single formation pass.
 */
#include "player/FormationMembers.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Instantiate.h"

#include <string>

namespace gatecrash {

platform::SceneObject* FormationMembers::Place(const platform::Vector3& position) {
    platform::SceneObject* member = Next();
    if (member) member->GetTransform().SetPosition(position);
    return member;
}

platform::SceneObject* FormationMembers::Next() {
    const int k = next++;
    if (source) return &platform::Instantiate(*source, &parent);
    if (k < parent.ChildCount()) return &parent.GetChild(k).GetSceneObject();
    // With 3 children and 5 positions, the last two calls return null but only the first of them
    // logs.
    if (!reportedShort) {
        reportedShort = true;
        platform::Log::Error("FormationController: '" + parent.GetSceneObject().GetName() + "' has only " +
                             std::to_string(parent.ChildCount()) +
                             " children to re-place; the rest of the formation is left out");
    }
    return nullptr;
}

} // namespace gatecrash
