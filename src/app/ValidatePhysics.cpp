#include "app/ValidatePhysics.h"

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

// Where each object sits in its file, and its placement in the file's space (rotation and scale composed).
struct Placed {
    std::string path;
    Vector3 position;
    platform::Quaternion rotation;
    Vector3 scale;
};

std::vector<Placed> PlaceObjects(const Template& data) {
    std::vector<Placed> placed;
    std::vector<int> childCount(data.Objects().size(), 0);
    int rootCount = 0;
    for (const Template::ObjectRecord& record : data.Objects()) {
        if (record.parent < 0) {
            placed.push_back({"/objects/" + std::to_string(rootCount++), record.position, record.rotation,
                              platform::Abs(record.scale)});
            continue;
        }
        const Placed& parent = placed[static_cast<std::size_t>(record.parent)];
        const int index = childCount[static_cast<std::size_t>(record.parent)]++;
        placed.push_back({parent.path + "/children/" + std::to_string(index),
                          parent.position + parent.rotation * Vector3::Scale(parent.scale, record.position),
                          parent.rotation * record.rotation,
                          Vector3::Scale(parent.scale, platform::Abs(record.scale))});
    }
    return placed;
}

template <class T>
std::optional<T> FieldOf(const Template::ComponentRecord& component, std::string_view name) {
    for (const platform::FieldNode& field : component.fields.fields)
        if (field.name == name)
            if (const T* value = std::get_if<T>(&field.value)) return *value;
    return std::nullopt;
}

float Largest(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}

// The size of the shape along each axis once scaled, as the engine builds it.
std::optional<Vector3> ScaledSize(const Template::ComponentRecord& component, const Vector3& scale) {
    const std::string& type = component.type->name;
    if (type == "BoxCollider")
        return Vector3::Scale(FieldOf<Vector3>(component, "size").value_or(Vector3::One()), scale);
    const float radius = FieldOf<float>(component, "radius").value_or(0.5f) * Largest(scale);
    if (type == "SphereCollider") return Vector3::One() * (2 * radius);
    if (type == "CapsuleCollider") {
        const float height = FieldOf<float>(component, "height").value_or(2.0f) * Largest(scale);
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
        if (!size) return;
        if (!Limits::Within(object.scale, Limits::MAX_SCALE))
            Report(object.path + "/transform/scale", type + ": world scale " +
                                                         platform::Format(object.scale) + " is beyond " +
                                                         platform::Format(Limits::MAX_SCALE));
        else if (!Limits::Within(*size, Limits::MAX_EXTENT))
            Report(path, type + ": scaled size " + platform::Format(*size) + " is beyond " +
                             platform::Format(Limits::MAX_EXTENT));
        const Vector3 center = FieldOf<Vector3>(component, "center").value_or(Vector3::Zero());
        Position(object.position + object.rotation * Vector3::Scale(object.scale, center), path, type);
    }

private:
    void Body(const Template::ComponentRecord& component, const Placed& object, const std::string& path) {
        const float mass = FieldOf<float>(component, "mass").value_or(1.0f);
        if (!(mass >= Limits::MIN_MASS && mass <= Limits::MAX_MASS))
            Report(path + "/mass", "RigidBody: mass " + platform::Format(mass) + " is outside " +
                                       platform::Format(Limits::MIN_MASS) + ".." +
                                       platform::Format(Limits::MAX_MASS));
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
    const std::vector<Placed> placed = PlaceObjects(data);
    Checker checker(file, problem);
    for (std::size_t i = 0; i < data.Objects().size(); ++i) {
        const Template::ObjectRecord& object = data.Objects()[i];
        for (int c = 0; c < object.componentCount; ++c) {
            const Template::ComponentRecord& component =
                data.Components()[static_cast<std::size_t>(object.firstComponent + c)];
            if (component.type)
                checker.Component(component, placed[i], placed[i].path + "/components/" + std::to_string(c));
        }
    }
}

} // namespace gatecrash
