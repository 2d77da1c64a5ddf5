/*
 * Keeps local placements in a tree of transforms and derives world placements from them on demand.
 * World setters convert their value into the parent's space and go through the local fields;
 * changes to those end in Touch, which raises the version and drops the kept world values here and
 * below. Reads then rebuild the pose or matrix from the parents downwards and keep it. Transforms
 * without a parent are listed in their scene's roots, so sibling order works alike for roots and
 * children.
 */
#include "platform/core/Transform.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gatecrash::platform {
namespace {
// A scale of 0 has no inverse; returning 0 maps points on a flattened axis back to 0 instead of to
// infinity or NaN.
float SafeInverse(float v) {
    return v == 0 ? 0 : 1 / v;
}
Vector3 InverseScale(const Vector3& s) {
    return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
}
} // namespace

const Transform::WorldPose& Transform::Pose() const {
    if (poseKept) return pose;
    // The recursion keeps the parent's pose before this one, which upholds the rule that
    // Invalidate relies on: no kept pose below a parent without one.
    pose = parent ? Under(parent->Pose()) : WorldPose{localPosition, localRotation, localScale};
    poseKept = true;
    return pose;
}

// Writes nothing, not even for the parents, so unlike Pose it has to walk up again on each call
// until a kept pose is met.
Transform::WorldPose Transform::ComputeWorldPose() const {
    if (poseKept) return pose;
    return parent ? Under(parent->ComputeWorldPose()) : WorldPose{localPosition, localRotation, localScale};
}

// With an unrotated outer pose at (10, 0, 0) and scale 2, a local position of (1, 0, 0) lands at
// (12, 0, 0). Scales are multiplied per axis, which is where skew gets lost.
Transform::WorldPose Transform::Under(const WorldPose& outer) const {
    return {outer.ToWorld(localPosition), outer.rotation * localRotation,
            Vector3::Scale(outer.scale, localScale)};
}

Matrix4x4 Transform::LocalMatrix() const {
    return Matrix4x4::TRS(localPosition, localRotation, localScale);
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (matrixKept) return matrix;
    matrix = parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    matrixKept = true;
    return matrix;
}

Matrix4x4 Transform::ComputeLocalToWorldMatrix() const {
    if (matrixKept) return matrix;
    return parent ? parent->ComputeLocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Only this transform's version rises. Children lose their kept world values, but their own local
// values have not changed.
void Transform::Touch() {
    ++version;
    Invalidate();
}

void Transform::Invalidate() {
    // Nothing below can be kept when neither value is kept here, so repeated changes without a
    // read in between do not walk the subtree again.
    if (!poseKept && !matrixKept) return;
    poseKept = false;
    matrixKept = false;
    for (Transform* child : children)
        child->Invalidate();
}

Vector3 Transform::Position() const {
    return Pose().position;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    return Pose().rotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (parent) {
        // Both conversions read only the parent's pose, so the order of these two writes does not
        // matter, and one Touch covers both.
        localPosition = parent->InverseTransformPoint(position);
        localRotation = (Quaternion::Inverse(parent->Rotation()) * rotation).Normalized();
    } else {
        localPosition = position;
        localRotation = rotation.Normalized();
    }
    Touch();
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition = position;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation = rotation.Normalized();
    Touch();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale = scale;
    Touch();
}

Vector3 Transform::LossyScale() const {
    return Pose().scale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Pose().ToWorld(local);
}

// Undoes ToWorld in reverse order: first the position, then the rotation, then the scale.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const WorldPose& placed = Pose();
    return Vector3::Scale(InverseScale(placed.scale),
                          Quaternion::Inverse(placed.rotation) * (world - placed.position));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(Rotation()) * world;
}

// Applies scale and rotation but no position, whereas TransformDirection applies the rotation
// alone.
Vector3 Transform::TransformVector(const Vector3& local) const {
    return Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    return Vector3::Scale(InverseScale(LossyScale()), Quaternion::Inverse(Rotation()) * world);
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation * Quaternion::Euler(euler));
    else
        SetRotation(Quaternion::Euler(euler) * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - Position();
    // A target at the transform's own position gives no direction to look along, so the rotation
    // is left as it is.
    if (direction.SqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// Returns the live list that holds this transform, so callers edit the hierarchy itself. Which
// list that is depends on the current parent.
std::vector<Transform*>& Transform::Siblings() {
    return parent ? parent->children : GetSceneObject().GetScene().roots;
}

void Transform::DetachFromParent() {
    auto& siblings = Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // Checked before anything is changed, so the throw leaves the hierarchy as it was.
    if (newParent && (newParent == this || newParent->IsChildOf(*this)))
        throw std::invalid_argument("SetParent would make '" + GetSceneObject().GetName() +
                                    "' its own ancestor");
    // A copy, since the setters below drop the kept pose. Detaching must come before parent is
    // assigned, and the push after it, because Siblings picks its list by parent.
    const WorldPose world = Pose();
    DetachFromParent();
    parent = newParent;
    Siblings().push_back(this);
    if (worldPositionStays) {
        SetPosition(world.position);
        SetRotation(world.rotation);
        // A world scale of 6 under a parent of scale 2 becomes a local 3. On an axis where the
        // parent's scale is 0 the local scale becomes 0 too.
        SetLocalScale(parent ? Vector3::Scale(world.scale, InverseScale(parent->LossyScale())) : world.scale);
    }
    // Needed when the local placement is kept: no setter has run then, yet the world values have
    // changed with the parent.
    Touch();
    GetSceneObject().RefreshActivity(parent ? parent->GetSceneObject().ActiveInHierarchy() : true);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return *t;
}

// The walk starts at this transform itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("child index " + std::to_string(index) + " out of range (" +
                                std::to_string(ChildCount()) + " children)");
    return *children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    auto& siblings = const_cast<Transform*>(this)->Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    DetachFromParent();
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C, and
    // an index of 3 is clamped to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

// An empty path gives this transform. Each step takes the first child of that name and does not go
// back: if two children are called "a" and only the second has a "b", "a/b" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : node->children)
            if (child->GetSceneObject().GetName() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Transform*>(node);
}

} // namespace gatecrash::platform
