#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <string_view>

namespace gatecrash::platform {

class SceneObject;
class Template;
class Transform;

// New scene objects from a template (which must have one root) or as a copy of an existing object and its
// children. The copy's root is named like the original plus "(Clone)". References inside the original point
// into each copy; a copy of a live object keeps its references to objects outside it. The new components'
// creation hooks run in creation order before the call returns (unless an outer creation batch is open).

// Instantiation is bounded, so that content cannot make a load endless: a template whose creation hooks
// instantiate it again (through any chain), or an instantiation nested deeper than this, is refused with an
// error line and an empty inactive object named like the template's root stands in for it.
inline constexpr std::size_t MAX_INSTANTIATION_DEPTH = 16;

// What a copy's root name ends with.
inline constexpr std::string_view CLONE_SUFFIX = "(Clone)";

// Under `parent` (or at the root of the current scene) with the original's local placement.
SceneObject& Instantiate(const Template& original, Transform* parent = nullptr);
// At a world position and rotation, under `parent` when given.
SceneObject& Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

} // namespace gatecrash::platform
