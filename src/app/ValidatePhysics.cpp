/*
 * Compares colliders and rigid bodies with the physics limits using world values, since a modest
 * local size can grow under scaled parents. PlaceObjects first composes each object's transform,
 * then Checker takes the components one by one with the placement of their owner. Colliders are
 * tested for scale, size and position, bodies for mass and position.
 */
#include "app/ValidatePhysics.h"

#include "app/FieldLookup.h"
#include "app/TemplateView.h"
#include "platform/data/Template.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsMath.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace gatecrash {

namespace Limits = platform::PhysicsLimits;
using platform::Template;
using platform::Vector3;

namespace {

// Where each object sits in its file's space (rotation and scale composed), and its JSON path.
struct Placed {
    // Refers to a string held elsewhere, so a Placed is usable only while that string lives.
    const std::string& path;
    Vector3 position;
    platform::Quaternion rotation;
    Vector3 scale;
};

// Relies on parents coming before their children in Objects(), because a child reads its parent's
// finished entry. A negative parent marks a root. Scales are kept as magnitudes, so -3 counts as
// 3.
std::vector<Placed> PlaceObjects(const TemplateView& view) {
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < view.Data().Objects().size(); ++i) {
        const Template::ObjectRecord& record = view.Data().Objects()[i];
        if (record.parent < 0) {
            placed.push_back(
                {view.ObjectPath(i), record.position, record.rotation, platform::Abs(record.scale)});
            continue;
        }
        // The local position is scaled, then rotated, then shifted by the parent. With an
        // unrotated parent at (10, 0, 0) of scale 2, a child at (1, 0, 0) lands at (12, 0, 0).
        const Placed& parent = placed[static_cast<std::size_t>(record.parent)];
        placed.push_back({view.ObjectPath(i),
                          parent.position + parent.rotation * Vector3::Scale(parent.scale, record.position),
                          parent.rotation * record.rotation,
                          Vector3::Scale(parent.scale, platform::Abs(record.scale))});
    }
    return placed;
}

// T is deduced from the fallback, so the literal sets the type asked for: a float field needs
// 1.0f, not 1.
template <class T> T FieldOf(const Template::ComponentRecord& component, std::string_view name, T fallback) {
    return FieldLookup::ValueOr(component.fields.fields, name, fallback);
}

float Largest(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}

// The size of the shape along each axis once scaled, as the engine builds it.
std::optional<Vector3> ScaledSize(const Template::ComponentRecord& component, const Vector3& scale) {
    // Boxes scale per axis, while spheres and capsules grow by the largest axis: radius 0.5 under
    // scale (1, 3, 2) becomes 1.5, a size of 3 on each axis.
    const std::string& type = component.type->name;
    if (type == "BoxCollider") return Vector3::Scale(FieldOf(component, "size", Vector3::One()), scale);
    const float radius = FieldOf(component, "radius", 0.5f) * Largest(scale);
    if (type == "SphereCollider") return Vector3::One() * (2 * radius);
    if (type == "CapsuleCollider") {
        const float height = FieldOf(component, "height", 2.0f) * Largest(scale);
        // The longer of diameter and height is used on all axes, so the capsule's direction does
        // not matter. A height below the diameter gives way to it: radius 1 and height 1 at scale
        // 1 give 2.
        return Vector3::One() * std::max(2 * radius, height);
    }
    return std::nullopt;
}

class Checker {
public:
    Checker(const std::string& file, const ProblemSink& problem) : file(file), problem(problem) {}

    void Component(const Template::ComponentRecord& component, const Placed& object,
                   const std::string& path) {
        const std::string& type = component.type->name;
        if (type == "RigidBody") {
            Body(component, object, path);
            return;
        }
        const std::optional<Vector3> size = ScaledSize(component, object.scale);
        // Types other than the three colliders have no size and are left alone.
        if (!size) return;
        // Scale comes first and size only if it passes, so an excessive scale is not reported
        // again as an excessive size. The position is tested in either case.
        if (!Limits::Within(object.scale, Limits::MAX_SCALE))
            Report(object.path + "/transform/scale", type + ": world scale " +
                                                         platform::Format(object.scale) + " is beyond " +
                                                         platform::Format(Limits::MAX_SCALE));
        else if (!Limits::Within(*size, Limits::MAX_EXTENT))
            Report(path, type + ": scaled size " + platform::Format(*size) + " is beyond " +
                             platform::Format(Limits::MAX_EXTENT));
        const Vector3 center = FieldOf(component, "center", Vector3::Zero());
        Position(object.position + object.rotation * Vector3::Scale(object.scale, center), path, type);
    }

private:
    void Body(const Template::ComponentRecord& component, const Placed& object, const std::string& path) {
        const float mass = FieldOf(component, "mass", 1.0f);
        // Written as a negated range so that NaN, which fails both comparisons, is reported too.
        // The limits themselves are allowed.
        if (!(mass >= Limits::MIN_MASS && mass <= Limits::MAX_MASS))
            Report(path + "/mass", "RigidBody: mass " + platform::Format(mass) + " is outside " +
                                       platform::Format(Limits::MIN_MASS) + ".." +
                                       platform::Format(Limits::MAX_MASS));
        // The tested position is the world one, though the path names the object's own; the excess
        // may come from a parent.
        Position(object.position, object.path + "/transform/position", "RigidBody");
    }

    void Position(const Vector3& position, const std::string& path, const std::string& type) {
        if (!Limits::Within(position, Limits::MAX_POSITION))
            Report(path, type + ": position " + platform::Format(position) + " is beyond ±" +
                             platform::Format(Limits::MAX_POSITION));
    }

    void Report(const std::string& path, const std::string& text) { problem(file, path + ": " + text); }

    const std::string& file;
    const ProblemSink& problem;
};

} // namespace

void ValidatePhysics::Check(const Template& data, const std::string& file, const ProblemSink& problem) {
    const TemplateView view(data);
    const std::vector<Placed> placed = PlaceObjects(view);
    Checker checker(file, problem);
    // Components without a type are skipped because Checker reads the type's name. Placements are
    // indexed by object, hence Owner.
    for (std::size_t c = 0; c < data.Components().size(); ++c)
        if (data.Components()[c].type)
            checker.Component(data.Components()[c], placed[view.Owner(c)], view.ComponentPath(c));
}

} // namespace gatecrash
