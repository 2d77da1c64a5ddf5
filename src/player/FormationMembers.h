#pragma once

#include "platform/math/Vector3.h"

namespace gatecrash::platform {
class SceneObject;
class Template;
class Transform;
} // namespace gatecrash::platform

namespace gatecrash {

// Hands out the members of one formation in placement order: new instances of the template under the parent,
// or, with no template, the parent's existing children one after another.
class FormationMembers {
public:
    FormationMembers(const platform::Template* source, platform::Transform& parent)
        : source(source), parent(parent) {}

    // The next member, moved to the world position; null when the parent has no child left to re-place (one
    // error line per formation).
    platform::SceneObject* Place(const platform::Vector3& position);

private:
    platform::SceneObject* Next();

    const platform::Template* source;
    platform::Transform& parent;
    int next = 0;
    bool reportedShort = false;
};

} // namespace gatecrash
