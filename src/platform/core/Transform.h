#pragma once

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <string_view>
#include <vector>

namespace gatecrash::platform {

enum class Space { World, Self };

// Placement of a scene object: local position, rotation and scale under an optional parent, with ordered
// children. Every scene object has exactly one; it lives and dies with its object. World values are worked
// out on the first read after a change and kept until this transform or one above it changes again, so
// reading them costs one step up the parents at most.
class Transform : public Component {
public:
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    // What SetPosition then SetRotation give, reading the parent and forgetting the world values once.
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }

    const Vector3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& scale);
    // World scale, ignoring skew from rotated non-uniform parents.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& euler, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());

    Transform* Parent() const { return parent; }
    // Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    // Throws std::out_of_range for a bad index.
    Transform& GetChild(int index) const;
    // The child at `index`, or null when there is none.
    Transform* ChildOrNull(int index) const {
        return index >= 0 && index < ChildCount() ? children[static_cast<std::size_t>(index)] : nullptr;
    }
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a '/'-separated path of names (direct child first).
    Transform* Find(std::string_view path) const;

    // Counts every change of this transform's own local values (for physics sync and caches).
    std::uint64_t Version() const { return version; }
    // The parents' TRS matrices times this one's: local to world, skew from rotated non-uniform parents kept.
    const Matrix4x4& LocalToWorldMatrix() const;
    // The same matrix, worked out without keeping it (what is kept already is used): several threads may ask
    // at once while nothing changes the transforms.
    Matrix4x4 ComputeLocalToWorldMatrix() const;

    // World placement, gathered in one walk up the parents.
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 ToWorld(const Vector3& local) const {
            return position + rotation * Vector3::Scale(scale, local);
        }
    };
    // Position(), Rotation() and LossyScale() worked out without keeping them, as ComputeLocalToWorldMatrix.
    WorldPose ComputeWorldPose() const;

private:
    friend class SceneObject;
    friend class TransformPoses;

    Matrix4x4 LocalMatrix() const;
    friend class Scene;
    const WorldPose& Pose() const;
    WorldPose Under(const WorldPose& outer) const;
    void Touch();
    // Forgets the world values of this transform and every one below it.
    void Invalidate();
    void DetachFromParent();
    std::vector<Transform*>& Siblings();

    Vector3 localPosition = Vector3::Zero();
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale = Vector3::One();
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    std::uint64_t version = 0;
    // A transform whose world values are kept has its parent's kept too, so forgetting stops at one that
    // has none.
    mutable WorldPose pose;
    mutable Matrix4x4 matrix;
    mutable bool poseKept = false;
    mutable bool matrixKept = false;
};

} // namespace gatecrash::platform
